#pragma once
#include <QString>

// The designed fonts that no Linux machine has are drawn with the installed face nearest in
// width: MS Sans Serif and Tahoma as Liberation Sans (an Arial twin), not as the much wider
// DejaVu Sans that fontconfig would pick, so captions fit the places the design gives them.
void InstallFontSubstitutes();
// Starts fontconfig's own start (reading its configuration and its catalogue of the fonts, about
// a sixth of the window's start) on another core, before the toolkit is made; the first
// InstallFontSubstitutes waits for it, so that the window's thread does not do it again.
void StartReadingFonts();
// The family a designed font is drawn with, named outright: itself when installed; else its
// twin above (Liberation Sans for MS Sans Serif, Tahoma and Arial, Liberation Mono for Courier
// New, Liberation Serif for Times New Roman) when that is installed, the very face fontconfig
// would choose; else the name as it is. A font asked for by a name that is not installed costs
// the toolkit a sorted list of every font from fontconfig, name by name, at every start.
QString DrawnFamily(const QString& family);
