#pragma once
#include "components/FadeWindow.h"

#include <QPixmap>
#include <functional>

class Dialogs;
class QLabel;
class QToolButton;
class QuickListStore;
class SettingsStore;
class TzkCheckBox;

// The settings window: the two options (sound effects, confirm closing) as check boxes. Each
// opening shows the values stored in the file; a click changes the option at once; "закрыть
// окно" saves all settings before its cue, so a sound switch just turned off already silences
// it, and a failed save keeps the window open.
class TForm_Settings : public FadeWindow {
    Q_OBJECT
public:
    // `lists` are written with the settings, as SaveSettings does.
    TForm_Settings(QWidget* mainWindow, AnimationClock& clock, SettingsStore& settings,
                   QuickListStore& lists, Dialogs& dialogs,
                   std::function<QPixmap()> headerPicture = {});

    bool SoundEffects() const;
    bool CloseConfirmation() const;

    QLabel* Image2;
    TzkCheckBox* zkCheckBox_SoundEffect;
    TzkCheckBox* zkCheckBox_OnCloseDialog;
    QToolButton* SpeedButton1;

protected:
    void PrepareOnShow() override;
    bool BeforeCloseCue() override;

private:
    SettingsStore& m_settings;
    QuickListStore& m_lists;
    Dialogs& m_dialogs;
    std::function<QPixmap()> m_headerPicture;
};
