#pragma once
#include "editor/CharMetrics.h"
#include "editor/EditorKeys.h"
#include "editor/TextModel.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QStaticText>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Clipboard;
class EditorGutter;

// What marks parts of a line (the spelling and tag checks): asked for the lines being painted
// only.
class LineMarker {
public:
    virtual ~LineMarker() = default;
    // How a marker's ranges are underlined: a wave (the desktop's sign of a misspelling) or a
    // straight double line, in the marker's colour.
    enum class MarkShape : uint8_t { Wave, DoubleLine };
    virtual MarkShape Shape() const { return MarkShape::Wave; }
    virtual QColor MarkColor() const { return QColor(230, 0, 0); }
    // The ranges of a line to underline: first column and length.
    virtual void MarksOf(int64_t line, std::vector<std::pair<int64_t, int64_t>>& out) = 0;
    // Ranges of a line drawn in a colour of their own, in order and not overlapping.
    struct ColorSpan {
        int64_t from = 0, length = 0;
        QColor color;
        QColor background = QColor(); // invalid: none
    };
    virtual void ColorsOf(int64_t /*line*/, std::vector<ColorSpan>& /*out*/) {}
    // Ranges of a line framed by a thin box (first column and length).
    virtual void BoxesOf(int64_t /*line*/, std::vector<std::pair<int64_t, int64_t>>& /*out*/) {}
    // Places where the text is cut into messages (a part begins there): a thin dashed line
    // before the column, across the top of the line when the part begins a line, and a short
    // label beside it.
    struct Cut {
        int64_t col = 0;
        QString label;
    };
    virtual void CutsOf(int64_t /*line*/, std::vector<Cut>& /*out*/) {}
    // What to tell when the mouse rests over a place of the text; empty for nothing.
    virtual QString ToolTipAt(TextPos /*pos*/) { return {}; }
};

// The editor surface: shows a TextModel with a line-number gutter, a highlighted current line,
// the selection and a right margin, and turns keys, mouse and drops into model edits. Only the
// visible lines are laid out and painted, so the size of the text does not matter.
class EditorView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The document is made by the view's owner, who shares it: it lives as long as either.
    EditorView(std::shared_ptr<TextModel> model, Clipboard& clipboard, QWidget* parent = nullptr);
    ~EditorView() override;

    // A property of the viewport, set: it shows tooltips of its own (what lies under the mouse).
    static constexpr char kOwnsToolTips[] = "ownsToolTips";

    TextModel& Model() { return m_model; }
    const TextModel& Model() const { return m_model; }

    // Font by name and size in points (96 dots per inch); size 0 keeps the default height.
    void SetEditorFont(const QString& family, int points);
    // As chosen, though it may be drawn with an installed twin.
    QString FontFamily() const { return m_family; }
    int FontPoints() const { return m_points; }
    const QFont& EditorFont() const { return m_font; }

    // Keys that belong to the window (its actions' shortcuts and the pop-up keys): the editor
    // never takes them, even where its own table has them.
    void SetReservedKeys(const QList<QKeySequence>& keys) { m_reserved = keys; }
    const QList<QKeySequence>& ReservedKeys() const { return m_reserved; }

    // The editor's own clipboard commands, as its keystrokes run them.
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void SelectAll();
    void UndoEdit();
    void RedoEdit();

    // Marks the characters from this offset on (the text beyond a message limit) with a pale
    // red background; -1 marks nothing.
    void SetOverflowFrom(int64_t offset);
    int64_t OverflowFrom() const { return m_overflowFrom; }
    // With no marker the view draws exactly as if markers did not exist.
    void AddLineMarker(LineMarker* marker);
    void RemoveLineMarker(LineMarker* marker);
    bool HasLineMarker(const LineMarker* marker) const;
    const std::vector<LineMarker*>& LineMarkers() const { return m_markers; }
    // Where Ctrl+Shift+B goes before the matching bracket is looked for (the partner of a tag,
    // say); nothing lets the bracket decide.
    void SetPartnerFinder(std::function<std::optional<TextPos>(TextPos)> finder) {
        m_partnerFinder = std::move(finder);
    }

    // Types text as the user's keys would: each character raises CharTyped.
    // The columns of a line the view shows now: the first, and one past the last.
    std::pair<int64_t, int64_t> ShownColumns(int64_t line) const;
    void TypeUnicode(const QString& text);
    void EnsureCaretVisible();
    // The caret's line in the middle third of the view (moved there unless it is already), and
    // its column in view: for a place the player is taken to, with what follows it visible.
    void CenterCaretLine();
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
    // An edit from a key, a paste or a drop ran out of memory: it was abandoned.
    void OutOfMemory();

protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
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
    void OnModelChanged(const ModelChange& change);
    void UpdateScrollBars();
    void UpdateGutter();
    bool IsReserved(const QKeyEvent* e) const;
    void RunCommand(const KeyBinding& binding);
    void Move(EditorCommand command, KeySelect select);
    void ScrollByLine(int step);
    int VisibleLines() const;
    // The x of a column of a line (from the line's start, before scrolling), and the column
    // nearest to an x. Long lines keep running positions every kXStep columns, so that the
    // caret of a huge line is placed without walking the line from its start every time.
    qreal LineX(int64_t line, int64_t col) const;
    int64_t ColumnAtX(int64_t line, qreal x, bool pastEnd) const;
    // The last column of a line whose x is at most `x`, with its x.
    std::pair<int64_t, qreal> ColumnBefore(int64_t line, qreal x) const;
    void ForgetPositions(const ModelChange& change);
    QRect CaretRect() const;
    void PaintLine(QPainter& p, int64_t line, int y, qreal xOrigin, int left, int right);
    void PaintGutter(QPaintEvent* e);
    void PaintCuts(QPainter& p, int64_t line, int y, qreal xOrigin, int left, int right);
    void RestartBlink();

    static constexpr int64_t kXStep = 1024;
    struct LinePositions {
        int64_t line = -1;
        std::vector<qreal> x; // x[k]: x of column k * kXStep
    };
    LinePositions& PositionsOf(int64_t line) const;

    std::shared_ptr<TextModel> m_document;
    TextModel& m_model;
    int64_t m_overflowFrom = -1;
    std::vector<LineMarker*> m_markers;
    std::function<std::optional<TextPos>(TextPos)> m_partnerFinder;
    // Reused for each painted line.
    std::vector<std::pair<int64_t, int64_t>> m_marks;
    std::vector<LineMarker::Cut> m_cuts;
    std::vector<LineMarker::ColorSpan> m_colors;
    static constexpr qsizetype kStaticRunLength = 24;
    QHash<QString, QStaticText> m_staticRuns;
    qreal m_staticAscent = 0;
    TextPos m_overflowPos; // where m_overflowFrom lies, worked out once per paint
    mutable std::array<LinePositions, 4> m_positions;
    mutable size_t m_nextPositions = 0;
    Clipboard& m_clipboard;
    QFont m_font;
    QString m_family; // as chosen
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
