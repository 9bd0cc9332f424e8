#include "app/ImageList.h"

#include "platform/SharpPicture.h"

#include <QHash>

namespace ImageList {

QIcon Picture(int index) {
    static QHash<int, QIcon> cache;
    if (auto it = cache.constFind(index); it != cache.constEnd())
        return *it;
    // Our own pictures only: a look-up in the desktop's icon theme reads its folders at every
    // start, and the buttons would look different from one desktop to the next.
    // Drawn twice as large too, for screens of 1.5 and 2.
    QIcon icon(QStringLiteral(":/pictures/%1.png").arg(index));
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
