#pragma once
#include "platform/Text.h"

#include <cstdint>
#include <vector>

class Dialogs;
class EditorOperations;

// Every line trimmed of the characters 0 to 32 at both ends; lines joined with CR LF after
// each, the last one included.
// `breaks`, when given, gets where each break of the result stands.
Text TrimLines(TextView text, std::vector<size_t>* breaks = nullptr);

struct DeletedLines {
    Text text;     // the remaining lines, CR LF after each
    int64_t count; // how many went
};
// Drops every line holding `needle` as an exact, case-sensitive run; an empty needle matches
// no line.
DeletedLines DeleteLinesContaining(TextView text, TextView needle,
                                   std::vector<size_t>* breaks = nullptr);

// "удалить пробелы в начале и конце строки": an empty selection is refused with a message.
void TrimSelection(EditorOperations& editor, Dialogs& dialogs);
// The "удалить" button of the delete-lines window: on a selection, drops its lines that hold
// `needle` and reports how many went; without a selection it does nothing.
void DeleteSelectedLines(EditorOperations& editor, TextView needle, Dialogs& dialogs);
// Ctrl+Delete: removes the caret's line and its break as an undo step of its own; the caret
// keeps its line and column numbers. With no line under the caret nothing happens.
void DeleteCaretLine(EditorOperations& editor);
