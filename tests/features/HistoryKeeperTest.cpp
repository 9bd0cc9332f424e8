#include "features/history/HistoryKeeper.h"
#include "editor/TextModel.h"
#include "platform/AnimationClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

Text ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class HistoryTest : public ::testing::Test {
protected:
    QString Folder() const { return m_dir.filePath("history"); }
    QStringList Files(const QString& pattern) const {
        return QDir(Folder()).entryList({pattern}, QDir::Files);
    }
    std::vector<Text> KeptTexts(TextHistory& history) const {
        std::vector<Text> out;
        for (const auto& kept : history.Texts())
            out.push_back(history.Read(kept).value_or("<unreadable>"));
        return out;
    }
    // A run that ended without closing: a running text of a process that no longer runs.
    void LeaveARunningText(const Text& text, int64_t time) {
        const pid_t child = ::fork();
        if (child == 0) {
            TextHistory(Folder()).WriteRunning(text, time);
            ::_exit(0);
        }
        ::waitpid(child, nullptr, 0);
    }
    QTemporaryDir m_dir;
    TextModel m_model;
    AnimationClock m_clock{AnimationClock::Mode::Manual};
};

TEST_F(HistoryTest, NothingIsWrittenWhileTypingGoesOnAndASecondAfterItIs) {
    HistoryKeeper keeper(m_model, Folder(), m_clock);
    // A keystroke every 900 ms for several seconds: nothing is written all along.
    for (int i = 0; i < 6; ++i) {
        m_model.TypeText("a");
        m_clock.Advance(900);
        keeper.Wait();
        ASSERT_TRUE(Files("running-*").isEmpty()) << i;
    }
    m_clock.Advance(99);
    keeper.Wait();
    EXPECT_TRUE(Files("running-*").isEmpty());
    m_clock.Advance(1);
    keeper.Wait();
    ASSERT_EQ(Files("running-*").size(), 1) << "a second after the last keystroke";
    EXPECT_FALSE(keeper.Pending());
    EXPECT_EQ(ReadAll(Folder() + "/" + Files("running-*")[0]), m_model.GetText());
    // A later text replaces it; an empty one leaves no running text.
    m_model.TypeText("b");
    keeper.SaveNow();
    keeper.Wait();
    ASSERT_EQ(Files("running-*").size(), 1);
    EXPECT_EQ(ReadAll(Folder() + "/" + Files("running-*")[0]), "aaaaaab");
    m_model.SelectAll();
    m_model.SetSelText("");
    keeper.SaveNow();
    keeper.Wait();
    EXPECT_TRUE(Files("running-*").isEmpty());
}

// Crash with A, start, type B, crash, start: both A and B are kept, newest first, byte for byte.
TEST_F(HistoryTest, TheTextsOfRunsThatEndedAreAllKeptNewestFirst) {
    LeaveARunningText("text A\r\nline two", 1000);
    TextHistory history(Folder());
    EXPECT_EQ(history.AdoptEnded(), 1);
    LeaveARunningText("text B", 2000);
    EXPECT_EQ(history.AdoptEnded(), 1);
    EXPECT_EQ(KeptTexts(history), (std::vector<Text>{"text B", "text A\r\nline two"}));
    EXPECT_EQ(history.AdoptEnded(), 0) << "each is taken once";
    // The same text again is kept once, as the newer.
    history.Keep("text A\r\nline two", 3000);
    EXPECT_EQ(KeptTexts(history), (std::vector<Text>{"text A\r\nline two", "text B"}));
    EXPECT_EQ(history.Texts()[0].time, 3000);
}

TEST_F(HistoryTest, TheOldestGoBeyondTwentyTextsOrSixtyFourMegabytes) {
    TextHistory history(Folder());
    for (int i = 0; i < TextHistory::kMostTexts + 3; ++i)
        history.Keep("text " + std::to_string(i), 1000 + i);
    const auto kept = history.Texts();
    ASSERT_EQ(kept.size(), size_t(TextHistory::kMostTexts));
    EXPECT_EQ(history.Read(kept.front()), "text 22");
    EXPECT_EQ(history.Read(kept.back()), "text 3");
    // Large texts: the budget in bytes holds too, and a text over it alone is refused.
    const Text big(size_t(30) << 20, 'x');
    EXPECT_EQ(history.Keep(big, 5000), TextHistory::Result::Kept);
    EXPECT_EQ(history.Keep(big + "y", 5001), TextHistory::Result::Kept);
    EXPECT_EQ(history.Keep(big + "z", 5002), TextHistory::Result::Kept);
    int64_t bytes = 0;
    for (const auto& k : history.Texts())
        bytes += k.size;
    EXPECT_LE(bytes, TextHistory::kMostBytes);
    EXPECT_EQ(history.Texts()[0].size, int64_t(big.size()) + 1);
    EXPECT_EQ(history.Keep(Text(TextHistory::kMostBytes + 1, 'x'), 6000),
              TextHistory::Result::TooLarge);
}

