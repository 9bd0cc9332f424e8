#include "components/zkBevel.h"
#include "platform/DrawEdge.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage Render(TzkBevel& bevel) {
    QImage img(bevel.size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    bevel.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// The pixels along a row of the image at half height.
std::vector<QColor> Row(const QImage& img) {
    std::vector<QColor> row;
    for (int x = 0; x < img.width(); ++x)
        row.push_back(img.pixelColor(x, img.height() / 2));
    return row;
}

TEST(Bevel, DefaultsDrawARaisedRingThenASunkenOneAndLeaveTheInsideAlone) {
    TzkBevel bevel;
    EXPECT_EQ(bevel.size(), QSize(50, 50));
    EXPECT_EQ(bevel.BorderWidth(), 2);
    EXPECT_EQ(TzkBevel::EdgeFlags(bevel.BorderInner()), unsigned(EDGE_RAISED));
    EXPECT_EQ(TzkBevel::EdgeFlags(bevel.BorderOuter()), unsigned(EDGE_SUNKEN));
    EXPECT_EQ(TzkBevel::SideFlags(bevel.Borders()), unsigned(BF_RECT));
    bevel.resize(20, 12);
    const auto row = Row(Render(bevel));
    const std::vector<QColor> expectedLeft = {ToQColor(cl3DLight), ToQColor(clBtnHighlight),
                                              ToQColor(clBtnShadow), ToQColor(cl3DDkShadow)};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(row[i], expectedLeft[i]) << i;
    // From the right edge inwards: dark shadow, shadow, then the sunken ring's highlight, light.
    EXPECT_EQ(row[19], ToQColor(cl3DDkShadow));
    EXPECT_EQ(row[18], ToQColor(clBtnShadow));
    EXPECT_EQ(row[17], ToQColor(clBtnHighlight));
    EXPECT_EQ(row[16], ToQColor(cl3DLight));
    for (int x = 4; x < 16; ++x)
        EXPECT_EQ(row[x], QColor(Qt::magenta)) << x;
}

TEST(Bevel, SettingsChangeWhatIsDrawn) {
    TzkBevel bevel;
    bevel.resize(20, 12);
    bevel.SetBorderInner(0); // no ring on the boundary
    auto row = Row(Render(bevel));
    EXPECT_EQ(row[0], QColor(Qt::magenta));
    EXPECT_EQ(row[2], ToQColor(clBtnShadow));
    bevel.SetBorderInner(SetOf({bbRaisedOuter, bbRaisedInner}));
    bevel.SetBorderWidth(0); // the inner ring lands on the outer one
    row = Row(Render(bevel));
    EXPECT_EQ(row[0], ToQColor(clBtnShadow));
    EXPECT_EQ(row[1], ToQColor(cl3DDkShadow));
    bevel.SetBorders(SetOf({bLeft, bRight, bBottom})); // no top side
    const QImage noTop = Render(bevel);
    EXPECT_EQ(noTop.pixelColor(10, 0), QColor(Qt::magenta));
    bevel.SetBorders(0);
    bevel.SetBorderWidth(30); // wider than half: nothing inside to draw
    const QImage none = Render(bevel);
    EXPECT_EQ(none.pixelColor(0, 6), QColor(Qt::magenta));
}

} // namespace
