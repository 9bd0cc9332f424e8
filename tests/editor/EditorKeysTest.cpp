/*
 * Sends real key events to an editor view and checks the text, caret, selection and scroll
 * position in the model behind it. Editing keys run from a table, one row a test, and each is also
 * undone and tried while read-only. Keys that depend on earlier ones, such as overwrite, bookmarks
 * and selection modes, have tests of their own in which the steps build on each other. The last
 * test checks which keys the view claims ahead of the window's shortcuts.
 */
#include "FakeClipboard.h"
#include "editor/EditorView.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class EditorKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(500, 300);
        view.show();
        view.setFocus();
        // The view has to be in the active window, or hasFocus() would be false.
        QApplication::setActiveWindow(&view);
    }
    TextModel& model() { return view.Model(); }
    // Declared before the view, which is given it on construction: members are made in this order
    // and destroyed in reverse.
    FakeClipboard clipboard;
    EditorView view{std::make_shared<TextModel>(), clipboard};
};

// Each editing key on a small text, with the caret (or selection) where the row says: the text
// it leaves, the caret after it, and that one undo brings the text back and that the key does
// nothing while the editor is read-only.
struct EditCase {
    const char* name;
    const char* text;
    // Positions are line and column, both from 0. Equal anchor and caret mean that nothing is
    // selected.
    TextPos anchor, caret;
    QKeyCombination key;
    const char* expected;
    TextPos caretAfter;
};

// GoogleTest finds this by its name and prints the row's name in a failure instead of its raw
// bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

// A name becomes part of the test's name, so it must be unique and hold only letters and digits.
// Lines are split by "\r\n", which counts for nothing in a column.
const EditCase kEditCases[] = {
    {"CtrlBackspaceDeletesTheWordBefore", "one two three", {0, 7}, {0, 7},
     QKeyCombination(Qt::ControlModifier, Qt::Key_Backspace), "one  three", {0, 4}},
    {"CtrlTDeletesTheWordAfter", "one two three", {0, 4}, {0, 4},
     QKeyCombination(Qt::ControlModifier, Qt::Key_T), "one three", {0, 4}},
    {"CtrlYDeletesTheCaretsLine", "a\r\nb\r\nc", {1, 1}, {1, 1},
     QKeyCombination(Qt::ControlModifier, Qt::Key_Y), "a\r\nc", {1, 0}},
    {"CtrlShiftYDeletesToTheLineEnd", "abcdef\r\nx", {0, 2}, {0, 2},
     QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Y), "ab\r\nx", {0, 2}},
    {"CtrlNBreaksTheLineAndTheCaretStays", "abcd", {0, 2}, {0, 2},
     QKeyCombination(Qt::ControlModifier, Qt::Key_N), "ab\r\ncd", {0, 2}},
    {"CtrlMIsEnter", "abcd", {0, 2}, {0, 2}, QKeyCombination(Qt::ControlModifier, Qt::Key_M),
     "ab\r\ncd", {1, 0}},
    {"ShiftTabRemovesOneIndentLevelBeforeTheCaret", "    x", {0, 4}, {0, 4},
     QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab), "  x", {0, 2}},
    {"ShiftTabUnindentsTheSelectedLines", "  a\r\n    b\r\nc", {0, 0}, {2, 0},
     QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab), "a\r\n  b\r\nc", {2, 0}},
    {"CtrlShiftIIndentsTheSelectedLines", "a\r\nb\r\nc", {0, 0}, {1, 1},
     QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_I), "  a\r\n  b\r\nc",
     {1, 3}},
    {"CtrlShiftUUnindentsTheCaretsLine", "  a", {0, 3}, {0, 3},
     QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_U), "a", {0, 1}},
    {"DeleteRemovesTheNextCharacter", "ab", {0, 0}, {0, 0}, QKeyCombination(Qt::Key_Delete), "b",
     {0, 0}},
    {"TabReachesTheEditorNotTheFocusChain", "ab", {0, 0}, {0, 0}, QKeyCombination(Qt::Key_Tab),
     "        ab", {0, 8}},
};

class EditKeys : public EditorKeysTest, public ::testing::WithParamInterface<EditCase> {};

