#include "markup/ClearFormatting.h"

#include "editor/EditorOperations.h"
#include "markup/Palette.h"
#include "markup/TagWrapper.h"
#include "platform/Cp1251.h"
#include "platform/CueNames.h"
#include "platform/CuePlayer.h"
#include "platform/LineBreaks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// The bytes that equal `c` ignoring case: itself and its other case if it has one. Made once
// for every byte; `found` is false for a byte with more than two, which the code page never has.
struct CaseVariants {
    unsigned char one, other;
    bool found;
};

const std::array<CaseVariants, 256>& VariantsTable() {
    static const std::array<CaseVariants, 256> table = [] {
        std::array<CaseVariants, 256> t{};
        for (int c = 0; c < 256; ++c) {
            std::vector<unsigned char> same;
            for (int x = 0; x < 256; ++x)
                if (Cp1251::UpperChar(static_cast<unsigned char>(x)) ==
                    Cp1251::UpperChar(static_cast<unsigned char>(c)))
                    same.push_back(static_cast<unsigned char>(x));
            t[static_cast<size_t>(c)] = {same.front(), same.back(), same.size() <= 2};
        }
        return t;
    }();
    return table;
}

// Where the pattern may start, sixteen places at a time: its first and last characters, either
// case, at the right distance. Calls `candidate` with each in order; it returns the first place
// where another may start (past a match, the match's end). Returns where it stopped, short of
// the text's last sixteen places.
template <typename Candidate>
size_t ScanCandidates(TextView text, size_t length, unsigned char first1, unsigned char first2,
                      unsigned char last1, unsigned char last2, Candidate&& candidate) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i f1 = _mm_set1_epi8(static_cast<char>(first1));
    const __m128i f2 = _mm_set1_epi8(static_cast<char>(first2));
    const __m128i l1 = _mm_set1_epi8(static_cast<char>(last1));
    const __m128i l2 = _mm_set1_epi8(static_cast<char>(last2));
    const char* data = text.data();
    size_t resume = 0;
    while (i + length - 1 + 16 <= text.size()) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + length - 1));
        const __m128i hit =
            _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(a, f1), _mm_cmpeq_epi8(a, f2)),
                          _mm_or_si128(_mm_cmpeq_epi8(z, l1), _mm_cmpeq_epi8(z, l2)));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit)); mask != 0;
             mask &= mask - 1) {
            const size_t at = i + static_cast<size_t>(__builtin_ctz(mask));
            if (at >= resume)
                resume = candidate(at);
        }
        i = std::max(i + 16, resume);
    }
#else
    (void)text, (void)length, (void)first1, (void)first2, (void)last1, (void)last2, (void)candidate;
#endif
    return i;
}

} // namespace

Text ReplaceAllIgnoreCase(TextView text, TextView pattern, TextView replacement, int64_t* count) {
    if (count)
        *count = 0;
    if (pattern.empty())
        return Text(text);
    // The capital of every byte, looked up here rather than through a call per character.
    static const std::array<unsigned char, 256> kUpper = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<size_t>(c)] = Cp1251::UpperChar(static_cast<unsigned char>(c));
        return t;
    }();
    const auto& upper = [](unsigned char c) { return kUpper[c]; };
    Text out;
    size_t copied = 0; // the text before this is in `out`
    bool reserved = false;
    // Whether the pattern stands at `at`, every character compared ignoring case.
    auto matches = [&](size_t at) {
        for (size_t k = 0; k < pattern.size(); ++k)
            if (upper(static_cast<unsigned char>(text[at + k])) !=
                upper(static_cast<unsigned char>(pattern[k])))
                return false;
        return true;
    };
    auto take = [&](size_t at) {
        if (!reserved) {
            // The text's size, and an eighth more when the replacement is the longer: a result
            // that outgrows its memory is copied whole to a larger one. No guess beyond that:
            // reserving for a match at every byte could ask for far more memory than exists.
            // (Memory reserved and never written costs the machine nothing.)
            out.reserve(text.size() + (replacement.size() > pattern.size() ? text.size() / 8 : 0));
            reserved = true;
        }
        out.append(text.substr(copied, at - copied));
        out.append(replacement);
        copied = at + pattern.size();
        if (count)
            ++*count;
    };
    const size_t m = pattern.size();
    size_t at = 0;
    if (m <= text.size()) {
        const CaseVariants firsts = VariantsTable()[static_cast<unsigned char>(pattern.front())];
        const CaseVariants lasts = VariantsTable()[static_cast<unsigned char>(pattern.back())];
        if (firsts.found && lasts.found) {
            at = ScanCandidates(text, m, firsts.one, firsts.other, lasts.one, lasts.other,
                                [&](size_t candidate) -> size_t {
                                    if (!matches(candidate))
                                        return candidate + 1;
                                    take(candidate);
                                    return candidate + m;
                                });
        }
        at = std::max(at, copied);
        for (; at + m <= text.size(); ++at) {
            if (matches(at)) {
                take(at);
                at += m - 1;
            }
        }
    }
    if (copied == 0)
        return Text(text); // nothing found: one copy
    out.append(text.substr(copied));
    return out;
}

