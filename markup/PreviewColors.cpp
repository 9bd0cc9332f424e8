#include "markup/PreviewColors.h"

#include "markup/Palette.h"

std::vector<TColor> ResolvePreviewColors(const std::vector<Text>& lines) {
    std::vector<TColor> colors(Palette::kNames.size(), clSilver);
    for (size_t k = 0; k < colors.size() && k < lines.size(); ++k)
        if (const auto value = ColorFromString(lines[k]))
            // Only the low three bytes reach the screen (clNone and clDefault included).
            colors[k] = ColorToRgb(*value) & 0xFFFFFF;
    return colors;
}
