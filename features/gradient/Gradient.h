#pragma once
#include "platform/TColor.h"
#include "platform/Text.h"

#include <array>
#include <cstdint>
#include <vector>

// A colour gradient over a piece of text in the game's colour tags. The colour of each step (a
// letter, or a word) is interpolated between 2 to 5 stops in OKLab, a space where equal steps
// look equal, and snapped to the nearest colour of the palette, the only colours the game
// knows. Neighbouring letters that snap to the same colour share one tag pair. The tags already
// in the text stay outside the coloured runs and a line break ends a run, so every pair the
// text had stays a pair and no new pair crosses one.
namespace Gradient {

// OKLab coordinates of an sRGB colour (0xRRGGBB).
struct Lab {
    double l = 0, a = 0, b = 0;
};
Lab ToLab(uint32_t rgb);
double Distance(const Lab& x, const Lab& y);

struct Options {
    std::vector<int> stops;  // palette indices, 2 to 5
    bool byWords = false;    // one colour a word instead of a letter
    bool skipSpaces = true;  // spaces take no colour (nor a step)
    // How many different steps at most (fewer give shorter output); 0: one a letter or word.
    int levels = 0;
};

struct Result {
    Text text;
    int64_t steps = 0;   // letters or words coloured
    int levels = 0;      // different steps used
    // The palette colour of each step, in order.
    std::vector<int> colors;
    int64_t Added(TextView source) const {
        return static_cast<int64_t>(text.size()) - static_cast<int64_t>(source.size());
    }
};

// The palette's drawing colours (PaletteColors) as 0xRRGGBB.
std::vector<uint32_t> RgbOf(const std::vector<TColor>& colors);

// `palette`: the drawing colour of each palette entry (0xRRGGBB), in the palette's order.
Result Apply(TextView text, const Options& options, const std::vector<uint32_t>& palette);

} // namespace Gradient
