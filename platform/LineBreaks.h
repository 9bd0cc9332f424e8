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

// The CR bytes and the LF bytes of the 32 bytes at `at`, each as the bits of a mask.
inline void BreakMasks32(const char* at, uint32_t& cr, uint32_t& lf) {
#if defined(__SSE2__)
    const __m128i lfs = _mm_set1_epi8('\n'), crs = _mm_set1_epi8('\r');
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
    cr = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, crs))) |
         static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, crs))) << 16;
    lf = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, lfs))) |
         static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, lfs))) << 16;
#else
    cr = lf = 0;
    for (int i = 0; i < 32; ++i) {
        cr |= static_cast<uint32_t>(at[i] == '\r') << i;
        lf |= static_cast<uint32_t>(at[i] == '\n') << i;
    }
#endif
}

// The CR and LF bytes of the 32 bytes at `at`, as the bits of one mask.
inline uint32_t BreakMask32(const char* at) {
    uint32_t cr, lf;
    BreakMasks32(at, cr, lf);
    return cr | lf;
}

// Calls `onBreak(at)` with the place of every line break from `from` on, in order: every CR,
// and every LF but the one of a CR LF (a CR just before `from` counts). Stops as soon as
// `onBreak` returns false. The LF of a CR LF is taken out of the mask rather than skipped
// when met: a text of CR LF lines then costs one turn of the loop a line, not two.
template <typename OnBreak> void ForEachBreak(TextView text, size_t from, OnBreak&& onBreak) {
    const char* data = text.data();
    const size_t n = text.size();
    size_t pos = from;
    uint32_t afterCr = pos > 0 && data[pos - 1] == '\r' ? 1 : 0;
    for (; pos + 32 <= n; pos += 32) {
        uint32_t cr, lf;
        BreakMasks32(data + pos, cr, lf);
        uint32_t breaks = cr | (lf & ~((cr << 1) | afterCr));
        afterCr = cr >> 31;
        for (; breaks != 0; breaks &= breaks - 1)
            if (!onBreak(pos + static_cast<size_t>(__builtin_ctz(breaks))))
                return;
    }
    for (; pos < n; ++pos) {
        const char c = data[pos];
        if ((c == '\r' || (c == '\n' && !(pos > 0 && data[pos - 1] == '\r'))) && !onBreak(pos))
            return;
    }
}

// Calls `visit` with every line of `text`, without its break: lines end at CR LF, a lone CR or
// a lone LF, and a break at the very end opens no further line (an empty text has no line).
template <typename Visit> void ForEachLine(TextView text, Visit&& visit) {
    const size_t n = text.size();
    size_t start = 0; // of the line being read
    bool more = true;
    ForEachBreak(text, 0, [&](size_t at) {
        visit(text.substr(start, at - start));
        start = BreakEnd(text, at);
        return more = start < n;
    });
    if (more && start < n)
        visit(text.substr(start));
}

} // namespace LineBreaks
