#include "platform/FileIo.h"

#include "platform/Cp1251.h"

#include "platform/FileError.h"
#include "platform/SaveJournal.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileIo {

namespace {

const QString kNotRegular = QStringLiteral("это не обычный файл");
const QString kReadOnly = QStringLiteral("файл только для чтения");

QByteArray Native(const QString& path) {
    return NativePath(path);
}

// A file descriptor that closes itself.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }
    // Closes now and says whether the close (where delayed write errors show) went well.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, TextView bytes, off_t at = -1) {
    size_t done = 0;
    while (done < bytes.size()) {
        const size_t piece = std::min<size_t>(bytes.size() - done, size_t(1) << 30);
        const ssize_t n = at < 0 ? ::write(fd, bytes.data() + done, piece)
                                 : ::pwrite(fd, bytes.data() + done, piece,
                                            at + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Flushed to the disk: a device or a pipe that cannot be synced has nothing more to flush.
bool Sync(int fd) {
    return ::fdatasync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

std::optional<Text> ReadFd(int fd, int& error) {
    Text bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        bytes.reserve(static_cast<size_t>(st.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return std::nullopt;
        }
        if (n == 0)
            return bytes;
        bytes.append(chunk, static_cast<size_t>(n));
    }
}

// Opens a file to read, refusing what is not a plain file: a pipe or a device would block the
// program or never end.
int OpenToRead(const QString& path, int& error) {
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : -1;
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

QString ReasonOrOwn(int error) {
    return error == -1 ? kNotRegular : Reason(error);
}

// A file of the folder's that nobody else has: `stem`.<number>.tmp, made by this call.
int CreateBeside(const QString& folder, const QString& stem, QByteArray& made) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = Native(QStringLiteral("%1/.%2.%3.%4.tmp")
                          .arg(folder, stem)
                          .arg(::getpid())
                          .arg(counter.fetch_add(1)));
        const int fd = ::open(made.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

[[noreturn]] void Fail(const QString& message, const QString& reason) {
    throw FileError(message, reason);
}

// Writes `bytes` to a new file in `folder` named after `name`, gives it `mode` (and the owner
// and group of `like`, when given), and renames it to `target`. False, with errno set and
// nothing left behind, when any step fails.
bool ReplaceByRename(const QString& target, TextView bytes, mode_t mode,
                     const struct stat* like) {
    const QFileInfo info(target);
    QByteArray made;
    Fd fd(CreateBeside(info.absolutePath(), info.fileName(), made));
    if (!fd.ok())
        return false;
    auto drop = [&made] {
        const int saved = errno;
        ::unlink(made.constData());
        errno = saved;
        return false;
    };
    if (!WriteAll(fd.get(), bytes) || !Sync(fd.get()))
        return drop();
    if (like && (like->st_uid != ::geteuid() || like->st_gid != ::getegid()) &&
        ::fchown(fd.get(), like->st_uid, like->st_gid) != 0)
        return drop();
    if (::fchmod(fd.get(), mode) != 0 || !fd.Close())
        return drop();
    if (::rename(made.constData(), Native(target).constData()) != 0)
        return drop();
    return true;
}

} // namespace

QString Reason(int error) {
    switch (error) {
    case ENOENT:
        return QStringLiteral("нет такого файла или папки");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав доступа");
    case EROFS:
        return QStringLiteral("файловая система открыта только для чтения");
    case ENOSPC:
        return QStringLiteral("на диске нет места");
    case EDQUOT:
        return QStringLiteral("превышена дисковая квота");
    case EISDIR:
        return QStringLiteral("это папка, а не файл");
    case ENOTDIR:
        return QStringLiteral("часть пути — не папка");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя");
    case ELOOP:
        return QStringLiteral("в пути слишком много символических ссылок");
    case EFBIG:
        return QStringLiteral("файл слишком велик");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("файл занят");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("устройство недоступно");
    case EEXIST:
        return QStringLiteral("файл уже существует");
    default:
        return QStringLiteral("ошибка системы (код %1)").arg(error);
    }
}

QString FailureMessage(const QString& what, const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось %1 файл «%2»: %3.").arg(what, ShownPath(path), reason);
}

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // a byte b kept as U+DC00 + b (b >= 0x80)

// The length of a well-formed UTF-8 sequence at `at`, or 0.
size_t Utf8SequenceAt(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || at + static_cast<qsizetype>(length) > bytes.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(at + static_cast<qsizetype>(k)) & 0xC0) != 0x80)
            return 0;
    const unsigned char second = byte(at + 1);
    // Overlong forms, surrogates and code points past U+10FFFF are not well formed.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

} // namespace

QByteArray NativePath(const QString& path) {
    QByteArray out;
    QString plain;
    for (const QChar c : path) {
        const char16_t u = c.unicode();
        if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
            out += plain.toUtf8();
            plain.clear();
            out += static_cast<char>(u - kEscapeBase);
        } else {
            plain += c;
        }
    }
    return out + plain.toUtf8();
}

QString PathFromNative(const QByteArray& bytes) {
    QString out;
    for (qsizetype at = 0; at < bytes.size();) {
        const size_t length = Utf8SequenceAt(bytes, at);
        if (length == 0) {
            out += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        out += QString::fromUtf8(bytes.constData() + at, static_cast<qsizetype>(length));
        at += static_cast<qsizetype>(length);
    }
    return out;
}

bool Exists(const QString& path) {
    struct stat st {};
    return ::lstat(NativePath(path).constData(), &st) == 0;
}

QString ShownPath(const QString& path) {
    QString out;
    for (const QChar c : path) {
        const char16_t u = c.unicode();
        if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
            const char byte = static_cast<char>(u - kEscapeBase);
            out += Cp1251::ToUnicode(TextView(&byte, 1));
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<Text> TryRead(const QString& path) {
    int error = 0;
    Fd fd(OpenToRead(path, error));
    if (!fd.ok())
        return std::nullopt;
    return ReadFd(fd.get(), error);
}

Text Read(const QString& path) {
    int error = 0;
    Fd fd(OpenToRead(path, error));
    if (!fd.ok())
        Fail(FailureMessage(QStringLiteral("открыть"), path, ReasonOrOwn(error)),
             ReasonOrOwn(error));
    auto bytes = ReadFd(fd.get(), error);
    if (!bytes)
        Fail(FailureMessage(QStringLiteral("прочитать"), path, Reason(error)), Reason(error));
    return std::move(*bytes);
}

void WriteAtomically(const QString& path, TextView bytes, const QString& errorText) {
    auto fail = [&](const QString& reason) {
        Fail(errorText.isEmpty() ? FailureMessage(QStringLiteral("сохранить"), path, reason)
                                 : errorText,
             reason);
    };
    struct stat st {};
    const bool exists = ::stat(Native(path).constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        fail(Reason(EISDIR));
    if (exists && !(st.st_mode & S_IWUSR))
        fail(kReadOnly);
    if (exists && !S_ISREG(st.st_mode)) {
        // A device has no old bytes to keep, and a new file renamed over it would replace the
        // device itself: it is written directly. A pipe without a reader is refused at once.
        Fd device(::open(Native(path).constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
        if (!device.ok() || !WriteAll(device.get(), bytes) || !Sync(device.get()) ||
            !device.Close())
            fail(Reason(errno));
        return;
    }
    // A new file keeps the old one's permissions; a first one gets the user's usual ones.
    mode_t mode = exists ? (st.st_mode & 07777) : 0;
    if (!exists) {
        QByteArray probe;
        Fd fd(CreateBeside(QFileInfo(path).absolutePath(), QFileInfo(path).fileName(), probe));
        if (!fd.ok())
            fail(Reason(errno));
        struct stat fresh {};
        ::fstat(fd.get(), &fresh);
        mode = fresh.st_mode & 07777;
        fd.Close();
        ::unlink(probe.constData());
    }
    if (!ReplaceByRename(path, bytes, mode, nullptr))
        fail(Reason(errno));
}

void SaveDocument(const QString& path, TextView bytes, const QString& spareFolder) {
    auto fail = [&](const QString& reason) {
        Fail(FailureMessage(QStringLiteral("сохранить"), path, reason), reason);
    };
    // A symbolic link stays a link: its target is what is saved.
    QString target = path;
    const QFileInfo link(path);
    if (link.isSymLink())
        target = link.exists() ? link.canonicalFilePath() : link.symLinkTarget();
    struct stat st {};
    if (::stat(Native(target).constData(), &st) != 0) {
        if (errno != ENOENT)
            fail(Reason(errno));
        WriteAtomically(target, bytes,
                        {}); // a new file: nothing to keep but the bytes' safety
        return;
    }
    if (S_ISDIR(st.st_mode))
        fail(Reason(EISDIR));
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
        fail(kNotRegular);
    if (!(st.st_mode & S_IWUSR))
        fail(kReadOnly);
    if (!S_ISREG(st.st_mode)) { // a device, written in place
        WriteAtomically(target, bytes);
        return;
    }
    // Renamed over, a new file keeps everything when the old one has no other name and this
    // user can give it back its owner and group.
    const bool alone = st.st_nlink == 1;
    const bool ownable = ::geteuid() == 0 || st.st_uid == ::geteuid();
    if (alone && ownable) {
        // A kill while the new file is written leaves it beside the document: the journal
        // names it for the next start to remove.
        const QString journal = SaveJournal::Begin(
            spareFolder, {.target = Native(target), .after = SaveJournal::PrintOf(bytes)});
        const bool replaced = ReplaceByRename(target, bytes, st.st_mode & 07777, &st);
        SaveJournal::End(journal);
        if (replaced)
            return;
    }

    // In place: the old bytes are kept, in memory and as a copy on disk, until the new ones
    // are written and flushed.
    int error = 0;
    std::optional<Text> old;
    {
        Fd in(OpenToRead(target, error));
        if (in.ok())
            old = ReadFd(in.get(), error);
    }
    if (!old)
        fail(ReasonOrOwn(error));
    // The journal is written before the copy is made, names the copy once it is flushed, and
    // only then is the document touched: whenever a kill comes, the next start finds the old
    // bytes whole in the copy, or the document not yet begun (and a copy of our naming beside
    // it, or in the spare folder, that it removes).
    SaveJournal::Entry entry{.target = Native(target),
                             .inPlace = true,
                             .before = SaveJournal::PrintOf(*old),
                             .after = SaveJournal::PrintOf(bytes)};
    const QString journal = SaveJournal::Begin(spareFolder, entry);
    QByteArray copy;
    for (const QString& folder : {QFileInfo(target).absolutePath(), spareFolder}) {
        if (folder.isEmpty())
            continue;
        Fd spare(CreateBeside(folder, QFileInfo(target).fileName() + QStringLiteral(".old"), copy));
        if (spare.ok() && WriteAll(spare.get(), *old) && Sync(spare.get()) && spare.Close())
            break;
        if (spare.ok())
            ::unlink(copy.constData());
        copy.clear();
    }
    if (!copy.isEmpty()) {
        entry.backup = copy;
        SaveJournal::Update(journal, entry);
    }
    auto done = [&] {
        if (!copy.isEmpty())
            ::unlink(copy.constData());
        SaveJournal::End(journal);
    };
    Fd fd(::open(Native(target).constData(), O_WRONLY | O_CLOEXEC));
    if (!fd.ok()) {
        const int saved = errno;
        done();
        fail(Reason(saved));
    }
    if (WriteAll(fd.get(), bytes, 0) &&
        ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0 && Sync(fd.get()) &&
        fd.Close()) {
        done();
        return;
    }
    const QString reason = Reason(errno);
    // Half-way: the old bytes go back where they were.
    Fd again(::open(Native(target).constData(), O_WRONLY | O_CLOEXEC));
    const bool restored = again.ok() && WriteAll(again.get(), *old, 0) &&
                          ::ftruncate(again.get(), static_cast<off_t>(old->size())) == 0 &&
                          Sync(again.get()) && again.Close();
    if (restored)
        done();
    else
        SaveJournal::End(journal); // the message names the copy: nothing is left to finish
    const QString outcome =
        restored ? QStringLiteral(" Прежнее содержимое файла восстановлено.")
        : copy.isEmpty()
            ? QStringLiteral(" Прежнее содержимое восстановить не удалось.")
            : QStringLiteral(" Прежнее содержимое сохранено в файле «%1».")
                  .arg(ShownPath(PathFromNative(copy)));
    Fail(FailureMessage(QStringLiteral("сохранить"), path, reason) + outcome, reason);
}

void WriteInPlace(const QString& path, TextView bytes) {
    Fd fd(::open(Native(path).constData(), O_WRONLY | O_CLOEXEC));
    if (!fd.ok() || !WriteAll(fd.get(), bytes, 0) ||
        ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0 || !Sync(fd.get()) ||
        !fd.Close())
        Fail(FailureMessage(QStringLiteral("сохранить"), path, Reason(errno)), Reason(errno));
}

} // namespace FileIo
