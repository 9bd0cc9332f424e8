/*
 * A scrolling text view over a shared TextModel. Keys, mouse, input method and drops become calls
 * on the model; its Changed signal comes back through OnModelChanged, which refreshes the geometry
 * and asks for a repaint. The vertical scroll bar counts lines and the horizontal one pixels, and
 * PointOf and PosAt convert between those and text positions. Columns are turned into x by
 * CharMetrics, with running positions kept for long lines that go stale on a font change or an
 * edit. Painting edits nothing: it reads the model and the markers line by line.
 */
#include "editor/EditorView.h"

#include "editor/EditorGutter.h"
#include "platform/Clipboard.h"
#include "platform/Cp1251.h"
#include "platform/DrawEdge.h"
#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QToolTip>
#include <algorithm>
#include <climits>
#include <cmath>

#include <new>

namespace {

constexpr int kLeftPadding = 2; // blank pixels between the gutter and the text
constexpr int kRightMarginColumn = 80;
constexpr int kDefaultPixels = 13;

// Takes 96 pixels to the inch whatever the screen reports: 10 points give 13.33, rounded to 13.
// Zero or a negative size falls back to kDefaultPixels.
int PixelsForPoints(int points) {
    return points > 0 ? static_cast<int>(std::lround(points * 96.0 / 72.0)) : kDefaultPixels;
}

QFont MakeFont(const QString& family, int pixels) {
    QFont font(DrawnFamily(family));
    font.setPixelSize(pixels);
    // The caret and the selection are placed by per-character advances: no kerning, no
    // ligatures, so the drawn text agrees with them.
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace

// m_model is a reference into the object that m_document keeps alive, so m_document has to be
// initialised first and held as long as the view lives.
EditorView::EditorView(std::shared_ptr<TextModel> model, Clipboard& clipboard, QWidget* parent)
    : QAbstractScrollArea(parent), m_document(std::move(model)), m_model(*m_document),
      m_clipboard(clipboard) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    viewport()->setProperty(kOwnsToolTips, true);
    // The gutter font and the gutter come before SetEditorFont, which ends in UpdateGutter and
    // measures with both. SetEditorFont in turn comes before the closing UpdateScrollBars, which
    // divides by m_lineHeight and reads m_metrics.
    m_gutterFont = MakeFont(QStringLiteral("Courier New"), 11);
    m_gutter = new EditorGutter(this);
    SetEditorFont(QStringLiteral("Courier New"), 10);
    connect(&m_model, &TextModel::Changed, this, &EditorView::OnModelChanged);
    // The flash time covers a full cycle, caret on and caret off, so each toggle takes half of it:
    // 1000 ms gives a tick every 500 ms. A value of zero or less uses 500 ms too.
    const int flash = QApplication::cursorFlashTime();
    m_blink.setInterval(flash > 0 ? flash / 2 : 500);
    connect(&m_blink, &QTimer::timeout, this, [this] {
        m_caretShown = !m_caretShown;
        viewport()->update(CaretRect()); // only the caret's cell, never the whole view
    });
    verticalScrollBar()->setSingleStep(1);
    // sliderMoved comes only while the user drags the slider, so the hint does not appear for keys
    // or the wheel. The bar's value is the 0-based top line, hence the 1 added for display.
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int value) {
        if (!m_model.HasOption(eoShowScrollHint))
            return;
        m_scrollHint = QStringLiteral("Строка: %1").arg(value + 1);
        QToolTip::showText(QCursor::pos(), m_scrollHint, this);
    });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        m_scrollHint.clear();
        QToolTip::hideText();
    });
    UpdateScrollBars();
}

EditorView::~EditorView() = default;

void EditorView::SetEditorFont(const QString& family, int points) {
    // Settings applied again name the same font: its 256 widths are measured once.
    const QFont font = MakeFont(family, PixelsForPoints(points));
    m_family = family; // as chosen, though two names may be drawn with one face
    // The points are compared beside the font because two sizes can make the same font: 0 and 10
    // points both come out at 13 pixels, and m_points must still follow the choice.
    if (m_metrics && points == m_points && font == m_font)
        return;
    m_points = points;
    m_font = font;
    m_metrics = std::make_unique<CharMetrics>(m_font);
    // These positions, and the laid-out runs cleared below, were measured with the old font; kept,
    // they would put the caret and the coloured text in the wrong place.
    m_positions = {};
    const QFontMetrics fm(m_font);
    m_lineHeight = std::max(1, fm.height());
    m_ascent = fm.ascent();
    m_staticRuns.clear();
    m_staticAscent = QFontMetricsF(m_font).ascent();
    UpdateGutter();
    UpdateScrollBars();
    viewport()->update();
}

// ---- geometry ---------------------------------------------------------------------------

int EditorView::TopLine() const {
    return verticalScrollBar()->value();
}

// Room for at least two digits, so the text does not shift as a short document grows to 99 lines.
// Each division by ten adds one: 1234 goes to 123 and then 12, which makes four digits. The 14
// pixels are the space around the number.
int EditorView::GutterWidth() const {
    const int64_t lines = m_model.LineCount();
    int digits = 2;
    for (int64_t n = lines; n >= 100; n /= 10)
        ++digits;
    return QFontMetrics(m_gutterFont).horizontalAdvance(QLatin1Char('0')) * digits + 14;
}

void EditorView::UpdateGutter() {
    if (!m_gutter)
        return;
    const int width = GutterWidth();
    // New margins lay the scroll area out again and can bring a resizeEvent, which calls this
    // method. They are therefore touched only when the width really changes, which is when the
    // line count gains or loses a digit.
    if (viewportMargins().left() != width)
        setViewportMargins(width, 0, 0, 0);
    const QRect cr = contentsRect();
    m_gutter->setGeometry(cr.left(), cr.top(), width, cr.height());
    m_gutter->update();
}

// Sets ranges and page steps from the viewport's size and the text. It relies on m_lineHeight
// being at least 1, which SetEditorFont ensures.
void EditorView::UpdateScrollBars() {
    const int visible = std::max(1, viewport()->height() / m_lineHeight);
    const int64_t lines = m_model.LineCount();
    auto* v = verticalScrollBar();
    v->setPageStep(visible);
    // The last value puts the last line on the bottom row: 100 lines with 30 visible give a range
    // of 0 to 70. A text that fits gives 0 to 0.
    v->setRange(
        0, static_cast<int>(std::min<int64_t>(INT_MAX, std::max<int64_t>(0, lines - visible))));
    auto* h = horizontalScrollBar();
    const qreal charWidth = m_metrics->Width('x');
    const double content =
        (static_cast<double>(m_model.Lines().MaxLineLengthSeen()) + 8) * charWidth;
    const int width = static_cast<int>(std::min<double>(INT_MAX / 4, content));
    h->setPageStep(std::max(1, viewport()->width()));
    h->setSingleStep(std::max(1, static_cast<int>(charWidth)));
    // The current value stays inside the range even when the text no longer needs it. A smaller
    // maximum would make the bar clamp its value, and the view would jump sideways during an edit.
    h->setRange(0, std::max({0, width - viewport()->width(), h->value()}));
}

