#pragma once
#include "platform/SettingsStore.h"

#include <array>

// The character limits checked in "Вид → количество символов", kept in a section of our own of
// parameters.ini: "Количество символов" / "201", "451", "4096", "без ограничений".
namespace CountSettings {

inline constexpr char kSection[] =
    "\xCA\xEE\xEB\xE8\xF7\xE5\xF1\xF2\xE2\xEE \xF1\xE8\xEC\xE2\xEE\xEB\xEE\xE2";

inline constexpr auto kGift = FlagSetting({.section = kSection, .key = "201"});
inline constexpr auto kChat = FlagSetting({.section = kSection, .key = "451"});
inline constexpr auto kForum = FlagSetting({.section = kSection, .key = "4096"});
inline constexpr auto kNoLimits = FlagSetting(
    {.section = kSection, .key = "\xE1\xE5\xE7 \xEE\xE3\xF0\xE0\xED\xE8\xF7\xE5\xED\xE8\xE9"});

// In the order they are written.
inline constexpr std::array<const SettingRow*, 4> kRows = {&kGift.row, &kChat.row, &kForum.row,
                                                           &kNoLimits.row};

} // namespace CountSettings
