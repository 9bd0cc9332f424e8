/*
 * Checks the tools that rewrite a selection: colouring by letters or by lines, numbering lines and
 * inserting smiley codes. Colouring and numbering are tested at two levels, first as functions
 * that turn one text into another, then as commands on a TextModel's selection, where the breaks
 * around the selection and undo matter too. Expected texts are either written out or built by a
 * plain loop. The fake dialogs and the fake cue player keep a log that grows from call to call, so
 * the counts checked within a test are running totals.
 */
#include "FakeCuePlayer.h"
#include "FakeDialogs.h"
#include "editor/TextModel.h"
#include "markup/ColorAlternation.h"
#include "markup/ListNumbering.h"
#include "markup/Smileys.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Two colours are enough to show the sequence starting over: a third coloured letter or line is
// red again.
const std::vector<Text> kRedBlue = {"red", "blue"};

struct AlternationCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* name;
    AlternationMode mode;
    Text text;
    Text result;
};

// Letters mode adds nothing but tags. Lines mode also ends the last line with a break, even where
// the text had none: "two" at the end comes out as "[blue]two[/blue]" and CR LF. An empty line
// uses up no colour, so the line after it takes the next one.
const AlternationCase kAlternationCases[] = {
    {"LettersSkipTheBlank", AlternationMode::Letters, "ab c",
     "[red]a[/red][blue]b[/blue] [red]c[/red]"},
    {"LettersTwoBlanks", AlternationMode::Letters, "a  b", "[red]a[/red]  [blue]b[/blue]"},
    {"LettersTabIsColoured", AlternationMode::Letters, "\t", "[red]\t[/red]"},
    {"LettersOnlyBlanksStay", AlternationMode::Letters, "   ", "   "},
    // CR and LF are copied like the blank and use up no colour: the lines stay lines.
    {"LettersKeepLineBreaksOutsideTags", AlternationMode::Letters, "ab\r\nc",
     "[red]a[/red][blue]b[/blue]\r\n[red]c[/red]"},
    {"LinesSkipEmptyLines", AlternationMode::Lines, "one\r\n\r\ntwo",
     "[red]one[/red]\r\n\r\n[blue]two[/blue]\r\n"},
    {"LinesRepeatTheSequence", AlternationMode::Lines, "one\r\ntwo\r\nthree",
     "[red]one[/red]\r\n[blue]two[/blue]\r\n[red]three[/red]\r\n"},
};

class Alternation : public ::testing::TestWithParam<AlternationCase> {};

TEST_P(Alternation, ColoursAsTheExamplesSay) {
    const AlternationCase& c = GetParam();
    EXPECT_EQ(c.mode == AlternationMode::Letters ? AlternateLetters(c.text, kRedBlue)
                                                 : AlternateLines(c.text, kRedBlue),
              c.result);
}