QPoint EditorView::PointOf(TextPos pos) const {
    const int64_t line = std::clamp<int64_t>(pos.line, 0, m_model.LineCount() - 1);
    const qreal x = LineX(line, pos.col);
    return {static_cast<int>(std::lround(x)) + kLeftPadding - horizontalScrollBar()->value(),
            static_cast<int>((pos.line - TopLine()) * m_lineHeight)};
}

TextPos EditorView::PosAt(QPoint p, bool pastEnd) const {
    // Integer division rounds toward zero, which would count the pixels just above the view as row
    // 0. The negative branch rounds down instead: at a height of 15, y from -1 to -15 is row -1
    // and -16 is row -2.
    const int64_t row = p.y() < 0 ? -1 - (-p.y() - 1) / m_lineHeight : p.y() / m_lineHeight;
    const int64_t line = std::clamp<int64_t>(TopLine() + row, 0, m_model.LineCount() - 1);
    const qreal x = p.x() - kLeftPadding + horizontalScrollBar()->value();
    return {line, ColumnAtX(line, x, pastEnd)};
}

// A small cache with a fixed number of slots, reused in turn. Entry k of `x` is the x of column k
// * kXStep, so a fresh slot starts with 0.0 for column 0. The returned reference belongs to this
// line only until a call for another line takes the slot over.
EditorView::LinePositions& EditorView::PositionsOf(int64_t line) const {
    for (LinePositions& p : m_positions)
        if (p.line == line)
            return p;
    LinePositions& fresh = m_positions[m_nextPositions++ % m_positions.size()];
    fresh = {line, {0.0}};
    return fresh;
}

qreal EditorView::LineX(int64_t line, int64_t col) const {
    // A long line is read a step at a time, where it lies: one being typed in is never closed
    // up for it (see LineStore::LineParts), so that a keystroke moves no more than it must.
    const LineStore::LineView parts = m_model.Lines().LineParts(line);
    const auto len = static_cast<int64_t>(parts.size());
    // A short line lying in one piece is cheap to measure from its start, so it takes no slot in
    // the cache.
    if (len <= kXStep && parts.after.empty())
        return m_metrics->X(parts.before, col);
    std::vector<qreal>& x = PositionsOf(line).x;
    // Counts whole steps before the column, never beyond the text. If kXStep were 1000, column
    // 2500 would need entries up to 2, and the last 500 characters would be measured from there. A
    // column past the end is measured from the last step of the text.
    const auto need = static_cast<size_t>(std::min(col, len) / kXStep);
    Text room;
    auto step = [&](int64_t k) {
        return parts.Part(static_cast<size_t>(k * kXStep), static_cast<size_t>((k + 1) * kXStep),
                          room);
    };
    while (x.size() <= need) {
        const auto k = static_cast<int64_t>(x.size() - 1);
        x.push_back(m_metrics->XFrom(step(k), 0, x.back(), kXStep));
    }
    const auto k = static_cast<int64_t>(need);
    return m_metrics->XFrom(step(k), 0, x[need], col - k * kXStep);
}

// The half-open range of columns in view, for a caller that wants to work on visible text only.
// Characters cut by either edge are included, and the end is held to the line's length.
std::pair<int64_t, int64_t> EditorView::ShownColumns(int64_t line) const {
    const qreal scrolled = horizontalScrollBar()->value() - kLeftPadding;
    const int64_t first = ColumnBefore(line, std::max<qreal>(0, scrolled)).first;
    const int64_t last = ColumnBefore(line, scrolled + viewport()->width()).first + 1;
    return {first, std::min(last, m_model.Lines().LineLength(line))};
}

// Finds the character that covers `target` and returns its column with its left x. With characters
// 8 wide and a target of 20 it stops at column 2, x 16, because the next edge, 24, is past the
// target. On a long line the last step is measured whole, so the column can come out beyond the
// line's end; callers have to compare it with the length.
std::pair<int64_t, qreal> EditorView::ColumnBefore(int64_t line, qreal target) const {
    const LineStore::LineView text = m_model.Lines().LineParts(line);
    const auto len = static_cast<int64_t>(text.size());
    int64_t col = 0;
    qreal x = 0;
    if (len > kXStep) {
        // Extend the running positions until they pass the target, then start from the last
        // one before it.
        std::vector<qreal>& xs = PositionsOf(line).x;
        Text room;
        while (xs.back() <= target && static_cast<int64_t>(xs.size() - 1) * kXStep < len) {
            const auto k = static_cast<int64_t>(xs.size() - 1);
            const TextView step = text.Part(static_cast<size_t>(k * kXStep),
                                            static_cast<size_t>((k + 1) * kXStep), room);
            xs.push_back(m_metrics->XFrom(step, 0, xs.back(), kXStep));
        }
        size_t k = xs.size() - 1;
        while (k > 0 && xs[k] > target)
            --k;
        col = static_cast<int64_t>(k) * kXStep;
        x = xs[k];
    }
    // Walks at most about one step on a long line, as the running positions have already brought
    // `col` close. Tabs are measured from the line's start, which is why x is carried along
    // instead of adding up widths alone.
    while (col < len) {
        const auto b = static_cast<unsigned char>(text[static_cast<size_t>(col)]);
        const qreal next = b == '\t' ? m_metrics->TabEnd(x) : x + m_metrics->Width(b);
        if (next > target)
            break;
        x = next;
        ++col;
    }
    return {col, x};
}

// The inverse of LineX, for an x counted from the line's start. Both use the same test for a short
// line, so that a line is measured the same way in each direction.
int64_t EditorView::ColumnAtX(int64_t line, qreal x, bool pastEnd) const {
    const LineStore::LineView parts = m_model.Lines().LineParts(line);
    if (parts.size() <= kXStep && parts.after.empty())
        return m_metrics->Column(parts.before, x, pastEnd);
    if (x <= 0)
        return 0;
    // The character at `col` already ends past x (unless the line ends there): the answer is
    // it or the next one, or a column beyond the line's end, so a few characters from `col`
    // decide it.
    const auto [col, at] = ColumnBefore(line, x);
    Text room;
    const TextView near = parts.Part(static_cast<size_t>(col), static_cast<size_t>(col) + 64, room);
    const int64_t found = col + m_metrics->ColumnFrom(near, 0, at, x, pastEnd);
    // The running positions run on past the end in blanks: a column found there is the end,
    // unless columns beyond it are wanted.
    return pastEnd ? found : std::min(found, static_cast<int64_t>(parts.size()));
}

