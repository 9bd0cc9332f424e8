/*
 * Splits text into lines that own their characters and joins them with CR LF, in memory or from
 * and to a file. SaveFile ends every line with a break and Split opens none after the last, so
 * lines holding no CR or LF come back the same, empty ones included.
 */
#include "platform/LineList.h"

#include "platform/FileIo.h"

namespace LineList {

std::vector<Text> Split(TextView text) {
    std::vector<Text> lines;
    size_t start = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.emplace_back(text.substr(start));
    return lines;
}

// An empty last line is lost if the result is split again: {"a", ""} gives "a" and CR LF, which
// splits into "a" alone.
Text JoinBetween(const std::vector<Text>& lines) {
    Text out;
    size_t total = 0;
    for (const auto& l : lines)
        total += l.size() + 2;
    out.reserve(total);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += "\r\n";
        out += lines[i];
    }
    return out;
}

Text JoinAfterEach(const std::vector<Text>& lines) {
    Text out;
    size_t total = 0;
    for (const auto& l : lines)
        total += l.size() + 2;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::vector<Text> LoadFile(const QString& path) {
    return Split(FileIo::Read(path));
}

void SaveFile(const QString& path, const std::vector<Text>& lines) {
    FileIo::WriteAtomically(path, JoinAfterEach(lines));
}

} // namespace LineList