// Two runs share the parameters folder: neither drops what the other offers or writes.
TEST_F(HistoryTest, ARunNeverRemovesWhatAnotherRunningRunOffers) {
    TextHistory mine(Folder());
    mine.Join();
    for (int i = 0; i < TextHistory::kMostTexts; ++i)
        mine.Keep("old " + std::to_string(i), 100 + i);
    // Another run, still running: it offers what it listed, and writes its own running text.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        TextHistory theirs(Folder());
        theirs.Join();
        theirs.WriteRunning("theirs, typed", 5000);
        char c = 0;
        (void)::write(ready[1], &c, 1);
        (void)::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    mine.Keep("a newer one", 9000);
    mine.AdoptEnded();
    EXPECT_EQ(mine.Texts().size(), size_t(TextHistory::kMostTexts + 1)) << "nothing trimmed";
    EXPECT_EQ(Files("running-*").size(), 1) << "its running text stays its own";
    (void)::write(done[1], &c, 1);
    ::waitpid(other, nullptr, 0);
    // Once it has ended, a start takes its text and trims to the limit.
    EXPECT_EQ(mine.AdoptEnded(), 1);
    const auto kept = mine.Texts();
    EXPECT_EQ(kept.size(), size_t(TextHistory::kMostTexts));
    EXPECT_EQ(mine.Read(kept[0]), "a newer one");
    EXPECT_EQ(mine.Read(kept[1]), "theirs, typed");
}

TEST_F(HistoryTest, TheWholeTextLeavingIsKeptAndTheCloseWritesTheRunningText) {
    HistoryKeeper keeper(m_model, Folder(), m_clock);
    m_model.SetText("first text");
    keeper.KeepLeaving();
    keeper.Wait();
    m_model.SetText("second text");
    keeper.CloseRun();
    TextHistory& history = keeper.History();
    EXPECT_EQ(KeptTexts(history), (std::vector<Text>{"first text"}));
    ASSERT_EQ(Files("running-*").size(), 1);
    EXPECT_EQ(ReadAll(Folder() + "/" + Files("running-*")[0]), "second text");
    // The next start keeps it.
    EXPECT_EQ(TextHistory(Folder()).AdoptEnded(), 1);
    EXPECT_EQ(KeptTexts(history), (std::vector<Text>{"second text", "first text"}));
}

TEST_F(HistoryTest, TheTextsOfAnOlderVersionComeIn) {
    Put(m_dir.filePath("recovery-previous.txt"), "older");
    Put(m_dir.filePath("recovery.txt"), "newer");
    TextHistory history(Folder());
    EXPECT_EQ(history.AdoptEnded(m_dir.path()), 2);
    EXPECT_EQ(KeptTexts(history).size(), 2u);
    EXPECT_FALSE(QFile::exists(m_dir.filePath("recovery.txt")));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("recovery-previous.txt")));
}

TEST_F(HistoryTest, AFailedWriteIsSilentAndTriedAgainAtTheNextChange) {
    Put(m_dir.filePath("history"), "a file where the folder should be");
    HistoryKeeper keeper(m_model, Folder(), m_clock);
    m_model.TypeText("kept later");
    keeper.SaveNow();
    keeper.Wait();
    QFile::remove(m_dir.filePath("history"));
    keeper.SaveNow(); // nothing changed, but the last write failed
    keeper.Wait();
    ASSERT_EQ(Files("running-*").size(), 1);
    EXPECT_EQ(ReadAll(Folder() + "/" + Files("running-*")[0]), "kept later");
}

// The program killed while it writes a text into the history: whatever the moment, the
// history stays readable and no text kept before is lost.
TEST_F(HistoryTest, AKillWhileATextIsWrittenLosesNothingKeptBefore) {
    TextHistory history(Folder());
    history.Keep("kept before", 10);
    const Text big(size_t(8) << 20, 'q');
    for (int delay : {0, 200, 1000, 3000, 8000, 20000}) {
        const pid_t child = ::fork();
        if (child == 0) {
            TextHistory(Folder()).Keep(big + std::to_string(delay), 100 + delay);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delay));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        for (const auto& kept : history.Texts()) {
            const std::optional<Text> text = history.Read(kept);
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(int64_t(text->size()), kept.size) << "a kept text is whole";
        }
        const auto texts = KeptTexts(history);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "kept before"), texts.end()) << delay;
    }
}

} // namespace
