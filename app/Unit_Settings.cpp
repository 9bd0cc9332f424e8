#include "app/Unit_Settings.h"

#include "app/SettingsKeys.h"
#include "lists/QuickListStore.h"
#include "platform/Cp1251.h"
#include "platform/SoundPlayer.h"

#include <algorithm>
#include <array>
#include <climits>

using namespace SettingsKeys;

namespace {

constexpr int kHalf = SettingEntry::kHalfWindow;

// In the order SaveSettings writes them.
constexpr std::array kEntries = {
    SettingEntry{kFontSection, kFontName, SettingEntry::Name, &SettingsValues::fontName, nullptr,
                 nullptr, "Courier New", 0, 0, 0},
    SettingEntry{kFontSection, kFontSize, SettingEntry::Number, nullptr, &SettingsValues::fontSize,
                 nullptr, nullptr, 10, 0, 100}, // the size spinner's range
    SettingEntry{kColorSection, kColorIndex, SettingEntry::Number, nullptr,
                 &SettingsValues::colorIndex, nullptr, nullptr, 0, INT_MIN, INT_MAX},
    SettingEntry{kWindowSection, kWindowLeft, SettingEntry::Number, nullptr, &SettingsValues::left,
                 nullptr, nullptr, kHalf, INT_MIN, INT_MAX},
    SettingEntry{kWindowSection, kWindowTop, SettingEntry::Number, nullptr, &SettingsValues::top,
                 nullptr, nullptr, kHalf, INT_MIN, INT_MAX},
    SettingEntry{kSoundSection, kSoundEffects, SettingEntry::Flag, nullptr, nullptr,
                 &SettingsValues::soundEffects, nullptr, 1, 0, 1},
    SettingEntry{kCloseSection, kCloseConfirmation, SettingEntry::Flag, nullptr, nullptr,
                 &SettingsValues::closeConfirmation, nullptr, 1, 0, 1},
};

const SettingEntry& EntryOf(bool SettingsValues::*flag) {
    return *std::find_if(kEntries.begin(), kEntries.end(),
                         [flag](const SettingEntry& e) { return e.flag == flag; });
}

} // namespace

SettingsStore::SettingsStore(ParametersFolder folder, SoundPlayer& player, QuickListStore& lists,
                             QObject* parent)
    : QObject(parent), m_folder(std::move(folder)), m_player(player), m_lists(lists) {}

std::span<const SettingEntry> SettingsStore::Entries() {
    return kEntries;
}

IniFile SettingsStore::Ini() const {
    return IniFile(m_folder.File(QStringLiteral("parameters.ini")));
}

void SettingsStore::SetPosition(int left, int top) {
    m_values.left = left;
    m_values.top = top;
}

void SettingsStore::SaveSettings() {
    const IniFile ini = Ini();
    for (const SettingEntry& e : kEntries) {
        switch (e.kind) {
        case SettingEntry::Name:
            ini.WriteString(e.section, e.key, Cp1251::FromUnicode(m_values.*e.name));
            break;
        case SettingEntry::Number:
            ini.WriteInteger(e.section, e.key, m_values.*e.number);
            break;
        case SettingEntry::Flag:
            ini.WriteBool(e.section, e.key, m_values.*e.flag);
            break;
        }
    }
    m_lists.SaveToFiles();
}

int SettingsStore::ReadEntry(const IniFile& ini, const SettingEntry& e, QSize windowSize) const {
    int fallback = e.defaultValue;
    if (fallback == kHalf)
        fallback = (e.key == kWindowLeft ? windowSize.width() : windowSize.height()) / 2;
    if (e.kind == SettingEntry::Flag)
        return ini.ReadBool(e.section, e.key, fallback != 0) ? 1 : 0;
    return std::clamp(ini.ReadInteger(e.section, e.key, fallback), e.min, e.max);
}

