#pragma once
#include "components/SlidePanel.h"

class Dialogs;
class EditorOperations;
class QComboBox;
class QRadioButton;

// The replace panel: what to find and what to put instead, typed as they are (the fields keep
// no history), in the selection or in the whole text.
class ReplacePanel : public SlidePanel {
    Q_OBJECT
public:
    ReplacePanel(QWidget* parent, EditorOperations& editor, const CuePlayer& cues, Dialogs& dialogs,
                 AnimationClock& clock);

    QComboBox* ComboBox_Replace1;
    QComboBox* ComboBox_Replace2;
    QRadioButton* RadioButton_ReplaceSelect;
    QRadioButton* RadioButton_ReplaceAll;
    QToolButton* SpeedButton8; // "Выполнить "

    void SpeedButton8Click();

signals:
    // After every replace: how many places it replaced.
    void Replaced(qint64 count);

private:
    EditorOperations& m_editor;
    Dialogs& m_dialogs;
};
