#include "platform/SharpPicture.h"

#include <QFile>
#include <QGuiApplication>

QPixmap SharpPicture(const QString& path) {
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        QString sharp = path;
        sharp.insert(sharp.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
        QPixmap twice;
        if (QFile::exists(sharp) && twice.load(sharp)) {
            twice.setDevicePixelRatio(2.0);
            return twice;
        }
    }
    return QPixmap(path);
}
