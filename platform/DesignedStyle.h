#pragma once
#include <QProxyStyle>

class QToolBar;
class QWidget;

// The few looks the windows once took from style sheets, given by a style instead. A style
// sheet puts its widget and every child under the toolkit's style-sheet machinery: three small
// rules cost the start 9 million instructions of the window's thread and 0.6 MB. Each look is
// given to the widgets that had its rule, and measures and draws exactly as the rule did, down
// to what a sheet did besides its rules: the application's palette for its widget and all
// within, the application's font for what was made inside after it.
class DesignedStyle : public QProxyStyle {
public:
    struct Look {
        // No spacing between items, separators 5 pixels wide, buttons padded by one pixel
        // ("QToolBar { spacing: 0px; } QToolBar::separator { width: 5px; }
        //  QToolButton { padding: 1px; margin: 0px; }").
        bool compactToolBar = false;
        // A combo box drops a plain list ("QComboBox { combobox-popup: 0; }").
        bool listPopup = false;
        // Rows of a list this high ("QListWidget::item { height: 13px; }"); 0: the style's.
        int itemHeight = 0;
    };

    // A compact toolbar: the bar and every button and separator in it (call once it is
    // filled).
    static void GiveCompactToolBar(QToolBar* bar);
    // `widget` takes `look` (its children keep the application's style; call once it is
    // made, with its children).
    static void Give(QWidget* widget, const Look& look);

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;

private:
    explicit DesignedStyle(const Look& look);
    Look m_look;
};
