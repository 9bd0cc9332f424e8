/*
 * Holds the text being edited with its caret, selection, bookmarks and undo history, and turns the
 * user's editing commands into replacements in a LineStore. A command takes the caret or selection
 * as line and column, converts it to offsets, and goes through Replace or Apply, which change the
 * store and queue a TextEdit in m_pending. The order matters: Apply first, then the new caret,
 * then Record, which takes the caret it finds as the selection after the edit, and last Notify,
 * which sends what has gathered as one change. Undo and Redo run the same low-level replacements
 * from the recorded steps without recording them again. A very large replacement swaps whole
 * stores instead of copying text.
 */
#include "editor/TextModel.h"

#include "platform/Cp1251.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The byte is made unsigned first: where char is signed, a letter above 127 would otherwise reach
// the comparisons and the lookup as a negative number.
bool IsWordChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    return Cp1251::IsLetter(b) || (b >= '0' && b <= '9') || b == '_';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Counts leading blanks as characters, so a tab is one: two spaces, a tab and an x give 3. A line
// of nothing but blanks gives its own length, which the callers compare with the size to tell
// blank lines from indented ones.
int64_t Indentation(TextView line) {
    int64_t n = 0;
    while (n < static_cast<int64_t>(line.size()) && IsBlank(line[static_cast<size_t>(n)]))
        ++n;
    return n;
}

} // namespace

TextModel::TextModel() = default;

// Sends the gathered change, or, inside an undo group, only notes that one is due; EndUndoGroup
// calls here again when the outermost group closes, so listeners hear of the whole group at once.
void TextModel::Notify() {
    if (m_groupDepth > 0) {
        m_notifyDeferred = true;
        return;
    }
    m_notifyDeferred = false;
    // Taken out and emptied before the signal goes out, so that an edit made by a listener gathers
    // in a fresh change instead of mixing with the one being told.
    const ModelChange change = std::move(m_pending);
    m_pending = {};
    emit Changed(change);
}

void TextModel::SetOptions(EditorOptions options) {
    m_options = options;
    m_pending.options = true;
    Notify();
}

// ---- positions --------------------------------------------------------------------------

TextPos TextModel::Clamp(TextPos pos) const {
    // The store has at least one line, so the upper bound is never below zero. With
    // eoScrollPastEol the column may stay beyond the line's end; code that reads characters at
    // such a column has to bring it back into the line itself.
    pos.line = std::clamp<int64_t>(pos.line, 0, m_lines.LineCount() - 1);
    pos.col = std::max<int64_t>(pos.col, 0);
    if (!HasOption(eoScrollPastEol))
        pos.col = std::min(pos.col, m_lines.LineLength(pos.line));
    return pos;
}

// A column past the line's end gives the offset of that end, so several positions can share one
// offset: in a line "abc" that starts at 10, columns 3 and 8 both give 13. Callers also use this
// to name a line's end with a huge column.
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

// Block and line selections compare the raw positions, because a block may lie wholly past the
// ends of its lines, where both corners can have one offset. A stream selection compares offsets,
// so two places beyond the end of one line select nothing.
bool TextModel::HasSelection() const {
    if (m_mode == SelectionMode::Column || m_mode == SelectionMode::Line)
        return m_anchor.line != m_caret.line || m_anchor.col != m_caret.col;
    return OffsetOf(m_anchor) != OffsetOf(m_caret);
}

std::pair<int64_t, int64_t> TextModel::StreamRange() const {
    if (m_mode == SelectionMode::Line && HasSelection()) {
        const int64_t first =
            std::clamp<int64_t>(std::min(m_anchor.line, m_caret.line), 0, m_lines.LineCount() - 1);
        const int64_t last =
            std::clamp<int64_t>(std::max(m_anchor.line, m_caret.line), 0, m_lines.LineCount() - 1);
        const int64_t end =
            last + 1 < m_lines.LineCount() ? m_lines.LineStart(last + 1) : m_lines.TextLength();
        return {m_lines.LineStart(first), end};
    }
    const int64_t a = OffsetOf(m_anchor), c = OffsetOf(m_caret);
    return {std::min(a, c), std::max(a, c)};
}

// For a block this is the top left corner, pulled back to its line's end if it lies beyond. The
// text between this and SelEnd is not the block's text; SelText gathers that row by row.
int64_t TextModel::SelStart() const {
    if (m_mode == SelectionMode::Column)
        return OffsetOf(
            {std::min(m_anchor.line, m_caret.line), std::min(m_anchor.col, m_caret.col)});
    return StreamRange().first;
}

int64_t TextModel::SelEnd() const {
    if (m_mode == SelectionMode::Column)
        return OffsetOf(
            {std::max(m_anchor.line, m_caret.line), std::max(m_anchor.col, m_caret.col)});
    return StreamRange().second;
}

void TextModel::SetSelStart(int64_t offset) {
    // Closes the step that typing was growing: what is typed after the caret has been placed anew
    // is undone on its own. The other methods that place the caret do the same.
    m_groupOpen = false;
    m_caret = m_anchor = PosOf(offset);
    m_mode = SelectionMode::Stream;
    Notify();
}

void TextModel::SetSelEnd(int64_t offset) {
    m_groupOpen = false;
    // Read before the mode changes, since SelStart depends on the mode: a block or whole-line
    // selection has its start where that mode puts it.
    const TextPos start = PosOf(SelStart());
    m_mode = SelectionMode::Stream;
    m_anchor = start;
    m_caret = PosOf(offset); // PosOf places an offset inside a break at its line's end
    Notify();
}

