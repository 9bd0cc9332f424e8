#include "platform/FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>

void InstallFontSubstitutes() {
    if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        return;
    for (const char* family : {"MS Sans Serif", "Tahoma"})
        QFont::insertSubstitution(QString::fromLatin1(family), QStringLiteral("Liberation Sans"));
}
