/*
 * Runs a modal dialog's life from show to close: each show by the program centres it and starts
 * the fade-in, and BeginClose starts the fade-out. The dialog ends only when the fader signals
 * that opacity has reached 0.
 */
#include "components/FadeWindow.h"

#include "platform/PixelFont.h"

#include "components/zkBevel.h"
#include "platform/CueNames.h"
#include "platform/CuePlayer.h"
#include "platform/DrawEdge.h"

#include <QShowEvent>

FadeWindow::FadeWindow(QWidget* mainWindow, AnimationClock& clock, QSize clientSize, TColor color,
                       CloseFrom closeFrom)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint), m_fader(this, clock),
      Timer1(m_fader.Timer1), Timer2(m_fader.Timer2), m_main(mainWindow), m_closeFrom(closeFrom) {
    setModal(true);
    setFixedSize(clientSize);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(PixelFont("MS Sans Serif", 11));
    zkBevel1 = new TzkBevel(this);
    zkBevel1->setGeometry(rect());
    zkBevel1->lower();
    // A secondary window's frame does nothing with the mouse: clicks go through to whatever
    // lies under it, even where it is drawn over other controls.
    zkBevel1->setAttribute(Qt::WA_TransparentForMouseEvents);
    // reject() does nothing here, so this done() is what hides the window and ends its modal loop.
    connect(&m_fader, &Fader::FadedOut, this, [this] { done(QDialog::Accepted); });
}

void FadeWindow::PlayCue(std::string_view cue) const {
    if (m_cues)
        m_cues->PlaySoundCue(cue);
}

void FadeWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous shows come from the window system, such as a restore after minimizing; they must
    // not recentre the window or restart the fade from 0.
    if (e->spontaneous())
        return;
    if (m_main) {
        const QRect m = m_main->geometry();
        move(m.left() + m.width() / 2 - width() / 2, m.top() + m.height() / 2 - height() / 2);
    }
    PrepareOnShow();
    m_fader.StartFadeIn();
}

void FadeWindow::BeginClose() {
    if (!BeforeCloseCue())
        return;
    PlayCue(Cue::SHHOWW);
    // Closed mid-fade at 90, the window jumps to 255 and takes 85 steps; otherwise it fades from
    // 90 in 30.
    if (m_closeFrom == CloseFrom::FullOpacity)
        m_fader.SetOpacity(255);
    m_fader.StartFadeOut();
}
