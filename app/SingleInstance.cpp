#include "app/SingleInstance.h"

#include "platform/FileIo.h"

#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The hand-over channel is a plain Unix socket in the runtime folder, spoken to through the
// system's own calls: Qt's network module would cost every start the loading of a dozen
// libraries (Kerberos, proxies) for one line of text.
namespace {

// Starts queued before the running instance takes them: many files opened at once from a file
// manager each start the program once.
constexpr int kWaiting = 64;

// The socket's address, or false when the path does not fit in one.
bool AddressOf(const QString& path, sockaddr_un& address) {
    const QByteArray native = FileIo::NativePath(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (native.isEmpty() || static_cast<size_t>(native.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()));
    return true;
}

// One start that hands over a file: its line is read as it comes, then answered.
class Client : public QObject {
public:
    Client(int fd, std::function<void(const QString&)> open, QObject* parent)
        : QObject(parent), m_fd(fd), m_open(std::move(open)),
          m_notifier(fd, QSocketNotifier::Read, this) {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { Read(); });
    }
    ~Client() override { ::close(m_fd); }

private:
    void Read() {
        char buffer[4096];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        // A path of the file system is short; a line that never ends is no start of ours.
        if (n <= 0 || m_line.size() + n > 64 * 1024) {
            Done();
            return;
        }
        m_line.append(buffer, static_cast<qsizetype>(n));
        const qsizetype end = m_line.indexOf('\n');
        if (end < 0)
            return;
        // The file system's own bytes, as hexadecimal digits on one line.
        const QString path =
            FileIo::PathFromNative(QByteArray::fromHex(m_line.left(end).trimmed()));
        const ssize_t written = ::send(m_fd, "ok\n", 3, MSG_NOSIGNAL);
        (void)written; // the file is opened whether or not the sender still waits
        const auto open = m_open;
        Done();
        open(path);
    }
    void Done() {
        m_notifier.setEnabled(false);
        deleteLater();
    }

    int m_fd;
    std::function<void(const QString&)> m_open;
    QSocketNotifier m_notifier;
    QByteArray m_line;
};

} // namespace

SingleInstance::SingleInstance(const QString& folder)
    : m_folder(folder.isEmpty() ? DefaultFolder() : folder) {
    const QString& dir = m_folder;
    QDir().mkpath(dir);
    m_lock = std::make_unique<QLockFile>(dir + QStringLiteral("/Form1.lock"));
    // Only a lock whose process has gone counts as stale, however old it is.
    m_lock->setStaleLockTime(0);
}

QString SingleInstance::DefaultFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/ornivo");
}

SingleInstance::~SingleInstance() {
    delete m_listener; // its clients with it
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SingleInstance::TryAcquire() {
    return m_lock->tryLock(10);
}

QString SingleInstance::Channel() const {
    return m_folder + QStringLiteral("/Form1.socket");
}

void SingleInstance::Listen(std::function<void(const QString& path)> open) {
    sockaddr_un address;
    if (!AddressOf(Channel(), address))
        return; // files are then not handed over; the program works as before
    // The guard is ours: a channel left by a run that crashed is no one's.
    ::unlink(address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    // Only the user may speak to it: nobody can before it listens, and it is the user's by then.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, kWaiting) != 0) {
        ::close(fd);
        ::unlink(address.sun_path);
        return;
    }
    m_fd = fd;
    m_listener = new QObject;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, m_listener);
    QObject::connect(notifier, &QSocketNotifier::activated, m_listener, [this, open, notifier] {
        for (;;) {
            const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client >= 0) {
                new Client(client, open, m_listener);
                continue;
            }
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // No room for one more: the waiting starts stay queued, and the channel is
                // heard again in a second rather than at once and forever.
                notifier->setEnabled(false);
                QTimer::singleShot(1000, notifier, [notifier] { notifier->setEnabled(true); });
            }
            return;
        }
    });
}

bool SingleInstance::Hand(const QString& path) const {
    sockaddr_un address;
    if (!AddressOf(Channel(), address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Connecting waits while the running instance has many starts queued (files opened
    // together from a file manager), up to three seconds; the line and the answer have their
    // own limits.
    auto limit = [fd](int option, int seconds) {
        const timeval t{seconds, 0};
        return ::setsockopt(fd, SOL_SOCKET, option, &t, sizeof t) == 0;
    };
    bool ok = limit(SO_SNDTIMEO, 3) && limit(SO_RCVTIMEO, 5);
    int r = -1;
    while (ok &&
           (r = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address)) != 0 &&
           errno == EINTR) {
    }
    ok = ok && r == 0;
    const QByteArray line = FileIo::NativePath(path).toHex() + '\n';
    for (qsizetype sent = 0; ok && sent < line.size();) {
        const ssize_t n = ::send(fd, line.constData() + sent,
                                 static_cast<size_t>(line.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno != EINTR)
            ok = false;
        sent += n > 0 ? n : 0;
    }
    // The running instance answers once it has the file.
    char answer[8];
    ssize_t got = -1;
    while (ok && (got = ::recv(fd, answer, sizeof answer, 0)) < 0 && errno == EINTR) {
    }
    ::close(fd);
    return ok && got > 0;
}
