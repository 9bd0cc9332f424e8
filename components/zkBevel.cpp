/*
 * Paints two nested edge rings and reports mouse presses and double clicks as signals. The styles
 * and sides are kept as one-byte sets; paintEvent translates them through EdgeFlags and SideFlags
 * into the bits that DrawEdge takes. Each setter stores its value and schedules a repaint.
 */
#include "components/zkBevel.h"

#include "platform/DrawEdge.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Indexed by the ordinals of TSetBorderBevel, so the two orders must stay in step. The default
// inner set is 1 + 4 = 5, which picks entries 0 and 2, BDR_RAISEDOUTER and BDR_RAISEDINNER.
constexpr unsigned kEdgeBits[8] = {BDR_RAISEDOUTER, BDR_SUNKENOUTER, BDR_RAISEDINNER,
                                   BDR_SUNKENINNER, BDR_OUTER,       BDR_INNER,
                                   BDR_RAISED,      BDR_SUNKEN};
// Indexed by the ordinals of TSetBorders in the same way.
constexpr unsigned kSideBits[5] = {BF_LEFT, BF_RIGHT, BF_TOP, BF_BOTTOM, BF_DIAGONAL};
} // namespace

TzkBevel::TzkBevel(QWidget* parent)
    : QWidget(parent), m_borderInner(SetOf({bbRaisedOuter, bbRaisedInner})),
      m_borderOuter(SetOf({bbSunkenOuter, bbSunkenInner})),
      m_borders(SetOf({bLeft, bRight, bTop, bBottom})) {
    m_information.SetOwner(this);
    m_information.SetDescription(QStringLiteral("TzkBevel"));
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    resize(50, 50);
}

void TzkBevel::SetBorderInner(TBorderBevel value) {
    m_borderInner = value;
    update();
}
void TzkBevel::SetBorderOuter(TBorderBevel value) {
    m_borderOuter = value;
    update();
}
void TzkBevel::SetBorderWidth(int value) {
    m_borderWidth = value;
    update();
}
void TzkBevel::SetBorders(TBorders value) {
    m_borders = value;
    update();
}

unsigned TzkBevel::EdgeFlags(TBorderBevel set) {
    unsigned flags = 0;
    for (int i = 0; i < 8; ++i)
        if (set & (1u << i))
            flags |= kEdgeBits[i];
    return flags;
}

unsigned TzkBevel::SideFlags(TBorders set) {
    unsigned flags = 0;
    for (int i = 0; i < 5; ++i)
        if (set & (1u << i))
            flags |= kSideBits[i];
    return flags;
}

void TzkBevel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const unsigned sides = SideFlags(m_borders);
    // With the default width of 2, a 255 by 215 bevel gets its second ring on a 251 by 211
    // rectangle at (2, 2).
    QRect r(0, 0, width(), height());
    DrawEdge(p, r, EdgeFlags(m_borderInner), sides);
    // Shrinking past the middle leaves an empty rectangle, and nothing is drawn there.
    r.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    DrawEdge(p, r, EdgeFlags(m_borderOuter), sides);
}

void TzkBevel::mousePressEvent(QMouseEvent* e) {
    // The base handler is not called, so the press stays accepted and does not go on to the
    // parent.
    emit OnMouseDown(e->button(), e->position().toPoint());
}

void TzkBevel::mouseDoubleClickEvent(QMouseEvent*) {
    emit OnDblClick();
}
