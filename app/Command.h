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
// this order, so a command is its row's index.
enum class Command : uint8_t {
    Action1,
    Action2,
    Action4,
    ActionRecover,
    Action9,
    Action10,
    Action50,
    Action52,
    Action53,
    Action54,
    Action24,
    Action57,
    Action56,
    Action58,
    Action60,
    Action59,
    Action_ExSymbols,
    Action25,
    Action23,
    Action26,
    Action29,
    ActionPreview,
    ActionSpelling,
    ActionTagMarks,
    Action16,
    Action20,
    Action_ClearFormat,
    ActionNextTagProblem,
    Action18,
    ActionTemplatesPopup,
    ActionNicknamesPopup,
    Action22,
    Action32,
    ActionFormatBold,
    ActionFormatItalic,
    ActionFormatUnderline,
    Action27,
    ActionEveryWord,
    ActionNumberList,
    ActionReplace,
    ActionSmile,
    Action28,
    N1,
    N2,
    N8,
    N10,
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

struct CommandRow {
    Command id;
    std::string_view name;     // the design's action name
    std::string_view category; // UTF-8
    std::string_view caption;  // UTF-8
    QKeyCombination key;
    Picture picture;
    bool checkable;
    WhileReadOnly readOnly;
    Menu menu;                    // where the menu bar shows it, if anywhere
    std::string_view menuCaption; // the menu's own caption for it; empty: the caption
    bool separatorBefore;         // in its menu
    CommandHandler handler;       // none: shown disabled
    std::string_view hint;        // what a toolbar button says under the pointer, and its key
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
