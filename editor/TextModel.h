#pragma once
#include "editor/EditorOperations.h"
#include "editor/EditorOptions.h"
#include "editor/IncomingText.h"
#include "editor/LineStore.h"
#include "editor/ModelChange.h"

#include <QObject>
#include <array>
#include <compare>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A place in the text: line and character column, both from 0. The column may stand beyond the
// line's end (the caret can, with eoScrollPastEol); offsets clamp it to the end.
struct TextPos {
    int64_t line = 0;
    int64_t col = 0;
    auto operator<=>(const TextPos&) const = default;
};

enum class SelectionMode { Stream, Column, Line };
enum class LineBreakStyle { CrLf, Lf, Cr };

// The document behind the editor: its lines, caret and selection, options, read-only flag and
// undo history. It knows no widget: views and counters connect to its Changed signal, and a
// connection ends by itself when either side goes.
//
// Line selections cover whole lines, from the first of the anchor's and the caret's lines to
// the end of the other one, its line break included.
//
// Column selections: the block spans the lines from the anchor's to the caret's and the
// character columns between theirs (a tab counts as one column). Its text is the block's rows
// joined by CR LF; its start and end offsets are those of the block's top-left and bottom-right
// corners (each clamped to its line). Writing or typing over a block removes every row's part
// and inserts the new text at the top-left corner, all as one undo step.
class TextModel : public QObject, public EditorOperations {
    Q_OBJECT
public:
    TextModel();
    TextModel(const TextModel&) = delete;
    TextModel& operator=(const TextModel&) = delete;

    // EditorOperations
    int64_t SelStart() const override;
    int64_t SelEnd() const override;
    void SetSelStart(int64_t offset) override;
    void SetSelEnd(int64_t offset) override;
    Text SelText() const override;
    void SetSelText(TextView text) override;
    bool ColumnSelection() const override {
        return m_mode == SelectionMode::Column && HasSelection();
    }
    bool SetSelRows(const std::vector<Text>& rows) override;
    bool SelectionEmpty() const override;
    bool SelectionEndsWithBreak() const override;
    bool BreakFollowsSelection() const override;
    void TransformSelection(const PieceTransform& transform, TextView joiner,
                            bool keepsTags = false) override;
    void MapSelection(const ByteMap& map, bool lettersOnly = false) override;
    int64_t LineCount() const override { return m_lines.LineCount(); }
    Text Line(int64_t index) const override { return Text(m_lines.Line(index)); }
    void DeleteLine(int64_t index) override;
    Text GetText() const override;
    void SetText(TextView text) override;
    void AboutToReplaceWholeText() override;
    // What became of a text on its way in (a file opened, a paste, a drop), for whoever tells
    // the player.
    void ReportIncoming(const IncomingText& report) {
        if (report.Worth())
            emit TextCameIn(report);
    }
    int64_t CaretLine() const override { return m_caret.line; }
    int64_t CaretColumn() const override { return m_caret.col; }
    void SetCaretPosition(int64_t line, int64_t column) override {
        MoveCaret({line, column}, false);
    }
    void BeginUndoGroup() override;
    void EndUndoGroup() override;
    bool ReadOnly() const override { return m_readOnly; }
    void SetReadOnly(bool on) override { m_readOnly = on; }
    void Undo() override;
    void Redo() override;

    // Documents: any bytes; the break style is taken from the file, and a final break gives an
    // empty last line, so that Save() gives back the same bytes.
    void Load(TextView fileBytes);
    // The same for a document read in pieces (see LineStore::AssignStream).
    void Load(const std::function<TextView()>& next);
    // The same for lines already laid out elsewhere (so that a failed read changes nothing).
    void Load(LineStore lines, LineStore::Breaks breaks);
    Text Save() const;
    LineBreakStyle BreakStyle() const { return m_breakStyle; }
    void SetBreakStyle(LineBreakStyle style) { m_breakStyle = style; }

