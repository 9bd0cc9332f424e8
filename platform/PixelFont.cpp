/*
 * Makes a font from the family DrawnFamily gives, sized in pixels.
 */
#include "platform/PixelFont.h"

#include "platform/FontSubstitutes.h"

QFont PixelFont(const char* family, int pixels) {
    QFont font(DrawnFamily(QString::fromLatin1(family)));
    font.setPixelSize(pixels);
    return font;
}
