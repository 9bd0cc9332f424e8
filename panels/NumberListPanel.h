#pragma once
#include "components/SlidePanel.h"
#include "markup/ListNumbering.h"

#include <optional>

class Dialogs;
class EditorOperations;
class QLineEdit;
class QRadioButton;

// The list numbering panel: ten styles to choose from, a run-time template that can be typed
// only while its style is chosen with the mouse, and the "Выполнить " button.
class NumberListPanel : public SlidePanel {
    Q_OBJECT
public:
    NumberListPanel(QWidget* parent, EditorOperations& editor, const CuePlayer& cues,
                    Dialogs& dialogs, AnimationClock& clock);

    std::optional<NumberStyle> ChosenStyle() const;

    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QRadioButton* RadioButton7;
    QRadioButton* RadioButton8;
    QRadioButton* RadioButton9;
    QRadioButton* RadioButton10;
    QLineEdit* Edit_numberListRunTimeShablon;
    QToolButton* SpeedButton6; // "Выполнить "

    void SpeedButton6Click();
    void RadioButton7MouseUp();
    void RadioButton5MouseUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetTemplateEnabled(bool on);

    EditorOperations& m_editor;
    Dialogs& m_dialogs;
    std::vector<std::pair<QRadioButton*, NumberStyle>> m_styles;
};
