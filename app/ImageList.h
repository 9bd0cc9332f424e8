#pragma once
#include <QIcon>
#include <QPixmap>

// The command pictures, asked for by their image index. A picture comes from the desktop's
// icon theme where it has a fitting icon, otherwise from the program's own drawings, so the
// set is complete on a bare machine.
namespace ImageList {
QIcon Picture(int index);
QPixmap Header();
QPixmap MaximizeButton();
QPixmap CloseButton();
} // namespace ImageList
