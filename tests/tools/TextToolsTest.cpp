#include "FakeCuePlayer.h"
#include "FakeDialogs.h"
#include "editor/TextModel.h"
#include "markup/ClearFormatting.h"
#include "markup/ColorAlternation.h"
#include "markup/ListNumbering.h"
#include "markup/TagWrapper.h"
#include "platform/Cp1251.h"
#include "tools/CaseConversion.h"
#include "tools/LineTools.h"
#include "tools/Replace.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

struct CaseCase {
    const char* name;
    Text text;
    Text result;
};

const CaseCase kCapitalize[] = {
    {"Latin", "hello world", "Hello World"},
    {"Cyrillic", "\xCF\xD0\xC8\xC2\xC5\xD2 \xEC\xE8\xF0", "\xCF\xF0\xE8\xE2\xE5\xF2 \xCC\xE8\xF0"},
    {"DigitsSeparate", "abc1def", "Abc1Def"},
    {"ALineBreakIsNoSeparator", "one two\r\nthree", "One Two\r\nthree"},
    {"ASeparatorStartsTheNextLine", "one\r\n two", "One\r\n Two"},
    {"InsideBracketsSmall", "[RED]x", "[red]x"},
    {"InsideWordsSmall", "McDonald", "Mcdonald"},
    {"NumberSignAndQuote", "\xB9x \"y -z", "\xB9X \"Y -Z"},
};

TEST(CaseConversion, CapitalAtEveryWord) {
    for (const CaseCase& c : kCapitalize)
        EXPECT_EQ(CapitalizeWords(c.text), c.result) << c.name;
    EXPECT_EQ(sizeof WordSeparators - 1, 27u);
}

// The byte-at-a-time rule the code by blocks of 32 and 16 must match, on every byte value, every
// length and every start within a block, and when the text goes on from a separator or not.
TEST(CaseConversion, CapitalAtEveryWordMatchesTheByteRule) {
    auto reference = [](TextView text, bool startsWord) {
        Text out(text);
        bool after = startsWord;
        for (char& c : out) {
            const auto b = static_cast<unsigned char>(c);
            c = static_cast<char>(after ? Cp1251::UpperChar(b) : Cp1251::LowerChar(b));
            after = b != 0 && std::strchr(WordSeparators, b) != nullptr;
        }
        return out;
    };
    std::mt19937 rng(41);
    // Mostly letters and separators, so that words of every length meet block edges.
    const Text alphabet =
        Text(WordSeparators) + "abcXYZ\xC0\xDF\xE0\xFF\xA8\xB8\xB9\x80\x9F\xBF\r\n\t";
    for (int round = 0; round < 400; ++round) {
        Text text(static_cast<size_t>(rng() % 140), ' ');
        for (char& c : text)
            c = rng() % 3 == 0 ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
        ASSERT_EQ(CapitalizeWords(text), reference(text, true)) << round;
        const size_t skip = std::min<size_t>(text.size(), rng() % 17);
        for (const bool startsWord : {false, true}) {
            Text inPlace = text;
            CapitalizeWordsInPlace(inPlace.data() + skip, inPlace.size() - skip, startsWord);
            ASSERT_EQ(inPlace.substr(skip), reference(TextView(text).substr(skip), startsWord))
                << round;
        }
    }
}

