#pragma once
#include "platform/Text.h"

#include <vector>

// The message as the game shows it: the text cut into runs of one look each. Tags of the
// program's vocabulary ([b], [i], [u] and the 129 palette colours, names letter case aside)
// that are paired with their closing tag style the text between them, nested or crossing in any
// order; an unknown or unpaired tag stays as text, so no character of the message is ever
// hidden. Smiley codes become their pictures and %nick% becomes a link.
struct PreviewRun {
    Text text;          // the characters shown (a smiley's code, for a smiley)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = -1;     // palette index, -1 for the default colour
    bool link = false;  // a %nick% link
    int smiley = -1;    // index into Smileys::kAll, -1 for text

    bool operator==(const PreviewRun&) const = default;
};

using PreviewLine = std::vector<PreviewRun>;

std::vector<PreviewLine> RenderPreview(TextView text);
// The characters of the runs, lines joined by CR LF: the text without the recognised tags.
Text PlainOf(const std::vector<PreviewLine>& lines);
