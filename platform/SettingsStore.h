#pragma once
#include <QObject>
#include <QSize>
#include <QString>
#include <climits>
#include <cstdint>
#include <span>
#include <unordered_map>

class IniFile;

// One stored value of parameters.ini: where it lives, what it holds, what a missing or unusable
// value reads as, and the range a read number is held to. Rows are constexpr data; the store
// knows a row by its address.
struct SettingRow {
    enum class Type : uint8_t { Text, Integer, Flag };
    // Some of the design's defaults are not fixed: the window's position defaults to half its
    // own size.
    enum class Fallback : uint8_t { Fixed, HalfWindowWidth, HalfWindowHeight };

    const char* section = nullptr; // code page 1251
    const char* key = nullptr;     // code page 1251
    Type type = Type::Flag;
    int fallback = 0;              // an Integer's or a Flag's
    const char* fallbackText = ""; // a Text's, ASCII
    int min = INT_MIN;             // an Integer read is held to [min, max]
    int max = INT_MAX;
    Fallback fallbackFrom = Fallback::Fixed;
};

// A row with the type of its value, so that reading a flag as a number does not compile.
template <class T> struct Setting { SettingRow row; };

constexpr Setting<bool> FlagSetting(SettingRow row) {
    row.type = SettingRow::Type::Flag;
    return {row};
}
constexpr Setting<int> IntegerSetting(SettingRow row) {
    row.type = SettingRow::Type::Integer;
    return {row};
}
constexpr Setting<QString> TextSetting(SettingRow row) {
    row.type = SettingRow::Type::Text;
    return {row};
}

// Rows written and read together, in the order they are written.
using SettingGroup = std::span<const SettingRow* const>;

// Every stored value of the program, the design's and ours, as typed values of their rows. Each
// owner of a group of rows decides when its group is read and written; the store reads and
// writes any group by one loop, holds the values in between and tells who listens when one
// changes. A value never set or read is its row's fallback.
class SettingsStore : public QObject {
    Q_OBJECT
public:
    explicit SettingsStore(QString iniPath, QObject* parent = nullptr);

    const QString& Path() const { return m_path; }

    bool Get(const Setting<bool>& s) const { return Number(s.row) != 0; }
    int Get(const Setting<int>& s) const { return Number(s.row); }
    QString Get(const Setting<QString>& s) const;
    void Set(const Setting<bool>& s, bool value) { SetNumber(s.row, value ? 1 : 0); }
    void Set(const Setting<int>& s, int value) { SetNumber(s.row, value); }
    void Set(const Setting<QString>& s, const QString& value);
    void Toggle(const Setting<bool>& s) { Set(s, !Get(s)); }

    // Reads every row of the group from the file, in order; `window` is the size that the
    // half-window fallbacks take.
    void Load(SettingGroup rows, QSize window = {});
    // Writes every row of the group, in order. The first failed write raises FileError and
    // stops the rest.
    void Save(SettingGroup rows) const;
    // The value the file holds now, read afresh and not kept.
    bool ReadStored(const Setting<bool>& s) const;

signals:
    void Changed(const SettingRow* row);

private:
    struct Value {
        int number = 0;
        QString text;
    };
    int Number(const SettingRow& row) const;
    void SetNumber(const SettingRow& row, int value);
    Value Read(const IniFile& ini, const SettingRow& row, QSize window) const;
    void Put(const SettingRow& row, Value value);

    QString m_path;
    std::unordered_map<const SettingRow*, Value> m_values;
};
