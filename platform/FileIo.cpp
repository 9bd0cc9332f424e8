#include "platform/FileIo.h"

#include "platform/FileError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace FileIo {

std::optional<Text> TryRead(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Text bytes;
    const qint64 size = file.size();
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        const qint64 got = file.read(bytes.data(), size);
        if (got < 0)
            return std::nullopt;
        bytes.resize(static_cast<size_t>(got));
    }
    // Files that report no size (pipes, /proc) are read to their end.
    while (!file.atEnd()) {
        char chunk[65536];
        const qint64 got = file.read(chunk, sizeof chunk);
        if (got <= 0)
            break;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    return bytes;
}

Text Read(const QString& path) {
    if (auto bytes = TryRead(path))
        return std::move(*bytes);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
}

void WriteAtomically(const QString& path, TextView bytes, const QString& errorText) {
    auto fail = [&](const QString& reason) {
        throw FileError(errorText.isEmpty()
                            ? QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason)
                            : errorText);
    };
    const QFileInfo info(path);
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        fail(QStringLiteral("Access is denied"));
    if (info.exists() && !info.isFile() && !info.isDir()) {
        // A device or a pipe has no old bytes to keep, and a new file renamed over it would
        // replace the device itself: write to it directly.
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            fail(device.errorString());
        if (device.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size()) ||
            !device.flush())
            fail(device.errorString());
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    // The last bytes sit in a buffer until a flush; a flush that fails (a full disk, a size
    // limit) is not seen by the commit, which would rename the truncated new file over the
    // old one. Flushed and checked here, the old file stays and the new one is dropped.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.flush() || file.error() != QFileDevice::NoError)
        fail(file.errorString());
    if (!file.commit())
        fail(file.errorString());
}

} // namespace FileIo
