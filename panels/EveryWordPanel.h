#pragma once
#include "components/SlidePanel.h"
#include "platform/TColor.h"

#include <vector>

class PaletteColors;
class Dialogs;
class EditorOperations;
class QListWidget;
class QRadioButton;

// The colour alternation panel: the sequence of colours the player composes from the palette
// list, which slides in over the whole panel with "+" and out again after a double click (which
// adds the name) or the right mouse button (which adds nothing), and the "Выполнить " button
// that colours the selection letter by letter or line by line.
class EveryWordPanel : public SlidePanel {
    Q_OBJECT
public:
    EveryWordPanel(QWidget* parent, EditorOperations& editor, const CuePlayer& cues,
                   Dialogs& dialogs, const PaletteColors& palette, AnimationClock& clock);

    std::vector<Text> Sequence() const;

    QRadioButton* RadioButtonRadugaWord;
    QRadioButton* RadioButtonRadugaLine;
    QListWidget* ListBox_DoColorEveryWord;
    QListWidget* ListBox2;
    QToolButton* SpeedButton1; // "Выполнить "
    QToolButton* SpeedButton3; // "+"
    QToolButton* SpeedButton4; // "-"
    QToolButton* SpeedButton5; // "X"
    AnimationTimer Timer4;     // the palette slides in
    AnimationTimer Timer5;     // the palette slides out

    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void ListBox2DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The palette left slid in when the panel closed is out of the way again.
    void Opening() override;

private:
    void Timer4Timer();
    void Timer5Timer();

    EditorOperations& m_editor;
    Dialogs& m_dialogs;
};
