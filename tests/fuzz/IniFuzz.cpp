// The INI store on any bytes: reading never fails, and a key written is read back as written.
#include "FuzzInput.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    FuzzInput in(data, size);
    const TextView file = in.Next();
    Text section(in.Next()), key(in.Next()), value(in.Next());
    const QString path = dir.filePath(QStringLiteral("parameters.ini"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(file.data(), static_cast<qint64>(file.size()));
    }
    const IniFile ini(path);
    (void)ini.ReadString(section, key, "default");
    (void)ini.ReadInteger(section, key, 7);
    (void)ini.ReadBool(section, key, true);
    // Names and values that a private-profile file can hold at all.
    auto clean = [](Text& s, bool name) {
        std::erase_if(s, [name](char c) {
            return c == '\r' || c == '\n' || c == '\0' ||
                   (name && (c == '[' || c == ']' || c == '='));
        });
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == ';'))
            s.erase(s.begin());
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
            s.pop_back();
    };
    clean(section, true);
    clean(key, true);
    clean(value, false);
    if (section.empty() || key.empty() || value.size() > IniFile::kMaxValueLength)
        return 0;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return 0; // quotes around a value are taken off on reading
    ini.WriteString(section, key, value);
    FUZZ_CHECK(ini.ReadString(section, key, "<none>") == value);
    return 0;
}
