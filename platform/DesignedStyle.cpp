#include "platform/DesignedStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>

DesignedStyle::DesignedStyle(const Look& look)
    // A style of the application's own kind beneath: the proxy owns its base, and the
    // application's style must stay the application's.
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), m_look(look) {}

namespace {

// A widget under a style sheet, and everything within it, takes the application's font and
// palette for its kind instead of its parent's: the windows were designed so, and keep it.
void TakeApplicationFontAndPalette(QWidget* widget) {
    QList<QWidget*> all = widget->findChildren<QWidget*>();
    all.prepend(widget);
    // Every property marked as the widget's own: one left unmarked would still come from
    // the parent.
    for (QWidget* w : all) {
        if (!w->testAttribute(Qt::WA_SetFont)) {
            QFont font = QApplication::font(w);
            font.setResolveMask(QFont::AllPropertiesResolved);
            w->setFont(font);
        }
        if (!w->testAttribute(Qt::WA_SetPalette)) {
            QPalette palette = QApplication::palette(w);
            palette.setResolveMask(~QPalette::ResolveMask(0));
            w->setPalette(palette);
        }
    }
}

} // namespace

void DesignedStyle::Give(QWidget* widget, const Look& look) {
    auto* style = new DesignedStyle(look);
    style->setParent(widget); // a widget whose style goes first falls back to the application's
    widget->setStyle(style);
    TakeApplicationFontAndPalette(widget);
}

void DesignedStyle::GiveCompactToolBar(QToolBar* bar) {
    auto* style = new DesignedStyle(Look{true, false, 0});
    style->setParent(bar);
    bar->setStyle(style);
    TakeApplicationFontAndPalette(bar);
    // Buttons (the toolkit's own "more" button among them) and separators measure themselves
    // by their own style.
    for (QWidget* child : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (qobject_cast<QToolButton*>(child) || child->inherits("QToolBarSeparator"))
            child->setStyle(style);
}

int DesignedStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const {
    if (m_look.compactToolBar) {
        // A rule that sets a bar's spacing gives it a box, and a box of no margin, padding or
        // border: no frame and no margin around the items.
        if (metric == PM_ToolBarItemSpacing || metric == PM_ToolBarFrameWidth ||
            metric == PM_ToolBarItemMargin)
            return 0;
        if (metric == PM_ToolBarSeparatorExtent)
            return 5;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize DesignedStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                      const QSize& size, const QWidget* widget) const {
    // A padded button is its contents, three pixels the toolkit adds to every tool button a
    // rule gives a box, the padding and the style's own frame around. Such a button makes no
    // room of its own for a drop-down arrow: the arrow is drawn within.
    if (m_look.compactToolBar && type == CT_ToolButton) {
        QSize contents = size;
        const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (tool && (tool->features & QStyleOptionToolButton::MenuButtonPopup))
            contents.rwidth() -= pixelMetric(PM_MenuButtonIndicator, option, widget);
        return contents + QSize(3 + 2 + 2, 3 + 2 + 2);
    }
    if (m_look.itemHeight > 0 && type == CT_ItemViewItem) {
        QSize item = QProxyStyle::sizeFromContents(type, option, size, widget);
        item.setHeight(m_look.itemHeight);
        return item;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int DesignedStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
    if (m_look.listPopup && hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
