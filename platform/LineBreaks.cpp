/*
 * Finds the next CR or LF of a text, testing sixteen bytes at a time where SSE2 is available and
 * single bytes for whatever is left.
 */
#include "platform/LineBreaks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace LineBreaks {

size_t NextBreak(TextView text, size_t from) {
    const char* data = text.data();
    const size_t n = text.size();
    size_t i = from;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    while (i + 16 <= n) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr)));
        // Bit k stands for byte i + k, so the lowest set bit is the nearest break.
        if (mask != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        i += 16;
    }
#endif
    while (i < n && data[i] != '\r' && data[i] != '\n')
        ++i;
    return i;
}

} // namespace LineBreaks
