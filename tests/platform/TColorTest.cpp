/*
 * Checks how colors are read from names and numbers and turned into RGB. Names match regardless of
 * case, numbers are decimal or hexadecimal after a $, and anything else gives no value.
 */
#include "platform/TColor.h"

#include <gtest/gtest.h>

namespace {

TEST(TColor, ValuesFromStrings) {
    struct Case {
        const char* text;
        std::optional<TColor> expected;
    };
    const Case cases[] = {
        {"clRed", 0x0000FF},    {"clred", 0x0000FF},   {"$000000FF", 0x0000FF},
        {"255", 0x0000FF},      {"$FF0000", clBlue},   {"clBtnFace", clBtnFace},
        {"clNone", clNone},     {"red", std::nullopt}, {"", std::nullopt},
        {"$12G", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorFromString(c.text), c.expected);
    }
}

TEST(TColor, SystemColorsResolveThroughTheFixedTable) {
    EXPECT_EQ(ColorToRgb(clBtnFace), RgbColor(212, 208, 200));
    EXPECT_EQ(ColorToRgb(clHighlight), RgbColor(10, 36, 106));
    EXPECT_EQ(ColorToRgb(cl3DDkShadow), RgbColor(64, 64, 64));
    EXPECT_EQ(ColorToRgb(clRed), clRed);
    // Red is the lowest byte and blue the third, which is why "$FF0000" above is blue and 255 is
    // red.
    EXPECT_EQ(ColorRed(kWindowColor), 254);
    EXPECT_EQ(ColorGreen(kWindowColor), 254);
    EXPECT_EQ(ColorBlue(kWindowColor), 188);
}

} // namespace
