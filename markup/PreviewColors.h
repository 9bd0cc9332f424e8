#pragma once
#include "platform/TColor.h"
#include "platform/Text.h"

#include <vector>

// The drawing colour of every palette entry, decided once from the lines of
// `preview colors.txt`: line k is the colour of entry k. An entry without a line, or whose line
// is neither a colour identifier nor a number, is silver. System colours are resolved here, so
// the result is plain RGB.
std::vector<TColor> ResolvePreviewColors(const std::vector<Text>& lines);
