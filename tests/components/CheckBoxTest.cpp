/*
 * Checks the check box control in two ways: its values and signals through simulated input, and
 * its look through single pixels of an off-screen image. The painting tests change the settings,
 * call Render() again and compare pixels exactly, so they fix the geometry to the pixel. Most
 * positions follow from the default size of 97 x 17 with a 13-pixel box at the left.
 * DrawGradient() is tested apart from the control.
 */
#include "components/zkCheckBox.h"
#include "platform/DrawEdge.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Paints straight into an image through PaintTo(), so no window has to be shown. The magenta fill
// makes a pixel the control leaves unpainted stand out from its own colours.
QImage Render(TzkCheckBox& box) {
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    box.PaintTo(p);
    return image;
}

QColor At(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

const QColor kFace = ToQColor(clBtnFace);

TEST(CheckBoxModel, TheConstructorsValues) {
    TzkCheckBox box;
    EXPECT_EQ(box.size(), QSize(97, 17));
    EXPECT_FALSE(box.Checked());
    EXPECT_TRUE(box.Caption().isEmpty());
    EXPECT_EQ(box.Background().Gradient().ColorBegin(), clBtnFace);
    EXPECT_EQ(box.Background().Gradient().Direction(), gdHorizontal);
    EXPECT_EQ(box.Frame().Width(), 0);
    EXPECT_EQ(box.Frame().Color(), clGray);
    EXPECT_TRUE(box.Box().Ctl3D());
    EXPECT_EQ(box.Box().Width(), 13);
    EXPECT_EQ(box.Box().Height(), 13);
    EXPECT_EQ(box.Box().Alignment(), abLeftJustify);
    EXPECT_EQ(box.Box().Gradient().ColorBegin(), clWhite);
    EXPECT_EQ(box.Box().Frame().Color(), clGray);
    EXPECT_EQ(box.Check().Color(), clBlack);
    EXPECT_EQ(box.Check().Style(), csMark);
    EXPECT_EQ(box.AlignmentCaption().X(), taCenter);
    EXPECT_EQ(box.AlignmentCaption().Y(), taVCenter);
    EXPECT_TRUE(box.LuminousCaption().Active());
    EXPECT_EQ(box.LuminousCaption().Color(), clWhite);
    // The options are a set of bits, one for a side, as 1 << olcBottom further down shows; 0x0F
    // has the four lowest set.
    EXPECT_EQ(box.LuminousCaption().Options(), 0x0F);
    EXPECT_FALSE(box.TabStop());
    // The nested parts name the control itself as their owner, even Indent, which sits one level
    // deeper inside Box.
    EXPECT_EQ(box.Box().Owner(), &box);
    EXPECT_EQ(box.Box().Indent().Owner(), &box);
    EXPECT_EQ(box.Information().Owner(), &box);
}

// Records the signals in the order they come, with the state each one saw. The steps build on each
// other: every block starts from the checked state the one before it left.
TEST(CheckBoxModel, EveryAssignmentFiresAndInputTogglesAsTheRulesSay) {
    TzkCheckBox box;
    box.show();
    QStringList events;
    QObject::connect(&box, &TzkCheckBox::OnSetChecked,
                     [&](TzkCheckBox*, bool v) { events << QStringLiteral("set %1").arg(v); });
    QObject::connect(&box, &TzkCheckBox::OnClick, [&] { events << "click"; });
    // Writes down Checked() at the moment of the signal, which shows whether the toggle has
    // happened yet.
    QObject::connect(&box, &TzkCheckBox::OnMouseUp, [&](Qt::MouseButton, QPoint) {
        events << QStringLiteral("up %1").arg(box.Checked());
    });
    QObject::connect(&box, &TzkCheckBox::OnDblClick, [&] { events << "dbl"; });
    box.SetChecked(false); // the same value still fires
    EXPECT_EQ(events, QStringList{"set 0"});
    events.clear();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    // The toggle comes last: a handler of OnClick or OnMouseUp that reads Checked() gets the value
    // from before the click.
    EXPECT_EQ(events, QStringList({"click", "up 0", "set 1"}))
        << "OnClick and OnMouseUp see the old state";
    events.clear();
    QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseClick(&box, Qt::MiddleButton, {}, QPoint(5, 5));
    // The right and middle buttons toggle too, but without OnClick. The box starts checked, so the
    // first release sees 1 and sets 0, and the second sees 0 and sets 1.
    EXPECT_EQ(events, QStringList({"up 1", "set 0", "up 0", "set 1"}));
    events.clear();
    // Pressed on the control, released outside: a toggle without OnClick.
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(5, 5));
    // x = 300 lies well outside the control's 97 columns. The release still arrives because Qt
    // sends it to the widget that took the press.
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(300, 5));
    EXPECT_EQ(events, QStringList({"up 1", "set 0"}));
    events.clear();
    // A double click toggles twice.
    QTest::mouseDClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    // It was unchecked before the double click, so two toggles bring it back there.
    EXPECT_FALSE(box.Checked());
    EXPECT_TRUE(events.contains("dbl"));
    // Enter released toggles, Space does not.
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_FALSE(box.Checked());
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_TRUE(box.Checked());
    // Disabled: no input at all.
    QSignalSpy enabled(&box, &TzkCheckBox::OnSetEnabled);
    box.setEnabled(false);
    EXPECT_EQ(enabled.count(), 1);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    // Still checked from the Enter key above: the click changed nothing.
    EXPECT_TRUE(box.Checked());
}

