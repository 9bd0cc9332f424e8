#include "editor/TextModel.h"

#include "platform/Cp1251.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsWordChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    return Cp1251::IsLetter(b) || (b >= '0' && b <= '9') || b == '_';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

int64_t Indentation(TextView line) {
    int64_t n = 0;
    while (n < static_cast<int64_t>(line.size()) && IsBlank(line[static_cast<size_t>(n)]))
        ++n;
    return n;
}

} // namespace

TextModel::TextModel() = default;

void TextModel::Notify() {
    if (onChanged)
        onChanged();
}

void TextModel::SetOptions(EditorOptions options) {
    m_options = options;
    Notify();
}

// ---- positions --------------------------------------------------------------------------

TextPos TextModel::Clamp(TextPos pos) const {
    pos.line = std::clamp<int64_t>(pos.line, 0, m_lines.LineCount() - 1);
    pos.col = std::max<int64_t>(pos.col, 0);
    if (!HasOption(eoScrollPastEol))
        pos.col = std::min(pos.col, m_lines.LineLength(pos.line));
    return pos;
}

int64_t TextModel::OffsetOf(TextPos pos) const {
    pos.line = std::clamp<int64_t>(pos.line, 0, m_lines.LineCount() - 1);
    return m_lines.LineStart(pos.line) +
           std::clamp<int64_t>(pos.col, 0, m_lines.LineLength(pos.line));
}

TextPos TextModel::PosOf(int64_t offset) const {
    offset = std::clamp<int64_t>(offset, 0, m_lines.TextLength());
    const int64_t line = m_lines.LineOfOffset(offset);
    const int64_t col = std::min(offset - m_lines.LineStart(line), m_lines.LineLength(line));
    return {line, col};
}

bool TextModel::HasSelection() const {
    if (m_mode == SelectionMode::Column)
        return m_anchor.line != m_caret.line || m_anchor.col != m_caret.col;
    return OffsetOf(m_anchor) != OffsetOf(m_caret);
}

int64_t TextModel::SelStart() const {
    if (m_mode == SelectionMode::Column)
        return OffsetOf(
            {std::min(m_anchor.line, m_caret.line), std::min(m_anchor.col, m_caret.col)});
    return std::min(OffsetOf(m_anchor), OffsetOf(m_caret));
}

int64_t TextModel::SelEnd() const {
    if (m_mode == SelectionMode::Column)
        return OffsetOf(
            {std::max(m_anchor.line, m_caret.line), std::max(m_anchor.col, m_caret.col)});
    return std::max(OffsetOf(m_anchor), OffsetOf(m_caret));
}

void TextModel::SetSelStart(int64_t offset) {
    m_groupOpen = false;
    m_caret = m_anchor = PosOf(offset);
    m_mode = SelectionMode::Stream;
    Notify();
}

void TextModel::SetSelEnd(int64_t offset) {
    m_groupOpen = false;
    const TextPos start = PosOf(SelStart());
    m_mode = SelectionMode::Stream;
    m_anchor = start;
    m_caret = PosOf(offset); // PosOf places an offset inside a break at its line's end
    Notify();
}

void TextModel::MoveCaret(TextPos pos, bool extend, SelectionMode mode) {
    m_groupOpen = false;
    m_caret = Clamp(pos);
    if (!extend)
        m_anchor = m_caret;
    m_mode = extend ? mode : SelectionMode::Stream;
    Notify();
}

void TextModel::Select(TextPos anchor, TextPos caret, SelectionMode mode) {
    m_groupOpen = false;
    m_anchor = Clamp(anchor);
    m_caret = Clamp(caret);
    m_mode = mode;
    Notify();
}

void TextModel::SelectAll() {
    const int64_t last = m_lines.LineCount() - 1;
    Select({0, 0}, {last, m_lines.LineLength(last)});
}

std::pair<int64_t, int64_t> TextModel::SelectionOnLine(int64_t line) const {
    if (!HasSelection())
        return {-1, -1};
    if (m_mode == SelectionMode::Column) {
        if (line < std::min(m_anchor.line, m_caret.line) ||
            line > std::max(m_anchor.line, m_caret.line))
            return {-1, -1};
        return {std::min(m_anchor.col, m_caret.col), std::max(m_anchor.col, m_caret.col)};
    }
    TextPos a = PosOf(OffsetOf(m_anchor)), b = PosOf(OffsetOf(m_caret));
    if (b < a)
        std::swap(a, b);
    if (line < a.line || line > b.line)
        return {-1, -1};
    const int64_t from = line == a.line ? a.col : 0;
    const int64_t to = line == b.line ? b.col : m_lines.LineLength(line) + 1;
    return {from, to};
}

