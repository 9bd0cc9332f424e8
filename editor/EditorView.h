#pragma once
#include "editor/CharMetrics.h"
#include "editor/TextModel.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QList>
#include <QTimer>
#include <memory>

class Clipboard;
class EditorGutter;

// The editor surface: shows a TextModel with a line-number gutter, a highlighted current line,
// the selection and a right margin, and turns keys, mouse and drops into model edits. Only the
// visible lines are laid out and painted, so the size of the text does not matter.
class EditorView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit EditorView(Clipboard& clipboard, QWidget* parent = nullptr);
    ~EditorView() override;

    TextModel& Model() { return m_model; }
    const TextModel& Model() const { return m_model; }

    // Font by name and size in points (96 dots per inch); size 0 keeps the default height.
    void SetEditorFont(const QString& family, int points);
    QString FontFamily() const { return m_font.family(); }
    int FontPoints() const { return m_points; }
    const QFont& EditorFont() const { return m_font; }

    // Keys that belong to the window's commands: the editor never handles them.
    void SetReservedKeys(const QList<QKeySequence>& keys) { m_reserved = keys; }

    // The editor's own clipboard commands, as its keystrokes run them.
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void SelectAll();
    void UndoEdit();
    void RedoEdit();

    void EnsureCaretVisible();
    // Where a place in the text is drawn, in viewport coordinates (top-left of its cell).
    QPoint PointOf(TextPos pos) const;
    TextPos PosAt(QPoint viewportPoint, bool pastEnd) const;
    int LineHeight() const { return m_lineHeight; }
    int GutterWidth() const;
    int TopLine() const;
    QString ScrollHintText() const { return m_scrollHint; }

signals:
    // Every character the user types, as a typed key (not for command keys).
    void CharTyped(char character);
    // A right click asks for the context menu at this global point.
    void ContextMenuRequested(QPoint globalPos);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class EditorGutter;
    void OnModelChanged();
    void UpdateScrollBars();
    void UpdateGutter();
    bool IsReserved(const QKeyEvent* e) const;
    bool HandleEditorKey(QKeyEvent* e);
    void TypeUnicode(const QString& text);
    void Navigate(QKeyEvent* e);
    void PaintLine(QPainter& p, int64_t line, int y, qreal xOrigin, int left, int right);
    void PaintGutter(QPaintEvent* e);
    void RestartBlink();

    TextModel m_model;
    Clipboard& m_clipboard;
    QFont m_font;
    int m_points = 10;
    std::unique_ptr<CharMetrics> m_metrics;
    int m_lineHeight = 16;
    int m_ascent = 12;
    EditorGutter* m_gutter = nullptr;
    QFont m_gutterFont;
    QList<QKeySequence> m_reserved;

    QTimer m_blink;
    bool m_caretShown = true;
    // Remembered x for up/down moves, so the caret keeps its column across short lines.
    qreal m_desiredX = -1;
    bool m_selecting = false;
    bool m_columnSelecting = false;
    bool m_pendingDrag = false; // pressed inside the selection; a move starts a drag
    bool m_dragging = false;
    TextPos m_dropPos;
    QPoint m_pressPoint;
    QElapsedTimer m_lastDoubleClick;
    QPoint m_doubleClickPoint;
    QString m_scrollHint;
};
