#pragma once
#include "app/Command.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// The main window's commands, built from the rows of the command table: one action per row
// (caption, category, key, picture, check mark; its key works window-wide), enabled when the
// row has a handler. The menu bar, the toolbar and the editor's context menu are built from
// their tables around these actions, and every entry follows its action's enabled state.
// Running a command goes through one place: the read-only rule of its row, then the handler,
// whose file errors and lack of memory are reported and end the command there.
class CommandActions : public QObject {
    Q_OBJECT
public:
    explicit CommandActions(QWidget* window);

    QAction* Get(Command command) const { return m_actions[static_cast<size_t>(command)]; }
    // Where the handlers work; until it is given, a command does nothing.
    void SetContext(CommandContext* context) { m_context = context; }
    void Run(Command command);

    void BuildMenuBar(QMenuBar* bar) const;
    // `controls`: the window's own toolbar controls, by ToolbarControl.
    void BuildToolBar(QToolBar* bar, const std::array<QWidget*, 5>& controls) const;
    void BuildContextMenu(QMenu* menu) const;
    // The keys the editor must leave to the window: every command's key and the pop-up keys.
    QList<QKeySequence> ReservedKeys() const;

private:
    QWidget* m_window;
    std::array<QAction*, kCommandCount> m_actions{};
    CommandContext* m_context = nullptr;
};
