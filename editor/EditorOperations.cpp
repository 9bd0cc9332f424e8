#include "editor/EditorOperations.h"

#include "platform/LineBreaks.h"

bool WriteSelection(EditorOperations& editor, TextView result) {
    if (editor.ColumnSelection()) {
        // Every break parts two rows, a final one too: a block's last row may be empty. A
        // command that ends every line with a break (trim, numbering) leaves one piece more,
        // empty, which no row takes.
        std::vector<Text> rows;
        size_t at = 0;
        for (;;) {
            const size_t end = LineBreaks::NextBreak(result, at);
            rows.emplace_back(result.substr(at, end - at));
            if (end == result.size())
                break;
            at = LineBreaks::BreakEnd(result, end);
        }
        if (editor.SetSelRows(rows))
            return true;
        if (rows.size() > 1 && rows.back().empty()) {
            rows.pop_back();
            if (editor.SetSelRows(rows))
                return true;
        }
    }
    editor.SetSelText(result);
    return false;
}

void EditorOperations::TransformSelection(const PieceTransform& transform, TextView, bool) {
    PieceBreaks unused;
    WriteSelection(*this, transform(SelText(), true, unused));
}

void EditorOperations::MapSelection(const ByteMap& map, bool) {
    bool first = true;
    TransformSelection(
        [&](TextView piece, bool, PieceBreaks&) {
            Text out(piece);
            map(out.data(), out.size(), first);
            first = false;
            return out;
        },
        "\r\n");
}