TEST(CaseConversion, SwapUpperLower) {
    // «Hello, Мир ёЁ» → «hELLO, мИР Ёё»
    EXPECT_EQ(SwapCase("Hello, \xCC\xE8\xF0 \xB8\xA8"), "hELLO, \xEC\xC8\xD0 \xA8\xB8");
    EXPECT_EQ(SwapCase("123 !?"), "123 !?");
    TextModel m;
    FakeCuePlayer cues;
    m.SetText("\xB8\xEB\xEA\xE0"); // ёлка
    m.SelectAll();
    SelectionToUpper(m, cues);
    EXPECT_EQ(m.GetText(), "\xA8\xCB\xCA\xC0");
    EXPECT_FALSE(m.HasSelection());
    m.SelectAll();
    SelectionToLower(m, cues);
    EXPECT_EQ(m.GetText(), "\xB8\xEB\xEA\xE0");
    EXPECT_EQ(cues.played, QStringList({"SELECT", "SELECT"}));
    // Without a selection upper and lower still play; swap and capitalise do nothing.
    SelectionToUpper(m, cues);
    EXPECT_EQ(cues.played.size(), 3);
    SwapSelectionCase(m);
    CapitalizeSelectionWords(m);
    EXPECT_EQ(m.GetText(), "\xB8\xEB\xEA\xE0");
    // A selection inside a word still gets its capital.
    m.SetText("hello");
    m.Select({0, 1}, {0, 5});
    CapitalizeSelectionWords(m);
    EXPECT_EQ(m.GetText(), "hEllo");
    m.Undo();
    EXPECT_EQ(m.GetText(), "hello");
}

TEST(LineTools, TrimEveryLine) {
    EXPECT_EQ(TrimLines("  \ta b\t "), "a b\r\n");
    EXPECT_EQ(TrimLines("x\r\n   \r\n\xA0y\x01"), "x\r\n\r\n\xA0y\r\n");
    TextModel m;
    FakeDialogs dialogs;
    m.SetText("  x");
    TrimSelection(m, dialogs);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Не выделено ни одной строки");
    m.SelectAll();
    TrimSelection(m, dialogs);
    EXPECT_EQ(m.GetText(), "x\r\n");
    EXPECT_EQ(m.LineCount(), 2);
}

TEST(LineTools, DeleteLinesContainingAText) {
    // «кот», «собака», «котёнок», «Кот» with «кот»
    const Text lines = "\xEA\xEE\xF2\r\n\xF1\xEE\xE1\xE0\xEA\xE0\r\n\xEA\xEE\xF2\xB8\xED\xEE\xEA"
                       "\r\n\xCA\xEE\xF2\r\n";
    const DeletedLines r = DeleteLinesContaining(lines, "\xEA\xEE\xF2");
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.text, "\xF1\xEE\xE1\xE0\xEA\xE0\r\n\xCA\xEE\xF2\r\n");
    EXPECT_EQ(DeleteLinesContaining("a\r\nb", "").count, 0);
    EXPECT_EQ(DeleteLinesContaining("a\r\nab", "a").text, "");

    TextModel m;
    FakeDialogs dialogs;
    m.SetText(lines + "rest");
    m.SetSelStart(0);
    m.SetSelEnd(m.OffsetOf({4, 0}));
    DeleteSelectedLines(m, "\xEA\xEE\xF2", dialogs);
    EXPECT_EQ(m.GetText(), "\xF1\xEE\xE1\xE0\xEA\xE0\r\n\xCA\xEE\xF2\r\nrest");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Удалено: 2 строк(-и)");
    EXPECT_EQ(dialogs.shown[0].icon, DialogIcon::Information);
    // A second press finds no selection and does nothing.
    DeleteSelectedLines(m, "\xEA\xEE\xF2", dialogs);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// Untouched lines are copied in runs; the result must be what the plain rule gives line by
