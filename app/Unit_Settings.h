#pragma once
#include "app/SettingsKeys.h"
#include "platform/CuePlayer.h"
#include "platform/SettingsStore.h"

#include <QSize>
#include <array>

class QuickListStore;
class SoundPlayer;

// The design's settings of parameters.ini: five sections, seven keys.
namespace DesignSettings {

namespace K = SettingsKeys;
inline constexpr auto kFont =
    TextSetting({.section = K::kFontSection, .key = K::kFontName, .fallbackText = "Courier New"});
// The font's size, held to the size spinner's range.
inline constexpr auto kSize = IntegerSetting(
    {.section = K::kFontSection, .key = K::kFontSize, .fallback = 10, .min = 0, .max = 100});
// -1: no colour chosen.
inline constexpr auto kColor = IntegerSetting({.section = K::kColorSection, .key = K::kColorIndex});
// The position defaults to half the window's own size, not the centre of the screen.
inline constexpr auto kLeft =
    IntegerSetting({.section = K::kWindowSection,
                    .key = K::kWindowLeft,
                    .fallbackFrom = SettingRow::Fallback::HalfWindowWidth});
inline constexpr auto kTop =
    IntegerSetting({.section = K::kWindowSection,
                    .key = K::kWindowTop,
                    .fallbackFrom = SettingRow::Fallback::HalfWindowHeight});
inline constexpr auto kSound =
    FlagSetting({.section = K::kSoundSection, .key = K::kSoundEffects, .fallback = 1});
inline constexpr auto kConfirmClose =
    FlagSetting({.section = K::kCloseSection, .key = K::kCloseConfirmation, .fallback = 1});

// In the order SaveSettings writes them.
inline constexpr std::array<const SettingRow*, 7> kRows = {
    &kFont.row, &kSize.row, &kColor.row, &kLeft.row, &kTop.row, &kSound.row, &kConfirmClose.row};
// Written on their own whenever the window is placed.
inline constexpr std::array<const SettingRow*, 2> kPosition = {&kLeft.row, &kTop.row};
// The settings window's two options.
inline constexpr std::array<const SettingRow*, 2> kOptions = {&kSound.row, &kConfirmClose.row};

} // namespace DesignSettings

// The design's SaveSettings: every key in its fixed order, then the two list files. The first
// failed write raises FileError and stops the rest.
void SaveSettings(const SettingsStore& settings, QuickListStore& lists);
// The design's LoadSettings, its reading part: every key (the position defaults to half
// `windowSize`), then each list whose file exists. The windows then show the values.
void LoadSettings(SettingsStore& settings, QuickListStore& lists, QSize windowSize);

// The design's PlaySoundCue: the sound switch is read from the file on every call, so a change
// that SaveSettings stored counts from the next cue on.
class SoundCues : public CuePlayer {
public:
    SoundCues(const SettingsStore& settings, SoundPlayer& player)
        : m_settings(settings), m_player(player) {}
    void PlaySoundCue(std::string_view cue) const override;

private:
    const SettingsStore& m_settings;
    SoundPlayer& m_player;
};
