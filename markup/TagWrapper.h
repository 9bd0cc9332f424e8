#pragma once
#include "platform/Text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CuePlayer;
class EditorOperations;

// What the tag commands remember between their steps; the main window owns one.
struct TagState {
    int64_t TagCount = 0;      // lines wrapped by the last WrapLinesInTag
    int64_t SavedSelStart = 0; // the selection as the last tag command took it
    int64_t SavedSelEnd = 0;
};

// Wraps every non-empty line of `text` as "[tag]" + line + "[/tag]"; lines end at CR LF, a lone
// CR or a lone LF, a break at the very end opens no further line, and the lines are joined with
// CR LF between them and none after the last. `tagCount` becomes the number of lines wrapped.
// `breaks`, when given, gets where each break of the result stands.
Text WrapLinesInTag(TextView tag, TextView text, int64_t& tagCount,
                    std::vector<size_t>* breaks = nullptr);

// Keeps a line break at the very end of the selection out of it: the selection then ends at
// the end of the line before that break.
void ExcludeFinalLineBreak(EditorOperations& editor);
// For the tools that end every line with a break of its own (numbering, colour alternation by
// lines), after ExcludeFinalLineBreak: the result's last break would stand before the break that
// already follows the selection, an empty line nobody asked for. Not when the selection itself
// ends with a break (its last line is empty): that break is the selection's own.
bool LastBreakIsExtra(const EditorOperations& editor);
// Removes one line break at the end of a text, and from `breaks` where it is listed.
void DropFinalBreak(Text& text, std::vector<size_t>* breaks = nullptr);

// The tag commands: with a selection, wraps its lines in the tag as one undoable edit, plays
// "SELECT" and selects the wrapped text again. `afterCue` (the colour command's own steps)
// runs after the cue and gives the tag length to restore the selection with, or nothing to
// stop there. Returns false when nothing was selected (nothing happens then).
bool ApplyTagToSelection(EditorOperations& editor, TextView tag, const CuePlayer& cues,
                         TagState& state,
                         const std::function<std::optional<int64_t>()>& afterCue = {});
