#include "MainWindowFixture.h"
#include "app/SettingsKeys.h"
#include "features/count/CountFeature.h"
#include "features/tagcheck/TagCheckSettings.h"
#include "features/tagcheck/TagMarks.h"
#include "platform/Cp1251.h"

#include <QTest>
#include <cmath>

namespace {

Text Cp(const char* utf8) {
    return Cp1251::FromUnicode(QString::fromUtf8(utf8));
}

class TagMarksWindowTest : public ShownMainWindowTest {
protected:
    // The count's line once the check has caught up with the text.
    bool CountSays(const char* utf8) {
        return QTest::qWaitFor(
            [&] { return form->Status->text().contains(QString::fromUtf8(utf8)); }, 5000);
    }
    QImage Picture() {
        memo->viewport()->repaint();
        return memo->viewport()->grab().toImage();
    }
};

// Typed tags are counted as they come: the count follows each keystroke, and F9 goes round.
TEST_F(TagMarksWindowTest, CountsAsOneTypesAndF9GoesToTheProblems) {
    EXPECT_TRUE(Named(*form, "ActionTagMarks")->isChecked()) << "on by default";
    QTest::keyClicks(memo, "[b]x");
    EXPECT_TRUE(CountSays("теги: 1 ошибка"));
    EXPECT_TRUE(form->Status->text().contains("#ff4040"));
    QTest::keyClicks(memo, "[/b]");
    EXPECT_TRUE(CountSays("теги: ошибок нет"));
    EXPECT_FALSE(form->Status->text().contains("#ff4040"));

    memo->Model().SetText("[/red]a\r\n[b][i]x[/b][/i]\r\n[u]");
    EXPECT_TRUE(CountSays("теги: 3 ошибки"));
    memo->Model().MoveCaret({0, 3}, false);
    std::vector<TextPos> visited;
    for (int i = 0; i < 4; ++i) {
        Named(*form, "ActionNextTagProblem")->trigger();
        visited.push_back(memo->Model().Caret());
    }
    EXPECT_EQ(visited, (std::vector<TextPos>{{1, 7}, {2, 0}, {0, 0}, {1, 7}}));
    EXPECT_EQ(Marks(*form).ToolTipAt({1, 8}),
              QString::fromUtf8("[/b] закрывает [b], но внутри открыт [i]"));
    EXPECT_EQ(Marks(*form).ToolTipAt({1, 6}), QString());
}

// F9 puts the problem's line in the middle third of the view, with what follows it in sight;
// with no problem it says so, and its entry's tooltip tells the count.
TEST_F(TagMarksWindowTest, F9CentresTheProblemAndSaysWhenThereIsNone) {
    Text text;
    for (int i = 0; i < 400; ++i)
        text += i == 300 ? "[b]open\r\n" : "line\r\n";
    memo->Model().SetText(text);
    memo->Model().MoveCaret({0, 0}, false);
    ASSERT_TRUE(CountSays("теги: 1 ошибка"));
    QAction* next = Named(*form, "ActionNextTagProblem");
    EXPECT_EQ(next->toolTip(), QString::fromUtf8("теги: 1 ошибка"));
    next->trigger();
    ASSERT_EQ(memo->Model().Caret().line, 300);
    const int top = memo->verticalScrollBar()->value();
    const int rows = memo->viewport()->height() / memo->LineHeight();
    EXPECT_GE(300 - top, rows / 3) << "not on the upper edge";
    EXPECT_LT(300 - top, rows - rows / 3) << "not on the lower edge";
    // None left: the header says so for a moment.
    memo->Model().SetText("[b]x[/b]");
    ASSERT_TRUE(CountSays("теги: ошибок нет"));
    EXPECT_EQ(next->toolTip(), QString::fromUtf8("теги: ошибок нет"));
    m_clock.Advance(60000); // any notice before is gone
    next->trigger();
    EXPECT_EQ(form->Status->text().count(QString::fromUtf8("теги: ошибок нет")), 2)
        << "the count, and the notice after F9";
}

// A huge text just set is drawn at once: the screen reads nothing beyond itself, shows its own
// pairs and no problem until the rest is read in slices, and is marked as the whole text has
// it once that is done.
TEST_F(TagMarksWindowTest, AHugeTextIsDrawnAtOnceAndMarkedWhenRead) {
    Text text = "[b]x\r\n";
    for (int i = 0; i < 100000; ++i)
        text += "[red]a[/red]\r\n";
    memo->Model().SetText(text);
    std::vector<std::pair<int64_t, int64_t>> marks;
    memo->viewport()->repaint();
    Marks(*form).MarksOf(0, marks);
    EXPECT_TRUE(marks.empty()) << "nothing read yet";
    std::vector<LineMarker::ColorSpan> colors;
    Marks(*form).ColorsOf(1, colors);
    EXPECT_FALSE(colors.empty()) << "the screen's own tags are coloured meanwhile";
    ASSERT_TRUE(CountSays("теги: 1 ошибка"));
    Marks(*form).MarksOf(0, marks);
    EXPECT_EQ(marks, (std::vector<std::pair<int64_t, int64_t>>{{0, 3}}));
}

// Off: the editor has no marker, its pixels are those of an editor that never had one, the
// count leaves the header, F9 is disabled, and the choice outlives the window.
TEST_F(TagMarksWindowTest, SwitchedOffTheEditorDrawsAsWithoutItAndItIsRemembered) {
    memo->Model().SetText(Cp("[b][i]да[/b][/i] [red]x[/red]\r\n[yellow]жёлтый[/yellow] [zz]"));
    memo->Model().MoveCaret({0, 3}, false);
    ASSERT_TRUE(CountSays("теги: 1 ошибка"));
    const QImage on = Picture();
    Named(*form, "ActionTagMarks")->trigger();
    EXPECT_FALSE(memo->HasLineMarker(&Marks(*form)));
    EXPECT_FALSE(form->Status->text().contains(QString::fromUtf8("теги")));
    EXPECT_FALSE(Named(*form, "ActionNextTagProblem")->isEnabled());
    const QImage off = Picture();
    EXPECT_NE(on, off) << "on, the tags are drawn apart";

    FakeClipboard clipboard;
    EditorView plain(std::make_shared<TextModel>(), clipboard);
    plain.resize(memo->size());
    plain.SetEditorFont(memo->FontFamily(), memo->FontPoints());
    plain.Model().SetText(memo->Model().GetText());
    plain.Model().MoveCaret({0, 3}, false);
    plain.setFocus();
    plain.show();
    plain.viewport()->repaint();
    // The caret blinks: both pictures without it.
    memo->clearFocus();
    plain.clearFocus();
    EXPECT_EQ(Picture(), plain.viewport()->grab().toImage());

    EXPECT_EQ(
        Ini().ReadString(TagCheckSettings::kOn.row.section, TagCheckSettings::kOn.row.key, {}),
        "0");
    form.reset();
    form = Make();
    EXPECT_FALSE(Named(*form, "ActionTagMarks")->isChecked());
    EXPECT_FALSE(form->Memo1->HasLineMarker(&Marks(*form)));
}

// The pair at the caret is boxed and Ctrl+Shift+B goes between its names, even when the
// partner lies far beyond the lines shown.
TEST_F(TagMarksWindowTest, ThePairAtTheCaretAndItsFarPartner) {
    Text text = "[red]a";
    for (int i = 0; i < 3000; ++i)
        text += "\r\n[red]x[/red] line";
    text += "\r\n[/red]";
    memo->Model().SetText(text);
    memo->Model().MoveCaret({0, 0}, false);
    TagMarks& marks = Marks(*form);
    const auto partner = marks.PartnerOf({0, 0});
    ASSERT_TRUE(partner);
    EXPECT_EQ(partner->first, (TextPos{3001, 0}));
    EXPECT_EQ(partner->second, 6);
    std::vector<std::pair<int64_t, int64_t>> boxes;
    marks.BoxesOf(0, boxes);
    EXPECT_EQ(boxes, (std::vector<std::pair<int64_t, int64_t>>{{0, 5}}));
    memo->Model().MoveCaret({0, 3}, false);
    QTest::keyClick(memo, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(memo->Model().Caret(), (TextPos{3001, 4})) << "the same letter of the name";
    QTest::keyClick(memo, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(memo->Model().Caret(), (TextPos{0, 3}));
    // The partner before the lines shown, and inside them.
    EXPECT_EQ(marks.PartnerOf({3001, 6})->first, (TextPos{0, 0}));
    EXPECT_EQ(marks.PartnerOf({1500, 6})->first, (TextPos{1500, 0}));
    // Not on a tag, or on one with no partner: the bracket key keeps its own meaning.
    EXPECT_FALSE(marks.PartnerOf({1500, 15}));
    EXPECT_FALSE(marks.JumpFrom({1500, 0})) << "before the bracket is not inside the tag";
}

// A line of many kilobytes is checked from its tags alone, at their own columns, within the
// whole text.
TEST_F(TagMarksWindowTest, ALongLineIsCheckedAtItsTagsColumns) {
    const Text longLine = "[b]" + Text(50000, 'x') + "[u]" + Text(50000, 'y');
    memo->Model().SetText("[i]a\r\n" + longLine + "\r\n[/i] [red]b[/red]\r\n[/b]");
    ASSERT_TRUE(CountSays("теги: 2 ошибки")) << "[u] is not closed; [/i] closes over [b]";
    TagMarks& marks = Marks(*form);
    using Ranges = std::vector<std::pair<int64_t, int64_t>>;
    Ranges waves;
    marks.MarksOf(1, waves);
    EXPECT_EQ(waves, (Ranges{{50003, 3}}));
    waves.clear();
    marks.MarksOf(2, waves);
    EXPECT_EQ(waves, (Ranges{{0, 4}}));
    std::vector<LineMarker::ColorSpan> colours;
    marks.ColorsOf(1, colours);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[1].from, 50003);
    EXPECT_EQ(marks.ToolTipAt({1, 50004}), QString::fromUtf8("[u] не закрыт"));
    EXPECT_EQ(marks.ToolTipAt({1, 20}), QString());
    EXPECT_EQ(marks.PartnerOf({3, 0})->first, (TextPos{1, 0}));
    EXPECT_EQ(marks.PartnerOf({1, 2})->first, (TextPos{3, 0}));

    // A line added above moves what is known of the long line; an edit in it is read again.
    memo->Model().MoveCaret({0, 0}, false);
    memo->Model().TypeText("top\r\n");
    colours.clear();
    marks.ColorsOf(2, colours);
    EXPECT_EQ(colours.size(), 2u) << "the long line, now third";
    memo->Model().MoveCaret({2, 100006}, false);
    memo->Model().TypeText("[/u]");
    ASSERT_TRUE(CountSays("теги: 1 ошибка"));
    waves.clear();
    marks.MarksOf(2, waves);
    EXPECT_TRUE(waves.empty());
    colours.clear();
    marks.ColorsOf(2, colours);
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[2].from, 100006);
}

// On a long line, what lies between two tags belongs to neither; a line with too many tags to
// show is drawn plain, and still counts for the lines around it.
TEST_F(TagMarksWindowTest, LongLinesBetweenTagsAndFullOfThem) {
    const Text gap(70000, 'x');
    const Text sparse = "ab[b]cd[/i]ef" + gap + "[red]R[/red][u]U[/b]  tail[/yellow]";
    Text dense;
    for (int i = 0; i < 25000; ++i)
        dense += "[b]x[/b] ";
    dense += "[i]";
    memo->Model().SetText(sparse + "\r\n[red]a\r\n" + dense + "\r\n[/red] [/i]");
    ASSERT_TRUE(CountSays("теги: 4 ошибки"))
        << "[/i] and [/yellow] close nothing, [u] is not closed, [/red] crosses";
    TagMarks& marks = Marks(*form);
    const auto yellow = static_cast<int64_t>(sparse.find("[/yellow]"));
    const auto afterB = static_cast<int64_t>(sparse.find("[/b]") + 4);
    EXPECT_FALSE(marks.PartnerOf({0, yellow})) << "[/yellow] has no partner";
    EXPECT_EQ(marks.ToolTipAt({0, afterB}), QString()) << "a blank between tags";
    EXPECT_EQ(marks.ToolTipAt({0, yellow + 2}), QString::fromUtf8("[/yellow] без открывающего"));
    EXPECT_EQ(marks.PartnerOf({0, 5})->first,
              (TextPos{0, static_cast<int64_t>(sparse.find("[/b]"))}))
        << "the caret right after [b]";

    using Ranges = std::vector<std::pair<int64_t, int64_t>>;
    Ranges waves;
    marks.MarksOf(2, waves);
    EXPECT_TRUE(waves.empty());
    std::vector<LineMarker::ColorSpan> colours;
    marks.ColorsOf(2, colours);
    EXPECT_TRUE(colours.empty()) << "25000 pairs are not drawn one by one";
    marks.MarksOf(3, waves);
    EXPECT_EQ(waves, (Ranges{{0, 6}})) << "[/red] closes over the [i] left open in the long line";
    EXPECT_EQ(marks.ToolTipAt({3, 1}),
              QString::fromUtf8("[/red] закрывает [red], но внутри открыт [i]"));
}

// Past a line's end the caret stands beside no tag, not beside the next line's.
TEST_F(TagMarksWindowTest, PastALinesEndNothingIsBoxed) {
    memo->Model().SetText("[/red] stray\r\n[b][i]x[/b][/i]");
    TagMarks& marks = Marks(*form);
    EXPECT_TRUE(marks.PartnerOf({1, 0}));
    for (int64_t col : {13, 14, 15, 16, 20})
        EXPECT_FALSE(marks.PartnerOf({0, col})) << col;
    EXPECT_FALSE(marks.JumpFrom({0, 16}));
}

// Light colours and mid greys get a dark chip under their names; the others read on white as
// they are.
TEST(TagMarksColours, LightColoursGetAChip) {
    // Light colours, and greys the brackets' grey would swallow.
    for (QColor light : {QColor(255, 255, 0), QColor(255, 255, 255), QColor(245, 222, 179),
                         QColor(128, 128, 128), QColor(119, 136, 153)})
        EXPECT_TRUE(TagMarks::NeedsChip(light)) << light.name().toStdString();
    for (QColor dark : {QColor(0, 0, 128), QColor(255, 0, 0), QColor(0, 128, 0)})
        EXPECT_FALSE(TagMarks::NeedsChip(dark)) << dark.name().toStdString();
}

// The brackets' quiet grey and the broken tags' mark read at 3 to 1 or more on white and on the
// current line's yellow, measured on the painted editor.
TEST_F(TagMarksWindowTest, TheQuietGreyAndTheMarkMeetThreeToOne) {
    auto luminance = [](QColor c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) +
               0.0722 * channel(c.blue());
    };
    auto contrast = [&](QColor a, QColor b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    memo->Model().SetText("[b]x\r\n[b]y");
    memo->Model().MoveCaret({0, 4}, false); // the first line is the current one
    ASSERT_TRUE(CountSays("теги: 2 ошибки"));
    const QImage image = Picture();
    for (int line : {0, 1}) {
        SCOPED_TRACE(line);
        const QPoint from = memo->PointOf({line, 0}), to = memo->PointOf({line, 3});
        const QColor ground = image.pixelColor(to.x() + 20, from.y() + 2);
        QColor darkest = ground, mark = ground;
        for (int x = from.x(); x < to.x(); ++x)
            for (int y = from.y(); y < from.y() + memo->LineHeight(); ++y) {
                const QColor c = image.pixelColor(x, y);
                if (luminance(c) < luminance(darkest) && c.red() == c.green())
                    darkest = c; // the grey of the letters
                if (c.blue() > c.green() + 60)
                    mark = c; // the violet of the mark
            }
        EXPECT_GE(contrast(darkest, ground), 3.0) << darkest.name().toStdString();
        EXPECT_GE(contrast(mark, ground), 3.0) << mark.name().toStdString();
    }
}

} // namespace
