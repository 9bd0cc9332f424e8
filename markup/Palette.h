/*
 * Gives the colour tags their names and, through the length of the list, fixes the numbering of
 * the style tags too: the preview takes that length as the index of b, so b, i and u are 129, 130
 * and 131.
 */
#pragma once
#include <array>
#include <string_view>

// The colour names of the colour tags, in their fixed order; an entry's index is the same in
// the colour box, the palette list and the preview colours.
namespace Palette {

// The size is spelled out: one name too many does not compile, while one too few leaves an empty
// name at the end that still counts. The order matters to clearing as well, which goes through the
// colours in it: [[white]gold]x becomes x, but [[gold]white]x leaves [white]x, because the white
// pass is over when gold is removed.
inline constexpr std::array<std::string_view, 129> kNames = {
    "white", "gold", "greenYellow", "aqua", "lime", "yellow", "orange", "khaki", "bisque",
    "wheat", "black", "springGreen", "mediumSpringGreen", "maroon", "darkRed", "fireBrick",
    "red", "salmon", "tomato", "coral", "orangeRed", "chocolate", "sandyBrown", "darkOrange",
    "darkGoldenrod", "goldenrod", "olive", "yellowGreen", "chartreuse", "lawnGreen", "green",
    "limeGreen", "turquoise", "lightSeaGreen", "oliveDrab", "darkOliveGreen", "darkSeaGreen",
    "darkGreen", "forestGreen", "lightGreen", "mediumTurquoise", "teal", "darkCyan", "cyan",
    "darkTurquoise", "deepSkyBlue", "dodgerBlue", "royalBlue", "navy", "darkBlue",
    "mediumBlue", "blue", "blueViolet", "darkOrchid", "darkViolet", "darkMagenta", "fuchsia",
    "magenta", "mediumVioletRed", "deepPink", "hotPink", "crimson", "brown", "indianRed",
    "rosyBrown", "lightCoral", "snow", "mistyRose", "darkSalmon", "lightSalmon", "sienna",
    "seaShell", "saddleBrown", "linen", "burlywood", "tan", "antiqueWhite", "navajoWhite",
    "blanchedAlmond", "moccasin", "oldlace", "floralWhite", "cornsilk", "lemonChiffon",
    "darkKhaki", "beige", "lightGoldenrodYellow", "lightYellow", "ivory", "honeydew",
    "seaGreen", "mediumSeaGreen", "mintcream", "mediumAquamarine", "aquamarine",
    "darkSlateGray", "lightCyan", "azure", "cadetBlue", "lightBlue", "skyBlue", "lightskyBlue",
    "steelBlue", "aliceBlue", "slateGray", "lightSlateGray", "lightsteelBlue", "cornflowerBlue",
    "lavender", "ghostWhite", "midnightBlue", "slateBlue", "darkSlateBlue", "mediumSlateBlue",
    "mediumPurple", "indigo", "mediumOrchid", "violet", "thistle", "orchid", "lavenderBlush",
    "lightPink", "dimGray", "gray", "darkGray", "silver", "lightGrey", "gainsboro",
    "whiteSmoke",
};

} // namespace Palette