namespace {

// The passes in their order: palette colour k opens at 2k and closes at 2k + 1, then b, i, u.
constexpr int kStyleNames = 3;
constexpr int kPasses = 2 * (static_cast<int>(Palette::kNames.size()) + kStyleNames);

std::string_view NameOfPass(int pass) {
    static constexpr std::array<std::string_view, kStyleNames> kStyles = {"b", "i", "u"};
    const int name = pass / 2;
    return name < static_cast<int>(Palette::kNames.size())
               ? Palette::kNames[static_cast<size_t>(name)]
               : kStyles[static_cast<size_t>(name) - Palette::kNames.size()];
}

Text PatternOfPass(int pass) {
    return Text(pass % 2 ? "[/" : "[") + Text(NameOfPass(pass)) + "]";
}

// Which pass removes a tag whose name and slash are given; -1 for none. Names are compared
// ignoring the case of Latin letters, which is all the case they can have.
class TagNames {
public:
    TagNames() {
        for (int c = 0; c < 256; ++c)
            m_lower[static_cast<size_t>(c)] = Cp1251::LowerChar(static_cast<unsigned char>(c));
        for (int name = 0; name < kPasses / 2; ++name) {
            Text key(NameOfPass(2 * name));
            for (char& c : key)
                c = static_cast<char>(Cp1251::LowerChar(static_cast<unsigned char>(c)));
            if (key.size() > sizeof(Key::words))
                continue; // longer than any tag read: never met
            Key fixed;
            std::memcpy(fixed.words.data(), key.data(), key.size());
            fixed.length = key.size();
            size_t slot = SlotOf(fixed);
            while (m_slots[slot].index >= 0)
                slot = (slot + 1) & (kSlots - 1);
            m_slots[slot] = {fixed, name};
        }
    }
    // The tag that starts at `at` (which holds a '['), as the pass that removes it and its
    // length; pass -1 when the bracket starts no tag of ours. No name is longer than twenty
    // characters, so the closing bracket is looked for that far only. The name is put in
    // small letters into three words of zeros, so that a name is compared in three
    // comparisons of words, whatever its length.
    std::pair<int, size_t> TagAt(TextView text, size_t at) const {
#if defined(__SSE2__)
        // Where the text goes on far enough, the name is read sixteen bytes at a time: its
        // end found by masks and its letters put in small letters by arithmetic (every name
        // is Latin; a name with any other byte is none of ours).
        if (at + 34 <= text.size()) {
            const char* p = text.data() + at;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
            auto places = [&](char c) {
                const __m128i s = _mm_set1_epi8(c);
                return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, s))) |
                       static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, s))) << 16;
            };
            const size_t start = p[1] == '/' ? 2 : 1;
            const uint32_t stops = (places(']') | places('[')) >> start << start;
            const size_t close = stops ? static_cast<size_t>(__builtin_ctz(stops)) : 32;
            if (close >= kLongestTag || p[close] != ']' || close == start)
                return {-1, 0};
            const size_t length = close - start;
            const uint32_t high = static_cast<uint32_t>(_mm_movemask_epi8(a)) |
                                  static_cast<uint32_t>(_mm_movemask_epi8(b)) << 16;
            if ((high >> start) & ((1u << length) - 1))
                return {-1, 0};
            const __m128i iota =
                _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
            const __m128i within = _mm_set1_epi8(static_cast<char>(length));
            auto small = [](__m128i x) {
                const __m128i offset = _mm_sub_epi8(x, _mm_set1_epi8('A'));
                const __m128i capital =
                    _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(25)), offset);
                return _mm_add_epi8(x, _mm_and_si128(capital, _mm_set1_epi8(0x20)));
            };
            const __m128i n0 =
                _mm_and_si128(small(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + start))),
                              _mm_cmpgt_epi8(within, iota));
            const __m128i n1 = _mm_and_si128(
                small(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + start + 16))),
                _mm_cmpgt_epi8(within, _mm_add_epi8(iota, _mm_set1_epi8(16))));
            Key key;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(key.words.data()), n0);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(key.words.data() + 2), n1);
            key.length = length;
            return Find(key, start == 2, close + 1);
        }
