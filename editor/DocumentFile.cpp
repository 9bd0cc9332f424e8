#include "editor/DocumentFile.h"

#include "editor/TextModel.h"
#include "platform/FileError.h"
#include "platform/FileIo.h"

#include <QFile>

namespace DocumentFile {

void Load(TextModel& model, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        FileIo::Read(path); // raises the error that names the file
    // Read in pieces that stay in the processor's cache while they are split into lines, so
    // that no copy of the whole file is ever made.
    Text chunk(1u << 20, '\0');
    bool failed = false;
    model.Load([&]() -> TextView {
        const qint64 got = file.read(chunk.data(), static_cast<qint64>(chunk.size()));
        if (got < 0)
            failed = true;
        return got > 0 ? TextView(chunk.data(), static_cast<size_t>(got)) : TextView();
    });
    if (failed) {
        model.SetText({});
        throw FileError(
            QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    }
}

void Save(const TextModel& model, const QString& path) {
    FileIo::WriteAtomically(path, model.Save());
}

} // namespace DocumentFile
