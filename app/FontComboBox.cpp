#include "app/FontComboBox.h"

#include <QFontInfo>
#include <QStringListModel>
#include <QWheelEvent>

FontComboBox::FontComboBox(QWidget* parent) : QFontComboBox(parent) {
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus); // the wheel only with the keyboard here
    auto* list = qobject_cast<QStringListModel*>(model());
    if (!list)
        return;
    QStringList families = list->stringList();
    const QString fallback = QFontInfo(QFont(QStringLiteral("NoSuchFamilyAtAll"))).family();
    for (const char* classic : {"Arial", "Courier New", "Times New Roman"}) {
        const QString name = QString::fromLatin1(classic);
        const QString resolved = QFontInfo(QFont(name)).family();
        if (!families.contains(name, Qt::CaseInsensitive) && resolved != fallback)
            families.append(name);
    }
    families.sort(Qt::CaseInsensitive);
    list->setStringList(families);
}

bool FontComboBox::SelectFamily(const QString& name) {
    const int index = findText(name, Qt::MatchFixedString);
    setCurrentIndex(index);
    return index >= 0;
}

void FontComboBox::wheelEvent(QWheelEvent* e) {
    if (hasFocus())
        QFontComboBox::wheelEvent(e);
    else
        e->ignore();
}