#endif
        const size_t limit = std::min(text.size(), at + kLongestTag);
        const bool closing = at + 2 < limit && text[at + 1] == '/';
        Key key{};
        auto* lower = reinterpret_cast<unsigned char*>(key.words.data());
        size_t length = 0;
        size_t close = at + 1 + (closing ? 1 : 0);
        for (; close < limit; ++close) {
            const auto c = static_cast<unsigned char>(text[close]);
            if (c == ']' || c == '[')
                break;
            lower[length++] = m_lower[c];
        }
        if (close >= limit || text[close] != ']' || length == 0)
            return {-1, 0};
        key.length = length;
        return Find(key, closing, close - at + 1);
    }

private:
    static constexpr size_t kSlots = 1024;
    // Up to 24 small letters, the rest zeros (a name read is at most 22 long).
    struct Key {
        std::array<uint64_t, 3> words{};
        size_t length = 0;
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        Key key;
        int index = -1;
    };
    // The words mixed by multiplication; the top bits pick the slot.
    static size_t SlotOf(const Key& key) {
        const uint64_t mixed = (key.words[0] * 0x9E3779B97F4A7C15ull) ^
                               (key.words[1] * 0xC2B2AE3D27D4EB4Full) ^
                               (key.words[2] * 0x165667B19E3779F9ull) ^ key.length;
        return static_cast<size_t>((mixed * 0x9E3779B97F4A7C15ull) >> 54) & (kSlots - 1);
    }
    // A few times more slots than names: a name is found, or found missing, at its first
    // slot or close after it.
    std::pair<int, size_t> Find(const Key& key, bool closing, size_t length) const {
        for (size_t slot = SlotOf(key); m_slots[slot].index >= 0; slot = (slot + 1) & (kSlots - 1))
            if (m_slots[slot].key == key)
                return {2 * m_slots[slot].index + (closing ? 1 : 0), length};
        return {-1, 0};
    }
    std::array<Slot, kSlots> m_slots;
    std::array<unsigned char, 256> m_lower{};
};

const TagNames& Names() {
    static const TagNames names;
    return names;
}

std::pair<int, size_t> TagAt(TextView text, size_t at) {
    return Names().TagAt(text, at);
}

// The exact passes on one line (a tag never spans a break, and removing tags never makes one,
// so lines are independent), running only the passes whose tag the line holds at that moment.
Text ClearLineByPasses(TextView line) {
    Text current(line);
    int done = -1; // passes up to this one have run
    for (;;) {
        int next = kPasses;
        for (size_t at = current.find('['); at != Text::npos; at = current.find('[', at + 1)) {
            const int pass = TagAt(current, at).first;
            if (pass > done)
                next = std::min(next, pass);
        }
        if (next == kPasses)
            return current;
        current = ReplaceAllIgnoreCase(current, PatternOfPass(next), {});
        done = next;
    }
}

} // namespace

Text ClearFormattingByPasses(TextView text) {
    Text t(text);
    for (int pass = 0; pass < kPasses; ++pass)
        t = ReplaceAllIgnoreCase(t, PatternOfPass(pass), {});
    return t;
}

