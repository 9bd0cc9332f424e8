#include "features/preview/PreviewWindow.h"

#include "markup/PaletteColors.h"

#include "components/Beside.h"
#include "editor/EditorView.h"
#include "markup/ClearFormatting.h"
#include "markup/Smileys.h"
#include "markup/TagCheck.h"
#include "markup/TagIndex.h"
#include "platform/Cp1251.h"
#include "platform/DrawEdge.h"
#include "platform/SharpPicture.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>
#include <array>

namespace {

const QColor kLinkColor(90, 170, 255);

// Loaded once: a paint draws many.
const QPixmap& SmileyPicture(int index) {
    static std::vector<QPixmap> pictures(Smileys::kAll.size());
    QPixmap& picture = pictures[static_cast<size_t>(index)];
    if (picture.isNull()) {
        const std::string_view name = Smileys::kAll[static_cast<size_t>(index)].picture;
        picture = SharpPicture(QStringLiteral(":/smileys/%1.png")
                                   .arg(QLatin1String(name.data(), static_cast<qsizetype>(name.size()))));
    }
    return picture;
}

// A smiley's size on the screen, whatever the sharpness of its picture.
QSize SmileySize(int index) {
    return SmileyPicture(index).deviceIndependentSize().toSize();
}

} // namespace

PreviewView::PreviewView(const PaletteColors& palette, QWidget* parent)
    : QWidget(parent), m_palette(palette) {
    connect(&m_palette, &PaletteColors::Changed, this, [this] { update(); });
    setObjectName(QStringLiteral("PreviewView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewView::SetLines(std::vector<PreviewLine> lines, int focusLine) {
    const Top oldTop = FirstShown();
    std::swap(m_lines, lines);
    m_focusLine = focusLine;
    if (m_laid.size() != m_lines.size()) {
        m_laid.assign(m_lines.size(), Laid());
        update();
        return;
    }
    // Typing changes a line or two: only those are laid out and painted again, unless the rows
    // move.
    std::vector<size_t> changed;
    bool rowsMoved = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i] == lines[i])
            continue;
        const Laid before = m_laid[i];
        m_laid[i] = Laid();
        if (before.known && LaidAt(i).rows != before.rows)
            rowsMoved = true;
        changed.push_back(i);
    }
    if (rowsMoved || !(FirstShown() == oldTop)) {
        update();
        return;
    }
    // Where each changed line stands in the view, from the top down.
    const Top top = FirstShown();
    const int lineHeight = LineHeight();
    int y = 4 - top.row * lineHeight;
    size_t next = 0;
    for (size_t i = top.line; i < m_lines.size() && y < height() && next < changed.size(); ++i) {
        while (next < changed.size() && changed[next] < i)
            ++next;
        const int rows = LaidAt(i).rows;
        if (next < changed.size() && changed[next] == i)
            update(0, y, width(), rows * lineHeight);
        y += rows * lineHeight;
    }
}

void PreviewView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    m_laid.assign(m_lines.size(), Laid());
}

int PreviewView::RowsOf(int line) const {
    return line >= 0 && static_cast<size_t>(line) < m_lines.size()
               ? LaidAt(static_cast<size_t>(line)).rows
               : 0;
}

const PreviewView::Laid& PreviewView::LaidAt(size_t line) const {
    if (m_laid.size() != m_lines.size())
        m_laid.assign(m_lines.size(), Laid());
    Laid& laid = m_laid[line];
    if (!laid.known) {
        laid = Lay(m_lines[line]);
        laid.known = true;
    }
    return laid;
}

void PreviewView::SetDark(bool dark) {
    m_dark = dark;
    update();
}

namespace {

// The eight looks of bold, italic and underline, with their metrics, made once.
struct Look {
    QFont font;
    int ascent;
    // The advance of each character of the code page: a line is measured by adding them up,
    // with no text shaping, so laying out a long line costs next to nothing.
    std::array<qreal, 256> advance{};
    int Width(TextView text) const {
        qreal w = 0;
        for (const char c : text)
            w += advance[static_cast<unsigned char>(c)];
        return qCeil(w);
    }
};
const std::array<Look, 8>& Looks() {
    static const std::array<Look, 8> looks = [] {
        std::array<Look, 8> out;
        for (int i = 0; i < 8; ++i) {
            QFont f(QStringLiteral("Arial"));
            f.setPixelSize(13);
            f.setBold(i & 1);
            f.setItalic(i & 2);
            f.setUnderline(i & 4);
            Look& look = out[static_cast<size_t>(i)];
            look.font = f;
            look.ascent = QFontMetrics(f).ascent();
            const QFontMetricsF metrics(f);
            for (int c = 0; c < 256; ++c) {
                const char byte = static_cast<char>(c);
                const QString shown = Cp1251::ToUnicode(TextView(&byte, 1));
                look.advance[static_cast<size_t>(c)] =
                    c < 32 ? 0 : metrics.horizontalAdvance(shown);
            }
        }
        return out;
    }();
    return looks;
}

} // namespace

