#include "app/ImageList.h"

#include "platform/SharpPicture.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <future>
#include <system_error>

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

namespace {

struct HeaderReading {
    std::future<QImage> image;
    bool sharp = false;
};
HeaderReading& Reading() {
    static HeaderReading reading;
    return reading;
}

} // namespace

void StartReadingHeader() {
    HeaderReading& reading = Reading();
    if (reading.image.valid())
        return;
    // The file is chosen here, on the window's thread, which knows the screen.
    const SharpFile file = SharpPictureFile(QStringLiteral(":/pictures/header.png"));
    reading.sharp = file.twice;
    try {
        reading.image =
            std::async(std::launch::async, [path = file.path] { return QImage(path, "PNG"); });
    } catch (const std::system_error&) {
        // No thread to be had: the picture is read when asked for.
    }
}

void FinishReadingHeader() {
    if (Reading().image.valid())
        Reading().image.wait();
}

QPixmap Header() {
    HeaderReading& reading = Reading();
    if (reading.image.valid()) {
        QPixmap picture = QPixmap::fromImage(reading.image.get());
        if (!picture.isNull()) {
            if (reading.sharp)
                picture.setDevicePixelRatio(2.0);
            return picture;
        }
    }
    return SharpPicture(QStringLiteral(":/pictures/header.png"));
}
QPixmap MaximizeButton() {
    return SharpPicture(QStringLiteral(":/pictures/maximize.png"));
}
QPixmap CloseButton() {
    return SharpPicture(QStringLiteral(":/pictures/close.png"));
}

} // namespace ImageList
