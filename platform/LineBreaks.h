#pragma once
#include "platform/Text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace LineBreaks {

// The first CR or LF at or after `from`, or the end. Huge texts spend most of their time looking
// for line breaks, so sixteen bytes are tested at a time.
size_t NextBreak(TextView text, size_t from);

// Where the line break at `at` ends: CR LF counts as one break.
inline size_t BreakEnd(TextView text, size_t at) {
    return at + (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
}

// The CR and LF bytes of the 32 bytes at `at`, as the bits of a mask.
inline uint32_t BreakMask32(const char* at) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
    return static_cast<uint32_t>(
               _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(a, lf), _mm_cmpeq_epi8(a, cr)))) |
           static_cast<uint32_t>(
               _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(b, lf), _mm_cmpeq_epi8(b, cr))))
               << 16;
#else
    uint32_t mask = 0;
    for (int i = 0; i < 32; ++i)
        if (at[i] == '\r' || at[i] == '\n')
            mask |= 1u << i;
    return mask;
#endif
}

// Calls `visit` with every line of `text`, without its break: lines end at CR LF, a lone CR or
// a lone LF, and a break at the very end opens no further line (an empty text has no line).
// The breaks are found 32 bytes at a time, so a text of short lines costs a few instructions a
// line rather than a search started anew for each.
template <typename Visit> void ForEachLine(TextView text, Visit&& visit) {
    const size_t n = text.size();
    size_t start = 0; // of the line being read
    size_t pos = 0;
    for (; pos + 32 <= n; pos += 32) {
        for (uint32_t mask = BreakMask32(text.data() + pos); mask != 0; mask &= mask - 1) {
            const size_t at = pos + static_cast<size_t>(__builtin_ctz(mask));
            if (at < start)
                continue; // the LF of a CR LF already taken
            visit(text.substr(start, at - start));
            start = BreakEnd(text, at);
            if (start == n)
                return;
        }
    }
    for (pos = std::max(pos, start); pos < n; ++pos) {
        if (text[pos] != '\r' && text[pos] != '\n')
            continue;
        visit(text.substr(start, pos - start));
        start = BreakEnd(text, pos);
        if (start == n)
            return;
        pos = start - 1;
    }
    if (start < n)
        visit(text.substr(start));
}

} // namespace LineBreaks
