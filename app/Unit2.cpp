#include "app/Unit2.h"

#include "components/WindowParts.h"
#include "components/zkBevel.h"
#include "platform/DrawEdge.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <algorithm>

namespace {
constexpr int kRightMargin = 551 - 12; // the captions' right edge, inside the frame
} // namespace

TForm_About::TForm_About(QWidget* mainWindow, AnimationClock& clock, const QPixmap& header)
    : FadeWindow(mainWindow, clock, QSize(551, 367), clBtnFace, CloseFrom::CurrentOpacity) {
    setObjectName(QStringLiteral("Form_About"));
    // Titled for a screen reader; the window itself shows no title bar.
    setAccessibleName(QStringLiteral("О программе"));
    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(0, -88, 551, 281);
    image1->setScaledContents(true);
    image1->setPixmap(header);
    const QColor light = ToQColor(cl3DLight), yellow = ToQColor(clYellow);
    HeaderCaption(this, "Label1", QStringLiteral("Ornivo"), "Times New Roman", 53, light,
                  QPoint(12, 27));
    // Anchored to the right: where the stand-in font draws wider than the designed one, a
    // caption keeps its right margin inside the frame instead of running under it.
    for (QLabel* caption :
         {HeaderCaption(this, "Label2", QStringLiteral("Автоматизированная"), "Arial", 33, yellow,
                        QPoint(226, 87)),
          HeaderCaption(this, "Label3", QStringLiteral("информационная система"), "Arial", 33,
                        yellow, QPoint(148, 123)),
          HeaderCaption(this, "Label4", QStringLiteral("для редактирования и оформления текста"),
                        "Arial", 20, light, QPoint(153, 159))})
        caption->move(std::min(caption->x(), kRightMargin - caption->width()), caption->y());
    const QColor teal = ToQColor(clTeal);
    HeaderCaption(this, "Label5", QStringLiteral("Разработка:"), "Arial", 13, Qt::black,
                  QPoint(238, 207), true);
    HeaderCaption(this, "Label6", QStringLiteral("команда Ornivo"), "Arial", 13, teal,
                  QPoint(441, 207), true);
    HeaderCaption(this, "Label7", QStringLiteral("2026"), "Arial", 13, teal, QPoint(441, 223),
                  true);
    auto* notice = new QPlainTextEdit(this);
    notice->setObjectName(QStringLiteral("Memo1"));
    notice->setGeometry(8, 248, 537, 89);
    notice->setReadOnly(true);
    notice->setPlainText(QStringLiteral(
        "Ornivo помогает игрокам оформлять сообщения для чата, форума и подарков: жирный, "
        "курсив, подчёркивание и цвета строк, чередование цветов, списки, смайлы, шаблоны и "
        "ники. Текст уходит в игру через буфер обмена или файл. Программа бесплатна; "
        "используйте её на свой страх и риск."));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("закрыть"));
    SpeedButton1->setGeometry(473, 341, 73, 22);
    SpeedButton1->setFocusPolicy(Qt::TabFocus); // a click takes no focus; Tab reaches it
    SpeedButton1->setAutoRaise(true); // flat: a frame only under the pointer
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm_About::BeginClose);
    image1->lower();
    zkBevel1->raise(); // its frame over the picture, which reaches the window's edges
}
