/*
 * Builds the editor's popup menu once, top to bottom in display order, and greys out its first two
 * entries whenever nothing is selected. The constructor fills the public action pointers and ties
 * the menu's opening signal to the handler, which then asks the selection callback afresh each
 * time.
 */
#include "tools/EditorContextMenu.h"

EditorContextMenu::EditorContextMenu(QWidget* parent, const std::function<QIcon(int)>& picture)
    : QMenu(parent) {
    setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [&](const char* name, const QString& caption, int image) {
        // The menu owns the action, so the public pointers stay valid only as long as the menu
        // does.
        QAction* action = addAction(image >= 0 ? picture(image) : QIcon(), caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    auto separator = [&](const char* name) {
        addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    N1 = item("N1", QStringLiteral("добавить в шаблоны"), 44);
    N2 = item("N2", QStringLiteral("добавить в список ников"), 175);
    separator("N3");
    N5 = item("N5", QStringLiteral("копировать"), 117);
    dcnfdbnm1 = item("dcnfdbnm1", QStringLiteral("вставить из буфера обмена"), 118);
    N4 = item("N4", QStringLiteral("выделить все"), 80);
    N6 = item("N6", QStringLiteral("вырезать"), 116);
    separator("N7");
    N8 = item("N8", QStringLiteral("очистить поле"), 50);
    separator("N9");
    N10 = item("N10", QStringLiteral("показать спец. символы"), 172);
    N11 = item("N11", QStringLiteral("отменить действие"), 119);
    N12 = item("N12", QStringLiteral("вернуть действие"), 120);
    separator("N13");
    setSeparatorsCollapsible(false); // the last item is a separator, and it shows
    connect(this, &QMenu::aboutToShow, this, &EditorContextMenu::PopupMenu1Popup);
}

void EditorContextMenu::PopupMenu1Popup() {
    // Calling an unset std::function would throw, so a missing callback counts as no selection.
    const bool selected = hasSelection && hasSelection();
    N1->setEnabled(selected);
    N2->setEnabled(selected);
}
