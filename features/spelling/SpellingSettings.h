#pragma once
#include "platform/SettingsStore.h"

#include <array>

// The spelling check's switch, kept in a section of our own of parameters.ini: "Орфография" /
// "проверка". On unless the player switched it off.
namespace SpellingSettings {

inline constexpr auto kOn = FlagSetting({.section = "\xCE\xF0\xF4\xEE\xE3\xF0\xE0\xF4\xE8\xFF",
                                         .key = "\xEF\xF0\xEE\xE2\xE5\xF0\xEA\xE0",
                                         .fallback = 1});
inline constexpr std::array<const SettingRow*, 1> kRows = {&kOn.row};

} // namespace SpellingSettings
