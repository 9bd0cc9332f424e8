#include "FakeCuePlayer.h"
#include "editor/TextModel.h"
#include "markup/Palette.h"
#include "markup/PreviewColors.h"
#include "markup/TagWrapper.h"

#include <gtest/gtest.h>

namespace {

struct WrapCase {
    const char* name;
    const char* tag;
    Text text;
    Text wrapped;
    int64_t count;
};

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
    int64_t count = -1;
    EXPECT_EQ(WrapLinesInTag(c.tag, c.text, count), c.wrapped);
    EXPECT_EQ(count, c.count);
}

INSTANTIATE_TEST_SUITE_P(TagWrapper, Wrap, ::testing::ValuesIn(kWrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ApplyTagTest : public ::testing::Test {
protected:
    TextModel m;
    FakeCuePlayer cues;
    TagState state;
};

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
        order = cues.played;
        return 3;
    });
    EXPECT_EQ(order, QStringList{"SELECT"});
    EXPECT_EQ(m.SelText(), "[red]one[/red]");
    m.SelectAll();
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
    ASSERT_EQ(lines.size(), 129u);
    const std::vector<TColor> colors = ResolvePreviewColors(lines);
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
    for (const Text& line : lines)
        EXPECT_TRUE(line.size() == 9 && line[0] == '$') << line; // $00BBGGRR
}

} // namespace
