#pragma once
#include <QString>

class TextModel;

// Loading and saving a document, byte for byte, through the model's break-style rules.
// Errors raise FileError naming the file and the reason; a failed load changes nothing and a
// failed save loses nothing (see FileIo::SaveDocument, which keeps links, owner and mode).
namespace DocumentFile {
void Load(TextModel& model, const QString& path);
// `spareFolder` takes the copy of the old bytes when the file's own folder cannot.
void Save(const TextModel& model, const QString& path, const QString& spareFolder = {});
} // namespace DocumentFile
