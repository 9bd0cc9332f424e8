#include "platform/ParametersFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Whether a file can be made in a folder: asked of the file system itself, as the permission
// bits say nothing of a read-only mount, an immutable folder or what root may do.
bool CanWriteIn(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.ornivo-probe-XXXXXX"));
    return probe.open();
}

// The settings and the lists: what a folder may give another. Texts (kept for recovery) stay
// with whoever wrote them: a folder of the program may hold another user's.
const QStringList kSeeded = {QStringLiteral("parameters.ini"), QStringLiteral("patterns.txt"),
                             QStringLiteral("nicknames.txt"), QStringLiteral("preview colors.txt"),
                             QStringLiteral("словарь.txt")};

// Gives `to` each settings or list file of `from` that it lacks; what the user has already is
// never written over.
void Seed(const QString& from, const QString& to) {
    if (from.isEmpty())
        return;
    for (const QString& name : kSeeded) {
        const QFileInfo file(from + QLatin1Char('/') + name);
        const QString target = to + QLatin1Char('/') + name;
        if (file.isFile() && file.isReadable() && !QFileInfo::exists(target))
            QFile::copy(file.filePath(), target);
    }
}

} // namespace

ParametersFolder ParametersFolder::BesideExecutable() {
    return ParametersFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/parameters"));
}

ParametersFolder ParametersFolder::Choose(const QString& beside, const QString& shipped,
                                          const QString& dataHome) {
    if (CanWriteIn(beside))
        return ParametersFolder(beside);
    const QString own = dataHome + QStringLiteral("/ornivo/parameters");
    QDir().mkpath(own);
    // What the program's folder holds comes first: a folder that became unwritable gives its
    // settings and lists over, and the shipped files fill what is still missing.
    if (QFileInfo(beside).isDir())
        Seed(beside, own);
    Seed(shipped, own);
    return ParametersFolder(own);
}

ParametersFolder ParametersFolder::ForThisRun() {
    const QString program = QCoreApplication::applicationDirPath();
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // Only an absolute data folder is taken; a relative one would follow the working folder.
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return Choose(program + QStringLiteral("/parameters"),
                  QDir::cleanPath(program + QStringLiteral("/../share/ornivo/parameters")), dataHome);
}
