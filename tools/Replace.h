#pragma once
#include "platform/Text.h"

class EditorOperations;

enum class ReplaceScope { Selection, WholeText };

// "Выполнить " of the replace panel; returns how many places were replaced. In the whole text,
// the text is set anew from the result whether or not anything matched (the caret goes to the
// start and a final empty line goes), as one undoable edit; in the selection, the result
// replaces it as one undoable edit, and an empty selection changes nothing. No cue.
int64_t ReplaceInEditor(EditorOperations& editor, TextView find, TextView replacement,
                        ReplaceScope scope);
