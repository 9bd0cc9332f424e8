/*
 * Drives the sliding panels and the delete-lines window through the main window, as a user would:
 * a command, key or click starts something, the fixture's clock is run until the panel's timer
 * stops, and then geometry, editor text, cues and dialogs are compared. The panel pointers in the
 * form are null until a first panel is opened, so a test must issue an open command before it
 * reads one. Cues and dialogs pile up in the fixture's recorders during a test, so expected lists
 * count from its start unless the test clears them. The pace test stands apart: it builds its own
 * panel and waits on a real clock.
 */
#include "FakeCuePlayer.h"
#include "MainWindowFixture.h"
#include "markup/PaletteColors.h"
#include "panels/EveryWordPanel.h"
#include "panels/NumberListPanel.h"
#include "panels/ReplacePanel.h"
#include "panels/SmilePanel.h"
#include "tools/Unit6.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Adds the waiting that the tests share. Both helpers advance m_clock rather than sleep, and a
// slide that fails to finish is reported without ending the test.
class PanelsTest : public ShownMainWindowTest {
protected:
    // The heights a panel goes through until its timer stops.
    std::vector<int> Slide(SlidePanel* panel) {
        std::vector<int> heights;
        // The panel's height is read at each timeout. The first value the tests expect is 10 and
        // not 0, so a reading shows the height after that step has been applied.
        auto c = QObject::connect(&panel->Timer, &AnimationTimer::timeout,
                                  [&] { heights.push_back(panel->height()); });
        EXPECT_TRUE(m_clock.RunUntil([&] { return !panel->Timer.isActive(); }));
        // The lambda holds a reference to the local vector, so it must be unhooked before the
        // vector leaves this function; the panel and its timer live on.
        QObject::disconnect(c);
        return heights;
    }
    // The palette has one timer per direction, Timer4 for sliding in and Timer5 for sliding out.
    // Waiting for both lets one helper serve either direction.
    void SlidePalette(EveryWordPanel* panel) {
        EXPECT_TRUE(m_clock.RunUntil(
            [&] { return !panel->Timer4.isActive() && !panel->Timer5.isActive(); }));
    }
};

TEST_F(PanelsTest, APanelUnrollsAndRollsUpByTheDesignedSteps) {
    EXPECT_EQ(form->Panel_Smile, nullptr) << "no panel is made before one is opened";
    QTest::keyClick(memo, Qt::Key_F4);
    SlidePanel* smile = form->Panel_Smile;
    ASSERT_NE(smile, nullptr);
    EXPECT_TRUE(smile->isVisible());
    EXPECT_FALSE(form->Panel_Replace->isVisible()) << "the others are made hidden";
    EXPECT_EQ(smile->pos(), QPoint(482, 176));
    std::vector<int> opening;
    // Twenty-two steps of 10 run past the final height to 220, and the twenty-third settles back
    // to 217.
    for (int h = 10; h <= 220; h += 10)
        opening.push_back(h);
    opening.push_back(217);
    EXPECT_EQ(Slide(smile), opening);
    EXPECT_EQ(smile->width(), 257);
    EXPECT_TRUE(memo->hasFocus()) << "opening never moves the keyboard";
    QTest::keyClick(memo, Qt::Key_F4); // the command toggles
    std::vector<int> closing;
    // Closing starts from 217, so the heights are 207, 197 and so on down to 7, which is 21 steps.
    // The next step would go below zero and reads 0, and one more step at 0 precedes the stop,
    // making 23 as in opening.
    for (int h = 207; h >= 7; h -= 10)
        closing.push_back(h);
    closing.push_back(0);
    closing.push_back(0);
    EXPECT_EQ(Slide(smile), closing);
    EXPECT_TRUE(smile->isVisible()) << "a closed panel stays shown, zero pixels high";
    EXPECT_EQ(m_sound.played, QStringList({"SHOW", "SHOW"}));
    // Zero pixels high, it takes no click meant for the editor below.
    const QPoint inPanel2 = smile->geometry().topLeft() + QPoint(30, 5);
    // The point is 30 right of and 5 below the panel's top left corner. It would hit the panel at
    // any height above 5, so a miss here shows that the roll-up really freed the area.
    EXPECT_NE(form->findChild<QWidget*>("Panel2")->childAt(inPanel2), smile);
}

