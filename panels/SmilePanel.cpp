#include "panels/SmilePanel.h"

#include "markup/Smileys.h"

#include "platform/Cp1251.h"
#include "platform/SharpPicture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>

namespace {

const SlidePanel::Design kSmileDesign = {
    "Panel_Smile", "Смайлы",        QRect(99, 11, 71, 22), "Label13",
    "zkBevel5",    "SpeedButton11", QPoint(190, 183),      482,
};

QString Name(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

SmilePanel::SmilePanel(QWidget* parent, EditorOperations& editor, const CuePlayer& cues,
                       AnimationClock& clock)
    : SlidePanel(parent, kSmileDesign, cues, clock), m_editor(editor), m_cues(cues) {
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(16, 40, 233, 137);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setFocusPolicy(Qt::NoFocus); // a click on a smiley leaves the keyboard alone
    // The pictures' places are made here, in the viewport from the start, so that they stand
    // in the window's Tab order where the panel's controls are.
    m_content = new QWidget(ScrollBox1->viewport());
    auto* content = m_content;
    QPalette pal = content->palette();
    pal.setColor(QPalette::Window, QColor(0, 102, 102)); // 6710784, $666600
    content->setPalette(pal);
    content->setAutoFillBackground(true);
    content->resize(233, 137);
    Image16 = new QLabel(content);
    Image16->setObjectName(QStringLiteral("Image16"));
    Image16->setAccessibleName(QStringLiteral("Смайлы"));
    Image16->setScaledContents(true);
    Image16->setGeometry(0, 0, 233, 137);
    for (const Smiley& s : Smileys::kAll) {
        auto* picture = new QLabel(content);
        picture->setObjectName(Name(s.picture));
        picture->setGeometry(s.x, s.y, s.width, s.height);
        picture->setAttribute(Qt::WA_TranslucentBackground);
        picture->setCursor(Qt::PointingHandCursor);
        // The code it inserts, when the pointer rests on it, and as a screen reader names it.
        picture->setToolTip(Cp1251::ToUnicode(s.code));
        picture->setAccessibleName(Cp1251::ToUnicode(s.code));
        // Reached by Tab (a click still leaves the keyboard in the editor); Enter or Space
        // inserts it.
        picture->setFocusPolicy(Qt::TabFocus);
        picture->installEventFilter(this);
        Pictures.push_back(picture);
    }
}

void SmilePanel::ShowPictures() {
    // What only a shown panel needs: the scroll box's hold on its content (which polishes it
    // whole), the focused picture's frame and the pictures themselves.
    for (QLabel* picture : Pictures)
        picture->setStyleSheet(QStringLiteral("QLabel:focus { border: 1px dotted black; }"));
    ScrollBox1->setWidget(m_content);
    Image16->setPixmap(SharpPicture(QStringLiteral(":/smileys/Image16.png")));
    for (QLabel* picture : Pictures)
        picture->setPixmap(
            SharpPicture(QStringLiteral(":/smileys/%1.png").arg(picture->objectName())));
}

void SmilePanel::showEvent(QShowEvent* event) {
    if (!m_picturesShown) {
        m_picturesShown = true;
        ShowPictures();
    }
    SlidePanel::showEvent(event);
}

bool SmilePanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (size_t i = 0; i < Pictures.size(); ++i)
            if (Pictures[i] == watched &&
                (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
                InsertSmiley(m_editor, Smileys::kAll[i].code, m_cues);
                return true;
            }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        for (size_t i = 0; i < Pictures.size(); ++i) {
            if (Pictures[i] != watched)
                continue;
            if (me->button() == Qt::LeftButton &&
                Pictures[i]->rect().contains(me->position().toPoint()))
                InsertSmiley(m_editor, Smileys::kAll[i].code, m_cues);
            return true;
        }
    }
    return SlidePanel::eventFilter(watched, event);
}
