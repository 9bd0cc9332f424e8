#include "app/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString& folder) {
    const QString dir = folder.isEmpty() ? DefaultFolder() : folder;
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

bool SingleInstance::TryAcquire() {
    return m_lock->tryLock(10);
}
