#include "MainWindowFixture.h"
#include "../markup/TagTexts.h"
#include "features/preview/PreviewSettings.h"
#include "features/preview/PreviewWindow.h"
#include "markup/Palette.h"
#include "platform/Cp1251.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

namespace {

class PreviewTest : public MainWindowTest {
protected:
    // Typed as the keyboard would send it, Cyrillic included.
    static void Type(QWidget* w, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
        }
    }
    static const PreviewRun* FindRun(const PreviewView& view, const QString& text) {
        for (const PreviewLine& line : view.Lines())
            for (const PreviewRun& run : line)
                if (Cp1251::ToUnicode(run.text) == text)
                    return &run;
        return nullptr;
    }
    static QStringList Shown(const PreviewView& view) {
        QStringList out;
        for (const PreviewLine& line : view.Lines()) {
            QString s;
            for (const PreviewRun& run : line)
                s += Cp1251::ToUnicode(run.text);
            out << s;
        }
        return out;
    }
};

TEST(PreviewPlace, BesideTheWindowOnTheSideWithRoom) {
    const QRect screen(0, 0, 1920, 1080);
    const QSize size(360, 480);
    const struct {
        QRect main;
        QPoint place;
    } cases[] = {
        {QRect(100, 50, 753, 536), QPoint(853 + 6, 50)},         // room on the right
        {QRect(1100, 50, 753, 536), QPoint(1100 - 6 - 360, 50)}, // only on the left
        {QRect(100, 50, 1500, 536), QPoint(1920 - 360, 50)},     // neither: the roomier side
        {QRect(300, 50, 1400, 536), QPoint(0, 50)},
        {QRect(100, 900, 753, 536), QPoint(859, 1080 - 480)}, // kept on the screen
        {QRect(100, -40, 753, 536), QPoint(859, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewWindow::Place(c.main, size, screen), c.place) << c.main.x();
}

TEST_F(PreviewTest, F8OpensTheDecoratedMessageBesideTheWindowAndStoresTheState) {
    auto form = Make();
    FadeIn(*form);
    PreviewWindow* preview = &Preview(*form);
    QAction* entry = Named(*form, "ActionPreview");
    EXPECT_FALSE(preview->isVisible());
    Type(form->Memo1, QStringLiteral("[b]Привет[/b], [red]мир[/red] :)"));
    QTest::keyClick(form->Memo1, Qt::Key_F8);
    ASSERT_TRUE(preview->isVisible());
    EXPECT_TRUE(entry->isChecked());
    EXPECT_TRUE(form->Memo1->hasFocus()) << "typing goes on in the editor";
    const auto placed = [&] {
        return PreviewWindow::Place(form->frameGeometry(), preview->frameGeometry().size(),
                                    form->screen()->availableGeometry());
    };
    EXPECT_EQ(preview->pos(), placed());
    const PreviewRun* hello = FindRun(*preview->View(), QStringLiteral("Привет"));
    const PreviewRun* world = FindRun(*preview->View(), QStringLiteral("мир"));
    const PreviewRun* smiley = FindRun(*preview->View(), QStringLiteral(":)"));
    ASSERT_TRUE(hello && world && smiley);
    EXPECT_TRUE(hello->bold);
    EXPECT_EQ(Palette::kNames[static_cast<size_t>(world->color)], "red");
    EXPECT_GE(smiley->smiley, 0);
    // It follows the typing, after the burst of change notices.
    QTest::keyClicks(form->Memo1, QStringLiteral("!"));
    QTRY_VERIFY(Shown(*preview->View()).join("|").endsWith(":)!"));
    // The window moves; the preview comes along.
    form->move(form->x() + 40, form->y() + 10);
    QTRY_COMPARE(preview->pos(), placed());
    // The light background, then F8 again closes it; both are stored in a section of our own.
    preview->LightButton()->click();
    EXPECT_FALSE(preview->View()->Dark());
    QTest::keyClick(form->Memo1, Qt::Key_F8);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_FALSE(entry->isChecked());
    using namespace PreviewSettings;
    EXPECT_FALSE(Ini().ReadBool(kSection, kOpen.row.key, true));
    EXPECT_FALSE(Ini().ReadBool(kSection, kDark.row.key, true));
}

TEST_F(PreviewTest, TheSelectionAloneIsPreviewedAndTheStateComesBackAtTheNextStart) {
    {
        auto form = Make();
        FadeIn(*form);
        form->Memo1->Model().SetText(Cp1251::FromUtf8("[i]один[/i]\r\nдва\r\nтри"));
        Named(*form, "ActionPreview")->trigger();
        PreviewWindow* preview = &Preview(*form);
        EXPECT_EQ(Shown(*preview->View()), QStringList({"один", "два", "три"}));
        form->Memo1->Model().Select({1, 0}, {1, 3});
        QTRY_COMPARE(Shown(*preview->View()), QStringList({"два"}));
        form->Memo1->Model().MoveCaret({2, 0}, false);
        QTRY_COMPARE(Shown(*preview->View()).size(), 3);
        preview->resize(420, 300);
        preview->LightButton()->click();
        // Closed with the program open: the next start finds it open, light, at its size.
        form->close();
    }
    auto form = Make();
    FadeIn(*form);
    ASSERT_TRUE(Preview(*form).isVisible());
    EXPECT_TRUE(Named(*form, "ActionPreview")->isChecked());
    EXPECT_FALSE(Preview(*form).View()->Dark());
    EXPECT_EQ(Preview(*form).size(), QSize(420, 300));
    // The preview's own close button unchecks the entry.
    Preview(*form).close();
    EXPECT_FALSE(Named(*form, "ActionPreview")->isChecked());
    EXPECT_FALSE(Ini().ReadBool(PreviewSettings::kSection, PreviewSettings::kOpen.row.key, true));
}

TEST_F(PreviewTest, AHugeTextIsRenderedOnlyAroundTheCaret) {
    auto form = Make();
    FadeIn(*form);
    Text text;
    for (int i = 0; i < 20000; ++i)
        text += "[b]line[/b] " + std::to_string(i) + "\r\n";
    text += Text(1 << 20, 'x'); // one huge last line
    form->Memo1->Model().SetText(text);
    Named(*form, "ActionPreview")->trigger();
    PreviewWindow* preview = &Preview(*form);
    const size_t bound = (2 * PreviewWindow::kLinesAround + 1) * PreviewWindow::kLineBytes;
    form->Memo1->Model().MoveCaret({10000, 0}, false);
    QTRY_VERIFY(Shown(*preview->View()).contains("line 10000"));
    EXPECT_LE(preview->RenderedBytes(), bound);
    const auto& focus = preview->View()->Lines()[static_cast<size_t>(preview->View()->FocusLine())];
    ASSERT_FALSE(focus.empty());
    EXPECT_TRUE(focus.front().bold);
    // On the huge line, the part around the caret.
    form->Memo1->Model().MoveCaret({20000, 600000}, false);
    QTRY_VERIFY(preview->View()->FocusLine() == PreviewWindow::kLinesAround);
    EXPECT_LE(preview->RenderedBytes(), bound);
    // A selection of everything: its beginning, no more.
    form->Memo1->Model().SelectAll();
    QTRY_VERIFY(Shown(*preview->View()).value(0) == "line 0");
    EXPECT_LE(preview->RenderedBytes(), bound);
}

// Only lines around the caret are rendered, yet they show what the whole text means: a colour
// opened 200 lines above, a tag at the start of a line cut around the caret; and a chat line
// longer than the window wraps and shows whole.
TEST_F(PreviewTest, ShowsWhatTheWholeTextMeansAndWrapsLongLines) {
    auto form = Make();
    FadeIn(*form);
    Text text = "[red]start";
    for (int i = 1; i < 199; ++i)
        text += "\r\nline " + std::to_string(i);
    text += "\r\nend[/red] after"; // line 199
    Text chat;
    while (chat.size() < 451)
        chat += "word ";
    chat.resize(451);
    text += "\r\n" + chat; // line 200
    Text far = "[b]";
    while (far.size() < 3 * PreviewWindow::kLineBytes)
        far += "far ";
    text += "\r\n" + far + "[/b] tail"; // line 201
    form->Memo1->Model().SetText(text);
    Named(*form, "ActionPreview")->trigger();
    PreviewWindow* preview = &Preview(*form);
    PreviewView& view = *preview->View();

    form->Memo1->Model().MoveCaret({199, 2}, false);
    QTRY_VERIFY(FindRun(view, QStringLiteral("end")) != nullptr);
    EXPECT_EQ(Palette::kNames[static_cast<size_t>(FindRun(view, QStringLiteral("end"))->color)],
              "red");
    EXPECT_FALSE(Shown(view).join('|').contains(QStringLiteral("[/red]")));

    form->Memo1->Model().MoveCaret({200, 0}, false);
    QTRY_VERIFY(Shown(view).value(view.FocusLine()) == Cp1251::ToUnicode(chat));
    EXPECT_GT(view.RowsOf(view.FocusLine()), 3) << "451 characters wrap in a 360-pixel window";

    form->Memo1->Model().MoveCaret({201, static_cast<int64_t>(2 * PreviewWindow::kLineBytes)},
                                   false);
    QTRY_VERIFY(Shown(view).value(view.FocusLine()).contains(QStringLiteral("far far")));
    EXPECT_FALSE(Shown(view).value(view.FocusLine()).contains(QStringLiteral("[b]")));
    const PreviewLine& line = view.Lines()[static_cast<size_t>(view.FocusLine())];
    ASSERT_FALSE(line.empty());
    EXPECT_TRUE(line.front().bold) << "the [b] cut from view still counts";
}

// One verdict on tags: the preview marks exactly the tags the editor's check marks, in the same
// order, and counts them as the header does, for random texts of crossings, stray closings and
// tags left open.
TEST_F(PreviewTest, ThePreviewMarksWhatTheCheckMarks) {
    auto form = Make();
    FadeIn(*form);
    Named(*form, "ActionPreview")->trigger();
    PreviewWindow& preview = Preview(*form);
    TextModel& text = form->Memo1->Model();
    const char* const pieces[] = {"[b]", "[/b]", "[i]", "[/i]", "[red]", "[/red]", "[blue]",
                                  "[/blue]", "x", " ", "\r\n", "[/u]"};
    std::mt19937 random(40);
    int withProblems = 0;
    for (int round = 0; round < 150; ++round) {
        text.SetText(TagTexts::Random(random, 30, pieces));
        text.MoveCaret({0, 0}, false);
        preview.Refresh();
        Marks(*form).CountNow();
        std::vector<Text> marked; // by the check, line by line
        for (int64_t line = 0; line < text.LineCount(); ++line) {
            std::vector<std::pair<int64_t, int64_t>> ranges;
            Marks(*form).MarksOf(line, ranges);
            for (const auto& [col, length] : ranges)
                marked.push_back(Text(text.Lines().Line(line).substr(col, length)));
        }
        std::vector<Text> shown; // by the preview
        for (const PreviewLine& line : preview.View()->Lines())
            for (const PreviewRun& run : line)
                if (!run.problem.empty())
                    shown.push_back(run.text);
        ASSERT_EQ(shown, marked) << text.GetText();
        ASSERT_EQ(Marks(*form).ProblemCount(), int64_t(marked.size()));
        EXPECT_EQ(preview.Problems()->text(), TagProblemCountText(int64_t(marked.size())));
        withProblems += marked.empty() ? 0 : 1;
    }
    EXPECT_GT(withProblems, 50) << "the texts hold problems to compare";
}

} // namespace