bool TextModel::IsInSelection(TextPos pos) const {
    const auto [from, to] = SelectionOnLine(pos.line);
    return from >= 0 && pos.col >= from && pos.col < to;
}

TextPos TextModel::WordRight(TextPos pos) const {
    pos = Clamp(pos);
    const TextView line = m_lines.Line(pos.line);
    const auto len = static_cast<int64_t>(line.size());
    if (pos.col >= len) {
        if (pos.line + 1 < m_lines.LineCount())
            return {pos.line + 1, 0};
        return {pos.line, len};
    }
    int64_t c = pos.col;
    const bool word = IsWordChar(line[static_cast<size_t>(c)]);
    while (c < len && IsWordChar(line[static_cast<size_t>(c)]) == word &&
           !IsBlank(line[static_cast<size_t>(c)]))
        ++c;
    while (c < len && IsBlank(line[static_cast<size_t>(c)]))
        ++c;
    return {pos.line, c};
}

TextPos TextModel::WordLeft(TextPos pos) const {
    pos = Clamp(pos);
    const TextView line = m_lines.Line(pos.line);
    int64_t c = std::min<int64_t>(pos.col, static_cast<int64_t>(line.size()));
    if (c == 0) {
        if (pos.line > 0)
            return {pos.line - 1, m_lines.LineLength(pos.line - 1)};
        return {0, 0};
    }
    while (c > 0 && IsBlank(line[static_cast<size_t>(c - 1)]))
        --c;
    if (c == 0)
        return {pos.line, 0};
    const bool word = IsWordChar(line[static_cast<size_t>(c - 1)]);
    while (c > 0 && IsWordChar(line[static_cast<size_t>(c - 1)]) == word &&
           !IsBlank(line[static_cast<size_t>(c - 1)]))
        --c;
    return {pos.line, c};
}

std::pair<int64_t, int64_t> TextModel::WordAt(TextPos pos) const {
    pos = Clamp(pos);
    const TextView line = m_lines.Line(pos.line);
    const auto len = static_cast<int64_t>(line.size());
    if (len == 0)
        return {0, 0};
    int64_t c = std::min(pos.col, len - 1);
    const char kind = line[static_cast<size_t>(c)];
    auto same = [&](char x) {
        return IsWordChar(kind) ? IsWordChar(x)
               : IsBlank(kind)  ? IsBlank(x)
                                : (!IsWordChar(x) && !IsBlank(x));
    };
    int64_t from = c, to = c;
    while (from > 0 && same(line[static_cast<size_t>(from - 1)]))
        --from;
    while (to < len && same(line[static_cast<size_t>(to)]))
        ++to;
    return {from, to};
}

int64_t TextModel::EndKeyColumn(TextPos pos) const {
    const TextView line = m_lines.Line(Clamp(pos).line);
    const auto len = static_cast<int64_t>(line.size());
    if (!HasOption(eoEnhanceEndKey))
        return len;
    int64_t lastNonBlank = len;
    while (lastNonBlank > 0 && IsBlank(line[static_cast<size_t>(lastNonBlank - 1)]))
        --lastNonBlank;
    return pos.col == lastNonBlank ? len : lastNonBlank;
}

// ---- editing core -----------------------------------------------------------------------

int64_t TextModel::ApplyReplace(int64_t from, int64_t to, TextView text) {
    const TextPos a = PosOf(from);
    const TextPos z = PosOf(to);
    const int64_t inserted = m_lines.Replace(a.line, a.col, z.line, z.col, text);
    ++m_revision;
    return from + inserted;
}

TextModel::Change TextModel::Apply(int64_t from, int64_t to, TextView text) {
    // A new change ends any redo; dropping it first lets a huge edit reuse its memory.
    m_redo.clear();
    Text removed = m_lines.Range(from, to);
    const int64_t end = ApplyReplace(from, to, text);
    return {from, std::move(removed), end - from, {}};
}

