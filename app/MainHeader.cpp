/*
 * Builds a black strip of fixed height from a stretched picture, four labels and two small
 * clickable pictures, placed by hand without a layout. The constructor makes the children and
 * watches their events, resizeEvent places them, and eventFilter turns presses and releases on
 * them into signals for the owner. The large picture is fetched late, on the first show or the
 * first call of Picture, whichever comes first.
 */
#include "app/MainHeader.h"

#include "app/ImageList.h"
#include "platform/DrawEdge.h"
#include "platform/PixelFont.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr int kHeaderHeight = 121;
constexpr int kDesignedHeaderWidth = 744;

// The label is sized to its text at once: no layout will do it, and resizeEvent needs the final
// width to align the right edge.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                  TColor color) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ToQColor(color));
    label->setPalette(pal);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    return label;
}

} // namespace

MainHeader::MainHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel1"));
    setFixedHeight(kHeaderHeight);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // Without this the palette's black would not be painted, and it is what shows until the
    // picture is taken.
    setAutoFillBackground(true);
    // Made before its siblings, so they stack above it; created later, it would cover the labels
    // and buttons.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Ornivo"));
    Image1->setScaledContents(true);
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Ornivo"), PixelFont("Times New Roman", 53),
                       cl3DLight);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Автоматизированная"), PixelFont("Arial", 33),
                       clYellow);
    Label3 = MakeLabel(this, "Label3", QStringLiteral("информационная система"),
                       PixelFont("Arial", 33), clYellow);
    Label4 = MakeLabel(this, "Label4", QStringLiteral("для редактирования и оформления текста"),
                       PixelFont("Arial", 20), cl3DLight);
    Label1->move(20, 19);
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAccessibleName(QStringLiteral("Развернуть или восстановить окно"));
    Image2->setPixmap(ImageList::MaximizeButton());
    Image3 = new QLabel(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setAccessibleName(QStringLiteral("Закрыть программу"));
    Image3->setPixmap(ImageList::CloseButton());
    for (QLabel* picture : {Image2, Image3}) {
        picture->setFixedSize(16, 16);
        picture->setCursor(Qt::PointingHandCursor);
    }
    // Mouse events go to the child under the pointer, so the header has to filter them there.
    for (QWidget* child :
         std::initializer_list<QWidget*>{Image1, Label1, Label2, Label3, Label4, Image2, Image3})
        child->installEventFilter(this);
}

void MainHeader::TakePicture() const {
    if (m_pictureTaken)
        return;
    // Header hands over the finished background reading only once; a second call would read the
    // file again. The flag is mutable because the const Picture may be the first to ask.
    m_pictureTaken = true;
    Image1->setPixmap(ImageList::Header());
}

QPixmap MainHeader::Picture() const {
    TakePicture();
    return Image1->pixmap();
}

void MainHeader::showEvent(QShowEvent* e) {
    TakePicture();
    QWidget::showEvent(e);
}

void MainHeader::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Image1->setGeometry(rect());
    // The growth over the designed width moves everything on the right by the same amount. At a
    // width of 1000 the shift is 256: the labels end at 970, 30 pixels from the edge, and the two
    // pictures start at 950 and 976. A narrower header gives a negative shift.
    const int shift = width() - kDesignedHeaderWidth;
    const int right = kDesignedHeaderWidth - 30 + shift;
    Label2->move(right - Label2->width(), 2);
    Label3->move(right - Label3->width(), 38);
    Label4->move(right - Label4->width(), 74);
    Image2->move(694 + shift, 101);
    Image3->move(720 + shift, 101);
    // Sent after the moves, so a listener reads the new positions.
    emit Resized();
}

bool MainHeader::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseButtonPress &&
        (widget == Image1 || widget == Label1 || widget == Label2 || widget == Label3 ||
         widget == Label4)) {
        // Any button drags, as a press on a caption would.
        emit DragPressed(widget, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && (widget == Image2 || widget == Image3)) {
        auto* me = static_cast<QMouseEvent*>(event);
        // The child that was pressed gets the release even when the pointer has left it, so the
        // rectangle test lets the player cancel a click by sliding off before letting go.
        if (me->button() == Qt::LeftButton && widget->rect().contains(me->position().toPoint())) {
            if (widget == Image2)
                emit MaximizeClicked();
            else
                emit CloseClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
