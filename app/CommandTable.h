#pragma once
#include <QKeyCombination>
#include <array>
#include <string_view>

// Every command of the main window: name, category, caption, shortcut and picture. The main
// window builds its actions, menus and toolbar from these tables; a command whose handler is
// not bound is shown disabled. A name in any table that names no action fails a test.
struct CommandEntry {
    std::string_view name;
    std::string_view category;
    std::string_view caption; // UTF-8
    QKeyCombination shortcut;
    int image; // -1: none
    bool checkable;
};

// The toolbar, left to right: an action's button, a divider, or one of the window's own
// controls (the font box, the size display and spinner, the colour box) by its name.
struct ToolbarEntry {
    enum Kind { Button, DropDownButton, Divider, Control };
    Kind kind;
    std::string_view name;   // the action, or the control
    std::string_view object; // the button's own name
};

namespace CommandTable {

inline constexpr QKeyCombination kNone{};

inline constexpr auto kCommands = std::to_array<CommandEntry>({
    {"Action1", "Файл", "создать новый", kNone, 0, false},
    {"Action2", "Файл", "открыть файл | полная загрузка", kNone, 1, false},
    {"Action4", "Файл", "сохранить", kNone, 2, false},
    {"Action9", "Правка", "отменить действие", kNone, 119, false},
    {"Action10", "Правка", "вернуть данные", kNone, 120, false},
    {"Action50", "Правка", "копировать", kNone, 117, false},
    {"Action52", "Правка", "вставить", kNone, 118, false},
    {"Action53", "Правка", "вырезать", kNone, 116, false},
    {"Action54", "Правка", "выделить все", kNone, 80, false},
    {"Action24", "Правка", "Запретить редактирование", kNone, 141, true},
    {"Action57", "&регистр", "верхний (заглавные символы)", kNone, 122, false},
    {"Action56", "&регистр", "нижний (строчные символы)", kNone, 208, false},
    {"Action58", "&регистр", "обменять регистр", kNone, -1, false},
    {"Action60", "&регистр", "каждое слово начинать с заглавной буквы", kNone, -1, false},
    {"Action59", "&регистр", "как в предложениях", kNone, -1, false},
    {"Action_ExSymbols", "Вид", "показать спец. символы", kNone, 172, false},
    {"Action25", "Количество символов", "без ограничений", kNone, -1, true},
    {"Action23", "Количество символов", "для подарка - 201", kNone, -1, true},
    {"Action26", "Количество символов", " для топика на форуме - 4096", kNone, -1, true},
    {"Action29", "Количество символов", "для смс в чате - 451", kNone, -1, true},
    {"Action16", "Текст", "удалить пробелы в начале и конце строки", kNone, 205, false},
    {"Action20", "Текст", "удалить строки", kNone, 205, false},
    {"Action_ClearFormat", "Текст", "Удалить форматирование", kNone, 103, false},
    {"Action18", "Шаблоны", "шаблоны быстрой вставки", kNone, 44, false},
    {"Action22", "Настройки", "Окно настроек", kNone, -1, false},
    {"Action32", "Справка", "Автор", kNone, -1, false},
    {"ActionFormatBold", "Hot Keys", "FormatBold", QKeyCombination(Qt::Key_F5), 123, false},
    {"ActionFormatItalic", "Hot Keys", "FormatItalic", QKeyCombination(Qt::Key_F6), 124, false},
    {"ActionFormatUnderline", "Hot Keys", "FormatUnderline", QKeyCombination(Qt::Key_F7), 125,
     false},
    {"Action27", "Hot Keys", "заливка цветом", QKeyCombination(Qt::CTRL, Qt::Key_Space), -1, false},
    {"ActionEveryWord", "Hot Keys", "EveryWord", kNone, 18, false},
    {"ActionNumberList", "Hot Keys", "нумерация строк", kNone, 23, false},
    {"ActionReplace", "Hot Keys", "Замена", QKeyCombination(Qt::CTRL, Qt::Key_R), 214, false},
    {"ActionSmile", "Hot Keys", "Смайлы", QKeyCombination(Qt::Key_F4), 244, false},
    {"Action28", "Hot Keys", "удалить строку", QKeyCombination(Qt::CTRL, Qt::Key_Delete), -1,
     false},
    // Beyond the design: the text kept from the previous run, and the live preview.
    {"ActionRecover", "Файл", "восстановить текст прошлого запуска", kNone, -1, false},
    {"ActionPreview", "Вид", "предпросмотр", QKeyCombination(Qt::Key_F8), -1, true},
});

// The menu bar: a menu title, then its entries. "-" is a separator, ">title" opens a submenu
// and "<" closes it; "name=caption" shows an action under a caption of its own.
inline constexpr auto kMenuBar = std::to_array<std::string_view>({
    "#Файл",
    "Action1",
    "-",
    "Action2",
    "-",
    "Action4=сохранить в файл как...",
    "-",
    "ActionRecover",
    "#Правка",
    "Action9",
    "Action10",
    "Action50",
    "Action52",
    "Action53",
    "Action54",
    ">&регистр@70",
    "Action57",
    "Action56",
    "Action58",
    "Action60",
    "<",
    "#Вид",
    "Action_ExSymbols",
    ">количество символов",
    "Action25",
    "-",
    "Action23=для подарка - &201",
    "Action26= для топика на форуме - &4096",
    "Action29=для смс в чате - 4&51",
    "<",
    "ActionPreview",
    "#Текст",
    "Action16",
    "Action20",
    "Action_ClearFormat",
    "#Шаблоны",
    "Action18",
    "#Настройки",
    "Action22",
    "#Справка",
    "Action32=О программе",
});

inline constexpr auto kToolBar = std::to_array<ToolbarEntry>({
    {ToolbarEntry::Button, "Action1", "ToolButton4"},
    // Drawn with a drop-down arrow, with nothing to drop down.
    {ToolbarEntry::DropDownButton, "Action2", "ToolButton10"},
    {ToolbarEntry::Button, "Action4", "ToolButton11"},
    {ToolbarEntry::Divider, {}, {}},
    {ToolbarEntry::Button, "Action24", "ToolButton16"},
    {ToolbarEntry::Button, "Action9", "ToolButton22"},
    {ToolbarEntry::Button, "Action10", "ToolButton24"},
    {ToolbarEntry::Divider, {}, {}},
    {ToolbarEntry::Control, "FontComboBox2", {}},
    {ToolbarEntry::Control, "Edit2", {}},
    {ToolbarEntry::Control, "UpDown1", {}},
    {ToolbarEntry::Divider, {}, {}},
    {ToolbarEntry::Button, "ActionFormatBold", "tbBold"},
    {ToolbarEntry::Button, "ActionFormatItalic", "tbItalic"},
    {ToolbarEntry::Button, "ActionFormatUnderline", "tbUnderline"},
    {ToolbarEntry::Divider, {}, {}},
    {ToolbarEntry::Divider, {}, {}},
    {ToolbarEntry::Button, "Action53", "ToolButton37"},
    {ToolbarEntry::Button, "Action50", "ToolButton38"},
    {ToolbarEntry::Button, "Action52", "ToolButton39"},
    {ToolbarEntry::Divider, {}, {}},
    {ToolbarEntry::Control, "ComboBoxColor", {}},
    {ToolbarEntry::Button, "ActionEveryWord", "ToolButton1"},
    {ToolbarEntry::Button, "ActionNumberList", "ToolButton2"},
    {ToolbarEntry::Button, "ActionReplace", "ToolButton3"},
    {ToolbarEntry::Button, "ActionSmile", "ToolButton5"},
    {ToolbarEntry::Button, "Action_ClearFormat", "ToolButton6"},
});

// The keys of the two completion pop-ups: nicknames, then templates. Like the actions' keys,
// they belong to the window and never to the editor.
inline constexpr auto kPopupKeys = std::to_array<QKeyCombination>({
    QKeyCombination(Qt::SHIFT, Qt::Key_Space),
    QKeyCombination(Qt::ALT, Qt::Key_Space),
});

} // namespace CommandTable
