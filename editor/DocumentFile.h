#pragma once
#include <QString>

class TextModel;

// Loading and saving a document, byte for byte, through the model's break-style rules.
// Errors raise FileError naming the file; a failed save leaves the old file whole.
namespace DocumentFile {
void Load(TextModel& model, const QString& path);
void Save(const TextModel& model, const QString& path);
} // namespace DocumentFile
