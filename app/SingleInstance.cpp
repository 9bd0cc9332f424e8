#include "app/SingleInstance.h"

#include "platform/FileIo.h"

#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The hand-over channel is a plain Unix socket in the runtime folder, spoken to through the
// system's own calls: Qt's network module would cost every start the loading of a dozen
// libraries (Kerberos, proxies) for one line of text.
namespace {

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

// Waits until `fd` is ready for `events`, at most until `deadline`.
bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int r = poll(&p, 1, static_cast<int>(left.count()));
        if (r > 0)
            return (p.revents & events) != 0;
        if (r < 0 && errno != EINTR)
            return false;
    }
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
        const QString path = FileIo::PathFromNative(QByteArray::fromHex(m_line.left(end).trimmed()));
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
    // Only the user may speak to it: made so, not changed after it exists.
    const mode_t mask = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_listener = new QObject;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, m_listener);
    QObject::connect(notifier, &QSocketNotifier::activated, m_listener, [this, open] {
        for (;;) {
            const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client < 0)
                return;
            new Client(client, open, m_listener);
        }
    });
}

bool SingleInstance::Hand(const QString& path) const {
    sockaddr_un address;
    if (!AddressOf(Channel(), address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const auto now = std::chrono::steady_clock::now();
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
              ((errno == EINPROGRESS || errno == EAGAIN) &&
               WaitFor(fd, POLLOUT, now + std::chrono::seconds(3)));
    int error = 0;
    socklen_t length = sizeof error;
    ok = ok && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    const QByteArray line = FileIo::NativePath(path).toHex() + '\n';
    for (qsizetype sent = 0; ok && sent < line.size();) {
        if (!WaitFor(fd, POLLOUT, now + std::chrono::seconds(6))) {
            ok = false;
            break;
        }
        const ssize_t n = ::send(fd, line.constData() + sent, static_cast<size_t>(line.size() - sent),
                                 MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            ok = false;
        sent += n > 0 ? n : 0;
    }
    // The running instance answers once it has the file.
    char answer[8];
    ok = ok && WaitFor(fd, POLLIN, now + std::chrono::seconds(11)) && ::read(fd, answer, sizeof answer) > 0;
    ::close(fd);
    return ok;
}
