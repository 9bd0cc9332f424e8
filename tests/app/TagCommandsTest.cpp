/*
 * Drives the tag commands of a real main window and checks three things after each: the editor's
 * text, the cue played and the colour index in the settings. The style keys, the toolbar buttons
 * and the colour box all wrap the current selection and leave the wrapped text selected, so a
 * second command nests around the first. A colour takes one of two ways in: a pick in the box, or
 * Ctrl+Space, which reuses the colour shown. The settings outlive a window, so some tests destroy
 * it and make another to see what was kept.
 */
#include "MainWindowFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QToolButton>

namespace {

using namespace SettingsKeys;

class TagCommandsTest : public MainWindowTest {
protected:
    // The cue list is emptied last, so a test counts only what its own commands play, not what
    // showing the window may have added.
    void SetUp() override {
        MainWindowTest::SetUp();
        form = Make();
        FadeIn(*form);
        form->activateWindow();
        memo = form->Memo1;
        box = form->findChild<QComboBox*>("ComboBoxColor");
        ASSERT_NE(box, nullptr);
        m_sound.played.clear();
    }
    // The player picks an entry of the colour box.
    void Pick(int index) {
        // setCurrentIndex() from code does not emit activated(), which Qt keeps for the user's
        // choice, so the signal is sent by hand. That also lets a test pick the entry already
        // shown.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    void SelectLines(const char* text) {
        memo->Model().SetText(text);
        memo->Model().SelectAll();
    }
    // memo and box point into this window. After form.reset() they dangle and must be fetched
    // again from the new one.
    std::unique_ptr<TForm1> form;
    EditorView* memo = nullptr;
    QComboBox* box = nullptr;
};

TEST_F(TagCommandsTest, TheStyleKeysWrapEachLineAndKeepItSelected) {
    struct Case {
        Qt::Key key;
        const char* result;
    };
    for (const Case c : {Case{Qt::Key_F5, "[b]one[/b]\r\n\r\n[b]two[/b]"},
                         Case{Qt::Key_F6, "[i]one[/i]\r\n\r\n[i]two[/i]"},
                         Case{Qt::Key_F7, "[u]one[/u]\r\n\r\n[u]two[/u]"}}) {
        // The text is set afresh for each key; otherwise the second key would nest its tags inside
        // the first key's result.
        SelectLines("one\r\n\r\ntwo");
        QTest::keyClick(memo, c.key);
        EXPECT_EQ(memo->Model().GetText(), c.result);
        EXPECT_EQ(memo->Model().SelText(), c.result);
    }
    // One cue for each key press, though every press wrapped two lines.
    EXPECT_EQ(m_sound.played, QStringList({"SELECT", "SELECT", "SELECT"}));
    // F5 then F6 nests; Ctrl+Z takes the last one back.
    SelectLines("one");
    QTest::keyClick(memo, Qt::Key_F5);
    QTest::keyClick(memo, Qt::Key_F6);
    // F6 wraps the selection F5 left, tags included, so the later tag is the outer one.
    EXPECT_EQ(memo->Model().GetText(), "[i][b]one[/b][/i]");
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo->Model().GetText(), "[b]one[/b]");
}

TEST_F(TagCommandsTest, TheToolbarButtonsAndReadOnly) {
    SelectLines("one");
    Trigger(*form, Command::Action24); // read-only: commands still write
    m_sound.played.clear();
    form->findChild<QToolButton*>("tbUnderline")->click();
    EXPECT_EQ(memo->Model().GetText(), "[u]one[/u]");
    form->findChild<QToolButton*>("tbBold")->click();
    EXPECT_EQ(memo->Model().GetText(), "[b][u]one[/u][/b]");
    EXPECT_EQ(m_sound.played, QStringList({"SELECT", "SELECT"}));
}

