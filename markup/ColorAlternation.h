#pragma once
#include "platform/Text.h"

#include <vector>

class CuePlayer;
class Dialogs;
class EditorOperations;

enum class AlternationMode { Letters, Lines };

// Letter by letter: every character but the blank and the line-break characters CR and LF gets a
// tag pair of the next colour of the sequence, which starts again from its first colour after
// the last. Blanks, CR and LF are copied as they are and use up no colour, so a selection of
// several lines keeps its lines and no tag pair spans a break.
Text AlternateLetters(TextView text, const std::vector<Text>& colors);
// Line by line: every non-empty line gets the next colour; each line is followed by CR LF, the
// last one included.
Text AlternateLines(TextView text, const std::vector<Text>& colors);
// The same, going on from colour `next` of the sequence and leaving in it the colour that
// comes after the text.
Text AlternateLetters(TextView text, const std::vector<Text>& colors, size_t& next);
// `breaks`, when given, gets where each break of the result stands.
Text AlternateLines(TextView text, const std::vector<Text>& colors, size_t& next,
                    std::vector<size_t>* breaks = nullptr);

// The "Выполнить " button of the colour alternation panel: colours the selection and writes it
// back as one undoable edit, the caret after it. An empty selection, or an empty sequence, is
// refused with a message and changes nothing.
void ColorSelection(EditorOperations& editor, const std::vector<Text>& colors, AlternationMode mode,
                    Dialogs& dialogs);
