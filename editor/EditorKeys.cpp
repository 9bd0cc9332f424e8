#include "editor/EditorKeys.h"

#include <QKeyEvent>
#include <array>

namespace {

using C = EditorCommand;
using S = KeySelect;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Alt = Qt::AltModifier;

constexpr QKeyCombination K(Qt::Key key) {
    return QKeyCombination(key);
}
constexpr QKeyCombination K(Qt::KeyboardModifiers mods, Qt::Key key) {
    return QKeyCombination(mods, key);
}

// A movement key alone moves the caret; with Shift it extends the selection, with Shift+Alt it
// extends a column block.
#define MOVE(mods, key, command)                                                                 \
    KeyBinding{K(mods, key), command, S::None},                                                  \
        KeyBinding{K((mods) | Shift, key), command, S::Extend},                                  \
        KeyBinding{K((mods) | Shift | Alt, key), command, S::Column}

#define BOOKMARKS(n)                                                                             \
    KeyBinding{K(Ctrl | Shift, Qt::Key(Qt::Key_0 + (n))), C::SetBookmark, S::None, n},          \
        KeyBinding{K(Ctrl, Qt::Key(Qt::Key_0 + (n))), C::GotoBookmark, S::None, n}

// The editor's keys. Keys that the main window's actions or the completion pop-ups own (F4 to
// F7, Ctrl+R, Ctrl+Space, Ctrl+Delete, Shift+Space, Alt+Space) are not here: the window hands
// the view its own keys, and they always go to the window first.
const auto kTable = std::to_array<KeyBinding>({
    // Caret movement.
    MOVE(Qt::NoModifier, Qt::Key_Left, C::Left),            // one character left
    MOVE(Qt::NoModifier, Qt::Key_Right, C::Right),          // one character right
    MOVE(Qt::NoModifier, Qt::Key_Up, C::Up),                // one line up, keeping the column
    MOVE(Qt::NoModifier, Qt::Key_Down, C::Down),            // one line down
    MOVE(Qt::NoModifier, Qt::Key_Home, C::LineStart),       // start of the line
    MOVE(Qt::NoModifier, Qt::Key_End, C::LineEnd),          // last non-blank, then the true end
    MOVE(Qt::NoModifier, Qt::Key_PageUp, C::PageUp),        // one screen up
    MOVE(Qt::NoModifier, Qt::Key_PageDown, C::PageDown),    // one screen down
    MOVE(Ctrl, Qt::Key_Home, C::TextStart),                 // start of the text
    MOVE(Ctrl, Qt::Key_End, C::TextEnd),                    // end of the text
    MOVE(Ctrl, Qt::Key_Left, C::WordLeft),                  // start of the word before
    MOVE(Ctrl, Qt::Key_Right, C::WordRight),                // start of the next word
    MOVE(Ctrl, Qt::Key_PageUp, C::PageTop),                 // top line of the visible page
    MOVE(Ctrl, Qt::Key_PageDown, C::PageBottom),            // bottom line of the visible page
    KeyBinding{K(Ctrl, Qt::Key_Up), C::ScrollUp},           // scroll a line, caret kept in view
    KeyBinding{K(Ctrl, Qt::Key_Down), C::ScrollDown},       // scroll a line the other way
    KeyBinding{K(Ctrl | Shift, Qt::Key_B), C::MatchBracket}, // to the matching bracket
    // Editing.
    KeyBinding{K(Qt::Key_Return), C::NewLine},                 // line break, with indentation
    KeyBinding{K(Shift, Qt::Key_Return), C::NewLine},          // the same
    KeyBinding{K(Ctrl, Qt::Key_M), C::NewLine},                // the same
    KeyBinding{K(Ctrl, Qt::Key_N), C::InsertLineAfter},        // line break after the caret
    KeyBinding{K(Qt::Key_Backspace), C::Backspace},            // character before the caret
    KeyBinding{K(Shift, Qt::Key_Backspace), C::Backspace},     // the same
    KeyBinding{K(Qt::Key_Delete), C::DeleteChar},              // character after the caret
    KeyBinding{K(Ctrl, Qt::Key_Backspace), C::DeleteWordLeft}, // word before the caret
    KeyBinding{K(Ctrl, Qt::Key_T), C::DeleteWordRight},        // word after the caret
    KeyBinding{K(Ctrl, Qt::Key_Y), C::DeleteLine},             // the caret's line
    KeyBinding{K(Ctrl | Shift, Qt::Key_Y), C::DeleteToLineEnd}, // up to the end of the line
    KeyBinding{K(Qt::Key_Tab), C::Tab},                        // to the next word start above
    KeyBinding{K(Shift, Qt::Key_Backtab), C::ShiftTab},        // one indent level back
    KeyBinding{K(Ctrl | Shift, Qt::Key_I), C::Indent},         // indent the selected lines
    KeyBinding{K(Ctrl | Shift, Qt::Key_U), C::Unindent},       // unindent them
    KeyBinding{K(Qt::Key_Insert), C::ToggleOverwrite},         // insert / overwrite mode
    // History and clipboard.
    KeyBinding{K(Ctrl, Qt::Key_Z), C::Undo},
    KeyBinding{K(Alt, Qt::Key_Backspace), C::Undo},
    KeyBinding{K(Ctrl | Shift, Qt::Key_Z), C::Redo},
    KeyBinding{K(Shift | Alt, Qt::Key_Backspace), C::Redo},
    KeyBinding{K(Ctrl, Qt::Key_C), C::Copy},
    KeyBinding{K(Ctrl, Qt::Key_Insert), C::Copy},
    KeyBinding{K(Ctrl, Qt::Key_X), C::Cut},
    KeyBinding{K(Shift, Qt::Key_Delete), C::Cut},
    KeyBinding{K(Ctrl, Qt::Key_V), C::Paste},
    KeyBinding{K(Shift, Qt::Key_Insert), C::Paste},
    KeyBinding{K(Ctrl, Qt::Key_A), C::SelectAll},
    // Selection modes for the Shift keys and the mouse.
    KeyBinding{K(Ctrl | Shift, Qt::Key_N), C::NormalSelectionMode},
    KeyBinding{K(Ctrl | Shift, Qt::Key_C), C::ColumnSelectionMode},
    KeyBinding{K(Ctrl | Shift, Qt::Key_L), C::LineSelectionMode},
    // Bookmarks: Ctrl+Shift+digit sets (or clears) one on the caret's line, Ctrl+digit goes
    // there.
    BOOKMARKS(0),
    BOOKMARKS(1),
    BOOKMARKS(2),
    BOOKMARKS(3),
    BOOKMARKS(4),
    BOOKMARKS(5),
    BOOKMARKS(6),
    BOOKMARKS(7),
    BOOKMARKS(8),
    BOOKMARKS(9),
});

#undef MOVE
#undef BOOKMARKS

// The digit under a key that Shift turned into a symbol. X11 reports the key's position
// (scan codes 10 to 19 are the digit row), which no layout changes; elsewhere the US symbols.
int ShiftedDigit(const QKeyEvent& e) {
    const quint32 scan = e.nativeScanCode();
    if (scan >= 10 && scan <= 19)
        return static_cast<int>((scan - 9) % 10);
    static constexpr char kSymbols[] = ")!@#$%^&*(";
    for (int d = 0; d < 10; ++d)
        if (e.key() == kSymbols[d])
            return d;
    return -1;
}

} // namespace

