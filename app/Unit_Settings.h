#pragma once
#include "app/SettingsControls.h"
#include "platform/IniFile.h"
#include "platform/ParametersFolder.h"

class SoundPlayer;

// The settings routines: parameters.ini, the two list files and the sound cues. Every call
// reads or writes the files afresh; errors (FileError) go to the caller's event boundary.
class Settings {
public:
    Settings(ParametersFolder folder, SoundPlayer& player);

    const ParametersFolder& Folder() const { return m_folder; }
    IniFile Ini() const;

    // Writes every key in its fixed order, then each list file whose list holds an entry.
    void SaveSettings(const SettingsControls& controls) const;
    void LoadSettings(SettingsControls& controls) const;
    // Writes the two position keys alone.
    void SavePosition(int left, int top) const;
    // Reads the sound switch from the file on every call, so a saved change counts at once.
    void PlaySoundCue(const QString& name) const;

    bool StoredSoundEffects() const;
    bool StoredCloseConfirmation() const;

private:
    ParametersFolder m_folder;
    SoundPlayer& m_player;
};
