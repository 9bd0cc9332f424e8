#include "editor/CharMetrics.h"
#include "platform/PixelFont.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

// The widths read from the face at once, and those measured late (control characters, and
// characters the face lacks), are the widths the toolkit draws every byte with, in a fixed face
// and in proportional ones, in either order of asking.
TEST(CharMetrics, EveryByteIsAsWideAsTheToolkitDrawsIt) {
    for (const char* family : {"Courier New", "Arial", "DejaVu Sans", "Times New Roman"}) {
        for (int pixels : {13, 20}) {
            const QFont font = PixelFont(family, pixels);
            const QFontMetricsF fm(font);
            for (bool backwards : {false, true}) {
                const CharMetrics metrics(font);
                for (int i = 0; i < 256; ++i) {
                    const auto b = static_cast<unsigned char>(backwards ? 255 - i : i);
                    if (b == '\t')
                        continue;
                    ASSERT_DOUBLE_EQ(metrics.Width(b),
                                     fm.horizontalAdvance(CharMetrics::DisplayChar(b)))
                        << family << " " << pixels << " byte " << int(b);
                }
                EXPECT_DOUBLE_EQ(metrics.TabWidth(), 8 * fm.horizontalAdvance(QChar(u' ')));
            }
        }
    }
}

} // namespace
