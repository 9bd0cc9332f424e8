#pragma once
#include "platform/AnimationClock.h"

#include <QObject>

class QWidget;

// The fade of a window: its opacity is a byte that moves by 3 every millisecond, from 0 up to
// 255 (`Timer1`) or down to 0 (`Timer2`), so both ends are met exactly. The main window and
// every secondary window fade through this one routine; each says what happens at the ends.
class Fader : public QObject {
    Q_OBJECT
public:
    Fader(QWidget* window, AnimationClock& clock);

    int Opacity() const { return m_opacity; }
    void SetOpacity(int value);
    // From opacity 0 up.
    void StartFadeIn();
    // Stops a fade-in where it got and goes down from there.
    void StartFadeOut();

    AnimationTimer Timer1; // fade in
    AnimationTimer Timer2; // fade out

signals:
    void FadedIn();
    void FadedOut();

private:
    void Timer1Timer();
    void Timer2Timer();

    QWidget* m_window;
    int m_opacity = 255;
};