void TextModel::MoveCaret(TextPos pos, bool extend, SelectionMode mode) {
    m_groupOpen = false;
    m_caret = Clamp(pos);
    // When extending, the anchor stays and marks the fixed end; otherwise both ends meet and the
    // mode falls back to a plain stream, whatever mode was passed.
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

// The selected columns of one line, the end not included, or {-1, -1} when the line has none. For
// a block the columns are the same on each of its rows and may reach past a short row's end.
std::pair<int64_t, int64_t> TextModel::SelectionOnLine(int64_t line) const {
    if (!HasSelection())
        return {-1, -1};
    if (m_mode == SelectionMode::Column) {
        if (line < std::min(m_anchor.line, m_caret.line) ||
            line > std::max(m_anchor.line, m_caret.line))
            return {-1, -1};
        return {std::min(m_anchor.col, m_caret.col), std::max(m_anchor.col, m_caret.col)};
    }
    const auto [start, end] = StreamRange();
    const TextPos a = PosOf(start), b = PosOf(end);
    // A selection that ends at column 0 of a later line covers nothing of that line, so the line
    // reports none.
    if (line < a.line || line > b.line || (line == b.line && b.col == 0 && b.line > a.line))
        return {-1, -1};
    const int64_t from = line == a.line ? a.col : 0;
    const int64_t to = line == b.line ? b.col : m_lines.LineLength(line) + 1;
    return {from, to};
}

bool TextModel::IsInSelection(TextPos pos) const {
    const auto [from, to] = SelectionOnLine(pos.line);
    return from >= 0 && pos.col >= from && pos.col < to;
}

// Skips the run of one kind the position is in, then the blanks after it, to land on the start of
// what follows: in "foo  bar" column 1 goes to 5. From a blank the first loop stops at once and
// only the blanks are skipped. At or past a line's end it goes to the next line's start, or stays
// at the end of the last line.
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

// The mirror of WordRight: blanks first, then one run of word characters or of other signs, so in
// "foo  bar" column 5 goes to 0. From column 0 it goes to the end of the line above. A position
// past the line's end counts as the end.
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

// The run of like characters around a position, as columns with the end not included. There are
// three kinds, word characters, blanks and the rest, so in "a += b" column 2 gives {2, 4}. A
// position at or past the line's end takes the last character; an empty line gives an empty range.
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

// With eoEnhanceEndKey the key alternates between the end of the visible text and the true end: in
// "ab" followed by three blanks, column 0 goes to 2, column 2 to 5 and column 5 back to 2. Without
// trailing blanks both ends are the same.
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

namespace {
// A removal this size or smaller is told with its text (ModelChange).
constexpr size_t kTellRemovedUpTo = 4096;
} // namespace

// The one place where text is replaced piecewise: it changes the store, bumps the revision, queues
// the edit for listeners and moves the bookmarks, but leaves selection and history alone so that
// Undo and Redo can use it too. Returns the offset where the inserted text ends.
int64_t TextModel::ApplyReplace(int64_t from, int64_t to, TextView text) {
    const TextPos a = PosOf(from);
    const TextPos z = PosOf(to);
    // Taken back from the positions, so that the edit told to listeners starts and ends where the
    // store really replaces, even if an offset was given inside a line break.
    const int64_t start = OffsetOf(a), end = OffsetOf(z);
    const int64_t linesBefore = m_lines.LineCount();
    const int64_t inserted = m_lines.Replace(a.line, a.col, z.line, z.col, text);
    ++m_revision;
    const int64_t removedBreaks = z.line - a.line;
    // The line count changes by the breaks inserted less the breaks removed, so adding back the
    // removed ones leaves the inserted: from 10 lines to 9 with 2 breaks removed means 1 came in.
    const int64_t insertedBreaks = m_lines.LineCount() - linesBefore + removedBreaks;
    m_pending.edits.push_back(
        {start, end - start, inserted, a.line, a.col, removedBreaks, insertedBreaks});
    ShiftBookmarks(a, z, insertedBreaks);
    return start + inserted;
}

// Exchanges the present lines with those kept in the change. The exchange is its own inverse:
// afterwards the change holds the lines just replaced, so one record serves for undo and redo,
// again and again.
void TextModel::SwapWhole(Change& change) {
    // The text before `offset` and the last `keptAfter` characters are the same on both sides.
    const TextPos a = PosOf(change.offset);
    // Measured on the old lines, while the inserted length below is measured on the new ones. With
    // offset 100 and 200 characters kept after, going from 1000 characters to 900 is told as 700
    // removed and 600 inserted.
    const int64_t end = m_lines.TextLength() - change.keptAfter;
    const TextPos z = PosOf(end);
    const int64_t linesBefore = m_lines.LineCount();
    std::swap(m_lines, *change.other);
    ++m_revision;
    const int64_t removedBreaks = z.line - a.line;
    const int64_t insertedBreaks = m_lines.LineCount() - linesBefore + removedBreaks;
    m_pending.edits.push_back({change.offset, end - change.offset,
                               m_lines.TextLength() - change.keptAfter - change.offset, a.line,
                               a.col, removedBreaks, insertedBreaks});
    m_pending.edits.back().lettersOnly = change.lettersOnly;
    m_pending.edits.back().tagsKept = change.tagsKept;
    ShiftBookmarks(a, z, insertedBreaks);
}

// Makes a change and returns what is needed to take it back; the caller must hand that to Record,
// or the change can't be undone. The text must not be a view into this model's lines, since the
// store moves its bytes while replacing.
TextModel::Change TextModel::Apply(int64_t from, int64_t to, TextView text) {
    // A new change ends any redo; dropping it first lets a huge edit reuse its memory.
    m_redo.clear();
    if (from == 0 && to == m_lines.TextLength() && to >= kSwapWholeFrom) {
        // The whole of a large text (a command on everything): the new lines are laid out on
        // their own and the old ones kept whole for undo, instead of copied out and spliced.
        Change change{0, {}, 0, {}, std::make_unique<LineStore>()};
        // The new lines are laid out in the change's own store first; the swap then brings them
        // into the document and leaves the old ones in the change.
        change.other->AssignText(text);
        SwapWhole(change);
        change.insertedLength = m_lines.TextLength();
        return change;
    }
    // Copied out before the replacement, after which these characters are no longer in the store.
    Text removed = m_lines.Range(from, to);
    const int64_t end = ApplyReplace(from, to, text);
    // The last queued edit is the one ApplyReplace has just added.
    if (removed.size() <= kTellRemovedUpTo)
        m_pending.edits.back().removedText = removed;
    return {from, std::move(removed), end - from, {}};
}

// Groups may nest; only the outermost one starts a step. It takes the selection here, before any
// of its edits, and that is what undoing the group restores, not the selection passed to Record
// along the way.
void TextModel::BeginUndoGroup() {
    if (m_groupDepth++ == 0) {
        m_group = UndoStep{EditKind::Command, {}, CurrentSelection(), {}};
        m_groupOpen = false;
    }
}

// Closes one level; the step is stored when the last level closes. A call without an open group
// does nothing, and a group without changes leaves no step behind.
void TextModel::EndUndoGroup() {
    if (m_groupDepth == 0 || --m_groupDepth > 0)
        return;
    if (!m_group.changes.empty()) {
        m_group.after = CurrentSelection();
        m_undo.push_back(std::move(m_group));
    }
    m_group = {};
    m_groupOpen = false;
    // Sent after the step is in the history and the depth is back at zero; with the depth still
    // above zero Notify would only defer again.
    if (m_notifyDeferred)
        Notify();
}

// Puts a change into the history: into the open group, onto the last step when it carries on the
// same kind of keystroke, or as a step of its own. Outside a group the caret must already stand
// where the edit leaves it, because the selection after the step is read here.
void TextModel::Record(EditKind kind, Change change, const Selection& before) {
    m_redo.clear();
    if (m_groupDepth > 0) {
        m_group.changes.push_back(std::move(change));
        return;
    }
    const bool groups = kind == EditKind::Typing || kind == EditKind::LineBreak ||
                        kind == EditKind::DeleteBack || kind == EditKind::DeleteForward;
    // A whole-text change keeps lines, not text: it merges with nothing.
    const bool mergeable = !change.other && (m_undo.empty() || m_undo.back().changes.empty() ||
                                             !m_undo.back().changes.back().other);
    // Joining needs the same kind of keystroke, no caret move or other command since
    // (m_groupOpen), and a last step of a single change, so a finished group is not extended.
    if (groups && mergeable && m_groupOpen && HasOption(eoGroupUndo) && !m_undo.empty() &&
        m_undo.back().kind == kind && m_undo.back().changes.size() == 1) {
        Change& last = m_undo.back().changes.back();
        bool merged = false;
        if ((kind == EditKind::Typing || kind == EditKind::LineBreak) &&
            last.offset + last.insertedLength == change.offset) {
            // Typing in overwrite mode removes what it types over: undo puts it back.
            last.insertedLength += change.insertedLength;
            // Typing goes on when it starts where the last insertion ended: one character put in
            // at 5 and the next at 6 become a single insertion of length 2 at 5.
            last.removed += change.removed;
            merged = true;
        } else if (kind == EditKind::DeleteBack && change.insertedLength == 0 &&
                   change.offset + static_cast<int64_t>(change.removed.size()) == last.offset) {
            // Backspace works leftwards, so the newly removed text goes in front: "c" removed at 2
            // and then "b" at 1 become "bc" at 1. A removed break is two characters in the text as
            // in the offsets, so joined lines fit the same sum.
            last.removed = change.removed + last.removed;
            last.offset = change.offset;
            merged = true;
        } else if (kind == EditKind::DeleteForward && change.insertedLength == 0 &&
                   change.offset == last.offset) {
            // The Delete key stays at one offset while the text moves up to it, so what it removes
            // is added behind.
            last.removed += change.removed;
            merged = true;
        }
        if (merged) {
            // Only the selection after the step moves on; the one before stays that of the first
            // keystroke, where undo puts the caret back.
            m_undo.back().after = CurrentSelection();
            return;
        }
    }
    UndoStep step{kind, {}, before, CurrentSelection()};
    step.changes.push_back(std::move(change));
    m_undo.push_back(std::move(step));
    // Leaves the step open for the next keystroke if it is of a kind that groups; a caller that
    // wants it closed clears the flag afterwards.
    m_groupOpen = groups;
}

// Replaces a range, puts the caret behind the new text and records the step. When something
// changes it does not notify: the caller does, once it has made its own adjustments to the caret.
// Returns the offset after the inserted text.
int64_t TextModel::Replace(EditKind kind, int64_t from, int64_t to, TextView text) {
    if (from == to && text.empty()) {
        // Nothing written over nothing: the caret goes where the edit would have left it, but
        // no undo step records it and redo survives, so the next undo undoes something.
        m_groupOpen = false;
        m_caret = m_anchor = PosOf(from);
        m_mode = SelectionMode::Stream;
        Notify();
        return from;
    }
    const Selection before = CurrentSelection();
    Change change = Apply(from, to, text);
    const int64_t end = from + change.insertedLength;
    m_caret = m_anchor = PosOf(end);
    m_mode = SelectionMode::Stream;
    Record(kind, std::move(change), before);
    return end;
}

// Cuts the block out of each of its rows and then inserts the text in one piece at the block's top
// left corner; its breaks split that row as in any insertion. The group makes the cuts and the
// insertion one undo step.
void TextModel::ReplaceColumnBlock(TextView text) {
    UndoGroup group(*this);
    const int64_t top = std::min(m_anchor.line, m_caret.line);
    const int64_t bottom = std::max(m_anchor.line, m_caret.line);
    const int64_t c1 = std::min(m_anchor.col, m_caret.col);
    const int64_t c2 = std::max(m_anchor.col, m_caret.col);
    const Selection before = CurrentSelection();
    // Bottom row first, so the offsets of the rows above stay where they were.
    for (int64_t line = bottom; line >= top; --line) {
        const int64_t from = OffsetOf({line, c1});
        const int64_t to = OffsetOf({line, c2});
        // A row that ends before the block's left column gives the same offset for both columns
        // and is left as it is.
        if (to > from)
            Record(EditKind::Command, Apply(from, to, {}), before);
    }
    const int64_t at = OffsetOf({top, c1});
    Change change = Apply(at, at, text);
    m_caret = m_anchor = PosOf(at + change.insertedLength);
    m_mode = SelectionMode::Stream;
    Record(EditKind::Command, std::move(change), before);
}

// Replaces each row of the block with the string of the same index. If there is no block, or the
// number of strings differs from its rows, it returns false and changes nothing.
bool TextModel::SetSelRows(const std::vector<Text>& rows) {
    if (!ColumnSelection())
        return false;
    const int64_t top = std::min(m_anchor.line, m_caret.line);
    const int64_t bottom = std::max(m_anchor.line, m_caret.line);
    const int64_t c1 = std::min(m_anchor.col, m_caret.col);
    const int64_t c2 = std::max(m_anchor.col, m_caret.col);
    if (static_cast<int64_t>(rows.size()) != bottom - top + 1)
        return false;
    {
        UndoGroup group(*this);
        const Selection before = CurrentSelection();
        int64_t width = 0;
        // Bottom row first, so the offsets of the rows above stay where they were.
        for (int64_t line = bottom; line >= top; --line) {
            const Text& row = rows[static_cast<size_t>(line - top)];
            width = std::max(width, static_cast<int64_t>(row.size()));
            const int64_t length = m_lines.LineLength(line);
            Text text = row;
            // With a line of 3 characters and a block starting at column 5, "xy" goes in at the
            // line's end as two blanks and "xy", so it stands in the block's columns. An empty
            // string adds no blanks.
            if (c1 > length && !row.empty()) // a row past its line's end is padded up to it
                text.insert(0, static_cast<size_t>(c1 - length), ' ');
            const int64_t from = OffsetOf({line, c1});
            const int64_t to = OffsetOf({line, c2});
            if (to > from || !text.empty())
                Record(EditKind::Command, Apply(from, to, text), before);
        }
        // The block over the result, the caret where it was (top or bottom, left or right).
        const int64_t right = c1 + width;
        // The widest new row sets the block's new width. Both ends are set while the group is
        // still open, since the step reads the selection after it when the group ends; that way
        // redo brings the block back.
        const bool caretBelow = before.caret.line >= before.anchor.line;
        const bool caretRight = before.caret.col >= before.anchor.col;
        m_caret = {caretBelow ? bottom : top, caretRight ? right : c1};
        m_anchor = {caretBelow ? top : bottom, caretRight ? c1 : right};
        m_mode = SelectionMode::Column;
    }
    m_groupOpen = false;
    Notify();
    return true;
}

void TextModel::SetSelText(TextView text) {
    if (m_mode == SelectionMode::Column && HasSelection()) {
        ReplaceColumnBlock(text);
    } else {
        Replace(EditKind::Command, SelStart(), SelEnd(), text);
        m_groupOpen = false;
    }
    Notify();
}

// A block's corners can differ while it covers only the empty space past a line's end, so its text
// is looked at. A block of several rows isn't empty even there, because its text has the breaks
// between them.
bool TextModel::SelectionEmpty() const {
    if (m_mode == SelectionMode::Column)
        return SelText().empty();
    return SelEnd() == SelStart();
}

bool TextModel::SelectionEndsWithBreak() const {
    if (m_mode == SelectionMode::Column)
        return EditorOperations::SelectionEndsWithBreak();
    // Outside a block the selection ends where a line does or starts: after a break's LF
    // exactly when it ends at a line's start.
    const int64_t end = SelEnd();
    return end > SelStart() && end > 0 && PosOf(end).col == 0 && OffsetOf(PosOf(end)) == end;
}

bool TextModel::BreakFollowsSelection() const {
    if (m_mode == SelectionMode::Column)
        return false; // a block's rows are written in place
    const TextPos end = PosOf(SelEnd());
    return end.line + 1 < m_lines.LineCount() && end.col == m_lines.LineLength(end.line);
}

// Decides whether a selection is replaced by way of a new store. The two offsets are set whatever
// the answer, and callers use them only on true.
bool TextModel::SelectionTakesNewLines(int64_t& from, int64_t& to) const {
    from = SelStart();
    to = SelEnd();
    // Most of a large text: its new lines are written straight into a store of their own, and
    // the old ones go whole into the undo record. Otherwise (a block, or a small part of a
    // text) the selection is read and written whole, which costs no more than its size.
    const int64_t length = m_lines.TextLength();
    // The selection must be large in itself and at least half of the text: of 10 parts, 5 selected
    // pass and 4 do not, as 6 would be left outside.
    const bool most = to - from >= kSwapWholeFrom && length - (to - from) <= to - from;
    // Both ends must be places PosOf leaves alone, not the middle of a line break, because the
    // pieces of the store are given out between such offsets.
    const bool onBreaks = OffsetOf(PosOf(from)) == from && OffsetOf(PosOf(to)) == to;
    return m_mode != SelectionMode::Column && most && onBreaks;
}

// Makes a finished store the document's text as one undoable step. It must hold the same text as
// the present one before `from` and after `to`, since the change records just the range between as
// replaced.
void TextModel::TakeNewLines(int64_t from, int64_t to, LineStore next, Kept kept) {
    const Selection before = CurrentSelection();
    // Counted on the old lines; once the stores are swapped, the length of the new part follows
    // from the same number.
    const int64_t keptAfter = m_lines.TextLength() - to;
    Change change{from,
                  {},
                  0,
                  {},
                  std::make_unique<LineStore>(std::move(next)),
                  keptAfter,
                  kept == Kept::Letters,
                  kept != Kept::Nothing};
    SwapWhole(change);
    change.insertedLength = m_lines.TextLength() - keptAfter - from;
    m_caret = m_anchor = PosOf(from + change.insertedLength);
    m_mode = SelectionMode::Stream;
    Record(EditKind::Command, std::move(change), before);
    m_groupOpen = false;
    Notify();
}

// Builds the new text beside the old: each piece of the selection is read from the present lines,
// transformed, and written into a new store, which replaces them at the end. A smaller selection
// or a block goes through the general version in EditorOperations.
void TextModel::TransformSelection(const PieceTransform& transform, TextView joiner,
                                   bool keepsTags) {
    int64_t from, to;
    if (!SelectionTakesNewLines(from, to)) {
        EditorOperations::TransformSelection(transform, joiner);
        return;
    }
    // Lines cut by the selection's ends would be parted or joined anew, making or breaking tags
    // there: the tags are kept line for line only when the selection is whole lines.
    const TextPos a = PosOf(from), z = PosOf(to);
    const bool wholeLines = a.col == 0 && (z.col == 0 || z.col == m_lines.LineLength(z.line));
    m_redo.clear(); // a huge change can reuse the memory of what it ends
    bool first = true;
    PieceBreaks breaks;
    LineStore next = m_lines.Spliced(from, to, [&](const LineStore::Put& put) {
        m_lines.ForEachPiece(from, to, [&](TextView piece, bool last) {
            // The cuts between pieces drop their line break, so the joiner goes in front of each
            // piece but the first, and none is left over after the last.
            if (!first)
                put(joiner);
            first = false;
            // One list serves all the pieces; without this reset, a transform that lists no breaks
            // would have those of the piece before taken for its own.
            breaks.listed = false;
            breaks.at.clear();
            const Text result = transform(piece, last, breaks);
            if (breaks.listed)
                put.Lines(result, breaks.at);
            else
                put(result);
        });
    });
    TakeNewLines(from, to, std::move(next), keepsTags && wholeLines ? Kept::Tags : Kept::Nothing);
}

// The map works on the bytes where they lie and must keep each byte's place and the line breaks,
// so the new text is as long as the old and the lines keep their layout.
void TextModel::MapSelection(const ByteMap& map, bool lettersOnly) {
    int64_t from, to;
    if (!SelectionTakesNewLines(from, to)) {
        EditorOperations::MapSelection(map, lettersOnly);
        return;
    }
    m_redo.clear();
    TakeNewLines(from, to, m_lines.Mapped(from, to, map),
                 lettersOnly ? Kept::Letters : Kept::Nothing);
}

// A block's rows are joined by CR LF with no break after the last, and a row too short to reach
// the block gives an empty line: columns 1 to 3 of "abcd", "a" and "abc" give "bc", an empty line
// and "bc".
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
    // A single line has no break to take along, so only its characters go and the empty line
    // stays.
    if (m_lines.LineCount() == 1) {
        from = 0;
        to = m_lines.LineLength(0);
    } else if (index + 1 < m_lines.LineCount()) {
        // Up to the next line's start, so the line goes together with the break after it.
        from = m_lines.LineStart(index);
        to = m_lines.LineStart(index + 1);
    } else {
        // The last line has no break after it; the one before it, two characters, goes instead, or
        // an empty line would remain.
        from = m_lines.LineStart(index) - 2;
        to = m_lines.TextLength();
    }
    const Selection before = CurrentSelection();
    Change change = Apply(from, to, {});
    // The caret goes to the line that moved up into this place, or to the new last line. The count
    // is read after Apply, when the line is already gone.
    m_caret = m_anchor = Clamp({std::min(index, m_lines.LineCount() - 1), 0});
    m_mode = SelectionMode::Stream;
    Record(EditKind::Command, std::move(change), before);
    m_groupOpen = false;
    Notify();
}