TEST(CheckBoxPaint, DrawGradientSegmentsAndErrors) {
    QImage image(13, 3, QImage::Format_RGB32);
    QPainter p(&image);
    DrawGradient(p, QRect(0, 0, 13, 3), true, {clRed, clBlue});
    EXPECT_EQ(image.pixelColor(0, 1), QColor(255, 0, 0));
    // Column 6 is halfway along the 12 steps from column 0 to column 12: 255 * 6 / 12 = 127.5, cut
    // to 127 in both channels. The last column gets the last colour exactly.
    EXPECT_EQ(image.pixelColor(6, 1), QColor(127, 0, 127));
    EXPECT_EQ(image.pixelColor(12, 1), QColor(0, 0, 255));
    try {
        // A gradient needs two colours or more; a single one throws instead of filling flat.
        DrawGradient(p, QRect(0, 0, 13, 3), true, {clRed});
        FAIL() << "no error";
    } catch (const EMathError& e) {
        EXPECT_EQ(e.Message(), "Укажите не менее двух цветов!");
    }
    // A one-pixel area is the first colour, not a division by zero.
    DrawGradient(p, QRect(5, 0, 1, 3), true, {clLime, clBlue});
    // With one column there are zero steps between first and last, which is why this width needs a
    // case of its own.
    EXPECT_EQ(image.pixelColor(5, 0), QColor(0, 255, 0));
    // Three colours: the segments share their boundary line.
    QImage rows(1, 17, QImage::Format_RGB32);
    QPainter q(&rows);
    DrawGradient(q, QRect(0, 0, 1, 17), false, {clRed, clLime, clBlue});
    // Rows 0 to 16 make two segments of eight steps. Row 8 ends the first and begins the second,
    // so it is pure lime.
    EXPECT_EQ(rows.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(rows.pixelColor(0, 8), QColor(0, 255, 0));
    EXPECT_EQ(rows.pixelColor(0, 16), QColor(0, 0, 255));
}

TEST(CheckBoxPaint, TheDefaultControl) {
    TzkCheckBox box;
    const QImage image = Render(box);
    EXPECT_EQ(At(image, 40, 8), kFace) << "flat button-face background";
    EXPECT_EQ(At(image, 96, 0), kFace);
    // A 13 x 12 box at the left, rows 2 to 13, with a sunken edge: dark outer top-left,
    // white inside.
    EXPECT_EQ(At(image, 0, 2), ToQColor(clBtnShadow));
    EXPECT_EQ(At(image, 12, 1), kFace) << "row 1 is above the box";
    EXPECT_EQ(At(image, 12, 14), kFace) << "row 14 is below it";
    EXPECT_EQ(At(image, 1, 3), ToQColor(cl3DDkShadow));
    EXPECT_EQ(At(image, 6, 8), QColor(Qt::white));
    EXPECT_EQ(At(image, 12, 13), ToQColor(clBtnHighlight)) << "light bottom-right";
    EXPECT_EQ(At(image, 13, 8), kFace) << "13 columns wide";
}

// Tests each shape in coordinates relative to the box, with the box checked so that there is a
// shape to paint.
TEST(CheckBoxPaint, TheCheckShapes) {
    TzkCheckBox box;
    box.Box().SetCtl3D(false); // no edge over the shape
    box.Check().SetColor(clRed);
    box.SetChecked(true);
    // The box is centred in the control's height: (17 - 13) / 2 = 2.
    const QRect r = box.Box().BoxRect();
    const int l = r.left(), t = r.top();
    ASSERT_EQ(t, 2);
    const QColor red(255, 0, 0);
    // Compares with pure red, so a pixel blended by smoothing would not count as lit.
    auto lit = [&](const QImage& image, int x, int y) { return At(image, l + x, t + y) == red; };

    // A square inset by 4 on every side: 13 - 4 - 4 leaves columns and rows 4 to 8. The loop
    // covers the whole box, so a stray pixel fails as well.
    box.Check().SetStyle(csRectangle);
    QImage image = Render(box);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x)
            EXPECT_EQ(lit(image, x, y), x >= 4 && x < 9 && y >= 4 && y < 9) << x << "," << y;

    // The mark goes down from the left to its low point near 5,9 and up again to the right, where
    // column 9 is lit and column 10 is not.
    box.Check().SetStyle(csMark);
    image = Render(box);
    EXPECT_TRUE(lit(image, 3, 5));
    EXPECT_TRUE(lit(image, 5, 9));
    for (int y : {2, 3, 4})
        EXPECT_FALSE(lit(image, 10, y)) << "each line stops before its end point";
    EXPECT_TRUE(lit(image, 6, 6));
    EXPECT_TRUE(lit(image, 9, 3));
    EXPECT_TRUE(lit(image, 9, 5));

    // Besides the main diagonal from 3,3 to 9,9 there is the opposite one, whose tested points
    // both satisfy x + y = 11.
    box.Check().SetStyle(csCross);
    image = Render(box);
    EXPECT_TRUE(lit(image, 3, 3));
    EXPECT_TRUE(lit(image, 9, 9));
    EXPECT_TRUE(lit(image, 8, 3));
    EXPECT_TRUE(lit(image, 3, 8));
    EXPECT_FALSE(lit(image, 6, 1));

    // The tips lie 3 pixels from the centre 6,6. A pixel belongs to the rhombus when its
    // horizontal and vertical distances add up to 3 at most: 10,6 gives 4, and 8,4 gives 2 + 2 =
    // 4, so both stay unlit.
    box.Check().SetStyle(csRhombus);
    image = Render(box);
    EXPECT_TRUE(lit(image, 6, 3));
    EXPECT_TRUE(lit(image, 6, 9));
    EXPECT_TRUE(lit(image, 3, 6));
    EXPECT_TRUE(lit(image, 9, 6));
    EXPECT_FALSE(lit(image, 10, 6));
    EXPECT_FALSE(lit(image, 8, 4));

    // The centre is filled, but the point 3,3, which the cross lights, is not.
    box.Check().SetStyle(csEllipse);
    image = Render(box);
    EXPECT_TRUE(lit(image, 6, 6));
    EXPECT_FALSE(lit(image, 3, 3));

    // A picture instead of a shape.
    QPixmap picture(4, 4);
    picture.fill(Qt::green);
    // The style is still csEllipse, which would make the centre red. Green there shows that a
    // picture takes precedence over the style.
    box.Check().SetBitmap(picture);
    image = Render(box);
    EXPECT_EQ(At(image, l + 6, t + 6), QColor(Qt::green));
}

