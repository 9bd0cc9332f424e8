/*
 * Turns the command tables into QActions and builds the menu bar, toolbar and context menu around
 * them. A trigger, from a key, a button or a menu entry, reaches Run for a table command or the
 * lambda made in Add for a feature's; both pass through RunHandler, which ends in UpdateStates.
 * States flow the other way: UpdateStates sets the actions, and their signals carry the change to
 * the entries. SetContext must come before a command can do anything, and MakeMenuBar before Add
 * if a feature's command is to appear in a menu.
 */
#include "app/CommandActions.h"

#include "app/CommandContext.h"
#include "app/ImageList.h"
#include "editor/TextModel.h"
#include "platform/DesignedStyle.h"
#include "platform/DrawEdge.h"
#include "platform/Guarded.h"
#include "platform/PixelFont.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <map>

namespace {

QString FromUtf8(std::string_view s) {
    // The size is passed because a string_view need not end in a null character.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QIcon PictureOf(Picture picture) {
    return picture == Picture::None ? QIcon() : ImageList::Picture(picture);
}

// An entry of a menu that shows a caption (and picture) of its own and stands for an action:
// it runs the action and follows its enabled state and check mark.
QAction* Proxy(QMenu* menu, QAction* target, const QString& caption, const QIcon& icon) {
    QAction* shown = menu->addAction(icon, caption);
    shown->setCheckable(target->isCheckable());
    shown->setChecked(target->isChecked());
    shown->setEnabled(target->isEnabled());
    // A click flips the entry's own check mark before this runs. Copying the target's mark back
    // afterwards keeps the two alike even if the target did not change. State otherwise goes from
    // target to entry, so the connections form no loop.
    QObject::connect(shown, &QAction::triggered, target, [target, shown] {
        target->trigger();
        shown->setChecked(target->isChecked());
    });
    QObject::connect(target, &QAction::toggled, shown, &QAction::setChecked);
    QObject::connect(target, &QAction::enabledChanged, shown, &QAction::setEnabled);
    return shown;
}

// A toolbar button as a screen reader names it: what it does, as its hint says, and the whole
// hint (with its key) as its description.
void NameForReaders(QWidget* button, Command command) {
    const CommandRow& row = Commands::Row(command);
    const QString hint = FromUtf8(row.hint.empty() ? row.caption : row.hint);
    // A hint of the form "копировать — Ctrl+C" gives the name "копировать" and keeps the whole as
    // the description; without the dash the name is the whole hint.
    const qsizetype dash = hint.indexOf(QStringLiteral(" — "));
    button->setAccessibleName(dash < 0 ? hint : hint.left(dash));
    button->setAccessibleDescription(hint);
}

} // namespace

CommandActions::CommandActions(QWidget* window, Dialogs& dialogs)
    : QObject(window), m_window(window), m_dialogs(dialogs) {
    for (const CommandRow& row : Commands::Rows()) {
        auto* action = new QAction(FromUtf8(row.caption), window);
        action->setObjectName(FromUtf8(row.name));
        action->setProperty("category", FromUtf8(row.category));
        if (row.key != QKeyCombination())
            action->setShortcut(QKeySequence(row.key));
        action->setIcon(PictureOf(row.picture));
        // Checkability is decided here once, from the row having a checkedWhen; UpdateStates then
        // sets the mark itself.
        action->setCheckable(row.checkedWhen != nullptr);
        action->setProperty("hint", FromUtf8(row.hint));
        action->setEnabled(row.handler != nullptr); // an action without a handler is disabled
        window->addAction(action);                  // its key works window-wide
        // The id is captured by value and the row looked up again in Run, so the connection holds
        // no reference to the loop's variable.
        connect(action, &QAction::triggered, this, [this, id = row.id] { Run(id); });
        m_actions[static_cast<size_t>(row.id)] = action;
    }
}

// The context is kept as a bare pointer, so it must outlive the use of the commands. Call this
// once: a second call would add connections beside the first ones.
void CommandActions::SetContext(CommandContext* context) {
    m_context = context;
    connect(&context->settings, &SettingsStore::Changed, this, &CommandActions::UpdateStates);
    // The selection and the read-only state.
    connect(&context->text, &TextModel::Changed, this, &CommandActions::UpdateStates);
    UpdateStates();
}

