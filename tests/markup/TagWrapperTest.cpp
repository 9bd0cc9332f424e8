/*
 * Checks how lines are wrapped in tags, by one tag or by several in turn, and which colours the
 * preview gives to the palette's names. Literal cases fix what counts as a line; a random test
 * then compares long and odd texts with a result built the plain way. The command tests run the
 * same wrapping through a model's selection, with a fake player recording the cues. The colour
 * tests tie a list of lines to the names by position alone, first with made-up lines, then with
 * the real resource file.
 */
#include "FakeCuePlayer.h"
#include "editor/TextModel.h"
#include "markup/Palette.h"
#include "markup/PreviewColors.h"
#include "markup/ColorAlternation.h"
#include "markup/TagWrapper.h"
#include "platform/LineBreaks.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// One call of the wrapper: the tag and text given, the text and count of wrapped lines expected.
// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct WrapCase {
    const char* name;
    const char* tag;
    Text text;
    Text wrapped;
    int64_t count;
};

// Breaks separate the lines of the result and do not end them, so a final break vanishes:
// "one\r\n" is one line and comes out with no break. By the same rule "\r\n\r\n" is two empty
// lines, which need a single break between them, and neither is counted.
const WrapCase kWrapCases[] = {
    {"Empty", "b", "", "", 0},
    {"OneLine", "b", "one", "[b]one[/b]", 1},
    {"EmptyLinesStayAndAreNotCounted", "b", "one\r\n\r\ntwo", "[b]one[/b]\r\n\r\n[b]two[/b]", 2},
    {"AFinalBreakOpensNoLine", "i", "one\r\n", "[i]one[/i]", 1},
    {"EveryBreakStyle", "u", "a\nb\rc\r\nd", "[u]a[/u]\r\n[u]b[/u]\r\n[u]c[/u]\r\n[u]d[/u]", 4},
    {"BlanksAreALine", "b", " \t", "[b] \t[/b]", 1},
    {"OnlyBreaks", "b", "\r\n\r\n", "\r\n", 0},
    {"ColourNameAsGiven", "lightGoldenrodYellow", "x",
     "[lightGoldenrodYellow]x[/lightGoldenrodYellow]", 1},
    {"Cp1251Bytes", "red", "\xCF\xF0\xE8\xE2\xE5\xF2", "[red]\xCF\xF0\xE8\xE2\xE5\xF2[/red]", 1},
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, WrapsEveryNonEmptyLine) {
    const WrapCase& c = GetParam();
    // No real count is negative, so a call that never wrote its count would show.
    int64_t count = -1;
    EXPECT_EQ(WrapLinesInTag(c.tag, c.text, count), c.wrapped);
    EXPECT_EQ(count, c.count);
}

