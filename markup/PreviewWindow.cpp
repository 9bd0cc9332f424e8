/*
 * Shows the selection, or the lines around the caret, as styled text in a tool window beside the
 * main one. A model change starts a zero-interval timer; when it fires, Refresh cuts a bounded
 * piece of the text, has RenderPreview turn it into lines and hands them to the view with the line
 * to keep in sight. The view derives every row's place from FirstShown, so painting and partial
 * updates agree on where a line lies. While hidden, the window ignores model changes and catches
 * up in showEvent.
 */
#include "markup/PreviewWindow.h"

#include "markup/PaletteColors.h"

#include "editor/EditorView.h"
#include "markup/Smileys.h"
#include "platform/Cp1251.h"
#include "platform/DrawEdge.h"

#include <array>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kLinkColor(90, 170, 255);

// Loaded once: a paint draws many.
const QPixmap& SmileyPicture(int index) {
    static std::vector<QPixmap> pictures(Smileys::kAll.size());
    QPixmap& picture = pictures[static_cast<size_t>(index)];
    if (picture.isNull()) {
        const std::string_view name = Smileys::kAll[static_cast<size_t>(index)].picture;
        picture = QPixmap(QStringLiteral(":/smileys/%1.png")
                              .arg(QLatin1String(name.data(), static_cast<qsizetype>(name.size()))));
    }
    return picture;
}

} // namespace

PreviewView::PreviewView(const PaletteColors& palette, QWidget* parent)
    : QWidget(parent), m_palette(palette) {
    // New palette colours leave the runs equal, so SetLines would see no difference; the whole
    // view is painted again instead.
    connect(&m_palette, &PaletteColors::Changed, this, [this] { update(); });
    setObjectName(QStringLiteral("PreviewView"));
    // Qt no longer clears the background first, so paintEvent has to fill the exposed rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewView::SetLines(std::vector<PreviewLine> lines, int focusLine) {
    const int oldFirst = FirstShown();
    const size_t oldCount = m_lines.size();
    // After the swap `lines` holds the old content, which the comparison below needs. The first
    // shown line was taken before it, as it depends on both the line count and the focus.
    std::swap(m_lines, lines);
    m_focusLine = focusLine;
    // A scroll moves every row, and a changed count can leave old rows to erase, so neither can be
    // handled row by row. Past this point both lists have the same size and one index serves both.
    if (FirstShown() != oldFirst || m_lines.size() != oldCount) {
        update();
        return;
    }
    // Typing changes a line or two: only those are painted again.
    const int first = FirstShown();
    for (int i = first; i < static_cast<int>(m_lines.size()) && LineTop(i) < height(); ++i)
        if (m_lines[static_cast<size_t>(i)] != lines[static_cast<size_t>(i)])
            update(0, LineTop(i), width(), LineHeight());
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
};
// The index is a sum of bits: 1 bold, 2 italic, 4 underline, so bold underlined text is look 5.
// paintEvent builds the same index.
const std::array<Look, 8>& Looks() {
    static const std::array<Look, 8> looks = [] {
        std::array<Look, 8> out;
        for (int i = 0; i < 8; ++i) {
            QFont f(QStringLiteral("Arial"));
            f.setPixelSize(13);
            f.setBold(i & 1);
            f.setItalic(i & 2);
            f.setUnderline(i & 4);
            out[static_cast<size_t>(i)] = {f, QFontMetrics(f).ascent()};
        }
        return out;
    }();
    return looks;
}

} // namespace

int PreviewView::LineHeight() const {
    // Measured from the plain look and used for every row, so LineTop can find a row by
    // multiplication.
    static const int height = QFontMetrics(Looks()[0].font).height() + 3;
    return height;
}

int PreviewView::FirstShown() const {
    // The line in focus (the caret's) stays in view: it sits a third of the way down.
    const int visible = std::max(1, height() / LineHeight());
    const int first = std::max(0, m_focusLine - visible / 3);
    return std::min(first, std::max(0, static_cast<int>(m_lines.size()) - visible));
}

int PreviewView::LineTop(int line) const {
    return 4 + (line - FirstShown()) * LineHeight();
}

void PreviewView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), m_dark ? QColor(28, 30, 40) : QColor(Qt::white));
    const int lineHeight = LineHeight();
    const QColor text = m_dark ? QColor(230, 230, 230) : QColor(20, 20, 20);
    const int first = FirstShown();
    for (int i = first; i < static_cast<int>(m_lines.size()); ++i) {
        const int y = LineTop(i);
        // QRect::bottom() is the last row inside the rectangle, so one more is the first row below
        // it.
        if (y >= e->rect().bottom() + 1)
            break;
        if (y + lineHeight <= e->rect().top())
            continue;
        int x = 6;
        for (const PreviewRun& run : m_lines[static_cast<size_t>(i)]) {
            if (run.smiley >= 0) {
                const QPixmap& picture = SmileyPicture(run.smiley);
                p.drawPixmap(x, y + (lineHeight - picture.height()) / 2, picture);
                x += picture.width() + 1;
                continue;
            }
            // A link takes the underlined look whether or not its run is underlined.
            const Look& look = Looks()[static_cast<size_t>(
                (run.bold ? 1 : 0) | (run.italic ? 2 : 0) | (run.underline || run.link ? 4 : 0))];
            p.setFont(look.font);
            // An index of -1, or one past the palette's end, falls back to the background's
            // default text colour.
            const bool colored =
                run.color >= 0 && static_cast<size_t>(run.color) < m_palette.Colors().size();
            p.setPen(run.link      ? kLinkColor
                     : colored ? ToQColor(m_palette.Color(static_cast<size_t>(run.color)))
                               : text);
            // Only what fits is laid out: a huge line costs no more than a short one.
            const QString shown = Cp1251::ToUnicode(
                TextView(run.text).substr(0, static_cast<size_t>(std::max(0, width() - x) / 2)));
            // drawText reports the box it filled here, and its width places the next run.
            QRect drawn;
            p.drawText(QRect(x, y, width() - x + 1, lineHeight),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown, &drawn);
            x += drawn.width();
            if (x > width())
                break;
        }
    }
}

