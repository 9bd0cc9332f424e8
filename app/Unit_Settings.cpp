/*
 * Saves and loads the settings rows ahead of the list files, so a FileError from the settings
 * leaves the lists unwritten.
 */
#include "app/Unit_Settings.h"

#include "lists/QuickListStore.h"
#include "platform/SoundPlayer.h"

void SaveSettings(const SettingsStore& settings, QuickListStore& lists) {
    settings.Save(DesignSettings::kRows);
    lists.SaveToFiles();
}

void LoadSettings(SettingsStore& settings, QuickListStore& lists, QSize windowSize) {
    settings.Load(DesignSettings::kRows, windowSize);
    lists.LoadFromFiles();
}

void SoundCues::PlaySoundCue(std::string_view cue) const {
    // The length is passed along because a string_view need not end in a null character.
    if (m_settings.ReadStored(DesignSettings::kSound))
        m_player.Play(QString::fromLatin1(cue.data(), static_cast<qsizetype>(cue.size())));
}