INSTANTIATE_TEST_SUITE_P(TagWrapper, Wrap, ::testing::ValuesIn(kWrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Wrapping and alternation by lines against the obvious building of their result, on texts of
// random lines (empty ones, every break style, lines just below and far above a writer's step)
// with tags short and long: the text, the count, and the breaks they list, which must be every
// CR LF of the result and nothing else.
TEST(LineWriting, WrapAndAlternationAreTheObviousResult) {
    // The seed is fixed, so that a failing run can be repeated by its number.
    std::mt19937 rng(1251);
    // Both ends are included: number(5) picks among the six characters of the string below,
    // number(2) among the three breaks.
    auto number = [&](size_t most) { return std::uniform_int_distribution<size_t>(0, most)(rng); };
    auto randomText = [&] {
        Text t;
        for (size_t lines = number(40); lines > 0; --lines) {
            const size_t kind = number(9);
            // One line in ten is empty by choice and one in ten has 65536 bytes or more; the
            // others have at most 90.
            const size_t length = kind == 0 ? 0 : kind == 1 ? 64 * 1024 + number(70000) : number(90);
            for (size_t i = 0; i < length; ++i)
                t += "ab [\xCF\t"[number(5)];
            t += std::array<const char*, 3>{"\r\n", "\n", "\r"}[number(2)];
        }
        // Half the texts lose up to three bytes at the end, so they may stop without a break or
        // between a CR and its LF. The inner minimum keeps an empty text from being resized below
        // zero.
        if (number(1))
            t.resize(t.size() - std::min(t.size(), number(3)));
        return t;
    };
    // The lines are read back from the finished text, not remembered while it is made: a line
    // ended by "\r" and then an empty one ended by "\n" run together into a single CR LF, which is
    // one break and not two.
    auto lines = [](TextView text) {
        std::vector<Text> out;
        LineBreaks::ForEachLine(text, [&](TextView line) { out.emplace_back(line); });
        return out;
    };
    // Gives the place of the CR of each break, and fails on a CR or LF standing alone. The step in
    // push_back passes over the LF, so that a pair is listed once: in "[b]a[/b]\r\n" the only
    // place is 8.
    auto breaksOf = [](TextView out) {
        std::vector<size_t> at;
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i] == '\r' || out[i] == '\n') {
                EXPECT_TRUE(out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n') << i;
                at.push_back(i++);
            }
        return at;
    };
    const std::vector<std::vector<Text>> tagSets = {
        {"b"}, {"lightGoldenrodYellow"}, {"red", "gold", "lightGoldenrodYellow", "u"},
        {"lightSeaGreen", "b"}}; // a closing tag of exactly sixteen bytes
    for (int run = 0; run < 60; ++run) {
        const Text text = randomText();
        const std::vector<Text> textLines = lines(text);
        for (const std::vector<Text>& tags : tagSets) {
            // Wrapping: the lines joined by CR LF, each but an empty one in the first tag.
            Text expected;
            int64_t expectedCount = 0;
            for (size_t i = 0; i < textLines.size(); ++i) {
                if (i > 0)
                    expected += "\r\n";
                if (!textLines[i].empty()) {
                    expected += "[" + tags[0] + "]" + textLines[i] + "[/" + tags[0] + "]";
                    ++expectedCount;
                }
            }
            std::vector<size_t> breaks;
            int64_t count = -1;
            const Text wrapped = WrapLinesInTag(tags[0], text, count, &breaks);
            ASSERT_EQ(wrapped, expected) << "run " << run << ", tag " << tags[0];
            EXPECT_EQ(count, expectedCount);
            EXPECT_EQ(breaks, breaksOf(wrapped));

            // Alternation: every line ends with CR LF; the non-empty ones take the colours in
            // turn, carried on from where the last piece left off.
            size_t next = 3;
            expected.clear();
            // The starting place may lie past the end of the set and must wrap round: 3 means the
            // first of one tag, the second of two and the last of four.
            size_t n = next % tags.size();
            for (const Text& line : textLines) {
                if (!line.empty()) {
                    expected += "[" + tags[n] + "]" + line + "[/" + tags[n] + "]";
                    // Only a line that took a colour moves the turn on; an empty one leaves it for
                    // the next line with text.
                    n = (n + 1) % tags.size();
                }
                expected += "\r\n";
            }
            // The list still holds the breaks of the wrapped text.
            breaks.clear();
            const Text alternated = AlternateLines(text, tags, next, &breaks);
            ASSERT_EQ(alternated, expected) << "run " << run;
            // The place handed back is already brought within the set, even when no line took a
            // colour.
            EXPECT_EQ(next, n);
            EXPECT_EQ(breaks, breaksOf(alternated));
        }
    }
}

class ApplyTagTest : public ::testing::Test {
protected:
    TextModel m;
    FakeCuePlayer cues;
    TagState state;
};

// "next" starts at 12, after "two" at 7 to 10 and its break. The saved end is 10, not 12: the
// wrapper would drop that last break, so it is kept out of the replaced part and stays in the
// text. The new selection is 10 + 4 + 10 = 24 long, and the second command works on it without
// selecting again.
TEST_F(ApplyTagTest, TheWorkedExample) {
    m.SetText("one\r\n\r\ntwo\r\nnext");
    m.SetSelStart(0);
    m.SetSelEnd(12); // the start of "next"
    ASSERT_TRUE(ApplyTagToSelection(m, "b", cues, state));
    EXPECT_EQ(state.SavedSelStart, 0);
    EXPECT_EQ(state.SavedSelEnd, 10);
    EXPECT_EQ(state.TagCount, 2);
    EXPECT_EQ(m.GetText(), "[b]one[/b]\r\n\r\n[b]two[/b]\r\nnext");
    EXPECT_EQ(m.SelStart(), 0);
    EXPECT_EQ(m.SelEnd(), 24);
    EXPECT_EQ(cues.played, QStringList{"SELECT"});
    // Commands nest on the wrapped text, and one undo takes each back.
    ApplyTagToSelection(m, "i", cues, state);
    EXPECT_EQ(m.GetText(), "[i][b]one[/b][/i]\r\n\r\n[i][b]two[/b][/i]\r\nnext");
    m.Undo();
    m.Undo();
    EXPECT_EQ(m.GetText(), "one\r\n\r\ntwo\r\nnext");
}

TEST_F(ApplyTagTest, AWordInsideALine) {
    m.SetText("one two three");
    m.Select({0, 4}, {0, 7});
    ApplyTagToSelection(m, "b", cues, state);
    EXPECT_EQ(m.GetText(), "one [b]two[/b] three");
    EXPECT_EQ(m.SelText(), "[b]two[/b]");
    EXPECT_EQ(state.TagCount, 1);
}

TEST_F(ApplyTagTest, NothingSelectedDoesNothing) {
    m.SetText("one");
    EXPECT_FALSE(ApplyTagToSelection(m, "b", cues, state));
    EXPECT_EQ(m.GetText(), "one");
    EXPECT_TRUE(cues.played.isEmpty());
    EXPECT_FALSE(m.CanUndo());
}

// The selected part is "one" and two breaks. Taking only the last break off would leave "one\r\n",
// which wraps to "[b]one[/b]", and the empty line would be lost. Both breaks must stay outside the
// replaced part, so the selection afterwards covers the wrapped word alone.
TEST_F(ApplyTagTest, ASelectionEndingWithAnEmptyLineKeepsThatLine) {
    // Selected: "one", the empty line and its break, up to the start of "next".
    m.SetText("one\r\n\r\nnext");
    m.SetSelStart(0);
    m.SetSelEnd(7);
    ApplyTagToSelection(m, "b", cues, state);
    EXPECT_EQ(m.GetText(), "[b]one[/b]\r\n\r\nnext");
    EXPECT_EQ(m.SelText(), "[b]one[/b]");
}

TEST_F(ApplyTagTest, ColourStepsRunAfterTheCueAndMayStopTheCommand) {
    m.SetText("one");
    m.SelectAll();
    QStringList order;
    ApplyTagToSelection(m, "red", cues, state, [&]() -> std::optional<int64_t> {
        // Copied while the step runs, so it shows what had been played by then and not what was
        // played by the end.
        order = cues.played;
        return 3;
    });
    EXPECT_EQ(order, QStringList{"SELECT"});
    EXPECT_EQ(m.SelText(), "[red]one[/red]");
    m.SelectAll();
    // An empty answer stops the command, yet the tags are in the text all the same; what is left
    // out is putting the selection back.
    ApplyTagToSelection(m, "red", cues, state, [] { return std::optional<int64_t>(); });
    EXPECT_EQ(m.GetText(), "[red][red]one[/red][/red]");
    EXPECT_FALSE(m.HasSelection()) << "a stopped command restores no selection";
}

TEST_F(ApplyTagTest, CommandsWriteWhileReadOnly) {
    m.SetText("one");
    m.SetReadOnly(true);
    m.SelectAll();
    ApplyTagToSelection(m, "u", cues, state);
    EXPECT_EQ(m.GetText(), "[u]one[/u]");
}

// A line may be a colour's name, a hexadecimal number after "$" or a decimal one. Numbers hold red
// in the lowest byte, so "$000000FF" and "255" are both red while "$FF0000" is blue. A line that
// cannot be read, an empty one and a missing one all give silver, and the result has a colour for
// each name however few lines there are.
TEST(PreviewColors, LinesDecideTheColoursOnceAndTheRestIsSilver) {
    const std::vector<Text> lines = {"clRed", "$000000FF", "255", "nonsense", "$FF0000",
                                     "clBtnFace", "clNone", ""};
    const std::vector<TColor> colors = ResolvePreviewColors(lines);
    ASSERT_EQ(colors.size(), Palette::kNames.size());
    EXPECT_EQ(colors[0], RgbColor(255, 0, 0));
    EXPECT_EQ(colors[1], RgbColor(255, 0, 0));
    EXPECT_EQ(colors[2], RgbColor(255, 0, 0));
    EXPECT_EQ(colors[3], clSilver);
    EXPECT_EQ(colors[4], RgbColor(0, 0, 255));
    EXPECT_EQ(colors[5], RgbColor(212, 208, 200));
    EXPECT_EQ(colors[6], 0xFFFFFF);
    EXPECT_EQ(colors[7], clSilver);
    EXPECT_EQ(colors[128], clSilver);
    EXPECT_EQ(ResolvePreviewColors({}), std::vector<TColor>(129, clSilver));
}

// Colours are matched to names by place, so moving a name would give it another's colour. The
// uneven capitals are part of the spelling checked.
TEST(Palette, TheNamesInTheirOrderAndSpelling) {
    EXPECT_EQ(Palette::kNames.size(), 129u);
    EXPECT_EQ(Palette::kNames[0], "white");
    EXPECT_EQ(Palette::kNames[16], "red");
    EXPECT_EQ(Palette::kNames[80], "oldlace");
    EXPECT_EQ(Palette::kNames[101], "lightskyBlue");
    EXPECT_EQ(Palette::kNames[106], "lightsteelBlue");
    EXPECT_EQ(Palette::kNames[128], "whiteSmoke");
}

} // namespace

