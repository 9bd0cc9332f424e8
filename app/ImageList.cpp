#include "app/ImageList.h"

#include <QHash>

namespace ImageList {

QIcon Picture(int index) {
    static QHash<int, QIcon> cache;
    if (auto it = cache.constFind(index); it != cache.constEnd())
        return *it;
    // Our own pictures only: a look-up in the desktop's icon theme reads its folders at every
    // start, and the buttons would look different from one desktop to the next.
    const QIcon icon(QStringLiteral(":/pictures/%1.png").arg(index));
    cache.insert(index, icon);
    return icon;
}

QPixmap Header() {
    return QPixmap(QStringLiteral(":/pictures/header.png"));
}
QPixmap MaximizeButton() {
    return QPixmap(QStringLiteral(":/pictures/maximize.png"));
}
QPixmap CloseButton() {
    return QPixmap(QStringLiteral(":/pictures/close.png"));
}

} // namespace ImageList
