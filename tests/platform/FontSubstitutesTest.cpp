#include "platform/FontSubstitutes.h"
#include "platform/PixelFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

// Naming the installed twin outright changes nothing on the screen: every designed family is
// drawn with the face it was drawn with when the toolkit asked fontconfig for it by its own name.
TEST(FontSubstitutes, EveryDesignedFamilyIsDrawnWithTheFaceItHadByItsOwnName) {
    for (const char* designed :
         {"MS Sans Serif", "Tahoma", "Arial", "Courier New", "Times New Roman"}) {
        for (int pixels : {11, 33}) {
            QFont byName(QString::fromLatin1(designed));
            byName.setPixelSize(pixels);
            const QFont drawn = PixelFont(designed, pixels);
            EXPECT_EQ(QFontInfo(drawn).family(), QFontInfo(byName).family()) << designed;
            EXPECT_EQ(QFontInfo(drawn).pixelSize(), QFontInfo(byName).pixelSize()) << designed;
        }
    }
}

TEST(FontSubstitutes, AnInstalledOrUnknownFamilyIsNamedAsItIs) {
    const QString installed = QFontDatabase::families().value(0);
    ASSERT_FALSE(installed.isEmpty());
    EXPECT_EQ(DrawnFamily(installed), installed);
    EXPECT_EQ(DrawnFamily(QStringLiteral("NoSuchFamilyAtAll")),
              QStringLiteral("NoSuchFamilyAtAll"));
    if (QFontDatabase::families().contains(QStringLiteral("Liberation Mono"))) {
        EXPECT_EQ(DrawnFamily(QStringLiteral("courier new")), QStringLiteral("Liberation Mono"));
    }
}

} // namespace