PreviewWindow::PreviewWindow(QWidget* mainWindow, EditorView* editor,
                             const PaletteColors& palette)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowDoesNotAcceptFocus), m_main(mainWindow),
      m_editor(editor) {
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
    // A button group is exclusive by default: checking one button releases the other.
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
    // Checked before the toggled handler is connected: the handler uses m_view, which is only made
    // below, and the initial state emits no BackgroundChanged.
    m_darkButton->setChecked(true);
    bar->addStretch(1);
    m_view = new PreviewView(palette, this);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);
    connect(m_darkButton, &QToolButton::toggled, this, [this](bool dark) {
        m_view->SetDark(dark);
        emit BackgroundChanged(dark);
    });
    // Changes come in bursts (a paste, an undo group): one render after each burst.
    m_refresh.setSingleShot(true);
    // The timer fires once control is back in the event loop, and starting it again while it waits
    // only restarts it.
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &PreviewWindow::Refresh);
    connect(&editor->Model(), &TextModel::Changed, this, [this] {
        if (isVisible())
            m_refresh.start();
    });
}

// Goes through the buttons, so the toggled handler updates the view and emits BackgroundChanged.
// Asking for the background already shown changes no button and emits nothing.
void PreviewWindow::SetDark(bool dark) {
    (dark ? m_darkButton : m_lightButton)->setChecked(true);
}

void PreviewWindow::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    emit Closed();
}

void PreviewWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The main window may have moved while this one was hidden.
    Follow();
    Refresh();
}

// QRect's right and bottom are the last pixels inside, hence the ones added. On a screen 0 to 1919
// wide, with a gap of 8 and a width of 360, a main window ending at 1000 puts the preview at 1009;
// one filling the screen leaves no room on either side, and the tie goes right, to 1560.
QPoint PreviewWindow::Place(const QRect& main, const QSize& size, const QRect& room) {
    const int rightRoom = room.right() - main.right() - kGap;
    const int leftRoom = main.left() - kGap - room.left();
    int x;
    if (rightRoom >= size.width())
        x = main.right() + kGap + 1;
    else if (leftRoom >= size.width())
        x = main.left() - kGap - size.width();
    else // no room on either side: over the window's edge on the roomier side, on the screen
        x = rightRoom >= leftRoom ? room.right() + 1 - size.width() : room.left();
    // The upper bound is raised to the room's top because std::clamp needs ordered bounds; a
    // preview taller than the room is aligned with its top.
    const int y = std::clamp(main.top(), room.top(),
                             std::max(room.top(), room.bottom() + 1 - size.height()));
    return {x, y};
}

void PreviewWindow::Follow() {
    if (!m_main)
        return;
    const QScreen* screen = m_main->screen() ? m_main->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Frame sizes are used on both sides, as move() places a window by its frame.
    move(Place(m_main->frameGeometry(), frameGeometry().size(), screen->availableGeometry()));
}

void PreviewWindow::Refresh() {
    const TextModel& model = m_editor->Model();
    Text text;
    // Stays 0 for a selection, which is shown from its beginning.
    int focus = 0;
    if (model.HasSelection() && model.SelLength() <= static_cast<int64_t>(kMaxSelection)) {
        text = model.SelText();
    } else if (model.HasSelection()) {
        // A huge selection: its beginning, as much as is ever seen.
        const TextPos start = model.PosOf(model.SelStart());
        for (int64_t l = start.line; l < model.LineCount() && l < start.line + 2 * kLinesAround; ++l)
            text += (l > start.line ? "\r\n" : "") +
                    Text(model.Lines().Line(l).substr(0, kLineBytes));
    } else {
        const int64_t caret = model.CaretLine();
        const int64_t first = std::max<int64_t>(0, caret - kLinesAround);
        const int64_t last = std::min<int64_t>(model.LineCount() - 1, caret + kLinesAround);
        for (int64_t l = first; l <= last; ++l) {
            if (l > first)
                text += "\r\n";
            // A huge line: the part around the caret, or its beginning, as much as is seen.
            const TextView line = model.Lines().Line(l);
            // The caret's column is first limited to the line's length, as substr throws when it
            // starts past the end. The outer maximum keeps a caret near the line's start from
            // going below 0.
            const size_t from =
                l == caret ? static_cast<size_t>(std::max<int64_t>(
                                 0, std::min<int64_t>(model.Caret().col, line.size()) - kLineBytes / 2))
                           : 0;
            text += line.substr(from, kLineBytes);
        }
        focus = static_cast<int>(caret - first);
    }
    // The size of the source piece, tags and line breaks included, not of what is shown.
    m_renderedBytes = text.size();
    m_view->SetLines(RenderPreview(text), focus);
}
