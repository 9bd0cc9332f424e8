#include "features/gradient/Gradient.h"

#include "markup/ClearFormatting.h"
#include "markup/Palette.h"
#include "markup/PreviewRender.h"
#include "markup/Smileys.h"

#include <algorithm>
#include <cmath>

namespace Gradient {

namespace {

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// What the text is made of, for colouring.
enum class Kind : uint8_t {
    Letter, // takes a colour
    Blank,  // a space: no colour, may sit inside a run
    Keep,   // a smiley or a %nick% link: kept whole, no colour, may sit inside a run
    Tag,    // a tag of the text: ends a run
    Break,  // a line break: ends a run
};

struct Unit {
    Kind kind;
    size_t at, length;
    int64_t step = -1; // a letter's
};

std::vector<Unit> UnitsOf(TextView text, bool byWords, bool skipSpaces) {
    std::vector<Unit> units;
    int64_t steps = 0;
    bool inWord = false;
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '[') {
            if (const RecognizedTag tag = RecognizeTag(text, at); tag.name >= 0) {
                units.push_back({Kind::Tag, at, tag.length});
                at += tag.length;
                continue; // a tag inside a word leaves it one word
            }
        }
        if (c == '\r' || c == '\n') {
            const size_t length = c == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
            units.push_back({Kind::Break, at, length});
            at += length;
            inWord = false;
            continue;
        }
        if (const int smiley = SmileyAt(text, at); smiley >= 0) {
            const size_t length = Smileys::kAll[static_cast<size_t>(smiley)].code.size();
            units.push_back({Kind::Keep, at, length});
            at += length;
            inWord = false;
            continue;
        }
        if (c == '%') {
            if (const size_t length = LinkAt(text, at)) {
                units.push_back({Kind::Keep, at, length});
                at += length;
                inWord = false;
                continue;
            }
        }
        if (c == ' ' || c == '\t') {
            inWord = false;
            if (skipSpaces) {
                units.push_back({Kind::Blank, at, 1});
                ++at;
                continue;
            }
            units.push_back({Kind::Letter, at, 1, steps++});
            ++at;
            continue;
        }
        if (!byWords || !inWord)
            ++steps;
        inWord = true;
        units.push_back({Kind::Letter, at, 1, steps - 1});
        ++at;
    }
    return units;
}

} // namespace

std::vector<uint32_t> RgbOf(const std::vector<TColor>& colors) {
    std::vector<uint32_t> rgb;
    rgb.reserve(colors.size());
    for (TColor c : colors)
        rgb.push_back(static_cast<uint32_t>(ColorRed(c) << 16 | ColorGreen(c) << 8 | ColorBlue(c)));
    return rgb;
}

Lab ToLab(uint32_t rgb) {
    const double r = Linear(((rgb >> 16) & 0xFF) / 255.0);
    const double g = Linear(((rgb >> 8) & 0xFF) / 255.0);
    const double b = Linear((rgb & 0xFF) / 255.0);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

double Distance(const Lab& x, const Lab& y) {
    return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) +
                     (x.b - y.b) * (x.b - y.b));
}

