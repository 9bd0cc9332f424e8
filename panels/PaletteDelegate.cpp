/*
 * Draws palette entries for item views and, through the static DrawEntry, for callers that have a
 * painter but no model. paint() turns a model row into a name and a colour and leaves all drawing
 * to DrawEntry, so both uses share one routine and differ in the look of a selected entry.
 */
#include "panels/PaletteDelegate.h"

#include "markup/PaletteColors.h"

#include "platform/DrawEdge.h"

#include <QPainter>

namespace {
const QColor kNeutralSelection(214, 214, 214);
} // namespace

// Only a reference is kept, so the palette must outlive the delegate. Colours are looked up at
// each paint, so a changed one shows at the next repaint.
PaletteDelegate::PaletteDelegate(const PaletteColors& palette, QObject* parent)
    : QStyledItemDelegate(parent), m_palette(palette) {}

void PaletteDelegate::DrawEntry(QPainter& p, const QRect& rect, const QString& name,
                                TColor textColor, TColor background, bool selected, bool focused,
                                const QFont& font, Selection look) {
    const bool neutral = selected && look == Selection::Neutral;
    // The painter belongs to the caller. The clip, font, pen and composition mode set below must
    // not leak into the next row.
    p.save();
    // Selected, a name in its own colour may not read on the selection's colour (navy on
    // blue): it stands in black on a neutral grey, and its colour in a swatch beside it.
    p.fillRect(rect, neutral    ? kNeutralSelection
                     : selected ? ToQColor(clHighlight)
                                : ToQColor(background));
    p.setClipRect(rect);
    QFont regular = font;
    regular.setBold(false);
    regular.setItalic(false);
    regular.setUnderline(false);
    p.setFont(regular);
    int left = 1;
    if (neutral) {
        // In a 13 pixel row the side is 9 and the swatch starts 2 pixels down and 2 in. The name
        // then starts at 14, three pixels after the swatch.
        const int side = std::max(4, rect.height() - 4);
        const QRect swatch(rect.left() + 2, rect.top() + (rect.height() - side) / 2, side, side);
        p.fillRect(swatch, ToQColor(textColor));
        p.setPen(Qt::black);
        // A one pixel outline reaches one pixel beyond the rectangle's width and height, so it is
        // shrunk to stay inside.
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
        left = side + 5;
    }
    p.setPen(neutral ? QColor(Qt::black) : ToQColor(textColor));
    p.drawText(rect.adjusted(left, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               name);
    if (selected || focused) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    if (focused) {
        // The platform's dotted focus rectangle over the frame.
        QPen dots(Qt::white, 1, Qt::DotLine);
        p.setPen(dots);
        // White XORed with the black frame gives white, so the dots stand out while the gaps stay
        // black.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    p.restore();
}

void PaletteDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The row is the palette index, so the model must list the entries in palette order.
    const auto k = static_cast<size_t>(index.row());
    const TColor text = m_palette.Color(k);
    DrawEntry(*painter, option.rect, index.data().toString(), text, clBackground,
              option.state & QStyle::State_Selected, option.state & QStyle::State_HasFocus,
              option.font);
}

QSize PaletteDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), kItemHeight};
}
