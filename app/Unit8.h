#pragma once
#include "components/FadeWindow.h"

#include <QPixmap>
#include <functional>

class QLabel;
class QToolButton;
class TzkCheckBox;

// The settings window: the in-memory home of the two options (sound effects, confirm closing).
// Each opening shows the stored values; "закрыть окно" saves all settings before its cue, so a
// sound switch just turned off already silences it.
class TForm_Settings : public FadeWindow {
    Q_OBJECT
public:
    TForm_Settings(QWidget* mainWindow, AnimationClock& clock);

    bool SoundEffects() const;
    void SetSoundEffects(bool on);
    bool CloseConfirmation() const;
    void SetCloseConfirmation(bool on);

    // Set by the owner: the main window's header picture, the stored options, and the save.
    std::function<QPixmap()> headerPicture;
    std::function<std::pair<bool, bool>()> storedOptions; // sound, confirm
    std::function<bool()> saveSettings;

    QLabel* Image2;
    TzkCheckBox* zkCheckBox_SoundEffect;
    TzkCheckBox* zkCheckBox_OnCloseDialog;
    QToolButton* SpeedButton1;

protected:
    void PrepareOnShow() override;
    bool BeforeCloseCue() override;
};