int PreviewView::LineHeight() const {
    static const int height = QFontMetrics(Looks()[0].font).height() + 3;
    return height;
}

namespace {

constexpr int kLeft = 6; // the margin on either side

const Look& LookOf(const PreviewRun& run) {
    return Looks()[static_cast<size_t>((run.bold ? 1 : 0) | (run.italic ? 2 : 0) |
                                       (run.underline || run.link ? 4 : 0))];
}

} // namespace

PreviewView::Laid PreviewView::Lay(const PreviewLine& line) const {
    Laid laid;
    const int right = std::max(kLeft + 40, width() - kLeft);
    int x = kLeft, row = 0;
    auto place = [&](size_t run, size_t from, size_t to, int w) {
        if (x + w > right && x > kLeft) {
            ++row;
            x = kLeft;
        }
        laid.pieces.push_back({run, from, to, x, row});
        x += w;
    };
    for (size_t r = 0; r < line.size(); ++r) {
        const PreviewRun& run = line[r];
        if (run.smiley >= 0) {
            place(r, 0, run.text.size(), SmileySize(run.smiley).width() + 1);
            continue;
        }
        const Look& look = LookOf(run);
        const TextView text(run.text);
        // Most runs fit where they stand: placed whole.
        if (!text.empty()) {
            const int whole = look.Width(text);
            if (x + whole <= right) {
                place(r, 0, text.size(), whole);
                continue;
            }
        }
        // Word by word, each with the spaces after it; a link wraps as one word.
        for (size_t from = 0; from < text.size();) {
            size_t to = run.link ? text.size() : text.find(' ', from);
            to = to == TextView::npos ? text.size() : text.find_first_not_of(' ', to);
            to = to == TextView::npos ? text.size() : to;
            const int w = look.Width(text.substr(from, to - from));
            if (w <= right - kLeft) {
                place(r, from, to, w);
                from = to;
                continue;
            }
            // Longer than a row: as many characters as fit on each row.
            while (from < to) {
                int used = 0;
                size_t end = from;
                const int room = x > kLeft ? right - x : right - kLeft;
                while (end < to) {
                    const int c = look.Width(text.substr(end, 1));
                    if (used + c > room && end > from)
                        break;
                    used += c;
                    ++end;
                }
                if (used > room && x > kLeft) { // not even one character fits here
                    ++row;
                    x = kLeft;
                    continue;
                }
                laid.pieces.push_back({r, from, end, x, row});
                x += used;
                from = end;
                if (from < to) {
                    ++row;
                    x = kLeft;
                }
            }
        }
    }
    laid.rows = row + 1;
    return laid;
}

int PreviewView::VisibleRows() const {
    return std::max(1, (height() - 4) / LineHeight());
}

PreviewView::Top PreviewView::FirstShown() const {
    // The line in focus (the caret's) stays in view: its first row sits a third of the way
    // down, or as far down as keeps the whole of it in view, or as far up as fills the view to
    // the last line. Only the lines within a screen of it are measured.
    if (m_lines.empty())
        return {};
    const int visible = VisibleRows();
    const size_t focus =
        std::min(static_cast<size_t>(std::max(0, m_focusLine)), m_lines.size() - 1);
    int above = visible / 3;
    above = std::min(above, visible - std::min(LaidAt(focus).rows, visible));
    int below = 0; // rows from the focus line's first to the end, up to a screen
    for (size_t i = focus; i < m_lines.size() && below < visible; ++i)
        below += LaidAt(i).rows;
    above = std::max(above, visible - below);
    Top top{focus, 0};
    for (int left = above; left > 0 && top.line > 0;) {
        const int rows = LaidAt(top.line - 1).rows;
        --top.line;
        if (rows >= left) {
            top.row = rows - left;
            break;
        }
        left -= rows;
    }
    return top;
}

