#pragma once
#include <QKeyCombination>
#include <span>

class QKeyEvent;

// What a key does in the editor. One table (EditorKeys.cpp) answers both "does the editor take
// this key" and "what does it do", so a key the editor claims is never dropped.
enum class EditorCommand {
    Left,
    Right,
    Up,
    Down,
    WordLeft,
    WordRight,
    LineStart,
    LineEnd,
    PageUp,
    PageDown,
    TextStart,
    TextEnd,
    ScrollUp,
    ScrollDown,
    PageTop,
    PageBottom,
    NewLine,
    InsertLineAfter,
    Backspace,
    DeleteChar,
    DeleteWordLeft,
    DeleteWordRight,
    DeleteLine,
    DeleteToLineEnd,
    Tab,
    ShiftTab,
    Indent,
    Unindent,
    ToggleOverwrite,
    Undo,
    Redo,
    Copy,
    Cut,
    Paste,
    SelectAll,
    NormalSelectionMode,
    ColumnSelectionMode,
    LineSelectionMode,
    MatchBracket,
    SetBookmark,  // the digit is in KeyBinding::bookmark
    GotoBookmark,
};

enum class KeySelect {
    None,   // the caret moves and the selection goes
    Extend, // Shift: the selection grows from its anchor in the editor's selection mode
    Column, // Shift+Alt: a column block grows from its anchor
};

struct KeyBinding {
    QKeyCombination key;
    EditorCommand command;
    KeySelect select = KeySelect::None;
    int bookmark = -1;
};

namespace EditorKeys {

// The whole table, for tests and documentation.
std::span<const KeyBinding> Table();
// The binding of a pressed key, or nothing: the key is then typed text or not the editor's.
const KeyBinding* Find(const QKeyEvent& event);
// The pressed key as the table spells it: keypad keys as their main twins, Enter as Return,
// Shift with a digit key as the digit whatever the keyboard layout makes of it.
QKeyCombination Normalised(const QKeyEvent& event);
// Whether a command changes the text (refused while read-only).
bool Edits(EditorCommand command);

} // namespace EditorKeys
