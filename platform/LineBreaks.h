#pragma once
#include "platform/Text.h"

#include <cstddef>

namespace LineBreaks {

// The first CR or LF at or after `from`, or the end. Huge texts spend most of their time looking
// for line breaks, so sixteen bytes are tested at a time.
size_t NextBreak(TextView text, size_t from);

// Where the line break at `at` ends: CR LF counts as one break.
inline size_t BreakEnd(TextView text, size_t at) {
    return at + (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
}

// Calls `visit` with every line of `text`, without its break: lines end at CR LF, a lone CR or
// a lone LF, and a break at the very end opens no further line (an empty text has no line).
template <typename Visit> void ForEachLine(TextView text, Visit&& visit) {
    for (size_t at = 0; at < text.size();) {
        const size_t end = NextBreak(text, at);
        visit(text.substr(at, end - at));
        if (end == text.size())
            break;
        at = BreakEnd(text, end);
    }
}

} // namespace LineBreaks
