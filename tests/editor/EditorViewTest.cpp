/*
 * Drives a real, shown editor widget with synthetic key, mouse, drag and scroll events, then
 * checks the model's text and selection, the fake clipboard, or pixels grabbed from the viewport.
 * Keys are sent to the view and mouse events to its viewport, while expected positions go through
 * PointOf and PosAt, so no test hard-codes the font's metrics. The fixtures build a new view,
 * model and clipboard for each test. The tests of very long lines build their own views, some of
 * them two, to compare a line edited in place with the same text set in one go.
 */
#include "editor/EditorView.h"
#include "FakeClipboard.h"

#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class EditorViewTest : public ::testing::Test {
protected:
    // The fixed size matters to the tests that read pixels: one samples x = 200, which has to lie
    // inside the viewport. Focus and activation are for the key tests.
    void SetUp() override {
        view.resize(500, 300);
        view.show();
        view.setFocus();
        QApplication::setActiveWindow(&view);
    }
    TextModel& model() { return view.Model(); }
    // In a Qt scroll area the viewport, not the view around it, receives mouse events and is what
    // gets painted, so clicks and grabs use this, and their coordinates are the ones PointOf
    // returns.
    QWidget* vp() { return view.viewport(); }
    // Only vertically is this the middle. Across, it is two pixels right of the column's left
    // edge, so that a hit which goes to the nearer edge still gives col and not col + 1.
    QPoint CellCenter(int64_t line, int64_t col) {
        const QPoint p = view.PointOf({line, col});
        return p + QPoint(2, view.LineHeight() / 2);
    }
    // Declared before the view because members are built in order and the view's constructor takes
    // it; destruction runs the other way, so the view goes first.
    FakeClipboard clipboard;
    EditorView view{std::make_shared<TextModel>(), clipboard};
};

// One event goes out for each of the seven characters. The first letter becomes A8 and the euro
// sign 88, while the Greek alpha has no place in the code page and arrives as a question mark, yet
// still raises its event.
TEST_F(EditorViewTest, TypedCharactersArriveAsCodePage1251AndRaiseTheKeyEvent) {
    QSignalSpy typed(&view, &EditorView::CharTyped);
    for (QChar c : QString::fromUtf8("Ёж ok\xE2\x82\xAC\xCE\xB1")) { // Ёж ok€α
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&view, &press);
    }
    EXPECT_EQ(model().GetText(), "\xA8\xE6 ok\x88?");
    EXPECT_EQ(typed.count(), 7);
    // Command keys type nothing and raise nothing.
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Backspace);
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(typed.count(), 7);
}

TEST_F(EditorViewTest, ReservedKeysNeverReachTheEditor) {
    model().SetText("abc");
    // With everything selected, a space that got through would replace the text and a delete would
    // empty it, so the final comparison catches either.
    model().SelectAll();
    const std::vector<QKeyCombination> keys = {
        QKeyCombination(Qt::Key_F5), QKeyCombination(Qt::Key_F4),
        QKeyCombination(Qt::ControlModifier, Qt::Key_R),
        QKeyCombination(Qt::ControlModifier, Qt::Key_Space),
        QKeyCombination(Qt::ShiftModifier, Qt::Key_Space),
        QKeyCombination(Qt::AltModifier, Qt::Key_Space),
        QKeyCombination(Qt::ControlModifier, Qt::Key_Delete),
        // One the editor's own table has too: the window's claim wins.
        QKeyCombination(Qt::ControlModifier, Qt::Key_Y)};
    QList<QKeySequence> reserved;
    for (auto key : keys)
        reserved.append(QKeySequence(key));
    view.SetReservedKeys(reserved);
    for (auto key : keys) {
        QKeyEvent override(QEvent::ShortcutOverride, key.key(), key.keyboardModifiers());
        // Qt events start out accepted. Clearing the flag first means that only a view claiming
        // the key could set it again.
        override.ignore();
        QApplication::sendEvent(&view, &override);
        EXPECT_FALSE(override.isAccepted());
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(),
                        key.key() == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(&view, &press);
        // Here the flag is left as it starts, so false means the view passed the key on, which
        // lets a parent window handle it.
        EXPECT_FALSE(press.isAccepted());
    }
    EXPECT_EQ(model().GetText(), "abc");
}