// Without this naming function the cases would be reported by their index alone.
INSTANTIATE_TEST_SUITE_P(ColorAlternation, Alternation, ::testing::ValuesIn(kAlternationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Short names are written by blocks of fixed size, long ones piece by piece: both must give
// what the rule says letter by letter, the sequence going on from where it stopped.
TEST(ColorAlternation, LettersMatchTheLetterByLetterRule) {
    // One colour alone wraps after every letter; the other sequences mix names of different
    // lengths, so the way of writing has to change in the middle of a text.
    const std::vector<std::vector<Text>> sequences = {
        {"red"},
        {"red", "whiteSmoke", "b"},
        {"lightGoldenrodYellow", "red"},
        {"mediumSpringGreen", "lightGoldenrodYellow", "darkOliveGreenTwo"}};
    // The fixed seed gives the same texts on every run, so a round number in a failure can be
    // reproduced.
    std::mt19937 rng(5);
    // Blank, CR and LF must pass uncoloured; the tab, the byte above 127 and the bracket are
    // coloured like letters.
    const Text alphabet = "ab \r\n\t\xE9[";
    for (const auto& colors : sequences)
        for (int round = 0; round < 50; ++round) {
            // Now and then a text long enough to be written in several slices.
            Text text(round % 10 == 0 ? 1000 + rng() % 2000 : rng() % 60, ' ');
            for (char& c : text)
                c = alphabet[rng() % alphabet.size()];
            // The start may lie past the end of the sequence and then wraps: with three colours, 5
            // means the third one, as 5 % 3 = 2. The call below changes next, which must come back
            // already reduced to a place in the sequence.
            size_t next = rng() % 7, expectedNext = next % colors.size();
            Text expected;
            for (const char c : text) {
                if (c == ' ' || c == '\r' || c == '\n') {
                    expected += c;
                    continue;
                }
                const Text& name = colors[expectedNext];
                expected += "[" + name + "]" + c + "[/" + name + "]";
                expectedNext = (expectedNext + 1) % colors.size();
            }
            ASSERT_EQ(AlternateLetters(text, colors, next), expected) << round;
            EXPECT_EQ(next, expectedNext);
        }
}

TEST(ColorSelection, RefusesAnEmptySelectionAndAnEmptySequenceAndChangesNothing) {
    TextModel m;
    FakeDialogs dialogs;
    m.SetText("one\r\ntwo");
    ColorSelection(m, kRedBlue, AlternationMode::Letters, dialogs);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Не выделено ни одной строки");
    EXPECT_EQ(dialogs.shown[0].icon, DialogIcon::Error);
    EXPECT_EQ(dialogs.shown[0].caption, "");
    m.SetSelStart(0);
    // Offset 5 is three letters plus CR LF, so the selection ends at the start of the second line.
    m.SetSelEnd(5); // "one" and its break
    ColorSelection(m, {}, AlternationMode::Lines, dialogs);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].icon, DialogIcon::Error);
    EXPECT_EQ(m.SelEnd(), 5) << "not even the final break was left out";
    // SetText leaves nothing to undo, so a step here could only come from one of the refused
    // calls.
    EXPECT_FALSE(m.CanUndo());
    // With colours: the final break stays outside, the result is not selected again, and no
    // empty line comes between the result and the line after it.
    ColorSelection(m, {"red"}, AlternationMode::Lines, dialogs);
    EXPECT_EQ(m.GetText(), "[red]one[/red]\r\ntwo");
    EXPECT_FALSE(m.HasSelection());
    // A single undo brings back the whole text: both tags went in as one step.
    m.Undo();
    EXPECT_EQ(m.GetText(), "one\r\ntwo");
}

struct NumberCase {
    NumberStyle style;
    Text result;
};

TEST(ListNumbering, EveryStyleOfTheTable) {
    // The text has an empty line between its two lines. It gets no prefix and uses up no number,
    // so "two" is 2 and not 3. Each result ends in a break that the text lacked.
    const NumberCase cases[] = {
        {NumberStyle::Plain, "1 one\r\n\r\n2 two\r\n"},
        {NumberStyle::Dots, "1. one\r\n\r\n2. two\r\n"},
        {NumberStyle::Parentheses, "1) one\r\n\r\n2) two\r\n"},
        {NumberStyle::Brackets, "[1] one\r\n\r\n[2] two\r\n"},
        {NumberStyle::NumberSign, "\xB9"
                                  "1 one\r\n\r\n\xB9"
                                  "2 two\r\n"},
        {NumberStyle::Stars, "***one\r\n\r\n***two\r\n"},
        {NumberStyle::Dash, "-one\r\n\r\n-two\r\n"},
        {NumberStyle::Plus, "+one\r\n\r\n+two\r\n"},
        {NumberStyle::ProfileLink, "%one%\r\n\r\n%two%\r\n"},
        {NumberStyle::RunTime, ">> one\r\n\r\n>> two\r\n"},
    };
    // The template goes in with every style, but only RunTime may let it show.
    for (const NumberCase& c : cases)
        EXPECT_EQ(NumberLines("one\r\n\r\ntwo", c.style, ">> "), c.result)
            << static_cast<int>(c.style);
    // A lone LF comes out as CR LF, and an empty template still leaves each line with its break.
    EXPECT_EQ(NumberLines("one\ntwo", NumberStyle::RunTime, ""), "one\r\ntwo\r\n");
    EXPECT_EQ(NumberLines("one\ntwo", NumberStyle::RunTime), "one\r\ntwo\r\n") << "no template";
    EXPECT_EQ(NumberLines("  ", NumberStyle::Dash), "-  \r\n") << "blanks are a line";
    const Text longTemplate(40, '>'); // longer than a line's prefix is kept in
    EXPECT_EQ(NumberLines("one\r\n\r\ntwo", NumberStyle::RunTime, longTemplate),
              longTemplate + "one\r\n\r\n" + longTemplate + "two\r\n");
}

