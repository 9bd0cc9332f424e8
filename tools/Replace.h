#pragma once
#include "platform/Text.h"

class EditorOperations;

enum class ReplaceScope { Selection, WholeText };

// "Выполнить " of the replace panel. In the whole text, the text is set anew from the result
// whether or not anything matched (which empties undo, puts the caret at the start and drops a
// final empty line); in the selection, the result replaces it as one undoable edit, and an
// empty selection changes nothing. No message, no cue.
void ReplaceInEditor(EditorOperations& editor, TextView find, TextView replacement,
                     ReplaceScope scope);
