#include "markup/ListNumbering.h"

#include "editor/EditorOperations.h"
#include "markup/TagWrapper.h"
#include "platform/Dialogs.h"
#include "platform/LineBreaks.h"
#include "platform/TextWriter.h"

#include <charconv>
#include <cstring>

namespace {

struct Affixes {
    TextView before; // before the number, or the whole prefix without one
    bool number;
    TextView after; // after the number
    TextView suffix;
};

Affixes AffixesOf(NumberStyle style, TextView runTime) {
    switch (style) {
    case NumberStyle::Plain:
        return {"", true, " ", ""};
    case NumberStyle::Brackets:
        return {"[", true, "] ", ""};
    case NumberStyle::Stars:
        return {"***", false, "", ""};
    case NumberStyle::Dots:
        return {"", true, ". ", ""};
    case NumberStyle::NumberSign:
        return {"\xB9", true, " ", ""};
    case NumberStyle::Dash:
        return {"-", false, "", ""};
    case NumberStyle::Parentheses:
        return {"", true, ") ", ""};
    case NumberStyle::Plus:
        return {"+", false, "", ""};
    case NumberStyle::ProfileLink:
        return {"%", false, "", "%"};
    case NumberStyle::RunTime:
        return {runTime, false, "", ""};
    }
    return {"", false, "", ""};
}

} // namespace

Text NumberLines(TextView text, NumberStyle style, TextView runTimeTemplate) {
    int64_t next = 1;
    return NumberLines(text, style, runTimeTemplate, next);
}

namespace {

// The number of the line as text, moved on by one for each line the way one counts on paper:
// the last digit goes up, nines turn to zeros. Cheaper than writing the number anew per line.
class Counter {
public:
    explicit Counter(int64_t first) {
        const auto r = std::to_chars(m_digits, m_digits + sizeof m_digits, first);
        const auto length = static_cast<size_t>(r.ptr - m_digits);
        m_start = sizeof m_digits - length;
        std::memmove(m_digits + m_start, m_digits, length);
        m_negative = first < 0;
    }
    TextView Text() const { return TextView(m_digits + m_start, sizeof m_digits - m_start); }
    void Next(int64_t now) {
        // A negative start (never given by the commands) is written anew each time.
        if (m_negative) {
            *this = Counter(now);
            return;
        }
        size_t i = sizeof m_digits;
        while (i > m_start && m_digits[i - 1] == '9')
            m_digits[--i] = '0';
        if (i > m_start)
            ++m_digits[i - 1];
        else
            m_digits[--m_start] = '1';
    }

private:
    char m_digits[24];
    size_t m_start = 0;
    bool m_negative = false;
};

// All that goes before a line, its number inside, kept written out and moved on by one a line
// as Counter does: a line then takes one copy of a block of 32 bytes for it, not three copies
// each chosen by length.
class LinePrefix {
public:
    static constexpr size_t kBlock = 32;
    static constexpr size_t kMostDigits = 20;
    static bool Fits(const Affixes& a, int64_t first) {
        return first >= 0 &&
               a.before.size() + (a.number ? kMostDigits : 0) + a.after.size() <= kBlock;
    }
    LinePrefix(const Affixes& a, int64_t first) : m_before(a.before), m_number(a.number) {
        m_start = kEnd;
        if (m_number) {
            char digits[kMostDigits + 4];
            const auto r = std::to_chars(digits, digits + sizeof digits, first);
            const auto length = static_cast<size_t>(r.ptr - digits);
            m_start = kEnd - length;
            std::memcpy(m_buffer + m_start, digits, length);
        }
        if (!a.after.empty()) // an empty view may have no bytes at all
            std::memcpy(m_buffer + kEnd, a.after.data(), a.after.size());
        m_size = a.after.size();
        PutBefore();
    }
    // The prefix at the start of a block of kBlock bytes that may be copied whole.
    const char* Block() const { return m_buffer + m_start - m_before.size(); }
    size_t Size() const { return m_before.size() + (kEnd - m_start) + m_size; }
    void Next() {
        if (!m_number)
            return;
        size_t i = kEnd;
        while (i > m_start && m_buffer[i - 1] == '9')
            m_buffer[--i] = '0';
        if (i > m_start) {
            ++m_buffer[i - 1];
        } else {
            m_buffer[--m_start] = '1';
            PutBefore();
        }
    }

private:
    void PutBefore() {
        if (!m_before.empty())
            std::memcpy(m_buffer + m_start - m_before.size(), m_before.data(), m_before.size());
    }
    static constexpr size_t kEnd = kBlock + 8; // where the number ends
    char m_buffer[kEnd + kBlock] = {};
    TextView m_before;
    bool m_number;
    size_t m_start; // of the number
    size_t m_size;  // of what follows it
};

} // namespace