void TextModel::Record(EditKind kind, Change change, const Selection& before) {
    m_redo.clear();
    const bool groups = kind == EditKind::Typing || kind == EditKind::LineBreak ||
                        kind == EditKind::DeleteBack || kind == EditKind::DeleteForward;
    if (groups && m_groupOpen && HasOption(eoGroupUndo) && !m_undo.empty() &&
        m_undo.back().kind == kind && m_undo.back().changes.size() == 1) {
        Change& last = m_undo.back().changes.back();
        bool merged = false;
        if ((kind == EditKind::Typing || kind == EditKind::LineBreak) && change.removed.empty() &&
            last.offset + last.insertedLength == change.offset) {
            last.insertedLength += change.insertedLength;
            merged = true;
        } else if (kind == EditKind::DeleteBack && change.insertedLength == 0 &&
                   change.offset + static_cast<int64_t>(change.removed.size()) == last.offset) {
            last.removed = change.removed + last.removed;
            last.offset = change.offset;
            merged = true;
        } else if (kind == EditKind::DeleteForward && change.insertedLength == 0 &&
                   change.offset == last.offset) {
            last.removed += change.removed;
            merged = true;
        }
        if (merged) {
            m_undo.back().after = CurrentSelection();
            return;
        }
    }
    UndoStep step{kind, {}, before, CurrentSelection()};
    step.changes.push_back(std::move(change));
    m_undo.push_back(std::move(step));
    m_groupOpen = groups;
}

int64_t TextModel::Replace(EditKind kind, int64_t from, int64_t to, TextView text) {
    const Selection before = CurrentSelection();
    Change change = Apply(from, to, text);
    const int64_t end = from + change.insertedLength;
    m_caret = m_anchor = PosOf(end);
    m_mode = SelectionMode::Stream;
    Record(kind, std::move(change), before);
    return end;
}

int64_t TextModel::RemoveColumnBlock(std::vector<Change>& changes) {
    const int64_t top = std::min(m_anchor.line, m_caret.line);
    const int64_t bottom = std::max(m_anchor.line, m_caret.line);
    const int64_t c1 = std::min(m_anchor.col, m_caret.col);
    const int64_t c2 = std::max(m_anchor.col, m_caret.col);
    for (int64_t line = bottom; line >= top; --line) {
        const int64_t from = OffsetOf({line, c1});
        const int64_t to = OffsetOf({line, c2});
        if (to > from)
            changes.push_back(Apply(from, to, {}));
    }
    return OffsetOf({top, c1});
}

void TextModel::ReplaceColumnBlock(EditKind kind, TextView text) {
    const Selection before = CurrentSelection();
    std::vector<Change> changes;
    const int64_t at = RemoveColumnBlock(changes);
    changes.push_back(Apply(at, at, text));
    m_caret = m_anchor = PosOf(at + changes.back().insertedLength);
    m_mode = SelectionMode::Stream;
    m_undo.push_back({kind, std::move(changes), before, CurrentSelection()});
    m_groupOpen = false;
}

void TextModel::SetSelText(TextView text) {
    if (m_mode == SelectionMode::Column && HasSelection()) {
        ReplaceColumnBlock(EditKind::Command, text);
    } else {
        Replace(EditKind::Command, SelStart(), SelEnd(), text);
        m_groupOpen = false;
    }
    Notify();
}

Text TextModel::SelText() const {
    if (!HasSelection())
        return {};
    if (m_mode == SelectionMode::Column) {
        Text out;
        const int64_t top = std::min(m_anchor.line, m_caret.line);
        const int64_t bottom = std::max(m_anchor.line, m_caret.line);
        const int64_t c1 = std::min(m_anchor.col, m_caret.col);
        const int64_t c2 = std::max(m_anchor.col, m_caret.col);
        for (int64_t line = top; line <= bottom; ++line) {
            if (line > top)
                out += "\r\n";
            const TextView l = m_lines.Line(line);
            const auto len = static_cast<int64_t>(l.size());
            if (c1 < len)
                out +=
                    l.substr(static_cast<size_t>(c1), static_cast<size_t>(std::min(c2, len) - c1));
        }
        return out;
    }
    return m_lines.Range(SelStart(), SelEnd());
}

void TextModel::DeleteLine(int64_t index) {
    if (index < 0 || index >= m_lines.LineCount())
        return;
    int64_t from, to;
    if (m_lines.LineCount() == 1) {
        from = 0;
        to = m_lines.LineLength(0);
    } else if (index + 1 < m_lines.LineCount()) {
        from = m_lines.LineStart(index);
        to = m_lines.LineStart(index + 1);
    } else {
        from = m_lines.LineStart(index) - 2;
        to = m_lines.TextLength();
    }
    const Selection before = CurrentSelection();
    Change change = Apply(from, to, {});
    m_caret = m_anchor = Clamp({std::min(index, m_lines.LineCount() - 1), 0});
    m_mode = SelectionMode::Stream;
    Record(EditKind::Command, std::move(change), before);
    m_groupOpen = false;
    Notify();
}

Text TextModel::GetText() const {
    return m_lines.Range(0, m_lines.TextLength());
}

