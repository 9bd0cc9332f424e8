#pragma once
#include "markup/ClearFormatting.h"
#include "platform/Text.h"

#include <cstdint>
#include <utility>
#include <vector>

// The message as the game shows it: the text cut into runs of one look each. Tags of the
// program's vocabulary ([b], [i], [u] and the 129 palette colours, names letter case aside)
// that are paired with their closing tag style the text between them, nested or crossing in any
// order; an unknown or unpaired tag stays as text, so no character of the message is ever
// hidden. Smiley codes become their pictures and %nick% becomes a link. Every tag the tag check
// calls broken (unpaired, or closing a pair over a tag still open inside it) is shown as it is
// written, marked with the check's reason: one verdict on the tags, in the editor and here.
struct PreviewRun {
    Text text;          // the characters shown (a smiley's code, for a smiley)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = -1;     // palette index, -1 for the default colour
    bool link = false;  // a %nick% link
    int smiley = -1;    // index into Smileys::kAll, -1 for text
    // A tag that the tag check calls broken, shown as it is written: why, in UTF-8 (empty for
    // every other run).
    Text problem;

    bool operator==(const PreviewRun&) const = default;
};

using PreviewLine = std::vector<PreviewRun>;

// The tag names: the palette's 129 in order, then b, i and u.
constexpr int kTagNames = 132;

// What the rest of the text means for a part of it: the tags opened before the part and still
// open at its start (names, oldest first), and for each name the closings after the part that
// find no opening after it, which close what the part and the text before it left open.
struct TagContext {
    std::vector<int> openBefore;
    // Where each of them stands (line, column), when the context was found in a whole text.
    std::vector<std::pair<int64_t, int64_t>> openBeforeAt;
    std::vector<int64_t> closingsAfter = std::vector<int64_t>(kTagNames, 0);
};

// The game's tags of a part of a text and how they pair: an opening with the next closing of
// its name that no later opening of that name took first. The tags open before the part come
// first (at `kBeforePart`), as if they stood before it; what is still open at the part's end
// meets the closings after it, latest opening first. The preview and the tag check both pair
// by this one routine, so what the check calls broken is what the preview shows as text.
struct PairedTag {
    static constexpr size_t kBeforePart = static_cast<size_t>(-1);
    static constexpr int64_t kNone = -1;      // unpaired
    static constexpr int64_t kAfterPart = -2; // paired with a closing after the part
    size_t at = 0;
    RecognizedTag tag;
    int64_t partner = kNone; // index of the partner in the list, or one of the above
    bool Paired() const { return partner != kNone; }
};
std::vector<PairedTag> PairTags(TextView text, const TagContext& context);

// The smiley whose code starts at `at` (the longest that fits), as an index into Smileys::kAll,
// or -1.
int SmileyAt(TextView text, size_t at);
// The length of a %nick% link at `at` (which holds a '%'), or 0.
size_t LinkAt(TextView text, size_t at);

std::vector<PreviewLine> RenderPreview(TextView text);
// A part of a longer text, rendered as it shows within the whole. `hidden` lists ranges of
// `text` (ordered, not overlapping) that stand for parts cut from view: their tags count, and
// nothing of them is shown.
std::vector<PreviewLine> RenderPreview(TextView text, const TagContext& context,
                                       const std::vector<std::pair<size_t, size_t>>& hidden = {});
// The characters of the runs, lines joined by CR LF: the text without the recognised tags.
Text PlainOf(const std::vector<PreviewLine>& lines);
