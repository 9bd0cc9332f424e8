#pragma once
#include "platform/Text.h"

#include <QString>
#include <optional>

// Whole-file reads and writes of bytes. Every failure raises FileError naming the file and
// giving the system's reason in Russian.
namespace FileIo {

// The reason for a failed file operation, in Russian, from the system's error number.
QString Reason(int error);
// «Не удалось <what> файл «path»: reason.»
QString FailureMessage(const QString& what, const QString& path, const QString& reason);

// Paths as the program holds them. A name whose bytes are not UTF-8 (one copied from Windows in
// code page 1251) keeps each such byte b as the character U+DC00 + b, so that it reaches the
// file system unchanged: NativePath gives the bytes back, PathFromNative makes such a path.
QByteArray NativePath(const QString& path);
QString PathFromNative(const QByteArray& bytes);
// A path as a person reads it: the kept bytes shown as the code page 1251 letters they are.
QString ShownPath(const QString& path);
// Whether anything is there under the path (kept bytes and all).
bool Exists(const QString& path);

// The file's bytes, or nothing when it does not exist or cannot be read.
std::optional<Text> TryRead(const QString& path);
// The file's bytes; a file that cannot be read raises FileError.
Text Read(const QString& path);

// Writes a new file beside the target and renames it over the old one, so a write that fails
// half-way never leaves a truncated file; the old file's permissions are kept. A file with no
// write permission for its owner counts as read-only (as it would for any user, root included)
// and is refused. Failure raises FileError with `errorText` (the settings' own message) or a
// message of its own, either with the reason.
void WriteAtomically(const QString& path, TextView bytes, const QString& errorText = {});

// Saves a document and keeps everything the file is besides its bytes: a symbolic link is
// followed to its target; where a new file renamed over the old one would keep its owner,
// group, mode and links, that is done (a failed write then leaves the old file whole);
// otherwise (the folder forbids new files, the file has other hard links, an owner or group
// this user cannot give back) the file is written in place, after a copy of its old bytes is
// kept beside it or in `spareFolder`, and a write that fails half-way puts the old bytes back
// and says so. A device is written in place; a pipe is refused. While a save of a file runs, a
// journal of it lies in `spareFolder` (SaveJournal), so that a kill in the middle is finished
// at the next start.
void SaveDocument(const QString& path, TextView bytes, const QString& spareFolder);

// Writes a file's bytes over its old ones where it stands (no new file: its owner, mode and
// links stay), flushed to the disk. Raises FileError.
void WriteInPlace(const QString& path, TextView bytes);

} // namespace FileIo
