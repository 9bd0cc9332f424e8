/*
 * Paints a bevel as up to two nested one-pixel rings. DrawEdge splits the flags into an outer and
 * an inner part, and Ring strokes the chosen sides of each in that part's colour pair. The bounds
 * shrink between the two calls, so the outer ring has to come first.
 */
#include "platform/DrawEdge.h"

#include <QPainter>

QColor ToQColor(TColor color) {
    const TColor rgb = ColorToRgb(color);
    return QColor(ColorRed(rgb), ColorGreen(rgb), ColorBlue(rgb));
}

namespace {

struct EdgeColors {
    TColor topLeft;
    TColor bottomRight;
};

EdgeColors OuterColors(unsigned part) {
    if (part & BDR_SUNKENOUTER)
        return {clBtnShadow, clBtnHighlight};
    return {cl3DLight, cl3DDkShadow};
}

EdgeColors InnerColors(unsigned part) {
    if (part & BDR_SUNKENINNER)
        return {cl3DDkShadow, cl3DLight};
    return {clBtnHighlight, clBtnShadow};
}

// One ring of one pixel on the boundary of [l, r) x [t, b).
void Ring(QPainter& p, int l, int t, int r, int b, EdgeColors colors, unsigned sides) {
    if (r <= l || b <= t)
        return;
    p.setPen(ToQColor(colors.topLeft));
    // Stops one pixel short and leaves the corner to the bottom line: with t = 0 and b = 10 it
    // covers rows 0 to 8. At height 1 the end is held at t.
    if (sides & BF_LEFT)
        p.drawLine(l, t, l, b - 2 >= t ? b - 2 : t);
    if (sides & BF_TOP)
        p.drawLine(l, t, r - 2 >= l ? r - 2 : l, t);
    p.setPen(ToQColor(colors.bottomRight));
    if (sides & BF_RIGHT)
        p.drawLine(r - 1, t, r - 1, b - 1);
    if (sides & BF_BOTTOM)
        p.drawLine(l, b - 1, r - 1, b - 1);
}

} // namespace

void DrawEdge(QPainter& painter, const QRect& rect, unsigned edge, unsigned sides) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    int l = rect.left(), t = rect.top();
    int r = l + rect.width(), b = t + rect.height();
    const unsigned outer = edge & BDR_OUTER;
    const unsigned inner = edge & BDR_INNER;
    if (outer) {
        Ring(painter, l, t, r, b, OuterColors(outer), sides);
        // Only a side that was drawn moves inwards, so on an omitted side the inner ring still
        // reaches the boundary of the rectangle.
        if (sides & BF_LEFT)
            ++l;
        if (sides & BF_TOP)
            ++t;
        if (sides & BF_RIGHT)
            --r;
        if (sides & BF_BOTTOM)
            --b;
    }
    if (inner)
        Ring(painter, l, t, r, b, InnerColors(inner), sides);
    painter.restore();
}
