/*
 * Steps a window's opacity by 3 per tick, one timer raising the shared m_opacity, the other
 * lowering it, each signalling at its end.
 */
#include "components/Fader.h"

#include <QGuiApplication>
#include <QWidget>

Fader::Fader(QWidget* window, AnimationClock& clock)
    : QObject(window), Timer1(clock, 1), Timer2(clock, 1), m_window(window) {
    connect(&Timer1, &AnimationTimer::timeout, this, &Fader::Timer1Timer);
    connect(&Timer2, &AnimationTimer::timeout, this, &Fader::Timer2Timer);
}

void Fader::SetOpacity(int value) {
    m_opacity = value;
    m_window->setWindowOpacity(value / 255.0);
    // A step made from a timer may not reach the X server while the program is otherwise idle.
    QGuiApplication::sync();
}

void Fader::StartFadeIn() {
    SetOpacity(0);
    Timer1.start();
}

void Fader::StartFadeOut() {
    // Left running, the fade-in would cancel each step down.
    Timer1.stop();
    Timer2.start();
}

void Fader::Timer1Timer() {
    // Tested by equality, so values must stay multiples of 3: 85 steps reach 255, the next tick
    // signals.
    if (m_opacity != 255) {
        SetOpacity(m_opacity + 3);
        return;
    }
    Timer1.stop();
    emit FadedIn();
}

void Fader::Timer2Timer() {
    if (m_opacity != 0) {
        SetOpacity(m_opacity - 3);
        return;
    }
    Timer2.stop();
    emit FadedOut();
}
