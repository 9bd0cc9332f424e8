#include "editor/DocumentFile.h"

#include "editor/TextModel.h"
#include "platform/FileError.h"
#include "platform/FileIo.h"

#include <QFile>
#include <QFileInfo>

namespace DocumentFile {

void Load(TextModel& model, const QString& path) {
    const QFileInfo info(path);
    auto fail = [&](const QString& reason) {
        throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
    };
    // A pipe or a device would block the window or never end: only plain files are documents.
    if (info.exists() && !info.isFile())
        fail(info.isDir() ? QStringLiteral("It is a folder.")
                          : QStringLiteral("It is not a regular file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(file.errorString());
    // Read in pieces that stay in the processor's cache while they are split into lines, into
    // lines of their own: the editor changes only once the whole file is in.
    Text chunk(1u << 20, '\0');
    bool failed = false;
    LineStore lines;
    const LineStore::Breaks breaks = lines.AssignStream([&]() -> TextView {
        const qint64 got = file.read(chunk.data(), static_cast<qint64>(chunk.size()));
        if (got < 0)
            failed = true;
        return got > 0 ? TextView(chunk.data(), static_cast<size_t>(got)) : TextView();
    });
    if (failed)
        throw FileError(
            QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    model.Load(std::move(lines), breaks);
}

void Save(const TextModel& model, const QString& path) {
    FileIo::WriteAtomically(path, model.Save());
}

} // namespace DocumentFile