// line: every break written as CR LF, the last line given one, lone CR and LF read as breaks.
TEST(LineTools, TrimAndDeleteMatchTheLineByLineRule) {
    auto lines = [](TextView text) {
        std::vector<Text> out;
        size_t start = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\r' && text[i] != '\n')
                continue;
            out.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        if (start < text.size())
            out.emplace_back(text.substr(start));
        return out;
    };
    auto trimmed = [&](TextView text) {
        Text out;
        for (const Text& line : lines(text)) {
            size_t to = line.size();
            while (to > 0 && static_cast<unsigned char>(line[to - 1]) <= 32)
                --to;
            size_t begin = 0;
            while (begin < to && static_cast<unsigned char>(line[begin]) <= 32)
                ++begin;
            out += line.substr(begin, to - begin) + "\r\n";
        }
        return out;
    };
    auto deleted = [&](TextView text, TextView needle) {
        DeletedLines out{{}, 0};
        for (const Text& line : lines(text)) {
            if (!needle.empty() && line.find(needle) != Text::npos)
                ++out.count;
            else
                out.text += line + "\r\n";
        }
        return out;
    };
    std::mt19937 rng(7);
    const char* const pieces[] = {"ab",           "b",    " ", "\t", "\r\n", "\r", "\n",
                                  "\xEA\xEE\xF2", "x\x01"};
    const char* const needles[] = {"b", "ab", "b b", " ", "\xEA\xEE\xF2", "a\r\nb", "\n", ""};
    // Every CR LF of a result, where the transforms must list their breaks.
    auto breaksOf = [](TextView out) {
        std::vector<size_t> at;
        for (size_t i = 0; i + 1 < out.size(); ++i)
            if (out[i] == '\r' && out[i + 1] == '\n')
                at.push_back(i);
        return at;
    };
    for (int round = 0; round < 600; ++round) {
        Text text;
        // Now and then a long text of mostly plain lines: runs of untouched lines, read by
        // blocks, with the odd line that needs a look between them.
        const bool longText = round % 5 == 0;
        for (size_t n = longText ? 300 + rng() % 300 : rng() % 40; n > 0; --n)
            text += longText && rng() % 4 != 0 ? (rng() % 3 ? "abab b" : "\r\n")
                                               : pieces[rng() % std::size(pieces)];
        std::vector<size_t> breaks;
        const Text trimmedText = TrimLines(text, &breaks);
        ASSERT_EQ(trimmedText, trimmed(text)) << round;
        ASSERT_EQ(breaks, breaksOf(trimmedText)) << round;
        for (const char* needle : needles) {
            breaks.clear();
            const DeletedLines got = DeleteLinesContaining(text, needle, &breaks);
            const DeletedLines want = deleted(text, needle);
            ASSERT_EQ(got.text, want.text) << round << " " << needle;
            ASSERT_EQ(got.count, want.count) << round << " " << needle;
            ASSERT_EQ(breaks, breaksOf(got.text)) << round << " " << needle;
        }
    }
}

TEST(LineTools, CtrlDeleteIsUndoableAndKeepsTheCaretsNumbers) {
    TextModel m;
    m.SetText("1\r\n2\r\n333\r\n4444\r\n5");
    m.MoveCaret({2, 2}, false);
    DeleteCaretLine(m);
    EXPECT_EQ(m.GetText(), "1\r\n2\r\n4444\r\n5");
    EXPECT_EQ(m.Caret(), (TextPos{2, 2}));
    m.Undo();
    EXPECT_EQ(m.GetText(), "1\r\n2\r\n333\r\n4444\r\n5");
    m.SetText("");
    DeleteCaretLine(m);
    EXPECT_FALSE(m.CanUndo()) << "an empty text has no line to delete";
}

TEST(Replace, BothScopes) {
    TextModel m;
    m.Load("Cat cat\r\nCAT\r\n"); // its last line is empty
    m.Select({0, 0}, {0, 3});
    ReplaceInEditor(m, "cat", "dog", ReplaceScope::Selection);
    EXPECT_EQ(m.GetText(), "dog cat\r\nCAT\r\n");
    m.Undo();
    EXPECT_EQ(m.GetText(), "Cat cat\r\nCAT\r\n");
    // The whole text is set anew even when nothing matches: caret at the start, the final
    // empty line gone; and one undo brings the text back, so a wrong pattern loses nothing.
    m.MoveCaret({1, 2}, false);
    EXPECT_EQ(ReplaceInEditor(m, "zzz", "y", ReplaceScope::WholeText), 0);
    EXPECT_EQ(m.GetText(), "Cat cat\r\nCAT");
    EXPECT_EQ(m.Caret(), (TextPos{0, 0}));
    EXPECT_EQ(ReplaceInEditor(m, "cat", "", ReplaceScope::WholeText), 3);
    EXPECT_EQ(m.GetText(), " "); // the break that ended the text went with "CAT"
    m.Undo();
    EXPECT_EQ(m.GetText(), "Cat cat\r\nCAT");
    m.Undo();
    EXPECT_EQ(m.GetText(), "Cat cat\r\nCAT\r\n");
}

} // namespace

