#pragma once
#include "editor/TextModel.h"

#include <QAccessibleWidget>

class EditorView;

// What a screen reader is told of the editor: an editable text, read and moved in by its
// characters, words and lines, with the caret and the selection, and told of every change. The
// text is offered as it reads, lines parted by one line feed; an offset of it is a place of the
// editor's text (where a line break counts two) less one for each break before it.
class EditorAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
    explicit EditorAccessible(EditorView* editor);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    // Places of the text and the offsets the screen reader counts in.
    static int OffsetOf(const TextModel& model, TextPos pos);
    static TextPos PosOf(const TextModel& model, int offset);

private:
    EditorView* Editor() const;
    const TextModel& Model() const;
    // The line holding an offset, as the reader has it: its first offset and its text.
    int LineAt(int offset, int* first) const;
};

// Tells the screen reader what changed in the editor, once per change of the model: text put in
// and taken out, the caret moved, the selection changed. Quiet while no reader listens.
class EditorAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit EditorAnnouncer(EditorView& editor);

private:
    void Changed(const ModelChange& change);

    EditorView& m_editor;
    TextPos m_caret;
    TextPos m_anchor;
};
