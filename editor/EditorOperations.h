#pragma once
#include "platform/Text.h"

#include <cstdint>
#include <functional>
#include <vector>

// The editor operations that every command works through. Offsets count characters from 0
// over the whole text, each line break counting as the two characters CR LF.
class EditorOperations {
public:
    virtual ~EditorOperations() = default;

    // Start and end of the selection, or the caret's offset when nothing is selected.
    virtual int64_t SelStart() const = 0;
    virtual int64_t SelEnd() const = 0;
    virtual int64_t SelLength() const { return SelEnd() - SelStart(); }
    // Moves the caret to the offset and leaves nothing selected.
    virtual void SetSelStart(int64_t offset) = 0;
    // Ends the selection at the offset, running from the current start. An offset inside a
    // line break, or beyond its line's last character, is placed at the end of that line.
    virtual void SetSelEnd(int64_t offset) = 0;
    // The selected characters, lines joined by CR LF (a column block: its rows' parts).
    virtual Text SelText() const = 0;
    // Replaces the selection (or inserts at the caret) as one undoable edit; afterwards the
    // caret stands after the inserted text and nothing is selected. Works while read-only.
    virtual void SetSelText(TextView text) = 0;
    // Cheaper than reading the selection where the editor can tell without it.
    virtual bool SelectionEmpty() const { return SelText().empty(); }
    // The selection ends with a line break.
    virtual bool SelectionEndsWithBreak() const {
        const Text selected = SelText();
        return !selected.empty() && selected.back() == '\n';
    }
    // A line break follows the selection's end in the text (it ends at the end of a line that
    // is not the last).
    virtual bool BreakFollowsSelection() const {
        const Text text = GetText();
        const size_t end = static_cast<size_t>(SelEnd());
        return end < text.size() && (text[end] == '\r' || text[end] == '\n');
    }
    // Writes a command's transform of the selection over it, as WriteSelection does with the
    // transform of the whole selection. The editor may hand the selection over in pieces, so
    // the transform must work line by line: made of `a` CR LF `b`, its result must be its
    // result for `a`, then `joiner`, then its result for `b`, any count or number it keeps
    // running on from one piece to the next; `last` marks the piece that ends the selection.
    // A large text is then never copied out or in whole.
    // A transform that knows where it put each line break lists them in `breaks`: then every
    // break of its result is a CR LF at one of `breaks.at`, and the editor lays the result out
    // without searching it.
    struct PieceBreaks {
        bool listed = false;
        std::vector<size_t> at;
    };
    using PieceTransform = std::function<Text(TextView piece, bool last, PieceBreaks& breaks)>;
    // `keepsTags`: each line of the result is its line of the selection with the same tags in
    // the same order, at most moved within it (blanks trimmed at its ends), and nothing but
    // empty lines added; when the selection is whole lines, listeners are told so (the tag index
    // keeps what it knows).
    virtual void TransformSelection(const PieceTransform& transform, TextView joiner,
                                    bool keepsTags = false);
    // The same for a map of bytes where they lie that keeps each byte's place and leaves line
    // breaks as they are (a change of letter case), so that the lines keep their layout. The
    // map gets the selection in runs, lines joined by CR LF; `first` marks the run it starts
    // with, and every other run follows a break.
    using ByteMap = std::function<void(char* bytes, size_t size, bool first)>;
    // `lettersOnly`: the map changes nothing but the case of letters, which listeners may use
    // (the tag index keeps what it knows).
    virtual void MapSelection(const ByteMap& map, bool lettersOnly = false);
    // A column block is selected: the commands work on each row's part in place.
    virtual bool ColumnSelection() const { return false; }
    // Writes each row's part of the selected column block, top to bottom, as one undoable edit,
    // and selects the block over the result. False (nothing written) when no column block is
    // selected or the rows do not match its rows in number.
    virtual bool SetSelRows(const std::vector<Text>& rows) { return false; }

    // An empty document has one empty line. A line index out of range reads as an empty line
    // and deletes nothing; offsets out of range are clamped to the text.
    virtual int64_t LineCount() const = 0;
    virtual Text Line(int64_t index) const = 0;
    // Removes a line and its break as one undoable edit; the last remaining line is emptied.
    virtual void DeleteLine(int64_t index) = 0;
    // Lines joined by CR LF, none after the last.
    virtual Text GetText() const = 0;
    // Replaces everything; empties undo and redo and puts the caret at the start.
    virtual void SetText(TextView text) = 0;
    // Said by a command just before it replaces the whole text at once without the player's
    // own editing (clearing the field, a replace over the whole text), so that what goes can
    // be kept.
    virtual void AboutToReplaceWholeText() {}
    // 0-based index of the caret's line, and its column (which may stand past the line's end).
    virtual int64_t CaretLine() const = 0;
    virtual int64_t CaretColumn() const = 0;
    // Puts the caret at a line and column (clamped to the text), nothing selected.
    virtual void SetCaretPosition(int64_t line, int64_t column) = 0;

    // Everything edited between Begin and the matching End is one undo step; groups nest,
    // and only the outermost End closes the step. Use UndoGroup rather than calling these.
    virtual void BeginUndoGroup() = 0;
    virtual void EndUndoGroup() = 0;

    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool on) = 0;
    // Undoes the most recent change group; nothing while read-only.
    virtual void Undo() = 0;
    virtual void Redo() = 0;
};

// Writes a command's result over the selection: over a column block each line of the result
// goes into its row, in place, and the block stays selected over the result; otherwise the
// result replaces the selection. True when it was written row by row.
bool WriteSelection(EditorOperations& editor, TextView result);

// Makes every edit made while it lives one undo step, so that no command can forget to close
// its group.
class UndoGroup {
public:
    explicit UndoGroup(EditorOperations& editor) : m_editor(editor) { m_editor.BeginUndoGroup(); }
    ~UndoGroup() { m_editor.EndUndoGroup(); }
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;

private:
    EditorOperations& m_editor;
};
