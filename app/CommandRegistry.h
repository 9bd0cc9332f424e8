#pragma once
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>

class QAction;
class QMenuBar;
class QToolBar;
class QWidget;

// The main window's commands, built from the tables of CommandTable.h: one action per command
// (its shortcut window-wide), the menu bar and the toolbar. A name in a table that resolves to
// no action or control is skipped and reported by Unresolved(), which a test keeps empty; the
// program itself never fails on it.
class CommandRegistry {
public:
    explicit CommandRegistry(QWidget* window);

    QAction* Action(std::string_view name) const;
    const QHash<QString, QAction*>& Actions() const { return m_actions; }
    // Binds a handler and enables the action; an action without one stays disabled.
    void Bind(std::string_view name, std::function<void()> handler);
    void BuildMenuBar(QMenuBar* bar);
    // `controls` are the window's own toolbar controls, by name.
    void BuildToolBar(QToolBar* bar, const QHash<QString, QWidget*>& controls);
    // The keys the editor must leave to the window: every action's shortcut and the pop-up keys.
    QList<QKeySequence> ReservedKeys() const;
    const QStringList& Unresolved() const { return m_unresolved; }

private:
    QAction* Resolve(std::string_view name);

    QWidget* m_window;
    QHash<QString, QAction*> m_actions;
    QStringList m_unresolved;
};
