#include "editor/DocumentFile.h"

#include "editor/TextModel.h"
#include "platform/Cp1251.h"
#include "platform/FileError.h"
#include "platform/FileIo.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DocumentFile {

namespace {

// From this size on a file is read in two halves at once.
constexpr off_t kReadInTwoFrom = 8 << 20;

// Just after the first line feed at or after `middle`, looked for in the next megabyte; -1
// when there is none there (one huge line) or it ends the file.
off_t SplitPoint(int fd, off_t middle) {
    Text window(1u << 20, '\0');
    const ssize_t got = ::pread(fd, window.data(), window.size(), middle);
    if (got <= 0)
        return -1;
    const void* lf = std::memchr(window.data(), '\n', static_cast<size_t>(got));
    if (!lf)
        return -1;
    const off_t at = middle + (static_cast<const char*>(lf) - window.data()) + 1;
    return at < middle + got ? at : -1;
}

} // namespace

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
    // lines of their own: the editor changes only once the whole file is in. A large file is
    // read as two halves at once, parted after a line feed near its middle.
    struct Part {
        off_t from, to; // `to` -1: on to the end, however far that is by then
        Text chunk = Text(1u << 20, '\0');
        int error = 0;
        // What the bytes are, seen as they pass while still in the cache.
        Cp1251::Utf8Check utf8;
        bool nul = false;
    };
    std::vector<Part> parts;
    const off_t split = st.st_size >= kReadInTwoFrom ? SplitPoint(fd, st.st_size / 2) : -1;
    if (split > 0) {
        parts.push_back({0, split});
        parts.push_back({split, -1});
    } else {
        parts.push_back({0, -1});
    }
    std::vector<std::function<TextView()>> readers;
    for (Part& part : parts) {
        readers.push_back([fd, &part]() -> TextView {
            for (;;) {
                size_t want = part.chunk.size();
                if (part.to >= 0)
                    want = static_cast<size_t>(std::min<off_t>(part.to - part.from, off_t(want)));
                if (want == 0)
                    return {};
                const ssize_t got = ::pread(fd, part.chunk.data(), want, part.from);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got < 0)
                    part.error = errno;
                if (got <= 0)
                    return {};
                part.from += got;
                const TextView bytes(part.chunk.data(), static_cast<size_t>(got));
                part.utf8.Feed(bytes);
                part.nul = part.nul || std::memchr(bytes.data(), 0, bytes.size());
                return bytes;
            }
        });
    }
    LineStore lines;
    const LineStore::Breaks breaks = lines.AssignParts(readers);
    for (const Part& part : parts)
        if (part.error)
            fail(QStringLiteral("прочитать"), FileIo::Reason(part.error));
    IncomingText report;
    report.binary = std::any_of(parts.begin(), parts.end(), [](const Part& p) { return p.nul; });
    // The parts are parted after a line feed, so no sequence spans two of them.
    const bool utf8 =
        std::all_of(parts.begin(), parts.end(),
                    [](const Part& p) { return p.utf8.NonAsciiUtf8() || p.utf8.PlainAscii(); }) &&
        std::any_of(parts.begin(), parts.end(), [](const Part& p) { return p.utf8.NonAsciiUtf8(); });
    const Text head = lines.LineCount() > 0 ? Text(lines.Line(0).substr(0, 2)) : Text();
    const bool utf16 = (head == "\xFF\xFE" || head == "\xFE\xFF") && st.st_size % 2 == 0;
    if (utf16 || (utf8 && !report.binary)) {
        // Another encoding than the game's: converted, and said so.
        const Text bytes = FileIo::Read(path);
        QString unicode;
        if (utf16) {
            const bool little = head == "\xFF\xFE";
            std::u16string units((bytes.size() - 2) / 2, u'\0');
            for (size_t i = 0; i < units.size(); ++i) {
                const auto lo = static_cast<unsigned char>(bytes[2 + 2 * i + (little ? 0 : 1)]);
                const auto hi = static_cast<unsigned char>(bytes[2 + 2 * i + (little ? 1 : 0)]);
                units[i] = static_cast<char16_t>(lo | (hi << 8));
            }
            unicode = QString::fromStdU16String(units);
            report.binary = false;
        } else {
            unicode = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        }
        if (unicode.startsWith(QChar(0xFEFF)))
            unicode.remove(0, 1); // the byte-order mark is no character of the text
        report.converted = utf16 ? IncomingText::Encoding::Utf16 : IncomingText::Encoding::Utf8;
        model.Load(TextView(Cp1251::FromUnicode(unicode, report.unmapped)));
    } else {
        model.Load(std::move(lines), breaks);
    }
    model.ReportIncoming(report);
}

void Save(const TextModel& model, const QString& path, const QString& spareFolder) {
    FileIo::SaveDocument(path, model.Save(), spareFolder);
}

} // namespace DocumentFile
