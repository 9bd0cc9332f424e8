/*
 * Builds the replace panel and runs a replacement from its two text fields and its scope choice. A
 * click reads both fields through FieldText, calls ReplaceInEditor and reports the count with the
 * Replaced signal. The two local helpers give the captions and the input fields a common setup.
 */
#include "panels/ReplacePanel.h"

#include "platform/PixelFont.h"

#include "components/WindowParts.h"

#include "platform/Cp1251.h"
#include "platform/FieldText.h"
#include "platform/OneLineValidator.h"
#include "tools/Replace.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace {

const SlidePanel::Design kReplaceDesign = {
    "Panel_Replace", "Замена",       QRect(98, 11, 70, 22), "Label10",
    "zkBevel4",      "SpeedButton9", QPoint(126, 183),      458,
};

// The captions are longer than one line of the panel, so they wrap inside the given rectangle. The
// parent owns the label.
QLabel* SmallLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(PixelFont("Arial", 11));
    label->setWordWrap(true);
    label->setGeometry(geometry);
    return label;
}

QComboBox* Field(QWidget* parent, const char* name, QRect geometry) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // This must come before setValidator: the validator goes to the box's line edit, which exists
    // only once the box is editable.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert); // no history: only the typed text counts
    box->setValidator(new OneLineValidator(box));
    box->setGeometry(geometry);
    return box;
}

} // namespace

ReplacePanel::ReplacePanel(QWidget* parent, EditorOperations& editor, const CuePlayer& cues,
                           Dialogs& dialogs, AnimationClock& clock)
    : SlidePanel(parent, kReplaceDesign, cues, clock), m_editor(editor), m_dialogs(dialogs) {
    QLabel* what = SmallLabel(this, "Label9",
               QStringLiteral("укажите заменяемые данные - что нужно заменить в выбранном тексте"),
               QRect(12, 35, 233, 27));
    ComboBox_Replace1 = Field(this, "ComboBox_Replace1", QRect(12, 62, 233, 21));
    what->setBuddy(ComboBox_Replace1); // its name for a screen reader
    // The keyboard focus is in the inner line edit, not in the box, so the accessible name is set
    // there as well. lineEdit() would be null if Field had not made the box editable.
    ComboBox_Replace1->lineEdit()->setAccessibleName(QStringLiteral("Что заменить"));
    QLabel* with = SmallLabel(this, "Label11",
               QStringLiteral("укажите заменяющие данные - чем будут заменяться ранее "
                              "указанные заменяемые данные"),
               QRect(12, 84, 233, 41));
    ComboBox_Replace2 = Field(this, "ComboBox_Replace2", QRect(12, 125, 233, 21));
    with->setBuddy(ComboBox_Replace2);
    ComboBox_Replace2->lineEdit()->setAccessibleName(QStringLiteral("Чем заменить"));
    RadioButton_ReplaceSelect = new QRadioButton(QStringLiteral("в выделенном диапазоне"), this);
    RadioButton_ReplaceSelect->setObjectName(QStringLiteral("RadioButton_ReplaceSelect"));
    RadioButton_ReplaceSelect->setGeometry(12, 148, 200, 17);
    RadioButton_ReplaceAll = new QRadioButton(QStringLiteral("во всем тексте"), this);
    RadioButton_ReplaceAll->setObjectName(QStringLiteral("RadioButton_ReplaceAll"));
    RadioButton_ReplaceAll->setGeometry(12, 165, 110, 17);
    // The whole text is the default. The two buttons share a parent and so exclude each other,
    // which is why the click handler tests only this one.
    RadioButton_ReplaceAll->setChecked(true);
    SpeedButton8 =
        WindowButton(this, "SpeedButton8", QStringLiteral("Выполнить "), QRect(187, 183, 63, 25));
    SpeedButton8->setToolTip(QStringLiteral("Заменить в выделенном или во всём тексте"));
    connect(SpeedButton8, &QToolButton::clicked, this,
            [this] { Guarded([this] { SpeedButton8Click(); }); });
}

// Both fields are read before the editor is touched. If either gives no value, the text stays as
// it was and Replaced is not emitted.
void ReplacePanel::SpeedButton8Click() {
    const auto find = FieldText(ComboBox_Replace1->currentText(), m_dialogs);
    if (!find)
        return;
    const auto replacement = FieldText(ComboBox_Replace2->currentText(), m_dialogs);
    if (!replacement)
        return;
    // With the second button checked the scope is the selection; whether anything is selected is
    // not checked here.
    const int64_t count = ReplaceInEditor(
        m_editor, *find, *replacement,
        RadioButton_ReplaceAll->isChecked() ? ReplaceScope::WholeText : ReplaceScope::Selection);
    // Emitted for a count of zero too, so a listener can also tell that nothing was found.
    emit Replaced(count);
}
