#include "FakeCuePlayer.h"
#include "components/FadeWindow.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FadeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        main.setGeometry(100, 80, 753, 536);
        main.show();
    }
    QWidget main;
};

TEST_F(FadeWindowTest, ShowsCentredAndFadesInStepByStep) {
    FadeWindow window(&main, QSize(551, 367), clBtnFace, FadeWindow::CloseFrom::CurrentOpacity);
    window.show();
    EXPECT_EQ(window.pos(), QPoint(100 + 753 / 2 - 551 / 2, 80 + 536 / 2 - 367 / 2));
    EXPECT_EQ(window.Opacity(), 0);
    EXPECT_TRUE(window.FadingIn());
    EXPECT_EQ(window.Timer1.interval(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!window.FadingIn(), 5000);
    EXPECT_EQ(window.Opacity(), 255);
}

TEST_F(FadeWindowTest, ClosingWhileFadingInFadesOutFromWhereItGot) {
    FadeWindow window(&main, QSize(200, 100), clBtnFace, FadeWindow::CloseFrom::CurrentOpacity);
    FakeCuePlayer cues;
    window.SetCuePlayer(&cues);
    QSignalSpy finished(&window, &QDialog::finished);
    window.show();
    QTRY_VERIFY(window.Opacity() >= 30);
    window.BeginClose();
    const int reached = window.Opacity();
    EXPECT_LT(reached, 255);
    EXPECT_FALSE(window.FadingIn());
    EXPECT_TRUE(window.FadingOut());
    EXPECT_EQ(cues.played, QStringList{"SHHOWW"});
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, 5000);
    EXPECT_EQ(window.Opacity(), 0);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(FadeWindowTest, SomeWindowsJumpToFullOpacityBeforeFadingOut) {
    FadeWindow window(&main, QSize(200, 100), kWindowColor, FadeWindow::CloseFrom::FullOpacity);
    window.show();
    QTRY_VERIFY(window.Opacity() >= 30);
    window.BeginClose();
    EXPECT_EQ(window.Opacity(), 255);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 5000);
    // Shown again, it starts from nothing and is centred again.
    main.setGeometry(10, 10, 753, 536);
    window.show();
    EXPECT_EQ(window.Opacity(), 0);
    EXPECT_EQ(window.pos(), QPoint(10 + 753 / 2 - 100, 10 + 536 / 2 - 50));
}

} // namespace
