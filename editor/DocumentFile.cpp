#include "editor/DocumentFile.h"

#include "editor/TextModel.h"
#include "platform/FileError.h"
#include "platform/FileIo.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DocumentFile {

void Load(TextModel& model, const QString& path) {
    auto fail = [&](const QString& what, const QString& reason) {
        throw FileError(FileIo::FailureMessage(what, path, reason), reason);
    };
    // Opened without waiting: a pipe or a device would block the window or never end, and
    // only plain files are documents.
    const int fd = ::open(FileIo::NativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        fail(QStringLiteral("открыть"), FileIo::Reason(errno));
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        fail(QStringLiteral("открыть"), FileIo::Reason(errno));
    if (S_ISDIR(st.st_mode))
        fail(QStringLiteral("открыть"), FileIo::Reason(EISDIR));
    if (!S_ISREG(st.st_mode))
        fail(QStringLiteral("открыть"), QStringLiteral("это не обычный файл"));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Read in pieces that stay in the processor's cache while they are split into lines, into
    // lines of their own: the editor changes only once the whole file is in.
    Text chunk(1u << 20, '\0');
    int error = 0;
    LineStore lines;
    const LineStore::Breaks breaks = lines.AssignStream([&]() -> TextView {
        for (;;) {
            const ssize_t got = ::read(fd, chunk.data(), chunk.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                error = errno;
            return got > 0 ? TextView(chunk.data(), static_cast<size_t>(got)) : TextView();
        }
    });
    if (error)
        fail(QStringLiteral("прочитать"), FileIo::Reason(error));
    model.Load(std::move(lines), breaks);
}

void Save(const TextModel& model, const QString& path, const QString& spareFolder) {
    FileIo::SaveDocument(path, model.Save(), spareFolder);
}

} // namespace DocumentFile
