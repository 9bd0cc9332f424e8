// Undo and redo: random edits of every kind (typing, deleting, pasting, commands, column blocks,
// drags, indents), then undo until nothing is left to undo must give back the starting text
// byte for byte, and redo until nothing is left must give back the edited text. A starting
// text whose first byte is 1 has its first line repeated past a quarter of a megabyte: a line
// that long is typed into at a gap, and the gap's moves are fuzzed with the rest.
#include "FuzzInput.h"
#include "editor/TextModel.h"

#include <algorithm>

namespace {

// Reads the fuzzer's bytes one at a time; 0 once they run out.
class Bytes {
public:
    explicit Bytes(TextView data) : m_data(data) {}
    bool Empty() const { return m_pos >= m_data.size(); }
    uint8_t Next() { return Empty() ? 0 : static_cast<uint8_t>(m_data[m_pos++]); }
    // A short piece of text that may hold line breaks of every style.
    Text Piece() {
        const size_t length = Next() % 8;
        Text out;
        for (size_t i = 0; i < length && !Empty(); ++i)
            out += static_cast<char>(Next());
        return out;
    }

private:
    TextView m_data;
    size_t m_pos = 0;
};

TextPos Place(const TextModel& m, Bytes& in) {
    const int64_t line = in.Next() % m.LineCount();
    // Columns may stand past the line's end, as the caret can.
    return {line, static_cast<int64_t>(in.Next() % (m.Lines().LineLength(line) + 4))};
}

void Edit(TextModel& m, Bytes& in) {
    switch (in.Next() % 20) {
    case 0: m.Select(Place(m, in), Place(m, in)); break;
    case 1: m.Select(Place(m, in), Place(m, in), SelectionMode::Column); break;
    case 2: m.Select(Place(m, in), Place(m, in), SelectionMode::Line); break;
    case 3: m.MoveCaret(Place(m, in), false); break;
    case 4: m.TypeText(in.Piece()); break;
    case 5: m.Backspace(); break;
    case 6: m.DeleteForward(); break;
    case 7: m.Paste(in.Piece()); break;
    case 8: m.NewLine(); break;
    case 9: m.SetSelText(in.Piece()); break;
    case 10: m.DeleteWordLeft(); break;
    case 11: m.DeleteWordRight(); break;
    case 12: m.DeleteCaretLine(); break;
    case 13: m.DeleteToLineEnd(); break;
    case 14: m.InsertLineAfterCaret(); break;
    case 15: in.Next() % 2 ? m.Indent() : m.Unindent(); break;
    case 16: m.Tab(); break;
    case 17: m.MoveSelection(Place(m, in), in.Next() % 2 == 0); break;
    case 18: m.SetOverwrite(!m.Overwrite()); break;
    case 19: m.DeleteLine(in.Next() % m.LineCount()); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    TextView start = input.Next();
    Text widened;
    if (!start.empty() && start.front() == '\x01') {
        const TextView first = start.substr(0, std::max<size_t>(1, start.find_first_of("\r\n")));
        while (widened.size() < 300 * 1024)
            widened += first;
        widened += start.substr(first.size());
        start = widened;
    }
    Bytes edits(input.Next());
    TextModel model;
    model.SetText(start);
    const Text original = model.GetText();
    for (int i = 0; i < 64 && !edits.Empty(); ++i)
        Edit(model, edits);
    const Text edited = model.GetText();
    while (model.CanUndo())
        model.Undo();
    FUZZ_CHECK(model.GetText() == original);
    while (model.CanRedo())
        model.Redo();
    FUZZ_CHECK(model.GetText() == edited);
    return 0;
}
