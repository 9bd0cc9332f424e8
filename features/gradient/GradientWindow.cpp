/*
 * Builds the window where the gradient's colours are picked and passes the choices on by signals;
 * it works out neither the colouring nor the price. A stop is an index into Palette::kNames, and
 * the same number is the swatch's row, so nothing has to be looked up between the two. Clicks on
 * swatches and on stop buttons both end in SetStops, which replaces m_stops, rebuilds the row of
 * buttons and then emits OptionsChanged. Results come back in through Preview() and ShowPrice. The
 * palette is held by reference and must outlive the window.
 */
#include "features/gradient/GradientWindow.h"

#include "features/preview/PreviewWindow.h"
#include "markup/Palette.h"
#include "markup/PaletteColors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The index must already be in range: a negative one would turn into a huge size_t. SetStops
// filters the stops, and the other callers pass list rows.
QColor ColourOf(const PaletteColors& palette, int k) {
    const TColor c = palette.Color(static_cast<size_t>(k));
    return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c));
}

// Black or white, whichever reads better on a colour (the larger contrast ratio).
QColor InkOn(const QColor& c) {
    // Undoes the sRGB curve, since luminance has to be summed from linear light and not from the
    // stored channel values.
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double l = 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    // Compares the contrast with black to the contrast with white. Pure red has l = 0.2126, giving
    // 5.25 against 4.0, so black; pure blue has l = 0.0722, giving 2.4 against 8.6, so white. A
    // tie goes to black.
    return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? Qt::black : Qt::white;
}

// Both values go into one arg() call, so a percent sign in the first could not be taken for a
// placeholder of the second. The name is passed with its length and so needs no terminating zero.
QString Tooltip(const PaletteColors& palette, int k) {
    return QStringLiteral("%1 — %2")
        .arg(QString::fromUtf8(Palette::kNames[static_cast<size_t>(k)].data(),
                               static_cast<qsizetype>(Palette::kNames[static_cast<size_t>(k)].size())),
             ColourOf(palette, k).name().toUpper());
}

// A swatch: its colour, its name on it in black or white, a frame round the current one.
class SwatchDelegate : public QStyledItemDelegate {
public:
    SwatchDelegate(const PaletteColors& palette, QObject* parent)
        : QStyledItemDelegate(parent), m_palette(palette) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int k = index.row();
        const QColor colour = ColourOf(m_palette, k);
        const QRect cell = option.rect.adjusted(1, 1, -1, -1);
        // The view uses one painter for many cells, so the pen and font set here must be put back
        // by the restore at the end.
        p->save();
        p->fillRect(cell, colour);
        p->setPen(InkOn(colour));
        QFont small = option.font;
        // Four fifths of the list's font but not below 6.5 points: 10 becomes 8, while 7 would
        // give 5.6 and is raised to 6.5. A font sized in pixels reports -1 and gets 6.5 too.
        small.setPointSizeF(std::max(6.5, small.pointSizeF() * 0.8));
        p->setFont(small);
        // The margins of 3 and 2 pixels are the 5 taken off the width for eliding; change them
        // together.
        p->drawText(cell.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(small).elidedText(index.data().toString(), Qt::ElideRight,
                                                   cell.width() - 5));
        if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
            // The frame takes the ink colour so that it shows on dark and light swatches alike.
            // The inset of 1 leaves room for the outer half of the 2-pixel pen inside the cell.
            p->setPen(QPen(InkOn(colour), 2));
            p->drawRect(cell.adjusted(1, 1, -1, -1));
        }
        p->restore();
    }

private:
    const PaletteColors& m_palette;
};

} // namespace

