/*
 * Draws edges into a small image and reads single pixels back, to pin down which system colour
 * lands on which side and in which ring. Draw() fills the image with magenta first, so a pixel
 * that is still magenta was not painted. Most probes sit at x = 4 or y = 3, clear of the corners
 * where two sides meet.
 */
#include "platform/DrawEdge.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage Draw(unsigned edge, unsigned sides, QSize size = {10, 8}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    DrawEdge(p, QRect(QPoint(0, 0), size), edge, sides);
    return image;
}

QColor At(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

TEST(DrawEdge, RaisedEdgeIsLightTopLeftDarkBottomRight) {
    // The image is 10 by 8, so the outer ring is x = 0 and 9, y = 0 and 7, and the inner ring x =
    // 1 and 8, y = 1 and 6.
    const QImage img = Draw(EDGE_RAISED, BF_RECT);
    EXPECT_EQ(At(img, 0, 3), ToQColor(cl3DLight));      // outer left
    EXPECT_EQ(At(img, 4, 0), ToQColor(cl3DLight));      // outer top
    EXPECT_EQ(At(img, 9, 3), ToQColor(cl3DDkShadow));   // outer right
    EXPECT_EQ(At(img, 4, 7), ToQColor(cl3DDkShadow));   // outer bottom
    EXPECT_EQ(At(img, 9, 0), ToQColor(cl3DDkShadow));   // top-right corner is the dark side's
    EXPECT_EQ(At(img, 1, 3), ToQColor(clBtnHighlight)); // inner left
    EXPECT_EQ(At(img, 8, 3), ToQColor(clBtnShadow));    // inner right
    EXPECT_EQ(At(img, 4, 6), ToQColor(clBtnShadow));    // inner bottom
    EXPECT_EQ(At(img, 4, 3), QColor(Qt::magenta));      // interior untouched
}

TEST(DrawEdge, SunkenAndSingleParts) {
    const QImage sunken = Draw(EDGE_SUNKEN, BF_RECT);
    // This is not the raised edge with its sides exchanged: there the dark side has cl3DDkShadow
    // outside and clBtnShadow inside, here it is the other way round.
    EXPECT_EQ(At(sunken, 0, 3), ToQColor(clBtnShadow));
    EXPECT_EQ(At(sunken, 9, 3), ToQColor(clBtnHighlight));
    EXPECT_EQ(At(sunken, 1, 3), ToQColor(cl3DDkShadow));
    EXPECT_EQ(At(sunken, 8, 3), ToQColor(cl3DLight));
    // Only an inner part: one pixel, on the boundary.
    const QImage innerOnly = Draw(BDR_RAISEDINNER, BF_RECT);
    EXPECT_EQ(At(innerOnly, 0, 3), ToQColor(clBtnHighlight));
    EXPECT_EQ(At(innerOnly, 1, 3), QColor(Qt::magenta));
}

TEST(DrawEdge, OnlyChosenSides) {
    const QImage img = Draw(EDGE_RAISED, BF_LEFT | BF_BOTTOM);
    EXPECT_EQ(At(img, 4, 0), QColor(Qt::magenta));
    EXPECT_EQ(At(img, 9, 3), QColor(Qt::magenta));
    EXPECT_EQ(At(img, 0, 3), ToQColor(cl3DLight));
    EXPECT_EQ(At(img, 4, 7), ToQColor(cl3DDkShadow));
    const QImage none = Draw(EDGE_RAISED, 0);
    for (int y = 0; y < none.height(); ++y)
        for (int x = 0; x < none.width(); ++x)
            ASSERT_EQ(At(none, x, y), QColor(Qt::magenta));
}

} // namespace
