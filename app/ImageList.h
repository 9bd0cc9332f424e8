#pragma once
#include "app/Picture.h"

#include <QIcon>
#include <QPixmap>

// The command pictures, asked for by their image index: the program's own drawings (resources/),
// never the desktop's icon theme, so the buttons look the same on every desktop and the set is
// complete on a bare machine.
namespace ImageList {
QIcon Picture(int index);
// The program's icon, in the sizes a window manager shows: read on another core where
// StartReadingHeader ran, else read here.
QIcon WindowIcon();
inline QIcon Picture(::Picture picture) {
    return Picture(PictureIndex(picture));
}
// The header's picture. StartReadingHeader, once the application exists, has it read on another
// core while the window is built (a picture of the window's width costs a few milliseconds to
// unpack); Header then waits for that reading, or reads the picture itself when none was started.
void StartReadingHeader();
// Waits for a reading started and not yet taken (before the application ends).
void FinishReadingHeader();
QPixmap Header();
QPixmap MaximizeButton();
QPixmap CloseButton();
} // namespace ImageList
