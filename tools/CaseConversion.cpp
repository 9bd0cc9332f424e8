#include "tools/CaseConversion.h"

#include "editor/EditorOperations.h"
#include "platform/Cp1251.h"
#include "platform/CueNames.h"
#include "platform/CuePlayer.h"
#include "platform/TextWriter.h"

#include <array>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

constexpr std::array<bool, 256> SeparatorTable() {
    std::array<bool, 256> table{};
    for (const char* c = WordSeparators; *c; ++c)
        table[static_cast<unsigned char>(*c)] = true;
    return table;
}
constexpr auto kSeparator = SeparatorTable();

// The offset into the table of both cases that a byte leaves for the next one.
constexpr std::array<unsigned short, 256> SeparatorShiftTable() {
    std::array<unsigned short, 256> table{};
    for (size_t c = 0; c < 256; ++c)
        table[c] = kSeparator[c] ? 256 : 0;
    return table;
}
constexpr auto kSeparatorShift = SeparatorShiftTable();

} // namespace

static_assert(sizeof WordSeparators - 1 == 27, "the separators form a 27-character string");

Text SwapCase(TextView text) {
    return Cp1251::SwapCase(text);
}

namespace {

// Every letter goes down except the one after a separator (and the selection's first, whatever
// stands before it), which goes up. One table of both cases, indexed by whether the previous
// byte was a separator, picks without a branch: in mixed text a separator every few bytes would
// defeat the branch predictor.
const std::array<unsigned char, 512>& CasedTable() {
    static const std::array<unsigned char, 512> cased = [] {
        std::array<unsigned char, 512> table{};
        for (int c = 0; c < 256; ++c) {
            table[static_cast<size_t>(c)] = Cp1251::LowerChar(static_cast<unsigned char>(c));
            table[static_cast<size_t>(256 + c)] = Cp1251::UpperChar(static_cast<unsigned char>(c));
        }
        return table;
    }();
    return cased;
}

// Returns where it stopped; `afterSeparator` carries 256 when the byte before that is a
// separator (or the text starts a word there), else 0.
size_t CapitalizeScalar(unsigned char* at, size_t from, size_t size, size_t& afterSeparator) {
    const auto& cased = CasedTable();
    for (size_t i = from; i < size; ++i) {
        const unsigned char c = at[i];
        at[i] = cased[afterSeparator + c];
        afterSeparator = kSeparatorShift[c];
    }
    return size;
}

#if defined(__x86_64__) || defined(__i386__)
// A separator is found by the classic pair of nibble lookups: the high nibble picks one bit of
// a class (2, 3, 4, 5 or B), the low nibble's entry holds the classes in which it makes a
// separator.
constexpr std::array<unsigned char, 16> HighNibbleClasses() {
    std::array<unsigned char, 16> t{};
    t[0x2] = 1, t[0x3] = 2, t[0x4] = 4, t[0x5] = 8, t[0xB] = 16;
    return t;
}
alignas(16) constexpr auto kHiClass = HighNibbleClasses();
constexpr std::array<unsigned char, 16> LowNibbleClasses() {
    std::array<unsigned char, 16> t{};
    for (size_t c = 0; c < 256; ++c)
        if (kSeparator[c])
            t[c & 15] |= kHiClass[c >> 4];
    return t;
}
alignas(16) constexpr auto kLoClasses = LowNibbleClasses();

// The bytes of a block that the arithmetic leaves (0x80–0xBF, such as ё), marked in
// `specials`, put right by the table one by one; `starts` marks the bytes that start a word.
inline void CaseOneByOne(unsigned char* block, uint32_t specials, uint32_t starts) {
    const auto& cased = CasedTable();
    for (; specials != 0; specials &= specials - 1) {
        const unsigned j = static_cast<unsigned>(__builtin_ctz(specials));
        block[j] = cased[((starts >> j) & 1u) * 256 + block[j]];
    }
}

// Sixteen bytes at a time. Letters of A–Z, a–z and 0xC0–0xFF change case by arithmetic; bytes
// of 0x80–0xBF (such as ё) are put right by the table afterwards, one by one.
__attribute__((target("ssse3"))) size_t CapitalizeVector(unsigned char* at, size_t size,
                                                         size_t& afterSeparator) {
    const __m128i hiTable = _mm_load_si128(reinterpret_cast<const __m128i*>(kHiClass.data()));
    const __m128i loTable = _mm_load_si128(reinterpret_cast<const __m128i*>(kLoClasses.data()));
    const __m128i nibble = _mm_set1_epi8(0x0F), zero = _mm_setzero_si128();
    const __m128i high2 = _mm_set1_epi8(static_cast<char>(0xC0));
    const __m128i special = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i bit = _mm_set1_epi8(0x20);
    auto inRange = [](__m128i x, char lo, char count) {
        const __m128i offset = _mm_sub_epi8(x, _mm_set1_epi8(lo));
        return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(static_cast<char>(count - 1))),
                              offset);
    };
    // Byte 15 of `previous` tells whether the byte before the block is a separator.
    __m128i previous = afterSeparator ? _mm_set1_epi8(-1) : zero;
    size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        auto* block = reinterpret_cast<__m128i*>(at + i);
        const __m128i x = _mm_loadu_si128(block);
        const __m128i classes =
            _mm_and_si128(_mm_shuffle_epi8(loTable, _mm_and_si128(x, nibble)),
                          _mm_shuffle_epi8(hiTable, _mm_and_si128(_mm_srli_epi16(x, 4), nibble)));
        const __m128i separator = _mm_xor_si128(_mm_cmpeq_epi8(classes, zero), _mm_set1_epi8(-1));
        const __m128i startsWord = _mm_alignr_epi8(separator, previous, 15);
        previous = separator;
        const __m128i lower =
            _mm_add_epi8(x, _mm_and_si128(_mm_or_si128(inRange(x, 'A', 26),
                                                       inRange(x, static_cast<char>(0xC0), 32)),
                                          bit));
        const __m128i upper =
            _mm_sub_epi8(x, _mm_and_si128(_mm_or_si128(inRange(x, 'a', 26),
                                                       inRange(x, static_cast<char>(0xE0), 32)),
                                          bit));
        _mm_storeu_si128(block, _mm_or_si128(_mm_and_si128(startsWord, upper),
                                             _mm_andnot_si128(startsWord, lower)));
        auto specials = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(x, high2), special)));
        if (specials != 0)
            CaseOneByOne(at + i, specials, static_cast<unsigned>(_mm_movemask_epi8(startsWord)));
    }
    if (i > 0)
        afterSeparator = kSeparatorShift[at[i - 1]];
    return i;
}

