#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

// The single-instance guard "Form1": a lock file in the user's runtime folder, held for the
// whole run. A lock left by a process that no longer runs is taken over, so a crash never
// blocks later starts.
class SingleInstance {
public:
    // `folder` empty: the user's runtime folder.
    explicit SingleInstance(const QString& folder = {});
    // Waits at most 10 ms; false when another running instance holds the guard.
    bool TryAcquire();
    static QString DefaultFolder();

private:
    std::unique_ptr<QLockFile> m_lock;
};
