// Every command of the main window as one row: its design name, category, caption, key,
// picture, check mark, what read-only does to it, its place in the menu bar, and its handler.
// A command is added by one row here and one function in its feature folder.
#include "app/Command.h"

#include "app/CommandContext.h"
#include "app/DocumentController.h"
#include "app/ShellCommands.h"
#include "editor/EditorView.h"
#include "editor/TextModel.h"
#include "markup/ClearFormatting.h"
#include "markup/EveryWordPanel.h"
#include "markup/NumberListPanel.h"
#include "markup/SmilePanel.h"
#include "markup/TagWrapper.h"
#include "markup/ToolPanels.h"
#include "tools/CaseConversion.h"
#include "tools/LineTools.h"
#include "tools/ReplacePanel.h"

#include <algorithm>

namespace {

using C = Command;
using M = Menu;
using P = Picture;
constexpr QKeyCombination kNoKey{};
constexpr WhileReadOnly kRuns = WhileReadOnly::Runs;
constexpr WhileReadOnly kRefused = WhileReadOnly::Refused;
constexpr CommandHandler kNone = nullptr;
// The four character-limit entries only toggle their check marks.
constexpr CommandHandler kCheckMarkOnly = [](CommandContext&) {};

constexpr std::array kRows = std::to_array<CommandRow>({
    {C::Action1, "Action1", "Файл", "создать новый", kNoKey, P::New, false, kRuns, M::File, {},
     false, kNone},
    {C::Action2, "Action2", "Файл", "открыть файл | полная загрузка", kNoKey, P::Open, false, kRuns,
     M::File, {}, true, [](CommandContext& c) { c.documents.Open(&c.window); }},
    {C::Action4, "Action4", "Файл", "сохранить", kNoKey, P::SaveAs, false, kRuns, M::File,
     "сохранить в файл как...", true, [](CommandContext& c) { c.documents.Save(&c.window); }},
    // Beyond the design: the text kept from the previous run.
    {C::ActionRecover, "ActionRecover", "Файл", "восстановить текст прошлого запуска", kNoKey,
     P::None, false, kRuns, M::File, {}, true, ActionRecoverExecute},
    {C::Action9, "Action9", "Правка", "отменить действие", kNoKey, P::Undo, false, kRuns, M::Edit,
     {}, false, Action9Execute},
    // "вернуть данные" runs the same handler: it undoes as well.
    {C::Action10, "Action10", "Правка", "вернуть данные", kNoKey, P::Redo, false, kRuns, M::Edit,
     {}, false, Action9Execute},
    {C::Action50, "Action50", "Правка", "копировать", kNoKey, P::Copy, false, kRuns, M::Edit, {},
     false, [](CommandContext& c) { c.editor.CopyToClipboard(); }},
    {C::Action52, "Action52", "Правка", "вставить", kNoKey, P::Paste, false, kRefused, M::Edit, {},
     false, [](CommandContext& c) { c.editor.PasteFromClipboard(); }},
    {C::Action53, "Action53", "Правка", "вырезать", kNoKey, P::Cut, false, kRefused, M::Edit, {},
     false, [](CommandContext& c) { c.editor.CutToClipboard(); }},
    {C::Action54, "Action54", "Правка", "выделить все", kNoKey, P::SelectAll, false, kRuns, M::Edit,
     {}, false, [](CommandContext& c) { c.editor.SelectAll(); }},
    {C::Action24, "Action24", "Правка", "Запретить редактирование", kNoKey, P::Editable, true, kRuns,
     M::None, {}, false, Action24Execute},
    {C::Action57, "Action57", "&регистр", "верхний (заглавные символы)", kNoKey, P::Upper, false,
     kRuns, M::Case, {}, false, [](CommandContext& c) { SelectionToUpper(c.text, c.cues); }},
    {C::Action56, "Action56", "&регистр", "нижний (строчные символы)", kNoKey, P::Lower, false,
     kRuns, M::Case, {}, false, [](CommandContext& c) { SelectionToLower(c.text, c.cues); }},
    {C::Action58, "Action58", "&регистр", "обменять регистр", kNoKey, P::None, false, kRuns,
     M::Case, {}, false, [](CommandContext& c) { SwapSelectionCase(c.text); }},
    {C::Action60, "Action60", "&регистр", "каждое слово начинать с заглавной буквы", kNoKey,
     P::None, false, kRuns, M::Case, {}, false,
     [](CommandContext& c) { CapitalizeSelectionWords(c.text); }},
    // Listed with the case commands, shown nowhere, and with no handler.
    {C::Action59, "Action59", "&регистр", "как в предложениях", kNoKey, P::None, false, kRuns,
     M::None, {}, false, kNone},
    {C::Action_ExSymbols, "Action_ExSymbols", "Вид", "показать спец. символы", kNoKey,
     P::SpecialCharacters, false, kRuns, M::View, {}, false, Action_ExSymbolsExecute},
    {C::Action25, "Action25", "Количество символов", "без ограничений", kNoKey, P::None, true,
     kRuns, M::CharacterCount, {}, false, kCheckMarkOnly},
    {C::Action23, "Action23", "Количество символов", "для подарка - 201", kNoKey, P::None, true,
     kRuns, M::CharacterCount, "для подарка - &201", true, kCheckMarkOnly},
    {C::Action26, "Action26", "Количество символов", " для топика на форуме - 4096", kNoKey,
     P::None, true, kRuns, M::CharacterCount, " для топика на форуме - &4096", false,
     kCheckMarkOnly},
    {C::Action29, "Action29", "Количество символов", "для смс в чате - 451", kNoKey, P::None, true,
     kRuns, M::CharacterCount, "для смс в чате - 4&51", false, kCheckMarkOnly},
    // Beyond the design: the live preview.
    {C::ActionPreview, "ActionPreview", "Вид", "предпросмотр", QKeyCombination(Qt::Key_F8),
     P::None, true, kRuns, M::View, {}, false, ActionPreviewExecute},
    {C::Action16, "Action16", "Текст", "удалить пробелы в начале и конце строки", kNoKey,
     P::LineTools, false, kRuns, M::Text, {}, false,
     [](CommandContext& c) { TrimSelection(c.text, c.dialogs); }},
    {C::Action20, "Action20", "Текст", "удалить строки", kNoKey, P::LineTools, false, kRuns,
     M::Text, {}, false, Action20Execute},
    {C::Action_ClearFormat, "Action_ClearFormat", "Текст", "Удалить форматирование", kNoKey,
     P::ClearFormat, false, kRuns, M::Text, {}, false,
     [](CommandContext& c) { ClearSelectionFormatting(c.text, c.cues); }},
    {C::Action18, "Action18", "Шаблоны", "шаблоны быстрой вставки", kNoKey, P::AddTemplate, false,
     kRuns, M::Templates, {}, false, Action18Execute},
    {C::Action22, "Action22", "Настройки", "Окно настроек", kNoKey, P::None, false, kRuns,
     M::Settings, {}, false, Action22Execute},
    {C::Action32, "Action32", "Справка", "Автор", kNoKey, P::None, false, kRuns, M::Help,
     "О программе", false, Action32Execute},
    {C::ActionFormatBold, "ActionFormatBold", "Hot Keys", "FormatBold", QKeyCombination(Qt::Key_F5),
     P::Bold, false, kRuns, M::None, {}, false,
     [](CommandContext& c) { ApplyTagToSelection(c.text, "b", c.cues, c.tags); }},
    {C::ActionFormatItalic, "ActionFormatItalic", "Hot Keys", "FormatItalic",
     QKeyCombination(Qt::Key_F6), P::Italic, false, kRuns, M::None, {}, false,
     [](CommandContext& c) { ApplyTagToSelection(c.text, "i", c.cues, c.tags); }},
    {C::ActionFormatUnderline, "ActionFormatUnderline", "Hot Keys", "FormatUnderline",
     QKeyCombination(Qt::Key_F7), P::Underline, false, kRuns, M::None, {}, false,
     [](CommandContext& c) { ApplyTagToSelection(c.text, "u", c.cues, c.tags); }},
    {C::Action27, "Action27", "Hot Keys", "заливка цветом", QKeyCombination(Qt::CTRL, Qt::Key_Space),
     P::None, false, kRuns, M::None, {}, false, ComboBoxColorChange},
    {C::ActionEveryWord, "ActionEveryWord", "Hot Keys", "EveryWord", kNoKey, P::EveryWord, false,
     kRuns, M::None, {}, false, [](CommandContext& c) { c.panels.OpenCommand(&c.everyWord); }},
    {C::ActionNumberList, "ActionNumberList", "Hot Keys", "нумерация строк", kNoKey, P::NumberList,
     false, kRuns, M::None, {}, false,
     [](CommandContext& c) { c.panels.OpenCommand(&c.numberList); }},
    {C::ActionReplace, "ActionReplace", "Hot Keys", "Замена", QKeyCombination(Qt::CTRL, Qt::Key_R),
     P::Replace, false, kRuns, M::None, {}, false,
     [](CommandContext& c) { c.panels.OpenCommand(&c.replace); }},
    {C::ActionSmile, "ActionSmile", "Hot Keys", "Смайлы", QKeyCombination(Qt::Key_F4), P::Smile,
     false, kRuns, M::None, {}, false, [](CommandContext& c) { c.panels.OpenCommand(&c.smile); }},
    {C::Action28, "Action28", "Hot Keys", "удалить строку", QKeyCombination(Qt::CTRL, Qt::Key_Delete),
     P::None, false, kRuns, M::None, {}, false, [](CommandContext& c) { DeleteCaretLine(c.text); }},
    // The editor's context menu's own entries.
    {C::N1, "N1", "PopupMenu1", "добавить в шаблоны", kNoKey, P::AddTemplate, false, kRuns,
     M::None, {}, false, N1Click},
    {C::N2, "N2", "PopupMenu1", "добавить в список ников", kNoKey, P::AddNickname, false, kRuns,
     M::None, {}, false, N2Click},
    {C::N8, "N8", "PopupMenu1", "очистить поле", kNoKey, P::ClearText, false, kRuns, M::None, {},
     false, N8Click},
    {C::N10, "N10", "PopupMenu1", "показать спец. символы", kNoKey, P::SpecialCharacters, false,
     kRuns, M::None, {}, false, Action_ExSymbolsExecute},
});

// The table's own rules, checked by the compiler: a row for every command in its order, every
// caption given, no key twice (nor one of the pop-ups' keys).
constexpr bool InOrder() {
    if (kRows.size() != kCommandCount)
        return false;
    for (size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<size_t>(kRows[i].id) != i)
            return false;
    return true;
}
static_assert(InOrder(), "one row per command, in the order of enum class Command");
static_assert(std::none_of(kRows.begin(), kRows.end(),
                           [](const CommandRow& r) { return r.caption.empty() || r.name.empty(); }),
              "every command has a name and a caption");
constexpr bool KeysOnce() {
    for (size_t i = 0; i < kRows.size(); ++i) {
        if (kRows[i].key == kNoKey)
            continue;
        for (size_t j = i + 1; j < kRows.size(); ++j)
            if (kRows[j].key == kRows[i].key)
                return false;
        for (const QKeyCombination popup : Commands::kPopupKeys)
            if (popup == kRows[i].key)
                return false;
    }
    return true;
}
static_assert(KeysOnce(), "no key runs two commands");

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
constexpr auto kNoControl = ToolbarControl::None;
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

std::span<const CommandRow> Rows() {
    return kRows;
}

const CommandRow& Row(Command command) {
    return kRows[static_cast<size_t>(command)];
}

std::span<const MenuRow> Menus() {
    return kMenus;
}

std::span<const ToolbarSlot> Toolbar() {
    return kToolbar;
}

std::span<const ContextRow> ContextMenu() {
    return kContextMenu;
}

} // namespace Commands
