/*
 * Presents the editor to assistive tools as one editable text and sends them events when it
 * changes. Two ways of counting meet here: the model counts a line break as two characters, the
 * reader as one, so offsets coming in are resolved by PosOf and positions going out are turned
 * back by OffsetOf. Reads go straight to the model, while edits end in replaceText, which selects
 * a range and overwrites it. The announcer listens to the model's Changed signal and compares the
 * caret with the one it saw last.
 */
#include "features/accessibility/EditorAccessible.h"

#include "editor/EditorView.h"
#include "platform/Cp1251.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// The reader's text of a run of the editor's bytes: line breaks as one line feed.
QString Readable(TextView bytes) {
    QString text = Cp1251::ToUnicode(bytes);
    // The pair goes first: were lone CRs replaced before it, CR LF would become two line feeds and
    // the text would no longer fit the reader's offsets.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

Text Writable(const QString& text) {
    QString crlf = text;
    // Existing pairs are reduced to LF first, otherwise the next step would turn CR LF into CR CR
    // LF.
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return Cp1251::FromUnicode(crlf);
}

// A change this size or smaller is told with its text; a larger one only as a change.
constexpr int64_t kToldWhole = 4096;

} // namespace

EditorAccessible::EditorAccessible(EditorView* editor)
    : QAccessibleWidget(editor, QAccessible::EditableText) {}

// The cast to the exact interface matters: the caller gets a void pointer and casts it back to
// that type, and each base may lie at its own address within the object.
void* EditorAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State EditorAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !Model().ReadOnly();
    s.readOnly = Model().ReadOnly();
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

EditorView* EditorAccessible::Editor() const {
    return static_cast<EditorView*>(widget());
}

const TextModel& EditorAccessible::Model() const {
    return Editor()->Model();
}

// Each earlier line's break is two characters in LineStart but one for the reader, so one is taken
// off per line. With the lines "ab" and "cd", {1, 1} gives 4 - 1 + 1 = 4. A caret standing past
// its line's end is counted as at the end.
int EditorAccessible::OffsetOf(const TextModel& model, TextPos pos) {
    const LineStore& lines = model.Lines();
    pos.line = std::clamp<int64_t>(pos.line, 0, lines.LineCount() - 1);
    pos.col = std::clamp<int64_t>(pos.col, 0, lines.LineLength(pos.line));
    return static_cast<int>(lines.LineStart(pos.line) - pos.line + pos.col);
}

TextPos EditorAccessible::PosOf(const TextModel& model, int offset) {
    const LineStore& lines = model.Lines();
    // The last line whose first offset, as the reader counts, is at or before `offset`.
    int64_t lo = 0, hi = lines.LineCount() - 1;
    while (lo < hi) {
        const int64_t mid = (lo + hi + 1) / 2;
        if (lines.LineStart(mid) - mid <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    const int64_t col = std::clamp<int64_t>(offset - (lines.LineStart(lo) - lo), 0,
                                            lines.LineLength(lo));
    return {lo, col};
}

int EditorAccessible::LineAt(int offset, int* first) const {
    const TextPos pos = PosOf(Model(), offset);
    *first = OffsetOf(Model(), {pos.line, 0});
    return static_cast<int>(pos.line);
}

// The model's offsets count breaks as two, so they go through a position before they are handed
// out. A column block is told as the span between its corners.
void EditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Model().HasSelection())
        return;
    *startOffset = OffsetOf(Model(), Model().PosOf(Model().SelStart()));
    *endOffset = OffsetOf(Model(), Model().PosOf(Model().SelEnd()));
}

int EditorAccessible::selectionCount() const {
    return Model().HasSelection() ? 1 : 0;
}

void EditorAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void EditorAccessible::removeSelection(int selectionIndex) {
    // Moving the caret to where it already is, without extending, drops the selection and leaves
    // the caret in place.
    if (selectionIndex == 0)
        Editor()->Model().MoveCaret(Model().Caret(), false);
}

// The anchor goes to startOffset and the caret to endOffset, so the order of the two decides which
// end the caret takes.
void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0)
        return;
    Editor()->Model().Select(PosOf(Model(), startOffset), PosOf(Model(), endOffset));
}