Text ClearFormatting(TextView text, std::vector<size_t>* breaks) {
    // Where every '[' of a line starts a tag of ours, the passes remove exactly those tags: no
    // other bracket is left to form a new one. Only the other lines need the passes run.
    Text out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t copied = 0;       // `out` holds the result for the input up to here
    size_t lineStart = 0;    // the start of the line being worked through
    size_t lineStartOut = 0; // and where it starts in `out`
    // One event: a bracket or a break at `at` (not before `copied`).
    auto event = [&](size_t at) {
        if (text[at] != '[') {
            // Nothing between the last copy and the break is dropped: it lands this far on.
            if (breaks && at + 1 < n && text[at] == '\r' && text[at + 1] == '\n')
                breaks->push_back(out.size() + (at - copied));
            lineStart = LineBreaks::BreakEnd(text, at);
            lineStartOut = out.size() + (lineStart - copied);
            return;
        }
        out.append(text.substr(copied, at - copied));
        const auto [pass, length] = TagAt(text, at);
        if (pass >= 0) {
            copied = at + length;
            return;
        }
        // A bracket that is no tag of ours: the whole line goes through the passes.
        const size_t lineEnd = LineBreaks::NextBreak(text, at);
        out.resize(lineStartOut);
        out.append(ClearLineByPasses(text.substr(lineStart, lineEnd - lineStart)));
        copied = lineEnd;
    };
    // Brackets and breaks, 32 bytes at a time: one pass finds both.
    size_t pos = 0;
#if defined(__SSE2__)
    const __m128i bracket = _mm_set1_epi8('[');
    while (pos + 32 <= n) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos + 16));
        // A CR LF is one event, at its CR.
        uint32_t cr, lf;
        LineBreaks::BreakMasks32(text.data() + pos, cr, lf);
        const uint32_t afterCr = pos > 0 && text[pos - 1] == '\r' ? 1 : 0;
        uint32_t mask = (cr | (lf & ~((cr << 1) | afterCr))) |
                        static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, bracket))) |
                        static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, bracket))) << 16;
        for (; mask != 0; mask &= mask - 1) {
            const size_t at = pos + static_cast<size_t>(__builtin_ctz(mask));
            if (at >= copied)
                event(at);
        }
        pos = std::max(pos + 32, copied);
    }
#endif
    for (pos = std::max(pos, copied); pos < n; pos = std::max(pos + 1, copied))
        if (text[pos] == '[' || text[pos] == '\r' ||
            (text[pos] == '\n' && !(pos > 0 && text[pos - 1] == '\r')))
            event(pos);
    out.append(text.substr(copied));
    return out;
}

RecognizedTag RecognizeTag(TextView text, size_t at) {
    const auto [pass, length] = TagAt(text, at);
    if (pass < 0)
        return {};
    return {pass / 2, pass % 2 == 1, length};
}

bool EditKeepsTags(TextView line, size_t col, size_t inserted, TextView removed) {
    auto bracket = [](char c) { return c == '[' || c == ']'; };
    if (col > line.size() || inserted > line.size() - col ||
        std::any_of(removed.begin(), removed.end(), bracket) ||
        std::any_of(line.begin() + static_cast<std::ptrdiff_t>(col),
                    line.begin() + static_cast<std::ptrdiff_t>(col + inserted), bracket))
        return false;
    // A tag reaching over the edit would start at the last bracket before it, an opening one,
    // and within the longest tag's length less one of it: a tag ends at the first bracket
    // after its own, and one from further back ends before the edit whatever follows.
    for (size_t i = col; i > 0 && col - i < kLongestTag - 1;) {
        --i;
        if (bracket(line[i]))
            return line[i] == ']';
    }
    return true;
}

void ClearSelectionFormatting(EditorOperations& editor, const CuePlayer& cues) {
    if (editor.SelLength() == 0)
        return;
    ExcludeFinalLineBreak(editor);
    editor.TransformSelection(
        [](TextView piece, bool, EditorOperations::PieceBreaks& breaks) {
            breaks.listed = true; // the editor's pieces break lines with CR LF alone
            return ClearFormatting(piece, &breaks.at);
        },
        "\r\n");
    cues.PlaySoundCue(Cue::SELECT);
}
