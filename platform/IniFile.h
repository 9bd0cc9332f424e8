#pragma once
#include "platform/Text.h"

#include <QString>
#include <cstdint>
#include <optional>

// A private-profile INI file of code page 1251. Every call opens the file, reads or writes one
// key and closes it again: nothing is cached, so another writer's change is seen at once.
// Section and key names are compared without regard to case; the first match wins. Lines that
// the store does not touch (comments, unknown sections and keys, odd lines) are kept byte for
// byte. A missing file or key reads as the default; a failed write raises FileError
// "Unable to write to <path>".
class IniFile {
public:
    static constexpr size_t kMaxValueLength = 2047;

    explicit IniFile(QString path) : m_path(std::move(path)) {}

    const QString& Path() const { return m_path; }

    // The value with blanks around it removed and one pair of matching quotes stripped, cut to
    // kMaxValueLength characters.
    Text ReadString(TextView section, TextView key, TextView defaultValue) const;
    // Decimal with an optional sign; "0x"/"0X" (or "$") introduces hexadecimal. Anything else,
    // a value out of the 32-bit range included, reads as the default.
    int32_t ReadInteger(TextView section, TextView key, int32_t defaultValue) const;
    // Any integer other than 0 is true.
    bool ReadBool(TextView section, TextView key, bool defaultValue) const;

    void WriteString(TextView section, TextView key, TextView value) const;
    void WriteInteger(TextView section, TextView key, int32_t value) const;
    void WriteBool(TextView section, TextView key, bool value) const;

    static std::optional<int32_t> ParseInteger(TextView text);

private:
    std::optional<Text> FindValue(TextView section, TextView key) const;

    QString m_path;
};
