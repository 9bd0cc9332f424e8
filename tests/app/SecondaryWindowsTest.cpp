/*
 * Opens the settings and about windows through the main window's actions and checks their layout,
 * what they save, their cues and their fades. Each test first hands its steps to WhenModalRuns and
 * then triggers the action, so the steps act on the window while it is open and the checks after
 * the trigger see what it left behind. Time moves only as the steps advance the fixture's clock.
 */
#include "MainWindowFixture.h"
#include "app/Unit2.h"
#include "components/zkCheckBox.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace SettingsKeys;

class SecondaryWindowsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        form = Make();
        about = new TForm_About(form.get(), m_clock, QPixmap(16, 16));
        form->SetWindows(about, nullptr, nullptr, m_settingsWindow.data());
        FadeIn(*form);
        // Drops whatever was played during start-up, so a test can compare the whole list with the
        // cues of its own windows.
        m_sound.played.clear();
    }
    std::unique_ptr<TForm1> form;
    TForm_About* about = nullptr;
};

TEST_F(SecondaryWindowsTest, TheSettingsWindowShowsTheStoredOptionsAndSavesBeforeItsCue) {
    TForm_Settings* window = m_settingsWindow;
    EXPECT_EQ(window->size(), QSize(627, 453));
    EXPECT_EQ(window->zkCheckBox_SoundEffect->geometry(), QRect(16, 144, 137, 17));
    EXPECT_EQ(window->zkCheckBox_OnCloseDialog->geometry(), QRect(16, 168, 227, 17));
    EXPECT_EQ(window->zkCheckBox_SoundEffect->Caption(), QStringList{"Звуковые эффекты"});
    EXPECT_EQ(window->zkCheckBox_OnCloseDialog->Check().Style(), csRectangle);
    EXPECT_EQ(window->zkCheckBox_OnCloseDialog->Check().Color(), clRed);
    WhenModalRuns(window, [&] {
        // A first start: both boxes checked.
        EXPECT_TRUE(window->SoundEffects());
        EXPECT_TRUE(window->CloseConfirmation());
        EXPECT_FALSE(window->Image2->pixmap().isNull()) << "the main window's header";
        // A click toggles the sound box; the window's close saves before its cue.
        QTest::mouseClick(window->zkCheckBox_SoundEffect, Qt::LeftButton, {}, QPoint(5, 8));
        QTest::mouseClick(window->zkCheckBox_OnCloseDialog, Qt::LeftButton, {}, QPoint(5, 8));
        window->SpeedButton1->click();
        // Lets the fade-out started by the click run to its end.
        m_clock.RunUntilIdle();
    });
    form->Action(Command::Action22)->trigger();
    // The fallback is true, so a key that was never written would fail here: false can only come
    // from the file.
    EXPECT_FALSE(Ini().ReadBool(kSoundSection, kSoundEffects, true));
    EXPECT_FALSE(Ini().ReadBool(kCloseSection, kCloseConfirmation, true));
    // Opening played SHHOWW; closing did not, as sound was already off in the file.
    EXPECT_EQ(m_sound.played, QStringList{"SHHOWW"});
    // The close picture now closes without asking, across a restart too.
    form.reset();
    auto again = Make();
    FadeIn(*again);
    QTest::mouseClick(again->findChild<QWidget*>("Image3"), Qt::LeftButton);
    EXPECT_TRUE(m_dialogs.shown.empty());
    EXPECT_TRUE(again->Timer2.isActive());
}

TEST_F(SecondaryWindowsTest, AFailedSaveKeepsTheSettingsWindowOpen) {
    TForm_Settings* window = m_settingsWindow;
    // A read-only file makes the first save fail.
    QFile::setPermissions(m_dir.filePath("parameters.ini"), QFileDevice::ReadOwner);
    bool stillOpen = false;
    WhenModalRuns(window, [&] {
        window->SpeedButton1->click();
        // Noted here because the second click closes the window before the checks below run.
        stillOpen = window->isVisible() && !window->FadingOut();
        QFile::setPermissions(m_dir.filePath("parameters.ini"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        window->SpeedButton1->click();
        m_clock.RunUntilIdle();
    });
    form->Action(Command::Action22)->trigger();
    EXPECT_TRUE(stillOpen);
    // Two clicks but one error: the second save succeeded.
    EXPECT_EQ(m_dialogs.errors.size(), 1);
}

TEST_F(SecondaryWindowsTest, TheAboutWindowFadesOutFromWhereItGot) {
    EXPECT_EQ(about->size(), QSize(551, 367));
    int reached = -1;
    WhenModalRuns(about, [&] {
        // Ten steps of 15 bring the opacity to 30, that is 3 a step, well short of fully shown.
        m_clock.Advance(10 * 15);
        about->SpeedButton1->click(); // while it still fades in
        // Read after the click but before the clock moves again, so a jump to full or zero opacity
        // would show.
        reached = about->Opacity();
        m_clock.RunUntilIdle();
    });
    form->Action(Command::Action32)->trigger();
    EXPECT_EQ(reached, 30);
    // One cue for opening and one for closing, as sound is still on here.
    EXPECT_EQ(m_sound.played, QStringList({"SHHOWW", "SHHOWW"}));
    QStringList texts;
    for (QLabel* label : about->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Автоматизированная"));
    // The right-anchored captions stay inside the frame, whatever the font's width.
    for (const char* name : {"Label2", "Label3", "Label4"}) {
        auto* caption = about->findChild<QLabel*>(name);
        ASSERT_NE(caption, nullptr);
        // With a width of 551 the last pixel column of a caption may be at most 543.
        EXPECT_LE(caption->geometry().right(), about->width() - 8) << name;
        EXPECT_GE(caption->x(), 0) << name;
    }
    EXPECT_TRUE(texts.contains("для редактирования и оформления текста"));
}

} // namespace