Result Apply(TextView text, const Options& options, const std::vector<uint32_t>& palette) {
    Result result;
    const std::vector<Unit> units = UnitsOf(text, options.byWords, options.skipSpaces);
    for (const Unit& u : units)
        result.steps = std::max(result.steps, u.step + 1);
    const size_t colours = std::min(palette.size(), Palette::kNames.size());
    std::vector<int> stops;
    for (int s : options.stops)
        if (s >= 0 && static_cast<size_t>(s) < colours)
            stops.push_back(s);
    if (stops.empty() || result.steps == 0) {
        result.text = Text(text);
        return result;
    }
    if (stops.size() == 1)
        stops.push_back(stops.front());
    std::vector<Lab> labs(colours);
    for (size_t k = 0; k < colours; ++k)
        labs[k] = ToLab(palette[k]);

    // The colour of each step. Within a stretch between two stops every snapped colour is at
    // least as far from the stretch's first stop as the one before and no farther than its
    // last stop, so the colours run one way and never turn back.
    const int64_t levels = options.levels > 1 ? std::min<int64_t>(options.levels, result.steps)
                                              : result.steps;
    result.levels = static_cast<int>(levels);
    const auto segments = static_cast<double>(stops.size() - 1);
    result.colors.resize(static_cast<size_t>(result.steps));
    int lastSegment = -1;
    double reached = 0; // the distance from the stretch's first stop already reached
    std::vector<double> fromStart(colours);
    for (int64_t i = 0; i < result.steps; ++i) {
        double t = result.steps == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(result.steps - 1);
        if (levels < result.steps)
            t = levels == 1 ? 0.0 : std::round(t * static_cast<double>(levels - 1)) / static_cast<double>(levels - 1);
        const int segment = std::min(static_cast<int>(t * segments), static_cast<int>(segments) - 1);
        const double u = t * segments - segment;
        const Lab& from = labs[static_cast<size_t>(stops[static_cast<size_t>(segment)])];
        const Lab& to = labs[static_cast<size_t>(stops[static_cast<size_t>(segment) + 1])];
        const Lab want{from.l + (to.l - from.l) * u, from.a + (to.a - from.a) * u,
                       from.b + (to.b - from.b) * u};
        if (segment != lastSegment) {
            // Each colour's distance from the stretch's first stop, once a stretch.
            lastSegment = segment;
            reached = 0;
            for (size_t k = 0; k < colours; ++k)
                fromStart[k] = Distance(from, labs[k]);
        }
        const double end = Distance(from, to);
        auto squared = [&](const Lab& x) {
            return (x.l - want.l) * (x.l - want.l) + (x.a - want.a) * (x.a - want.a) +
                   (x.b - want.b) * (x.b - want.b);
        };
        int best = stops[static_cast<size_t>(segment) + 1];
        double bestDistance = squared(labs[static_cast<size_t>(best)]);
        for (size_t k = 0; k < colours; ++k) {
            if (fromStart[k] < reached || fromStart[k] > end)
                continue;
            const double d = squared(labs[k]);
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(k);
            }
        }
        reached = std::max(reached, fromStart[static_cast<size_t>(best)]);
        result.colors[static_cast<size_t>(i)] = best;
    }

    // Runs of one colour; what takes no colour joins a run only between letters of its colour.
    Text& out = result.text;
    out.reserve(text.size() * 2);
    int open = -1; // the colour of the open run
    // The blanks and kept codes after the open run's last letter, from..to: inside the run if
    // a letter of its colour follows, after it otherwise.
    size_t pending = 0, pendingEnd = 0;
    auto flushPending = [&] {
        out.append(text.substr(pending, pendingEnd - pending));
        pending = pendingEnd = 0;
    };
    auto close = [&] {
        if (open >= 0)
            out += "[/" + Text(Palette::kNames[static_cast<size_t>(open)]) + "]";
        open = -1;
    };
    for (const Unit& u : units) {
        switch (u.kind) {
        case Kind::Letter: {
            const int colour = result.colors[static_cast<size_t>(u.step)];
            if (colour != open) {
                close();
                flushPending();
                out += "[" + Text(Palette::kNames[static_cast<size_t>(colour)]) + "]";
                open = colour;
            } else {
                flushPending();
            }
            out.append(text.substr(u.at, u.length));
            break;
        }
        case Kind::Blank:
        case Kind::Keep:
            if (open < 0) {
                out.append(text.substr(u.at, u.length));
            } else {
                if (pendingEnd == pending)
                    pending = u.at;
                pendingEnd = u.at + u.length;
            }
            break;
        case Kind::Tag:
        case Kind::Break:
            close();
            flushPending();
            out.append(text.substr(u.at, u.length));
            break;
        }
    }
    close();
    flushPending();
    return result;
}

} // namespace Gradient
