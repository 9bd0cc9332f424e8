#pragma once
#include "platform/Text.h"

class CuePlayer;
class EditorOperations;

// The characters after which the capital-at-every-word command starts a new word: a blank,
// "_;.,1234567890!&?@#№:();", the double quote and "-" (27 characters, the semicolon twice).
inline constexpr char WordSeparators[] = " _;.,1234567890!&?@#\xB9:();\"-";

Text SwapCase(TextView text);
// The first character and every character right after a separator in capitals, every other
// letter small.
Text CapitalizeWords(TextView text);
// The same where the bytes lie, for a text that goes on from a character that is no separator
// when `startsWord` is false.
void CapitalizeWordsInPlace(char* bytes, size_t size, bool startsWord);

// The four commands of the "&регистр" submenu, on the selection (the caret after the new
// text, nothing selected again). Upper and lower case write back even an empty selection and
// play "SELECT"; swap and capitalise do nothing without a selection and play nothing.
void SelectionToUpper(EditorOperations& editor, const CuePlayer& cues);
void SelectionToLower(EditorOperations& editor, const CuePlayer& cues);
void SwapSelectionCase(EditorOperations& editor);
void CapitalizeSelectionWords(EditorOperations& editor);
