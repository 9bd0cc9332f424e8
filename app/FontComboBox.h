#pragma once
#include <QComboBox>

// The installed fonts in alphabetical order, each shown in its own face: a drop-down list, not
// a field, so nothing but an installed font can be chosen, and a stray turn of the mouse wheel
// changes nothing unless the box has the keyboard. The classic font names that the system maps
// onto an installed metric twin (Arial, Courier New, Times New Roman) are listed too, so that
// stored settings naming them are found.
//
// The window's first frame shows the chosen font only: the list of every family is made right
// after it (ListFamilies), or at once when the box is opened or takes the keyboard first.
class FontComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit FontComboBox(QWidget* parent = nullptr);
    // Chooses the family of that name (letter case ignored); false, with no entry chosen, when
    // there is none.
    bool SelectFamily(const QString& name);
    // Lists every family, the chosen one staying chosen; once.
    void ListFamilies();

protected:
    void showPopup() override;
    void focusInEvent(QFocusEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    // The name as the list spells it, or nothing when no such font is installed.
    QString Installed(const QString& name) const;
    void Add(const QString& family);
    bool m_listed = false;
};
