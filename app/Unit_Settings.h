#pragma once
#include <optional>
#include "platform/CuePlayer.h"
#include "platform/IniFile.h"
#include "platform/ParametersFolder.h"
#include "platform/Text.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <span>

class QuickListStore;
class SoundPlayer;

// Every stored setting of parameters.ini, as plain values.
struct SettingsValues {
    QString fontName = QStringLiteral("Courier New"); // empty: no font chosen
    int fontSize = 10;
    int colorIndex = 0; // -1: no colour chosen
    int left = 0;
    int top = 0;
    bool soundEffects = true;
    bool closeConfirmation = true;
};

// One stored setting: where it lives, its default on read and the range a read value is held
// to. The table of them is in the order SaveSettings writes them.
struct SettingEntry {
    enum Kind : uint8_t { Name, Number, Flag };
    const char* section; // code page 1251
    const char* key;
    Kind kind;
    QString SettingsValues::*name;
    int SettingsValues::*number;
    bool SettingsValues::*flag;
    const char* defaultName;
    int defaultValue; // for the position: kHalfWindow
    int min, max;
    static constexpr int kHalfWindow = -1000000; // half the main window's own size
};

// The live preview's state, in a section of the program's own.
struct PreviewSettings {
    bool open = false;
    int width = 360;
    int height = 480;
    bool dark = true;
};

// The character limits checked in "Вид → количество символов", in a section of the program's
// own; absent until the player first changes one.
struct LimitSettings {
    bool gift = false; // 201
    bool chat = false; // 451
    bool forum = false; // 4096
    bool off = false; // "без ограничений"
    bool operator==(const LimitSettings&) const = default;
};

// The one owner of the settings: the values the program runs with, the settings routines of
// the design that store and read them (SaveSettings, LoadSettings, PlaySoundCue), and the
// program's own sections beyond them. Windows show the values and report the player's
// changes here; a load tells them by Loaded. Errors of the files (FileError) go to the caller,
// which stops at the failing step.
class SettingsStore : public QObject, public CuePlayer {
    Q_OBJECT
public:
    SettingsStore(ParametersFolder folder, SoundPlayer& player, QuickListStore& lists,
                  QObject* parent = nullptr);

    static std::span<const SettingEntry> Entries();

    const ParametersFolder& Folder() const { return m_folder; }
    IniFile Ini() const;
    const SettingsValues& Values() const { return m_values; }

    void SetFontName(const QString& name) { m_values.fontName = name; }
    void SetFontSize(int size) { m_values.fontSize = size; }
    void SetColorIndex(int index) { m_values.colorIndex = index; }
    void SetPosition(int left, int top);
    void SetSoundEffects(bool on) { m_values.soundEffects = on; }
    void SetCloseConfirmation(bool on) { m_values.closeConfirmation = on; }

    // Writes every key in its fixed order, then the two list files. The first failed write
    // raises and stops the rest.
    void SaveSettings();
    // Reads every key (the position defaults to half the window's own size) and each list
    // whose file exists, then tells the windows.
    void LoadSettings(QSize windowSize);
    // Writes the two position keys alone.
    void SavePosition();
    // The settings window's opening: its two options read afresh from the file.
    void LoadOptions();
    // Reads the sound switch from the file on every call, so a saved change counts at once.
    void PlaySoundCue(std::string_view cue) const override;

    PreviewSettings LoadPreview() const;
    void SavePreview(const PreviewSettings& preview) const;
    std::optional<LimitSettings> LoadLimits() const;
    void SaveLimits(const LimitSettings& limits) const;
    // The spelling check: on unless the player switched it off.
    bool LoadSpelling() const;
    void SaveSpelling(bool on) const;
    // The tags highlighted and checked in the editor: on unless the player switched it off.
    bool LoadTagMarks() const;
    void SaveTagMarks(bool on) const;

signals:
    void Loaded();

private:
    int ReadEntry(const IniFile& ini, const SettingEntry& e, QSize windowSize) const;

    ParametersFolder m_folder;
    SoundPlayer& m_player;
    QuickListStore& m_lists;
    SettingsValues m_values;
};
