#include "panels/ColorBox.h"

#include "markup/Palette.h"
#include "markup/PaletteColors.h"
#include "panels/PaletteDelegate.h"
#include "platform/DesignedStyle.h"
#include "platform/DrawEdge.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

ColorBox::ColorBox(const PaletteColors& palette, QWidget* parent)
    : QComboBox(parent), m_palette(palette) {
    setEditable(false);
    setMaxVisibleItems(24);
    for (std::string_view name : Palette::kNames)
        addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    setItemDelegate(new PaletteDelegate(m_palette, this));
    connect(&m_palette, &PaletteColors::Changed, this, [this] { update(); });
    QPalette pal = view()->palette();
    pal.setColor(QPalette::Base, ToQColor(clBackground));
    view()->setPalette(pal);
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The style's own list would ignore the number of rows to show.
    DesignedStyle::Give(this, DesignedStyle::Look{false, true, 0});
}

void ColorBox::hidePopup() {
    // Only a list that was open closes: the box's own teardown hides it too, and then nobody
    // must hear of it.
    const bool wasOpen = view()->isVisible();
    QComboBox::hidePopup();
    if (wasOpen)
        emit PopupClosed();
}

void ColorBox::paintEvent(QPaintEvent*) {
    // The frame and the arrow by the style; the chosen entry drawn as the list draws it.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int k = currentIndex();
    if (k < 0)
        return;
    const TColor text = m_palette.Color(static_cast<size_t>(k));
    PaletteDelegate::DrawEntry(painter, field, currentText(), text, clBackground, hasFocus(),
                               hasFocus(), font(), PaletteDelegate::Selection::Classic);
}

void ColorBox::wheelEvent(QWheelEvent* e) {
    if (hasFocus())
        QComboBox::wheelEvent(e);
    else
        e->ignore();
}