void PreviewView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), m_dark ? QColor(28, 30, 40) : QColor(Qt::white));
    if (m_lines.empty())
        return;
    const int lineHeight = LineHeight();
    const QColor text = m_dark ? QColor(230, 230, 230) : QColor(20, 20, 20);
    const Top first = FirstShown();
    int top = 4 - first.row * lineHeight;
    for (size_t i = first.line; i < m_lines.size() && top <= e->rect().bottom(); ++i) {
        const Laid& laid = LaidAt(i);
        const PreviewLine& line = m_lines[i];
        for (const Piece& piece : laid.pieces) {
            const int y = top + piece.row * lineHeight;
            if (y + lineHeight <= e->rect().top() || y > e->rect().bottom())
                continue;
            const PreviewRun& run = line[piece.run];
            if (run.smiley >= 0) {
                const QPixmap& picture = SmileyPicture(run.smiley);
                p.drawPixmap(piece.x, y + (lineHeight - SmileySize(run.smiley).height()) / 2,
                             picture);
                continue;
            }
            p.setFont(LookOf(run).font);
            const bool colored =
                run.color >= 0 && static_cast<size_t>(run.color) < m_palette.Colors().size();
            p.setPen(run.link  ? kLinkColor
                     : colored ? ToQColor(m_palette.Color(static_cast<size_t>(run.color)))
                               : text);
            const TextView shown = TextView(run.text).substr(piece.from, piece.to - piece.from);
            p.drawText(QRect(piece.x, y, width() - piece.x + 1, lineHeight),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       Cp1251::ToUnicode(shown));
            if (!run.problem.empty()) {
                // A broken tag: the double line of the editor's tag marks, in their colour.
                p.save();
                p.setPen(QColor::fromRgb(m_dark ? kTagProblemOnDarkRgb : kTagProblemRgb));
                const int w = LookOf(run).Width(shown);
                const int base = y + lineHeight - 3;
                p.drawLine(piece.x, base - 1, piece.x + w, base - 1);
                p.drawLine(piece.x, base + 1, piece.x + w, base + 1);
                p.restore();
            }
        }
        top += laid.rows * lineHeight;
    }
}

const PreviewRun* PreviewView::RunAt(QPoint pos) const {
    if (m_lines.empty())
        return nullptr;
    const int lineHeight = LineHeight();
    const Top first = FirstShown();
    int top = 4 - first.row * lineHeight;
    for (size_t i = first.line; i < m_lines.size() && top <= height(); ++i) {
        const Laid& laid = LaidAt(i);
        for (const Piece& piece : laid.pieces) {
            const PreviewRun& run = m_lines[i][piece.run];
            const int y = top + piece.row * lineHeight;
            const int w = run.smiley >= 0
                              ? SmileySize(run.smiley).width()
                              : LookOf(run).Width(TextView(run.text).substr(
                                    piece.from, piece.to - piece.from));
            if (QRect(piece.x, y, w, lineHeight).contains(pos))
                return &run;
        }
        top += laid.rows * lineHeight;
    }
    return nullptr;
}

bool PreviewView::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        // Over a broken tag: the check's reason, as the editor's tooltip gives it.
        const auto* help = static_cast<QHelpEvent*>(e);
        const PreviewRun* run = RunAt(help->pos());
        if (run && !run->problem.empty())
            QToolTip::showText(help->globalPos(), QString::fromUtf8(run->problem), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

PreviewWindow::PreviewWindow(QWidget* mainWindow, EditorView* editor, const PaletteColors& palette,
                             TagIndex& tags)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowDoesNotAcceptFocus), m_main(mainWindow),
      m_editor(editor), m_tags(tags) {
    // It only shows: the keyboard stays with the editor, even after a click in here.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Предпросмотр"));
    resize(360, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Chat text is read on both: two buttons, one of them down.
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    auto* group = new QButtonGroup(this);
    for (QToolButton** button : {&m_darkButton, &m_lightButton}) {
        *button = new QToolButton(this);
        (*button)->setCheckable(true);
        (*button)->setFocusPolicy(Qt::NoFocus);
        group->addButton(*button);
        bar->addWidget(*button);
    }
    m_darkButton->setObjectName(QStringLiteral("PreviewDark"));
    m_darkButton->setText(QStringLiteral("тёмный фон"));
    m_lightButton->setObjectName(QStringLiteral("PreviewLight"));
    m_lightButton->setText(QStringLiteral("светлый фон"));
    m_darkButton->setChecked(true);
    bar->addStretch(1);
    m_problems = new QLabel(this);
    m_problems->setObjectName(QStringLiteral("PreviewProblems"));
    m_problems->setContentsMargins(0, 0, 6, 0);
    bar->addWidget(m_problems);
    m_view = new PreviewView(palette, this);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);
    connect(m_darkButton, &QToolButton::toggled, this, [this](bool dark) {
        m_view->SetDark(dark);
        emit BackgroundChanged(dark);
    });
    // Changes come in bursts (a paste, an undo group): one render after each burst.
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &PreviewWindow::Refresh);
    connect(&editor->Model(), &TextModel::Changed, this, [this] {
        if (isVisible())
            m_refresh.start();
    });
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::SetDark(bool dark) {
    (dark ? m_darkButton : m_lightButton)->setChecked(true);
}