void EditorView::ForgetPositions(const ModelChange& change) {
    if (change.reset) {
        m_positions = {};
        return;
    }
    for (const TextEdit& edit : change.edits) {
        if (edit.removedBreaks != 0 || edit.insertedBreaks != 0) {
            m_positions = {}; // lines moved: their numbers no longer hold
            return;
        }
        // An x depends only on what stands before it: positions up to the edit stay true.
        for (LinePositions& p : m_positions)
            if (p.line == edit.line)
                p.x.resize(std::max<size_t>(1, static_cast<size_t>(edit.col / kXStep) + 1));
    }
}

// The blink timer repaints just this rectangle, so it has to cover the caret exactly as paintEvent
// draws it; a narrower one would leave parts of the overwrite block behind.
QRect EditorView::CaretRect() const {
    const QPoint at = PointOf(m_model.Caret());
    const int width =
        m_model.Overwrite() ? std::max(2, static_cast<int>(m_metrics->SpaceWidth()) + 1) : 2;
    return QRect(at.x(), at.y(), width, m_lineHeight);
}

void EditorView::EnsureCaretVisible() {
    const TextPos caret = m_model.Caret();
    const int visible = std::max(1, viewport()->height() / m_lineHeight);
    auto* v = verticalScrollBar();
    if (caret.line < v->value())
        v->setValue(static_cast<int>(caret.line));
    else if (caret.line >= v->value() + visible)
        v->setValue(static_cast<int>(caret.line - visible + 1));
    auto* h = horizontalScrollBar();
    const int x = static_cast<int>(LineX(caret.line, caret.col));
    const int margin = static_cast<int>(m_metrics->SpaceWidth() * 2);
    const int width = viewport()->width();
    // Sideways the view jumps by an extra third of its width, so that typing at the edge does not
    // scroll on every key. With a width of 600, an x of 900 and a margin of 16, the bar goes to
    // 516 and the caret stands at 384.
    if (x < h->value())
        h->setValue(std::max(0, x - width / 3));
    else if (x + margin > h->value() + width) {
        const int target = x + margin - width + width / 3;
        // The caret may stand beyond the range worked out from the text, in the blanks past a
        // line's end. setValue would clamp to the old maximum and leave the caret out of view.
        if (target > h->maximum())
            h->setMaximum(target);
        h->setValue(target);
    }
}

void EditorView::CenterCaretLine() {
    EnsureCaretVisible();
    const int64_t line = m_model.Caret().line;
    const int visible = std::max(1, viewport()->height() / m_lineHeight);
    auto* v = verticalScrollBar();
    const int64_t top = v->value();
    if (line < top + visible / 3 || line >= top + visible - visible / 3)
        v->setValue(static_cast<int>(std::max<int64_t>(0, line - visible / 2)));
}

// Null and a marker already present are ignored, so adding twice does no harm. The view keeps only
// the pointer: a marker has to be removed before it is destroyed. The order of adding counts,
// since the first marker with a tool tip wins.
void EditorView::AddLineMarker(LineMarker* marker) {
    if (!marker || HasLineMarker(marker))
        return;
    m_markers.push_back(marker);
    viewport()->update();
}

void EditorView::RemoveLineMarker(LineMarker* marker) {
    const auto it = std::find(m_markers.begin(), m_markers.end(), marker);
    if (it == m_markers.end())
        return;
    m_markers.erase(it);
    viewport()->update();
}

bool EditorView::HasLineMarker(const LineMarker* marker) const {
    return marker && std::find(m_markers.begin(), m_markers.end(), marker) != m_markers.end();
}

// A negative offset turns the tint off. Only the offset is kept here; paintEvent turns it into a
// line and column on each paint, so it stays right when text before it changes.
void EditorView::SetOverflowFrom(int64_t offset) {
    if (offset == m_overflowFrom)
        return;
    m_overflowFrom = offset;
    viewport()->update();
}

void EditorView::OnModelChanged(const ModelChange& change) {
    // The order matters. Stale positions go first because EnsureCaretVisible measures the caret's
    // line. The scroll range must already include new lines, or setValue would clamp short of
    // them, and the gutter must have its new width, since that narrows the viewport the caret has
    // to fit in.
    ForgetPositions(change);
    UpdateScrollBars();
    UpdateGutter();
    EnsureCaretVisible();
    RestartBlink();
    viewport()->update();
}

// Starting a running timer begins its interval again, so the caret stays solid while the user
// types and blinks only after a pause. Without focus the timer is left stopped.
void EditorView::RestartBlink() {
    m_caretShown = true;
    if (hasFocus())
        m_blink.start();
}

// Called when either scroll bar moves. The gutter is a widget of its own and would keep its old
// line numbers if only the viewport were repainted.
void EditorView::scrollContentsBy(int, int) {
    viewport()->update();
    m_gutter->update();
}

void EditorView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // The gutter goes first: it may change the margins, and the scroll bars take their page steps
    // from the viewport that is left.
    UpdateGutter();
    UpdateScrollBars();
}

// ---- painting ---------------------------------------------------------------------------

void EditorView::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    const QRect area = e->rect();
    p.fillRect(area, Qt::white);
    p.setFont(m_font);
    // The viewport x of column 0, which goes negative as the view scrolls right. Adding LineX to
    // it gives a place on screen.
    const qreal xOrigin = kLeftPadding - horizontalScrollBar()->value();
    const int64_t count = m_model.LineCount();
    if (m_overflowFrom >= 0)
        m_overflowPos = m_model.PosOf(m_overflowFrom);
    const int64_t first = TopLine() + area.top() / m_lineHeight;
    for (int64_t line = first; line < count; ++line) {
        const int y = static_cast<int>((line - TopLine()) * m_lineHeight);
        if (y > area.bottom())
            break;
        // QRect::right() is the last pixel inside the rectangle, while PaintLine takes the bound
        // just past it.
        PaintLine(p, line, y, xOrigin, area.left(), area.right() + 1);
    }
    // Right margin.
    const int margin =
        static_cast<int>(std::lround(xOrigin + kRightMarginColumn * m_metrics->Width('x')));
    p.setPen(ToQColor(clSilver));
    p.drawLine(margin, area.top(), margin, area.bottom());

    // While text is dragged the caret shows where it would land, without blinking and whether or
    // not the view has focus.
    const bool showCaret = (hasFocus() && m_caretShown) || m_dragging;
    if (showCaret) {
        const QPoint at = PointOf(m_dragging ? m_dropPos : m_model.Caret());
        // In overwrite mode the caret is a block over the character it replaces.
        const int width = !m_dragging && m_model.Overwrite() ? CaretRect().width() : 2;
        // The difference with white inverts what lies beneath, so the overwrite block leaves its
        // character readable: white turns black, and the yellow of the caret's line turns blue.
        // This has to come after everything else is painted.
        p.setCompositionMode(QPainter::CompositionMode_Difference);
        p.fillRect(QRect(at.x(), at.y(), width, m_lineHeight), Qt::white);
    }
}

