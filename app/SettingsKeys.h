#pragma once
// Section and key names of parameters.ini, as code page 1251 bytes. Existing files were
// written with exactly these bytes: "координата Х" ends in the Cyrillic Ха (D5), "координата Y"
// in the Latin Y.
namespace SettingsKeys {

// "Параметры шрифта" / "наименование", "размер"
inline constexpr char kFontSection[] =
    "\xCF\xE0\xF0\xE0\xEC\xE5\xF2\xF0\xFB \xF8\xF0\xE8\xF4\xF2\xE0";
inline constexpr char kFontName[] = "\xED\xE0\xE8\xEC\xE5\xED\xEE\xE2\xE0\xED\xE8\xE5";
inline constexpr char kFontSize[] = "\xF0\xE0\xE7\xEC\xE5\xF0";
// "Параметры раскрашивания" / "текущий выбранный цвет"
inline constexpr char kColorSection[] =
    "\xCF\xE0\xF0\xE0\xEC\xE5\xF2\xF0\xFB \xF0\xE0\xF1\xEA\xF0\xE0\xF8\xE8\xE2\xE0\xED\xE8\xFF";
inline constexpr char kColorIndex[] =
    "\xF2\xE5\xEA\xF3\xF9\xE8\xE9 \xE2\xFB\xE1\xF0\xE0\xED\xED\xFB\xE9 \xF6\xE2\xE5\xF2";
// "Параметры главного окна" / "координата Х", "координата Y"
inline constexpr char kWindowSection[] =
    "\xCF\xE0\xF0\xE0\xEC\xE5\xF2\xF0\xFB \xE3\xEB\xE0\xE2\xED\xEE\xE3\xEE \xEE\xEA\xED\xE0";
inline constexpr char kWindowLeft[] = "\xEA\xEE\xEE\xF0\xE4\xE8\xED\xE0\xF2\xE0 \xD5";
inline constexpr char kWindowTop[] = "\xEA\xEE\xEE\xF0\xE4\xE8\xED\xE0\xF2\xE0 Y";
// "Параметры звуковых эффектов" / "звуковые эффекты"
inline constexpr char kSoundSection[] =
    "\xCF\xE0\xF0\xE0\xEC\xE5\xF2\xF0\xFB \xE7\xE2\xF3\xEA\xEE\xE2\xFB\xF5 "
    "\xFD\xF4\xF4\xE5\xEA\xF2\xEE\xE2";
inline constexpr char kSoundEffects[] =
    "\xE7\xE2\xF3\xEA\xEE\xE2\xFB\xE5 \xFD\xF4\xF4\xE5\xEA\xF2\xFB";
// "Параметры закрытия программы" / "диалог подтверждения"
inline constexpr char kCloseSection[] =
    "\xCF\xE0\xF0\xE0\xEC\xE5\xF2\xF0\xFB \xE7\xE0\xEA\xF0\xFB\xF2\xE8\xFF "
    "\xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xFB";
inline constexpr char kCloseConfirmation[] =
    "\xE4\xE8\xE0\xEB\xEE\xE3 \xEF\xEE\xE4\xF2\xE2\xE5\xF0\xE6\xE4\xE5\xED\xE8\xFF";

// Beyond the design, in a section of its own: "Предпросмотр" / "открыт", "ширина", "высота",
// "тёмный фон".
inline constexpr char kPreviewSection[] = "\xCF\xF0\xE5\xE4\xEF\xF0\xEE\xF1\xEC\xEE\xF2\xF0";
inline constexpr char kPreviewOpen[] = "\xEE\xF2\xEA\xF0\xFB\xF2";
inline constexpr char kPreviewWidth[] = "\xF8\xE8\xF0\xE8\xED\xE0";
inline constexpr char kPreviewHeight[] = "\xE2\xFB\xF1\xEE\xF2\xE0";
inline constexpr char kPreviewDark[] = "\xF2\xB8\xEC\xED\xFB\xE9 \xF4\xEE\xED";

// Beyond the design, in a section of its own: "Количество символов" / "201", "451", "4096",
// "без ограничений": the limits the player checked.
inline constexpr char kLimitsSection[] = "\xCA\xEE\xEB\xE8\xF7\xE5\xF1\xF2\xE2\xEE \xF1\xE8\xEC\xE2\xEE\xEB\xEE\xE2";
inline constexpr char kLimitGift[] = "201";
inline constexpr char kLimitChat[] = "451";
inline constexpr char kLimitForum[] = "4096";
inline constexpr char kLimitsOff[] = "\xE1\xE5\xE7 \xEE\xE3\xF0\xE0\xED\xE8\xF7\xE5\xED\xE8\xE9";

// Beyond the design, in a section of its own: "Орфография" / "проверка".
inline constexpr char kSpellingSection[] = "\xCE\xF0\xF4\xEE\xE3\xF0\xE0\xF4\xE8\xFF";
inline constexpr char kSpellingOn[] = "\xEF\xF0\xEE\xE2\xE5\xF0\xEA\xE0";

// Beyond the design, in a section of its own: "Теги" / "подсветка".
inline constexpr char kTagsSection[] = "\xD2\xE5\xE3\xE8";
inline constexpr char kTagsHighlight[] = "\xEF\xEE\xE4\xF1\xE2\xE5\xF2\xEA\xE0";

} // namespace SettingsKeys