TEST_F(EditorViewTest, StandardKeystrokes) {
    QTest::keyClicks(&view, "one two");
    QTest::keyClick(&view, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(model().SelText(), "one two");
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.content, Text("one two"));
    QTest::keyClick(&view, Qt::Key_End);
    // From the end of the text, one word back selects columns 4 to 7, and the cut then leaves "one
    // " with its blank.
    QTest::keyClick(&view, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(model().SelText(), "two");
    QTest::keyClick(&view, Qt::Key_Delete, Qt::ShiftModifier); // cut
    EXPECT_EQ(model().GetText(), "one ");
    EXPECT_EQ(clipboard.content, Text("two"));
    QTest::keyClick(&view, Qt::Key_Insert, Qt::ShiftModifier); // paste
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(model().GetText(), "one twotwo");
    // Two pastes came before this, and one undo takes back just the second: each paste is an undo
    // step of its own.
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model().GetText(), "one two");
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(model().GetText(), "one twotwo");
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(model().SelText(), "one twotwo");
    // Read-only: typing, cut, paste and undo do nothing; copy still works.
    model().SetReadOnly(true);
    QTest::keyClicks(&view, "x");
    QTest::keyClick(&view, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model().GetText(), "one twotwo");
    // The selection made by Ctrl+A has to outlive the refused edits, or this copy would not yield
    // the full text.
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.content, Text("one twotwo"));
}

// The middle line has two columns, so the caret cannot stand at 10 there; the wanted column is
// remembered and used again on the third line. The first line is 14 characters and two trailing
// blanks, hence End stops at 14 and then at 16.
TEST_F(EditorViewTest, VerticalMovesKeepTheColumnAndEndKeyIsEnhanced) {
    model().SetText("long line here  \r\nab\r\nanother long line");
    model().MoveCaret({0, 10}, false);
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(model().Caret(), (TextPos{2, 10}));
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(model().Caret().col, 14); // last non-blank first
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(model().Caret().col, 16);
}

TEST_F(EditorViewTest, MouseSelectsByClickDragDoubleAndTripleClick) {
    model().SetText("alpha beta gamma\r\nsecond line");
    QTest::mouseClick(vp(), Qt::LeftButton, {}, CellCenter(0, 6));
    EXPECT_EQ(model().Caret(), (TextPos{0, 6}));
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::ShiftModifier, CellCenter(0, 10));
    EXPECT_EQ(model().SelText(), "beta");
    // The press that follows must come at the same spot and soon after this double click to count
    // as the third click.
    QTest::mouseDClick(vp(), Qt::LeftButton, {}, CellCenter(0, 12));
    EXPECT_EQ(model().SelText(), "gamma");
    QTest::mousePress(vp(), Qt::LeftButton, {}, CellCenter(0, 12));
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, CellCenter(0, 12));
    EXPECT_EQ(model().SelText(), "alpha beta gamma\r\n"); // triple click: the line
    // Drag from one place to another.
    QTest::mouseClick(vp(), Qt::LeftButton, {}, CellCenter(1, 0)); // clear
    // After the triple click the first line is selected, and dragging from inside a selection
    // moves text, so without the clearing click above this press would not begin a new selection.
    QTest::mousePress(vp(), Qt::LeftButton, {}, CellCenter(0, 0));
    // A move has no button of its own; the left button given as held is what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, CellCenter(1, 6), vp()->mapToGlobal(CellCenter(1, 6)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp(), &move);
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, CellCenter(1, 6));
    EXPECT_EQ(model().SelText(), "alpha beta gamma\r\nsecond");
}

TEST_F(EditorViewTest, AltDragSelectsAColumnBlock) {
    model().SetText("abcdef\r\nabcdef\r\nabcdef");
    QTest::mousePress(vp(), Qt::LeftButton, Qt::AltModifier, CellCenter(0, 1));
    QMouseEvent move(QEvent::MouseMove, CellCenter(2, 3), vp()->mapToGlobal(CellCenter(2, 3)),
                     Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    QApplication::sendEvent(vp(), &move);
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::AltModifier, CellCenter(2, 3));
    EXPECT_EQ(model().Mode(), SelectionMode::Column);
    EXPECT_EQ(model().SelText(), "bc\r\nbc\r\nbc");
}

// The press lands at column 1, inside the selected "one ". The drop at column 13 is counted in the
// text as it was before the move; once the four characters are gone, that place is column 9, the
// end of "two three".
TEST_F(EditorViewTest, DraggingTheSelectionMovesIt) {
    model().SetText("one two three");
    model().Select({0, 0}, {0, 4});
    QTest::mousePress(vp(), Qt::LeftButton, {}, CellCenter(0, 1));
    QMouseEvent move(QEvent::MouseMove, CellCenter(0, 13), vp()->mapToGlobal(CellCenter(0, 13)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp(), &move);
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, CellCenter(0, 13));
    EXPECT_EQ(model().GetText(), "two threeone ");
}