TEST_F(PanelsTest, OpeningOnePanelClosesTheOtherAndEachPlaysItsCue) {
    form->Action(Command::ActionEveryWord)->trigger();
    Slide(form->Panel_EveryWord);
    QTest::keyClick(memo, Qt::Key_R, Qt::ControlModifier);
    // One cue comes from the first opening; the switch adds two, one for the panel that closes and
    // one for the panel that opens.
    EXPECT_EQ(m_sound.played, QStringList({"SHOW", "SHOW", "SHOW"}));
    // DirectionFlag is 1 for a panel that is opening or open and 0 for one that is closing or
    // closed. It changes with the command itself, before the clock has moved a step.
    EXPECT_EQ(form->Panel_EveryWord->DirectionFlag(), 0);
    EXPECT_EQ(form->Panel_Replace->DirectionFlag(), 1);
    Slide(form->Panel_Replace);
    EXPECT_EQ(form->Panel_EveryWord->height(), 0);
    EXPECT_EQ(form->Panel_Replace->pos(), QPoint(458, 176));
    // Pressing the open command of a panel still opening closes it again.
    form->findChild<QToolButton*>("ToolButton2")->click();
    // The clock is not run between the two clicks, so the second one meets a panel whose opening
    // has not advanced.
    form->findChild<QToolButton*>("ToolButton2")->click();
    EXPECT_EQ(form->Panel_NumberList->DirectionFlag(), 0);
    // Its own "Закрыть" rolls a panel up.
    form->Panel_Replace->CloseButton->click();
    EXPECT_EQ(form->Panel_Replace->DirectionFlag(), 0);
    EXPECT_TRUE(memo->hasFocus());
    // Two open commands before the first step of the first: still one panel open.
    Slide(form->Panel_Replace);
    // Replace has finished closing here. Both keys are then sent with the clock standing still, so
    // the first panel must be turned back by the second command and not by a timer step.
    QTest::keyClick(memo, Qt::Key_F4);
    QTest::keyClick(memo, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(form->Panel_Smile->DirectionFlag(), 0);
    EXPECT_EQ(form->Panel_Replace->DirectionFlag(), 1);
}

TEST_F(PanelsTest, PanelsOpenAtTheirPlacesInAMaximisedWindowToo) {
    QTest::mouseClick(form->findChild<QWidget*>("Image2"), Qt::LeftButton);
    form->Action(Command::ActionNumberList)->trigger();
    // The position is set by the command itself, so no slide is needed before checking it.
    EXPECT_EQ(form->Panel_NumberList->pos(), QPoint(436, 176));
}

TEST_F(PanelsTest, ThePaletteSlidesInAndADoubleClickAddsOneColour) {
    form->Action(Command::ActionEveryWord)->trigger();
    EveryWordPanel* panel = form->Panel_EveryWord;
    Slide(panel);
    // The palette rests at x 260 when it is out and at 0 when it is in.
    EXPECT_EQ(panel->ListBox2->x(), 260);
    panel->SpeedButton3->click(); // "+"
    SlidePalette(panel);
    EXPECT_EQ(panel->ListBox2->x(), 0);
    EXPECT_FALSE(panel->Timer4.isActive());
    QListWidget* palette = panel->ListBox2;
    // visualItemRect gives viewport coordinates, which is why the clicks below are sent to the
    // viewport and not to the list widget. Row 16 is the one that yields "red".
    const QRect red = palette->visualItemRect(palette->item(16));
    QTest::mouseClick(palette->viewport(), Qt::LeftButton, {}, red.center());
    QTest::mouseDClick(palette->viewport(), Qt::LeftButton, {}, red.center());
    // The single click sent before the double click must add nothing, or there would be more than
    // one entry here.
    EXPECT_EQ(panel->Sequence(), std::vector<Text>{"red"});
    SlidePalette(panel);
    EXPECT_EQ(panel->ListBox2->x(), 260);
    // The right button slides it out and adds nothing; a new slide stops the other one.
    panel->SpeedButton3->click();
    // The press comes while the slide in is still running, as the clock has not moved since the
    // click on "+". Timer4 must stop when Timer5 starts, or the two would pull the palette in
    // opposite directions.
    QTest::mousePress(palette->viewport(), Qt::RightButton, {}, red.center());
    EXPECT_FALSE(panel->Timer4.isActive());
    EXPECT_TRUE(panel->Timer5.isActive());
    SlidePalette(panel);
    EXPECT_EQ(panel->ListBox2->x(), 260);
    EXPECT_EQ(panel->Sequence().size(), 1u);
    EXPECT_TRUE(palette->toolTip().startsWith("Для выбора цвета дважды нажмите \n"));
    // Colouring letter by letter, then "-" and "X".
    panel->ListBox_DoColorEveryWord->addItem("blue");
    memo->Model().SetText("ab c");
    memo->Model().SelectAll();
    panel->SpeedButton1->click();
    // Colours are handed out in turn and start again at the end of the sequence: a is red, b is
    // blue, c is red. The space is left bare and uses up no colour; if it did, c would be blue.
    EXPECT_EQ(memo->Model().GetText(), "[red]a[/red][blue]b[/blue] [red]c[/red]");
    panel->ListBox_DoColorEveryWord->setCurrentRow(0);
    panel->SpeedButton4->click();
    EXPECT_EQ(panel->Sequence(), std::vector<Text>{"blue"});
    panel->SpeedButton5->click();
    EXPECT_TRUE(panel->Sequence().empty());
    EXPECT_EQ(m_sound.played, QStringList{"SHOW"}) << "the panel's own buttons are silent";
}

TEST_F(PanelsTest, TheTemplateBoxFollowsTheMouseOnItsRadioButton) {
    form->Action(Command::ActionNumberList)->trigger();
    NumberListPanel* panel = form->Panel_NumberList;
    Slide(panel);
    EXPECT_FALSE(panel->ChosenStyle().has_value());
    EXPECT_FALSE(panel->Edit_numberListRunTimeShablon->isEnabled());
    // The explicit point lies near the left edge, where the radio button's indicator is; without
    // it QTest would click the centre of the widget.
    QTest::mouseClick(panel->RadioButton7, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(panel->Edit_numberListRunTimeShablon->isEnabled());
    EXPECT_EQ(panel->Edit_numberListRunTimeShablon->palette().color(QPalette::Base),
              QColor(Qt::white));
    panel->Edit_numberListRunTimeShablon->setText("* ");
    memo->Model().SetText("one\r\ntwo");
    memo->Model().SelectAll();
    panel->SpeedButton6->click();
    // The template is put before each line, and the last line gains a line break that the input
    // did not have.
    EXPECT_EQ(memo->Model().GetText(), "* one\r\n* two\r\n");
    // Choosing another style with the keyboard leaves the box as it was; the mouse disables it.
    panel->RadioButton1->setChecked(true);
    EXPECT_TRUE(panel->Edit_numberListRunTimeShablon->isEnabled());
    QTest::mouseClick(panel->RadioButton4, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_FALSE(panel->Edit_numberListRunTimeShablon->isEnabled());
    EXPECT_EQ(panel->ChosenStyle(), NumberStyle::Plain);
}

TEST_F(PanelsTest, ASmileyClickInsertsItsCodeAndTheKeyboardStays) {
    QTest::keyClick(memo, Qt::Key_F4);
    SmilePanel* panel = form->Panel_Smile;
    Slide(panel);
    memo->Model().SetText("hello");
    memo->Model().MoveCaret({0, 5}, false);
    // Drops the cue from opening the panel, so that the check below sees just the one from the
    // insertion.
    m_sound.played.clear();
    QLabel* first = panel->findChild<QLabel*>("Image4");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->geometry(), QRect(7, 7, 18, 18));
    ASSERT_EQ(panel->Pictures.size(), 36u);
    for (QLabel* picture : panel->Pictures)
        EXPECT_FALSE(picture->pixmap().isNull()) << picture->objectName().toStdString();
    // Each names its code when the pointer rests on it.
    EXPECT_EQ(first->toolTip(), QStringLiteral("(добро)"));
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(9, 9));
    // The editor's text holds one byte per letter: the escapes are the Cyrillic letters of the
    // tooltip in Windows-1251.
    EXPECT_EQ(memo->Model().GetText(), "hello(\xE4\xEE\xE1\xF0\xEE)");
    EXPECT_EQ(m_sound.played, QStringList{"SELECT"});
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(panel->DirectionFlag(), 1);
    QTest::mouseClick(panel->findChild<QLabel*>("Image33"), Qt::LeftButton, {}, QPoint(8, 8));
    // The second code lands right after the first, so an insertion leaves the caret behind the
    // inserted text.
    EXPECT_EQ(memo->Model().GetText(), "hello(\xE4\xEE\xE1\xF0\xEE):\xCE");
}

TEST_F(PanelsTest, ReplaceFromItsPanelInBothScopes) {
    QTest::keyClick(memo, Qt::Key_R, Qt::ControlModifier);
    ReplacePanel* panel = form->Panel_Replace;
    Slide(panel);
    EXPECT_TRUE(panel->RadioButton_ReplaceAll->isChecked());
    EXPECT_EQ(panel->ComboBox_Replace1->count(), 0);
    memo->Model().SetText("aaa aaa");
    panel->ComboBox_Replace1->setEditText("A");
    panel->ComboBox_Replace2->setEditText("aa");
    panel->SpeedButton8->click();
    // The search ignores case, so "A" matches each of the three letters in a word and 3 times "aa"
    // gives six. Replaced text is not searched again, or the replacement would feed itself without
    // end.
    EXPECT_EQ(memo->Model().GetText(), "aaaaaa aaaaaa");
    EXPECT_EQ(panel->ComboBox_Replace1->count(), 0) << "no history is kept";
    panel->RadioButton_ReplaceSelect->setChecked(true);
    memo->Model().Select({0, 0}, {0, 2});
    panel->SpeedButton8->click();
    // Just the two selected letters are doubled: 2 become 4, the other 4 of the word stay, giving
    // 8, and the second word is untouched.
    EXPECT_EQ(memo->Model().GetText(), "aaaaaaaa aaaaaa");
    EXPECT_TRUE(m_sound.played == QStringList{"SHOW"});
    EXPECT_TRUE(m_dialogs.shown.empty());
}

TEST_F(PanelsTest, TheDeleteLinesWindowReportsAndKeepsItsText) {
    TForm_DelLine window(
        form.get(), m_clock, [this] { return form->HeaderPicture(); }, memo->Model(), m_dialogs);
    // The form is given the address of a window on this test's stack, so the command that opens it
    // may be triggered only while this test runs.
    form->SetWindows(nullptr, nullptr, &window, m_settingsWindow.data());
    form->Action(Command::Action20)->trigger(); // nothing selected: refused, no window
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].text, "Не выделено ни одной строки");
    memo->Model().SetText("cat\r\ndog\r\ncatfish\r\nrest");
    memo->Model().SetSelStart(0);
    // The selection ends at the start of the fourth line, so it covers "cat", "dog" and "catfish".
    // The first and third contain the search text, hence the two deletions reported below.
    memo->Model().SetSelEnd(memo->Model().OffsetOf({3, 0}));
    // This has to be set up before the command is triggered, because a modal window holds the
    // triggering call until it closes.
    WhenModalRuns(&window, [&] {
        EXPECT_EQ(window.size(), QSize(453, 425));
        EXPECT_FALSE(window.Image2->pixmap().isNull()) << "the header picture is copied";
        window.Edit1->setText("cat");
        window.SpeedButton1->click();
        window.SpeedButton3->click(); // "закрыть окно": it fades out and closes
        // The closing fade runs on the fixture's clock, so it must be advanced in here for the
        // window to close and the trigger call below to return.
        m_clock.RunUntilIdle();
    });
    form->Action(Command::Action20)->trigger();
    EXPECT_EQ(memo->Model().GetText(), "dog\r\nrest");
    ASSERT_EQ(m_dialogs.shown.size(), 2u);
    EXPECT_EQ(m_dialogs.shown[1].text, "Удалено: 2 строк(-и)");
    EXPECT_EQ(m_sound.played, QStringList({"SHHOWW", "SHHOWW"}));
    EXPECT_EQ(window.Edit1->text(), "cat") << "the text stays for the next opening";
}

