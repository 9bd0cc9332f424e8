#include "app/Unit_Settings.h"

#include "app/SettingsKeys.h"
#include "platform/Cp1251.h"
#include "platform/LineList.h"
#include "platform/SoundPlayer.h"

#include <QFileInfo>

using namespace SettingsKeys;

namespace {

const QString kIniName = QStringLiteral("parameters.ini");
const QString kTemplatesName = QStringLiteral("patterns.txt");
const QString kNicknamesName = QStringLiteral("nicknames.txt");

// A list that holds entries is written even when its file is missing, so that entries added
// from the main window survive a restart; an empty list leaves its file as it is.
void SaveList(const QString& path, const std::vector<Text>& entries) {
    if (!entries.empty())
        LineList::SaveFile(path, entries);
}

} // namespace

Settings::Settings(ParametersFolder folder, SoundPlayer& player)
    : m_folder(std::move(folder)), m_player(player) {}

IniFile Settings::Ini() const {
    return IniFile(m_folder.File(kIniName));
}

void Settings::SaveSettings(const SettingsControls& controls) const {
    const IniFile ini = Ini();
    ini.WriteString(kFontSection, kFontName, Cp1251::FromUnicode(controls.FontName()));
    ini.WriteInteger(kFontSection, kFontSize, controls.FontSize());
    ini.WriteInteger(kColorSection, kColorIndex, controls.ColorIndex());
    ini.WriteInteger(kWindowSection, kWindowLeft, controls.WindowLeft());
    ini.WriteInteger(kWindowSection, kWindowTop, controls.WindowTop());
    const bool sound =
        controls.HasSettingsWindow() ? controls.SoundEffects() : StoredSoundEffects();
    ini.WriteBool(kSoundSection, kSoundEffects, sound);
    const bool confirm =
        controls.HasSettingsWindow() ? controls.CloseConfirmation() : StoredCloseConfirmation();
    ini.WriteBool(kCloseSection, kCloseConfirmation, confirm);
    SaveList(m_folder.File(kTemplatesName), controls.Templates());
    SaveList(m_folder.File(kNicknamesName), controls.Nicknames());
}

void Settings::LoadSettings(SettingsControls& controls) const {
    const IniFile ini = Ini();
    controls.SelectFont(Cp1251::ToUnicode(ini.ReadString(kFontSection, kFontName, "Courier New")));
    controls.SetFontSize(ini.ReadInteger(kFontSection, kFontSize, 10));
    controls.SetColorIndex(ini.ReadInteger(kColorSection, kColorIndex, 0));
    // Both keys are read before either is applied: placing the window writes the position
    // back, and would otherwise overwrite the stored top before it is read.
    const int left = ini.ReadInteger(kWindowSection, kWindowLeft, controls.WindowWidth() / 2);
    const int top = ini.ReadInteger(kWindowSection, kWindowTop, controls.WindowHeight() / 2);
    controls.SetWindowLeft(left);
    controls.SetWindowTop(top);
    if (controls.HasSettingsWindow()) {
        controls.SetSoundEffects(ini.ReadBool(kSoundSection, kSoundEffects, true));
        controls.SetCloseConfirmation(ini.ReadBool(kCloseSection, kCloseConfirmation, true));
    }
    const QString templates = m_folder.File(kTemplatesName);
    if (QFileInfo::exists(templates))
        controls.SetTemplates(LineList::LoadFile(templates));
    const QString nicknames = m_folder.File(kNicknamesName);
    if (QFileInfo::exists(nicknames))
        controls.SetNicknames(LineList::LoadFile(nicknames));
}

void Settings::SavePosition(int left, int top) const {
    const IniFile ini = Ini();
    ini.WriteInteger(kWindowSection, kWindowLeft, left);
    ini.WriteInteger(kWindowSection, kWindowTop, top);
}

void Settings::PlaySoundCue(const QString& name) const {
    if (StoredSoundEffects())
        m_player.Play(name);
}

bool Settings::StoredSoundEffects() const {
    return Ini().ReadBool(kSoundSection, kSoundEffects, true);
}

bool Settings::StoredCloseConfirmation() const {
    return Ini().ReadBool(kCloseSection, kCloseConfirmation, true);
}
