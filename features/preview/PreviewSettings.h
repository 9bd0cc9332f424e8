#pragma once
#include "platform/SettingsStore.h"

#include <array>

// The live preview's state, kept in a section of our own of parameters.ini: "Предпросмотр" /
// "открыт", "ширина", "высота", "тёмный фон".
namespace PreviewSettings {

inline constexpr char kSection[] = "\xCF\xF0\xE5\xE4\xEF\xF0\xEE\xF1\xEC\xEE\xF2\xF0";

inline constexpr auto kOpen = FlagSetting({.section = kSection, .key = "\xEE\xF2\xEA\xF0\xFB\xF2"});
inline constexpr auto kWidth = IntegerSetting({.section = kSection,
                                               .key = "\xF8\xE8\xF0\xE8\xED\xE0",
                                               .fallback = 360,
                                               .min = 200,
                                               .max = 4000});
inline constexpr auto kHeight = IntegerSetting({.section = kSection,
                                                .key = "\xE2\xFB\xF1\xEE\xF2\xE0",
                                                .fallback = 480,
                                                .min = 150,
                                                .max = 4000});
inline constexpr auto kDark = FlagSetting(
    {.section = kSection, .key = "\xF2\xB8\xEC\xED\xFB\xE9 \xF4\xEE\xED", .fallback = 1});

// In the order they are written.
inline constexpr std::array<const SettingRow*, 4> kRows = {&kOpen.row, &kWidth.row, &kHeight.row,
                                                           &kDark.row};

} // namespace PreviewSettings
