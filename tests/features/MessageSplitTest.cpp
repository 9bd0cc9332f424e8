#include "features/splitter/GameCopy.h"
#include "features/splitter/MessageSplit.h"
#include "SplitProperties.h"
#include "platform/Cp1251.h"

#include <gtest/gtest.h>
#include <random>

namespace message_split_test {

Text W(const char* utf8) {
    return Cp1251::FromUnicode(QString::fromUtf8(utf8));
}

std::string U(const Text& text) {
    return Cp1251::ToUnicode(text).toStdString();
}

// The parts, in UTF-8, joined by " | ", or the error.
std::string Parts(const char* utf8, int64_t limit, bool numbered = false, const char* prefix = "") {
    const MessageSplit::Result r = MessageSplit::Split(W(utf8), {limit, numbered, W(prefix)});
    if (!r.error.isEmpty())
        return "error: " + r.error.toStdString();
    std::string out;
    for (const MessageSplit::Part& part : r.parts) {
        EXPECT_LE(part.Length(), limit) << U(part.text);
        out += (out.empty() ? "" : " | ") + U(part.text);
    }
    return out;
}

TEST(MessageSplit, WorkedCases) {
    const struct {
        const char* text;
        int64_t limit;
        const char* parts;
    } cases[] = {
        // Whatever fits is one part, as it is.
        {"[red]коротко[/red]", 451, "[red]коротко[/red]"},
        {"", 10, ""},
        // A cut inside a colour: closed at the end of one part, opened again in the next.
        {"[red]aaa bbb ccc[/red]", 18, "[red]aaa bbb[/red] | [red]ccc[/red]"},
        // Nested tags: closed latest first, opened again in their order, spelled as written.
        {"[b][RED]one two[/red][/b] end", 21, "[b][RED]one[/red][/b] | [b][RED]two[/red][/b] | end"},
        // A tag closed before the cut is not carried on.
        {"[i]x[/i] aaaa bbbb", 13, "[i]x[/i] aaaa | bbbb"},
        // A word longer than a part may be is cut inside, and only then.
        {"abcdefghij", 4, "abcd | efgh | ij"},
        {"ab abcdefghij", 6, "ab | abcdef | ghij"},
        // Preferred: an empty line, then a line break, then a sentence's end, then a space...
        {"aaaaaa bbbbbb\r\n\r\ncc. dd\r\nee", 22, "aaaaaa bbbbbb | cc. dd\r\nee"},
        {"aaaaaa bbbbbb\r\ncc. dd ee", 20, "aaaaaa bbbbbb | cc. dd ee"},
        {"aaaaaa bbbbbb. cc dd ee", 18, "aaaaaa bbbbbb. | cc dd ee"},
        {"aa bb! [b]cc[/b] dd", 14, "aa bb! | [b]cc[/b] dd"},
        // ...but one that leaves the part less than half as full as the farthest blank would is
        // passed over: a few words are not worth a message of their own.
        {"a.\r\n\r\nbbbbbb cccccc dddddd", 16, "a.\r\n\r\nbbbbbb | cccccc dddddd"},
        // A line break counts two.
        {"ab\r\ncd", 5, "ab | cd"},
        // Never inside a tag, a smiley code or a %nick% link.
        {"xx [darkOliveGreen]y[/darkOliveGreen]", 34, "xx | [darkOliveGreen]y[/darkOliveGreen]"},
        {"aaaa (не знаю) b", 12, "aaaa | (не знаю) b"},
        {"aaaa %Вася Пупкин% b", 16, "aaaa | %Вася Пупкин% b"},
        {"aaaaaa(не знаю)", 10, "aaaaaa | (не знаю)"},
        // Unpaired tags stay as they are and are not carried on.
        {"[b]aaa bbb", 7, "[b]aaa | bbb"},
        // Crossed tags keep the shape they had.
        {"[b]x[i]y [/b]z[/i]", 16, "[b]x[i]y[/i][/b] | [b][i][/b]z[/i]"},
        // A limit smaller than the tags that must be opened again: a message, no endless cut.
        {"[darkOliveGreen]abc def[/darkOliveGreen]", 10,
         "error: Лимит 10 слишком мал: части здесь нужно не меньше 34 симв. (теги, которые нужно "
         "закрыть и снова открыть, начало и номер части)"},
        {"[b][i]abcdef[/i][/b]", 14,
         "error: Лимит 14 слишком мал: части здесь нужно не меньше 15 симв. (теги, которые нужно "
         "закрыть и снова открыть, начало и номер части)"},
        {"abc", 0, "error: Лимит должен быть больше нуля"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parts(c.text, c.limit), c.parts) << c.text << " at " << c.limit;
}

TEST(MessageSplit, NumberAndPrefixAreCountedIn) {
    EXPECT_EQ(Parts("aaa bbb ccc", 12, true), "aaa (1/3) | bbb (2/3) | ccc (3/3)");
    EXPECT_EQ(Parts("aaa bbb ccc", 13, true), "aaa bbb (1/2) | ccc (2/2)");
    EXPECT_EQ(Parts("aaa bbb", 13, true), "aaa bbb (1/1)");
    EXPECT_EQ(Parts("[red]aaa bbb[/red]", 20, false, ">> "), ">> [red]aaa[/red] | >> [red]bbb[/red]");
    // Ten parts and more: the number grows a digit, and the parts are cut again to make room.
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "abcd ";
    const MessageSplit::Result r = MessageSplit::Split(text, {12, true, {}});
    ASSERT_EQ(r.parts.size(), 12u);
    EXPECT_EQ(r.parts[0].text, "abcd (1/12)");
    EXPECT_EQ(r.parts[11].text, "abcd (12/12)");
}

TEST(GameCopy, BlanksAtTheEndsOfLinesAndEmptyLinesAtTheEndAreLeftOut) {
    const struct {
        const char* text;
        const char* copy;
        int64_t blanks, emptyLines;
        const char* said;
    } cases[] = {
        {"abc", "abc", 0, 0, "скопировано для игры"},
        {"abc  \r\ndef\t\r\n", "abc\r\ndef", 3, 1,
         "скопировано для игры (убрано: 3 пробела в конце строк, 1 пустая строка в конце)"},
        {"abc\r\n\r\n  \r\n", "abc", 2, 3,
         "скопировано для игры (убрано: 2 пробела в конце строк, 3 пустые строки в конце)"},
        // Empty lines inside and blanks at the start of lines stay: only the ends are trimmed.
        {"\r\n  abc\r\n\r\n def", "\r\n  abc\r\n\r\n def", 0, 0, "скопировано для игры"},
        {"a b \r\nc", "a b\r\nc", 1, 0, "скопировано для игры (убрано: 1 пробел в конце строк)"},
        {"   \r\n\r\n", "", 3, 2,
         "скопировано для игры (убрано: 3 пробела в конце строк, 2 пустые строки в конце)"},
        {"x\ny  \n", "x\ny", 2, 1,
         "скопировано для игры (убрано: 2 пробела в конце строк, 1 пустая строка в конце)"},
    };
    for (const auto& c : cases) {
        const GameCopy::Copy copy = GameCopy::Prepare(c.text);
        EXPECT_EQ(copy.text, c.copy) << c.text;
        EXPECT_EQ(copy.blanks, c.blanks) << c.text;
        EXPECT_EQ(copy.emptyLines, c.emptyLines) << c.text;
        EXPECT_EQ(GameCopy::Said(copy).toStdString(), c.said) << c.text;
    }
}

// ---- properties on random decorated texts ----------------------------------------------

Text RandomText(std::mt19937& rng) {
    static const char* kPieces[] = {
        "word", "a", "longerword", "\xEF\xF0\xE8\xE2\xE5\xF2", "x", "yz", // привет
        " ", " ", " ", "  ", ". ", "! ", "? ", "\x85 ", "\r\n", "\r\n\r\n", "\r\n  \r\n",
        ":)", "(\xED\xE5 \xE7\xED\xE0\xFE)", "%Nick Name%", "%)", "50% ", "[", "]",
        "[unknown]", "averyveryveryverylongwordthatgoesonandon"};
    static const char* kTags[] = {"b", "i", "u", "red", "RED", "darkOliveGreen", "blue"};
    std::uniform_int_distribution<int> length(0, 120);
    std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<size_t> tag(0, std::size(kTags) - 1);
    std::uniform_int_distribution<int> roll(0, 99);
    Text out;
    std::vector<std::string> open;
    for (int n = length(rng); n > 0; --n) {
        const int r = roll(rng);
        if (r < 12) {
            open.push_back(kTags[tag(rng)]);
            out += "[" + open.back() + "]";
        } else if (r < 24 && !open.empty()) {
            // Mostly the latest, now and then another (crossed), now and then forgotten.
            size_t which = open.size() - 1;
            if (roll(rng) < 15)
                which = std::uniform_int_distribution<size_t>(0, open.size() - 1)(rng);
            if (roll(rng) >= 5)
                out += "[/" + open[which] + "]";
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(which));
        } else if (r < 26) {
            out += "[/" + std::string(kTags[tag(rng)]) + "]"; // closing nothing
        } else {
            out += kPieces[piece(rng)];
        }
    }
    while (!open.empty()) {
        out += "[/" + open.back() + "]";
        open.pop_back();
    }
    return out;
}

TEST(MessageSplit, PropertiesOnRandomDecoratedTexts) {
    std::mt19937 rng(20261216);
    std::uniform_int_distribution<int64_t> limit(12, 520);
    std::uniform_int_distribution<int> roll(0, 3);
    for (int n = 0; n < 3000; ++n) {
        const Text text = RandomText(rng);
        MessageSplit::Options options;
        options.limit = limit(rng);
        options.numbered = roll(rng) == 0;
        options.prefix = roll(rng) == 0 ? Text(">> ") : Text();
        ASSERT_EQ(SplitProperties::Violation(text, options), "")
            << "limit " << options.limit << ", text \"" << U(text) << "\"";
    }
}

} // namespace message_split_test

