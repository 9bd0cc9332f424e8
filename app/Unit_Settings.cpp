#include "app/Unit_Settings.h"

#include "app/SettingsKeys.h"
#include "platform/Cp1251.h"
#include "platform/LineList.h"
#include "platform/SoundPlayer.h"

#include <QFileInfo>
#include <algorithm>

using namespace SettingsKeys;

namespace {

const QString kIniName = QStringLiteral("parameters.ini");
const QString kTemplatesName = QStringLiteral("patterns.txt");
const QString kNicknamesName = QStringLiteral("nicknames.txt");

// A list that holds entries is written even when its file is missing, so that entries added
// from the main window survive a restart; an empty list leaves its file as it is. A missing file
// is not created for empty entries alone: the template list's first-start placeholder would
// otherwise turn into a file of one empty template.
void SaveList(const QString& path, const std::optional<std::vector<Text>>& entries) {
    if (!entries || entries->empty())
        return;
    const bool onlyEmpty = std::all_of(entries->begin(), entries->end(),
                                       [](const Text& entry) { return entry.empty(); });
    if (onlyEmpty && !QFileInfo::exists(path))
        return;
    LineList::SaveFile(path, *entries);
}

} // namespace

Settings::Settings(ParametersFolder folder, SoundPlayer& player)
    : m_folder(std::move(folder)), m_player(player) {}

IniFile Settings::Ini() const {
    return IniFile(m_folder.File(kIniName));
}

void Settings::SaveSettings(const SettingsValues& v) const {
    const IniFile ini = Ini();
    ini.WriteString(kFontSection, kFontName, Cp1251::FromUnicode(v.fontName));
    ini.WriteInteger(kFontSection, kFontSize, v.fontSize);
    ini.WriteInteger(kColorSection, kColorIndex, v.colorIndex);
    ini.WriteInteger(kWindowSection, kWindowLeft, v.left);
    ini.WriteInteger(kWindowSection, kWindowTop, v.top);
    ini.WriteBool(kSoundSection, kSoundEffects, v.soundEffects);
    ini.WriteBool(kCloseSection, kCloseConfirmation, v.closeConfirmation);
    SaveList(m_folder.File(kTemplatesName), v.templates);
    SaveList(m_folder.File(kNicknamesName), v.nicknames);
}

SettingsValues Settings::LoadSettings(QSize windowSize) const {
    const IniFile ini = Ini();
    SettingsValues v;
    v.fontName = Cp1251::ToUnicode(ini.ReadString(kFontSection, kFontName, "Courier New"));
    v.fontSize = ini.ReadInteger(kFontSection, kFontSize, 10);
    v.colorIndex = ini.ReadInteger(kColorSection, kColorIndex, 0);
    // Both keys are read before the window applies either: placing the window writes the
    // position back, and would otherwise overwrite the stored top before it is read.
    v.left = ini.ReadInteger(kWindowSection, kWindowLeft, windowSize.width() / 2);
    v.top = ini.ReadInteger(kWindowSection, kWindowTop, windowSize.height() / 2);
    v.soundEffects = ini.ReadBool(kSoundSection, kSoundEffects, true);
    v.closeConfirmation = ini.ReadBool(kCloseSection, kCloseConfirmation, true);
    const QString templates = m_folder.File(kTemplatesName);
    if (QFileInfo::exists(templates))
        v.templates = LineList::LoadFile(templates);
    const QString nicknames = m_folder.File(kNicknamesName);
    if (QFileInfo::exists(nicknames))
        v.nicknames = LineList::LoadFile(nicknames);
    return v;
}

void Settings::SavePosition(int left, int top) const {
    const IniFile ini = Ini();
    ini.WriteInteger(kWindowSection, kWindowLeft, left);
    ini.WriteInteger(kWindowSection, kWindowTop, top);
}

void Settings::PlaySoundCue(std::string_view cue) const {
    if (StoredSoundEffects())
        m_player.Play(QString::fromLatin1(cue.data(), static_cast<qsizetype>(cue.size())));
}

bool Settings::StoredSoundEffects() const {
    return Ini().ReadBool(kSoundSection, kSoundEffects, true);
}

bool Settings::StoredCloseConfirmation() const {
    return Ini().ReadBool(kCloseSection, kCloseConfirmation, true);
}