TEST_F(PanelsTest, TextMenuAndCaseCommandsWorkWhileReadOnly) {
    memo->Model().SetText("  one  \r\n[b]two[/b]");
    // Turns read-only on; the same command near the end turns it off again before the Ctrl+Delete
    // edit.
    form->Action(Command::Action24)->trigger();
    m_sound.played.clear();
    memo->Model().SelectAll();
    form->Action(Command::Action_ClearFormat)->trigger();
    EXPECT_EQ(memo->Model().GetText(), "  one  \r\ntwo");
    memo->Model().SelectAll();
    form->Action(Command::Action16)->trigger();
    EXPECT_EQ(memo->Model().GetText(), "one\r\ntwo\r\n");
    memo->Model().SelectAll();
    form->Action(Command::Action57)->trigger();
    EXPECT_EQ(memo->Model().GetText(), "ONE\r\nTWO\r\n");
    memo->Model().SelectAll();
    form->Action(Command::Action60)->trigger();
    // The capital goes to the first letter of the whole selection and not to each line, so "TWO"
    // becomes "two".
    EXPECT_EQ(memo->Model().GetText(), "One\r\ntwo\r\n");
    // Four commands changed the text but two cues were played, so two of the commands are silent.
    EXPECT_EQ(m_sound.played, QStringList({"SELECT", "SELECT"}));
    EXPECT_FALSE(form->Action(Command::Action59)->isEnabled());
    // Ctrl+Delete removes the caret's line; unlike before, undo brings it back.
    form->Action(Command::Action24)->trigger();
    memo->Model().MoveCaret({0, 1}, false);
    QTest::keyClick(memo, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(memo->Model().GetText(), "two\r\n");
    // The caret keeps its line and column numbers, which now point into the line that moved up.
    EXPECT_EQ(memo->Model().Caret(), (TextPos{0, 1}));
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo->Model().GetText(), "One\r\ntwo\r\n");
}

