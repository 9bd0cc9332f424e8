#pragma once
#include "platform/Text.h"

#include <vector>

class CuePlayer;
class EditorOperations;

// Replaces every occurrence of `pattern` in `text`, left to right and without overlaps, letter
// case ignored under the code page 1251 mapping; neither the replacement nor text that a
// replacement brings together is searched again. An empty pattern gives the text back.
Text ReplaceAllIgnoreCase(TextView text, TextView pattern, TextView replacement,
                          int64_t* count = nullptr);

// Removes the tags of the program's own vocabulary: for every palette colour in palette order
// its opening then its closing tag, then [b], [/b], [i], [/i], [u] and [/u], each pass a
// ReplaceAllIgnoreCase with nothing. So [[red]b]x becomes x, while [[b]b]x becomes [b]x. The
// result is exactly that of the 264 passes, found without running passes that find nothing.
// `breaks`, when given, gets where each CR LF of the result stands (lone CRs and LFs unlisted).
Text ClearFormatting(TextView text, std::vector<size_t>* breaks = nullptr);
// The same by running every pass in turn; slow, kept as the reference the fast one must match.
Text ClearFormattingByPasses(TextView text);

// A tag of the program's own vocabulary at `at` (which holds a '['): which of the 132 names
// (the palette's 129 in order, then b, i, u), whether it closes, and its length; name -1 when
// the bracket starts no such tag. Names are matched letter case aside.
struct RecognizedTag {
    int name = -1;
    bool closing = false;
    size_t length = 0;
};
RecognizedTag RecognizeTag(TextView text, size_t at);
// No tag of ours is longer, brackets included; none holds a bracket but its own two.
constexpr size_t kLongestTag = 24;

// Whether an edit inside one line, which put the `inserted` bytes at `col` in place of
// `removed`, left every tag of ours the line held, those after it moved along with the text
// after it: neither side holds a bracket, and the edit stands within no bracket that could
// open a tag. `line` is the line after the edit. Looks at no more than the longest tag before
// the edit, so it costs the same in a line of megabytes.
bool EditKeepsTags(TextView line, size_t col, size_t inserted, TextView removed);

// "Удалить форматирование": with a selection, its final line break left out, the selection is
// cleaned as one undoable edit (the caret after it, nothing selected again) and "SELECT" plays.
void ClearSelectionFormatting(EditorOperations& editor, const CuePlayer& cues);
