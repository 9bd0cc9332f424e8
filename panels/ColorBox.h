#pragma once
#include "platform/TColor.h"

class PaletteColors;

#include <QComboBox>
#include <vector>

// The colour box: a drop-down list of the palette, each name drawn in its colour, 24 entries
// shown when it is dropped down; only its entries can be chosen. It says when its list closes,
// so that the keyboard can go back to the editor.
class ColorBox : public QComboBox {
    Q_OBJECT
public:
    ColorBox(const PaletteColors& palette, QWidget* parent);

    void hidePopup() override;

signals:
    void PopupClosed();

protected:
    void paintEvent(QPaintEvent* e) override;
    // A stray wheel turn over the box must not colour the selection.
    void wheelEvent(QWheelEvent* e) override;

private:
    const PaletteColors& m_palette;
};
