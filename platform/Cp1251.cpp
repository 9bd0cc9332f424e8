/*
 * Converts text between single bytes and UTF-16, checks bytes for UTF-8, and maps and compares
 * letters without regard to case. One fixed array and one list of letter pairs feed the lookup
 * tables, which are built on first use and only read afterwards. ToUnicodeChar is the source of
 * the reverse table, so the two directions cannot drift apart. The case tables decide what counts
 * as a letter, and the sort weights are derived from them. The vector path in MapCaseInPlace
 * repeats part of those tables as arithmetic, so a change to the pairs has to hold in both places.
 */
#include "platform/Cp1251.h"

#include "platform/TextWriter.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <unordered_map>

namespace Cp1251 {
namespace {

// 0x80..0xBF; 0x98 has no character in the code page and maps to U+0098 so that every byte
// survives a round trip through Unicode.
constexpr char16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Capital/small pairs outside the contiguous ranges.
constexpr std::pair<unsigned char, unsigned char> kExtraPairs[] = {
    {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
    {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
    {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};

// Both tables start as the identity, so a byte without a partner maps to itself; IsUpper and
// IsLower rely on that. Each pair is then entered in both directions: {0xA8, 0xB8} sets
// upper[0xB8] to 0xA8 and lower[0xA8] to 0xB8.
struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    CaseTables() {
        for (int i = 0; i < 256; ++i)
            upper[i] = lower[i] = static_cast<unsigned char>(i);
        auto pair = [this](int cap, int small) {
            upper[small] = static_cast<unsigned char>(cap);
            lower[cap] = static_cast<unsigned char>(small);
        };
        for (int i = 0; i < 26; ++i)
            pair('A' + i, 'a' + i);
        for (int i = 0; i < 32; ++i)
            pair(0xC0 + i, 0xE0 + i);
        for (auto [cap, small] : kExtraPairs)
            pair(cap, small);
    }
};

const CaseTables& Tables() {
    static const CaseTables tables;
    return tables;
}

// Covers only the bytes from 0x80 up, because FromUnicodeChar handles ASCII before it looks here.
// A character absent from the map has no byte: U+0098 is found, for instance, but U+0080 is not.
const std::unordered_map<char16_t, unsigned char>& ReverseTable() {
    static const auto table = [] {
        std::unordered_map<char16_t, unsigned char> map;
        for (int i = 0x80; i < 0x100; ++i)
            map.emplace(ToUnicodeChar(static_cast<unsigned char>(i)),
                        static_cast<unsigned char>(i));
        return map;
    }();
    return table;
}

// Sort weights of the case-blind order documented in the header.
const std::array<int, 256>& Weights() {
    // Each class of bytes gets its own band, so classes never mix: control characters stay below
    // 0x20, other signs start at 0x100, digits at 0x200 and Latin letters at 0x300. A space weighs
    // 0x120, '7' weighs 0x207, and 'b' and 'B' both weigh 0x301. Cyrillic letters first land in
    // the 0x100 band and are moved out of it below.
    static const auto weights = [] {
        std::array<int, 256> w{};
        const auto& t = Tables();
        for (int i = 0; i < 256; ++i) {
            const unsigned char up = t.upper[i];
            if (i < 0x20)
                w[i] = i;
            else if (up >= 'A' && up <= 'Z')
                w[i] = 0x300 + (up - 'A');
            else if (i >= '0' && i <= '9')
                w[i] = 0x200 + (i - '0');
            else
                w[i] = 0x100 + i;
        }
        // Cyrillic capitals in alphabetical order; small letters take their capital's weight.
        constexpr unsigned char kAlphabet[] = {
            0xC0, 0xC1, 0xC2, 0xC3, 0x81, 0xA5, 0xC4, 0x80, 0xC5, 0xA8, 0xAA, 0xC6,
            0xC7, 0xBD, 0xC8, 0xB2, 0xAF, 0xC9, 0xA3, 0xCA, 0x8D, 0xCB, 0x8A, 0xCC,
            0xCD, 0x8C, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0x8E, 0xD3, 0xA1, 0xD4, 0xD5,
            0xD6, 0xD7, 0x8F, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF};
        // The weight is the position in the alphabet above plus 0x400, so 0xC0 and 0xE0 both get
        // 0x400. A letter missing from that list would keep its weight among the punctuation.
        int next = 0x400;
        for (unsigned char cap : kAlphabet) {
            w[cap] = next;
            w[t.lower[cap]] = next;
            ++next;
        }
        return w;
    }();
    return weights;
}

} // namespace

char16_t ToUnicodeChar(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    if (byte < 0xC0)
        return kHigh[byte - 0x80];
    // The last 64 bytes run parallel to Unicode, so an offset is enough: 0xE0 gives 0x0410 + 0x20
    // = 0x0430.
    return static_cast<char16_t>(0x0410 + (byte - 0xC0));
}

unsigned char FromUnicodeChar(char16_t ch) {
    if (ch < 0x80)
        return static_cast<unsigned char>(ch);
    // The main Cyrillic range is the same offset backwards, which spares most Russian text the
    // hash lookup: 0x044F gives 0xC0 + 0x3F = 0xFF.
    if (ch >= 0x0410 && ch <= 0x044F)
        return static_cast<unsigned char>(0xC0 + (ch - 0x0410));
    const auto& map = ReverseTable();
    auto it = map.find(ch);
    return it == map.end() ? '?' : it->second;
}

// One byte makes exactly one UTF-16 unit, so positions agree on both sides. The string starts
// uninitialized, and the loop has to write every unit.
QString ToUnicode(TextView bytes) {
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* dst = out.data();
    for (size_t i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(ToUnicodeChar(static_cast<unsigned char>(bytes[i])));
    return out;
}

Text FromUnicode(QStringView text) {
    Text out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is one character outside the code page: one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        out.push_back(static_cast<char>(FromUnicodeChar(c.unicode())));
    }
    return out;
}

// Appends to `unmapped` without clearing it, so one string can gather the characters of several
// calls. The output can be shorter than the input, since a surrogate pair becomes one byte.
Text FromUnicode(QStringView text, QString& unmapped) {
    Text out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const unsigned char byte = pair ? '?' : FromUnicodeChar(c.unicode());
        // A '?' in the source also yields the byte '?', but it was not lost and must not be
        // reported.
        if (byte == '?' && c != QLatin1Char('?')) {
            const QStringView character = text.sliced(i, pair ? 2 : 1);
            if (!unmapped.contains(character))
                unmapped += character;
        }
        if (pair)
            ++i;
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

// The sequence under way lives in the members, so a piece may end inside one and the next call
// resumes there. For E2 82 AC, m_pending goes to 2, then 1, then 0. Once m_valid is false it stays
// so, and further pieces are skipped.
void Utf8Check::Feed(TextView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (m_valid && p < end) {
        if (m_pending == 0) {
            // Plain ASCII eight bytes at a time, where no sequence is under way.
            while (end - p >= 8) {
                // Copying into a word avoids an unaligned read. The mask tests the top bit of all
                // eight bytes at once, so byte order does not matter.
                uint64_t word;
                std::memcpy(&word, p, 8);
                if (word & 0x8080808080808080ull)
                    break;
                p += 8;
            }
            if (p == end)
                break;
            const unsigned char b = *p++;
            if (b < 0x80)
                continue;
            m_nonAscii = true;
            m_lead = b;
            m_second = true;
            // The lead byte tells how many bytes follow. Refused as leads are 0x80 to 0xBF, which
            // only continue a sequence, 0xC0 and 0xC1, which could only begin overlong forms, and
            // 0xF5 upwards, which lie past U+10FFFF.
            m_pending = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2
                      : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
            if (m_pending < 0)
                m_valid = false;
            continue;
        }
        const unsigned char b = *p++;
        if ((b & 0xC0) != 0x80) {
            m_valid = false;
            break;
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not well formed.
        if (m_second && ((m_lead == 0xE0 && b < 0xA0) || (m_lead == 0xED && b > 0x9F) ||
                         (m_lead == 0xF0 && b < 0x90) || (m_lead == 0xF4 && b > 0x8F)))
            m_valid = false;
        m_second = false;
        --m_pending;
    }
}

// Malformed UTF-8 does not fail: Qt decodes it to U+FFFD, which has no byte here and so becomes
// '?'.
Text FromUtf8(std::string_view utf8) {
    return FromUnicode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

unsigned char UpperChar(unsigned char byte) {
    return Tables().upper[byte];
}
unsigned char LowerChar(unsigned char byte) {
    return Tables().lower[byte];
}
// A byte is a capital if lowering changes it. Digits, signs and letters without a partner in the
// tables are therefore neither upper nor lower, and IsLetter is false for them.
bool IsUpper(unsigned char byte) {
    return Tables().lower[byte] != byte;
}
bool IsLower(unsigned char byte) {
    return Tables().upper[byte] != byte;
}
bool IsLetter(unsigned char byte) {
    return IsUpper(byte) || IsLower(byte);
}

namespace {

enum class CaseMapping { Upper, Lower, Swap };

// Every case pair outside A–Z/a–z and 0xC0–0xDF/0xE0–0xFF lies in 0x80–0xBF: sixteen bytes
// without such a byte are mapped by arithmetic, sixteen at a time; the rest by the tables.
template <CaseMapping M>
void MapCaseInPlace(char* data, size_t n) {
    const auto& t = Tables();
    auto scalar = [&t](char& c) {
        const auto b = static_cast<unsigned char>(c);
        if constexpr (M == CaseMapping::Upper)
            c = static_cast<char>(t.upper[b]);
        else if constexpr (M == CaseMapping::Lower)
            c = static_cast<char>(t.lower[b]);
        else
            c = static_cast<char>(t.upper[b] != b ? t.upper[b] : t.lower[b]);
    };
    size_t i = 0;
#if defined(__SSE2__)
    // SSE2 has no unsigned "less than" for bytes, so the range test goes through the minimum.
    // Subtracting lo wraps bytes below the range to large values: for lo 'a' and count 26, 'c'
    // gives 2 and min(2, 25) equals it, while 'A' gives 224 and min(224, 25) does not.
    auto inRange = [](__m128i x, char lo, char count) {
        const __m128i offset = _mm_sub_epi8(x, _mm_set1_epi8(lo));
        return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(static_cast<char>(count - 1))),
                              offset);
    };
    const __m128i high2 = _mm_set1_epi8(static_cast<char>(0xC0));
    const __m128i special = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i bit = _mm_set1_epi8(0x20);
    for (; i + 16 <= n; i += 16) {
        auto* at = reinterpret_cast<__m128i*>(data + i);
        const __m128i x = _mm_loadu_si128(at);
        // Bytes of 0x80–0xBF (such as ё) are put right one by one after the arithmetic.
        auto specials = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(x, high2), special)));
        __m128i letters;
        if constexpr (M == CaseMapping::Upper)
            letters = _mm_or_si128(inRange(x, 'a', 26), inRange(x, static_cast<char>(0xE0), 32));
        else if constexpr (M == CaseMapping::Lower)
            letters = _mm_or_si128(inRange(x, 'A', 26), inRange(x, static_cast<char>(0xC0), 32));
        else
            letters = _mm_or_si128(inRange(_mm_or_si128(x, bit), 'a', 26),
                                   inRange(x, static_cast<char>(0xC0), 64));
        // In both contiguous ranges the two cases differ only in bit 0x20, as with 0x41 and 0x61
        // or 0xC0 and 0xE0. The delta is 0x20 for the letters to change and 0 elsewhere.
        const __m128i delta = _mm_and_si128(letters, bit);
        __m128i y;
        if constexpr (M == CaseMapping::Upper)
            y = _mm_sub_epi8(x, delta);
        else if constexpr (M == CaseMapping::Lower)
            y = _mm_add_epi8(x, delta);
        else
            y = _mm_xor_si128(x, delta);
        _mm_storeu_si128(at, y);
        // The store has to come first, or it would overwrite these repairs. The arithmetic leaves
        // bytes of 0x80 to 0xBF unchanged, so the scalar step still sees the original. Each round
        // takes the lowest set bit as the index and clears it: a mask of binary 101000 visits
        // bytes 3 and 5.
        for (; specials != 0; specials &= specials - 1) {
            char& c = data[i + static_cast<size_t>(__builtin_ctz(specials))];
            scalar(c);
        }
    }
#endif
    // Takes the last bytes, fewer than sixteen, or the whole text where SSE2 is not available.
    for (; i < n; ++i)
        scalar(data[i]);
}

template <CaseMapping M>
Text MapCase(TextView text) {
    // Each byte is mapped without looking at its neighbours, so the result does not depend on
    // where the text is cut.
    return CopyMappedInSlices(text, [](char* bytes, size_t n) { MapCaseInPlace<M>(bytes, n); });
}

} // namespace

Text Upper(TextView text) {
    return MapCase<CaseMapping::Upper>(text);
}

Text Lower(TextView text) {
    return MapCase<CaseMapping::Lower>(text);
}

Text SwapCase(TextView text) {
    return MapCase<CaseMapping::Swap>(text);
}

void UpperInPlace(char* bytes, size_t size) {
    MapCaseInPlace<CaseMapping::Upper>(bytes, size);
}

void LowerInPlace(char* bytes, size_t size) {
    MapCaseInPlace<CaseMapping::Lower>(bytes, size);
}

void SwapCaseInPlace(char* bytes, size_t size) {
    MapCaseInPlace<CaseMapping::Swap>(bytes, size);
}


bool EqualIgnoreCase(TextView a, TextView b) {
    if (a.size() != b.size())
        return false;
    const auto& t = Tables().upper;
    for (size_t i = 0; i < a.size(); ++i)
        if (t[static_cast<unsigned char>(a[i])] != t[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

// The first differing weight decides, and length counts only when one text is a prefix of the
// other: "Ab" sorts before "abc", and "b" after both. Only the two cases of a letter share a
// weight, so the result is 0 exactly when EqualIgnoreCase holds.
int CompareIgnoreCase(TextView a, TextView b) {
    const auto& w = Weights();
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int d = w[static_cast<unsigned char>(a[i])] - w[static_cast<unsigned char>(b[i])];
        if (d != 0)
            return d < 0 ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace Cp1251
