#pragma once
#include "app/Picture.h"

#include <QKeyCombination>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

struct CommandContext;

// Every command of the main window: the design's actions by their names, then the entries of
// the editor's context menu that are commands of their own. The rows of Commands::Rows() are in
// this order, so a command is its row's index. Where the design's name says nothing, a readable
// alias follows it: call sites use the alias, the rows and the tests of the design its name.
enum class Command : uint8_t {
    Action1,
    NewText = Action1,
    Action2,
    OpenFile = Action2,
    Action4,
    SaveFile = Action4,
    Action9,
    Undo = Action9,
    Action10,
    UndoAlso = Action10, // "вернуть данные" undoes as well
    Action50,
    Copy = Action50,
    Action52,
    Paste = Action52,
    Action53,
    Cut = Action53,
    Action54,
    SelectAll = Action54,
    Action24,
    ReadOnly = Action24,
    Action57,
    UpperCase = Action57,
    Action56,
    LowerCase = Action56,
    Action58,
    SwapCase = Action58,
    Action60,
    CapitalizeWords = Action60,
    Action59,
    SentenceCase = Action59,
    Action_ExSymbols,
    Action25,
    NoLimits = Action25,
    Action23,
    GiftLimit = Action23,
    Action26,
    ForumLimit = Action26,
    Action29,
    ChatLimit = Action29,
    Action16,
    TrimLines = Action16,
    Action20,
    DeleteLines = Action20,
    Action_ClearFormat,
    Action18,
    TemplatesWindow = Action18,
    ActionTemplatesPopup,
    ActionNicknamesPopup,
    Action22,
    SettingsWindow = Action22,
    Action32,
    AboutWindow = Action32,
    ActionFormatBold,
    ActionFormatItalic,
    ActionFormatUnderline,
    Action27,
    ColorFill = Action27,
    ActionEveryWord,
    ActionNumberList,
    ActionReplace,
    ActionSmile,
    Action28,
    DeleteCaretLine = Action28,
    N1,
    AddToTemplates = N1,
    N2,
    AddToNicknames = N2,
    N8,
    ClearText = N8,
    N10,
    ShowSpecialCharsToo = N10,
    Count
};
inline constexpr size_t kCommandCount = static_cast<size_t>(Command::Count);

// The menus of the menu bar and their submenus.
enum class Menu : uint8_t {
    None,
    File,
    Edit,
    Case,
    View,
    CharacterCount,
    Text,
    Templates,
    Settings,
    Help
};

// While the editor is read-only the user's own editing does nothing; the commands that write
// the text (tags, case, line tools...) still work, as designed.
enum class WhileReadOnly : uint8_t { Runs, Refused };

using CommandHandler = void (*)(CommandContext&);
// A state a command's entry shows (enabled, checked), worked out from what the handlers work on.
using CommandState = bool (*)(const CommandContext&);

// Where a command shows in the menu bar.
struct MenuPlace {
    Menu menu = Menu::None;
    std::string_view caption; // the menu's own caption for it; empty: the command's
    bool separatorBefore = false;
};

// A command, by labelled fields: a plain one is its id, design name, category, caption and
// handler; the rest says what is unusual about it.
struct CommandRow {
    Command id;
    std::string_view name;     // the design's action name
    std::string_view category; // UTF-8
    std::string_view caption;  // UTF-8
    QKeyCombination key{};
    Picture picture = Picture::None;
    WhileReadOnly readOnly = WhileReadOnly::Runs;
    MenuPlace menu{};
    CommandHandler handler = nullptr; // none: shown disabled
    // Enabled when it has a handler and this holds (none: always).
    CommandState enabledWhen = nullptr;
    // A command with a check mark shows this (none: no check mark).
    CommandState checkedWhen = nullptr;
    std::string_view hint; // what a toolbar button says under the pointer, and its key
};

struct MenuRow {
    Menu id;
    Menu parent; // None: a menu of the bar
    std::string_view title;
    Picture picture;
};

enum class ToolbarControl : uint8_t { None, FontBox, SizeDisplay, SizeSpinner, ColorBox };

struct ToolbarSlot {
    enum Kind : uint8_t { Button, DropDownButton, Divider, Control };
    Kind kind;
    Command command;         // Button, DropDownButton
    std::string_view object; // the button's own name
    ToolbarControl control;  // Control
};

// An entry of the editor's context menu: its own name, caption and picture, and the command it
// runs (whose enabled state it follows); an empty caption is a separator.
struct ContextRow {
    std::string_view object;
    std::string_view caption;
    Picture picture;
    Command command;
};

namespace Commands {

std::span<const CommandRow> Rows();
const CommandRow& Row(Command command);
std::span<const MenuRow> Menus();
std::span<const ToolbarSlot> Toolbar();
std::span<const ContextRow> ContextMenu();

// The keys of the two completion pop-ups: nicknames, then templates. Like the commands' keys,
// they belong to the window and never to the editor.
inline constexpr std::array kPopupKeys = {
    QKeyCombination(Qt::SHIFT, Qt::Key_Space),
    QKeyCombination(Qt::ALT, Qt::Key_Space),
};

} // namespace Commands
