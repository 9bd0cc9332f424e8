#include "markup/ColorAlternation.h"

#include "editor/EditorOperations.h"
#include "markup/TagWrapper.h"
#include "platform/Dialogs.h"
#include "platform/LineBreaks.h"
#include "platform/TextWriter.h"

#include <cstring>

namespace {

// The opening and closing tags of every colour, made once.
struct Tags {
    explicit Tags(const std::vector<Text>& colors) {
        for (const Text& c : colors) {
            open.push_back("[" + c + "]");
            close.push_back("[/" + c + "]");
        }
    }
    std::vector<Text> open, close;
};

bool Uncoloured(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}

void Put(char*& dst, const Text& s) {
    std::memcpy(dst, s.data(), s.size());
    dst += s.size();
}

} // namespace

Text AlternateLetters(TextView text, const std::vector<Text>& colors) {
    size_t next = 0;
    return AlternateLetters(text, colors, next);
}

Text AlternateLetters(TextView text, const std::vector<Text>& colors, size_t& next) {
    if (colors.empty())
        return Text(text);
    const Tags tags(colors);
    const size_t count = colors.size();
    // The size first, so that the result is written once into a buffer of its final size.
    const size_t start = next % count;
    size_t size = 0, n = start;
    for (const char c : text) {
        if (Uncoloured(c)) {
            ++size;
            continue;
        }
        size += tags.open[n].size() + 1 + tags.close[n].size();
        n = n + 1 == count ? 0 : n + 1;
    }
    Text out(size, '\0');
    char* dst = out.data();
    n = start;
    for (const char c : text) {
        if (Uncoloured(c)) {
            *dst++ = c;
            continue;
        }
        Put(dst, tags.open[n]);
        *dst++ = c;
        Put(dst, tags.close[n]);
        n = n + 1 == count ? 0 : n + 1;
    }
    next = n;
    return out;
}

Text AlternateLines(TextView text, const std::vector<Text>& colors) {
    size_t next = 0;
    return AlternateLines(text, colors, next);
}

Text AlternateLines(TextView text, const std::vector<Text>& colors, size_t& next) {
    if (colors.empty())
        return Text(text);
    const Tags tags(colors);
    const size_t count = colors.size();
    size_t n = next % count;
    TextWriter out(text.size() + text.size() / 4 + 64);
    LineBreaks::ForEachLine(text, [&](TextView line) {
        if (!line.empty()) {
            out.Put(tags.open[n]);
            out.Put(line);
            out.Put(tags.close[n]);
            n = n + 1 == count ? 0 : n + 1;
        }
        out.PutBreak();
    });
    next = n;
    return out.Take();
}

void ColorSelection(EditorOperations& editor, const std::vector<Text>& colors, AlternationMode mode,
                    Dialogs& dialogs) {
    if (editor.SelectionEmpty()) {
        dialogs.Message(QStringLiteral("Не выделено ни одной строки"), QString(), DialogIcon::Error,
                        DialogButtons::Ok);
        return;
    }
    if (colors.empty()) {
        dialogs.Message(QStringLiteral("Не выбрано ни одного цвета: добавьте цвета кнопкой «+»"),
                        QString(), DialogIcon::Error, DialogButtons::Ok);
        return;
    }
    ExcludeFinalLineBreak(editor);
    // The sequence runs on from one piece of the selection to the next. Letters keep the
    // break between pieces; lines end each with one of their own.
    size_t next = 0;
    if (mode == AlternationMode::Letters)
        editor.TransformSelection(
            [&](TextView piece, bool) { return AlternateLetters(piece, colors, next); }, "\r\n");
    else {
        const bool dropLastBreak = LastBreakIsExtra(editor);
        editor.TransformSelection(
            [&](TextView piece, bool last) {
                Text coloured = AlternateLines(piece, colors, next);
                if (last && dropLastBreak)
                    DropFinalBreak(coloured);
                return coloured;
            },
            {});
    }
}
