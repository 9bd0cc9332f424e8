#include "editor/DocumentFile.h"

#include "editor/TextModel.h"
#include "platform/FileIo.h"

namespace DocumentFile {

void Load(TextModel& model, const QString& path) { model.Load(FileIo::Read(path)); }

void Save(const TextModel& model, const QString& path) { FileIo::WriteAtomically(path, model.Save()); }

} // namespace DocumentFile
