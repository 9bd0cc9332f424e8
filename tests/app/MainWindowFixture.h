#pragma once
#include "FakeClipboard.h"
#include "FakeDialogs.h"
#include "FakeSoundPlayer.h"
#include "QtPrinters.h"
#include "app/SettingsKeys.h"
#include "app/Unit1.h"
#include "app/Unit8.h"
#include "components/StatusLine.h"
#include "editor/EditorView.h"
#include "features/count/CountFeature.h"
#include "features/preview/PreviewFeature.h"
#include "features/preview/PreviewWindow.h"
#include "features/history/HistoryFeature.h"
#include "features/spelling/SpellMarks.h"
#include "features/spelling/Spelling.h"
#include "features/spelling/SpellingFeature.h"
#include "features/tagcheck/TagCheckFeature.h"
#include "features/tagcheck/TagMarks.h"
#include "platform/AnimationClock.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

// Runs `step` inside the event loop of the modal window that the test opens next. A fade step
// flushes the window system, which handles pending events while the window is still being
// shown, before its loop runs: a step that closed the window then would leave its loop
// waiting for ever.
template <class Step> void WhenModalRuns(QObject* context, Step step) {
    QTimer::singleShot(0, context, [context, step]() mutable {
        if (QThread::currentThread()->loopLevel() == 0)
            WhenModalRuns(context, std::move(step));
        else
            step();
    });
}

// The main window on the offscreen platform, with fakes for sound, dialogs and clipboard and a
// temporary parameters folder.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile colors(m_dir.filePath("preview colors.txt"));
        ASSERT_TRUE(colors.open(QIODevice::WriteOnly));
        colors.write("$00FFFFFF\r\n$0000D7FF\r\n");
    }
    AppServices Services() {
        return AppServices{ParametersFolder(m_dir.path()),
                           m_sound,
                           m_dialogs,
                           m_clipboard,
                           m_clock,
                           m_lockDir.path(),
                           m_spellChecker};
    }
    std::unique_ptr<TForm1> Make() {
        auto form = std::make_unique<TForm1>(Services());
        // Owned by the form.
        m_settingsWindow =
            new TForm_Settings(form.get(), m_clock, form->Settings(), form->Lists(), m_dialogs,
                               [f = form.get()] { return f->HeaderPicture(); });
        form->SetWindows(nullptr, nullptr, nullptr, m_settingsWindow);
        return form;
    }
    IniFile Ini() const { return IniFile(m_dir.filePath("parameters.ini")); }
    static void Trigger(TForm1& form, Command command) { form.Action(command)->trigger(); }
    // A command of one of our own features, by its action's name, as a screen reader finds it.
    static QAction* Named(TForm1& form, const char* name) {
        QAction* action = form.findChild<QAction*>(name);
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    static TagMarks& Marks(TForm1& form) { return form.Feature<TagCheckFeature>()->Marks(); }
    static PreviewWindow& Preview(TForm1& form) { return form.Feature<PreviewFeature>()->Window(); }
    // Runs the fade-in to its end.
    void FadeIn(TForm1& form) {
        form.show();
        ASSERT_TRUE(m_clock.RunUntil([&] { return !form.Timer1.isActive(); }));
    }

    // Time moves only when a test moves it: no test waits for an animation.
    AnimationClock m_clock{AnimationClock::Mode::Manual};
    QTemporaryDir m_dir;
    QTemporaryDir m_lockDir;
    FakeSoundPlayer m_sound;
    FakeDialogs m_dialogs;
    FakeClipboard m_clipboard;
    QPointer<TForm_Settings> m_settingsWindow;
    // None by default: reading the dictionaries is left to the tests of the spelling check.
    std::function<std::unique_ptr<SpellChecker>()> m_spellChecker;
};

// The main window shown to the end of its fade-in with the keyboard in the editor, and the
// cues of the start forgotten.
class ShownMainWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        form = Make();
        FadeIn(*form);
        form->activateWindow();
        QTRY_VERIFY(form->Memo1->hasFocus());
        memo = form->Memo1;
        m_sound.played.clear();
    }
    std::unique_ptr<TForm1> form;
    EditorView* memo = nullptr;
};