TEST_F(EditorViewTest, SpecialCharactersChangeTheViewNotTheText) {
    model().SetText("a b\tc");
    // Keeps the caret at column 0, out of the columns measured below.
    model().MoveCaret({0, 0}, false);
    // Dark pixels within the cell of a column (a tab's cell reaches to its tab stop).
    auto inkIn = [&](const QImage& image, int64_t col) {
        const QPoint from = view.PointOf({0, col});
        const QPoint to = view.PointOf({0, col + 1});
        int ink = 0;
        for (int x = from.x() + 1; x < std::max(to.x(), from.x() + 6); ++x)
            for (int y = 1; y < view.LineHeight() - 1; ++y)
                ink += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return ink;
    };
    const QImage plain = vp()->grab().toImage();
    model().SetOptions(model().Options() | eoShowSpecialChars);
    const QImage special = vp()->grab().toImage();
    // The space gets its dot, the tab its guillemet, the line's end its pilcrow; the letters
    // stay as they were.
    for (int64_t col : {1, 3, 5}) {
        EXPECT_EQ(inkIn(plain, col), 0) << col;
        EXPECT_GT(inkIn(special, col), 0) << col;
    }
    for (int64_t col : {2, 4})
        EXPECT_EQ(inkIn(plain, col), inkIn(special, col)) << col;
    EXPECT_EQ(model().GetText(), "a b\tc");
}

TEST_F(EditorViewTest, PaintsTheCurrentLineYellowAndTheSelectionBlack) {
    // The middle line is empty, so the pixel sampled at x = 200 is background and no glyph can
    // cover it.
    model().SetText("x\r\n\r\nabc");
    model().MoveCaret({1, 0}, false);
    const QImage img = vp()->grab().toImage();
    const int y = view.PointOf({1, 0}).y() + view.LineHeight() / 2;
    EXPECT_EQ(img.pixelColor(200, y), QColor(Qt::yellow));
    model().Select({2, 0}, {2, 3});
    const QImage sel = vp()->grab().toImage();
    const QPoint a = view.PointOf({2, 0});
    // One pixel in from the cell's corner lies above and beside the letter, so this reads the
    // selection's background.
    EXPECT_EQ(sel.pixelColor(a.x() + 1, a.y() + 1), QColor(Qt::black));
}

TEST_F(EditorViewTest, AHugeTextScrollsToItsEnd) {
    Text big;
    for (int i = 0; i < 300000; ++i)
        big += "line " + std::to_string(i) + "\r\n";
    model().SetText(big);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(model().CaretLine(), 299999);
    EXPECT_GE(view.verticalScrollBar()->value(), 299990 - 20);
    vp()->grab(); // paints only what is visible
    EXPECT_EQ(model().Line(299999), "line 299999");
}

} // namespace

namespace {

TEST(EditorViewHuge, AFiftyMegabyteSingleLineShowsAndEdits) {
    FakeClipboard clipboard;
    EditorView view(std::make_shared<TextModel>(), clipboard);
    view.resize(500, 300);
    view.show();
    Text line(50u << 20, 'x');
    // A NUL and an FF byte inside the line must neither cut it short nor change; the comparison
    // with Save at the end covers both.
    line[1000] = '\0';
    line[2000] = '\xFF';
    view.Model().Load(line);
    view.viewport()->grab();
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(view.Model().Caret().col, static_cast<int64_t>(line.size()));
    view.viewport()->grab(); // scrolled to the far end of the line
    QTest::keyClicks(&view, "ab");
    EXPECT_EQ(view.Model().Lines().LineLength(0), static_cast<int64_t>(line.size()) + 2);
    // A single undo has to remove both typed letters, so a run of typing is one step, and the 50
    // MB line must come back byte for byte.
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view.Model().Save(), line);
}

// A long line being typed in, held by the store in two parts around the place typed at, is
// shown, measured and hit exactly as the same text set afresh, on the slow paths too (tabs, a
// proportional font, a selection across the place); and showing it closes nothing up.
TEST(EditorViewHuge, ALongLineTypedInShowsAndPlacesAsTheSameTextSetAfresh) {
    FakeClipboard clipboard;
    EditorView typed(std::make_shared<TextModel>(), clipboard);
    EditorView fresh(std::make_shared<TextModel>(), clipboard);
    Text line;
    while (line.size() < 300000)
        line += "WiWi mm\tll \xC6\xE8 ";
    typed.Model().SetText("first\r\n" + line + "\r\nlast");
    // The last place typed at is column 4000, which leaves the line's split there: inside the
    // selection from 3990 to 4010 and inside the columns probed from 3950 on.
    for (const int64_t col : {5000, 3000, 4000}) {
        typed.Model().MoveCaret({1, col}, false);
        typed.Model().TypeText("[b]x");
    }
    fresh.Model().SetText(typed.Model().GetText());
    for (EditorView* view : {&typed, &fresh}) {
        view->resize(500, 300);
        view->SetEditorFont("Arial", 14);
        view->Model().Select({1, 3990}, {1, 4010});
        view->show();
        // Scrolls sideways to the selection; otherwise the two images would show only the start of
        // the line and miss the split.
        view->EnsureCaretVisible();
    }
    // Read after all the setup, so that only painting and placing are measured. The counter is
    // static and covers both views' stores.
    const int64_t closed = LineStore::GapsClosed();
    EXPECT_TRUE(typed.viewport()->grab().toImage() == fresh.viewport()->grab().toImage());
    for (int64_t col = 3950; col <= 4060; col += 3) {
        ASSERT_EQ(typed.PointOf({1, col}), fresh.PointOf({1, col})) << col;
        const QPoint at = fresh.PointOf({1, col}) + QPoint(1, 2);
        ASSERT_EQ(typed.PosAt(at, false), fresh.PosAt(at, false)) << col;
        // Agreement alone would pass if both views were wrong in the same way, so the column is
        // also checked against the one asked for.
        ASSERT_EQ(typed.PosAt(at, false).col, col) << col;
    }
    EXPECT_EQ(LineStore::GapsClosed(), closed) << "showing the line closed it up";
}