#include "platform/LineList.h"

namespace {

TEST(PreviewColors, TheShippedFileHoldsTheCssValueOfEveryName) {
    const auto lines = LineList::LoadFile(QStringLiteral(ORNIVO_SOURCE_DIR) +
                                          "/resources/parameters/preview colors.txt");
    // Missing lines would quietly become silver, so the number is checked before the colours.
    ASSERT_EQ(lines.size(), 129u);
    const std::vector<TColor> colors = ResolvePreviewColors(lines);
    // Places from the first to the last, so that a line moved within the file shifts some of them.
    const std::pair<size_t, TColor> known[] = {
        {0, RgbColor(255, 255, 255)},   // white
        {1, RgbColor(255, 215, 0)},     // gold
        {16, RgbColor(255, 0, 0)},      // red
        {53, RgbColor(153, 50, 204)},   // darkOrchid
        {80, RgbColor(253, 245, 230)},  // oldlace
        {101, RgbColor(135, 206, 250)}, // lightskyBlue
        {128, RgbColor(245, 245, 245)}, // whiteSmoke
    };
    for (const auto& [index, color] : known)
        EXPECT_EQ(colors[index], color) << Palette::kNames[index];
    // Nine characters are "$" and eight digits: gold, 255, 215, 0, is written $0000D7FF, with red
    // last.
    for (const Text& line : lines)
        EXPECT_TRUE(line.size() == 9 && line[0] == '$') << line; // $00BBGGRR
}

} // namespace
