#pragma once
#include "platform/Text.h"

#include <QString>
#include <optional>

// Whole-file reads and writes of bytes.
namespace FileIo {

// The file's bytes, or nothing when it does not exist or cannot be read.
std::optional<Text> TryRead(const QString& path);
// The file's bytes; a file that cannot be opened raises FileError naming it.
Text Read(const QString& path);

// Writes a new file beside the target and renames it over the old one, so a write that fails
// half-way never leaves a truncated file; the old file's permissions are kept. A file with no
// write permission for its owner counts as read-only (as it would for any user, root included)
// and is refused. Failure raises FileError with `errorText`, or a message naming the file.
void WriteAtomically(const QString& path, TextView bytes, const QString& errorText = {});

} // namespace FileIo