TEST_F(TagCommandsTest, PickingAColourWrapsPlaysSavesThenGivesTheEditorTheKeyboard) {
    SelectLines("one\r\n\r\ntwo\r\nnext");
    // Offset 12 is the start of "next": 3 + 2 for the first line, 2 for the empty one, 3 + 2 for
    // "two". A line the selection merely touches at column 0 gets no tags.
    memo->Model().SetSelEnd(12);
    // Focus starts on the box, so the check below shows that the pick moved it.
    box->setFocus();
    Pick(16); // red
    EXPECT_EQ(memo->Model().GetText(), "[red]one[/red]\r\n\r\n[red]two[/red]\r\nnext");
    EXPECT_EQ(memo->Model().SelText(), "[red]one[/red]\r\n\r\n[red]two[/red]");
    EXPECT_EQ(m_sound.played, QStringList{"SELECT"});
    EXPECT_EQ(Ini().ReadInteger(kColorSection, kColorIndex, -1), 16);
    EXPECT_TRUE(memo->hasFocus());
    // Ctrl+Space applies the colour shown, without opening the box.
    QTest::keyClick(memo, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(memo->Model().SelText(),
              "[red][red]one[/red][/red]\r\n\r\n[red][red]two[/red][/red]");
    // lightGoldenrodYellow: 45 more characters a line.
    SelectLines("x");
    Pick(86);
    // The name has 20 letters: 22 characters with its opening brackets and 23 with the closing
    // ones, 45 together.
    EXPECT_EQ(memo->Model().SelLength(), 1 + 45);
    // The colour already shown, picked again for new text, applies it as well.
    SelectLines("y");
    Pick(86);
    EXPECT_EQ(memo->Model().GetText(), "[lightGoldenrodYellow]y[/lightGoldenrodYellow]");
}

TEST_F(TagCommandsTest, AStoredColourTheBoxDoesNotHaveShowsWhiteAndIsKeptUntilAPick) {
    // One index past the box's 129 entries and one below its first.
    for (int stored : {500, -1}) {
        SCOPED_TRACE(stored);
        form.reset();
        Ini().WriteInteger(kColorSection, kColorIndex, stored);
        form = Make();
        // The earlier pointers went with the old window.
        box = form->findChild<QComboBox*>("ComboBoxColor");
        memo = form->Memo1;
        EXPECT_EQ(box->currentText(), "white");
        ASSERT_TRUE(form->RunSaveSettings());
        // The fallback 0 differs from both stored values, so a missing key fails here too. Saving
        // must not replace the stored index with that of the white shown in its place.
        EXPECT_EQ(Ini().ReadInteger(kColorSection, kColorIndex, 0), stored) << "nothing stored";
        SelectLines("one");
        form->Action(Command::Action27)->trigger();
        EXPECT_EQ(memo->Model().GetText(), "[white]one[/white]") << "never \"[]\" tags";
        // Applying the colour counts as a pick: now index 0, white, replaces the stored value.
        EXPECT_EQ(Ini().ReadInteger(kColorSection, kColorIndex, -1), 0);
    }
}

TEST_F(TagCommandsTest, WithNothingSelectedAColourIsOnlyRemembered) {
    memo->Model().SetText("one");
    box->setFocus();
    Pick(16);
    EXPECT_EQ(memo->Model().GetText(), "one");
    EXPECT_TRUE(m_sound.played.isEmpty());
    // Reading back the fallback -1 means no index was written.
    EXPECT_EQ(Ini().ReadInteger(kColorSection, kColorIndex, -1), -1);
    EXPECT_TRUE(box->hasFocus()) << "arrow keys go on choosing";
    memo->Model().SelectAll();
    QTest::keyClick(memo, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(memo->Model().GetText(), "[red]one[/red]");
}

TEST_F(TagCommandsTest, TheChosenColourSurvivesARestartAndWhiteIsTheDefault) {
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(box->currentText(), "white");
    memo->Model().SetText("x");
    // Without a selection the pick below would not be stored.
    memo->Model().SelectAll();
    Pick(47);
    form.reset();
    auto again = Make();
    EXPECT_EQ(again->findChild<QComboBox*>("ComboBoxColor")->currentText(), "royalBlue");
}

TEST_F(TagCommandsTest, TheBoxDrawsEveryNameInItsColour) {
    EXPECT_EQ(box->size(), QSize(113, 19));
    EXPECT_EQ(box->maxVisibleItems(), 24);
    EXPECT_FALSE(box->isEditable());
    EXPECT_EQ(box->count(), 129);
    // The fixture's file has two lines: white and gold; the rest is silver.
    box->showPopup();
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    const QImage shot = list->viewport()->grab().toImage();
    auto hasInk = [&](int row, QColor color) {
        // The rectangle is in logical pixels while the grabbed image is in device pixels, hence
        // the scaling by the pixel ratio in the loop.
        const QRect r = list->visualRect(box->model()->index(row, 0));
        EXPECT_EQ(r.height(), 13);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left() + 1; x < r.left() + 40; ++x)
                if (shot.pixelColor(x * shot.devicePixelRatio(), y * shot.devicePixelRatio()) ==
                    color)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasInk(1, QColor(255, 215, 0)));   // gold, from the file
    EXPECT_TRUE(hasInk(2, QColor(192, 192, 192))); // past the file's lines: silver
    // Row 2 must not take over the last colour read from the file.
    EXPECT_FALSE(hasInk(2, QColor(255, 215, 0)));
    // The chosen row has a black frame along its inside.
    const QRect chosen = list->visualRect(box->model()->index(0, 0));
    EXPECT_EQ(shot.pixelColor(chosen.left() + 5, chosen.top()), QColor(Qt::black));
    box->hidePopup();
    EXPECT_TRUE(memo->hasFocus()) << "closing the list gives the editor the keyboard";
}

} // namespace
