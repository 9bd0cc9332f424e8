/*
 * Builds the list numbering panel and passes the chosen style and the typed template to
 * NumberSelection. The constructor records each radio button with its style in one table, which
 * both the search for the chosen style and the mouse handling walk through. A mouse release on a
 * radio button goes through the event filter, which lets the button change state first and then
 * enables or disables the template field to match.
 */
#include "panels/NumberListPanel.h"

#include "components/WindowParts.h"

#include "platform/Cp1251.h"
#include "platform/DrawEdge.h"
#include "platform/FieldText.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

namespace {

const SlidePanel::Design kNumberListDesign = {
    "Panel_NumberList", "Оформление списком", QRect(29, 11, 194, 22), "Label8",
    "zkBevel3",         "SpeedButton7",       QPoint(126, 186),       436,
};

} // namespace

NumberListPanel::NumberListPanel(QWidget* parent, EditorOperations& editor, const CuePlayer& cues,
                                 Dialogs& dialogs, AnimationClock& clock)
    : SlidePanel(parent, kNumberListDesign, cues, clock), m_editor(editor), m_dialogs(dialogs) {
    auto* label7 = new QLabel(QStringLiteral("выберите вариант офомления списка"), this);
    label7->setObjectName(QStringLiteral("Label7"));
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    label7->setFont(small);
    label7->setGeometry(32, 31, 196, 14);
    // The group is exclusive by default, so at most one style is checked at a time.
    auto* group = new QButtonGroup(this);
    // Makes one radio button and enters it everywhere it has to be known: the event filter, the
    // group and m_styles. A button made without this helper would be missed by ChosenStyle and by
    // the template switching.
    auto radio = [&](const char* name, const QString& caption, QRect geometry, NumberStyle style) {
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(geometry);
        button->installEventFilter(this);
        group->addButton(button);
        m_styles.emplace_back(button, style);
        return button;
    };
    // None is chosen at start; a group of radio buttons may start so.
    RadioButton4 =
        radio("RadioButton4", QStringLiteral("1 2 3"), QRect(12, 48, 57, 17), NumberStyle::Plain);
    RadioButton5 = radio("RadioButton5", QStringLiteral("[1] [2] [3]"), QRect(88, 48, 65, 17),
                         NumberStyle::Brackets);
    RadioButton3 =
        radio("RadioButton3", QStringLiteral("***"), QRect(184, 48, 41, 17), NumberStyle::Stars);
    RadioButton1 =
        radio("RadioButton1", QStringLiteral("1. 2. 3."), QRect(12, 66, 57, 17), NumberStyle::Dots);
    RadioButton9 = radio("RadioButton9", QStringLiteral("№1 №2 №3"), QRect(88, 68, 89, 17),
                         NumberStyle::NumberSign);
    RadioButton6 =
        radio("RadioButton6", QStringLiteral("-"), QRect(184, 66, 41, 17), NumberStyle::Dash);
    RadioButton2 = radio("RadioButton2", QStringLiteral("1) 2) 3) "), QRect(12, 85, 57, 17),
                         NumberStyle::Parentheses);
    RadioButton8 =
        radio("RadioButton8", QStringLiteral("+"), QRect(184, 84, 41, 17), NumberStyle::Plus);
    RadioButton10 = radio("RadioButton10", QStringLiteral("формат ссылки на профиль игрока %ник%"),
                          QRect(12, 124, 238, 17), NumberStyle::ProfileLink);
    RadioButton7 = radio("RadioButton7", QStringLiteral("использовать run-time шаблон"),
                         QRect(12, 143, 185, 17), NumberStyle::RunTime);
    Edit_numberListRunTimeShablon = new QLineEdit(this);
    Edit_numberListRunTimeShablon->setObjectName(QStringLiteral("Edit_numberListRunTimeShablon"));
    Edit_numberListRunTimeShablon->setAccessibleName(QStringLiteral("Свой знак перед строкой"));
    Edit_numberListRunTimeShablon->setGeometry(32, 159, 217, 21);
    // No style is chosen yet, so the template field starts disabled and grey.
    SetTemplateEnabled(false);
    SpeedButton6 =
        WindowButton(this, "SpeedButton6", QStringLiteral("Выполнить "), QRect(187, 186, 63, 25));
    SpeedButton6->setToolTip(QStringLiteral("Пронумеровать выделенные строки"));
    connect(SpeedButton6, &QToolButton::clicked, this,
            [this] { Guarded([this] { SpeedButton6Click(); }); });
}

// Gives nullopt until a first style is chosen. That is an ordinary state, which SpeedButton6Click
// passes on to NumberSelection.
std::optional<NumberStyle> NumberListPanel::ChosenStyle() const {
    for (const auto& [button, style] : m_styles)
        if (button->isChecked())
            return style;
    return std::nullopt;
}

// The template is read whichever style is chosen. When FieldText gives no value, nothing is
// numbered.
void NumberListPanel::SpeedButton6Click() {
    const auto runTime = FieldText(Edit_numberListRunTimeShablon->text(), m_dialogs);
    if (runTime)
        NumberSelection(m_editor, ChosenStyle(), *runTime, m_dialogs);
}

// Changes the colour together with the enabled state. setColor without a colour group sets the
// role for all of them, so the grey also shows while the field is disabled.
void NumberListPanel::SetTemplateEnabled(bool on) {
    QPalette pal = Edit_numberListRunTimeShablon->palette();
    pal.setColor(QPalette::Base, on ? QColor(Qt::white) : ToQColor(clBtnFace));
    Edit_numberListRunTimeShablon->setPalette(pal);
    Edit_numberListRunTimeShablon->setEnabled(on);
}

// Asks the button instead of assuming a click: a press that is dragged off the button and released
// outside does not check it.
void NumberListPanel::RadioButton7MouseUp() {
    SetTemplateEnabled(RadioButton7->isChecked());
}

// Shared by all the radio buttons except RadioButton7, not just the one it is named after.
void NumberListPanel::RadioButton5MouseUp() {
    SetTemplateEnabled(false);
}

bool NumberListPanel::eventFilter(QObject* watched, QEvent* event) {
    // A mouse release: the button has taken it first, so it shows its new state.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (const auto& [button, style] : m_styles) {
            if (button != watched)
                continue;
            // The filter runs before the button sees the release, so isChecked() would still give
            // the old state. The cast is needed because event() is protected in the button classes
            // but public in QObject; the call is virtual and still reaches the button's own
            // handler.
            static_cast<QObject*>(button)->event(event); // the click first
            if (button == RadioButton7)
                RadioButton7MouseUp();
            else
                RadioButton5MouseUp();
            // The button has already had this event, and returning false would deliver the same
            // release to it a second time.
            return true;
        }
    }
    return SlidePanel::eventFilter(watched, event);
}
