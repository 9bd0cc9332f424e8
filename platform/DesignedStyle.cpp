#include "platform/DesignedStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

DesignedStyle::DesignedStyle(const Look& look)
    // A style of the application's own kind beneath: the proxy owns its base, and the
    // application's style must stay the application's.
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), m_look(look) {}

namespace {

// What a style sheet did besides its rules, kept: the windows were designed so. Under a sheet,
// its widget and everything within took the application's palette for their kind, over any
// palette of their own; what was made inside after the sheet was set also took the
// application's font, while what was there before (the widget itself among them) kept its
// parent's. Every property is marked as the widget's own: one left unmarked would still come
// from the parent.
void TakeApplicationPalette(QWidget* root) {
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        QPalette palette = QApplication::palette(w);
        palette.setResolveMask(~QPalette::ResolveMask(0));
        w->setPalette(palette);
    }
}

void TakeApplicationFont(QWidget* w) {
    if (w->testAttribute(Qt::WA_SetFont))
        return;
    QFont font = QApplication::font(w);
    font.setResolveMask(QFont::AllPropertiesResolved);
    w->setFont(font);
}

} // namespace

void DesignedStyle::Give(QWidget* widget, const Look& look) {
    auto* style = new DesignedStyle(look);
    style->setParent(widget); // a widget whose style goes first falls back to the application's
    widget->setStyle(style);
    TakeApplicationPalette(widget);
}

void DesignedStyle::GiveCompactToolBar(QToolBar* bar) {
    auto* style = new DesignedStyle(Look{true, false, 0});
    style->setParent(bar);
    bar->setStyle(style);
    TakeApplicationPalette(bar);
    // The bar's sheet was set as it was made, after its own "more" button and before the
    // buttons and boxes put in it.
    const QList<QWidget*> own = bar->findChildren<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
    for (QWidget* child : bar->findChildren<QWidget*>()) {
        const bool madeWithTheBar = std::any_of(own.begin(), own.end(), [child](QWidget* w) {
            return w == child || w->isAncestorOf(child);
        });
        if (!madeWithTheBar)
            TakeApplicationFont(child);
        // Every button within (those of a spin box's arrows too) and every separator measures
        // itself by its own style.
        if (qobject_cast<QToolButton*>(child) || child->inherits("QToolBarSeparator"))
            child->setStyle(style);
    }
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
