#pragma once
#include "platform/CuePlayer.h"
#include "platform/IniFile.h"
#include "platform/ParametersFolder.h"
#include "platform/Text.h"

#include <QSize>
#include <QString>
#include <optional>
#include <vector>

class SoundPlayer;

// Every stored setting as a plain value. The settings have no home of their own in memory: the
// windows' controls hold the current values and make one of these to save, and `LoadSettings`
// makes one from the files for the windows to apply.
struct SettingsValues {
    QString fontName = QStringLiteral("Courier New"); // empty: no font chosen
    int fontSize = 10;
    int colorIndex = 0; // -1: no colour chosen
    int left = 0;
    int top = 0;
    bool soundEffects = true;
    bool closeConfirmation = true;
    // Nothing when the list's file is missing (on load) or the list is not to be written.
    std::optional<std::vector<Text>> templates;
    std::optional<std::vector<Text>> nicknames;
};

// The settings routines: parameters.ini, the two list files and the sound cues. Every call
// reads or writes the files afresh; errors (FileError) go to the caller's event boundary.
class Settings : public CuePlayer {
public:
    Settings(ParametersFolder folder, SoundPlayer& player);

    const ParametersFolder& Folder() const { return m_folder; }
    IniFile Ini() const;

    // Writes every key in its fixed order, then each list that holds an entry to its file. The
    // first failed write raises and stops the rest.
    void SaveSettings(const SettingsValues& values) const;
    // Reads every key (the position defaults to half the window's own size) and each list whose
    // file exists.
    SettingsValues LoadSettings(QSize windowSize) const;
    // Writes the two position keys alone.
    void SavePosition(int left, int top) const;
    // Reads the sound switch from the file on every call, so a saved change counts at once.
    void PlaySoundCue(std::string_view cue) const override;

    bool StoredSoundEffects() const;
    bool StoredCloseConfirmation() const;

private:
    ParametersFolder m_folder;
    SoundPlayer& m_player;
};
