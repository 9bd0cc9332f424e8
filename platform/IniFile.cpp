/*
 * Reads and writes single keys of an INI file by cutting its bytes into lines that are views into
 * one buffer. Reads and writes share the first steps: SplitRaw cuts the lines and Locate finds the
 * section and the key. FindValue then takes the value out of the key's line, while WriteString
 * puts the whole text together again around the one line that changes. The integer and flag forms
 * are layers over these two. The lines hold no bytes of their own, so the buffer they were cut
 * from must stay alive and unchanged while they are used.
 */
#include "platform/IniFile.h"

#include "platform/Cp1251.h"
#include "platform/FileIo.h"

#include <vector>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

TextView Trim(TextView s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// One line of the file: its content and the break that ended it, kept as they were.
struct RawLine {
    TextView content;
    TextView ending;
};

// Joining every content and ending in order gives the input back byte for byte, which WriteString
// relies on. "a", CR LF, "b" becomes {"a", CR LF} and {"b", nothing}: only a last line can have an
// empty ending.
std::vector<RawLine> SplitRaw(TextView bytes) {
    std::vector<RawLine> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        size_t end = i;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        lines.push_back({bytes.substr(start, end - start), bytes.substr(end, i + 1 - end)});
        start = i + 1;
    }
    if (start < bytes.size())
        lines.push_back({bytes.substr(start), {}});
    return lines;
}

// What follows the first ']' is ignored: "[ Main ] x" gives "Main". Without a ']' the line is no
// header and is tried as a key instead.
std::optional<TextView> SectionName(TextView line) {
    TextView t = Trim(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    const size_t close = t.find(']');
    if (close == TextView::npos)
        return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

std::optional<TextView> KeyName(TextView line) {
    TextView t = Trim(line);
    if (t.empty() || t.front() == ';')
        return std::nullopt;
    // The first '=' ends the name, so "a=b=c" has the key "a" and the value "b=c".
    const size_t eq = line.find('=');
    if (eq == TextView::npos)
        return std::nullopt;
    return Trim(line.substr(0, eq));
}

// Where a key stands in the file, or where it would be added.
struct Location {
    bool sectionFound = false;
    // SIZE_MAX stands for a key that was not found.
    size_t keyLine = SIZE_MAX;  // index of the key's line
    size_t lastSectionLine = 0; // last non-blank line of the section
};

Location Locate(const std::vector<RawLine>& lines, TextView section, TextView key) {
    Location loc;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (auto name = SectionName(lines[i].content)) {
            if (loc.sectionFound)
                break; // only the first section of that name counts
            inSection = Cp1251::EqualIgnoreCase(*name, section);
            if (inSection) {
                loc.sectionFound = true;
                loc.lastSectionLine = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        // Blank lines do not move the place for a new key: after "[a]", "x=1", "", "[b]" it stays
        // at index 1, so the key goes in above the blank line and not next to "[b]".
        if (!Trim(lines[i].content).empty())
            loc.lastSectionLine = i;
        if (auto k = KeyName(lines[i].content); k && Cp1251::EqualIgnoreCase(*k, key)) {
            loc.keyLine = i;
            break;
        }
    }
    return loc;
}

} // namespace

// Nothing means that there is no such key or no bytes to look in. A key with an empty value gives
// an empty text, so ReadString does not fall back to its default for "key=".
std::optional<Text> IniFile::FindValue(TextView section, TextView key) const {
    const auto bytes = FileIo::TryRead(m_path);
    if (!bytes)
        return std::nullopt;
    const auto lines = SplitRaw(*bytes);
    const Location loc = Locate(lines, section, key);
    if (loc.keyLine == SIZE_MAX)
        return std::nullopt;
    const TextView line = lines[loc.keyLine].content;
    TextView value = Trim(line.substr(line.find('=') + 1));
    // The trimming comes first, so blanks inside the quotes survive. The size test leaves a lone
    // quote as it is, since it would otherwise match itself as both ends.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\''))
        value = value.substr(1, value.size() - 2);
    return Text(value.substr(0, kMaxValueLength));
}

Text IniFile::ReadString(TextView section, TextView key, TextView defaultValue) const {
    if (auto value = FindValue(section, key))
        return std::move(*value);
    return Text(defaultValue.substr(0, kMaxValueLength));
}

// The sign comes before the base prefix: "-0x10" is -16 and "$FF" is 255. A sign or a prefix with
// no digits after it gives nothing.
std::optional<int32_t> IniFile::ParseInteger(TextView text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        // Tested after each digit, so the 64-bit value never grows past 32 bits before the next
        // multiplication and cannot overflow, however long the text.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // The bits are kept and only read as signed: "0xFFFFFFFF" gives -1.
    if (base == 16) // hexadecimal covers the full 32 bits, as a colour value does
        return static_cast<int32_t>(static_cast<uint32_t>(negative ? 0u - value : value));
    // The negative side reaches one further: "-2147483648" is taken, "2147483648" is not. The sign
    // is applied in 64 bits, where that magnitude fits.
    if (negative ? value > 0x80000000ull : value > 0x7FFFFFFFull)
        return std::nullopt;
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(value)
                                         : static_cast<int64_t>(value));
}

int32_t IniFile::ReadInteger(TextView section, TextView key, int32_t defaultValue) const {
    const auto value = FindValue(section, key);
    if (!value)
        return defaultValue;
    return ParseInteger(*value).value_or(defaultValue);
}

// The default travels as 1 or 0, so a value that is no integer, such as "yes", also reads as the
// default.
bool IniFile::ReadBool(TextView section, TextView key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(TextView section, TextView key, TextView value) const {
    const QString error = QStringLiteral("Unable to write to %1").arg(m_path);
    const Text old = FileIo::TryRead(m_path).value_or(Text());
    const auto lines = SplitRaw(old);
    const Location loc = Locate(lines, section, key);
    const Text keyLine = Text(key) + "=" + Text(value);

    Text out;
    out.reserve(old.size() + keyLine.size() + section.size() + 8);
    if (loc.keyLine != SIZE_MAX) {
        for (size_t i = 0; i < lines.size(); ++i) {
            // The whole line is replaced, with the key spelled as the caller gives it; only its
            // line break stays as it was.
            out += i == loc.keyLine ? TextView(keyLine) : lines[i].content;
            out += lines[i].ending;
        }
    } else if (loc.sectionFound) {
        for (size_t i = 0; i < lines.size(); ++i) {
            out += lines[i].content;
            // The section's last line may also end the file without a break. It gets one first, or
            // "x=1" and a new "y=2" would run together as "x=1y=2".
            out += lines[i].ending.empty() && i == loc.lastSectionLine ? "\r\n" : lines[i].ending;
            if (i == loc.lastSectionLine)
                out += keyLine + "\r\n";
        }
    } else {
        out = old;
        // The new header must start on a line of its own to be recognised when read.
        if (!out.empty() && out.back() != '\n' && out.back() != '\r')
            out += "\r\n";
        out += "[" + Text(section) + "]\r\n" + keyLine + "\r\n";
    }
    // A value written again as it stands leaves the file as it is: nothing to flush to disk.
    if (out == old && !old.empty())
        return;
    FileIo::WriteAtomically(m_path, out, error);
}

void IniFile::WriteInteger(TextView section, TextView key, int32_t value) const {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(TextView section, TextView key, bool value) const {
    WriteString(section, key, value ? "1" : "0");
}
