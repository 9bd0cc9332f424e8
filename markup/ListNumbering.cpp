#include "markup/ListNumbering.h"

#include "editor/EditorOperations.h"
#include "markup/TagWrapper.h"
#include "platform/Dialogs.h"
#include "platform/LineBreaks.h"
#include "platform/TextWriter.h"

#include <charconv>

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

Text NumberLines(TextView text, NumberStyle style, TextView runTimeTemplate, int64_t& next) {
    const Affixes a = AffixesOf(style, runTimeTemplate);
    TextWriter out(text.size() + text.size() / 4 + 64);
    int64_t k = next;
    char digits[24];
    LineBreaks::ForEachLine(text, [&](TextView line) {
        if (!line.empty()) {
            out.Put(a.before);
            if (a.number) {
                const auto r = std::to_chars(digits, digits + sizeof digits, k);
                out.Put(TextView(digits, static_cast<size_t>(r.ptr - digits)));
            }
            out.Put(a.after);
            out.Put(line);
            out.Put(a.suffix);
            ++k;
        }
        out.PutBreak();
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
        [&](TextView piece, bool last) {
            Text numbered = NumberLines(piece, *style, runTimeTemplate, next);
            if (last && dropLastBreak)
                DropFinalBreak(numbered);
            return numbered;
        },
        {});
}