void TextModel::ResetHistory() {
    m_undo.clear();
    m_redo.clear();
    m_groupOpen = false;
    m_caret = m_anchor = {0, 0};
    m_mode = SelectionMode::Stream;
    ++m_revision;
}

void TextModel::SetText(TextView text) {
    // A final break opens no further line here, unlike a loaded file.
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n" ? 2 : 1);
    m_lines.AssignText(text);
    ResetHistory();
    Notify();
}

void TextModel::Load(TextView bytes) {
    Loaded(m_lines.AssignText(bytes));
}

void TextModel::Load(const std::function<TextView()>& next) {
    Loaded(m_lines.AssignStream(next));
}

void TextModel::Loaded(LineStore::Breaks breaks) {
    m_breakStyle = breaks.cr && !breaks.lf   ? LineBreakStyle::Cr
                   : breaks.lf && !breaks.cr ? LineBreakStyle::Lf
                                             : LineBreakStyle::CrLf;
    ResetHistory();
    Notify();
}

Text TextModel::Save() const {
    const TextView brk = m_breakStyle == LineBreakStyle::CrLf ? "\r\n"
                         : m_breakStyle == LineBreakStyle::Lf ? "\n"
                                                              : "\r";
    Text out;
    out.reserve(static_cast<size_t>(m_lines.TextLength()));
    const int64_t n = m_lines.LineCount();
    for (int64_t i = 0; i < n; ++i) {
        if (i > 0)
            out += brk;
        out += m_lines.Line(i);
    }
    return out;
}

// ---- undo -------------------------------------------------------------------------------

void TextModel::SetSelectionState(const Selection& s) {
    m_anchor = Clamp(s.anchor);
    m_caret = Clamp(s.caret);
    m_mode = s.mode;
}

void TextModel::Undo() {
    if (m_readOnly || m_undo.empty())
        return;
    UndoStep step = std::move(m_undo.back());
    m_undo.pop_back();
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) {
        it->inserted = m_lines.Range(it->offset, it->offset + it->insertedLength);
        ApplyReplace(it->offset, it->offset + it->insertedLength, it->removed);
    }
    SetSelectionState(step.before);
    m_redo.push_back(std::move(step));
    m_groupOpen = false;
    Notify();
}

void TextModel::Redo() {
    if (m_readOnly || m_redo.empty())
        return;
    UndoStep step = std::move(m_redo.back());
    m_redo.pop_back();
    for (Change& c : step.changes) {
        ApplyReplace(c.offset, c.offset + static_cast<int64_t>(c.removed.size()), c.inserted);
        Text().swap(c.inserted); // taken again from the document at the next undo
    }
    SetSelectionState(step.after);
    m_undo.push_back(std::move(step));
    m_groupOpen = false;
    Notify();
}

// ---- the user's editing -----------------------------------------------------------------

bool TextModel::InsertAtCaret(EditKind kind, TextView text) {
    if (m_readOnly)
        return false;
    if (HasSelection()) {
        if (m_mode == SelectionMode::Column) {
            ReplaceColumnBlock(EditKind::Other, text);
        } else {
            m_groupOpen = false; // replacing a selection starts a step of its own
            Replace(kind, SelStart(), SelEnd(), text);
        }
        Notify();
        return true;
    }
    const TextPos caret = Clamp(m_caret);
    const int64_t len = m_lines.LineLength(caret.line);
    Text padded;
    if (caret.col > len && kind != EditKind::LineBreak)
        padded.assign(static_cast<size_t>(caret.col - len), ' '); // typing past the end pads
    padded += text;
    const int64_t at = OffsetOf(caret);
    Replace(kind, at, at, padded);
    Notify();
    return true;
}

bool TextModel::TypeText(TextView text) {
    return InsertAtCaret(EditKind::Typing, text);
}

// A paste is a step of its own: EditKind::Other never groups with what came before.
bool TextModel::Paste(TextView text) {
    return InsertAtCaret(EditKind::Other, text);
}

bool TextModel::NewLine() {
    if (m_readOnly)
        return false;
    Text text = "\r\n";
    if (HasOption(eoAutoIndent) && !HasSelection()) {
        const TextView line = m_lines.Line(m_caret.line);
        const int64_t indent = std::min(Indentation(line), m_caret.col);
        text += line.substr(0, static_cast<size_t>(indent));
    }
    return InsertAtCaret(EditKind::LineBreak, text);
}

bool TextModel::DeleteSelection() {
    if (m_readOnly || !HasSelection())
        return false;
    m_groupOpen = false;
    InsertAtCaret(EditKind::Other, {});
    return true;
}

