#pragma once
#include "components/FadeWindow.h"

class QCheckBox;

// The settings window: the in-memory home of the two options (sound effects, confirm closing).
// Its full layout arrives with the secondary-windows work; the two options live here already,
// so that the settings routines read and fill them.
class TForm_Settings : public FadeWindow {
    Q_OBJECT
public:
    explicit TForm_Settings(QWidget* mainWindow);

    bool SoundEffects() const;
    void SetSoundEffects(bool on);
    bool CloseConfirmation() const;
    void SetCloseConfirmation(bool on);

private:
    QCheckBox* zkCheckBox_SoundEffect;
    QCheckBox* zkCheckBox_OnCloseDialog;
};