void CommandActions::UpdateStates() {
    if (!m_context)
        return;
    for (const CommandRow& row : Commands::Rows()) {
        QAction* action = Get(row.id);
        // The handler is tested too, so that a row without one stays disabled even where its
        // enabledWhen would hold.
        if (row.handler && row.enabledWhen)
            action->setEnabled(row.enabledWhen(*m_context));
        // setChecked emits toggled but not triggered: the menu entries and the character counter
        // hear of the change, and no handler runs because of it.
        if (row.checkedWhen)
            action->setChecked(row.checkedWhen(*m_context));
    }
    for (const Added& added : m_added) {
        if (added.command.enabledWhen)
            added.action->setEnabled(added.command.enabledWhen());
        if (added.command.checkedWhen)
            added.action->setChecked(added.command.checkedWhen());
    }
}

void CommandActions::Run(Command command) {
    const CommandRow& row = Commands::Row(command);
    if (!m_context || !row.handler)
        return;
    RunHandler(row.readOnly == WhileReadOnly::Refused, [this, &row] { row.handler(*m_context); });
}

// Uses m_context without a test, so a caller must have checked it first, as Run and the lambda in
// Add do.
void CommandActions::RunHandler(bool refusedWhileReadOnly, const std::function<void()>& handler) {
    if (refusedWhileReadOnly && m_context->text.ReadOnly())
        return;
    // The command stops at a failing step; what it had done stays done.
    RunGuarded(m_dialogs, handler);
    // Runs after a reported failure as well. Qt flips a checkable action's mark before its handler
    // is called, so this also puts the mark back when the state behind it did not change.
    UpdateStates();
}

QAction* CommandActions::Add(FeatureCommand command) {
    QAction* action = nullptr;
    if (command.fillMenu) {
        auto* submenu = new QMenu(FromUtf8(command.caption), m_window);
        submenu->setFont(PixelFont("Tahoma", 11)); // as the menus of the bar
        // The submenu is emptied and filled anew at each opening, so its entries reflect the
        // moment it is shown. The lambda keeps its own copy of fillMenu, because the command is
        // moved into m_added below.
        connect(submenu, &QMenu::aboutToShow, submenu, [submenu, fill = command.fillMenu] {
            submenu->clear();
            fill(*submenu);
        });
        action = submenu->menuAction();
    } else {
        action = new QAction(FromUtf8(command.caption), m_window);
    }
    action->setObjectName(FromUtf8(command.name));
    action->setProperty("category", FromUtf8(command.category));
    if (command.key != QKeyCombination())
        action->setShortcut(QKeySequence(command.key));
    action->setCheckable(static_cast<bool>(command.checkedWhen));
    m_window->addAction(action);
    // Indexed by the feature's own menu value, so the entries must stay in the order of that
    // enumeration; a new value there needs an entry here.
    static constexpr Menu kMenuOf[] = {Menu::None, Menu::File, Menu::Edit, Menu::View, Menu::Text};
    // Nothing is found for Menu::None, or for any menu while MakeMenuBar has not run. The action
    // then still exists with its key, but gets no menu entry.
    if (const auto it = m_menus.find(kMenuOf[static_cast<size_t>(command.menu)]);
        it != m_menus.end()) {
        if (command.separatorBefore)
            it->second->addSeparator();
        it->second->addAction(action);
    }
    // Passes false because a feature's command has no read-only rule of its own here: it runs
    // whether or not the text is read-only.
    connect(action, &QAction::triggered, this, [this, run = command.run] {
        if (m_context && run)
            RunHandler(false, run);
    });
    // The move comes last, after the connections have copied what they need from the command.
    m_added.push_back({action, std::move(command)});
    UpdateStates();
    return action;
}

QMenuBar* CommandActions::MakeMenuBar(QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("ActionMainMenuBar1"));
    // Keeps the bar inside the window on platforms that would otherwise move it to a system-wide
    // menu bar.
    bar->setNativeMenuBar(false);
    bar->setFixedHeight(24);
    bar->setFont(PixelFont("Tahoma", 11));
    QPalette colors = bar->palette();
    colors.setColor(QPalette::Highlight, ToQColor(clHighlight));
    colors.setColor(QPalette::HighlightedText, ToQColor(clHighlightText));
    bar->setPalette(colors);
    // An alias of the member, so the menus made here are the ones Add later looks up.
    std::map<Menu, QMenu*>& menus = m_menus;
    // Menus of the bar in their order; a submenu joins its menu where its first entry falls.
    for (const MenuRow& m : Commands::Menus())
        if (m.parent == Menu::None)
            menus[m.id] = bar->addMenu(FromUtf8(m.title));
    // Finds a menu or makes it on first request. A lambda cannot call itself by name while its
    // return is being set up, so it receives itself as an argument. For a submenu of a bar menu,
    // the first search misses, its row is found, the inner call returns the parent at once, and
    // the new submenu is stored for the next entry.
    auto menuOf = [&](Menu id, auto& self) -> QMenu* {
        if (const auto it = menus.find(id); it != menus.end())
            return it->second;
        for (const MenuRow& m : Commands::Menus()) {
            if (m.id != id)
                continue;
            QMenu* sub = self(m.parent, self)->addMenu(FromUtf8(m.title));
            sub->menuAction()->setIcon(PictureOf(m.picture));
            return menus[id] = sub;
        }
        return nullptr;
    };
    // The order of the rows is the order of entries within a menu, so moving a row also moves its
    // entry.
    for (const CommandRow& row : Commands::Rows()) {
        if (row.menu.menu == Menu::None)
            continue;
        QMenu* menu = menuOf(row.menu.menu, menuOf);
        if (row.menu.separatorBefore)
            menu->addSeparator();
        QAction* action = Get(row.id);
        if (row.menu.caption.empty())
            menu->addAction(action);
        else
            Proxy(menu, action, FromUtf8(row.menu.caption), action->icon());
    }
    // The search is recursive and so reaches the submenus too; it must follow the loop that
    // creates them.
    for (QMenu* menu : bar->findChildren<QMenu*>())
        menu->setFont(PixelFont("Tahoma", 11));
    return bar;
}

