#pragma once
#include <array>
#include <string_view>

class CuePlayer;
class EditorOperations;

// The 36 smiley pictures of the smiley panel: the picture's name, its top-left corner in the
// scroll box, its size, and the code it inserts (code page 1251 bytes; the letter of ":О" is
// the Cyrillic О, and Image32's code is a colon and a vertical bar).
struct Smiley {
    std::string_view picture;
    int x, y, width, height;
    std::string_view code;
};

namespace Smileys {

inline constexpr auto kAll = std::to_array<Smiley>({
    {"Image4", 7, 7, 18, 18, "(\xE4\xEE\xE1\xF0\xEE)"},               // (добро)
    {"Image5", 31, 7, 16, 16, ":$"},                                  //
    {"Image6", 55, 7, 18, 18, "(\xE1\xEE\xEC\xE1\xE0)"},              // (бомба)
    {"Image7", 79, 7, 16, 16, "(\xEA\xED\xE8\xE3\xE0)"},              // (книга)
    {"Image8", 103, 7, 16, 16, "(\xEC\xEE\xED\xE5\xF2\xFB)"},         // (монеты)
    {"Image9", 127, 7, 16, 16, "(cool)"},                             //
    {"Image10", 151, 7, 16, 16, "%)"},                                //
    {"Image11", 175, 7, 16, 16, ";("},                                //
    {"Image12", 7, 31, 16, 16, ";-]"},                                //
    {"Image27", 31, 31, 16, 16, ":D"},                                //
    {"Image14", 55, 31, 18, 18, "(\xED\xE5 \xE7\xED\xE0\xFE)"},       // (не знаю)
    {"Image21", 79, 31, 16, 16, "(love)"},                            //
    {"Image26", 104, 31, 16, 16, "(\xF1\xE5\xF0\xE4\xF6\xE5)"},       // (сердце)
    {"Image17", 127, 31, 18, 18, "(\xE7\xEB\xEE)"},                   // (зло)
    {"Image18", 151, 31, 18, 18, "(\xEE\xF5)"},                       // (ох)
    {"Image19", 175, 31, 16, 16, ":)"},                               //
    {"Image13", 7, 55, 23, 18, "(\xF2\xE0\xED\xF6\xF3\xFE)"},         // (танцую)
    {"Image25", 39, 55, 23, 16, "(\xEF\xF0\xE8\xE2\xE5\xF2)"},        // (привет)
    {"Image23", 79, 55, 23, 16, "(\xE4\xF0\xF3\xE7\xFC\xFF)"},        // (друзья)
    {"Image30", 117, 55, 31, 16, "(\xF0\xEE\xE7\xE0)"},               // (роза)
    {"Image15", 162, 55, 28, 16, "(\xE1\xF0\xE0\xE2\xEE)"},           // (браво)
    {"Image35", 7, 79, 16, 16, "(like)"},                             //
    {"Image34", 31, 79, 16, 16, "(\xEF\xE8\xF1\xFC\xEC\xEE)"},        // (письмо)
    {"Image33", 55, 79, 16, 16, ":\xCE"},                             // :О, Cyrillic О
    {"Image32", 79, 79, 16, 16, ":|"},                                //
    {"Image31", 103, 79, 18, 18, "(\xF2\xEE\xF8\xED\xE8\xF2)"},       // (тошнит)
    {"Image36", 127, 79, 16, 16, ";)"},                               //
    {"Image20", 151, 79, 16, 16, "(\xF6\xE5\xEB\xF3\xFE)"},           // (целую)
    {"Image28", 175, 79, 16, 16, "(\xF0\xF3\xE1\xE8\xED)"},           // (рубин)
    {"Image43", 7, 103, 16, 16, ":("},                                //
    {"Image42", 31, 103, 16, 16, "(\xF1\xEF\xEB\xFE)"},               // (сплю)
    {"Image41", 55, 103, 18, 18, "(\xF1\xEE\xEB\xED\xF6\xE5)"},       // (солнце)
    {"Image40", 79, 103, 18, 18, "(\xE4\xF3\xEC\xE0\xFE)"},           // (думаю)
    {"Image39", 103, 103, 16, 16, "(:P)"},                            //
    {"Image38", 127, 103, 16, 16, "(\xE4\xE5\xF0\xE5\xE2\xEE)"},      // (дерево)
    {"Image37", 151, 103, 18, 18, "(\xEE\xE1 \xF1\xF2\xE5\xED\xF3)"}, // (об стену)
});

} // namespace Smileys

// A click on a smiley: its code replaces the selection, or goes in at the caret, as one undoable
// edit with the caret after it; then "SELECT" plays. Nothing is added around the code.
void InsertSmiley(EditorOperations& editor, std::string_view code, const CuePlayer& cues);
