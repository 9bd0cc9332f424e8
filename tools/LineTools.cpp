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

// Lines the transform leaves alone, each with its CR LF, are copied as one run rather than line
// by line: on a text of short lines the per-line copies cost more than finding the lines.
class UntouchedRuns {
public:
    UntouchedRuns(TextView text, TextWriter& out) : m_text(text), m_out(out) {}
    // True when `line` follows the run and ends in CR LF: it joins the run as it stands.
    bool Join(TextView line) {
        const size_t end = static_cast<size_t>(line.data() - m_text.data()) + line.size();
        if (line.data() != m_text.data() + m_runEnd || end + 1 >= m_text.size() ||
            m_text[end] != '\r' || m_text[end + 1] != '\n')
            return false;
        m_runEnd = end + 2;
        // Nothing is written while a run grows: it will stand where the result now ends.
        m_out.NoteBreakAt(m_out.Size() + (end - m_runStart));
        return true;
    }
    // Writes the run; the next run starts after `line` and its break.
    void Break(TextView line) {
        Flush();
        const size_t end = static_cast<size_t>(line.data() - m_text.data()) + line.size();
        m_runStart = m_runEnd = end < m_text.size() ? LineBreaks::BreakEnd(m_text, end) : end;
    }
    void Flush() {
        m_out.Put(m_text.substr(m_runStart, m_runEnd - m_runStart));
        m_runStart = m_runEnd;
    }

private:
    TextView m_text;
    TextWriter& m_out;
    size_t m_runStart = 0;
    size_t m_runEnd = 0;
};

} // namespace

Text TrimLines(TextView text, std::vector<size_t>* breaks) {
    TextWriter out(text.size() + 2, breaks);
    UntouchedRuns runs(text, out);
    LineBreaks::ForEachLine(text, [&](TextView line) {
        if ((line.empty() || (!Blank(line.front()) && !Blank(line.back()))) && runs.Join(line))
            return;
        runs.Break(line);
        size_t from = 0, to = line.size();
        while (from < to && Blank(line[from]))
            ++from;
        while (to > from && Blank(line[to - 1]))
            --to;
        out.Put(line.substr(from, to - from));
        out.PutBreak();
    });
    runs.Flush();
    return out.Take();
}

DeletedLines DeleteLinesContaining(TextView text, TextView needle, std::vector<size_t>* breaks) {
    DeletedLines result{{}, 0};
    TextWriter out(text.size() + 2, breaks);
    UntouchedRuns runs(text, out);
    // The needle is looked for once through the whole text rather than in each line: the next
    // place it stands tells every line before it that it is not there.
    const bool searched = !needle.empty() && needle.find_first_of("\r\n") == TextView::npos;
    size_t hit = 0;      // where the needle next stands (npos: nowhere further)
    bool looked = false; // whether `hit` has been looked for yet
    LineBreaks::ForEachLine(text, [&](TextView line) {
        const auto start = static_cast<size_t>(line.data() - text.data());
        if (searched && hit != TextView::npos && (!looked || hit < start)) {
            hit = text.find(needle, start);
            looked = true;
        }
        if (searched && hit != TextView::npos && hit + needle.size() <= start + line.size()) {
            ++result.count;
            runs.Break(line);
            return;
        }
        if (runs.Join(line))
            return;
        runs.Break(line);
        out.Put(line);
        out.PutBreak();
    });
    runs.Flush();
    result.text = out.Take();
    return result;
}

void TrimSelection(EditorOperations& editor, Dialogs& dialogs) {
    if (editor.SelectionEmpty()) {
        RefuseEmptySelection(dialogs);
        return;
    }
    editor.TransformSelection(
        [](TextView piece, bool, EditorOperations::PieceBreaks& breaks) {
            breaks.listed = true;
            return TrimLines(piece, &breaks.at);
        },
        {}, true);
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
            [&](TextView piece, bool, EditorOperations::PieceBreaks& breaks) {
                DeletedLines result = DeleteLinesContaining(piece, needle, &breaks.at);
                breaks.listed = true;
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