// The one test of the slides' real pace: a step at most every 15 ms, so a panel unrolls in 23
// steps and the palette slides in in 27, slowly enough to be seen.
TEST(SlidePace, APanelAndItsPaletteSlideAtTheDesignedPace) {
    AnimationClock real;
    FakeCuePlayer cues;
    FakeDialogs dialogs;
    TextModel model;
    PaletteColors colors;
    QWidget parent;
    parent.resize(753, 536);
    // The panel is declared after its parent and the objects it refers to, so it is destroyed
    // first. It then leaves the parent's child list, and the parent does not try to delete a stack
    // object.
    EveryWordPanel panel(&parent, model, cues, dialogs, colors, real);
    parent.show();
    QElapsedTimer elapsed;
    elapsed.start();
    panel.StartOpening();
    QTRY_VERIFY_WITH_TIMEOUT(!panel.Timer.isActive(), 20000);
    // This is a lower bound, 23 times 15 or 345 ms, because a busy machine can stretch the steps
    // but must not shorten them. The 20 seconds above merely limit the wait for a slide that never
    // ends.
    EXPECT_GE(elapsed.elapsed(), 23 * 15);
    EXPECT_EQ(panel.height(), 217);
    elapsed.restart();
    panel.SpeedButton3->click();
    QTRY_VERIFY_WITH_TIMEOUT(!panel.Timer4.isActive(), 20000);
    // The stopwatch was restarted for the palette, whose 27 steps need at least 405 ms.
    EXPECT_GE(elapsed.elapsed(), 27 * 15);
    EXPECT_EQ(panel.ListBox2->x(), 0);
}

