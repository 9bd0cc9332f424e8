#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <gtest/gtest.h>

// One QApplication for the whole test binary. Widget tests need no display: offscreen unless
// the caller chose a platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes(); // as the program does
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
