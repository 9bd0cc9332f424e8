#include "tools/Replace.h"

#include "editor/EditorOperations.h"
#include "markup/ClearFormatting.h"

void ReplaceInEditor(EditorOperations& editor, TextView find, TextView replacement,
                     ReplaceScope scope) {
    if (scope == ReplaceScope::WholeText) {
        editor.SetText(ReplaceAllIgnoreCase(editor.GetText(), find, replacement));
        return;
    }
    const Text selected = editor.SelText();
    if (selected.empty())
        return;
    WriteSelection(editor, ReplaceAllIgnoreCase(selected, find, replacement));
}