// Worked from the keyboard alone: Ctrl+Tab leaves the editor for the open panel, the palette
// takes Enter as a double click and Escape as a right click, Escape closes the panel, and a
// smiley reached by Tab is inserted by Enter.
TEST_F(PanelsTest, ThePanelsAreWorkedFromTheKeyboard) {
    Trigger(*form, Command::ActionEveryWord);
    auto* panel = form->Panel_EveryWord;
    Slide(panel);
    QTest::keyClick(memo, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_TRUE(panel->isAncestorOf(QApplication::focusWidget()))
        << "Ctrl+Tab goes to the open panel";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    SlidePalette(panel);
    // Focus and row are set directly, so the keys below do not depend on where Ctrl+Tab left the
    // focus.
    panel->ListBox2->setFocus();
    panel->ListBox2->setCurrentRow(3);
    QTest::keyClick(panel->ListBox2, Qt::Key_Return);
    EXPECT_EQ(panel->Sequence().size(), 1u) << "Enter adds the colour, as a double click";
    SlidePalette(panel);
    QTest::keyClick(panel->ListBox2, Qt::Key_Escape);
    m_clock.RunUntilIdle();
    EXPECT_EQ(panel->Sequence().size(), 1u) << "Escape adds nothing, as a right click";
    // Escape depends on where it is pressed: in the palette it dismissed the palette, while in the
    // panel's own colour list it closes the whole panel.
    QTest::keyClick(panel->ListBox_DoColorEveryWord, Qt::Key_Escape);
    EXPECT_EQ(panel->DirectionFlag(), 0) << "Escape closes the panel";

    Trigger(*form, Command::ActionSmile);
    auto* smiles = form->Panel_Smile;
    Slide(smiles);
    // Emptying the text makes the final comparison show the inserted code alone.
    memo->Model().SetText("");
    QLabel* first = smiles->Pictures.front();
    first->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(first->hasFocus()) << "Tab reaches a smiley";
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(memo->Model().GetText(), "(\xE4\xEE\xE1\xF0\xEE)");
}

} // namespace