// Paints one line in layers from back to front: the caret line's band, the overflow tint, the
// selection, colour chips, text, boxes, marks and cuts. `left` and `right` bound the exposed part
// in viewport x. m_colors, m_marks and m_cuts are buffers refilled for each line, so that painting
// need not allocate them anew.
void EditorView::PaintLine(QPainter& p, int64_t line, int y, qreal xOrigin, int left, int right) {
    const int64_t len = m_model.Lines().LineLength(line);
    const int width = viewport()->width();
    if (line == m_model.Caret().line)
        p.fillRect(QRect(0, y, width, m_lineHeight), Qt::yellow);

    if (m_overflowFrom >= 0 && line >= m_overflowPos.line) {
        // Beyond the message limit: what there is to cut, in pale red.
        const int64_t from = line == m_overflowPos.line ? m_overflowPos.col : 0;
        const qreal x1 = xOrigin + LineX(line, from);
        const qreal x2 = xOrigin + LineX(line, len) + m_metrics->SpaceWidth();
        p.fillRect(QRectF(x1, y, x2 - x1, m_lineHeight), QColor(255, 205, 205));
    }
    // A negative `selFrom` means that nothing on this line is selected, which is why it is tested
    // before each use of the range.
    const auto [selFrom, selTo] = m_model.SelectionOnLine(line);
    if (selFrom >= 0) {
        const qreal x1 = xOrigin + LineX(line, selFrom);
        // A `selTo` past the length means that the line break is selected too. In stream mode it
        // shows as one blank cell after the text, which also makes a selected empty line visible;
        // a column block is painted to its true column instead.
        const qreal x2 = selTo > len && m_model.Mode() == SelectionMode::Stream
                             ? xOrigin + LineX(line, len) + m_metrics->SpaceWidth()
                             : xOrigin + LineX(line, selTo);
        p.fillRect(QRectF(x1, y, x2 - x1, m_lineHeight), Qt::black);
    }

    const bool special = m_model.HasOption(eoShowSpecialChars);
    const QColor normal = ToQColor(clWindowText);
    const QColor selected = ToQColor(clHighlightText);
    // Skip to the first visible column without laying out what is left of the view.
    // Start at the character under the view's left edge, partly visible as it may be.
    const auto [firstCol, firstX] = ColumnBefore(line, left - xOrigin);
    int64_t col = firstCol;
    qreal x = xOrigin + firstX;
    m_colors.clear();
    for (LineMarker* marker : m_markers)
        marker->ColorsOf(line, m_colors);
    // Colours of several markers may interleave; each range in order of the line.
    if (m_markers.size() > 1)
        std::stable_sort(m_colors.begin(), m_colors.end(),
                         [](const LineMarker::ColorSpan& a, const LineMarker::ColorSpan& b) {
                             return a.from < b.from;
                         });
    // Chips are filled before any text is drawn, so the characters come out on top. One that the
    // selection touches is left out whole, not trimmed to the uncovered part.
    for (const LineMarker::ColorSpan& c : m_colors) {
        // A light colour's chip, where the selection does not cover it.
        if (!c.background.isValid() ||
            (selFrom >= 0 && c.from < selTo && c.from + c.length > selFrom))
            continue;
        const qreal x1 = xOrigin + LineX(line, c.from);
        const qreal x2 = xOrigin + LineX(line, c.from + c.length);
        if (x2 >= left && x1 <= right)
            p.fillRect(QRectF(x1, y + 1, x2 - x1, m_lineHeight - 2), c.background);
    }
    // Read after the markers, which may have read the line whole (see LineStore::LineParts).
    const LineStore::LineView text = m_model.Lines().LineParts(line);
    size_t span = 0; // the first colour range not yet behind the column
    QString run;
    qreal runX = x;
    bool runSelected = false;
    // Points either at `normal` or into m_colors, and flush tells the two apart by address.
    // m_colors must therefore not change until the last flush of the line.
    const QColor* runColor = &normal;
    auto flush = [&] {
        if (run.isEmpty())
            return;
        p.setPen(runSelected ? selected : *runColor);
        if (runColor != &normal && !runSelected && run.size() <= kStaticRunLength) {
            // A marker's short coloured piece (a tag): the same few recur on every line, so
            // they are laid out once and kept, instead of being shaped again on each paint.
            if (m_staticRuns.size() > 4096)
                m_staticRuns.clear();
            // The text alone is the key: the colour comes from the pen when the run is drawn, so
            // one layout serves every colour. The font is not in the key, which is why
            // SetEditorFont empties the table.
            auto it = m_staticRuns.find(run);
            if (it == m_staticRuns.end()) {
                QStaticText laid(run);
                // By default QStaticText guesses whether its text is rich text, and a run that
                // looks like a tag could be taken as markup instead of being shown.
                laid.setTextFormat(Qt::PlainText);
                laid.prepare(QTransform(), m_font);
                it = m_staticRuns.insert(run, laid);
            }
            // drawStaticText takes the top of the text where drawText takes the baseline. With y
            // 30, m_ascent 12 and a static ascent of 11.6 the top is 30.4, which puts both kinds
            // of run on baseline 42.
            p.drawStaticText(QPointF(runX, y + m_ascent - m_staticAscent), *it);
        } else {
            p.drawText(QPointF(runX, y + m_ascent), run);
        }
        run.clear();
    };
    for (; col < len && x < right; ++col) {
        const auto b = static_cast<unsigned char>(text[static_cast<size_t>(col)]);
        const bool inSel = selFrom >= 0 && col >= selFrom && col < selTo;
        const QColor* color = &normal;
        if (!m_colors.empty()) {
            // Columns only grow, so a range left behind is never needed again: one starting at 5
            // with length 3 covers 5 to 7 and is passed at 8. This needs the ranges in line order.
            // They are sorted only when there are several markers, so a single marker has to
            // deliver its own in order.
            while (span < m_colors.size() && m_colors[span].from + m_colors[span].length <= col)
                ++span;
            if (span < m_colors.size() && m_colors[span].from <= col)
                color = &m_colors[span].color;
        }
        // Characters are gathered into runs and drawn together; a run ends where its look changes
        // or a tab breaks it. Colours are compared by value, so neighbouring ranges of one colour
        // join, and inside the selection they do not matter because its text has a single colour.
        if (inSel != runSelected || b == '\t' || (!inSel && *color != *runColor)) {
            flush();
            runSelected = inSel;
            runColor = color;
            runX = x;
        }
        if (b == '\t') {
            // Tab stops are counted from the line's start, not from the view's edge, so xOrigin is
            // taken off before the lookup and added again after it. With xOrigin -38 and x 10, the
            // tab begins at 48 within the line.
            const qreal next = xOrigin + m_metrics->TabEnd(x - xOrigin);
            if (special) {
                p.setPen(inSel ? selected : normal);
                p.drawText(QPointF(x, y + m_ascent), QString(QChar(0x00BB)));
            }
            x = next;
            runX = x;
            continue;
        }
        // Adds one character for each byte, and x moves by that byte's own width even when a dot
        // stands in for a space, so showing special characters does not move the text.
        run += special && b == ' ' ? QChar(0x00B7) : CharMetrics::DisplayChar(b);
        x += m_metrics->Width(b);
    }
    flush();
    if (!m_markers.empty()) {
        m_marks.clear();
        for (LineMarker* marker : m_markers)
            marker->BoxesOf(line, m_marks);
        if (!m_marks.empty()) {
            // Boxed ranges: a thin frame, as editors frame a bracket and its partner.
            p.save();
            p.setPen(QPen(QColor(96, 96, 96), 1));
            p.setRenderHint(QPainter::Antialiasing, false);
            for (const auto& [from, length] : m_marks) {
                const qreal x1 = xOrigin + LineX(line, from);
                const qreal x2 = xOrigin + LineX(line, from + length);
                if (x2 < left || x1 > right)
                    continue;
                // The one-pixel pen of drawRect reaches one pixel past the height it is given, so
                // the height is one less to keep the frame within its line.
                p.drawRect(QRectF(std::floor(x1), y, std::ceil(x2 - x1), m_lineHeight - 1));
            }
            p.restore();
        }
        // Marked ranges, each marker in its own look: a red wave under a misspelling, as
        // desktop editors mark one, and a double line of its own under a broken tag.
        for (LineMarker* marker : m_markers) {
            m_marks.clear();
            marker->MarksOf(line, m_marks);
            if (m_marks.empty())
                continue;
            p.save();
            p.setPen(QPen(marker->MarkColor(), 1));
            p.setRenderHint(QPainter::Antialiasing, false);
            // Both shapes stay inside the line's own cell: the double line lies at base - 1 and
            // base + 1, and the wave's lowest point, base + 2, is the cell's last pixel row.
            const int base = y + m_lineHeight - 3;
            for (const auto& [from, length] : m_marks) {
                const qreal x1 = xOrigin + LineX(line, from);
                const qreal x2 = xOrigin + LineX(line, from + length);
                if (x2 < left || x1 > right)
                    continue;
                if (marker->Shape() == LineMarker::MarkShape::DoubleLine) {
                    p.drawLine(QPointF(x1, base - 1), QPointF(x2, base - 1));
                    p.drawLine(QPointF(x1, base + 1), QPointF(x2, base + 1));
                    continue;
                }
                QPolygonF wave;
                // A point every two pixels, alternately at base and two pixels lower: from x 10
                // the wave runs through 10 at base, 12 at base + 2 and 14 at base again.
                for (qreal wx = x1; wx <= x2; wx += 2)
                    wave << QPointF(wx, base + (static_cast<int>((wx - x1) / 2) % 2 == 0 ? 0 : 2));
                p.drawPolyline(wave);
            }
            p.restore();
        }
    }
    if (!m_markers.empty())
        PaintCuts(p, line, y, xOrigin, left, right);
    // The text loop may stop at the exposed right edge; only when it has reached the line's end is
    // x the place for the end mark. The mark takes the selection's text colour when the break
    // itself is selected.
    if (special && col >= len && x < right) {
        const bool inSel = selFrom >= 0 && selTo > len;
        p.setPen(inSel ? selected : normal);
        p.drawText(QPointF(x, y + m_ascent), QString(QChar(0x00B6)));
    }
}

