#pragma once
#include <QIcon>
#include <QMenu>
#include <functional>

// The editor's context menu `PopupMenu1`: the two "add to a list" entries (enabled only with a
// selection, decided as the menu opens), the clipboard entries, clearing the text, the
// special-character switch and the two undo entries. The window connects what each does.
class EditorContextMenu : public QMenu {
    Q_OBJECT
public:
    EditorContextMenu(QWidget* parent, const std::function<QIcon(int)>& picture);

    QAction* N1;        // "добавить в шаблоны"
    QAction* N2;        // "добавить в список ников"
    QAction* N5;        // "копировать"
    QAction* dcnfdbnm1; // "вставить из буфера обмена"
    QAction* N4;        // "выделить все"
    QAction* N6;        // "вырезать"
    QAction* N8;        // "очистить поле"
    QAction* N10; // "показать спец. символы" / "скрыть спец. символы"
    QAction* N11; // "отменить действие"
    QAction* N12; // "вернуть действие"

    // Asked as the menu opens: is anything selected?
    std::function<bool()> hasSelection;

private:
    void PopupMenu1Popup();
};
