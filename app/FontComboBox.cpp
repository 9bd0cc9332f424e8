#include "app/FontComboBox.h"

#include "platform/FontSubstitutes.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace {

const char* const kClassicNames[] = {"Arial", "Courier New", "Times New Roman"};

// A classic name the system maps onto an installed font rather than onto its last resort.
bool Resolves(const QString& name) {
    if (DrawnFamily(name) != name)
        return true; // drawn with its installed twin, known without asking
    static const QString fallback = QFontInfo(QFont(QStringLiteral("NoSuchFamilyAtAll"))).family();
    return QFontInfo(QFont(name)).family() != fallback;
}

QStringList Families() {
    QStringList families;
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            families.append(family);
    for (const char* classic : kClassicNames) {
        const QString name = QString::fromLatin1(classic);
        if (!families.contains(name, Qt::CaseInsensitive) && Resolves(name))
            families.append(name);
    }
    families.sort(Qt::CaseInsensitive);
    return families;
}

} // namespace

FontComboBox::FontComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus); // the wheel only with the keyboard here
}

QString FontComboBox::Installed(const QString& name) const {
    for (const QString& family : QFontDatabase::families())
        if (family.compare(name, Qt::CaseInsensitive) == 0 &&
            !QFontDatabase::isPrivateFamily(family))
            return family;
    for (const char* classic : kClassicNames) {
        const QString spelled = QString::fromLatin1(classic);
        if (spelled.compare(name, Qt::CaseInsensitive) == 0 && Resolves(spelled))
            return spelled;
    }
    return {};
}

void FontComboBox::Add(const QString& family) {
    addItem(family);
    // A font of symbols would spell its own name in symbols: it is named in the box's font.
    if (!m_listed || !QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol))
        setItemData(count() - 1, QFont(family), Qt::FontRole);
}

bool FontComboBox::SelectFamily(const QString& name) {
    if (!m_listed) {
        // Before the list is made, the box holds the chosen family alone.
        const QString family = Installed(name);
        {
            const QSignalBlocker quiet(this);
            clear();
            if (!family.isEmpty())
                Add(family);
            setCurrentIndex(-1);
        }
        setCurrentIndex(family.isEmpty() ? -1 : 0);
        return !family.isEmpty();
    }
    const int index = findText(name, Qt::MatchFixedString);
    setCurrentIndex(index);
    return index >= 0;
}

void FontComboBox::ListFamilies() {
    if (m_listed)
        return;
    m_listed = true;
    const QString chosen = currentIndex() >= 0 ? currentText() : QString();
    // The chosen family stays chosen: nothing changes that anyone need hear of.
    const QSignalBlocker quiet(this);
    clear();
    for (const QString& family : Families())
        Add(family);
    setCurrentIndex(chosen.isEmpty() ? -1 : findText(chosen, Qt::MatchFixedString));
}

void FontComboBox::showPopup() {
    ListFamilies();
    QComboBox::showPopup();
}

void FontComboBox::focusInEvent(QFocusEvent* e) {
    ListFamilies();
    QComboBox::focusInEvent(e);
}

void FontComboBox::wheelEvent(QWheelEvent* e) {
    if (hasFocus())
        QComboBox::wheelEvent(e);
    else
        e->ignore();
}