void EditorView::PaintCuts(QPainter& p, int64_t line, int y, qreal xOrigin, int left, int right) {
    m_cuts.clear();
    // The cuts of all markers are gathered first, so a line without any returns before the
    // painter's state is saved or a font is made.
    for (LineMarker* marker : m_markers)
        marker->CutsOf(line, m_cuts);
    if (m_cuts.empty())
        return;
    // A blue apart from the marks' red and violet, at least 3 to 1 against white and yellow.
    const QColor ink(0, 82, 204);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont small = p.font();
    small.setPointSizeF(std::max(7.0, small.pointSizeF() * 0.85));
    p.setFont(small);
    const QFontMetrics fm(small);
    for (const LineMarker::Cut& cut : m_cuts) {
        p.setPen(QPen(ink, 1, Qt::DashLine));
        const int labelWidth = fm.horizontalAdvance(cut.label) + 6;
        QRect label;
        if (cut.col == 0) {
            // A part that begins a line: the line above it is where the message ends.
            p.drawLine(QPointF(left, y), QPointF(right, y));
            label = QRect(right - labelWidth - 2, y + 1, labelWidth,
                          std::min(fm.height(), m_lineHeight - 1));
        } else {
            const qreal x = std::floor(xOrigin + LineX(line, cut.col));
            // The label hangs to the right of its line, so a cut a little left of the exposed area
            // may still have a label reaching into it; it is skipped only when the label is out of
            // sight as well.
            if (x < left - labelWidth || x > right)
                continue;
            p.drawLine(QPointF(x, y), QPointF(x, y + m_lineHeight - 1));
            label = QRect(static_cast<int>(x) + 1, y + 1, labelWidth,
                          std::min(fm.height(), m_lineHeight - 1));
        }
        if (cut.label.isEmpty())
            continue;
        p.fillRect(label, ink);
        p.setPen(Qt::white);
        p.drawText(label, Qt::AlignCenter, cut.label);
    }
    p.restore();
}