namespace {

// Every command that works on the selection, given a column block, works on each row's part in
// place and leaves the block selected over the result. The block: columns 1 to 3 of
// "abcd/efgh/ijkl". Consider adding a row.
TEST(ColumnBlocks, EveryCommandWorksOnEachRowsPartInPlace) {
    FakeCuePlayer cues;
    FakeDialogs dialogs;
    TagState tags;
    using Command = std::function<void(TextModel&)>;
    struct Case {
        const char* name;
        const char* text;
        Command command;
        const char* after;
        int width; // of the block left selected
    };
    const Case cases[] = {
        {"bold", "abcd\r\nefgh\r\nijkl",
         [&](TextModel& m) { ApplyTagToSelection(m, "b", cues, tags); },
         "a[b]bc[/b]d\r\ne[b]fg[/b]h\r\ni[b]jk[/b]l", 9},
        {"capitals", "abcd\r\nefgh\r\nijkl", [&](TextModel& m) { SelectionToUpper(m, cues); },
         "aBCd\r\neFGh\r\niJKl", 2},
        {"swapped case", "aBcd\r\nefGh\r\nijkl", [](TextModel& m) { SwapSelectionCase(m); },
         "abCd\r\neFgh\r\niJKl", 2},
        {"numbering: the number before each row's part", "abcd\r\nefgh\r\nijkl",
         [&](TextModel& m) { NumberSelection(m, NumberStyle::Dots, {}, dialogs); },
         "a1. bcd\r\ne2. fgh\r\ni3. jkl", 5},
        {"colours by lines", "abcd\r\nefgh\r\nijkl",
         [&](TextModel& m) {
             ColorSelection(m, {"red", "blue"}, AlternationMode::Lines, dialogs);
         },
         "a[red]bc[/red]d\r\ne[blue]fg[/blue]h\r\ni[red]jk[/red]l", 15},
        {"clear formatting", "a[b]x[/b]d\r\ne[b]y[/b]h\r\ni[b]z[/b]l",
         [&](TextModel& m) {
             m.Select({0, 1}, {2, 9}, SelectionMode::Column);
             ClearSelectionFormatting(m, cues);
         },
         "axd\r\neyh\r\nizl", 1},
        {"trim", "a  b d\r\ne  f h\r\ni  j l",
         [&](TextModel& m) {
             m.Select({0, 1}, {2, 5}, SelectionMode::Column);
             TrimSelection(m, dialogs);
         },
         "abd\r\nefh\r\nijl", 1},
        {"replace in the selection", "abcd\r\nabcd\r\nabcd",
         [](TextModel& m) { ReplaceInEditor(m, "B", "xx", ReplaceScope::Selection); },
         "axxcd\r\naxxcd\r\naxxcd", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextModel m;
        m.SetText(c.text);
        m.Select({0, 1}, {2, 3}, SelectionMode::Column);
        c.command(m);
        EXPECT_EQ(m.GetText(), c.after);
        EXPECT_EQ(m.Mode(), SelectionMode::Column);
        EXPECT_EQ(m.Anchor(), (TextPos{0, 1}));
        EXPECT_EQ(m.Caret(), (TextPos{2, 1 + c.width}));
        m.Undo();
        EXPECT_EQ(m.GetText(), c.text) << "one undo step";
    }
}

} // namespace