TEST(CheckBoxPaint, FramesAndTheBoxBorder) {
    TzkCheckBox box;
    // The box's own frame is drawn only while the 3D edge is off, so that is switched off first.
    box.Box().SetCtl3D(false);
    box.Box().Frame().SetWidth(1);
    box.Box().Frame().SetColor(clBlue);
    QImage image = Render(box);
    EXPECT_EQ(At(image, 0, 2), QColor(0, 0, 255)) << "a flat frame instead of the edge";
    EXPECT_EQ(At(image, 12, 13), QColor(0, 0, 255));
    EXPECT_EQ(At(image, 6, 8), QColor(Qt::white));
    box.Box().SetCtl3D(true); // the box frame is then ignored
    image = Render(box);
    EXPECT_EQ(At(image, 0, 2), ToQColor(clBtnShadow));
    box.Frame().SetWidth(2);
    box.Frame().SetColor(clRed);
    image = Render(box);
    EXPECT_EQ(At(image, 1, 1), QColor(255, 0, 0)) << "the outer frame, two pixels";
    // In a control of 97 x 17 the frame's two pixels cover columns 95 and 96 and rows 15 and 16,
    // so this is its inner corner.
    EXPECT_EQ(At(image, 95, 15), QColor(255, 0, 0));
    EXPECT_EQ(box.Box().BoxRect().left(), 2) << "the box moves in by the frame";
}