void SettingsStore::LoadSettings(QSize windowSize) {
    // Every key is read before the windows apply any: placing the window writes the position
    // back, and would otherwise overwrite the stored top before it was read.
    const IniFile ini = Ini();
    for (const SettingEntry& e : kEntries) {
        switch (e.kind) {
        case SettingEntry::Name:
            m_values.*e.name = Cp1251::ToUnicode(ini.ReadString(e.section, e.key, e.defaultName));
            break;
        case SettingEntry::Number:
            m_values.*e.number = ReadEntry(ini, e, windowSize);
            break;
        case SettingEntry::Flag:
            m_values.*e.flag = ReadEntry(ini, e, windowSize) != 0;
            break;
        }
    }
    m_lists.LoadFromFiles();
    emit Loaded();
}

void SettingsStore::SavePosition() {
    const IniFile ini = Ini();
    ini.WriteInteger(kWindowSection, kWindowLeft, m_values.left);
    ini.WriteInteger(kWindowSection, kWindowTop, m_values.top);
}

void SettingsStore::LoadOptions() {
    const IniFile ini = Ini();
    for (bool SettingsValues::*flag :
         {&SettingsValues::soundEffects, &SettingsValues::closeConfirmation})
        m_values.*flag = ReadEntry(ini, EntryOf(flag), {}) != 0;
}

void SettingsStore::PlaySoundCue(std::string_view cue) const {
    if (ReadEntry(Ini(), EntryOf(&SettingsValues::soundEffects), {}) != 0)
        m_player.Play(QString::fromLatin1(cue.data(), static_cast<qsizetype>(cue.size())));
}

PreviewSettings SettingsStore::LoadPreview() const {
    const IniFile ini = Ini();
    PreviewSettings p;
    p.width = std::clamp(ini.ReadInteger(kPreviewSection, kPreviewWidth, p.width), 200, 4000);
    p.height = std::clamp(ini.ReadInteger(kPreviewSection, kPreviewHeight, p.height), 150, 4000);
    p.dark = ini.ReadBool(kPreviewSection, kPreviewDark, p.dark);
    p.open = ini.ReadBool(kPreviewSection, kPreviewOpen, p.open);
    return p;
}

void SettingsStore::SavePreview(const PreviewSettings& p) const {
    // A section of the program's own: the designed keys are never touched here.
    const IniFile ini = Ini();
    ini.WriteBool(kPreviewSection, kPreviewOpen, p.open);
    ini.WriteInteger(kPreviewSection, kPreviewWidth, p.width);
    ini.WriteInteger(kPreviewSection, kPreviewHeight, p.height);
    ini.WriteBool(kPreviewSection, kPreviewDark, p.dark);
}

std::optional<LimitSettings> SettingsStore::LoadLimits() const {
    const IniFile ini = Ini();
    if (ini.ReadString(kLimitsSection, kLimitGift, {}).empty())
        return std::nullopt; // never changed: the designed checks stand
    LimitSettings l;
    l.gift = ini.ReadBool(kLimitsSection, kLimitGift, l.gift);
    l.chat = ini.ReadBool(kLimitsSection, kLimitChat, l.chat);
    l.forum = ini.ReadBool(kLimitsSection, kLimitForum, l.forum);
    l.off = ini.ReadBool(kLimitsSection, kLimitsOff, l.off);
    return l;
}

void SettingsStore::SaveLimits(const LimitSettings& l) const {
    const IniFile ini = Ini();
    ini.WriteBool(kLimitsSection, kLimitGift, l.gift);
    ini.WriteBool(kLimitsSection, kLimitChat, l.chat);
    ini.WriteBool(kLimitsSection, kLimitForum, l.forum);
    ini.WriteBool(kLimitsSection, kLimitsOff, l.off);
}

bool SettingsStore::LoadSpelling() const {
    return Ini().ReadBool(kSpellingSection, kSpellingOn, true);
}

bool SettingsStore::LoadTagMarks() const {
    return Ini().ReadBool(kTagsSection, kTagsHighlight, true);
}

void SettingsStore::SaveTagMarks(bool on) const {
    Ini().WriteBool(kTagsSection, kTagsHighlight, on);
}

void SettingsStore::SaveSpelling(bool on) const {
    Ini().WriteBool(kSpellingSection, kSpellingOn, on);
}
