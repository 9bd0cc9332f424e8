#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>

class QWidget;

// Moves and resizes a frameless window as the system's caption drag and bottom-right corner
// drag would: through the window system where it offers them, otherwise by a drag of our own
// on the widget that was pressed. Tells when a move or resize has ended (the owner tells its
// own changes from the user's).
class WindowChrome : public QObject {
    Q_OBJECT
public:
    explicit WindowChrome(QWidget* window);

    void StartMove(QWidget* pressed, QPoint globalPos);
    void StartResize(QWidget* pressed, QPoint globalPos);
    bool Dragging() const { return m_mode != Mode::None; }

signals:
    void UserMoveEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { None, Move, Resize };
    void Begin(Mode mode, QWidget* pressed, QPoint globalPos);
    void Finish();

    QWidget* m_window;
    QPointer<QWidget> m_pressed;
    Mode m_mode = Mode::None;
    QPoint m_pressGlobal;
    QRect m_startGeometry;
    // The window system runs its own loop and only reports moves: the move has ended once
    // they stop coming.
    QTimer m_settle;
};