// Called from the gutter's own paintEvent, since a widget may be painted only during its paint
// event. The painter works on the gutter, and its coordinates are the gutter's.
void EditorView::PaintGutter(QPaintEvent* e) {
    QPainter p(m_gutter);
    p.fillRect(e->rect(), ToQColor(clBtnFace));
    p.setFont(m_gutterFont);
    p.setPen(ToQColor(clWindowText));
    const int width = m_gutter->width();
    const int64_t count = m_model.LineCount();
    // The gutter starts at the top of the contents and the viewport may start lower; this offset
    // keeps each number level with its line.
    const int top = viewport()->geometry().top() - contentsRect().top();
    for (int64_t line = TopLine(); line < count; ++line) {
        const int y = top + static_cast<int>((line - TopLine()) * m_lineHeight);
        if (y > e->rect().bottom())
            break;
        if (y + m_lineHeight < e->rect().top())
            continue;
        p.drawText(QRect(0, y, width - 6, m_lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(line + 1));
        // There is room for one tab on a line, so the search ends at the lowest bookmark found:
        // with 3 and 7 on the same line, 3 is shown. The pen goes back to the text colour for the
        // next line's number.
        for (int n = 0; n < TextModel::kBookmarks; ++n) {
            const auto mark = m_model.Bookmark(n);
            if (!mark || mark->line != line)
                continue;
            // A bookmark shows as its digit on a small tab at the gutter's left edge.
            const QRect tab(1, y + 1, 9, m_lineHeight - 2);
            p.fillRect(tab, ToQColor(clNavy));
            p.setPen(Qt::white);
            p.drawText(tab, Qt::AlignCenter, QString::number(n));
            p.setPen(ToQColor(clWindowText));
            break;
        }
    }
}

// ---- keyboard ---------------------------------------------------------------------------

bool EditorView::IsReserved(const QKeyEvent* e) const {
    // Only a complete match counts: a key that merely begins a longer shortcut of several strokes
    // is not reserved.
    const QKeySequence pressed(e->keyCombination());
    for (const QKeySequence& k : m_reserved)
        if (k.matches(pressed) == QKeySequence::ExactMatch)
            return true;
    return false;
}

namespace {

// Shift is allowed, as it only picks another character. The test for a printable character keeps
// out keys such as Escape, whose text is a control character.
bool IsTypedText(const QKeyEvent* e) {
    const auto mods = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    return !mods && !e->text().isEmpty() && e->text()[0].isPrint();
}

} // namespace

bool EditorView::viewportEvent(QEvent* e) {
    // With markers present the view answers every tool tip request itself and never passes it to
    // the base class. The position is in viewport coordinates, as PosAt expects.
    if (e->type() == QEvent::ToolTip && !m_markers.empty()) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QPoint at = help->pos();
        QString tip;
        if (viewport()->rect().contains(at)) {
            // The character under the mouse, not the caret place nearest to it.
            TextPos pos = PosAt(at, false);
            if (pos.col > 0 && PointOf(pos).x() > at.x())
                --pos.col;
            // Only over a character: past a line's end the mouse rests on nothing.
            if (pos.col < m_model.Lines().LineLength(pos.line) && at.x() >= PointOf(pos).x() &&
                at.x() < PointOf({pos.line, pos.col + 1}).x())
                for (LineMarker* marker : m_markers)
                    if (tip = marker->ToolTipAt(pos); !tip.isEmpty())
                        break;
        }
        // Hiding matters as much as showing: a tip left from the character before would otherwise
        // stay up while the mouse rests on nothing.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

bool EditorView::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        // The editor claims exactly the keys it handles; the window's own keys pass.
        auto* ke = static_cast<QKeyEvent*>(e);
        // Qt asks with ShortcutOverride before it tries shortcuts, and an accepted key comes back
        // as an ordinary KeyPress. These are the same tests as in keyPressEvent and have to stay
        // in step with them: a key claimed here but not handled there would be lost to both the
        // window and the editor.
        if (!IsReserved(ke) && (EditorKeys::Find(*ke) || IsTypedText(ke))) {
            e->accept();
            return true;
        }
    }
    // QWidget::event uses Tab and Backtab to move the focus before keyPressEvent could see them,
    // so they are caught ahead of the base class. The test with Ctrl comes first, as the plain one
    // below would take those presses too.
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if ((ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) &&
            (ke->modifiers() & Qt::ControlModifier)) {
            // Ctrl+Tab leaves the editor for the next control (an open tool panel, the
            // toolbar), as in other text editors where Tab is the text's own.
            ke->key() == Qt::Key_Backtab || (ke->modifiers() & Qt::ShiftModifier)
                ? focusPreviousChild()
                : focusNextChild();
            return true;
        }
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
            // Tab is the editor's, not focus navigation.
            keyPressEvent(ke);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

void EditorView::keyPressEvent(QKeyEvent* e) {
    if (IsReserved(e)) {
        e->ignore();
        return;
    }
    // A paste of gigabytes or the undo of a huge replace may not fit: the key is abandoned,
    // the text stays as it was, and the program goes on.
    try {
        if (const KeyBinding* binding = EditorKeys::Find(*e)) {
            RunCommand(*binding);
            e->accept();
            return;
        }
        if (IsTypedText(e)) {
            TypeUnicode(e->text());
            e->accept();
            return;
        }
    } catch (const std::bad_alloc&) {
        e->accept();
        emit OutOfMemory();
        return;
    }
    // An ignored key goes on to the parent widget. Escape ends up here: it has no binding, and its
    // text is not printable.
    e->ignore();
}

void EditorView::TypeUnicode(const QString& text) {
    const Text bytes = Cp1251::FromUnicode(text);
    for (char c : bytes) {
        // The signal goes out before the character is inserted, so a directly connected listener
        // still sees the text without it. Each byte is then typed on its own, as separate key
        // presses would be, even when an input method commits a whole word.
        emit CharTyped(c);
        m_model.TypeText(Text(1, c));
    }
    m_desiredX = -1;
}

void EditorView::inputMethodEvent(QInputMethodEvent* e) {
    // Only committed text reaches the model; what is still being composed is not drawn in the
    // view.
    if (!e->commitString().isEmpty())
        TypeUnicode(e->commitString());
    e->accept();
}

QVariant EditorView::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImCursorRectangle) {
        // PointOf answers in viewport coordinates while the query is about the whole widget, so
        // the viewport's offset, with the gutter's width in it, is added.
        const QPoint at = PointOf(m_model.Caret());
        return QRect(at.x() + viewport()->x(), at.y() + viewport()->y(), 2, m_lineHeight);
    }
    return QAbstractScrollArea::inputMethodQuery(query);
}

void EditorView::RunCommand(const KeyBinding& binding) {
    using C = EditorCommand;
    const C command = binding.command;
    // Vertical moves and scrolling keep m_desiredX, the x the caret aims for, so passing through a
    // short line does not lose the original column. Anything else sets it to -1, and the next
    // vertical move measures it afresh.
    if (command != C::Up && command != C::Down && command != C::PageUp && command != C::PageDown &&
        command != C::PageTop && command != C::PageBottom && command != C::ScrollUp &&
        command != C::ScrollDown)
        m_desiredX = -1;
    switch (command) {
    case C::NewLine:
        m_model.NewLine();
        return;
    case C::InsertLineAfter:
        m_model.InsertLineAfterCaret();
        return;
    case C::Backspace:
        m_model.Backspace();
        return;
    case C::DeleteChar:
        m_model.DeleteForward();
        return;
    case C::DeleteWordLeft:
        m_model.DeleteWordLeft();
        return;
    case C::DeleteWordRight:
        m_model.DeleteWordRight();
        return;
    case C::DeleteLine:
        m_model.DeleteCaretLine();
        return;
    case C::DeleteToLineEnd:
        m_model.DeleteToLineEnd();
        return;
    case C::Tab:
        m_model.Tab();
        return;
    case C::ShiftTab:
        m_model.ShiftTab();
        return;
    case C::Indent:
        m_model.Indent();
        return;
    case C::Unindent:
        m_model.Unindent();
        return;
    case C::ToggleOverwrite:
        m_model.SetOverwrite(!m_model.Overwrite());
        return;
    case C::Undo:
        UndoEdit();
        return;
    case C::Redo:
        RedoEdit();
        return;
    case C::Copy:
        CopyToClipboard();
        return;
    case C::Cut:
        CutToClipboard();
        return;
    case C::Paste:
        PasteFromClipboard();
        return;
    case C::SelectAll:
        SelectAll();
        return;
    case C::NormalSelectionMode:
        m_model.SetDefaultSelectionMode(SelectionMode::Stream);
        return;
    case C::ColumnSelectionMode:
        m_model.SetDefaultSelectionMode(SelectionMode::Column);
        return;
    case C::LineSelectionMode:
        m_model.SetDefaultSelectionMode(SelectionMode::Line);
        return;
    case C::SetBookmark:
        m_model.ToggleBookmark(binding.bookmark);
        return;
    case C::GotoBookmark:
        m_model.GotoBookmark(binding.bookmark);
        return;
    case C::ScrollUp:
    case C::ScrollDown:
        ScrollByLine(command == C::ScrollUp ? -1 : 1);
        return;
    // Everything left is a caret movement, and only these use binding.select. Move does nothing
    // with a command it does not know, so a new editing command needs a case of its own here.
    default:
        Move(command, binding.select);
        return;
    }
}