// Runs one row twice: first writable, with the result and one undo checked, then read-only, where
// the text must stay as it was.
TEST_P(EditKeys, EditsAreUndoableAndRefusedWhileReadOnly) {
    const EditCase& c = GetParam();
    model().SetText(c.text);
    model().Select(c.anchor, c.caret);
    QTest::keyClick(&view, c.key.key(), c.key.keyboardModifiers());
    EXPECT_EQ(model().GetText(), c.expected);
    EXPECT_EQ(model().Caret(), c.caretAfter);
    // Tab and Shift+Tab would move the focus to another widget if the view let them through.
    EXPECT_TRUE(view.hasFocus());
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model().GetText(), c.text);

    // Text and selection are put back before the model becomes read-only, so the key press is the
    // one thing left to be refused.
    model().SetText(c.text);
    model().Select(c.anchor, c.caret);
    model().SetReadOnly(true);
    QTest::keyClick(&view, c.key.key(), c.key.keyboardModifiers());
    EXPECT_EQ(model().GetText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Keys, EditKeys, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorKeysTest, AltBackspaceUndoesAndShiftAltBackspaceRedoes) {
    QTest::keyClicks(&view, "ab");
    QTest::keyClick(&view, Qt::Key_Backspace, Qt::AltModifier);
    // Two typed characters go in one undo: typing in a row forms a single step.
    EXPECT_EQ(model().GetText(), "");
    QTest::keyClick(&view, Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(model().GetText(), "ab");
    QTest::keyClick(&view, Qt::Key_Insert, Qt::ControlModifier); // copy: nothing selected
    // A copy without a selection must leave the clipboard as it was, not put an empty text on it.
    EXPECT_FALSE(clipboard.content.has_value());
}

TEST_F(EditorKeysTest, InsertSwitchesToOverwriteAndTheCaretBecomesABlock) {
    model().SetText("abcd");
    model().MoveCaret({0, 1}, false);
    constexpr int thin = 2; // the insert-mode caret's width
    QTest::keyClick(&view, Qt::Key_Insert);
    EXPECT_TRUE(model().Overwrite());
    QTest::keyClicks(&view, "XY");
    // The caret stood after "a", so X and Y replace b and c.
    EXPECT_EQ(model().GetText(), "aXYd");
    QTest::keyClicks(&view, "ZW"); // past the end overwriting is typing
    // Z replaces the d; W finds nothing left to replace and is added.
    EXPECT_EQ(model().GetText(), "aXYZW");
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    // All four characters come back with one undo, the replaced ones and the added one alike.
    EXPECT_EQ(model().GetText(), "abcd");
    // Drawn as a block the width of a character, not as the thin bar.
    const QImage shot = view.viewport()->grab().toImage();
    // Counts dark pixels across the caret at half the line's height, in a strip of thin + 4 = 6
    // columns. The thin bar could give 2 at most, so more than that must be the block.
    const QPoint at = view.PointOf(model().Caret());
    int dark = 0;
    for (int x = at.x(); x < at.x() + thin + 4; ++x)
        dark += qGray(shot.pixel(x, at.y() + view.LineHeight() / 2)) < 128 ? 1 : 0;
    EXPECT_GT(dark, thin);
    QTest::keyClick(&view, Qt::Key_Insert);
    EXPECT_FALSE(model().Overwrite());
}

TEST_F(EditorKeysTest, BookmarksAreSetAndFoundAgainAndFollowTheirLine) {
    Text text;
    for (int i = 0; i < 50; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    model().SetText(text);
    model().MoveCaret({30, 2}, false);
    QTest::keyClick(&view, Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    // A layout may report Shift+1 as "!": it is still bookmark 1.
    model().MoveCaret({10, 0}, false);
    QTest::keyClick(&view, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(model().Caret(), (TextPos{10, 0}));
    // Lines added above move it down with its line.
    model().MoveCaret({0, 0}, false);
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(model().Caret().line, 11);
    // Setting it again on its own line clears it.
    QTest::keyClick(&view, Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(model().Bookmark(1).has_value());
}

TEST_F(EditorKeysTest, SelectionModesBracketsPagesAndScrolling) {
    model().SetText("[b]one[/b]\r\n(x (y) z)\r\nthird");
    model().MoveCaret({1, 0}, false);
    QTest::keyClick(&view, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    // The match for the bracket at column 0 is at column 8: the inner pair at 3 and 5 is counted
    // and passed over.
    EXPECT_EQ(model().Caret(), (TextPos{1, 8}));
    QTest::keyClick(&view, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(model().Caret(), (TextPos{1, 0}));
    // Column 2 is the "]" of "[b]", so square brackets are matched too, here backwards.
    model().MoveCaret({0, 2}, false);
    QTest::keyClick(&view, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(model().Caret(), (TextPos{0, 0}));

    // Line mode selects whole lines; column mode a block; normal mode a stream.
    QTest::keyClick(&view, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    model().MoveCaret({0, 3}, false);
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    // The caret went from 0,3 to 1,3, yet both lines are taken whole, with their line breaks.
    EXPECT_EQ(model().SelText(), "[b]one[/b]\r\n(x (y) z)\r\n");
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    // The ends are now 0,3 and 1,5, and the block takes columns 3 and 4 of each line.
    EXPECT_EQ(model().SelText(), "on\r\n(y");
    QTest::keyClick(&view, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    // Changing the mode leaves both ends in place. The same two positions are now read as running
    // text, from 0,3 through the line break to 1,5.
    EXPECT_EQ(model().SelText(), "one[/b]\r\n(x (y");

    Text many;
    for (int i = 0; i < 200; ++i)
        many += "row\r\n";
    model().SetText(many);
    // The number of whole lines that fit in the view; a page key moves the caret by this many.
    const int page = view.viewport()->height() / view.LineHeight();
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(model().Caret().line, page);
    QTest::keyClick(&view, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(model().Caret().line, 2 * page);
    // With Shift the anchor stays where the first page ended, so the second page is selected.
    EXPECT_EQ(model().Anchor().line, page);
    QTest::keyClick(&view, Qt::Key_PageUp);
    EXPECT_EQ(model().Caret().line, page);
    QTest::keyClick(&view, Qt::Key_PageDown, Qt::ControlModifier);
    // With Ctrl the caret goes to the last line that is wholly visible, page - 1 below the top
    // one.
    EXPECT_EQ(model().Caret().line, view.TopLine() + page - 1);
    QTest::keyClick(&view, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(model().Caret().line, view.TopLine());
    // Ctrl+Down scrolls; the caret follows only when it would leave the view.
    const int top = view.TopLine();
    QTest::keyClick(&view, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(view.TopLine(), top + 1);
    EXPECT_GE(model().Caret().line, view.TopLine());
}

// Qt sends ShortcutOverride before it looks for a matching shortcut. A widget that accepts it gets
// the key as an ordinary press, and the shortcut does not fire.
TEST_F(EditorKeysTest, EveryTableKeyIsClaimedByTheEditorAndNothingElseIs) {
    for (const KeyBinding& b : EditorKeys::Table()) {
        QKeyEvent override(QEvent::ShortcutOverride, b.key.key(), b.key.keyboardModifiers());
        // A new event starts out accepted, so it is ignored first; otherwise the check would pass
        // without the view doing anything.
        override.ignore();
        QApplication::sendEvent(&view, &override);
        EXPECT_TRUE(override.isAccepted()) << QKeySequence(b.key).toString().toStdString();
    }
    // These must be left to the window. F5 and Ctrl+Space, for instance, are its tag commands,
    // which would stop working if the view claimed them.
    for (auto key : {QKeyCombination(Qt::Key_F5), QKeyCombination(Qt::ControlModifier, Qt::Key_R),
                     QKeyCombination(Qt::ControlModifier, Qt::Key_Delete),
                     QKeyCombination(Qt::ControlModifier, Qt::Key_Space)}) {
        QKeyEvent override(QEvent::ShortcutOverride, key.key(), key.keyboardModifiers());
        override.ignore();
        QApplication::sendEvent(&view, &override);
        EXPECT_FALSE(override.isAccepted()) << QKeySequence(key).toString().toStdString();
    }
}

} // namespace