Text NumberLines(TextView text, NumberStyle style, TextView runTimeTemplate, int64_t& next,
                 std::vector<size_t>* breaks) {
    const Affixes a = AffixesOf(style, runTimeTemplate);
    TextWriter out(text.size() + text.size() / 4 + 64, breaks);
    int64_t k = next;
    if (LinePrefix::Fits(a, k) && ShortPiece::Fits(a.suffix)) {
        LinePrefix prefix(a, k);
        const ShortPiece suffix(a.suffix);
        LineBreaks::ForEachLine(text, [&](TextView line) {
            if (line.empty()) {
                out.PutBreak();
                return;
            }
            const size_t size = prefix.Size() + line.size() + suffix.size + 2;
            char* at = out.Open(size + LinePrefix::kBlock + ShortPiece::kMax);
            std::memcpy(at, prefix.Block(), LinePrefix::kBlock);
            at += prefix.Size();
            std::memcpy(at, line.data(), line.size());
            at += line.size();
            std::memcpy(at, suffix.bytes, ShortPiece::kMax);
            at += suffix.size;
            at[0] = '\r';
            at[1] = '\n';
            out.NoteBreakAt(out.Size() + size - 2);
            out.Advance(size);
            prefix.Next();
            ++k;
        });
        next = k;
        return out.Take();
    }
    Counter number(k);
    LineBreaks::ForEachLine(text, [&](TextView line) {
        if (line.empty()) {
            out.PutBreak();
            return;
        }
        // The line's pieces written at one place: one check of room for them all.
        const TextView digits = a.number ? number.Text() : TextView();
        const size_t size =
            a.before.size() + digits.size() + a.after.size() + line.size() + a.suffix.size() + 2;
        char* at = out.Open(size);
        for (const TextView piece : {a.before, digits, a.after}) {
            CopyShort(at, piece.data(), piece.size());
            at += piece.size();
        }
        std::memcpy(at, line.data(), line.size());
        at += line.size();
        CopyShort(at, a.suffix.data(), a.suffix.size());
        at += a.suffix.size();
        at[0] = '\r';
        at[1] = '\n';
        out.NoteBreakAt(out.Size() + size - 2);
        out.Advance(size);
        number.Next(++k);
    });
    next = k;
    return out.Take();
}

void NumberSelection(EditorOperations& editor, std::optional<NumberStyle> style,
                     TextView runTimeTemplate, Dialogs& dialogs) {
    if (editor.SelectionEmpty()) {
        dialogs.Message(QStringLiteral("Не выделено ни одной строки"), QString(), DialogIcon::Error,
                        DialogButtons::Ok);
        return;
    }
    ExcludeFinalLineBreak(editor);
    if (!style)
        return;
    // Every line ends with its own break, so the pieces join with none.
    const bool dropLastBreak = LastBreakIsExtra(editor);
    int64_t next = 1;
    editor.TransformSelection(
        [&](TextView piece, bool last, EditorOperations::PieceBreaks& breaks) {
            Text numbered = NumberLines(piece, *style, runTimeTemplate, next, &breaks.at);
            // A template with a break of its own (pasted into its field) puts breaks the
            // numbering does not list: the editor then looks for them.
            breaks.listed = runTimeTemplate.find_first_of("\r\n") == TextView::npos;
            if (last && dropLastBreak)
                DropFinalBreak(numbered, &breaks.at);
            return numbered;
        },
        {});
}