int EditorAccessible::cursorPosition() const {
    return OffsetOf(Model(), Model().Caret());
}

void EditorAccessible::setCursorPosition(int position) {
    Editor()->Model().MoveCaret(PosOf(Model(), position), false);
    Editor()->EnsureCaretVisible();
}

// The offsets may come in either order. With "ab" and "cd", text(1, 4) runs from {0, 1} to {1, 1}
// and gives "b", a line feed and "c".
QString EditorAccessible::text(int startOffset, int endOffset) const {
    const TextModel& model = Model();
    const TextPos a = PosOf(model, std::min(startOffset, endOffset));
    const TextPos z = PosOf(model, std::max(startOffset, endOffset));
    QString out;
    Text room;
    for (int64_t line = a.line; line <= z.line; ++line) {
        // Read where it lies: the character a reader asks for at each keystroke does not close
        // up a long line being typed in (see LineStore::LineParts).
        const LineStore::LineView text = model.Lines().LineParts(line);
        const int64_t from = line == a.line ? a.col : 0;
        const int64_t to = line == z.line ? z.col : static_cast<int64_t>(text.size());
        out += Readable(text.Part(static_cast<size_t>(from), static_cast<size_t>(to), room));
        if (line < z.line)
            out += QLatin1Char('\n');
    }
    return out;
}

QString EditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                       int* startOffset, int* endOffset) const {
    const int count = characterCount();
    *startOffset = *endOffset = -1;
    // An offset equal to the count is let through: it is the caret's place at the end of the text.
    if (offset < 0 || offset > count)
        return {};
    if (boundary == QAccessible::NoBoundary) {
        *startOffset = 0;
        *endOffset = count;
        return text(0, count);
    }
    int first = 0;
    const int line = LineAt(offset, &first);
    const QString lineText = Readable(Model().Lines().Line(line));
    const bool last = line + 1 >= Model().LineCount();
    if (boundary == QAccessible::CharBoundary) {
        if (offset >= count)
            return {};
        *startOffset = offset;
        *endOffset = offset + 1;
        return text(offset, offset + 1);
    }
    if (boundary == QAccessible::WordBoundary) {
        // Words never cross a line: looked for in the line alone.
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, lineText);
        words.setPosition(std::min<int>(offset - first, lineText.size()));
        // In "ab cd", offset 4 lies inside a word: the boundary before it is 3, the next one 5,
        // giving "cd". Offset 3 is a boundary already and is kept as the start.
        int from = words.isAtBoundary() ? words.position() : words.toPreviousBoundary();
        words.setPosition(std::max(0, from));
        int to = words.toNextBoundary();
        if (from < 0)
            from = 0;
        // The finder returns -1 when no boundary follows, as at the end of the line.
        if (to < 0)
            to = lineText.size();
        *startOffset = first + from;
        *endOffset = first + to;
        return lineText.mid(from, to - from);
    }
    // A line, a sentence or a paragraph: the line, with the line feed that ends it.
    *startOffset = first;
    *endOffset = first + lineText.size() + (last ? 0 : 1);
    return last ? lineText : lineText + QLatin1Char('\n');
}

// Finds the piece around the offset, then the piece holding the character just before that one's
// start. A start of 0 means nothing precedes it, and -1 that no piece was found.
QString EditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                           int* startOffset, int* endOffset) const {
    int start = 0, end = 0;
    textAtOffset(offset, boundary, &start, &end);
    if (start <= 0) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return textAtOffset(start - 1, boundary, startOffset, endOffset);
}

