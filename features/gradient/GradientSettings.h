#pragma once
#include "platform/SettingsStore.h"

#include <array>

// The gradient's last choices, in a section of our own of parameters.ini: "Плавный переход" /
// "цвета" (the stops' names, comma between), "по словам", "пропускать пробелы".
namespace GradientSettings {

inline constexpr char kSection[] = "\xCF\xEB\xE0\xE2\xED\xFB\xE9 \xEF\xE5\xF0\xE5\xF5\xEE\xE4";

inline constexpr auto kStops =
    TextSetting({.section = kSection, .key = "\xF6\xE2\xE5\xF2\xE0", .fallbackText = "red,yellow"});
inline constexpr auto kByWords =
    FlagSetting({.section = kSection, .key = "\xEF\xEE \xF1\xEB\xEE\xE2\xE0\xEC"});
inline constexpr auto kSkipSpaces = FlagSetting(
    {.section = kSection, .key = "\xEF\xF0\xEE\xEF\xF3\xF1\xEA\xE0\xF2\xFC \xEF\xF0\xEE\xE1\xE5\xEB\xFB",
     .fallback = 1});

// In the order they are written.
inline constexpr std::array<const SettingRow*, 3> kRows = {&kStops.row, &kByWords.row,
                                                           &kSkipSpaces.row};

} // namespace GradientSettings
