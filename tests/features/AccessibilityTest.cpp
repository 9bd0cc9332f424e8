/*
 * Drives the editor through Qt's accessibility interfaces and checks the answers against the text
 * model behind it. One test reads text, caret, selection and screen places; the other edits and
 * then tries the same on a read-only model. Both rest on one mapping: the model parts lines with
 * two characters, \r\n, and the interface counts them as a single offset.
 */
#include "MainWindowFixture.h"
#include "features/accessibility/EditorAccessible.h"

#include <QAccessible>

namespace {

// The editor as a screen reader reads it: lines parted by one line feed, offsets counted so.
class EditorAccessibleTest : public ShownMainWindowTest {
protected:
    QAccessibleTextInterface* Text() {
        QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(memo);
        EXPECT_NE(editor, nullptr);
        EXPECT_EQ(editor->role(), QAccessible::EditableText);
        return editor->textInterface();
    }
};

TEST_F(EditorAccessibleTest, ReadsTheTextByCharacterWordAndLine) {
    memo->Model().SetText("\xCF\xF0\xE8\xE2\xE5\xF2 world\r\n\r\nlast line"); // Привет
    QAccessibleTextInterface* text = Text();
    ASSERT_NE(text, nullptr);
    // "Привет world" is 12, its break 1, the empty line's break 1 and "last line" 9, which makes
    // 23; counting \r\n as two would give 25.
    EXPECT_EQ(text->characterCount(), 23);
    EXPECT_EQ(text->text(0, 23), QStringLiteral("Привет world\n\nlast line"));
    // The end offset is exclusive: "world" takes 7 to 11, the two breaks 12 and 13, and "la" 14
    // and 15.
    EXPECT_EQ(text->text(7, 16), QStringLiteral("world\n\nla"));
    int from = 0, to = 0;
    EXPECT_EQ(text->textAtOffset(8, QAccessible::WordBoundary, &from, &to), QStringLiteral("world"));
    EXPECT_EQ(std::pair(from, to), std::pair(7, 12));
    EXPECT_EQ(text->textAtOffset(2, QAccessible::LineBoundary, &from, &to),
              QStringLiteral("Привет world\n"));
    // A line includes its own break, so the first ends at 13 and not at 12.
    EXPECT_EQ(std::pair(from, to), std::pair(0, 13));
    // The line after the first is the empty one, so its whole text is its break.
    EXPECT_EQ(text->textAfterOffset(2, QAccessible::LineBoundary, &from, &to), QStringLiteral("\n"));
    EXPECT_EQ(text->textAtOffset(20, QAccessible::LineBoundary, &from, &to),
              QStringLiteral("last line"));
    EXPECT_EQ(text->textBeforeOffset(20, QAccessible::LineBoundary, &from, &to),
              QStringLiteral("\n"));
    EXPECT_EQ(text->textAtOffset(12, QAccessible::CharBoundary, &from, &to), QStringLiteral("\n"));
    // The caret and the selection, both ways.
    memo->Model().MoveCaret({2, 4}, false);
    // The third line starts at offset 14, and column 4 brings it to 18.
    EXPECT_EQ(text->cursorPosition(), 18);
    text->setCursorPosition(8);
    EXPECT_EQ(memo->Model().Caret(), (TextPos{0, 8}));
    text->setSelection(0, 14, 18);
    EXPECT_EQ(memo->Model().SelText(), "last");
    int start = 0, end = 0;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(14, 18));
    // Places on the screen and back.
    const QRect rect = text->characterRect(7);
    EXPECT_GT(rect.width(), 0);
    EXPECT_EQ(text->offsetAtPoint(rect.center()), 7);
}

TEST_F(EditorAccessibleTest, EditsAsTheReaderAsksUnlessReadOnly) {
    memo->Model().SetText("one\r\ntwo");
    QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(memo);
    QAccessibleEditableTextInterface* editable = editor->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    // Offset 4 is the start of "two", as "one" and its break take 0 to 3. The line feed handed in
    // has to arrive in the model as \r\n, and the Cyrillic letters as single bytes.
    editable->insertText(4, QStringLiteral("новая\n"));
    EXPECT_EQ(memo->Model().GetText(), "one\r\n\xED\xEE\xE2\xE0\xFF\r\ntwo");
    // Four offsets remove five characters of the model: "one" and the whole \r\n, never half a
    // break.
    editable->deleteText(0, 4);
    EXPECT_EQ(memo->Model().GetText(), "\xED\xEE\xE2\xE0\xFF\r\ntwo");
    memo->Model().SetReadOnly(true);
    EXPECT_TRUE(editor->state().readOnly);
    editable->replaceText(0, 5, QStringLiteral("x"));
    EXPECT_EQ(memo->Model().GetText(), "\xED\xEE\xE2\xE0\xFF\r\ntwo") << "refused, as typing is";
}

} // namespace
