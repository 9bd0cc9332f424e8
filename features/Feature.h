#pragma once
#include <QKeyCombination>
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <string_view>

class AnimationClock;
class Clipboard;
class Dialogs;
class EditorView;
class ErrorGuard;
class PaletteColors;
class ParametersFolder;
class QAction;
class QMenu;
class QWidget;
class QuickListStore;
class SettingsStore;
class StatusLine;
class TagIndex;
class TextModel;

// The menus of the menu bar that a feature may add an entry to: at the menu's end, in the order
// the features are composed.
enum class FeatureMenu : uint8_t { None, File, Edit, View, Text };

// A command of a feature, by labelled fields: a plain one is its name, caption, menu and what it
// does. Its enabled state and check mark are worked out from enabledWhen and checkedWhen, with
// every other command's, whenever a state they read changes.
struct FeatureCommand {
    std::string_view name;     // the action's object name
    std::string_view category; // UTF-8
    std::string_view caption;  // UTF-8
    QKeyCombination key{};     // window-wide, and left alone by the editor
    FeatureMenu menu = FeatureMenu::None;
    bool separatorBefore = false;
    std::function<void()> run;
    std::function<bool()> enabledWhen; // none: always enabled
    std::function<bool()> checkedWhen; // none: no check mark
    // A submenu instead of a command: its entries are made afresh each time it opens.
    std::function<void(QMenu&)> fillMenu;
};

// The window's commands, as a feature sees them.
class FeatureCommands {
public:
    // A new command; the action stays the window's.
    virtual QAction* Add(FeatureCommand command) = 0;
    // A state that some enabledWhen or checkedWhen reads has changed.
    virtual void StatesChanged() = 0;

protected:
    ~FeatureCommands() = default;
};

// What the window lends its features: the editor and its text, the shared owners (settings,
// palette, lists, the tag index), its commands, the header's status line, and the way errors
// of a step are reported.
struct FeatureHost {
    QWidget& window;
    EditorView& editor;
    TextModel& text;
    SettingsStore& settings;
    FeatureCommands& commands;
    StatusLine& status;
    ErrorGuard& guard;
    Dialogs& dialogs;
    // The system clipboard, as the editor's copy uses it.
    Clipboard& clipboard;
    AnimationClock& clock;
    const ParametersFolder& folder;
    const PaletteColors& palette;
    TagIndex& tags;
    QuickListStore& lists;
    // The editor's context menu of the design, for a feature that shows its own before it.
    QMenu& contextMenu;
};

// A feature of our own, added to the classic editor (whose commands, windows and files stay as
// they are, whether the feature is on or off): one folder of features/, one controller derived
// from this, composed by the main window in one line. It owns its state, its commands, its settings
// rows and its widgets; the window tells it of the moments below, which do nothing unless it
// overrides them.
class Feature : public QObject {
public:
    explicit Feature(FeatureHost& host);

    // The window has been shown (before its fade-in).
    virtual void WindowShown() {}
    // The fade-in has ended: the player sees the window.
    virtual void StartFinished() {}
    // The close animation starts; the program ends a second later.
    virtual void Closing() {}
    // The program ends now.
    virtual void Ending() {}
    // The tool panels have just been made: the first time one was opened.
    virtual void PanelsMade() {}
    // A right click in the editor: true when the feature showed a menu of its own there.
    virtual bool ShowContextMenu(QPoint globalPos) { return false; }

protected:
    FeatureHost& host;
};
