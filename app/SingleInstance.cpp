#include "app/SingleInstance.h"

#include "platform/FileIo.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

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
    delete m_server;
}

bool SingleInstance::TryAcquire() {
    return m_lock->tryLock(10);
}

QString SingleInstance::Channel() const {
    return m_folder + QStringLiteral("/Form1.socket");
}

void SingleInstance::Listen(std::function<void(const QString& path)> open) {
    // The guard is ours: a channel left by a run that crashed is no one's.
    QLocalServer::removeServer(Channel());
    m_server = new QLocalServer;
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(Channel()))
        return; // files are then not handed over; the program works as before
    QObject::connect(m_server, &QLocalServer::newConnection, m_server, [this, open] {
        while (QLocalSocket* client = m_server->nextPendingConnection()) {
            QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            QObject::connect(client, &QLocalSocket::readyRead, client, [client, open] {
                if (!client->canReadLine())
                    return;
                // The file system's own bytes, as hexadecimal digits on one line.
                const QString path =
                    FileIo::PathFromNative(QByteArray::fromHex(client->readLine().trimmed()));
                client->write("ok\n");
                client->flush();
                open(path);
            });
        }
    });
}

bool SingleInstance::Hand(const QString& path) const {
    QLocalSocket socket;
    socket.connectToServer(Channel());
    if (!socket.waitForConnected(3000))
        return false;
    socket.write(FileIo::NativePath(path).toHex() + '\n');
    return socket.waitForBytesWritten(3000) && socket.waitForReadyRead(5000);
}
