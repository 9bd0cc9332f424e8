/*
 * Animates a tool panel's height with one timer and wires up its title and close button.
 * StartOpening and Close only choose a direction in `m_flag`, start the timer and play the cue;
 * Tick does the resizing and stops the timer at either end, so a movement can be reversed half-way
 * without further state. Derived panels join in through Opening, before the first step, and
 * Guarded, which wraps the work of their buttons.
 */
#include "components/SlidePanel.h"

#include "components/WindowParts.h"

#include "components/zkBevel.h"
#include "platform/CueNames.h"
#include "platform/CuePlayer.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <new>

SlidePanel::SlidePanel(QWidget* parent, const Design& design, const CuePlayer& cues,
                       AnimationClock& clock)
    : QWidget(parent), Timer(clock, 1), m_cues(cues), m_openLeft(design.openLeft) {
    setObjectName(QString::fromLatin1(design.name));
    setAutoFillBackground(true);
    // Before its first opening a panel is hidden and rolled up, so no open command of another
    // panel counts it as open.
    resize(kWidth, 0);
    Bevel = new TzkBevel(this);
    Bevel->setObjectName(QString::fromLatin1(design.bevelName));
    Bevel->setGeometry(1, 1, 255, 215);
    Title = new QLabel(QString::fromUtf8(design.title), this);
    Title->setObjectName(QString::fromLatin1(design.titleName));
    setAccessibleName(Title->text()); // a screen reader names the panel by its title
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(19);
    Title->setFont(titleFont);
    Title->setAttribute(Qt::WA_TranslucentBackground);
    Title->setGeometry(design.titleGeometry);
    // The label would otherwise get its own presses; the filter lets the panel turn them into
    // DragPressed.
    Title->installEventFilter(this);
    CloseButton = WindowButton(this, design.closeName, QStringLiteral("Закрыть"),
                               QRect(design.closePos, QSize(59, 25)));
    CloseButton->setToolTip(QStringLiteral("Закрыть панель"));
    connect(CloseButton, &QToolButton::clicked, this, &SlidePanel::Close);
    connect(&Timer, &AnimationTimer::timeout, this, &SlidePanel::Tick);
    hide();
}

// Only a failed allocation is caught, other exceptions pass through. Nothing is rolled back here,
// so the work itself must leave the text whole when it throws.
void SlidePanel::Guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::bad_alloc&) {
        emit OutOfMemory();
    }
}

void SlidePanel::StartOpening() {
    m_flag = 1;
    resize(kWidth, 0);
    move(m_openLeft, kTop);
    raise();
    // Runs with the flag already 1 and the height still 0, so the preparation is done before
    // anything shows.
    Opening();
    Timer.start();
    m_cues.PlaySoundCue(Cue::SHOW);
}

void SlidePanel::Close() {
    m_flag = 0;
    Timer.start();
    m_cues.PlaySoundCue(Cue::SHOW);
}

void SlidePanel::Tick() {
    if (m_flag == 1) {
        if (height() >= kHeight) {
            resize(kWidth, kHeight);
            Timer.stop();
        } else {
            resize(kWidth, height() + 10);
        }
        return;
    }
    // The step from 7 gives max(0, -3) = 0 and leaves the timer running; the following tick finds
    // 0 and stops it.
    if (height() > 0) {
        resize(kWidth, std::max(0, height() - 10));
    } else {
        resize(kWidth, 0);
        Timer.stop();
    }
}

void SlidePanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Going through click() keeps one closing path, and a disabled button ignores Escape too.
        CloseButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SlidePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Title && event->type() == QEvent::MouseButtonPress) {
        emit DragPressed(Title, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