void EditorView::ScrollByLine(int step) {
    auto* v = verticalScrollBar();
    v->setValue(v->value() + step);
    // The caret never stays off screen: it moves to the nearest visible line.
    const TextPos caret = m_model.Caret();
    const int64_t top = TopLine();
    const int64_t bottom = top + VisibleLines() - 1;
    if (caret.line >= top && caret.line <= bottom)
        return;
    // Measured only when no x is remembered, so scrolling over short lines for a while still
    // brings the caret back to its first column.
    if (m_desiredX < 0)
        m_desiredX = LineX(caret.line, caret.col);
    const int64_t target = std::clamp<int64_t>(caret.line, top, bottom);
    const int64_t line = std::clamp<int64_t>(target, 0, m_model.LineCount() - 1);
    // A selection survives the scrolling: its anchor stays, the caret's end follows the view, and
    // it keeps its own mode instead of the default one.
    const bool keep = m_model.HasSelection();
    m_model.MoveCaret({line, ColumnAtX(line, m_desiredX, m_model.HasOption(eoScrollPastEol))}, keep,
                      m_model.Mode());
}

// Counts whole lines only: 460 pixels at a height of 15 make 30, and the strip of a further line
// at the bottom is left out. It is never 0, even in a view lower than one line.
int EditorView::VisibleLines() const {
    return std::max(1, viewport()->height() / m_lineHeight);
}

void EditorView::Move(EditorCommand command, KeySelect select) {
    using C = EditorCommand;
    const bool pastEnd = m_model.HasOption(eoScrollPastEol);
    TextPos caret = m_model.Caret();
    const int64_t last = m_model.LineCount() - 1;
    const int visible = VisibleLines();
    const auto& lines = m_model.Lines();
    // Moves to another line at the remembered x instead of the same column, because widths may
    // differ between lines. `scroll` shifts the view by as much as the caret moves, so after a
    // page key the caret keeps its row on screen.
    auto vertical = [&](int64_t target, int scroll) {
        if (m_desiredX < 0)
            m_desiredX = LineX(caret.line, caret.col);
        if (scroll != 0) {
            auto* v = verticalScrollBar();
            v->setValue(v->value() + scroll);
        }
        target = std::clamp<int64_t>(target, 0, last);
        caret = {target, ColumnAtX(target, m_desiredX, pastEnd)};
    };
    switch (command) {
    case C::Left:
        if (caret.col > 0)
            caret.col = std::min(caret.col, pastEnd ? caret.col : lines.LineLength(caret.line)) - 1;
        else if (caret.line > 0)
            caret = {caret.line - 1, lines.LineLength(caret.line - 1)};
        break;
    case C::Right:
        // With eoScrollPastEol on, Right runs on into the blanks and never wraps. With it off, it
        // steps from a line's end to the start of the next line and stays put at the end of the
        // text.
        if (pastEnd || caret.col < lines.LineLength(caret.line))
            ++caret.col;
        else if (caret.line < last)
            caret = {caret.line + 1, 0};
        break;
    case C::WordLeft:
        caret = m_model.WordLeft(caret);
        break;
    case C::WordRight:
        caret = m_model.WordRight(caret);
        break;
    case C::Up:
        vertical(caret.line - 1, 0);
        break;
    case C::Down:
        vertical(caret.line + 1, 0);
        break;
    case C::PageUp: {
        const int64_t target = std::max<int64_t>(0, caret.line - visible);
        vertical(target, static_cast<int>(target - caret.line));
        break;
    }
    case C::PageDown: {
        const int64_t target = std::min<int64_t>(last, caret.line + visible);
        vertical(target, static_cast<int>(target - caret.line));
        break;
    }
    case C::PageTop:
        vertical(TopLine(), 0);
        break;
    case C::PageBottom:
        vertical(std::min<int64_t>(last, TopLine() + visible - 1), 0);
        break;
    case C::LineStart:
        caret = {caret.line, 0};
        break;
    case C::LineEnd:
        caret = {caret.line, m_model.EndKeyColumn(caret)};
        break;
    case C::TextStart:
        caret = {0, 0};
        break;
    case C::TextEnd:
        caret = {last, lines.LineLength(last)};
        break;
    case C::MatchBracket:
        // The partner finder, when one is set, is asked first, and the model's plain bracket
        // search is the fallback. If neither finds anything the caret keeps its place, though
        // MoveCaret below still runs.
        if (const auto partner = m_partnerFinder ? m_partnerFinder(caret) : std::nullopt)
            caret = *partner;
        else if (const auto match = m_model.MatchingBracket(caret))
            caret = *match;
        break;
    default:
        return;
    }
    const bool extend = select != KeySelect::None;
    // The default mode applies unless a column block is asked for or already being extended; thus
    // Shift with an arrow goes on with a block begun by Shift+Alt instead of turning it into a
    // stream selection.
    SelectionMode mode = m_model.DefaultSelectionMode();
    if (select == KeySelect::Column ||
        (extend && m_model.HasSelection() && m_model.Mode() == SelectionMode::Column))
        mode = SelectionMode::Column;
    m_model.MoveCaret(caret, extend, mode);
}

// ---- clipboard and commands -------------------------------------------------------------

void EditorView::CopyToClipboard() {
    // Without a selection the clipboard keeps what it had.
    if (m_model.HasSelection())
        m_clipboard.SetText(m_model.SelText());
}

void EditorView::CutToClipboard() {
    if (m_model.ReadOnly() || !m_model.HasSelection())
        return;
    // Copying comes before deleting: should it throw for lack of memory, the text is still in
    // place.
    m_clipboard.SetText(m_model.SelText());
    m_model.DeleteSelection();
}

