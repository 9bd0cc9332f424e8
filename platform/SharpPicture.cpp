/*
 * Picks the double-size drawing on dense screens when its file exists, and scales it to take the
 * plain picture's room.
 */
#include "platform/SharpPicture.h"

#include <QFile>
#include <QGuiApplication>

SharpFile SharpPictureFile(const QString& path) {
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        QString sharp = path;
        sharp.insert(sharp.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
        if (QFile::exists(sharp))
            return {sharp, true};
    }
    return {path, false};
}

QPixmap SharpPicture(const QString& path) {
    const SharpFile file = SharpPictureFile(path);
    QPixmap picture(file.path);
    if (!file.twice)
        return picture;
    // The sharp file exists but did not load, so the plain one is used.
    if (picture.isNull())
        return QPixmap(path);
    picture.setDevicePixelRatio(2.0);
    return picture;
}