TEST(ListNumbering, NumbersCountOnWithoutPaddingOrGaps) {
    Text text;
    // The extra break puts an empty line before the sixth x, so the numbers must go from 5 to 6
    // across it.
    for (int i = 0; i < 12; ++i)
        text += (i == 5 ? "\r\n" : "") + std::string("x\r\n");
    const Text result = NumberLines(text, NumberStyle::Dots);
    EXPECT_NE(result.find("\r\n10. x\r\n"), Text::npos);
    // The last seven characters are the whole last line, break included: twelve filled lines end
    // at 12, and the break at the end of the text starts no further line.
    EXPECT_EQ(result.substr(result.size() - 7), "12. x\r\n");
    EXPECT_NE(result.find("5. x\r\n\r\n6. x"), Text::npos);
}

// The numbers go on from where the previous piece of a selection stopped, across every carry
// (9 to 10, 99 to 100, ...), each written exactly as the number itself.
TEST(ListNumbering, NumbersCarryFromAnyStart) {
    Text text;
    for (int i = 0; i < 1200; ++i)
        text += "x\r\n";
    // Each start meets its carries at other places: 95 reaches 100 on the sixth line, 998 reaches
    // 1000 on the third, and 99999 gains a digit on the second.
    for (const int64_t start :
         {int64_t{1}, int64_t{7}, int64_t{95}, int64_t{998}, int64_t{99999}}) {
        int64_t next = start;
        const Text result = NumberLines(text, NumberStyle::Brackets, {}, next);
        Text expected;
        for (int64_t k = start; k < start + 1200; ++k)
            expected += "[" + std::to_string(k) + "] x\r\n";
        ASSERT_EQ(result, expected) << start;
        // What comes back is the first number not yet used, ready to be passed in for the next
        // piece.
        EXPECT_EQ(next, start + 1200);
    }
}

TEST(NumberSelection, TheStepsOfTheButton) {
    TextModel m;
    FakeDialogs dialogs;
    m.SetText("one two three");
    NumberSelection(m, NumberStyle::Dash, {}, dialogs);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Не выделено ни одной строки");
    // A word inside a line: "-two", a break, then the rest.
    m.Select({0, 4}, {0, 7});
    // No break follows column 7, so the one the tool adds stays and splits the line in two.
    NumberSelection(m, NumberStyle::Dash, {}, dialogs);
    EXPECT_EQ(m.GetText(), "one -two\r\n three");
    // No style: only the final break leaves the selection.
    m.SetText("a\r\nb");
    m.SetSelStart(0);
    // Offset 3 takes in "a" and its CR LF; with the final break left out the selection ends at 1.
    m.SetSelEnd(3);
    NumberSelection(m, std::nullopt, {}, dialogs);
    EXPECT_EQ(m.GetText(), "a\r\nb");
    EXPECT_EQ(m.SelEnd(), 1);
}

