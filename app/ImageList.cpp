#include "app/ImageList.h"

#include "platform/SharpPicture.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <future>
#include <memory>
#include <system_error>

namespace ImageList {

namespace {

QString PictureFile(int index) {
    return QStringLiteral(":/pictures/%1.png").arg(index);
}

using ReadPictures = QHash<int, QImage>;

// The sizes of the program's icon a window manager shows; the large ones come from the
// installed launcher icon, and would only slow every start (they all travel to the X server
// with the window).
constexpr int kWindowIconSizes[] = {16, 24, 32, 48, 64};

QString WindowIconFile(int size) {
    return QStringLiteral(":/pictures/ornivo-%1.png").arg(size);
}

struct HeaderReading {
    std::future<QImage> image;
    bool sharp = false;
    // The command pictures and the window's icon, read on the same core before the header, in
    // the order the window's thread asks for them: the pictures while it makes its actions,
    // the icon once the window is made.
    std::future<ReadPictures> pictures;
    std::future<ReadPictures> windowIcon; // by size
};
HeaderReading& Reading() {
    static HeaderReading reading;
    return reading;
}

// The command picture read on the other core, or nothing where none was read there.
QImage ReadAhead(int index) {
    static ReadPictures taken;
    HeaderReading& reading = Reading();
    if (reading.pictures.valid())
        taken.insert(reading.pictures.get());
    return taken.take(index); // its only holder then: converted where it lies
}

} // namespace

QIcon WindowIcon() {
    HeaderReading& reading = Reading();
    const ReadPictures read = reading.windowIcon.valid() ? reading.windowIcon.get() : ReadPictures();
    QIcon icon;
    for (const int size : kWindowIconSizes) {
        if (const QImage image = read.value(size); !image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
        else
            icon.addFile(WindowIconFile(size), QSize(size, size));
    }
    return icon;
}

QIcon Picture(int index) {
    static QHash<int, QIcon> cache;
    if (auto it = cache.constFind(index); it != cache.constEnd())
        return *it;
    // Our own pictures only: a look-up in the desktop's icon theme reads its folders at every
    // start, and the buttons would look different from one desktop to the next.
    QIcon icon;
    if (QImage read = ReadAhead(index); !read.isNull())
        icon.addPixmap(QPixmap::fromImage(std::move(read)));
    else
        icon.addFile(PictureFile(index));
    // Drawn twice as large too, for screens of 1.5 and 2; read only where such a screen is
    // (a picture is read whole when added, and every start read each twice).
    if (qApp && qApp->devicePixelRatio() > 1.0)
        icon.addFile(QStringLiteral(":/pictures/%1@2x.png").arg(index));
    cache.insert(index, icon);
    return icon;
}

void StartReadingHeader() {
    HeaderReading& reading = Reading();
    if (reading.image.valid())
        return;
    // The file is chosen here, on the window's thread, which knows the screen.
    const SharpFile file = SharpPictureFile(QStringLiteral(":/pictures/header.png"));
    reading.sharp = file.twice;
    try {
        auto pictures = std::make_shared<std::promise<ReadPictures>>();
        auto windowIcon = std::make_shared<std::promise<ReadPictures>>();
        reading.pictures = pictures->get_future();
        reading.windowIcon = windowIcon->get_future();
        reading.image = std::async(std::launch::async, [path = file.path, pictures, windowIcon] {
            ReadPictures read;
            for (const ::Picture picture : kAllPictures) {
                const int index = PictureIndex(picture);
                if (!read.contains(index))
                    read.insert(index, QImage(PictureFile(index), "PNG"));
            }
            pictures->set_value(std::move(read));
            ReadPictures icon;
            for (const int size : kWindowIconSizes)
                icon.insert(size, QImage(WindowIconFile(size), "PNG"));
            windowIcon->set_value(std::move(icon));
            return QImage(path, "PNG");
        });
    } catch (const std::system_error&) {
        // No thread to be had: the pictures are read when asked for.
        reading.pictures = {};
        reading.windowIcon = {};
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
