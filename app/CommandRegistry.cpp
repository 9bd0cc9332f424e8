/*
 * Creates one disabled action per table entry, keyed by name, then lays the menu bar and toolbar
 * out from tables that refer to those names. Bind gives an action its handler and enables it, and
 * this may happen before or after the bars are built, since the entries follow their action's
 * enabled state. Lookups made while binding or building go through Resolve, which records an
 * unknown name in m_unresolved and lets the caller skip that entry.
 */
#include "app/CommandRegistry.h"

#include "app/CommandTable.h"
#include "app/ImageList.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <string>
#include <vector>

namespace {

QString FromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

CommandRegistry::CommandRegistry(QWidget* window) : m_window(window) {
    for (const CommandEntry& entry : CommandTable::kCommands) {
        auto* action = new QAction(FromUtf8(entry.caption), window);
        const QString name = FromUtf8(entry.name);
        action->setObjectName(name);
        action->setProperty("category", FromUtf8(entry.category));
        if (entry.shortcut != CommandTable::kNone)
            action->setShortcut(QKeySequence(entry.shortcut));
        // A negative index stands for no picture; zero is a valid one.
        if (entry.image >= 0)
            action->setIcon(ImageList::Picture(entry.image));
        action->setCheckable(entry.checkable);
        action->setEnabled(false); // until a handler is bound
        window->addAction(action); // shortcuts work window-wide
        m_actions.insert(name, action);
    }
}

// An unknown name gives a null pointer and is not recorded, unlike in Resolve.
QAction* CommandRegistry::Action(std::string_view name) const {
    return m_actions.value(FromUtf8(name));
}

QAction* CommandRegistry::Resolve(std::string_view name) {
    QAction* action = Action(name);
    if (!action)
        m_unresolved.append(FromUtf8(name));
    return action;
}

// Each call adds a connection, so binding the same name twice makes both handlers run, in the
// order they were bound.
void CommandRegistry::Bind(std::string_view name, std::function<void()> handler) {
    QAction* action = Resolve(name);
    if (!action)
        return;
    action->setEnabled(true);
    // With the window as the context object, the connection ends when the window is destroyed. The
    // registry itself is not captured.
    QObject::connect(action, &QAction::triggered, m_window, [handler = std::move(handler)] {
        handler();
    });
}

void CommandRegistry::BuildMenuBar(QMenuBar* bar) {
    // A menu title, then its entries: "-" is a separator, ">title" (or ">title@picture")
    // opens a submenu and "<" closes it; "name=caption" shows an action under a caption of its own.
    std::vector<QMenu*> stack;
    // The top of the stack is the menu now being filled. The tests look at the first character, so
    // an entry must not be empty, and their order matters: the markers are ruled out before the
    // rest is taken for an action's name.
    for (std::string_view entry : CommandTable::kMenuBar) {
        if (entry.front() == '#') {
            // A title replaces the whole stack, so submenus still open end here and the next
            // entries go to the new menu.
            stack = {bar->addMenu(FromUtf8(entry.substr(1)))};
        } else if (stack.empty()) {
            m_unresolved.append(FromUtf8(entry)); // an entry before any menu
        } else if (entry == "-") {
            stack.back()->addSeparator();
        } else if (entry.front() == '>') {
            // ">title@picture": a submenu, with the picture of that index when one is given.
            const size_t at = entry.find('@');
            // For ">Text@12", `at` is 5, so substr(1, 4) gives "Text" and the picture is 12.
            // Without an "@", `at` is npos, and npos - 1 is still larger than any length, so the
            // rest of the entry is taken.
            QMenu* sub = stack.back()->addMenu(FromUtf8(entry.substr(1, at - 1)));
            if (at != std::string_view::npos)
                sub->menuAction()->setIcon(
                    ImageList::Picture(std::stoi(std::string(entry.substr(at + 1)))));
            stack.push_back(sub);
        } else if (entry == "<") {
            // The menu of the bar itself is never popped, so a surplus "<" is ignored and the
            // stack keeps a menu to add to.
            if (stack.size() > 1)
                stack.pop_back();
        } else if (const size_t eq = entry.find('='); eq == std::string_view::npos) {
            if (QAction* action = Resolve(entry))
                stack.back()->addAction(action);
        } else if (QAction* target = Resolve(entry.substr(0, eq))) {
            // The entry shows a caption of its own and stands for its action.
            QAction* shown =
                stack.back()->addAction(target->icon(), FromUtf8(entry.substr(eq + 1)));
            shown->setCheckable(target->isCheckable());
            shown->setEnabled(target->isEnabled());
            // The click has already flipped the shown entry's mark, so the target's mark is copied
            // back once its handlers have run.
            QObject::connect(shown, &QAction::triggered, target, [target, shown] {
                target->trigger();
                shown->setChecked(target->isChecked());
            });
            QObject::connect(target, &QAction::toggled, shown, &QAction::setChecked);
            QObject::connect(target, &QAction::enabledChanged, shown, &QAction::setEnabled);
        }
    }
}

void CommandRegistry::BuildToolBar(QToolBar* bar, const QHash<QString, QWidget*>& controls) {
    for (const ToolbarEntry& entry : CommandTable::kToolBar) {
        switch (entry.kind) {
        case ToolbarEntry::Divider:
            bar->addSeparator();
            break;
        case ToolbarEntry::Control:
            // A control missing from the hash comes back as null; its name is recorded and the
            // toolbar is built without it.
            if (QWidget* control = controls.value(FromUtf8(entry.name)))
                bar->addWidget(control);
            else
                m_unresolved.append(FromUtf8(entry.name));
            break;
        case ToolbarEntry::Button:
            if (QAction* action = Resolve(entry.name)) {
                bar->addAction(action);
                // The widget exists only once addAction has made it, hence this order.
                bar->widgetForAction(action)->setObjectName(FromUtf8(entry.object));
            }
            break;
        case ToolbarEntry::DropDownButton:
            if (QAction* action = Resolve(entry.name)) {
                auto* button = new QToolButton(bar);
                button->setObjectName(FromUtf8(entry.object));
                button->setDefaultAction(action);
                button->setPopupMode(QToolButton::MenuButtonPopup);
                button->setMenu(new QMenu(button));
                bar->addWidget(button);
            }
            break;
        }
    }
}

// The hash has no fixed order, so the keys come in no particular order, with the pop-up keys last.
QList<QKeySequence> CommandRegistry::ReservedKeys() const {
    QList<QKeySequence> keys;
    for (const QAction* action : m_actions)
        if (!action->shortcut().isEmpty())
            keys.append(action->shortcut());
    for (const QKeyCombination key : CommandTable::kPopupKeys)
        keys.append(QKeySequence(key));
    return keys;
}
