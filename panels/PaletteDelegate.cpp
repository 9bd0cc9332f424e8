#include "panels/PaletteDelegate.h"

#include "markup/PaletteColors.h"

#include "platform/DrawEdge.h"

#include <QPainter>

PaletteDelegate::PaletteDelegate(const PaletteColors& palette, QObject* parent)
    : QStyledItemDelegate(parent), m_palette(palette) {}

void PaletteDelegate::DrawEntry(QPainter& p, const QRect& rect, const QString& name,
                                TColor textColor, TColor background, bool selected, bool focused,
                                const QFont& font) {
    p.save();
    p.fillRect(rect, ToQColor(selected ? clHighlight : background));
    p.setClipRect(rect);
    QFont regular = font;
    regular.setBold(false);
    regular.setItalic(false);
    regular.setUnderline(false);
    p.setFont(regular);
    p.setPen(ToQColor(textColor));
    p.drawText(rect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
    if (selected || focused) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    if (focused) {
        // The platform's dotted focus rectangle over the frame.
        QPen dots(Qt::white, 1, Qt::DotLine);
        p.setPen(dots);
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    p.restore();
}

void PaletteDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const auto k = static_cast<size_t>(index.row());
    const TColor text = m_palette.Color(k);
    DrawEntry(*painter, option.rect, index.data().toString(), text, clBackground,
              option.state & QStyle::State_Selected, option.state & QStyle::State_HasFocus,
              option.font);
}

QSize PaletteDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), kItemHeight};
}