Text TextModel::GetText() const {
    return m_lines.Range(0, m_lines.TextLength());
}

// To be called once the new text is in place, with Notify after it. Undo steps and bookmarks refer
// to offsets and lines of the old text and would be wrong in the new one; edits still waiting to
// be told are dropped too, since the reset covers them.
void TextModel::ResetHistory() {
    m_bookmarks = {};
    m_pending.reset = true;
    m_pending.edits.clear();
    m_undo.clear();
    m_redo.clear();
    m_groupOpen = false;
    m_caret = m_anchor = {0, 0};
    m_mode = SelectionMode::Stream;
    ++m_revision;
}

// Just one final break is dropped: "a" with two LFs after it becomes the line "a" and an empty
// one. The style in which breaks are saved stays as it was, unlike on loading.
void TextModel::SetText(TextView text) {
    // A final break opens no further line here, unlike a loaded file.
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(text.size() >= 2 && text.substr(text.size() - 2) == "\r\n" ? 2 : 1);
    m_lines.AssignText(text);
    ResetHistory();
    Notify();
}

// Must be called before the store is touched, so that whoever listens can still read the old text.
// An empty document has nothing to lose and sends no signal.
void TextModel::AboutToReplaceWholeText() {
    if (m_lines.TextLength() > 0)
        emit ReplacingWholeText();
}

