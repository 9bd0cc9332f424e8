#pragma once
#include "app/Picture.h"

#include <QIcon>
#include <QPixmap>

// The command pictures, asked for by their image index. A picture comes from the desktop's
// icon theme where it has a fitting icon, otherwise from the program's own drawings, so the
// set is complete on a bare machine.
namespace ImageList {
QIcon Picture(int index);
inline QIcon Picture(::Picture picture) {
    return Picture(PictureIndex(picture));
}
QPixmap Header();
QPixmap MaximizeButton();
QPixmap CloseButton();
} // namespace ImageList