    const LineStore& Lines() const { return m_lines; }
    EditorOptions Options() const { return m_options; }
    void SetOptions(EditorOptions options);
    bool HasOption(EditorOption o) const { return (m_options & o) != 0; }
    static constexpr int kTabWidth = 8;

    // Caret and selection.
    TextPos Caret() const { return m_caret; }
    TextPos Anchor() const { return m_anchor; }
    SelectionMode Mode() const { return m_mode; }
    bool HasSelection() const;
    // Moves the caret (keeping the anchor when extending), as navigation does.
    void MoveCaret(TextPos pos, bool extend, SelectionMode mode = SelectionMode::Stream);
    void Select(TextPos anchor, TextPos caret, SelectionMode mode = SelectionMode::Stream);
    void SelectAll();
    // The selected columns of a line: [from, to), with `to` one past the line's length when the
    // selection runs on through its break; nothing (from == to == -1) when the line has none.
    std::pair<int64_t, int64_t> SelectionOnLine(int64_t line) const;
    bool IsInSelection(TextPos pos) const;

    TextPos Clamp(TextPos pos) const;
    int64_t OffsetOf(TextPos pos) const;
    TextPos PosOf(int64_t offset) const;
    TextPos WordLeft(TextPos pos) const;
    TextPos WordRight(TextPos pos) const;
    // The word (or run of other characters) around a column.
    std::pair<int64_t, int64_t> WordAt(TextPos pos) const;
    // eoEnhanceEndKey: the last non-blank first, then the true end.
    int64_t EndKeyColumn(TextPos pos) const;

    // The mode that extending the selection from the keyboard or the mouse uses (Alt aside).
    SelectionMode DefaultSelectionMode() const { return m_defaultMode; }
    // Also turns the current selection into that mode.
    void SetDefaultSelectionMode(SelectionMode mode);

    // Insert or overwrite: in overwrite mode typed text replaces the characters under the caret.
    bool Overwrite() const { return m_overwrite; }
    void SetOverwrite(bool on);

    // Bookmarks 0 to 9 stay on their lines while lines are added or removed above them.
    static constexpr int kBookmarks = 10;
    std::optional<TextPos> Bookmark(int n) const;
    // Sets bookmark n at the caret, or removes it when it already marks the caret's line.
    void ToggleBookmark(int n);
    bool GotoBookmark(int n);
    // The bracket matching the one at `pos` or just before it: () [] {} <>.
    std::optional<TextPos> MatchingBracket(TextPos pos) const;

    // The user's own editing; each does nothing while read-only and says whether it changed
    // anything.
    bool TypeText(TextView text);
    bool DeleteWordLeft();
    bool DeleteWordRight();
    // Removes the caret's line and its break; the caret goes to the start of the line that
    // took its place.
    bool DeleteCaretLine();
    bool DeleteToLineEnd();
    // A line break after the caret, the caret staying where it is.
    bool InsertLineAfterCaret();
    // Indent or unindent the selected lines (the caret's line without a selection) by one
    // level of kIndent blanks.
    bool Indent();
    bool Unindent();
    // Shift+Tab: unindents the selected lines, or removes one level of blanks before the caret.
    bool ShiftTab();
    static constexpr int kIndent = 2;
    bool NewLine();
    bool Backspace();
    bool DeleteForward();
    bool Tab();
    bool Paste(TextView text);
    bool DeleteSelection();
    // Drag and drop of the selection: moved, or copied, to `target`; the text lands selected.
    bool MoveSelection(TextPos target, bool copy);
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    // Ends the current group of typing, so that the next change undoes on its own.
    void BreakUndoGroup() { m_groupOpen = false; }