// Finds the caption by brightness instead of exact pixels, because the glyph shapes depend on the
// font installed. What is checked is how text, halo and line heights relate to each other.
TEST(CheckBoxPaint, CaptionPlacesAndTheHalo) {
    TzkCheckBox box;
    box.resize(120, 40);
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the text the same height whatever the screen's resolution.
    font.setPixelSize(11);
    box.setFont(font);
    // Both ends of the gradient are the same grey, which falls between the two thresholds below
    // and so counts neither as text nor as halo.
    box.Background().Gradient().SetColorBegin(clGray);
    box.Background().Gradient().SetColorEnd(clGray);
    box.SetCaption({QStringLiteral("Ab")});
    const QFontMetrics fm(font);
    // The rows holding text (dark) or halo (light) pixels, on the grey background.
    auto inkRows = [&](const QImage& image, bool dark) {
        // Columns before 20 are skipped, because the box there has dark and white pixels of its
        // own. Both results stay -1 when no pixel matches.
        int top = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 20; x < image.width(); ++x) {
                const int g = qGray(image.pixel(x, y));
                if (dark ? g < 60 : g > 220) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
            }
        return std::pair(top, bottom);
    };
    // Halo in white on all four sides; text black on top of it.
    box.LuminousCaption().SetOptions(1 << olcBottom);
    QImage image = Render(box);
    const auto [textTop, textBottom] = inkRows(image, true);
    const auto [haloTop, haloBottom] = inkRows(image, false);
    ASSERT_GE(textTop, 0);
    // The halo is the text drawn again one pixel off, so with the bottom side alone it ends one
    // row below the text.
    EXPECT_EQ(haloBottom, textBottom + 1) << "only a shadow below";
    EXPECT_GT(haloTop, textTop - 1);
    box.LuminousCaption().SetActive(false);
    image = Render(box);
    // The bottom option is still set; Active alone decides whether a halo is drawn.
    EXPECT_EQ(inkRows(image, false).first, -1) << "no halo at all";
    // Two lines centred on the control's height: the first starts at 20 - TotalH / 2.
    box.SetCaption({QStringLiteral("A"), QStringLiteral("B")});
    image = Render(box);
    // Half of the height 40, less half of the two lines. With a line height of 13 that would be 20
    // - 26 / 2 = 7.
    const int expectedTop = 20 - (2 * fm.height()) / 2;
    const auto [twoTop, twoBottom] = inkRows(image, true);
    EXPECT_GE(twoTop, expectedTop);
    // The first line's ink must begin within its ascent, and ink must also reach below the first
    // line, which proves the second was drawn.
    EXPECT_LT(twoTop, expectedTop + fm.ascent());
    EXPECT_GT(twoBottom, expectedTop + fm.height());
}

} // namespace
