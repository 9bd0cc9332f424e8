#include "features/recovery/RecoveryKeeper.h"
#include "editor/TextModel.h"
#include "platform/AnimationClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

Text ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
}

class RecoveryTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    TextModel m_model;
    AnimationClock m_clock{AnimationClock::Mode::Manual};
};

TEST_F(RecoveryTest, NothingIsWrittenWhileTypingGoesOnAndASecondAfterItIs) {
    RecoveryKeeper keeper(m_model, ParametersFolder(m_dir.path()), m_clock);
    // A keystroke every 900 ms for several seconds: the file stays unwritten all along.
    for (int i = 0; i < 6; ++i) {
        m_model.TypeText("a");
        m_clock.Advance(900);
        keeper.Wait();
        ASSERT_FALSE(QFile::exists(keeper.CurrentFile())) << i;
    }
    m_clock.Advance(99);
    keeper.Wait();
    EXPECT_FALSE(QFile::exists(keeper.CurrentFile()));
    m_clock.Advance(1);
    keeper.Wait();
    EXPECT_TRUE(QFile::exists(keeper.CurrentFile())) << "a second after the last keystroke";
    EXPECT_FALSE(keeper.Pending());
    EXPECT_EQ(ReadAll(keeper.CurrentFile()), m_model.GetText());
    // An empty text removes the file.
    m_model.SelectAll();
    m_model.SetSelText("");
    keeper.SaveNow();
    keeper.Wait();
    EXPECT_FALSE(QFile::exists(keeper.CurrentFile()));
}

TEST_F(RecoveryTest, ThePreviousRunsTextIsMovedAsideBeforeAnythingIsWritten) {
    RecoveryKeeper keeper(m_model, ParametersFolder(m_dir.path()), m_clock);
    QFile current(keeper.CurrentFile());
    ASSERT_TRUE(current.open(QIODevice::WriteOnly));
    current.write("last run\r\nline two");
    current.close();
    keeper.KeepPreviousRun();
    EXPECT_FALSE(QFile::exists(keeper.CurrentFile()));
    EXPECT_EQ(keeper.PreviousText(), Text("last run\r\nline two"));
    // A run that writes nothing leaves the older text in place.
    RecoveryKeeper next(m_model, ParametersFolder(m_dir.path()), m_clock);
    next.KeepPreviousRun();
    EXPECT_EQ(next.PreviousText(), Text("last run\r\nline two"));
}

// The previous run's text goes only when the player has it back or a later run kept a text of
// its own and closed normally; a crash or a run that closes empty never drops it.
TEST_F(RecoveryTest, ATextNotYetRestoredOutlivesEmptyClosesAndCrashes) {
    const ParametersFolder folder(m_dir.path());
    auto run = [&](auto&& body) {
        TextModel model;
        RecoveryKeeper keeper(model, folder, m_clock);
        keeper.KeepPreviousRun();
        return body(model, keeper);
    };
    auto closeWith = [&](TextView text, bool restore = false) {
        return [=](TextModel& model, RecoveryKeeper& keeper) {
            const std::optional<Text> before = keeper.PreviousText();
            if (restore) {
                model.SetText(*before);
                keeper.Restored();
            }
            model.SetText(text);
            keeper.CloseRun();
            return before;
        };
    };
    // A crash: the text is written, the run never closes.
    run([&](TextModel& model, RecoveryKeeper& keeper) {
        model.SetText("crash text");
        keeper.SaveNow();
        keeper.Wait();
        return 0;
    });
    EXPECT_EQ(run(closeWith("")), Text("crash text")) << "looked, closed empty";
    EXPECT_EQ(run(closeWith("")), Text("crash text")) << "and again";
    EXPECT_EQ(run(closeWith("my own")), Text("crash text"));
    EXPECT_EQ(run(closeWith("")), Text("my own")) << "a run's own text replaced it";
    // Restored, then emptied: nothing is left to offer.
    EXPECT_EQ(run(closeWith("", true)), Text("my own"));
    EXPECT_EQ(run(closeWith("")), std::nullopt);
}

TEST_F(RecoveryTest, WritesRunBesideFurtherTypingAndTheLastTextWins) {
    RecoveryKeeper keeper(m_model, ParametersFolder(m_dir.path()), m_clock);
    for (int i = 0; i < 200; ++i) {
        m_model.TypeText(i % 10 ? "x" : "\r\n");
        if (i % 3 == 0)
            keeper.SaveNow(); // the write goes on while the next keys come
    }
    keeper.SaveNow();
    keeper.Wait();
    EXPECT_EQ(ReadAll(keeper.CurrentFile()), m_model.GetText());
}

TEST_F(RecoveryTest, APreviousTextThatCannotBeMovedAsideIsNeverWrittenOver) {
    // A folder in the way of the second name: the rename fails.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("recovery-previous.txt/inside"));
    QFile current(m_dir.filePath("recovery.txt"));
    ASSERT_TRUE(current.open(QIODevice::WriteOnly));
    current.write("the crash text");
    current.close();
    RecoveryKeeper keeper(m_model, ParametersFolder(m_dir.path()), m_clock);
    keeper.KeepPreviousRun();
    EXPECT_EQ(keeper.PreviousText(), Text("the crash text"));
    m_model.TypeText("new typing");
    keeper.SaveNow();
    keeper.Wait();
    keeper.CloseRun();
    keeper.Wait();
    EXPECT_EQ(ReadAll(m_dir.filePath("recovery.txt")), "the crash text");
}

TEST_F(RecoveryTest, TextsAboveSixteenMegabytesAreNotKept) {
    RecoveryKeeper keeper(m_model, ParametersFolder(m_dir.path()), m_clock);
    m_model.SetText("small");
    keeper.SaveNow();
    keeper.Wait();
    m_model.SetText(Text(RecoveryKeeper::kMaxBytes + 1, 'x'));
    keeper.SaveNow();
    keeper.Wait();
    EXPECT_EQ(ReadAll(keeper.CurrentFile()), "small") << "the last text small enough stays";
}

TEST_F(RecoveryTest, AFailedWriteIsSilentAndTriedAgainAtTheNextChange) {
    const QString folder = m_dir.filePath("later");
    RecoveryKeeper keeper(m_model, ParametersFolder(folder), m_clock);
    m_model.TypeText("x");
    keeper.SaveNow();
    keeper.Wait();
    EXPECT_FALSE(QFile::exists(keeper.CurrentFile()));
    ASSERT_TRUE(QDir().mkpath(folder));
    m_model.TypeText("y");
    keeper.SaveNow();
    keeper.Wait();
    EXPECT_EQ(ReadAll(keeper.CurrentFile()), "xy");
}

} // namespace
