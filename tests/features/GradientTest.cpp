#include "features/gradient/Gradient.h"
#include "markup/Palette.h"
#include "markup/PreviewColors.h"
#include "markup/PreviewRender.h"
#include "markup/TagCheck.h"
#include "platform/Cp1251.h"
#include "platform/LineList.h"

#include <QString>
#include <gtest/gtest.h>
#include <random>

namespace gradient_test {

Text W(const char* utf8) {
    return Cp1251::FromUnicode(QString::fromUtf8(utf8));
}

std::string U(const Text& text) {
    return Cp1251::ToUnicode(text).toStdString();
}

int Index(std::string_view name) {
    const auto it = std::find(Palette::kNames.begin(), Palette::kNames.end(), name);
    return it == Palette::kNames.end() ? -1 : static_cast<int>(it - Palette::kNames.begin());
}

// The colours the program ships.
const std::vector<uint32_t>& Shipped() {
    static const std::vector<uint32_t> rgb = Gradient::RgbOf(ResolvePreviewColors(
        LineList::LoadFile(QStringLiteral(ORNIVO_SOURCE_DIR "/resources/parameters/preview colors.txt"))));
    return rgb;
}

std::string Coloured(const char* text, std::vector<std::string_view> stops, bool byWords = false,
                     bool skipSpaces = true, int levels = 0) {
    Gradient::Options options;
    for (std::string_view s : stops)
        options.stops.push_back(Index(s));
    options.byWords = byWords;
    options.skipSpaces = skipSpaces;
    options.levels = levels;
    return U(Gradient::Apply(W(text), options, Shipped()).text);
}

TEST(Gradient, OKLabOfKnownColours) {
    const Gradient::Lab white = Gradient::ToLab(0xFFFFFF), black = Gradient::ToLab(0x000000);
    EXPECT_NEAR(white.l, 1.0, 1e-3);
    EXPECT_NEAR(white.a, 0.0, 1e-3);
    EXPECT_NEAR(black.l, 0.0, 1e-3);
    const Gradient::Lab red = Gradient::ToLab(0xFF0000); // the reference values of OKLab
    EXPECT_NEAR(red.l, 0.6280, 1e-3);
    EXPECT_NEAR(red.a, 0.2249, 1e-3);
    EXPECT_NEAR(red.b, 0.1258, 1e-3);
}

TEST(Gradient, WorkedCases) {
    ASSERT_EQ(Shipped().size(), 129u);
    const struct {
        const char* text;
        std::vector<std::string_view> stops;
        bool byWords;
        bool skipSpaces;
        int levels;
        const char* coloured;
    } cases[] = {
        // Two stops over a word, letter by letter: red to yellow through tomato and the oranges.
        {"Привет", {"red", "yellow"}, false, true, 0,
         "[red]П[/red][tomato]р[/tomato][darkOrange]и[/darkOrange][orange]в[/orange]"
         "[gold]е[/gold][yellow]т[/yellow]"},
        // Word by word: one colour a word.
        {"С днём рождения", {"red", "yellow"}, true, true, 0,
         "[red]С[/red] [orange]днём[/orange] [yellow]рождения[/yellow]"},
        // Two steps only: neighbours of one colour share a pair, the space between them inside.
        {"ab cd ef", {"red", "blue"}, false, true, 2, "[red]ab c[/red][blue]d ef[/blue]"},
        // A space that is not skipped is a step of its own.
        {"a b", {"red", "blue"}, false, false, 0, "[red]a[/red][slateBlue] [/slateBlue][blue]b[/blue]"},
        // A tag of the text stays outside the runs: a [b] stays a [b].
        {"[b]ab[/b]cd", {"red", "red"}, false, true, 0, "[b][red]ab[/red][/b][red]cd[/red]"},
        // A line break ends a run; the gradient goes on over the lines.
        {"ab\r\ncd", {"red", "blue"}, false, true, 2, "[red]ab[/red]\r\n[blue]cd[/blue]"},
        // Smileys and %nick% links are kept whole, uncoloured.
        {"a :) b", {"red", "red"}, false, true, 0, "[red]a :) b[/red]"},
        {"%Вася% x", {"red", "blue"}, false, true, 0, "%Вася% [red]x[/red]"},
        // Nothing to colour: the text as it was.
        {"  \r\n ", {"red", "blue"}, false, true, 0, "  \r\n "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Coloured(c.text, c.stops, c.byWords, c.skipSpaces, c.levels), c.coloured)
            << c.text;
}

// ---- properties on random texts --------------------------------------------------------

Text RandomText(std::mt19937& rng) {
    static const char* kPieces[] = {"a", "bc", "\xEF\xF0\xE8", " ", "  ", "\r\n", ":)",
                                    "%Nick%", "[b]", "[/b]", "[red]", "[/red]", "[i]x[/i]",
                                    "[", "]", "!"};
    std::uniform_int_distribution<int> length(0, 60);
    std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
    Text out;
    for (int n = length(rng); n > 0; --n)
        out += kPieces[piece(rng)];
    return out;
}

TEST(Gradient, PropertiesOnRandomTexts) {
    std::mt19937 rng(44);
    std::uniform_int_distribution<int> colour(0, 128), stops(2, 5), levels(0, 6), coin(0, 1);
    const std::vector<uint32_t>& palette = Shipped();
    for (int n = 0; n < 3000; ++n) {
        const Text text = RandomText(rng);
        Gradient::Options options;
        for (int s = stops(rng); s > 0; --s)
            options.stops.push_back(colour(rng));
        options.byWords = coin(rng);
        options.skipSpaces = coin(rng);
        options.levels = levels(rng);
        const Gradient::Result r = Gradient::Apply(text, options, palette);
        SCOPED_TRACE(testing::Message() << "text \"" << U(text) << "\" -> \"" << U(r.text) << "\"");
        // What the game shows, letter for letter, is the text's.
        ASSERT_EQ(PlainOf(RenderPreview(r.text)), PlainOf(RenderPreview(text)));
        // Every pair added is a pair: no problem the text did not have.
        ASSERT_EQ(FindTagProblems(r.text).size(), FindTagProblems(text).size());
        // Between two stops the colours run one way: ever farther from the first.
        if (options.stops.size() == 2) {
            const Gradient::Lab first = Gradient::ToLab(palette[static_cast<size_t>(options.stops[0])]);
            double reached = 0;
            for (int c : r.colors) {
                const double d = Gradient::Distance(first, Gradient::ToLab(palette[static_cast<size_t>(c)]));
                ASSERT_GE(d + 1e-12, reached);
                reached = d;
            }
        }
    }
}

} // namespace gradient_test
