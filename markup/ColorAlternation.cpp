#include "markup/ColorAlternation.h"

#include "editor/EditorOperations.h"
#include "markup/TagWrapper.h"
#include "platform/Dialogs.h"
#include "platform/LineBreaks.h"
#include "platform/TextWriter.h"

#include <algorithm>
#include <cassert>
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
    // The size first, so that the result is written once into a buffer of its final size:
    // the letters are counted, and they take the colours in turn from `start`.
    const size_t start = next % count;
    size_t blanks = 0;
    for (const char c : text)
        blanks += Uncoloured(c);
    const size_t letters = text.size() - blanks;
    size_t size = blanks;
    for (size_t c = 0; c < count; ++c) {
        const size_t turn = (c + count - start) % count; // the letter of the round it takes
        const size_t times = letters / count + (turn < letters % count ? 1 : 0);
        size += times * (tags.open[c].size() + 1 + tags.close[c].size());
    }
    // Written through a writer that opens its memory a little at a time: a result of many
    // times the text is not first filled with zeros. A letter's tags are short, copied
    // without a call.
    TextWriter out(size);
    size_t most = 0;
    for (size_t c = 0; c < count; ++c)
        most = std::max(most, tags.open[c].size() + 1 + tags.close[c].size());
    size_t n = start;
    if (most <= 32) {
        // Each colour's pair as one block of 32 bytes with the letter's place left open, and
        // a blank as a block of its own that holds just it: a byte costs one copy of fixed
        // size and no choice of how to copy.
        struct Block {
            char bytes[32];
            size_t letter, size;
        };
        std::vector<Block> blocks(count + 1);
        for (size_t c = 0; c < count; ++c) {
            Block& b = blocks[c];
            std::memset(b.bytes, 0, sizeof b.bytes);
            std::memcpy(b.bytes, tags.open[c].data(), tags.open[c].size());
            std::memcpy(b.bytes + tags.open[c].size() + 1, tags.close[c].data(),
                        tags.close[c].size());
            b.letter = tags.open[c].size();
            b.size = tags.open[c].size() + 1 + tags.close[c].size();
        }
        Block& blank = blocks[count];
        std::memset(blank.bytes, 0, sizeof blank.bytes);
        blank.letter = 0;
        blank.size = 1;
        // A slice at a time, its room opened once: the writing pointer and the colour then
        // stay in registers for the whole slice.
        constexpr size_t kSlice = 1024;
        for (size_t from = 0; from < text.size(); from += kSlice) {
            const size_t length = std::min(kSlice, text.size() - from);
            char* const first = out.Open(length * sizeof(Block::bytes));
            char* at = first;
            size_t k = n;
            for (const char c : text.substr(from, length)) {
                const bool isBlank = Uncoloured(c);
                const Block& b = blocks[isBlank ? count : k];
                std::memcpy(at, b.bytes, sizeof b.bytes);
                at[b.letter] = c;
                at += b.size;
                const size_t following = k + 1 == count ? 0 : k + 1;
                k = isBlank ? k : following;
            }
            out.Advance(static_cast<size_t>(at - first));
            n = k;
        }
        assert(out.Size() == size); // the size worked out first is the size written
        next = n;
        return out.Take();
    }
    for (const char c : text) {
        if (Uncoloured(c)) {
            out.Put(c);
            continue;
        }
        const Text& open = tags.open[n];
        const Text& close = tags.close[n];
        char* at = out.Open(most);
        CopyShort(at, open.data(), open.size());
        at[open.size()] = c;
        CopyShort(at + open.size() + 1, close.data(), close.size());
        out.Advance(open.size() + 1 + close.size());
        n = n + 1 == count ? 0 : n + 1;
    }
    next = n;
    return out.Take();
}

Text AlternateLines(TextView text, const std::vector<Text>& colors) {
    size_t next = 0;
    return AlternateLines(text, colors, next);
}

Text AlternateLines(TextView text, const std::vector<Text>& colors, size_t& next,
                    std::vector<size_t>* breaks) {
    if (colors.empty())
        return Text(text);
    const Tags tags(colors);
    const size_t count = colors.size();
    size_t n = next % count;
    TextWriter out(text.size() + text.size() / 4 + 64, breaks);
    if (std::all_of(tags.close.begin(), tags.close.end(),
                    [](const Text& close) { return ShortPiece::Fits(close); })) {
        const std::vector<ShortPiece> open(tags.open.begin(), tags.open.end()),
            close(tags.close.begin(), tags.close.end());
        LineBreaks::ForEachLine(text, [&](TextView line) {
            if (line.empty()) {
                out.PutBreak();
                return;
            }
            out.PutLine(false, open[n], line, close[n], true);
            n = n + 1 == count ? 0 : n + 1;
        });
        next = n;
        return out.Take();
    }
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
            [&](TextView piece, bool, EditorOperations::PieceBreaks&) {
                return AlternateLetters(piece, colors, next);
            },
            "\r\n");
    else {
        const bool dropLastBreak = LastBreakIsExtra(editor);
        editor.TransformSelection(
            [&](TextView piece, bool last, EditorOperations::PieceBreaks& breaks) {
                Text coloured = AlternateLines(piece, colors, next, &breaks.at);
                breaks.listed = true; // the colours are known not to be empty here
                if (last && dropLastBreak)
                    DropFinalBreak(coloured, &breaks.at);
                return coloured;
            },
            {});
    }
}