void PreviewWindow::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    emit Closed();
}

void PreviewWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Follow();
    Refresh();
}

QPoint PreviewWindow::Place(const QRect& main, const QSize& size, const QRect& room) {
    return PlaceBeside(main, size, room, Side::Right, kGap);
}

void PreviewWindow::Follow() {
    if (!m_main)
        return;
    const QScreen* screen = m_main->screen() ? m_main->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    move(Place(m_main->frameGeometry(), frameGeometry().size(), screen->availableGeometry()));
}

namespace {

// A cut of a line moved past a tag that it would split, so that no tag is half shown and half
// cut away.
size_t CutBesideTags(TextView line, size_t cut) {
    if (cut >= line.size())
        return line.size();
    constexpr size_t kLongestTag = 32;
    for (size_t at = line.rfind('[', cut); at != TextView::npos && cut - at < kLongestTag;
         at = at == 0 ? TextView::npos : line.rfind('[', at - 1)) {
        const RecognizedTag tag = RecognizeTag(line, at);
        if (tag.name >= 0 && at < cut && at + tag.length > cut)
            return at + tag.length;
    }
    return cut;
}

// The tags of a part cut from view, appended as a hidden range: they count, nothing shows.
void AppendHiddenTags(TextView part, Text& text, std::vector<std::pair<size_t, size_t>>& hidden) {
    const size_t start = text.size();
    for (size_t at = part.find('['); at != TextView::npos; at = part.find('[', at + 1)) {
        const RecognizedTag tag = RecognizeTag(part, at);
        if (tag.name >= 0)
            text += part.substr(at, tag.length);
    }
    if (text.size() > start)
        hidden.emplace_back(start, text.size());
}

} // namespace

void PreviewWindow::Show(std::vector<PreviewLine> lines, int focus) {
    int64_t problems = 0;
    for (const PreviewLine& line : lines)
        for (const PreviewRun& run : line)
            problems += run.problem.empty() ? 0 : 1;
    m_problems->setText(TagProblemCountText(problems));
    m_problems->setStyleSheet(problems > 0 ? QStringLiteral("color: #c00000;") : QString());
    m_view->SetLines(std::move(lines), focus);
}

void PreviewWindow::Refresh() {
    const TextModel& model = m_editor->Model();
    Text text;
    int focus = 0;
    if (model.HasSelection() && model.SelLength() <= static_cast<int64_t>(kMaxSelection)) {
        // The selection is a message of its own, as it would be sent.
        text = model.SelText();
        m_renderedBytes = text.size();
        Show(RenderPreview(text), focus);
        return;
    }
    std::vector<std::pair<size_t, size_t>> hidden;
    int64_t first, last, caret;
    if (model.HasSelection()) {
        // A huge selection: its beginning, as much as is ever seen.
        first = caret = model.PosOf(model.SelStart()).line;
        last = std::min<int64_t>(model.LineCount() - 1, first + 2 * kLinesAround - 1);
    } else {
        caret = model.CaretLine();
        first = std::max<int64_t>(0, caret - kLinesAround);
        last = std::min<int64_t>(model.LineCount() - 1, caret + kLinesAround);
        focus = static_cast<int>(caret - first);
    }
    const TagContext context = model.HasSelection() ? TagContext() : m_tags.Around(first, last);
    for (int64_t l = first; l <= last; ++l) {
        if (l > first)
            text += "\r\n";
        // A huge line: the part around the caret, or its beginning, as much as is seen; the
        // tags of what is cut still count.
        const TextView line = model.Lines().Line(l);
        size_t from = 0;
        if (l == caret && !model.HasSelection())
            from = CutBesideTags(
                line, static_cast<size_t>(std::max<int64_t>(
                          0, std::min<int64_t>(model.Caret().col, line.size()) - kLineBytes / 2)));
        const size_t to = CutBesideTags(line, from + kLineBytes);
        if (from > 0)
            AppendHiddenTags(line.substr(0, from), text, hidden);
        text += line.substr(from, to - from);
        if (to < line.size())
            AppendHiddenTags(line.substr(to), text, hidden);
    }
    m_renderedBytes = text.size();
    Show(RenderPreview(text, context, hidden), focus);
}
