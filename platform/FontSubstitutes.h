#pragma once

// The designed fonts that no Linux machine has are drawn with the installed face nearest in
// width: MS Sans Serif and Tahoma as Liberation Sans (an Arial twin), not as the much wider
// DejaVu Sans that fontconfig would pick, so captions fit the places the design gives them.
void InstallFontSubstitutes();
