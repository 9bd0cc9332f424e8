// Every command of the main window as one row: its design name, category, caption, key,
// picture, what read-only does to it, its place in the menu bar, its handler, and when it is
// enabled and checked. A command is added by one row here and one function where its work
// lives; a feature of our own adds its commands itself (features/Feature.h).
#include "app/Command.h"

#include "app/CommandContext.h"
#include "app/DocumentController.h"
#include "app/ShellCommands.h"
#include "components/ToolPanels.h"
#include "editor/EditorView.h"
#include "editor/TextModel.h"
#include "features/count/CountSettings.h"
#include "markup/ClearFormatting.h"
#include "markup/TagWrapper.h"
#include "panels/EveryWordPanel.h"
#include "panels/NumberListPanel.h"
#include "panels/ReplacePanel.h"
#include "panels/SmilePanel.h"
#include "tools/CaseConversion.h"
#include "tools/LineTools.h"

#include <algorithm>

namespace {

using C = Command;
using M = Menu;
using P = Picture;
constexpr QKeyCombination kNoKey{};
// Set on the commands that put text in or take it out through the clipboard, paste and cut. Copy
// leaves the text as it is and keeps the default.
constexpr WhileReadOnly kRefused = WhileReadOnly::Refused;
// Third member of a row's .menu, after the menu and the caption used there. The members are
// positional, so a row that wants the separator but has no menu caption of its own passes {} in
// between, as Action2 does.
constexpr bool kSeparatorBefore = true;

// A row's position is its enum value, because Row() indexes this array directly: Action4 stands
// third, so its value must be 2. Put a new row where its enumerator stands, not at the end of its
// category. Members must be written in the order CommandRow declares them, as designated
// initializers require. The lambdas capture nothing and reach the editor, settings and panels only
// through the context they are given, which is what lets the table be constexpr. In a caption, "&"
// marks the menu's access key and the text after "\t" is shown in the shortcut column without
// binding any key.
constexpr std::array kRows = std::to_array<CommandRow>({
    {.id = C::Action1,
     .name = "Action1",
     .category = "Файл",
     .caption = "создать новый",
     .picture = P::New,
     .menu = {M::File},
     .hint = "Создать новый текст"},
    {.id = C::Action2,
     .name = "Action2",
     .category = "Файл",
     .caption = "открыть файл | полная загрузка",
     .picture = P::Open,
     .menu = {M::File, {}, kSeparatorBefore},
     .handler = [](CommandContext& c) { c.documents.Open(&c.window); },
     .hint = "Открыть файл"},
    {.id = C::Action4,
     .name = "Action4",
     .category = "Файл",
     .caption = "сохранить",
     .picture = P::SaveAs,
     .menu = {M::File, "сохранить в файл как...", kSeparatorBefore},
     .handler = [](CommandContext& c) { c.documents.Save(&c.window); },
     .hint = "Сохранить в файл"},
    {.id = C::Action9,
     .name = "Action9",
     .category = "Правка",
     .caption = "отменить действие",
     .picture = P::Undo,
     .menu = {M::Edit},
     .handler = Action9Execute,
     .hint = "Отменить действие — Ctrl+Z"},
    // "вернуть данные" runs the same handler: it undoes as well.
    {.id = C::Action10,
     .name = "Action10",
     .category = "Правка",
     .caption = "вернуть данные",
     .picture = P::Redo,
     .menu = {M::Edit},
     .handler = Action9Execute,
     .hint = "Вернуть данные (отменяет действие, как и соседняя кнопка) — Ctrl+Z"},
    {.id = C::Action50,
     .name = "Action50",
     .category = "Правка",
     .caption = "копировать",
     .picture = P::Copy,
     .menu = {M::Edit},
     .handler = [](CommandContext& c) { c.editor.CopyToClipboard(); },
     .hint = "Копировать — Ctrl+C"},
    {.id = C::Action52,
     .name = "Action52",
     .category = "Правка",
     .caption = "вставить",
     .picture = P::Paste,
     .readOnly = kRefused,
     .menu = {M::Edit},
     .handler = [](CommandContext& c) { c.editor.PasteFromClipboard(); },
     .hint = "Вставить — Ctrl+V"},
    {.id = C::Action53,
     .name = "Action53",
     .category = "Правка",
     .caption = "вырезать",
     .picture = P::Cut,
     .readOnly = kRefused,
     .menu = {M::Edit},
     .handler = [](CommandContext& c) { c.editor.CutToClipboard(); },
     .hint = "Вырезать — Ctrl+X"},
    {.id = C::Action54,
     .name = "Action54",
     .category = "Правка",
     .caption = "выделить все",
     .picture = P::SelectAll,
     .menu = {M::Edit},
     .handler = [](CommandContext& c) { c.editor.SelectAll(); }},
    {.id = C::Action24,
     .name = "Action24",
     .category = "Правка",
     .caption = "Запретить редактирование",
     .picture = P::Editable,
     .handler = Action24Execute,
     .checkedWhen = [](const CommandContext& c) { return c.text.ReadOnly(); },
     .hint = "Запретить редактирование (или разрешить снова)"},
    {.id = C::Action57,
     .name = "Action57",
     .category = "&регистр",
     .caption = "верхний (заглавные символы)",
     .picture = P::Upper,
     .menu = {M::Case},
     .handler = [](CommandContext& c) { SelectionToUpper(c.text, c.cues); }},
    {.id = C::Action56,
     .name = "Action56",
     .category = "&регистр",
     .caption = "нижний (строчные символы)",
     .picture = P::Lower,
     .menu = {M::Case},
     .handler = [](CommandContext& c) { SelectionToLower(c.text, c.cues); }},
    {.id = C::Action58,
     .name = "Action58",
     .category = "&регистр",
     .caption = "обменять регистр",
     .menu = {M::Case},
     .handler = [](CommandContext& c) { SwapSelectionCase(c.text); }},
    {.id = C::Action60,
     .name = "Action60",
     .category = "&регистр",
     .caption = "каждое слово начинать с заглавной буквы",
     .menu = {M::Case},
     .handler = [](CommandContext& c) { CapitalizeSelectionWords(c.text); }},
    // Listed with the case commands, shown nowhere, and with no handler.
    {.id = C::Action59,
     .name = "Action59",
     .category = "&регистр",
     .caption = "как в предложениях"},
    {.id = C::Action_ExSymbols,
     .name = "Action_ExSymbols",
     .category = "Вид",
     .caption = "показать спец. символы",
     .picture = P::SpecialCharacters,
     .menu = {M::View},
     .handler = Action_ExSymbolsExecute},
    // The four limits only toggle their check marks; what they hold is kept by the count.
    {.id = C::Action25,
     .name = "Action25",
     .category = "Количество символов",
     .caption = "без ограничений",
     .menu = {M::CharacterCount},
     .handler = [](CommandContext& c) { c.settings.Toggle(CountSettings::kNoLimits); },
     .checkedWhen =
         [](const CommandContext& c) { return c.settings.Get(CountSettings::kNoLimits); }},
    {.id = C::Action23,
     .name = "Action23",
     .category = "Количество символов",
     .caption = "для подарка - 201",
     .menu = {M::CharacterCount, "для подарка - &201", kSeparatorBefore},
     .handler = [](CommandContext& c) { c.settings.Toggle(CountSettings::kGift); },
     .checkedWhen = [](const CommandContext& c) { return c.settings.Get(CountSettings::kGift); }},
    {.id = C::Action26,
     .name = "Action26",
     .category = "Количество символов",
     .caption = " для топика на форуме - 4096",
     .menu = {M::CharacterCount, " для топика на форуме - &4096"},
     .handler = [](CommandContext& c) { c.settings.Toggle(CountSettings::kForum); },
     .checkedWhen = [](const CommandContext& c) { return c.settings.Get(CountSettings::kForum); }},
    {.id = C::Action29,
     .name = "Action29",
     .category = "Количество символов",
     .caption = "для смс в чате - 451",
     .menu = {M::CharacterCount, "для смс в чате - 4&51"},
     .handler = [](CommandContext& c) { c.settings.Toggle(CountSettings::kChat); },
     .checkedWhen = [](const CommandContext& c) { return c.settings.Get(CountSettings::kChat); }},
    {.id = C::Action16,
     .name = "Action16",
     .category = "Текст",
     .caption = "удалить пробелы в начале и конце строки",
     .picture = P::LineTools,
     .menu = {M::Text},
     .handler = [](CommandContext& c) { TrimSelection(c.text, c.dialogs); }},
    {.id = C::Action20,
     .name = "Action20",
     .category = "Текст",
     .caption = "удалить строки",
     .picture = P::LineTools,
     .menu = {M::Text},
     .handler = Action20Execute},
    {.id = C::Action_ClearFormat,
     .name = "Action_ClearFormat",
     .category = "Текст",
     .caption = "Удалить форматирование",
     .picture = P::ClearFormat,
     .menu = {M::Text},
     .handler = [](CommandContext& c) { ClearSelectionFormatting(c.text, c.cues); },
     .hint = "Удалить форматирование"},
    {.id = C::Action18,
     .name = "Action18",
     .category = "Шаблоны",
     .caption = "шаблоны быстрой вставки",
     .picture = P::AddTemplate,
     .menu = {M::Templates},
     .handler = Action18Execute},
    // Our own additions to the classic commands: the two pop-ups from the menu too, and the
    // templates from a key that no desktop takes (Alt+Space opens the window menu on most).
    {.id = C::ActionTemplatesPopup,
     .name = "ActionTemplatesPopup",
     .category = "Шаблоны",
     .caption = "вставить шаблон\tCtrl+Shift+Space, Alt+Space",
     .key = QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Space),
     .menu = {M::Templates, {}, kSeparatorBefore},
     .handler = [](CommandContext& c) { OpenPopup(c, c.templatesPopup); }},
    {.id = C::ActionNicknamesPopup,
     .name = "ActionNicknamesPopup",
     .category = "Шаблоны",
     .caption = "вставить ник\tShift+Space",
     .menu = {M::Templates},
     .handler = [](CommandContext& c) { OpenPopup(c, c.nicknamesPopup); }},
    {.id = C::Action22,
     .name = "Action22",
     .category = "Настройки",
     .caption = "Окно настроек",
     .menu = {M::Settings},
     .handler = Action22Execute},
    {.id = C::Action32,
     .name = "Action32",
     .category = "Справка",
     .caption = "Автор",
     .menu = {M::Help, "О программе"},
     .handler = Action32Execute},
    {.id = C::ActionFormatBold,
     .name = "ActionFormatBold",
     .category = "Hot Keys",
     .caption = "FormatBold",
     .key = QKeyCombination(Qt::Key_F5),
     .picture = P::Bold,
     .handler = [](CommandContext& c) { ApplyTagToSelection(c.text, "b", c.cues, c.tags); },
     .hint = "Жирный — F5"},
    {.id = C::ActionFormatItalic,
     .name = "ActionFormatItalic",
     .category = "Hot Keys",
     .caption = "FormatItalic",
     .key = QKeyCombination(Qt::Key_F6),
     .picture = P::Italic,
     .handler = [](CommandContext& c) { ApplyTagToSelection(c.text, "i", c.cues, c.tags); },
     .hint = "Курсив — F6"},
    {.id = C::ActionFormatUnderline,
     .name = "ActionFormatUnderline",
     .category = "Hot Keys",
     .caption = "FormatUnderline",
     .key = QKeyCombination(Qt::Key_F7),
     .picture = P::Underline,
     .handler = [](CommandContext& c) { ApplyTagToSelection(c.text, "u", c.cues, c.tags); },
     .hint = "Подчёркнутый — F7"},
    {.id = C::Action27,
     .name = "Action27",
     .category = "Hot Keys",
     .caption = "заливка цветом",
     .key = QKeyCombination(Qt::CTRL, Qt::Key_Space),
     .handler = ComboBoxColorChange,
     .hint = "Цвет выделенного — Ctrl+Space"},
    {.id = C::ActionEveryWord,
     .name = "ActionEveryWord",
     .category = "Hot Keys",
     .caption = "EveryWord",
     .picture = P::EveryWord,
     .handler = [](CommandContext& c) { c.panels.OpenCommand(&c.everyWord()); },
     .hint = "Чередование цветов"},
    {.id = C::ActionNumberList,
     .name = "ActionNumberList",
     .category = "Hot Keys",
     .caption = "нумерация строк",
     .picture = P::NumberList,
     .handler = [](CommandContext& c) { c.panels.OpenCommand(&c.numberList()); },
     .hint = "Нумерация строк"},
    {.id = C::ActionReplace,
     .name = "ActionReplace",
     .category = "Hot Keys",
     .caption = "Замена",
     .key = QKeyCombination(Qt::CTRL, Qt::Key_R),
     .picture = P::Replace,
     .handler = [](CommandContext& c) { c.panels.OpenCommand(&c.replace()); },
     .hint = "Замена — Ctrl+R"},
    {.id = C::ActionSmile,
     .name = "ActionSmile",
     .category = "Hot Keys",
     .caption = "Смайлы",
     .key = QKeyCombination(Qt::Key_F4),
     .picture = P::Smile,
     .handler = [](CommandContext& c) { c.panels.OpenCommand(&c.smile()); },
     .hint = "Смайлы — F4"},
    {.id = C::Action28,
     .name = "Action28",
     .category = "Hot Keys",
     .caption = "удалить строку",
     .key = QKeyCombination(Qt::CTRL, Qt::Key_Delete),
     .handler = [](CommandContext& c) { DeleteCaretLine(c.text); }},
    // The editor's context menu's own entries; the two that add to a list want a selection.
    {.id = C::N1,
     .name = "N1",
     .category = "PopupMenu1",
     .caption = "добавить в шаблоны",
     .picture = P::AddTemplate,
     .handler = N1Click,
     .enabledWhen = [](const CommandContext& c) { return c.text.HasSelection(); }},
    {.id = C::N2,
     .name = "N2",
     .category = "PopupMenu1",
     .caption = "добавить в список ников",
     .picture = P::AddNickname,
     .handler = N2Click,
     .enabledWhen = [](const CommandContext& c) { return c.text.HasSelection(); }},
    {.id = C::N8,
     .name = "N8",
     .category = "PopupMenu1",
     .caption = "очистить поле",
     .picture = P::ClearText,
     .handler = N8Click},
    {.id = C::N10,
     .name = "N10",
     .category = "PopupMenu1",
     .caption = "показать спец. символы",
     .picture = P::SpecialCharacters,
     .handler = Action_ExSymbolsExecute},
});

