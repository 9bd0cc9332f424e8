/*
 * Holds settings in memory between explicit loads from and saves to an ini file. Load and the
 * setters both hand their values to Put, which alone changes the map and emits Changed. Getters
 * use the row's own fallback when the map has no entry. The map is keyed by row address, so rows
 * must outlive the store, and a copy of a row counts as a different setting.
 */
#include "platform/SettingsStore.h"

#include "platform/Cp1251.h"
#include "platform/IniFile.h"

#include <algorithm>

SettingsStore::SettingsStore(QString iniPath, QObject* parent)
    : QObject(parent), m_path(std::move(iniPath)) {}

QString SettingsStore::Get(const Setting<QString>& s) const {
    const auto it = m_values.find(&s.row);
    return it != m_values.end() ? it->second.text : QString::fromLatin1(s.row.fallbackText);
}

void SettingsStore::Set(const Setting<QString>& s, const QString& value) {
    Put(s.row, {0, value});
}

int SettingsStore::Number(const SettingRow& row) const {
    const auto it = m_values.find(&row);
    return it != m_values.end() ? it->second.number : row.fallback;
}

void SettingsStore::SetNumber(const SettingRow& row, int value) {
    Put(row, {value, {}});
}

// Changed is emitted only when the readable value differs. With a fallback of 5, a first 5 is
// stored silently, a later 7 is announced and a second 7 is not.
void SettingsStore::Put(const SettingRow& row, Value value) {
    // The map gets a copy, because value is still compared below.
    auto [it, added] = m_values.try_emplace(&row, value);
    if (!added) {
        if (it->second.number == value.number && it->second.text == value.text)
            return;
        it->second = std::move(value);
    } else if (value.number == row.fallback &&
               value.text == QString::fromLatin1(row.fallbackText)) {
        return; // it read as this before
    }
    emit Changed(&row);
}

SettingsStore::Value SettingsStore::Read(const IniFile& ini, const SettingRow& row,
                                         QSize window) const {
    int fallback = row.fallback;
    if (row.fallbackFrom == SettingRow::Fallback::HalfWindowWidth)
        fallback = window.width() / 2;
    else if (row.fallbackFrom == SettingRow::Fallback::HalfWindowHeight)
        fallback = window.height() / 2;
    switch (row.type) {
    case SettingRow::Type::Text:
        return {0, Cp1251::ToUnicode(ini.ReadString(row.section, row.key, row.fallbackText))};
    case SettingRow::Type::Integer:
        // The fallback is clamped as well: half of a window 801 wide is 400, and a row whose max
        // is 300 then reads as 300.
        return {std::clamp(ini.ReadInteger(row.section, row.key, fallback), row.min, row.max), {}};
    case SettingRow::Type::Flag:
        return {ini.ReadBool(row.section, row.key, fallback != 0) ? 1 : 0, {}};
    }
    return {};
}

void SettingsStore::Load(SettingGroup rows, QSize window) {
    // Every row is read before any listener hears of a change: a listener that writes (placing
    // the window stores its position) would otherwise overwrite a value not yet read.
    const IniFile ini(m_path);
    std::vector<std::pair<const SettingRow*, Value>> read;
    read.reserve(rows.size());
    for (const SettingRow* row : rows)
        read.emplace_back(row, Read(ini, *row, window));
    for (auto& [row, value] : read)
        Put(*row, std::move(value));
}

void SettingsStore::Save(SettingGroup rows) const {
    const IniFile ini(m_path);
    for (const SettingRow* row : rows) {
        switch (row->type) {
        case SettingRow::Type::Text: {
            const auto it = m_values.find(row);
            // The fallback text is ASCII, so its bytes need no conversion to code page 1251.
            ini.WriteString(row->section, row->key,
                            it != m_values.end() ? Cp1251::FromUnicode(it->second.text)
                                                 : Text(row->fallbackText));
            break;
        }
        case SettingRow::Type::Integer:
            ini.WriteInteger(row->section, row->key, Number(*row));
            break;
        case SettingRow::Type::Flag:
            ini.WriteBool(row->section, row->key, Number(*row) != 0);
            break;
        }
    }
}

bool SettingsStore::ReadStored(const Setting<bool>& s) const {
    // This bypasses the map, so the held value stays as it is and no listener is told.
    return Read(IniFile(m_path), s.row, {}).number != 0;
}
