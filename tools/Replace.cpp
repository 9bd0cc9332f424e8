#include "tools/Replace.h"

#include "editor/EditorOperations.h"
#include "markup/ClearFormatting.h"

#include <climits>

int64_t ReplaceInEditor(EditorOperations& editor, TextView find, TextView replacement,
                        ReplaceScope scope) {
    int64_t count = 0;
    if (scope == ReplaceScope::WholeText) {
        Text result = ReplaceAllIgnoreCase(editor.GetText(), find, replacement, &count);
        // The text is set anew, as the design does, but as an edit that one undo takes back: a
        // wrong pattern must not destroy the text for good.
        if (result.ends_with("\r\n"))
            result.resize(result.size() - 2);
        else if (!result.empty() && (result.back() == '\r' || result.back() == '\n'))
            result.pop_back();
        editor.SetSelStart(0);
        editor.SetSelEnd(INT64_MAX);
        editor.SetSelText(result);
        editor.SetCaretPosition(0, 0);
        return count;
    }
    const Text selected = editor.SelText();
    if (selected.empty())
        return 0;
    WriteSelection(editor, ReplaceAllIgnoreCase(selected, find, replacement, &count));
    return count;
}