bool TextModel::Backspace() {
    if (m_readOnly)
        return false;
    if (HasSelection())
        return DeleteSelection();
    const TextPos caret = Clamp(m_caret);
    const TextView line = m_lines.Line(caret.line);
    const auto len = static_cast<int64_t>(line.size());
    if (caret.col > len) { // beyond the end there is nothing to delete: only step back
        m_caret = m_anchor = {caret.line, caret.col - 1};
        Notify();
        return false;
    }
    const int64_t at = OffsetOf(caret);
    if (caret.col == 0) {
        if (caret.line == 0)
            return false;
        Replace(EditKind::DeleteBack, at - 2, at, {});
        Notify();
        return true;
    }
    int64_t target = caret.col - 1;
    if (HasOption(eoSmartTabDelete) && Indentation(line) >= caret.col) {
        // Inside the indentation: back to the indentation of the nearest line above that is
        // indented less, or to the line's start when none is.
        target = 0;
        for (int64_t l = caret.line - 1; l >= 0; --l) {
            const TextView above = m_lines.Line(l);
            const int64_t indent = Indentation(above);
            if (indent < static_cast<int64_t>(above.size()) && indent < caret.col) {
                target = indent;
                break;
            }
        }
    }
    Replace(EditKind::DeleteBack, at - (caret.col - target), at, {});
    Notify();
    return true;
}

bool TextModel::DeleteForward() {
    if (m_readOnly)
        return false;
    if (HasSelection())
        return DeleteSelection();
    const TextPos caret = Clamp(m_caret);
    const int64_t len = m_lines.LineLength(caret.line);
    const int64_t at = OffsetOf(caret);
    if (caret.col < len) {
        Replace(EditKind::DeleteForward, at, at + 1, {});
    } else if (caret.line + 1 < m_lines.LineCount()) {
        // Joining with the next line from beyond the end pads up to the caret.
        const Text pad(static_cast<size_t>(caret.col - len), ' ');
        Replace(EditKind::DeleteForward, at, at + 2, pad);
        m_caret = m_anchor = caret;
    } else {
        return false;
    }
    Notify();
    return true;
}

bool TextModel::Tab() {
    if (m_readOnly)
        return false;
    const TextPos caret = Clamp(m_caret);
    int64_t target = (caret.col / kTabWidth + 1) * kTabWidth;
    if (HasOption(eoSmartTabs)) {
        // The next word start of the nearest non-empty line above, beyond the caret.
        for (int64_t l = caret.line - 1; l >= 0; --l) {
            const TextView above = m_lines.Line(l);
            if (Indentation(above) == static_cast<int64_t>(above.size()))
                continue;
            int64_t c = caret.col;
            const auto len = static_cast<int64_t>(above.size());
            while (c < len && !IsBlank(above[static_cast<size_t>(c)]))
                ++c;
            while (c < len && IsBlank(above[static_cast<size_t>(c)]))
                ++c;
            if (c < len && c > caret.col)
                target = c;
            break;
        }
    }
    if (!HasOption(eoTabsToSpaces))
        return InsertAtCaret(EditKind::Typing, "\t");
    const int64_t len = m_lines.LineLength(caret.line);
    if (caret.col > len && !HasSelection() && HasOption(eoScrollPastEol)) {
        m_caret = m_anchor = {caret.line, target}; // beyond the end a tab only moves
        Notify();
        return false;
    }
    return InsertAtCaret(EditKind::Typing, Text(static_cast<size_t>(target - caret.col), ' '));
}

bool TextModel::MoveSelection(TextPos target, bool copy) {
    if (m_readOnly || !HasSelection() || m_mode == SelectionMode::Column)
        return false;
    const int64_t start = SelStart(), end = SelEnd();
    const int64_t at = OffsetOf(target);
    if (!copy && at >= start && at <= end)
        return false;
    const Selection before = CurrentSelection();
    const Text text = m_lines.Range(start, end);
    std::vector<Change> changes;
    int64_t newStart = at;
    if (copy) {
        changes.push_back(Apply(at, at, text));
    } else if (at > end) {
        changes.push_back(Apply(at, at, text));
        changes.push_back(Apply(start, end, {}));
        newStart = at - (end - start);
    } else {
        changes.push_back(Apply(start, end, {}));
        changes.push_back(Apply(at, at, text));
    }
    m_anchor = PosOf(newStart);
    m_caret = PosOf(newStart + static_cast<int64_t>(text.size()));
    m_mode = SelectionMode::Stream;
    m_redo.clear();
    m_undo.push_back({EditKind::Other, std::move(changes), before, CurrentSelection()});
    m_groupOpen = false;
    Notify();
    return true;
}