QToolBar* CommandActions::MakeToolBar(QWidget* parent) const {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("ToolBar2"));
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setCursor(Qt::PointingHandCursor);
    bar->setContentsMargins(4, 2, 2, 2);
    // The toolkit's own button for what does not fit, named for a screen reader too.
    for (QToolButton* more : bar->findChildren<QToolButton*>())
        more->setAccessibleName(QStringLiteral("другие кнопки панели"));
    return bar;
}

// `controls` is indexed by the numeric value of ToolbarControl, so its five places follow that
// enumeration, with place 0 belonging to None.
void CommandActions::FillToolBar(QToolBar* bar, const std::array<QWidget*, 5>& controls) const {
    for (const ToolbarSlot& slot : Commands::Toolbar()) {
        switch (slot.kind) {
        case ToolbarSlot::Divider:
            bar->addSeparator();
            break;
        case ToolbarSlot::Control:
            bar->addWidget(controls[static_cast<size_t>(slot.control)]);
            break;
        case ToolbarSlot::Button:
            bar->addAction(Get(slot.command));
            // The bar creates the button's widget in addAction, so it can be named only after that
            // call.
            bar->widgetForAction(Get(slot.command))->setObjectName(FromUtf8(slot.object));
            NameForReaders(bar->widgetForAction(Get(slot.command)), slot.command);
            break;
        case ToolbarSlot::DropDownButton: {
            // Drawn with a drop-down arrow, with nothing to drop down.
            auto* button = new QToolButton(bar);
            button->setObjectName(FromUtf8(slot.object));
            // The default action gives the button its icon, text and enabled state, and a click on
            // the button triggers it.
            button->setDefaultAction(Get(slot.command));
            button->setPopupMode(QToolButton::MenuButtonPopup);
            button->setMenu(new QMenu(button));
            bar->addWidget(button);
            NameForReaders(button, slot.command);
            break;
        }
        }
    }
    // Tight, as the design draws it: no spacing, narrow separators, buttons padded by a pixel.
    DesignedStyle::GiveCompactToolBar(bar);
}


void CommandActions::BuildContextMenu(QMenu* menu) const {
    for (const ContextRow& row : Commands::ContextMenu()) {
        if (row.caption.empty()) {
            menu->addSeparator()->setObjectName(FromUtf8(row.object));
            continue;
        }
        // The context menu gets proxies instead of the actions themselves, so an entry can have
        // its own object name, caption and picture without altering the command's.
        QAction* target = Get(row.command);
        QAction* entry = Proxy(menu, target, FromUtf8(row.caption), PictureOf(row.picture));
        entry->setObjectName(FromUtf8(row.object));
        // An entry captioned as its command follows the command's caption (N10's switch).
        if (entry->text() == target->text())
            connect(target, &QAction::changed, entry,
                    [entry, target] { entry->setText(target->text()); });
    }
    menu->setSeparatorsCollapsible(false); // the last entry is a separator, and it shows
}

// A snapshot of the shortcuts as they are now: keys of features added later are missing from it,
// so ask again after Add.
QList<QKeySequence> CommandActions::ReservedKeys() const {
    QList<QKeySequence> keys;
    for (const QAction* action : m_actions)
        if (!action->shortcut().isEmpty())
            keys.append(action->shortcut());
    for (const Added& added : m_added)
        if (!added.action->shortcut().isEmpty())
            keys.append(added.action->shortcut());
    for (const QKeyCombination key : Commands::kPopupKeys)
        keys.append(QKeySequence(key));
    return keys;
}
