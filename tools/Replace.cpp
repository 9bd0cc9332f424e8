#include "tools/Replace.h"

#include "editor/EditorOperations.h"
#include "markup/ClearFormatting.h"
#include "markup/TagWrapper.h"

#include <climits>


int64_t ReplaceInEditor(EditorOperations& editor, TextView find, TextView replacement,
                        ReplaceScope scope) {
    int64_t count = 0;
    // A pattern without a line break never spans one, so the text can go through in pieces.
    const bool byLines = find.find_first_of("\r\n") == TextView::npos;
    const auto replaceIn = [&](TextView piece) {
        int64_t found = 0;
        Text result = ReplaceAllIgnoreCase(piece, find, replacement, &found);
        count += found;
        return result;
    };
    if (scope == ReplaceScope::WholeText)
        editor.AboutToReplaceWholeText();
    if (scope == ReplaceScope::WholeText && byLines) {
        editor.SetSelStart(0);
        editor.SetSelEnd(INT64_MAX);
        {
            UndoGroup group(editor);
            editor.TransformSelection(
                [&](TextView piece, bool, EditorOperations::PieceBreaks&) {
                    return replaceIn(piece);
                },
                "\r\n");
            // A result that ends with a break loses it, as the whole-text path below does.
            const int64_t last = editor.LineCount() - 1;
            if (last > 0 && editor.Line(last).empty()) {
                editor.SetSelStart(0);
                editor.SetSelEnd(INT64_MAX);
                const int64_t end = editor.SelEnd();
                editor.SetSelStart(end - 2);
                editor.SetSelEnd(end);
                editor.SetSelText({});
            }
        }
        editor.SetCaretPosition(0, 0);
        return count;
    }
    if (scope == ReplaceScope::WholeText) {
        Text result = ReplaceAllIgnoreCase(editor.GetText(), find, replacement, &count);
        // The text is set anew, as the design does, but as an edit that one undo takes back: a
        // wrong pattern must not destroy the text for good.
        DropFinalBreak(result); // lines take no break after the last one
        editor.SetSelStart(0);
        editor.SetSelEnd(INT64_MAX);
        editor.SetSelText(result);
        editor.SetCaretPosition(0, 0);
        return count;
    }
    if (editor.SelectionEmpty())
        return 0;
    if (byLines) {
        editor.TransformSelection(
            [&](TextView piece, bool, EditorOperations::PieceBreaks&) { return replaceIn(piece); },
            "\r\n");
        return count;
    }
    WriteSelection(editor, ReplaceAllIgnoreCase(editor.SelText(), find, replacement, &count));
    return count;
}
