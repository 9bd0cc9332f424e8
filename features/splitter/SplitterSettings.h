#pragma once
#include "platform/SettingsStore.h"

#include <array>

// What the splitter keeps for the next start, in a section of our own of parameters.ini:
// "Разбивка на сообщения" / "нумерация", "начало части". The limit is not kept: each opening
// takes the smallest limit checked in "Вид → количество символов".
namespace SplitterSettings {

inline constexpr char kSection[] =
    "\xD0\xE0\xE7\xE1\xE8\xE2\xEA\xE0 \xED\xE0 \xF1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xFF";

inline constexpr auto kNumbered =
    FlagSetting({.section = kSection, .key = "\xED\xF3\xEC\xE5\xF0\xE0\xF6\xE8\xFF"});
inline constexpr auto kPrefix =
    TextSetting({.section = kSection, .key = "\xED\xE0\xF7\xE0\xEB\xEE \xF7\xE0\xF1\xF2\xE8"});

// In the order they are written.
inline constexpr std::array<const SettingRow*, 2> kRows = {&kNumbered.row, &kPrefix.row};

} // namespace SplitterSettings
