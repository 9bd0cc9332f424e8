/*
 * Builds the colour alternation panel and runs its palette, a second list that slides across the
 * panel on two timers. A double click or Enter in the palette appends a name to the sequence list,
 * and the run button reads that list and the letters/lines choice and hands both to
 * ColorSelection. The sequence lives only in the list widget, and the slide's progress only in the
 * palette's x position. Whoever starts one timer must therefore stop the other first.
 */
#include "panels/EveryWordPanel.h"

#include "components/WindowParts.h"

#include "markup/ColorAlternation.h"
#include "markup/Palette.h"
#include "panels/PaletteDelegate.h"
#include "platform/DesignedStyle.h"
#include "platform/DrawEdge.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The palette's x when it is out of the way. With steps of 10 the slide takes 26 ticks between
// here and 0, and one more tick to stop.
constexpr int kPaletteOut = 260;

const SlidePanel::Design kEveryWordDesign = {
    "Panel_EveryWord", "Чередование цветов", QRect(27, 11, 185, 22), "Label5",
    "zkBevel2",        "SpeedButton2",       QPoint(126, 183),       412,
};

} // namespace

// The palette delegate keeps a reference to `palette`, and the panel keeps references to `editor`
// and `dialogs`, so all three must outlive the panel.
EveryWordPanel::EveryWordPanel(QWidget* parent, EditorOperations& editor, const CuePlayer& cues,
                               Dialogs& dialogs, const PaletteColors& palette,
                               AnimationClock& clock)
    : SlidePanel(parent, kEveryWordDesign, cues, clock), Timer4(clock, 1), Timer5(clock, 1),
      m_editor(editor), m_dialogs(dialogs) {
    auto* label6 = new QLabel(QStringLiteral("выберите цвета, в том порядке, в котором они будут "
                                             "чередоваться при раскрашивании"),
                              this);
    label6->setObjectName(QStringLiteral("Label6"));
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    label6->setFont(small);
    label6->setWordWrap(true);
    label6->setGeometry(16, 36, 233, 27);
    RadioButtonRadugaWord = new QRadioButton(QStringLiteral("буквы"), this);
    RadioButtonRadugaWord->setObjectName(QStringLiteral("RadioButtonRadugaWord"));
    RadioButtonRadugaWord->setGeometry(16, 64, 65, 17);
    // The two radio buttons share a parent, so Qt keeps them exclusive. With one checked from the
    // start, SpeedButton1Click needs to ask only about the other.
    RadioButtonRadugaWord->setChecked(true);
    RadioButtonRadugaLine = new QRadioButton(QStringLiteral("строки"), this);
    RadioButtonRadugaLine->setObjectName(QStringLiteral("RadioButtonRadugaLine"));
    RadioButtonRadugaLine->setGeometry(184, 64, 65, 17);
    ListBox_DoColorEveryWord = new QListWidget(this);
    ListBox_DoColorEveryWord->setObjectName(QStringLiteral("ListBox_DoColorEveryWord"));
    ListBox_DoColorEveryWord->setGeometry(8, 81, 242, 97);
    ListBox_DoColorEveryWord->setAccessibleName(QStringLiteral("Цвета по порядку"));
    DesignedStyle::Give(ListBox_DoColorEveryWord, DesignedStyle::Look{false, false, 13});
    SpeedButton3 = WindowButton(this, "SpeedButton3", QStringLiteral("+"), QRect(9, 183, 24, 25));
    SpeedButton4 = WindowButton(this, "SpeedButton4", QStringLiteral("-"), QRect(37, 183, 24, 25));
    SpeedButton5 = WindowButton(this, "SpeedButton5", QStringLiteral("X"), QRect(64, 183, 24, 25));
    SpeedButton1 =
        WindowButton(this, "SpeedButton1", QStringLiteral("Выполнить "), QRect(187, 183, 63, 25));

    // The palette lies beyond the panel's right edge until "+" slides it in over everything.
    SpeedButton3->setToolTip(QStringLiteral("Добавить цвет из палитры"));
    SpeedButton4->setToolTip(QStringLiteral("Убрать выбранный цвет"));
    SpeedButton5->setToolTip(QStringLiteral("Очистить список цветов"));
    SpeedButton1->setToolTip(QStringLiteral("Раскрасить выделенное"));

    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setGeometry(kPaletteOut, 1, 255, 215);
    ListBox2->setAccessibleName(QStringLiteral("Палитра"));
    ListBox2->setItemDelegate(new PaletteDelegate(palette, ListBox2));
    ListBox2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = ListBox2->palette();
    pal.setColor(QPalette::Base, ToQColor(clBackground));
    ListBox2->setPalette(pal);
    // The delegate looks a colour up by row number, so the rows must stay in the order of
    // Palette::kNames. Sorting this list or inserting a row would show names in the wrong colours.
    for (std::string_view name : Palette::kNames)
        ListBox2->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    ListBox2->setToolTip(
        QStringLiteral("Для выбора цвета дважды нажмите \nлевой кнопкой мыши на "
                       "нужной строке.\n \nДля отмены нажмите правую кнопку мыши"));
    // Mouse events of an item view arrive at its viewport and key events at the view itself, so
    // the filter goes on both.
    ListBox2->viewport()->installEventFilter(this);
    ListBox2->installEventFilter(this); // its keys: Enter as a double click, Escape as a right click
    // Keeps the palette above its sibling controls, which it has to cover once it is slid in.
    ListBox2->raise();

    connect(&Timer4, &AnimationTimer::timeout, this, &EveryWordPanel::Timer4Timer);
    connect(&Timer5, &AnimationTimer::timeout, this, &EveryWordPanel::Timer5Timer);
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { Guarded([this] { SpeedButton1Click(); }); });
    connect(SpeedButton3, &QToolButton::clicked, this, &EveryWordPanel::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &EveryWordPanel::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &EveryWordPanel::SpeedButton5Click);
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, &EveryWordPanel::ListBox2DblClick);
}

