#pragma once
#include "platform/Text.h"

#include <QString>
#include <cstdint>

// A text as the game should receive it: the blanks at the ends of lines (a caret placed past a
// line's end leaves them) and the empty lines at the end taken out of the copy, never out of
// the text.
namespace GameCopy {

struct Copy {
    Text text;
    int64_t blanks = 0;     // spaces and tabs taken from the ends of lines
    int64_t emptyLines = 0; // empty lines taken from the end
};

Copy Prepare(TextView text);

// What the header says of it: "скопировано для игры (убрано: 3 пробела в конце строк,
// 1 пустая строка в конце)".
QString Said(const Copy& copy);

} // namespace GameCopy
