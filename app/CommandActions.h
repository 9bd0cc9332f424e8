#pragma once
#include "app/Command.h"
#include "features/Feature.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <array>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// The main window's commands: one action per row of the command table (caption, category,
// key, picture; its key works window-wide), and those the features add. The menu bar, the
// toolbar and the editor's context menu are built from their tables around these actions, and
// every entry follows its action. Running a command goes through one place: the read-only rule
// of its row, then the handler, whose file errors and lack of memory are reported and end the
// command there. Enabled states and check marks are worked out in one place too, UpdateStates,
// from the rows' enabledWhen and checkedWhen, whenever a state they read may have changed.
class CommandActions : public QObject, public FeatureCommands {
    Q_OBJECT
public:
    CommandActions(QWidget* window, Dialogs& dialogs);

    QAction* Get(Command command) const { return m_actions[static_cast<size_t>(command)]; }
    // Where the handlers work; until it is given, a command does nothing. The states follow
    // its text and its settings from then on.
    void SetContext(CommandContext* context);
    void Run(Command command);
    // Every action's enabled state and check mark, from its row.
    void UpdateStates();

    QAction* Add(FeatureCommand command) override;
    void StatesChanged() override { UpdateStates(); }

    // The menu bar `ActionMainMenuBar1` and the toolbar `ToolBar2`, in the design's look.
    QMenuBar* MakeMenuBar(QWidget* parent);
    QToolBar* MakeToolBar(QWidget* parent) const;
    // `controls`: the window's own toolbar controls, by ToolbarControl.
    void FillToolBar(QToolBar* bar, const std::array<QWidget*, 5>& controls) const;
    void BuildContextMenu(QMenu* menu) const;
    // The keys the editor must leave to the window: every command's key and the pop-up keys.
    QList<QKeySequence> ReservedKeys() const;

private:
    struct Added {
        QAction* action;
        FeatureCommand command;
    };
    void RunHandler(bool refusedWhileReadOnly, const std::function<void()>& handler);

    QWidget* m_window;
    Dialogs& m_dialogs;
    std::array<QAction*, kCommandCount> m_actions{};
    std::vector<Added> m_added;
    std::map<Menu, QMenu*> m_menus;
    CommandContext* m_context = nullptr;
};