// Gives the names from top to bottom, which is the order of alternation. A colour added twice
// appears twice, and an empty list gives an empty vector.
std::vector<Text> EveryWordPanel::Sequence() const {
    std::vector<Text> colors;
    for (int i = 0; i < ListBox_DoColorEveryWord->count(); ++i)
        colors.push_back(ListBox_DoColorEveryWord->item(i)->text().toStdString());
    return colors;
}

// Reads the list and the mode at the moment of the click. An empty sequence is passed on as it is,
// not filtered out here.
void EveryWordPanel::SpeedButton1Click() {
    ColorSelection(m_editor, Sequence(),
                   RadioButtonRadugaLine->isChecked() ? AlternationMode::Lines
                                                      : AlternationMode::Letters,
                   m_dialogs);
}

void EveryWordPanel::SpeedButton3Click() {
    Timer5.stop(); // one slide at a time, or the two would pull against each other for ever
    // The slide starts from wherever the list stands: if "+" is pressed while it is on its way out
    // at x = 130, it needs 13 steps to reach 0.
    Timer4.start();
}

void EveryWordPanel::SpeedButton4Click() {
    const int row = ListBox_DoColorEveryWord->currentRow();
    // An item can be current without being selected, and then nothing is removed. The row test
    // comes first because currentItem() is null when the row is -1. takeItem() gives up ownership,
    // hence the delete.
    if (row >= 0 && ListBox_DoColorEveryWord->currentItem()->isSelected())
        delete ListBox_DoColorEveryWord->takeItem(row);
}

void EveryWordPanel::SpeedButton5Click() {
    ListBox_DoColorEveryWord->clear();
}

// Serves both the double click and the Enter key. The name goes to the end of the sequence,
// repeats included; with no current item nothing is added, but the palette still slides out.
void EveryWordPanel::ListBox2DblClick() {
    if (QListWidgetItem* chosen = ListBox2->currentItem())
        ListBox_DoColorEveryWord->addItem(chosen->text());
    Timer4.stop();
    Timer5.start();
}

void EveryWordPanel::Opening() {
    // Both timers stop before the move, or a slide still under way would carry the list on from
    // its new place at the next tick.
    Timer4.stop();
    Timer5.stop();
    ListBox2->move(kPaletteOut, ListBox2->y());
}

void EveryWordPanel::Timer4Timer() {
    // The end is tested before the step, so a list that went past 0 is put back exactly. If it
    // started at 255, 26 steps would bring it to -5 and the next tick would set it to 0.
    if (ListBox2->x() <= 0) {
        ListBox2->move(0, ListBox2->y());
        Timer4.stop();
    } else {
        ListBox2->move(ListBox2->x() - 10, ListBox2->y());
    }
}

void EveryWordPanel::Timer5Timer() {
    // The mirror of Timer4Timer: 26 steps lead from 0 to 260, and the tick after that stops the
    // timer.
    if (ListBox2->x() >= kPaletteOut) {
        ListBox2->move(kPaletteOut, ListBox2->y());
        Timer5.stop();
    } else {
        ListBox2->move(ListBox2->x() + 10, ListBox2->y());
    }
}

bool EveryWordPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBox2 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ListBox2DblClick();
            // The palette is leaving, so the keyboard moves to the sequence list instead of
            // staying in a list out of sight.
            ListBox_DoColorEveryWord->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (key == Qt::Key_Escape) {
            Timer4.stop();
            Timer5.start(); // out again, adding nothing
            ListBox_DoColorEveryWord->setFocus(Qt::TabFocusReason);
            // Consumed here, so the key reaches neither the palette list nor the panel behind it.
            return true;
        }
    }
    if (watched == ListBox2->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        Timer4.stop();
        Timer5.start(); // out again, adding nothing
        // The viewport never gets this press, so a right click does not change the palette's
        // current item.
        return true;
    }
    return SlidePanel::eventFilter(watched, event);
}
