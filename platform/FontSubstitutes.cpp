#include "platform/FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>

namespace {

struct Twin {
    const char* designed;
    const char* installed;
};
const Twin kTwins[] = {{"MS Sans Serif", "Liberation Sans"},
                       {"Tahoma", "Liberation Sans"},
                       {"Arial", "Liberation Sans"},
                       {"Courier New", "Liberation Mono"},
                       {"Times New Roman", "Liberation Serif"}};

bool Installed(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

} // namespace

void InstallFontSubstitutes() {
    if (!Installed(QStringLiteral("Liberation Sans")))
        return;
    for (const char* family : {"MS Sans Serif", "Tahoma"})
        QFont::insertSubstitution(QString::fromLatin1(family), QStringLiteral("Liberation Sans"));
}

QString DrawnFamily(const QString& family) {
    for (const Twin& twin : kTwins) {
        if (family.compare(QLatin1String(twin.designed), Qt::CaseInsensitive) != 0)
            continue;
        const QString installed = QString::fromLatin1(twin.installed);
        return !Installed(family) && Installed(installed) ? installed : family;
    }
    return family;
}
