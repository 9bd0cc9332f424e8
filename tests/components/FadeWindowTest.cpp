/*
 * Checks how a window fades in when shown and fades out before it closes, and where it is placed
 * over its main window. Most tests use a clock moved by hand: each 15 ms advanced is one step of 3
 * in opacity, so every value can be worked out. The last one runs on real time.
 */
#include "FakeCuePlayer.h"
#include "components/FadeWindow.h"

#include <QElapsedTimer>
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
    // In manual mode time passes only when a test advances it, so no test here depends on the
    // machine's speed.
    AnimationClock clock{AnimationClock::Mode::Manual};
};

TEST_F(FadeWindowTest, ShowsCentredAndFadesInStepByStep) {
    FadeWindow window(&main, clock, QSize(551, 367), clBtnFace, FadeWindow::CloseFrom::CurrentOpacity);
    window.show();
    // Each half is cut to a whole number before it is subtracted: 100 + 376 - 275 = 201 across and
    // 80 + 268 - 183 = 165 down.
    EXPECT_EQ(window.pos(), QPoint(100 + 753 / 2 - 551 / 2, 80 + 536 / 2 - 367 / 2));
    EXPECT_EQ(window.Opacity(), 0);
    EXPECT_TRUE(window.FadingIn());
    EXPECT_EQ(window.Timer1.interval(), 1);
    clock.Advance(15);
    EXPECT_EQ(window.Opacity(), 3);
    // With the step above that makes 85 steps of 3, exactly 255.
    clock.Advance(84 * 15);
    EXPECT_EQ(window.Opacity(), 255);
    EXPECT_TRUE(clock.RunUntilIdle());
    EXPECT_EQ(window.Opacity(), 255);
}

TEST_F(FadeWindowTest, ClosingWhileFadingInFadesOutFromWhereItGot) {
    FadeWindow window(&main, clock, QSize(200, 100), clBtnFace, FadeWindow::CloseFrom::CurrentOpacity);
    FakeCuePlayer cues;
    window.SetCuePlayer(&cues);
    QSignalSpy finished(&window, &QDialog::finished);
    window.show();
    clock.Advance(10 * 15);
    window.BeginClose();
    EXPECT_EQ(window.Opacity(), 30);
    EXPECT_FALSE(window.FadingIn());
    EXPECT_TRUE(window.FadingOut());
    EXPECT_EQ(cues.played, QStringList{"SHHOWW"});
    // Opacity 30 needs ten steps of 3 to reach 0, not the 85 of a full fade.
    clock.Advance(10 * 15);
    EXPECT_EQ(window.Opacity(), 0);
    EXPECT_EQ(finished.count(), 0) << "the step after 0 closes";
    clock.Advance(15);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(FadeWindowTest, SomeWindowsJumpToFullOpacityBeforeFadingOut) {
    FadeWindow window(&main, clock, QSize(200, 100), kWindowColor, FadeWindow::CloseFrom::FullOpacity);
    window.show();
    clock.Advance(10 * 15);
    window.BeginClose();
    EXPECT_EQ(window.Opacity(), 255);
    EXPECT_TRUE(clock.RunUntilIdle());
    EXPECT_FALSE(window.isVisible());
    // Shown again, it starts from nothing and is centred again.
    main.setGeometry(10, 10, 753, 536);
    window.show();
    EXPECT_EQ(window.Opacity(), 0);
    // The position is worked out at each show, from where the main window is now: 286 across and
    // 228 down.
    EXPECT_EQ(window.pos(), QPoint(10 + 753 / 2 - 100, 10 + 536 / 2 - 50));
}

// The one test of the fade's real pace: in the program a step comes at most every 15 ms, as
// the design's "1 ms" timer did on the platform it was drawn for, so 85 steps take over 1.2 s.
TEST(FadePace, AFadeInTakesItsEightyFiveStepsAtTheDesignedPace) {
    AnimationClock real;
    QWidget main;
    FadeWindow window(&main, real, QSize(100, 100), clBtnFace, FadeWindow::CloseFrom::FullOpacity);
    QElapsedTimer elapsed;
    // Started before show(), so the measured time cannot come out shorter than the fade.
    elapsed.start();
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!window.FadingIn(), 20000);
    // 85 steps reach full opacity, and one more passes before FadingIn() turns false.
    EXPECT_GE(elapsed.elapsed(), 86 * AnimationClock::kMinimumStepMs);
    EXPECT_EQ(window.Opacity(), 255);
}

} // namespace
