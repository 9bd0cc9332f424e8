#include "app/ImageList.h"

#include "platform/SharpPicture.h"

#include <QGuiApplication>
#include <QHash>

namespace ImageList {

QIcon Picture(int index) {
    static QHash<int, QIcon> cache;
    if (auto it = cache.constFind(index); it != cache.constEnd())
        return *it;
    // Our own pictures only: a look-up in the desktop's icon theme reads its folders at every
    // start, and the buttons would look different from one desktop to the next.
    // Drawn twice as large too, for screens of 1.5 and 2; read only where such a screen is
    // (a picture is read whole when added, and every start read each twice).
    QIcon icon(QStringLiteral(":/pictures/%1.png").arg(index));
    if (qApp && qApp->devicePixelRatio() > 1.0)
        icon.addFile(QStringLiteral(":/pictures/%1@2x.png").arg(index));
    cache.insert(index, icon);
    return icon;
}

QPixmap Header() {
    return SharpPicture(QStringLiteral(":/pictures/header.png"));
}
QPixmap MaximizeButton() {
    return SharpPicture(QStringLiteral(":/pictures/maximize.png"));
}
QPixmap CloseButton() {
    return SharpPicture(QStringLiteral(":/pictures/close.png"));
}

} // namespace ImageList
