#pragma once
#include "platform/TColor.h"

class PaletteColors;

#include <QStyledItemDelegate>
#include <vector>

// Draws a palette entry as the colour box and the palette list show it: the name in its own
// colour, one pixel in from the left at the top of its row, on the highlight colour when it is
// the chosen entry and on the control's background otherwise, with a black frame inside the
// row when it is chosen or has the focus. Every row is 13 pixels high.
class PaletteDelegate : public QStyledItemDelegate {
public:
    static constexpr int kItemHeight = 13;

    PaletteDelegate(const PaletteColors& palette, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // How a selected entry is drawn: in a list, black on a neutral grey with its colour in a
    // swatch (a dark name stays readable); in the closed box, in its colour on the selection's.
    enum class Selection : uint8_t { Neutral, Classic };
    // One entry in its item rectangle.
    static void DrawEntry(QPainter& painter, const QRect& rect, const QString& name,
                          TColor textColor, TColor background, bool selected, bool focused,
                          const QFont& font, Selection look = Selection::Neutral);

private:
    const PaletteColors& m_palette;
};