// Beyond the end of a long line (its positions kept every 1024 columns, the last step running
// on in blanks) a point is the line's end, or a column beyond it where those are wanted.
TEST(EditorViewHuge, APointBeyondTheEndOfALongLineIsItsEnd) {
    FakeClipboard clipboard;
    EditorView view(std::make_shared<TextModel>(), clipboard);
    view.resize(500, 300);
    view.show();
    // Lengths lie just short of, just past and between multiples of 1024, so that some points fall
    // in the next step: 2040 + 20 = 2060 passes 2048, and 300000 + 40 passes 300032, while 1500 +
    // 40 stays within its step.
    for (const int64_t length : {1023, 1025, 1500, 2040, 2047, 300000}) {
        view.Model().SetText(Text(static_cast<size_t>(length), 'w') + "\r\nshort");
        for (const int64_t beyond : {1, 3, 20, 40}) {
            const QPoint at = view.PointOf({0, length + beyond}) + QPoint(1, 2);
            EXPECT_EQ(view.PosAt(at, false).col, length) << length << " + " << beyond;
            EXPECT_EQ(view.PosAt(at, true).col, length + beyond) << length << " + " << beyond;
        }
    }
}

} // namespace

namespace {

// Does without the focus and activation of the first fixture, as its tests send no keys.
class EditorViewMoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(500, 300);
        view.show();
    }
    FakeClipboard clipboard;
    EditorView view{std::make_shared<TextModel>(), clipboard};
};

TEST_F(EditorViewMoreTest, AProportionalFontPlacesTheCaretWhereTheCharacterIs) {
    view.SetEditorFont("Arial", 14);
    const Text line = "WiWi mm\tll \xC6\xE8";
    view.Model().SetText(line);
    // Runs up to and including the line's length, so the position after the last character is
    // checked as well.
    for (int64_t col = 0; col <= static_cast<int64_t>(line.size()); ++col) {
        const QPoint at = view.PointOf({0, col});
        // Just right of a character's left edge is still that character's column.
        EXPECT_EQ(view.PosAt(at + QPoint(1, 2), false).col, col) << col;
    }
    EXPECT_LT(view.PointOf({0, 1}).x() - view.PointOf({0, 0}).x(),
              view.PointOf({0, 2}).x() - view.PointOf({0, 1}).x() + 20); // W wider than i, sanely
    // The first difference is the width of W, the second that of i. In a fixed-pitch font they
    // would be equal and this would fail, so it also shows that the font was really applied.
    EXPECT_GT(view.PointOf({0, 1}).x() - view.PointOf({0, 0}).x(),
              view.PointOf({0, 2}).x() - view.PointOf({0, 1}).x());
}

// Qt's mime data reports text when it holds only URLs, so a view treating this as a text drop
// would insert the path; the unchanged text rules that out.
TEST_F(EditorViewMoreTest, DroppedFilesAreAcceptedAndChangeNothing) {
    view.Model().SetText("text");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/some file.txt")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(view.Model().GetText(), "text");
}

TEST_F(EditorViewMoreTest, DraggingTheScrollThumbShowsTheTopLine) {
    Text text;
    for (int i = 0; i < 1000; ++i)
        text += "line\r\n";
    view.Model().SetText(text);
    QScrollBar* bar = view.verticalScrollBar();
    // Holding the slider down makes the next change of position a thumb drag, during which the
    // hint is read. Positions count from 0 and the hint from 1, so 499 reads as 500. The thousand
    // lines keep 499 within the bar's range, beyond which Qt would clamp it.
    bar->setSliderDown(true);
    bar->setSliderPosition(499);
    EXPECT_EQ(view.ScrollHintText(), "Строка: 500");
    bar->setSliderDown(false);
    EXPECT_EQ(view.TopLine(), 499);
}

} // namespace
