#pragma once
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class QObject;

// The single-instance guard "Form1": a lock file in the user's runtime folder, held for the
// whole run. A lock left by a process that no longer runs is taken over, so a crash never
// blocks later starts. The instance that holds it also listens there for files that later
// starts hand over to it (a file opened from a file manager while the program runs).
class SingleInstance {
public:
    // `folder` empty: the user's runtime folder.
    explicit SingleInstance(const QString& folder = {});
    ~SingleInstance();
    // Waits at most 10 ms; false when another running instance holds the guard.
    bool TryAcquire();
    static QString DefaultFolder();

    // Once the guard is held: each file a later start hands over comes to `open`.
    void Listen(std::function<void(const QString& path)> open);
    // From a start that found the guard held: gives the running instance a file to open;
    // false when it could not be reached within a few seconds.
    bool Hand(const QString& path) const;

private:
    QString Channel() const;

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    int m_fd = -1;                 // the listening socket
    QObject* m_listener = nullptr; // its notifier and the clients being read
};