void TextModel::Load(TextView bytes) {
    AboutToReplaceWholeText();
    Loaded(m_lines.AssignText(bytes));
}

void TextModel::Load(const std::function<TextView()>& next) {
    AboutToReplaceWholeText();
    Loaded(m_lines.AssignStream(next));
}

// Takes lines laid out beforehand. The store does not remember which break characters its text
// had, so they come along separately to choose the style for saving.
void TextModel::Load(LineStore lines, LineStore::Breaks breaks) {
    AboutToReplaceWholeText();
    m_lines = std::move(lines);
    Loaded(breaks);
}

void TextModel::Loaded(LineStore::Breaks breaks) {
    // A text with CRs alone or LFs alone is saved in that style; one with both, or with no break
    // at all, is saved with CR LF.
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
    // The lines keep CR LF breaks themselves: such a text is copied out in runs of blocks.
    if (m_breakStyle == LineBreakStyle::CrLf)
        return GetText();
    // Written straight into a buffer of the final size, line by line.
    const int64_t breaks = m_lines.LineCount() - 1;
    // TextLength counts two characters for each break, so taking those off leaves the lines' own
    // bytes: "ab" and "c" have length 5 and 3 bytes, and with LF breaks the buffer is 4 bytes
    // long. The copying below fills it exactly.
    const int64_t bytes = m_lines.TextLength() - 2 * breaks;
    Text out(static_cast<size_t>(bytes + breaks * static_cast<int64_t>(brk.size())), '\0');
    char* dst = out.data();
    bool first = true;
    m_lines.ForEachLine([&](TextView line) {
        if (!first) {
            std::memcpy(dst, brk.data(), brk.size());
            dst += brk.size();
        }
        first = false;
        std::memcpy(dst, line.data(), line.size());
        dst += line.size();
    });
    return out;
}

