#pragma once
#include <QFont>

// The designed fonts are given in pixels, not points: the same text then takes the same room
// whatever the screen's resolution.
QFont PixelFont(const char* family, int pixels);