// The table's own rules, checked by the compiler: a row for every command in its order, every
// caption given, no key twice (nor one of the pop-ups' keys).
constexpr bool InOrder() {
    // The loop below can't notice rows missing at the end: without the N10 row, all the others
    // would still match their positions. Comparing the size first catches that case.
    if (kRows.size() != kCommandCount)
        return false;
    // A swapped, repeated or skipped row shows up at the first position whose id differs. If
    // Action9 were moved in front of Action4, position 2 would hold the id with value 3 and the
    // check would fail there.
    for (size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<size_t>(kRows[i].id) != i)
            return false;
    // Size and order together mean that the ids are exactly 0 to kCommandCount - 1, so a lookup
    // needs neither a search nor a "not found" result.
    return true;
}
// A new enumerator without its row, or a row in the wrong place, stops the build here instead of
// making Row() return another command's data.
static_assert(InOrder(), "one row per command, in the order of enum class Command");
// A member left out of a row is no compile error in itself, it is just empty, so this catches a
// forgotten .name or .caption. The hint is not checked, as some rows, such as Action54, go without
// one. Nor does it compare .name with .id, so a copied row needs its name changed by hand.
static_assert(std::none_of(kRows.begin(), kRows.end(),
                           [](const CommandRow& r) { return r.caption.empty() || r.name.empty(); }),
              "every command has a name and a caption");