// The tools that give every line a break of their own add no empty line before a break that
// already follows the selection; elsewhere they work as they always did.
TEST(NumberSelection, NoEmptyLineBeforeABreakThatFollows) {
    struct Case {
        const char* name;
        // Positions are line and column, both from zero.
        TextPos from, to;
        Text numbered, coloured;
    };
    const Text text = "one\r\ntwo\r\n\r\nfour";
    // A tool's own last break goes only where it would double the one that follows. In the case of
    // the empty line, the selection still ends in a break after losing its final one, so dropping
    // another would swallow the empty line. After "four" no break follows, so the added one stays.
    const Case cases[] = {
        {"ending inside a line", {0, 0}, {1, 2}, "1 one\r\n2 tw\r\no\r\n\r\nfour",
         "[red]one[/red]\r\n[blue]tw[/blue]\r\no\r\n\r\nfour"},
        {"ending at a line's end", {0, 0}, {1, 3}, "1 one\r\n2 two\r\n\r\nfour",
         "[red]one[/red]\r\n[blue]two[/blue]\r\n\r\nfour"},
        {"ending after its break", {0, 0}, {2, 0}, "1 one\r\n2 two\r\n\r\nfour",
         "[red]one[/red]\r\n[blue]two[/blue]\r\n\r\nfour"},
        {"ending after an empty line's break", {1, 0}, {3, 0}, "one\r\n1 two\r\n\r\nfour",
         "one\r\n[red]two[/red]\r\n\r\nfour"},
        {"one line", {1, 0}, {1, 3}, "one\r\n1 two\r\n\r\nfour",
         "one\r\n[red]two[/red]\r\n\r\nfour"},
        {"the last line: no break follows", {3, 0}, {3, 4}, "one\r\ntwo\r\n\r\n1 four\r\n",
         "one\r\ntwo\r\n\r\n[red]four[/red]\r\n"},
    };
    FakeDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextModel m;
        m.SetText(text);
        m.Select(c.from, c.to);
        NumberSelection(m, NumberStyle::Plain, {}, dialogs);
        EXPECT_EQ(m.GetText(), c.numbered);
        // The first tool changed the text, so it is set again and both tools start from the same
        // selection.
        m.SetText(text);
        m.Select(c.from, c.to);
        ColorSelection(m, kRedBlue, AlternationMode::Lines, dialogs);
        EXPECT_EQ(m.GetText(), c.coloured);
    }
    // Every selection above held something to work on, so neither tool may have refused one.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(Smileys, TheCodesAsTheTableGivesThem) {
    ASSERT_EQ(Smileys::kAll.size(), 36u);
    auto codeOf = [](std::string_view picture) {
        for (const Smiley& s : Smileys::kAll)
            if (s.picture == picture)
                return s.code;
        // A picture that is not in the table gives a value unlike any code, so the comparison
        // fails and shows why.
        return std::string_view("<none>");
    };
    EXPECT_EQ(codeOf("Image4"), "(\xE4\xEE\xE1\xF0\xEE)");
    EXPECT_EQ(codeOf("Image33"), ":\xCE") << "the Cyrillic capital O";
    EXPECT_EQ(codeOf("Image32"), "\x3A\x7C");
    EXPECT_EQ(codeOf("Image12"), ";-]");
    EXPECT_EQ(codeOf("Image39"), "(:P)");
}

TEST(Smileys, AClickInsertsTheCodeAtTheCaretAsOneStep) {
    TextModel m;
    FakeCuePlayer cues;
    m.SetText("hello");
    m.MoveCaret({0, 5}, false);
    InsertSmiley(m, Smileys::kAll[0].code, cues);
    InsertSmiley(m, ":)", cues);
    EXPECT_EQ(m.GetText(), "hello(\xE4\xEE\xE1\xF0\xEE):)");
    // A column counts bytes, one to a letter in this encoding: 5 for "hello", 7 for the first code
    // and 2 for the second make 14.
    EXPECT_EQ(m.Caret().col, 14);
    EXPECT_EQ(cues.played, QStringList({"SELECT", "SELECT"}));
    // Each click is a step of its own, so one undo takes back the second code and leaves the
    // first.
    m.Undo();
    EXPECT_EQ(m.GetText(), "hello(\xE4\xEE\xE1\xF0\xEE)");
    // With text selected, the code replaces it: the five letters go and the earlier code stays.
    m.Select({0, 0}, {0, 5});
    InsertSmiley(m, ";)", cues);
    EXPECT_EQ(m.GetText(), ";)(\xE4\xEE\xE1\xF0\xEE)");
}

} // namespace
