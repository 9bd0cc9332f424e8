#pragma once
#include "platform/Text.h"

#include <optional>

class Dialogs;
class EditorOperations;

// The ten list styles of the numbering panel.
enum class NumberStyle {
    Plain,       // "1 2 3": k and a blank
    Brackets,    // "[1] [2] [3]"
    Stars,       // "***"
    Dots,        // "1. 2. 3."
    NumberSign,  // "№1 №2 №3" (№ is byte 0xB9)
    Dash,        // "-"
    Parentheses, // "1) 2) 3) "
    Plus,        // "+"
    ProfileLink, // "%" + line + "%"
    RunTime,     // the template box's text glued to each line
};

// Every non-empty line gets the style's prefix and suffix, the numbers counting non-empty lines
// only from 1; each line is followed by CR LF, the last one included.
Text NumberLines(TextView text, NumberStyle style, TextView runTimeTemplate = {});
// The same, numbering from `next` and leaving in it the number that comes after the text.
// `breaks`, when given, gets where each break of the result stands.
Text NumberLines(TextView text, NumberStyle style, TextView runTimeTemplate, int64_t& next,
                 std::vector<size_t>* breaks = nullptr);

// The "Выполнить " button of the numbering panel: an empty selection is refused with a message;
// otherwise a final line break leaves the selection, and with a style chosen the lines are
// numbered and written back as one undoable edit, the caret after them.
void NumberSelection(EditorOperations& editor, std::optional<NumberStyle> style,
                     TextView runTimeTemplate, Dialogs& dialogs);
