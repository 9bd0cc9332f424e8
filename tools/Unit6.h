#pragma once
#include "components/FadeWindow.h"

#include <functional>

class Dialogs;
class EditorOperations;
class QLabel;
class QLineEdit;
class QToolButton;

// The delete-lines window: deletes every selected line of the editor that holds the text of
// `Edit1`, case-sensitively, and says how many went. It lives for the whole run, so what was
// typed into `Edit1` is still there at the next opening.
class TForm_DelLine : public FadeWindow {
    Q_OBJECT
public:
    TForm_DelLine(QWidget* mainWindow, AnimationClock& clock, std::function<QPixmap()> headerPicture,
                  EditorOperations& editor, Dialogs& dialogs);

    QLabel* Image2;
    QLineEdit* Edit1;
    QToolButton* SpeedButton1; // "удалить"
    QToolButton* SpeedButton3; // "закрыть окно"

    void SpeedButton1Click();

protected:
    void PrepareOnShow() override;

private:
    std::function<QPixmap()> m_headerPicture;
    EditorOperations& m_editor;
    Dialogs& m_dialogs;
};
