#pragma once
#include "platform/Text.h"

#include <QString>
#include <vector>

// Text split into lines at CR LF, a lone CR or a lone LF; a break at the very end opens no
// further line, and an empty text has no lines.
namespace LineList {

std::vector<Text> Split(TextView text);
// CR LF between lines, none after the last.
Text JoinBetween(const std::vector<Text>& lines);
// CR LF after every line, the last included.
Text JoinAfterEach(const std::vector<Text>& lines);

// List files: one entry a line, CR LF after each. Reading raises FileError when the file
// exists but cannot be read; writing is atomic (FileIo::WriteAtomically).
std::vector<Text> LoadFile(const QString& path);
void SaveFile(const QString& path, const std::vector<Text>& lines);

} // namespace LineList
