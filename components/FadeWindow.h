#pragma once
#include "components/Fader.h"
#include "platform/TColor.h"

#include <QDialog>
#include <QPointer>
#include <string_view>

class CuePlayer;
class TzkBevel;

// A borderless secondary window that fades in when shown and out when its close button is
// pressed, by steps of 3 of a byte opacity every millisecond. It is shown modally, centred on
// the main window every time, and only ever hidden, never destroyed.
class FadeWindow : public QDialog {
    Q_OBJECT
    Fader m_fader; // before the timers that refer into it

public:
    // Whether the close button first sets full opacity or fades from where the fade-in got.
    enum class CloseFrom { CurrentOpacity, FullOpacity };

    FadeWindow(QWidget* mainWindow, AnimationClock& clock, QSize clientSize, TColor color,
               CloseFrom closeFrom);

    int Opacity() const { return m_fader.Opacity(); }
    bool FadingIn() const { return Timer1.isActive(); }
    bool FadingOut() const { return Timer2.isActive(); }
    // Where the cues go; set by the owner, since cues obey the stored settings.
    void SetCuePlayer(const CuePlayer* cues) { m_cues = cues; }
    void PlayCue(std::string_view cue) const;

    AnimationTimer& Timer1; // fade in
    AnimationTimer& Timer2; // fade out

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

    QWidget* MainWindow() const { return m_main; }

private:
    QPointer<QWidget> m_main;
    CloseFrom m_closeFrom;
    const CuePlayer* m_cues = nullptr;
};