void EditorView::PasteFromClipboard() {
    if (m_model.ReadOnly() || !m_clipboard.HasText())
        return;
    IncomingText report;
    const Text text = m_clipboard.GetText(&report.unmapped);
    if (!text.empty())
        m_model.Paste(text);
    // Reported even when no text came out, so that what GetText noted in `unmapped` still reaches
    // the listeners.
    m_model.ReportIncoming(report);
}

void EditorView::SelectAll() {
    m_model.SelectAll();
}
void EditorView::UndoEdit() {
    m_model.Undo();
}
void EditorView::RedoEdit() {
    m_model.Redo();
}

// ---- mouse ------------------------------------------------------------------------------

void EditorView::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    const QPoint point = e->position().toPoint();
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    m_desiredX = -1;
    const bool pastEnd = m_model.HasOption(eoScrollPastEol);
    const TextPos pos = PosAt(point, pastEnd);
    // A third click soon after a double click selects the whole line.
    if (m_lastDoubleClick.isValid() &&
        m_lastDoubleClick.elapsed() < QApplication::styleHints()->mouseDoubleClickInterval() &&
        (point - m_doubleClickPoint).manhattanLength() < QApplication::startDragDistance()) {
        // Forgotten at once, so a fourth quick click counts as a plain click again.
        m_lastDoubleClick.invalidate();
        const int64_t last = m_model.LineCount() - 1;
        // The selection ends at the start of the next line and so takes the line break with it.
        // The last line has no break, and there it ends after the last character.
        const TextPos end = pos.line < last
                                ? TextPos{pos.line + 1, 0}
                                : TextPos{pos.line, m_model.Lines().LineLength(pos.line)};
        m_model.Select({pos.line, 0}, end);
        return;
    }
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool alt = (e->modifiers() & Qt::AltModifier) && m_model.HasOption(eoAltSetsColumnMode);
    // A press inside the selection may begin a drag or be a plain click. Nothing changes yet:
    // mouseMoveEvent starts the drag once the pointer has gone far enough, and otherwise
    // mouseReleaseEvent places the caret.
    if (!shift && !alt && m_model.HasOption(eoDragDropEditing) && m_model.HasSelection() &&
        m_model.Mode() == SelectionMode::Stream && m_model.IsInSelection(PosAt(point, false))) {
        m_pendingDrag = true;
        m_pressPoint = point;
        return;
    }
    m_columnSelecting = alt;
    m_selecting = true;
    // Alt alone starts a new block at the pointer; with Shift as well, the block runs from the
    // existing anchor to the pointer.
    if (alt)
        m_model.Select(shift ? m_model.Anchor() : pos, pos, SelectionMode::Column);
    else
        m_model.MoveCaret(pos, shift);
}

void EditorView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint point = e->position().toPoint();
    if (m_pendingDrag && !m_dragging &&
        (point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragging = true;
        viewport()->setCursor(Qt::DragMoveCursor);
    }
    if (m_dragging) {
        m_dropPos = PosAt(point, false);
        viewport()->update();
        return;
    }
    if (!m_selecting || !(e->buttons() & Qt::LeftButton))
        return;
    // Outside the view the text scrolls toward the pointer.
    auto* v = verticalScrollBar();
    // The text moves one line for each mouse move event. There is no timer, so it stops when the
    // pointer rests.
    if (point.y() < 0)
        v->setValue(v->value() - 1);
    else if (point.y() > viewport()->height())
        v->setValue(v->value() + 1);
    // Taken after the scrolling, since PosAt depends on the top line. A column block may reach
    // past line ends even with eoScrollPastEol off, or short rows would limit its width.
    const TextPos pos = PosAt(point, m_model.HasOption(eoScrollPastEol) || m_columnSelecting);
    if (m_columnSelecting)
        m_model.Select(m_model.Anchor(), pos, SelectionMode::Column);
    else
        m_model.MoveCaret(pos, true);
}

void EditorView::mouseReleaseEvent(QMouseEvent* e) {
    if (m_dragging) {
        // It is the Ctrl key at the moment of release that counts, so the user may still decide
        // during the drag.
        m_model.MoveSelection(m_dropPos, e->modifiers() & Qt::ControlModifier);
        viewport()->setCursor(Qt::IBeamCursor);
    } else if (m_pendingDrag) {
        // The press in the selection turned out to be a click: the caret goes there now, and the
        // selection that was kept for a possible drag is dropped.
        m_model.MoveCaret(PosAt(e->position().toPoint(), m_model.HasOption(eoScrollPastEol)),
                          false);
    }
    m_pendingDrag = m_dragging = m_selecting = m_columnSelecting = false;
    viewport()->update();
}

void EditorView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const TextPos pos = PosAt(e->position().toPoint(), false);
    const auto [from, to] = m_model.WordAt(pos);
    m_model.Select({pos.line, from}, {pos.line, to});
    // Qt has no triple-click event; the third press arrives as an ordinary one. mousePressEvent
    // recognises it by this time and place.
    m_lastDoubleClick.start();
    m_doubleClickPoint = e->position().toPoint();
}

void EditorView::contextMenuEvent(QContextMenuEvent* e) {
    emit ContextMenuRequested(e->globalPos());
}

// ---- drops ------------------------------------------------------------------------------

void EditorView::dragEnterEvent(QDragEnterEvent* e) {
    const QMimeData* data = e->mimeData();
    if ((data->hasUrls() && m_model.HasOption(eoDropFiles)) || data->hasText())
        e->acceptProposedAction();
}

void EditorView::dragMoveEvent(QDragMoveEvent* e) {
    m_dropPos = PosAt(e->position().toPoint(), false);
    e->acceptProposedAction();
}

void EditorView::dropEvent(QDropEvent* e) {
    const QMimeData* data = e->mimeData();
    // Asked before the text, because QMimeData::hasText() is also true for a list of URLs, and
    // their addresses would be pasted into the document.
    if (data->hasUrls()) {
        e->acceptProposedAction(); // files are welcome, and nothing is done with them
        return;
    }
    if (data->hasText() && !m_model.ReadOnly()) {
        try {
            // Placing the caret first also clears any selection, so the dropped text is inserted
            // at the pointer and does not replace what was selected. The try block is needed here
            // too, as an exception must not pass out of an event handler into Qt.
            m_model.MoveCaret(PosAt(e->position().toPoint(), false), false);
            IncomingText report;
            m_model.Paste(Cp1251::FromUnicode(data->text(), report.unmapped));
            m_model.ReportIncoming(report);
        } catch (const std::bad_alloc&) {
            emit OutOfMemory();
        }
        e->acceptProposedAction();
    }
}

void EditorView::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    RestartBlink();
    viewport()->update();
}

void EditorView::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    // paintEvent draws no blinking caret without focus, so the repaint below wipes it, and a timer
    // left running would only cause needless updates.
    m_blink.stop();
    viewport()->update();
}