// Compares every key in the table with the keys of the later rows and then with the pop-ups' keys.
// Only .key counts: a shortcut that appears just in a hint or a caption, such as the Ctrl+Z of
// Action9, is text to this check, and giving the same key to another row would still compile.
constexpr bool KeysOnce() {
    // The outer loop also visits the last row. It has no later row to be compared with, but a key
    // given to it must still be checked against the pop-ups.
    for (size_t i = 0; i < kRows.size(); ++i) {
        // Most rows have no key and so are equal in this member. Without the skip, Action1 and
        // Action2 would already count as a clash and the build would fail.
        if (kRows[i].key == kNoKey)
            continue;
        // Starting at i + 1 looks at each pair once and keeps a row from being compared with
        // itself, which would always match. Modifiers are part of the comparison, so Ctrl+Space of
        // Action27 and Ctrl+Shift+Space of ActionTemplatesPopup are different keys.
        for (size_t j = i + 1; j < kRows.size(); ++j)
            if (kRows[j].key == kRows[i].key)
                return false;
        // The pop-ups' keys are kept outside the rows, so the pair loop above can't see them. They
        // are compared with the rows only, not with each other.
        for (const QKeyCombination popup : Commands::kPopupKeys)
            if (popup == kRows[i].key)
                return false;
    }
    return true;
}
// Covers the rows of this table at compile time. Commands that a feature adds itself are not in
// kRows, so their keys are not compared here.
static_assert(KeysOnce(), "no key runs two commands");

