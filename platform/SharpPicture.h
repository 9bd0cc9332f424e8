#pragma once
#include <QPixmap>
#include <QString>

// A picture of the program's own, as sharp as the screen is: where the screen has more than one
// device pixel to a logical one and a twice as large drawing of it is there ("name@2x.png"
// beside "name.png"), that one, at its scale.
QPixmap SharpPicture(const QString& path);
// The file SharpPicture reads for `path` on this screen, and whether it is the twice as large
// drawing (to be shown at a scale of 2): for a reading on another thread.
struct SharpFile {
    QString path;
    bool twice = false;
};
SharpFile SharpPictureFile(const QString& path);
