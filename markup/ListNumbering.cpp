#include "markup/ListNumbering.h"

#include "editor/EditorOperations.h"
#include "markup/TagWrapper.h"
#include "platform/Dialogs.h"
#include "platform/LineBreaks.h"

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
    Text out;
    out.reserve(text.size() + text.size() / 8 + 64);
    int64_t k = next;
    char digits[24];
    LineBreaks::ForEachLine(text, [&](TextView line) {
        if (!line.empty()) {
            out += a.before;
            if (a.number) {
                const auto r = std::to_chars(digits, digits + sizeof digits, k);
                out.append(digits, r.ptr);
            }
            out += a.after;
            out.append(line);
            out += a.suffix;
            ++k;
        }
        out += "\r\n";
    });
    next = k;
    return out;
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
    int64_t next = 1;
    editor.TransformSelection(
        [&](TextView piece, bool) { return NumberLines(piece, *style, runTimeTemplate, next); },
        {});
}