    // Grows with every change of the text.
    uint64_t Revision() const { return m_revision; }

signals:
    // Once after every operation that changed the text, the caret, the selection or the
    // options (inside an undo group: once, when the group closes).
    void Changed(const ModelChange& change);
    // The whole text, not empty, is about to be replaced at once: by a load, or by a command
    // that said so (AboutToReplaceWholeText). It is still there when this is told.
    void ReplacingWholeText();
    void TextCameIn(const IncomingText& report);

private:
    enum class EditKind { Command, Typing, LineBreak, DeleteBack, DeleteForward, Other };
    struct Change {
        int64_t offset;
        Text removed;
        int64_t insertedLength; // line breaks counting two
        // The inserted text, taken from the document when the change is undone, for redo.
        Text inserted;
        // A change of most of a large text keeps the whole text of its other side instead
        // (before it while it is done, after it while it is undone): undo and redo swap the
        // lines, and nothing is copied. The change then spans from `offset` to `keptAfter`
        // characters before the end, on either side.
        std::unique_ptr<LineStore> other = nullptr;
        int64_t keptAfter = 0;
        // Only the case of letters differs between the two sides (told to the listeners).
        bool lettersOnly = false;
        // The two sides hold the same tags line for line (told to the listeners).
        bool tagsKept = false;
    };
    struct Selection {
        TextPos anchor, caret;
        SelectionMode mode;
    };
    struct UndoStep {
        EditKind kind;
        std::vector<Change> changes;
        Selection before, after;
    };

    // Replaces [from, to) with `text` and returns the offset after the inserted text.
    int64_t ApplyReplace(int64_t from, int64_t to, TextView text);
    // Puts the other side of a whole-text change in place, keeping this side in it.
    void SwapWhole(Change& change);
    // Whether a command's change of the selection is better made as a new store of the whole
    // text (most of a large text, outside a column block); then the selection as offsets.
    bool SelectionTakesNewLines(int64_t& from, int64_t& to) const;
    // Puts `next` (this text with [from, to) changed) in place as a command's change, the old
    // lines going whole into its undo record; the caret after the change, nothing selected.
    enum class Kept { Nothing, Tags, Letters };
    void TakeNewLines(int64_t from, int64_t to, LineStore next, Kept kept = Kept::Nothing);
    // From this size on, a change of the whole text swaps the lines rather than copying them,
    // and so does a command's transform of a selection that is most of the text.
    static constexpr int64_t kSwapWholeFrom = 256 * 1024;
    // A recorded change; merges into the last step when `kind` groups with it.
    void Record(EditKind kind, Change change, const Selection& before);
    // Applies a replacement and returns it as a change that can be undone.
    Change Apply(int64_t from, int64_t to, TextView text);
    int64_t Replace(EditKind kind, int64_t from, int64_t to, TextView text);
    // The stream or line selection as offsets [from, to).
    std::pair<int64_t, int64_t> StreamRange() const;
    // First and last line that Indent and Unindent work on.
    std::pair<int64_t, int64_t> BlockLines() const;
    void ShiftBookmarks(TextPos a, TextPos z, int64_t insertedBreaks);
    bool DeleteRange(EditKind kind, int64_t from, int64_t to);
    // Removes the column block and puts `text` at its top-left corner, as one undo step.
    void ReplaceColumnBlock(TextView text);
    Selection CurrentSelection() const { return {m_anchor, m_caret, m_mode}; }
    void SetSelectionState(const Selection& s);
    void Notify();
    void ResetHistory();
    // After a load: the break style the file used, a fresh history, the caret at the start.
    void Loaded(LineStore::Breaks breaks);
    bool InsertAtCaret(EditKind kind, TextView text);

    ModelChange m_pending;
    int m_groupDepth = 0;
    UndoStep m_group;
    bool m_notifyDeferred = false;

    LineStore m_lines;
    TextPos m_caret, m_anchor;
    SelectionMode m_mode = SelectionMode::Stream;
    SelectionMode m_defaultMode = SelectionMode::Stream;
    bool m_overwrite = false;
    std::array<std::optional<TextPos>, kBookmarks> m_bookmarks;
    EditorOptions m_options = kDefaultEditorOptions;
    LineBreakStyle m_breakStyle = LineBreakStyle::CrLf;
    bool m_readOnly = false;
    std::vector<UndoStep> m_undo, m_redo;
    bool m_groupOpen = false;
    uint64_t m_revision = 0;
};
