#include "components/FadeWindow.h"

#include "components/zkBevel.h"
#include "platform/DrawEdge.h"

#include <QGuiApplication>
#include <QShowEvent>

FadeWindow::FadeWindow(QWidget* mainWindow, QSize clientSize, TColor color, CloseFrom closeFrom)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint), m_main(mainWindow),
      m_closeFrom(closeFrom) {
    setModal(true);
    setFixedSize(clientSize);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    zkBevel1 = new TzkBevel(this);
    zkBevel1->setGeometry(rect());
    zkBevel1->lower();
    Timer1.setInterval(1);
    Timer2.setInterval(1);
    connect(&Timer1, &QTimer::timeout, this, &FadeWindow::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &FadeWindow::Timer2Timer);
}

void FadeWindow::SetOpacity(int value) {
    m_opacity = value;
    setWindowOpacity(value / 255.0);
    // A step made from a timer may not reach the X server while the program is otherwise idle.
    QGuiApplication::sync();
}

void FadeWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    if (m_main) {
        const QRect m = m_main->geometry();
        move(m.left() + m.width() / 2 - width() / 2, m.top() + m.height() / 2 - height() / 2);
    }
    PrepareOnShow();
    SetOpacity(0);
    Timer1.start();
}

void FadeWindow::Timer1Timer() {
    if (m_opacity == 255)
        Timer1.stop();
    else
        SetOpacity(m_opacity + 3);
}

void FadeWindow::BeginClose() {
    if (!BeforeCloseCue())
        return;
    if (playCue)
        playCue(QStringLiteral("SHHOWW"));
    if (m_closeFrom == CloseFrom::FullOpacity)
        SetOpacity(255);
    Timer1.stop();
    Timer2.start();
}

void FadeWindow::Timer2Timer() {
    if (m_opacity != 0) {
        SetOpacity(m_opacity - 3);
        return;
    }
    Timer2.stop();
    done(QDialog::Accepted);
}