__attribute__((target("avx2"))) inline __m256i InRange32(__m256i x, char lo, char count) {
    const __m256i offset = _mm256_sub_epi8(x, _mm256_set1_epi8(lo));
    return _mm256_cmpeq_epi8(
        _mm256_min_epu8(offset, _mm256_set1_epi8(static_cast<char>(count - 1))), offset);
}

// The same, thirty-two bytes at a time where the processor has the instructions: the loop is
// bound by its arithmetic, not by memory. A byte's neighbour across the two halves of the
// register comes from a swap of the halves.
__attribute__((target("avx2"))) size_t CapitalizeVector32(unsigned char* at, size_t size,
                                                          size_t& afterSeparator) {
    const __m256i hiTable = _mm256_broadcastsi128_si256(
        _mm_load_si128(reinterpret_cast<const __m128i*>(kHiClass.data())));
    const __m256i loTable = _mm256_broadcastsi128_si256(
        _mm_load_si128(reinterpret_cast<const __m128i*>(kLoClasses.data())));
    const __m256i nibble = _mm256_set1_epi8(0x0F), zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi8(-1);
    const __m256i high2 = _mm256_set1_epi8(static_cast<char>(0xC0));
    const __m256i special = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i bit = _mm256_set1_epi8(0x20);
    // Byte 31 of `previous` tells whether the byte before the block is a separator.
    __m256i previous = afterSeparator ? ones : zero;
    size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        auto* block = reinterpret_cast<__m256i*>(at + i);
        const __m256i x = _mm256_loadu_si256(block);
        const __m256i classes = _mm256_and_si256(
            _mm256_shuffle_epi8(loTable, _mm256_and_si256(x, nibble)),
            _mm256_shuffle_epi8(hiTable, _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble)));
        const __m256i separator = _mm256_xor_si256(_mm256_cmpeq_epi8(classes, zero), ones);
        // [the previous block's high half, this block's low half], shifted in by one byte.
        const __m256i before = _mm256_permute2x128_si256(previous, separator, 0x21);
        const __m256i startsWord = _mm256_alignr_epi8(separator, before, 15);
        previous = separator;
        const __m256i lower = _mm256_add_epi8(
            x, _mm256_and_si256(_mm256_or_si256(InRange32(x, 'A', 26),
                                                InRange32(x, static_cast<char>(0xC0), 32)),
                                bit));
        const __m256i upper = _mm256_sub_epi8(
            x, _mm256_and_si256(_mm256_or_si256(InRange32(x, 'a', 26),
                                                InRange32(x, static_cast<char>(0xE0), 32)),
                                bit));
        _mm256_storeu_si256(block, _mm256_blendv_epi8(lower, upper, startsWord));
        auto specials = static_cast<uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(x, high2), special)));
        if (specials != 0)
            CaseOneByOne(at + i, specials, static_cast<uint32_t>(_mm256_movemask_epi8(startsWord)));
    }
    if (i > 0)
        afterSeparator = kSeparatorShift[at[i - 1]];
    return i;
}

bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

void Capitalize(unsigned char* at, size_t size, size_t& afterSeparator) {
    size_t done = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (HasAvx2())
        done = CapitalizeVector32(at, size, afterSeparator);
    if (HasSsse3())
        done += CapitalizeVector(at + done, size - done, afterSeparator);
#endif
    CapitalizeScalar(at, done, size, afterSeparator);
}

} // namespace

Text CapitalizeWords(TextView text) {
    size_t afterSeparator = 256; // carried from slice to slice
    return CopyMappedInSlices(text, [&](char* bytes, size_t n) {
        Capitalize(reinterpret_cast<unsigned char*>(bytes), n, afterSeparator);
    });
}

void CapitalizeWordsInPlace(char* bytes, size_t size, bool startsWord) {
    size_t afterSeparator = startsWord ? 256 : 0;
    Capitalize(reinterpret_cast<unsigned char*>(bytes), size, afterSeparator);
}

void SelectionToUpper(EditorOperations& editor, const CuePlayer& cues) {
    editor.MapSelection([](char* bytes, size_t size, bool) { Cp1251::UpperInPlace(bytes, size); },
                        true);
    cues.PlaySoundCue(Cue::SELECT);
}

void SelectionToLower(EditorOperations& editor, const CuePlayer& cues) {
    editor.MapSelection([](char* bytes, size_t size, bool) { Cp1251::LowerInPlace(bytes, size); },
                        true);
    cues.PlaySoundCue(Cue::SELECT);
}

void SwapSelectionCase(EditorOperations& editor) {
    if (!editor.SelectionEmpty())
        editor.MapSelection(
            [](char* bytes, size_t size, bool) { Cp1251::SwapCaseInPlace(bytes, size); }, true);
}

void CapitalizeSelectionWords(EditorOperations& editor) {
    // Bytes after the first run follow a line break, and a break is no word separator.
    if (!editor.SelectionEmpty())
        editor.MapSelection([](char* bytes, size_t size,
                               bool first) { CapitalizeWordsInPlace(bytes, size, first); },
                            true);
}