GradientWindow::GradientWindow(QWidget* mainWindow, const PaletteColors& palette)
    : QWidget(mainWindow, Qt::Tool), m_main(mainWindow), m_palette(palette) {
    setObjectName(QStringLiteral("GradientWindow"));
    setWindowTitle(QStringLiteral("Плавный переход цвета"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);

    auto* stopsLabel = new QLabel(
        QStringLiteral("Цвета перехода (от 2 до 5): щелчок по образцу добавляет цвет, щелчок по "
                       "цвету перехода убирает его"),
        this);
    stopsLabel->setWordWrap(true);
    layout->addWidget(stopsLabel);
    m_stopRow = new QHBoxLayout;
    // This stretch stays last in the row: ShowStops inserts by index in front of it, which keeps
    // the buttons at the left.
    m_stopRow->addStretch(1);
    layout->addLayout(m_stopRow);

    m_swatches = new QListWidget(this);
    m_swatches->setObjectName(QStringLiteral("GradientSwatches"));
    m_swatches->setAccessibleName(QStringLiteral("Цвета палитры"));
    m_swatches->setViewMode(QListView::IconMode);
    m_swatches->setFlow(QListView::LeftToRight);
    m_swatches->setWrapping(true);
    m_swatches->setResizeMode(QListView::Adjust);
    m_swatches->setMovement(QListView::Static);
    m_swatches->setUniformItemSizes(true);
    m_swatches->setGridSize(QSize(112, 20));
    m_swatches->setSpacing(0);
    m_swatches->setItemDelegate(new SwatchDelegate(palette, m_swatches));
    // Items are added in palette order and must stay so: the delegate, the tooltips and AddStop
    // all take the row as the colour's index.
    for (size_t k = 0; k < Palette::kNames.size(); ++k) {
        auto* item = new QListWidgetItem(QString::fromUtf8(
            Palette::kNames[k].data(), static_cast<qsizetype>(Palette::kNames[k].size())));
        item->setSizeHint(QSize(112, 20));
        item->setToolTip(Tooltip(palette, static_cast<int>(k)));
        m_swatches->addItem(item);
    }
    // Room for at least six columns and eight rows of the 112 by 20 grid, with 24 pixels of width
    // to spare.
    m_swatches->setMinimumSize(6 * 112 + 24, 8 * 20);
    layout->addWidget(m_swatches, 2);
    connect(m_swatches, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { AddStop(m_swatches->row(item)); });
    connect(m_swatches, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { AddStop(m_swatches->row(item)); });
    // A new tooltip counts as a change of the item's data, so the list also repaints a swatch
    // whose colour changed. The stop buttons carry their colours in style sheets and have to be
    // rebuilt.
    connect(&palette, &PaletteColors::Changed, this, [this] {
        for (int k = 0; k < m_swatches->count(); ++k)
            m_swatches->item(k)->setToolTip(Tooltip(m_palette, k));
        ShowStops();
    });

    auto* choices = new QHBoxLayout;
    m_letters = new QRadioButton(QStringLiteral("по &буквам"), this);
    m_words = new QRadioButton(QStringLiteral("по &словам"), this);
    m_letters->setObjectName(QStringLiteral("GradientLetters"));
    m_words->setObjectName(QStringLiteral("GradientWords"));
    // The defaults are set before the signals are connected below, so building the window emits no
    // OptionsChanged.
    m_letters->setChecked(true);
    auto* group = new QButtonGroup(this);
    group->addButton(m_letters);
    group->addButton(m_words);
    m_skipSpaces = new QCheckBox(QStringLiteral("&пропускать пробелы"), this);
    m_skipSpaces->setObjectName(QStringLiteral("GradientSkipSpaces"));
    m_skipSpaces->setChecked(true);
    choices->addWidget(m_letters);
    choices->addWidget(m_words);
    choices->addSpacing(16);
    choices->addWidget(m_skipSpaces);
    choices->addStretch(1);
    layout->addLayout(choices);

    m_preview = new PreviewView(palette, this);
    m_preview->setObjectName(QStringLiteral("GradientPreview"));
    m_preview->setAccessibleName(QStringLiteral("Как покажет игра"));
    m_preview->setMinimumHeight(70);
    layout->addWidget(m_preview, 1);

    auto* bottom = new QHBoxLayout;
    m_price = new QLabel(this);
    m_price->setObjectName(QStringLiteral("GradientPrice"));
    // Read by its text: what the tags will cost.
    bottom->addWidget(m_price, 1);
    m_compact = new QPushButton(QStringLiteral("&компактнее"), this);
    m_compact->setObjectName(QStringLiteral("GradientCompact"));
    m_compact->setToolTip(QStringLiteral("Меньше разных оттенков: меньше тегов"));
    m_compact->setAutoDefault(false);
    m_apply = new QPushButton(QStringLiteral("&Применить"), this);
    m_apply->setObjectName(QStringLiteral("GradientApply"));
    m_apply->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("GradientClose"));
    close->setAutoDefault(false);
    bottom->addWidget(m_compact);
    bottom->addWidget(m_apply);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    // Letters and words exclude each other, so a switch either way toggles this button exactly
    // once. Connecting m_words as well would emit OptionsChanged twice for one choice.
    connect(m_letters, &QRadioButton::toggled, this, &GradientWindow::OptionsChanged);
    connect(m_skipSpaces, &QCheckBox::toggled, this, &GradientWindow::OptionsChanged);
    connect(m_compact, &QPushButton::clicked, this, &GradientWindow::Compact);
    connect(m_apply, &QPushButton::clicked, this, &GradientWindow::Apply);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(720, 540);
    // There are no stops yet, so this puts up the hint that asks for two colours.
    ShowStops();
}

// Takes a list from outside or from a click. Unknown indices go first and the cut to kMaxStops
// comes after, so a bad entry doesn't use up a place: {3, -1, 7} becomes {3, 7}. Repeated colours
// are kept. OptionsChanged is emitted even if the list ends up the same.
void GradientWindow::SetStops(std::vector<int> stops) {
    std::erase_if(stops, [](int k) { return k < 0 || static_cast<size_t>(k) >= Palette::kNames.size(); });
    if (stops.size() > kMaxStops)
        stops.resize(kMaxStops);
    m_stops = std::move(stops);
    ShowStops();
    // Emitted last, so that a listener reading Stops() finds the new list and the row already
    // matches it.
    emit OptionsChanged();
}

