#include "tools/LineTools.h"

#include "editor/EditorOperations.h"
#include "platform/Dialogs.h"
#include "platform/LineBreaks.h"
#include "platform/TextWriter.h"

namespace {

bool Blank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

void RefuseEmptySelection(Dialogs& dialogs) {
    dialogs.Message(QStringLiteral("Не выделено ни одной строки"), QString(), DialogIcon::Error,
                    DialogButtons::Ok);
}

} // namespace

Text TrimLines(TextView text) {
    TextWriter out(text.size() + 2);
    LineBreaks::ForEachLine(text, [&](TextView line) {
        size_t from = 0, to = line.size();
        while (from < to && Blank(line[from]))
            ++from;
        while (to > from && Blank(line[to - 1]))
            --to;
        out.Put(line.substr(from, to - from));
        out.PutBreak();
    });
    return out.Take();
}

DeletedLines DeleteLinesContaining(TextView text, TextView needle) {
    DeletedLines result{{}, 0};
    TextWriter out(text.size() + 2);
    LineBreaks::ForEachLine(text, [&](TextView line) {
        if (!needle.empty() && line.find(needle) != TextView::npos) {
            ++result.count;
            return;
        }
        out.Put(line);
        out.PutBreak();
    });
    result.text = out.Take();
    return result;
}

void TrimSelection(EditorOperations& editor, Dialogs& dialogs) {
    if (editor.SelectionEmpty()) {
        RefuseEmptySelection(dialogs);
        return;
    }
    editor.TransformSelection([](TextView piece, bool) { return TrimLines(piece); }, {});
}

void DeleteSelectedLines(EditorOperations& editor, TextView needle, Dialogs& dialogs) {
    if (editor.SelectionEmpty())
        return;
    int64_t count = 0;
    if (editor.ColumnSelection()) {
        // A block's rows are not written in place here: the result replaces the block whole.
        const DeletedLines result = DeleteLinesContaining(editor.SelText(), needle);
        editor.SetSelText(result.text);
        count = result.count;
    } else {
        editor.TransformSelection(
            [&](TextView piece, bool) {
                DeletedLines result = DeleteLinesContaining(piece, needle);
                count += result.count;
                return std::move(result.text);
            },
            {});
    }
    dialogs.Message(QStringLiteral("Удалено: %1 строк(-и)").arg(count), QString(),
                    DialogIcon::Information, DialogButtons::Ok);
}

void DeleteCaretLine(EditorOperations& editor) {
    const int64_t line = editor.CaretLine();
    const int64_t caretColumn = editor.CaretColumn();
    const bool empty = editor.LineCount() == 1 && editor.Line(0).empty();
    if (line < 0 || line >= editor.LineCount() || empty)
        return;
    editor.DeleteLine(line);
    // The caret keeps its numbers: it now stands on the line that followed.
    editor.SetCaretPosition(line, caretColumn);
}
