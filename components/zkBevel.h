#pragma once
#include "components/TypeProperty.h"

#include <QWidget>
#include <cstdint>

// Edge styles of a ring; a set of them is held in one byte, bit n for the member of ordinal n.
enum TSetBorderBevel : uint8_t {
    bbRaisedOuter,
    bbSunkenOuter,
    bbRaisedInner,
    bbSunkenInner,
    bbOuter,
    bbInner,
    bbRaised,
    bbSunken
};
using TBorderBevel = uint8_t;
// Sides; a set in one byte, bit n for ordinal n (not the order of the side flags).
enum TSetBorders : uint8_t { bLeft, bRight, bTop, bBottom, bDiagonal };
using TBorders = uint8_t;

constexpr uint8_t SetOf(std::initializer_list<int> members) {
    uint8_t set = 0;
    for (int m : members)
        set = static_cast<uint8_t>(set | (1u << m));
    return set;
}

// A double 3-D frame along chosen sides of its rectangle. It paints only the two rings, never
// its interior, so whatever lies behind shows through. `BorderInner` is drawn on the boundary
// and `BorderOuter` `BorderWidth` pixels inside it (the names are historical).
class TzkBevel : public QWidget {
    Q_OBJECT
public:
    explicit TzkBevel(QWidget* parent = nullptr);

    TTypeProperty& Information() { return m_information; }
    TBorderBevel BorderInner() const { return m_borderInner; }
    TBorderBevel BorderOuter() const { return m_borderOuter; }
    int BorderWidth() const { return m_borderWidth; }
    TBorders Borders() const { return m_borders; }
    void SetBorderInner(TBorderBevel value);
    void SetBorderOuter(TBorderBevel value);
    void SetBorderWidth(int value);
    void SetBorders(TBorders value);

    // The edge-drawing flags a set stands for.
    static unsigned EdgeFlags(TBorderBevel set);
    static unsigned SideFlags(TBorders set);

signals:
    void OnMouseDown(Qt::MouseButton button, QPoint pos);
    void OnDblClick();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    TTypeProperty m_information;
    TBorderBevel m_borderInner;
    TBorderBevel m_borderOuter;
    int m_borderWidth = 2;
    TBorders m_borders;
};