// With five stops already chosen a further click does nothing.
void GradientWindow::AddStop(int colour) {
    if (m_stops.size() >= kMaxStops)
        return;
    std::vector<int> stops = m_stops;
    stops.push_back(colour);
    SetStops(std::move(stops));
}

// Rebuilds the whole row from m_stops instead of patching it, so each button's captured position
// is right again after an insertion or removal.
void GradientWindow::ShowStops() {
    for (QWidget* w : m_stopButtons)
        delete w;
    m_stopButtons.clear();
    for (size_t i = 0; i < m_stops.size(); ++i) {
        const int k = m_stops[i];
        const QColor colour = ColourOf(m_palette, k);
        auto* button = new QToolButton(this);
        const QString name = QString::fromUtf8(Palette::kNames[static_cast<size_t>(k)].data(),
                                               static_cast<qsizetype>(Palette::kNames[static_cast<size_t>(k)].size()));
        button->setText(name);
        button->setObjectName(QStringLiteral("GradientStop%1").arg(i + 1));
        button->setAccessibleName(QStringLiteral("Цвет перехода %1: %2 — убрать").arg(i + 1).arg(name));
        button->setToolTip(Tooltip(m_palette, k) + QStringLiteral(" — щелчок убирает"));
        button->setFocusPolicy(Qt::StrongFocus);
        button->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid #555; padding: 3px 8px; }")
                                  .arg(colour.name(), InkOn(colour).name()));
        // Removal goes by position and not by colour: with red, yellow, red, a click on the third
        // leaves the first red in place.
        connect(button, &QToolButton::clicked, this, [this, i] {
            std::vector<int> stops = m_stops;
            stops.erase(stops.begin() + static_cast<std::ptrdiff_t>(i));
            SetStops(std::move(stops));
        });
        m_stopRow->insertWidget(static_cast<int>(i), button);
        m_stopButtons.push_back(button);
    }
    // A gradient needs two ends. The hint goes into m_stopButtons with the buttons, so the next
    // rebuild deletes it too.
    if (m_stops.size() < 2) {
        auto* hint = new QLabel(QStringLiteral("выберите ещё %1").arg(m_stops.empty() ? QStringLiteral("два цвета") : QStringLiteral("один цвет")), this);
        m_stopRow->insertWidget(static_cast<int>(m_stops.size()), hint);
        m_stopButtons.push_back(hint);
    }
}

bool GradientWindow::ByWords() const {
    return m_words->isChecked();
}

// Checks the wanted button, because unchecking the current one of an exclusive pair has no effect.
// OptionsChanged follows only if the choice really changes.
void GradientWindow::SetByWords(bool on) {
    (on ? m_words : m_letters)->setChecked(true);
}

bool GradientWindow::SkipSpaces() const {
    return m_skipSpaces->isChecked();
}

void GradientWindow::SetSkipSpaces(bool on) {
    m_skipSpaces->setChecked(on);
}

void GradientWindow::ShowPrice(const QString& price, bool over) {
    m_price->setText(price);
    // The empty style sheet takes the red away again once the price fits.
    m_price->setStyleSheet(over ? QStringLiteral("color: #c00000; font-weight: bold")
                                : QString());
}

void GradientWindow::Follow() {
    if (!m_main)
        return;
    // Centred on the main window, as the program's other windows open, kept on the screen.
    const QScreen* screen = m_main->screen() ? m_main->screen() : QGuiApplication::primaryScreen();
    // The size with its frame, because move() places the frame's corner and not the content's.
    QRect place(QPoint(), frameGeometry().size());
    place.moveCenter(m_main->frameGeometry().center());
    if (screen) {
        const QRect room = screen->availableGeometry();
        // right() is the last pixel inside, hence the + 1: on a screen 0 to 1279 a window 720 wide
        // may start at 560 at most. One 1400 wide would give -120; max raises that to 0, since
        // clamp needs its upper bound not below the lower, and the left edge stays visible. The
        // next line does the same for the top.
        place.moveLeft(std::clamp(place.left(), room.left(), std::max(room.left(), room.right() + 1 - place.width())));
        place.moveTop(std::clamp(place.top(), room.top(), std::max(room.top(), room.bottom() + 1 - place.height())));
    }
    move(place.topLeft());
}

// The close button, Escape and the window frame all come through here, so Closed is emitted for
// each of them.
void GradientWindow::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    emit Closed();
}

// Centres again at each show, so a place the user dragged the window to is not kept after closing.
void GradientWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Follow();
}

void GradientWindow::keyPressEvent(QKeyEvent* e) {
    // A plain QWidget, unlike a QDialog, doesn't close on Escape by itself. Escape with a modifier
    // goes on to the base class.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
