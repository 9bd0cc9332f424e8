#pragma once
#include <QFontComboBox>

// The installed fonts in alphabetical order, each shown in its own face: a drop-down list, not
// a field, so nothing but an installed font can be chosen, and a stray turn of the mouse wheel
// changes nothing unless the box has the keyboard. The classic font names that the system maps
// onto an installed metric twin (Arial, Courier New, Times New Roman) are listed too, so that
// stored settings naming them are found.
class FontComboBox : public QFontComboBox {
    Q_OBJECT
public:
    explicit FontComboBox(QWidget* parent = nullptr);
    // Chooses the family of that name (letter case ignored); false, with no entry chosen, when
    // there is none.
    bool SelectFamily(const QString& name);

protected:
    void wheelEvent(QWheelEvent* e) override;
};
