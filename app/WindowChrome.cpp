/*
 * Starts a window move or resize through the window system and falls back to tracking the mouse on
 * the pressed widget. Both routes end in UserMoveEnded: the fallback emits it on button release,
 * the system route once the settle timer runs out.
 */
#include "app/WindowChrome.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowChrome::WindowChrome(QWidget* window) : QObject(window), m_window(window) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(300);
    connect(&m_settle, &QTimer::timeout, this, &WindowChrome::UserMoveEnded);
    m_window->installEventFilter(this);
}

void WindowChrome::StartMove(QWidget* pressed, QPoint globalPos) {
    Begin(Mode::Move, pressed, globalPos);
}

void WindowChrome::StartResize(QWidget* pressed, QPoint globalPos) {
    Begin(Mode::Resize, pressed, globalPos);
}

// In the fallback, the pressed widget must not be the window itself, because eventFilter handles
// the window's events first and never reaches the drag code for them.
void WindowChrome::Begin(Mode mode, QWidget* pressed, QPoint globalPos) {
    QWindow* handle = m_window->windowHandle();
    const bool system =
        handle && (mode == Mode::Move ? handle->startSystemMove()
                                      : handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge));
    // The mode stays None here, which lets eventFilter run the settle timer and keeps Dragging()
    // false.
    if (system)
        return; // the window system reports the moves; they settle into an end

    m_mode = mode;
    m_pressed = pressed;
    m_pressGlobal = globalPos;
    m_startGeometry = m_window->geometry();
    pressed->installEventFilter(this);
}

// The pointer is null if the widget was destroyed during the drag, hence the test.
void WindowChrome::Finish() {
    if (m_pressed)
        m_pressed->removeEventFilter(this);
    m_pressed = nullptr;
    m_mode = Mode::None;
    emit UserMoveEnded();
}

bool WindowChrome::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        // However the window was moved or sized (the system's loops, its keyboard commands), the
        // change has ended once no further one follows for a moment.
        if (m_mode == Mode::None &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            m_settle.start();
        return false;
    }
    if (watched != m_pressed || m_mode == Mode::None)
        return false;
    if (event->type() == QEvent::MouseMove) {
        // Measured from the press point and applied to the starting geometry, so rounding or
        // clamping never accumulates.
        const QPoint delta =
            static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_pressGlobal;
        if (m_mode == Mode::Move) {
            m_window->move(m_startGeometry.topLeft() + delta);
        } else {
            // A floor of 100 by 60 applies even if the window's own minimum is smaller: 800 by 600
            // dragged by (-750, -20) gives 50 by 580, widened to 100 by 580.
            const QSize min = m_window->minimumSize().expandedTo(QSize(100, 60));
            m_window->resize(
                QSize(m_startGeometry.width() + delta.x(), m_startGeometry.height() + delta.y())
                    .expandedTo(min));
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        Finish();
        return true;
    }
    return false;
}
