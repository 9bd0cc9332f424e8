#include "app/ImageList.h"

#include <QHash>

namespace ImageList {
namespace {

const char* ThemeName(int index) {
    switch (index) {
    case 0:
        return "document-new";
    case 1:
        return "document-open";
    case 2:
        return "document-save-as";
    case 116:
        return "edit-cut";
    case 117:
        return "edit-copy";
    case 118:
        return "edit-paste";
    case 119:
        return "edit-undo";
    case 120:
        return "edit-redo";
    case 80:
        return "edit-select-all";
    case 50:
        return "edit-clear-all";
    case 123:
        return "format-text-bold";
    case 124:
        return "format-text-italic";
    case 125:
        return "format-text-underline";
    case 214:
        return "edit-find-replace";
    case 244:
        return "face-smile";
    case 23:
        return "format-list-ordered";
    default:
        return nullptr;
    }
}

} // namespace

QIcon Picture(int index) {
    static QHash<int, QIcon> cache;
    if (auto it = cache.constFind(index); it != cache.constEnd())
        return *it;
    const QIcon own(QStringLiteral(":/pictures/%1.png").arg(index));
    QIcon icon = own;
    if (const char* name = ThemeName(index))
        icon = QIcon::fromTheme(QString::fromLatin1(name), own);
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