namespace EditorKeys {

std::span<const KeyBinding> Table() {
    return kTable;
}

QKeyCombination Normalised(const QKeyEvent& e) {
    const Qt::KeyboardModifiers mods =
        e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto key = static_cast<Qt::Key>(e.key());
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    if (key == Qt::Key_Tab && (mods & Qt::ShiftModifier))
        key = Qt::Key_Backtab;
    if ((mods & Qt::ShiftModifier) && (mods & Qt::ControlModifier) &&
        !(key >= Qt::Key_0 && key <= Qt::Key_9)) {
        if (const int digit = ShiftedDigit(e); digit >= 0)
            key = static_cast<Qt::Key>(Qt::Key_0 + digit);
    }
    return QKeyCombination(mods, key);
}

const KeyBinding* Find(const QKeyEvent& e) {
    const QKeyCombination key = Normalised(e);
    for (const KeyBinding& b : kTable)
        if (b.key == key)
            return &b;
    return nullptr;
}

bool Edits(EditorCommand c) {
    switch (c) {
    case C::NewLine:
    case C::InsertLineAfter:
    case C::Backspace:
    case C::DeleteChar:
    case C::DeleteWordLeft:
    case C::DeleteWordRight:
    case C::DeleteLine:
    case C::DeleteToLineEnd:
    case C::Tab:
    case C::ShiftTab:
    case C::Indent:
    case C::Unindent:
    case C::Undo:
    case C::Redo:
    case C::Cut:
    case C::Paste:
        return true;
    default:
        return false;
    }
}

} // namespace EditorKeys