// Each row gives the menu, its parent, the title and the picture. M::None as parent puts the menu
// on the bar itself; M::Case hangs under M::Edit and M::CharacterCount under M::View. A parent is
// listed before its submenu, and a new submenu should keep to that. The titles are separate from
// the commands' .category texts, so changing one does not change the other.
constexpr std::array kMenus = std::to_array<MenuRow>({
    {M::File, M::None, "Файл", P::None},
    {M::Edit, M::None, "Правка", P::None},
    {M::Case, M::Edit, "&регистр", P::Case},
    {M::View, M::None, "Вид", P::None},
    {M::CharacterCount, M::View, "количество символов", P::None},
    {M::Text, M::None, "Текст", P::None},
    {M::Templates, M::None, "Шаблоны", P::None},
    {M::Settings, M::None, "Настройки", P::None},
    {M::Help, M::None, "Справка", P::None},
});

using T = ToolbarSlot;
// Fills the last member of the slots that are buttons or dividers; only the T::Control slots name
// a control.
constexpr auto kNoControl = ToolbarControl::None;
// Slots from left to right, each with its kind, command, object name and control. Which members
// mean something depends on the kind: a button has a command and an object name, a control has
// only its ToolbarControl, and a divider has neither. C::Count stands for "no command" and is no
// row's id, so look at the kind before passing the command to Row().
constexpr std::array kToolbar = std::to_array<ToolbarSlot>({
    {T::Button, C::Action1, "ToolButton4", kNoControl},
    {T::DropDownButton, C::Action2, "ToolButton10", kNoControl},
    {T::Button, C::Action4, "ToolButton11", kNoControl},
    {T::Divider, C::Count, {}, kNoControl},
    {T::Button, C::Action24, "ToolButton16", kNoControl},
    {T::Button, C::Action9, "ToolButton22", kNoControl},
    {T::Button, C::Action10, "ToolButton24", kNoControl},
    {T::Divider, C::Count, {}, kNoControl},
    {T::Control, C::Count, {}, ToolbarControl::FontBox},
    {T::Control, C::Count, {}, ToolbarControl::SizeDisplay},
    {T::Control, C::Count, {}, ToolbarControl::SizeSpinner},
    {T::Divider, C::Count, {}, kNoControl},
    {T::Button, C::ActionFormatBold, "tbBold", kNoControl},
    {T::Button, C::ActionFormatItalic, "tbItalic", kNoControl},
    {T::Button, C::ActionFormatUnderline, "tbUnderline", kNoControl},
    {T::Divider, C::Count, {}, kNoControl},
    {T::Divider, C::Count, {}, kNoControl},
    {T::Button, C::Action53, "ToolButton37", kNoControl},
    {T::Button, C::Action50, "ToolButton38", kNoControl},
    {T::Button, C::Action52, "ToolButton39", kNoControl},
    {T::Divider, C::Count, {}, kNoControl},
    {T::Control, C::Count, {}, ToolbarControl::ColorBox},
    {T::Button, C::ActionEveryWord, "ToolButton1", kNoControl},
    {T::Button, C::ActionNumberList, "ToolButton2", kNoControl},
    {T::Button, C::ActionReplace, "ToolButton3", kNoControl},
    {T::Button, C::ActionSmile, "ToolButton5", kNoControl},
    {T::Button, C::Action_ClearFormat, "ToolButton6", kNoControl},
});

