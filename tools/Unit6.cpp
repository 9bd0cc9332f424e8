/*
 * Lays out a fixed-size window with one text field and passes what was typed there to the
 * line-deleting routine. The constructor creates the widgets and connects the buttons; each
 * showing then refreshes the header picture, stacking order and focus. A click reads the field and
 * works on the editor's current selection, so the editor and dialogs, held by reference, must
 * outlive the window.
 */
#include "tools/Unit6.h"

#include "components/WindowParts.h"
#include "components/zkBevel.h"
#include "platform/Cp1251.h"
#include "platform/DrawEdge.h"
#include "platform/FieldText.h"
#include "platform/OneLineValidator.h"
#include "tools/LineTools.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TForm_DelLine::TForm_DelLine(QWidget* mainWindow, AnimationClock& clock,
                             std::function<QPixmap()> headerPicture, EditorOperations& editor,
                             Dialogs& dialogs)
    : FadeWindow(mainWindow, clock, QSize(453, 425), kWindowColor, CloseFrom::FullOpacity),
      m_headerPicture(std::move(headerPicture)), m_editor(editor), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("Form_DelLine"));
    // Titled for a screen reader; the window itself shows no title bar.
    setAccessibleName(QStringLiteral("Удалить строки"));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(3, 3, 447, 121);
    Image2->setScaledContents(true);
    HeaderCaption(this, "Label1", QStringLiteral("Обработка текста"), "Times New Roman", 40,
                  ToQColor(cl3DLight), QPoint(18, 14));
    auto* label2 = HeaderCaption(this, "Label2", QStringLiteral("Удалить строки из поля"), "Arial",
                                 24, ToQColor(clYellow), QPoint(0, 78));
    // Placed only now because the x depends on the caption's width: at 200 pixels wide it starts
    // at 229 and ends at 429, 24 short of the window's right edge.
    label2->move(453 - 24 - label2->width(), 78);

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    group->setGeometry(10, 140, 433, 110);
    auto* label3 =
        new QLabel(QStringLiteral("удалить строки, в которых есть символ/слово:"), group);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setGeometry(12, 18, 400, 16);
    Edit1 = new QLineEdit(group);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(12, 40, 409, 21);
    Edit1->setValidator(new OneLineValidator(Edit1));
    SpeedButton1 =
        WindowButton(group, "SpeedButton1", QStringLiteral("удалить"), QRect(340, 72, 81, 24));
    SpeedButton3 =
        WindowButton(this, "SpeedButton3", QStringLiteral("закрыть окно"), QRect(362, 395, 85, 24));
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm_DelLine::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm_DelLine::BeginClose);
}

void TForm_DelLine::PrepareOnShow() {
    // Asked for at each showing, so a picture changed since the last one is picked up.
    Image2->setPixmap(m_headerPicture());
    Image2->lower();
    zkBevel1->lower();
    Edit1->setFocus();
}

void TForm_DelLine::SpeedButton1Click() {
    // Without a value from FieldText the click ends here, leaving the text untouched. An empty
    // needle that gets through matches no line, so a selection stays whole and 0 is reported.
    if (const auto needle = FieldText(Edit1->text(), m_dialogs))
        DeleteSelectedLines(m_editor, *needle, m_dialogs);
}
