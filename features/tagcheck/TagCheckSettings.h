#pragma once
#include "platform/SettingsStore.h"

#include <array>

// The tag check's switch, kept in a section of our own of parameters.ini: "Теги" / "подсветка".
// On unless the player switched it off.
namespace TagCheckSettings {

inline constexpr auto kOn = FlagSetting(
    {.section = "\xD2\xE5\xE3\xE8", .key = "\xEF\xEE\xE4\xF1\xE2\xE5\xF2\xEA\xE0", .fallback = 1});
inline constexpr std::array<const SettingRow*, 1> kRows = {&kOn.row};

} // namespace TagCheckSettings
