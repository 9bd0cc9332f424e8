#pragma once
#include "platform/TColor.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

class TzkBevel;

// A borderless secondary window that fades in when shown and out when its close button is
// pressed, by steps of 3 of a byte opacity every millisecond. It is shown modally, centred on
// the main window every time, and only ever hidden, never destroyed.
class FadeWindow : public QDialog {
    Q_OBJECT
public:
    // Whether the close button first sets full opacity or fades from where the fade-in got.
    enum class CloseFrom { CurrentOpacity, FullOpacity };

    FadeWindow(QWidget* mainWindow, QSize clientSize, TColor color, CloseFrom closeFrom);

    int Opacity() const { return m_opacity; }
    bool FadingIn() const { return Timer1.isActive(); }
    bool FadingOut() const { return Timer2.isActive(); }
    // Plays the closing cue; set by the owner, since cues obey the stored settings.
    std::function<void(const QString&)> playCue;

    QTimer Timer1; // fade in
    QTimer Timer2; // fade out

    // The close button's work: the window's own step (which may keep the window open), the
    // cue, then the fade-out.
    void BeginClose();

protected:
    // The window's own preparation when it is shown (after centring, before the fade-in).
    virtual void PrepareOnShow() {}
    // Work the close button does before the cue; false stops the close.
    virtual bool BeforeCloseCue() { return true; }
    void showEvent(QShowEvent* e) override;
    void reject() override {} // Escape does not close: only the close button does
    TzkBevel* zkBevel1;

private:
    void SetOpacity(int value);
    void Timer1Timer();
    void Timer2Timer();

    QPointer<QWidget> m_main;
    CloseFrom m_closeFrom;
    int m_opacity = 255;
};