QString EditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                          int* startOffset, int* endOffset) const {
    int start = 0, end = 0;
    textAtOffset(offset, boundary, &start, &end);
    // The end is exclusive, so it is also the first offset of the next piece, unless the text
    // stops there.
    if (end < 0 || end >= characterCount()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return textAtOffset(end, boundary, startOffset, endOffset);
}

// Takes one off for each break, of which there is one fewer than lines: "ab" and "cd" are 6
// characters in the model and 5 here.
int EditorAccessible::characterCount() const {
    const TextModel& model = Model();
    return static_cast<int>(model.Lines().TextLength() - (model.LineCount() - 1));
}

QRect EditorAccessible::characterRect(int offset) const {
    EditorView* editor = Editor();
    const TextPos pos = PosOf(Model(), offset);
    const QPoint at = editor->PointOf(pos);
    const QPoint next = editor->PointOf({pos.line, pos.col + 1});
    // The width is the distance to the next column, kept at 1 or more so that the rectangle is
    // never empty across.
    const int width = std::max(1, next.x() - at.x());
    return QRect(editor->viewport()->mapToGlobal(at), QSize(width, editor->LineHeight()));
}

// The reader speaks in screen coordinates, the view in those of its viewport. OffsetOf then pulls
// a place beyond a line's end back to that end.
int EditorAccessible::offsetAtPoint(const QPoint& point) const {
    EditorView* editor = Editor();
    return OffsetOf(Model(), editor->PosAt(editor->viewport()->mapFromGlobal(point), false));
}

void EditorAccessible::scrollToSubstring(int, int) {
    // The view follows the caret; a reader that wants a place shown moves the caret there.
}

QString EditorAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One look all through: the text's own attributes are the tags it holds.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void EditorAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, {});
}

void EditorAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

// The read-only check precedes Select, so a refused edit leaves the user's selection alone. Equal
// offsets select nothing, which makes this an insertion; an empty text makes it a deletion.
void EditorAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    TextModel& model = Editor()->Model();
    if (model.ReadOnly())
        return; // as typing would be refused
    model.Select(PosOf(model, startOffset), PosOf(model, endOffset));
    model.SetSelText(Writable(text));
}

// ---- the announcer ---------------------------------------------------------------------------

EditorAnnouncer::EditorAnnouncer(EditorView& editor)
    : QObject(&editor), m_editor(editor), m_caret(editor.Model().Caret()),
      m_anchor(editor.Model().Caret()) {
    // The announcer is the editor's child, so the editor deletes it, and the connection ends with
    // it.
    connect(&editor.Model(), &TextModel::Changed, this, &EditorAnnouncer::Changed);
}

void EditorAnnouncer::Changed(const ModelChange& change) {
    const TextModel& model = m_editor.Model();
    if (!QAccessible::isActive()) {
        // The caret is followed even while nobody listens, so that a reader starting later is not
        // told of an old move.
        m_caret = model.Caret();
        return;
    }
    // Text is told only for a single edit; after a reset or several edits just the caret and
    // selection follow.
    if (change.edits.size() == 1 && !change.reset) {
        const TextEdit& edit = change.edits.front();
        const int at = EditorAccessible::OffsetOf(model, {edit.line, edit.col});
        if (edit.removed > 0) {
            // Breaks count once here: removing "ab", CR LF and "c" is 5 in the model and 4 for the
            // reader.
            const int64_t gone = edit.removed - edit.removedBreaks;
            QAccessibleTextRemoveEvent removed(
                &m_editor, at,
                edit.removed <= kToldWhole && !edit.removedText.empty()
                    ? Readable(edit.removedText)
                    : QString(static_cast<qsizetype>(std::min<int64_t>(gone, kToldWhole)), ' '));
            QAccessible::updateAccessibility(&removed);
        }
        if (edit.inserted > 0 && edit.inserted <= kToldWhole) {
            // The change is already in the model, so the inserted text is read back from there,
            // over a length that again counts each break once.
            EditorAccessible reader(&m_editor);
            const int length = static_cast<int>(edit.inserted - edit.insertedBreaks);
            QAccessibleTextInsertEvent inserted(&m_editor, at, reader.text(at, at + length));
            QAccessible::updateAccessibility(&inserted);
        }
    }
    const TextPos caret = model.Caret();
    if (caret.line != m_caret.line || caret.col != m_caret.col) {
        QAccessibleTextCursorEvent moved(&m_editor, EditorAccessible::OffsetOf(model, caret));
        QAccessible::updateAccessibility(&moved);
    }
    m_caret = caret;
    // Sent on every change while something is selected, whether or not the selection itself moved.
    if (model.HasSelection()) {
        QAccessibleTextSelectionEvent selected(
            &m_editor, EditorAccessible::OffsetOf(model, model.PosOf(model.SelStart())),
            EditorAccessible::OffsetOf(model, model.PosOf(model.SelEnd())));
        QAccessible::updateAccessibility(&selected);
    }
}