// Entries from top to bottom, each with its object name, caption, picture and command. An empty
// caption together with C::Count makes a separator, as in N3. Captions and pictures are given here
// apart from the command's row, so an entry can be worded differently: Action52 is "вставить" in
// its row and "вставить из буфера обмена" here. The price is that a caption changed in kRows has
// to be changed here as well where the two should agree.
constexpr std::array kContextMenu = std::to_array<ContextRow>({
    {"N1", "добавить в шаблоны", P::AddTemplate, C::N1},
    {"N2", "добавить в список ников", P::AddNickname, C::N2},
    {"N3", {}, P::None, C::Count},
    {"N5", "копировать", P::Copy, C::Action50},
    {"dcnfdbnm1", "вставить из буфера обмена", P::Paste, C::Action52},
    {"N4", "выделить все", P::SelectAll, C::Action54},
    {"N6", "вырезать", P::Cut, C::Action53},
    {"N7", {}, P::None, C::Count},
    {"N8", "очистить поле", P::ClearText, C::N8},
    {"N9", {}, P::None, C::Count},
    {"N10", "показать спец. символы", P::SpecialCharacters, C::N10},
    {"N11", "отменить действие", P::Undo, C::Action9},
    // Both undo entries undo: "вернуть действие" runs the undo command too.
    {"N12", "вернуть действие", P::Redo, C::Action9},
    {"N13", {}, P::None, C::Count},
});

} // namespace

namespace Commands {

// The span looks straight into the constant table, so it copies nothing and stays valid for the
// whole run. The index of an element is the numeric value of its command.
std::span<const CommandRow> Rows() {
    return kRows;
}

// A plain array access with no range check. It is right for every command that has a row, thanks
// to InOrder(), but C::Count, which the toolbar and context menu use for "no command", must never
// be passed in.
const CommandRow& Row(Command command) {
    return kRows[static_cast<size_t>(command)];
}

// Submenus are not nested in the result: the list is flat, and the caller places each menu by its
// parent member.
std::span<const MenuRow> Menus() {
    return kMenus;
}

// Includes the dividers and control slots, which have no command to look up.
std::span<const ToolbarSlot> Toolbar() {
    return kToolbar;
}

// Includes the separators, whose command is C::Count, so callers must tell them apart before
// looking up a row.
std::span<const ContextRow> ContextMenu() {
    return kContextMenu;
}

} // namespace Commands