// ---- undo -------------------------------------------------------------------------------

void TextModel::SetSelectionState(const Selection& s) {
    // The ends are clamped to the text as it is now, so this has to be called after the step's
    // changes have been applied.
    m_anchor = Clamp(s.anchor);
    m_caret = Clamp(s.caret);
    m_mode = s.mode;
}

// Takes the last step back and moves it to the redo list. It works through ApplyReplace and
// SwapWhole rather than Apply and Record, which clear the redo list.
void TextModel::Undo() {
    if (m_readOnly || m_undo.empty())
        return;
    UndoStep step = std::move(m_undo.back());
    m_undo.pop_back();
    // Last change first: each change's offset is valid for the text as it stood right after the
    // changes before it.
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) {
        if (it->other) {
            SwapWhole(*it);
            continue;
        }
        // The record keeps just the length of what was inserted; the text itself is read from the
        // document now, before it goes, so that redo can put it back.
        it->inserted = m_lines.Range(it->offset, it->offset + it->insertedLength);
        ApplyReplace(it->offset, it->offset + it->insertedLength, it->removed);
    }
    SetSelectionState(step.before);
    m_redo.push_back(std::move(step));
    m_groupOpen = false;
    Notify();
}

// Applies the step again in its first order and puts it back on the undo list, closed, so that
// later typing doesn't join it.
void TextModel::Redo() {
    if (m_readOnly || m_redo.empty())
        return;
    UndoStep step = std::move(m_redo.back());
    m_redo.pop_back();
    for (Change& c : step.changes) {
        if (c.other) {
            SwapWhole(c);
            continue;
        }
        // The removed text holds its breaks as CR LF, so its size is also the length of the range
        // it takes up in the document.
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
    // The common way in for typing, pasting, line breaks and deleting the selection: it replaces
    // what is selected or inserts at the caret, then notifies. False means just that the text is
    // read-only.
    if (m_readOnly)
        return false;
    if (HasSelection()) {
        if (m_mode == SelectionMode::Column) {
            ReplaceColumnBlock(text);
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
    // With "ab" and the caret at column 5, typing "x" gives "ab", three blanks and "x"; the
    // insertion itself starts at the line's end. A line break is not padded, as that would leave
    // blanks at the end of the line.
    if (caret.col > len && kind != EditKind::LineBreak)
        padded.assign(static_cast<size_t>(caret.col - len), ' '); // typing past the end pads
    padded += text;
    const int64_t at = OffsetOf(caret);
    Replace(kind, at, at, padded);
    Notify();
    return true;
}

// In overwrite mode without a selection this replaces characters of the line; in the other cases,
// a read-only text included, InsertAtCaret decides.
bool TextModel::TypeText(TextView text) {
    if (m_overwrite && !m_readOnly && !HasSelection()) {
        const TextPos caret = Clamp(m_caret);
        const int64_t len = m_lines.LineLength(caret.line);
        if (caret.col < len) {
            // Over the line's characters, as many are replaced as are typed; past its end,
            // overwriting is plain typing.
            const int64_t at = OffsetOf(caret);
            // Stops at the line's end so that the break is not typed over: with the caret before
            // the "d" of "abcd", typing "xy" replaces one character and gives "abcxy".
            const int64_t over = std::min<int64_t>(len - caret.col, text.size());
            Replace(EditKind::Typing, at, at + over, text);
            Notify();
            return true;
        }
    }
    return InsertAtCaret(EditKind::Typing, text);
}

void TextModel::SetOverwrite(bool on) {
    m_overwrite = on;
    Notify();
}

void TextModel::SetDefaultSelectionMode(SelectionMode mode) {
    m_defaultMode = mode;
    // A selection that is already there is read anew in the new mode from the same two ends, so
    // the text it covers may change.
    if (HasSelection())
        m_mode = mode;
    Notify();
}

// Deletes as a step of its own: closing the group before keeps it off the last step, closing it
// after keeps the next edit off this one. An empty range returns false, which is how the callers
// learn that there was nothing to delete.
bool TextModel::DeleteRange(EditKind kind, int64_t from, int64_t to) {
    if (m_readOnly || from >= to)
        return false;
    m_groupOpen = false;
    Replace(kind, from, to, {});
    m_groupOpen = false;
    Notify();
    return true;
}

bool TextModel::DeleteWordLeft() {
    if (m_readOnly)
        return false;
    if (HasSelection())
        return DeleteSelection();
    const TextPos caret = Clamp(m_caret);
    // At a line's start WordLeft gives the end of the line above, so the break between them is
    // what goes. At the start of the text both offsets are equal and nothing is deleted.
    return DeleteRange(EditKind::Other, OffsetOf(WordLeft(caret)), OffsetOf(caret));
}

bool TextModel::DeleteWordRight() {
    if (m_readOnly)
        return false;
    if (HasSelection())
        return DeleteSelection();
    const TextPos caret = Clamp(m_caret);
    // At or past a line's end WordRight gives the next line's start, so the break goes and the
    // lines are joined.
    return DeleteRange(EditKind::Other, OffsetOf(caret), OffsetOf(WordRight(caret)));
}

bool TextModel::DeleteToLineEnd() {
    if (m_readOnly)
        return false;
    const TextPos caret = Clamp(m_caret);
    const int64_t at = OffsetOf(caret);
    // The huge column is brought back to the line's length by OffsetOf, so the line break stays.
    // From the line's end on, the range is empty.
    const bool done = DeleteRange(EditKind::Other, at, OffsetOf({caret.line, INT64_MAX}));
    if (done)
        m_caret = m_anchor = caret; // the caret may stand past the end and stays there
    return done;
}

bool TextModel::DeleteCaretLine() {
    if (m_readOnly)
        return false;
    const int64_t line = Clamp(m_caret).line;
    // A lone empty line has nothing to delete; stopping here keeps an empty step out of the
    // history.
    if (m_lines.LineCount() == 1 && m_lines.LineLength(0) == 0)
        return false;
    DeleteLine(line);
    m_caret = m_anchor = Clamp({std::min(line, m_lines.LineCount() - 1), 0});
    Notify();
    return true;
}

bool TextModel::InsertLineAfterCaret() {
    if (m_readOnly)
        return false;
    const TextPos caret = Clamp(m_caret);
    const bool hadSelection = HasSelection();
    if (!InsertAtCaret(EditKind::Other, "\r\n"))
        return false;
    // Without a selection the caret stays where it was, before the new break. With one, the old
    // position may lie in text that has been replaced, so the place is found by stepping back over
    // the two characters of the break.
    if (!hadSelection)
        m_caret = m_anchor = caret;
    else
        m_caret = m_anchor = PosOf(OffsetOf(m_caret) - 2);
    m_groupOpen = false;
    Notify();
    return true;
}

std::pair<int64_t, int64_t> TextModel::BlockLines() const {
    if (!HasSelection())
        return {m_caret.line, m_caret.line};
    const TextPos a = PosOf(SelStart()), b = PosOf(SelEnd());
    // A selection that ends at the start of a line does not take that line along.
    const int64_t last =
        b.col == 0 && b.line > a.line && m_mode != SelectionMode::Column ? b.line - 1 : b.line;
    return {a.line, last};
}

bool TextModel::Indent() {
    if (m_readOnly)
        return false;
    const auto [first, last] = BlockLines();
    const Text pad(kIndent, ' ');
    UndoGroup group(*this);
    const Selection before = CurrentSelection();
    Selection after = before;
    for (int64_t line = first; line <= last; ++line) {
        // Looked up anew for each line, since the blanks added to the lines above have moved it.
        const int64_t at = m_lines.LineStart(line);
        Record(EditKind::Command, Apply(at, at, pad), before);
    }
    // Each end moves along with its text. An end of a selection at column 0 stays there, so that
    // the new blanks are selected too; without a selection the caret moves even from column 0.
    for (TextPos* p : {&after.anchor, &after.caret})
        if (p->line >= first && p->line <= last && (p->col > 0 || !HasSelection()))
            p->col += kIndent;
    // Set after the blanks are in: before that, the shifted columns could lie past the line's end
    // and be cut back.
    SetSelectionState(after);
    Notify();
    return true;
}

bool TextModel::Unindent() {
    if (m_readOnly)
        return false;
    const auto [first, last] = BlockLines();
    UndoGroup group(*this);
    const Selection before = CurrentSelection();
    Selection after = before;
    bool changed = false;
    for (int64_t line = first; line <= last; ++line) {
        // This view holds until the store changes, so the blanks are counted before Apply and the
        // view isn't used after it.
        const TextView text = m_lines.Line(line);
        int64_t n = 0;
        // Takes one tab or up to kIndent blanks from the line's start, not a mix of the two.
        if (!text.empty() && text[0] == '\t')
            n = 1;
        else
            while (n < kIndent && n < static_cast<int64_t>(text.size()) &&
                   text[static_cast<size_t>(n)] == ' ')
                ++n;
        if (n == 0)
            continue;
        const int64_t at = m_lines.LineStart(line);
        Record(EditKind::Command, Apply(at, at + n, {}), before);
        changed = true;
        // Both ends move left with their line's text; an end that stood within the removed blanks
        // stops at column 0.
        for (TextPos* p : {&after.anchor, &after.caret})
            if (p->line == line)
                p->col = std::max<int64_t>(0, p->col - n);
    }
    SetSelectionState(after);
    Notify();
    return changed;
}

// Without a selection this removes blanks directly before the caret, wherever it is in the line,
// rather than at the line's start.
bool TextModel::ShiftTab() {
    if (m_readOnly)
        return false;
    if (HasSelection())
        return Unindent();
    const TextPos caret = Clamp(m_caret);
    const TextView line = m_lines.Line(caret.line);
    // A caret past the line's end counts as standing at the end, so the blanks looked at are real
    // characters.
    const int64_t col = std::min<int64_t>(caret.col, line.size());
    int64_t n = 0;
    if (col > 0 && line[static_cast<size_t>(col - 1)] == '\t')
        n = 1;
    else
        while (n < kIndent && col - n > 0 && line[static_cast<size_t>(col - n - 1)] == ' ')
            ++n;
    if (n == 0)
        return false;
    const int64_t at = OffsetOf({caret.line, col});
    return DeleteRange(EditKind::Other, at - n, at);
}

// ---- bookmarks and brackets --------------------------------------------------------------

void TextModel::ShiftBookmarks(TextPos a, TextPos z, int64_t insertedBreaks) {
    const int64_t delta = insertedBreaks - (z.line - a.line);
    for (auto& mark : m_bookmarks) {
        if (!mark)
            continue;
        if (mark->line > z.line)
            mark->line += delta;
        else if (mark->line > a.line)
            mark->line = a.line; // its line was joined into the edit's first line
    }
}

std::optional<TextPos> TextModel::Bookmark(int n) const {
    if (n < 0 || n >= kBookmarks)
        return std::nullopt;
    return m_bookmarks[static_cast<size_t>(n)];
}

void TextModel::ToggleBookmark(int n) {
    if (n < 0 || n >= kBookmarks)
        return;
    auto& mark = m_bookmarks[static_cast<size_t>(n)];
    // Compared by line: a second call anywhere on the marked line removes the mark, while one from
    // another line moves it there.
    if (mark && mark->line == m_caret.line)
        mark.reset();
    else
        mark = Clamp(m_caret);
    Notify();
}

bool TextModel::GotoBookmark(int n) {
    const auto mark = Bookmark(n);
    if (!mark)
        return false;
    // Marks follow lines but not columns, so the column may by now lie past the line's end;
    // MoveCaret clamps it.
    MoveCaret(*mark, false);
    return true;
}

std::optional<TextPos> TextModel::MatchingBracket(TextPos pos) const {
    static constexpr TextView kOpen = "([{<", kClose = ")]}>";
    pos = Clamp(pos);
    const TextView here = m_lines.Line(pos.line);
    auto bracketAt = [&](int64_t col) {
        return col >= 0 && col < static_cast<int64_t>(here.size()) &&
               (kOpen.find(here[static_cast<size_t>(col)]) != TextView::npos ||
                kClose.find(here[static_cast<size_t>(col)]) != TextView::npos);
    };
    // The bracket right after the caret wins over the one before it.
    int64_t col = bracketAt(pos.col) ? pos.col : bracketAt(pos.col - 1) ? pos.col - 1 : -1;
    if (col < 0)
        return std::nullopt;
    const char c = here[static_cast<size_t>(col)];
    const size_t open = kOpen.find(c);
    // An opening bracket is matched forwards, a closing one backwards; one loop does both by the
    // direction of its steps.
    const bool forward = open != TextView::npos;
    const char self = c;
    const char other = forward ? kClose[open] : kOpen[kClose.find(c)];
    int64_t depth = 0;
    int64_t line = pos.line;
    // The scan starts on the bracket itself, which makes the depth 1, and ends where its partner
    // brings it back to 0: in "(a(b))" from column 0 the depth goes 1, 2, 1, 0 and the match is
    // column 5. Brackets of other kinds are passed over, even when they overlap.
    for (;;) {
        const TextView text = m_lines.Line(line);
        const auto len = static_cast<int64_t>(text.size());
        for (; forward ? col < len : col >= 0; forward ? ++col : --col) {
            const char ch = text[static_cast<size_t>(col)];
            if (ch == self)
                ++depth;
            else if (ch == other && --depth == 0)
                return TextPos{line, col};
        }
        line += forward ? 1 : -1;
        if (line < 0 || line >= m_lines.LineCount())
            return std::nullopt;
        // On an empty line this is -1 going backwards, and the inner loop is skipped.
        col = forward ? 0 : m_lines.LineLength(line) - 1;
    }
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
        // Not more than what stands before the caret: pressed at column 2 of an indentation of 4,
        // two blanks are added and the other two move down with the rest, so the new line has 4
        // again.
        const int64_t indent = std::min(Indentation(line), m_caret.col);
        text += line.substr(0, static_cast<size_t>(indent));
    }
    return InsertAtCaret(EditKind::LineBreak, text);
}

bool TextModel::DeleteSelection() {
    if (m_readOnly || !HasSelection())
        return false;
    m_groupOpen = false;
    // Inserting nothing over the selection deletes it, for a block as well as for a stream, and
    // notifies.
    InsertAtCaret(EditKind::Other, {});
    return true;
}

bool TextModel::Backspace() {
    if (m_readOnly)
        return false;
    if (HasSelection())
        return DeleteSelection();
    const TextPos caret = Clamp(m_caret);
    const int64_t len = m_lines.LineLength(caret.line);
    if (caret.col > len) { // beyond the end there is nothing to delete: only step back
        m_caret = m_anchor = {caret.line, caret.col - 1};
        Notify();
        return false;
    }
    const int64_t at = OffsetOf(caret);
    if (caret.col == 0) {
        if (caret.line == 0)
            return false;
        // At a line's start the break before it goes, two characters as offsets count them, and
        // the line joins the one above.
        Replace(EditKind::DeleteBack, at - 2, at, {});
        Notify();
        return true;
    }
    int64_t target = caret.col - 1;
    // In the indentation when all before the caret is blank; read where it lies (a long line
    // being typed in is not closed up for a keystroke), and only as far as the first letter.
    const LineStore::LineView parts = m_lines.LineParts(caret.line);
    int64_t blanks = 0;
    while (blanks < caret.col && IsBlank(parts[static_cast<size_t>(blanks)]))
        ++blanks;
    if (HasOption(eoSmartTabDelete) && blanks >= caret.col) {
        // Inside the indentation: back to the indentation of the nearest line above that is
        // indented less, or to the line's start when none is.
        target = 0;
        for (int64_t l = caret.line - 1; l >= 0; --l) {
            const TextView above = m_lines.Line(l);
            const int64_t indent = Indentation(above);
            // Lines that are empty or all blanks are passed over. With the caret at column 8 and
            // indentations of 8 and then 4 going up, the target is 4 and four blanks are deleted
            // by one key.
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
        // With the caret at the line's end the padding is empty and just the break goes, which
        // lets repeated presses join into one undo step; with padding, text is inserted and the
        // step stays separate.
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
    // The next tab stop strictly beyond the caret: with a width of 4, column 5 goes to 8 and
    // column 8 to 12.
    int64_t target = (caret.col / kTabWidth + 1) * kTabWidth;
    if (HasOption(eoSmartTabs)) {
        // The next word start of the nearest non-empty line above, beyond the caret.
        for (int64_t l = caret.line - 1; l >= 0; --l) {
            const TextView above = m_lines.Line(l);
            if (Indentation(above) == static_cast<int64_t>(above.size()))
                continue;
            // Passes the rest of the word above the caret and the blanks after it. Under "ab  cd",
            // a caret at column 1 goes to 4.
            int64_t c = caret.col;
            const auto len = static_cast<int64_t>(above.size());
            while (c < len && !IsBlank(above[static_cast<size_t>(c)]))
                ++c;
            while (c < len && IsBlank(above[static_cast<size_t>(c)]))
                ++c;
            // If the line above has no further word, or ends before the caret, the tab stop found
            // first stays the target.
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
    // Counted from the caret; when that stands past the line's end, InsertAtCaret adds the blanks
    // up to it.
    return InsertAtCaret(EditKind::Typing, Text(static_cast<size_t>(target - caret.col), ' '));
}

bool TextModel::MoveSelection(TextPos target, bool copy) {
    if (m_readOnly || !HasSelection() || m_mode == SelectionMode::Column)
        return false;
    const int64_t start = SelStart(), end = SelEnd();
    const int64_t at = OffsetOf(target);
    // Moving the selection into itself or onto its own edges would change nothing; a copy may be
    // put there.
    if (!copy && at >= start && at <= end)
        return false;
    UndoGroup group(*this);
    const Selection before = CurrentSelection();
    // A copy of its own, because the edits below change the store it is read from.
    const Text text = m_lines.Range(start, end);
    int64_t newStart = at;
    if (copy) {
        Record(EditKind::Command, Apply(at, at, text), before);
    } else if (at > end) {
        // The target lies behind the selection, so inserting first leaves the selection's offsets
        // valid. Moving "ab" of "abcdef" to 4 gives "abcdabef", then "cdabef", and the text starts
        // at 4 less its length, at 2.
        Record(EditKind::Command, Apply(at, at, text), before);
        Record(EditKind::Command, Apply(start, end, {}), before);
        newStart = at - (end - start);
    } else {
        // The target lies before the selection, so deleting first leaves the target's offset
        // valid.
        Record(EditKind::Command, Apply(start, end, {}), before);
        Record(EditKind::Command, Apply(at, at, text), before);
    }
    // Selects the text in its new place while the group is open, so redo selects it there as well.
    m_anchor = PosOf(newStart);
    m_caret = PosOf(newStart + static_cast<int64_t>(text.size()));
    m_mode = SelectionMode::Stream;
    Notify();
    return true;
}
