#include "platform/AlsaSoundPlayer.h"
#include "platform/WaveData.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Points ALSA's default device at a file, so the real playback path can be heard by a test.
// Each test runs in a process of its own, before ALSA reads any configuration.
class AlsaSoundPlayerTest : public ::testing::Test {
protected:
    void UseConfig(const QByteArray& defaultDevice) {
        const QString config = m_dir.filePath("asound.conf");
        QFile f(config);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pcm.!default " + defaultDevice + "\npcm.nullsink { type null }\n");
        f.close();
        qputenv("ALSA_CONFIG_PATH", config.toLocal8Bit());
    }
    QTemporaryDir m_dir;
};

TEST_F(AlsaSoundPlayerTest, PlaysTheEmbeddedCueThroughTheDefaultDevice) {
    const QString out = m_dir.filePath("out.raw");
    UseConfig("{ type file slave.pcm \"nullsink\" file \"" + out.toLocal8Bit() +
              "\" format \"raw\" }");
    QFile cue(":/sounds/SELECT.wav");
    ASSERT_TRUE(cue.open(QIODevice::ReadOnly));
    const auto wave = WaveData::Parse(cue.readAll());
    ASSERT_TRUE(wave);
    {
        AlsaSoundPlayer player;
        player.Play("SELECT");
        QTRY_COMPARE_WITH_TIMEOUT(QFile(out).size(), qint64(wave->samples.size()), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(player.Stats().played, 1, 5000);
        EXPECT_EQ(player.Stats().failed, 0);
    }
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), wave->samples);
}

TEST_F(AlsaSoundPlayerTest, WithoutADeviceNothingPlays) {
    UseConfig("{ type hw card 97 }");
    AlsaSoundPlayer player;
    player.Play("MESSAGE");
    player.Play("NO_SUCH_CUE");
    EXPECT_EQ(player.Stats().unknown, 1);
    QTRY_VERIFY_WITH_TIMEOUT(player.Stats().failed == 1, 5000);
    EXPECT_EQ(player.Stats().played, 0);
}

// A device that takes no sound: a pipe that nobody reads holds the player's worker, as a slow
// or stuck device would. Play() still returns at once, and cues asked for meanwhile replace
// each other instead of queueing behind the device.
TEST_F(AlsaSoundPlayerTest, PlayNeverWaitsForTheDeviceAndCuesDoNotQueue) {
    const QByteArray pipe = m_dir.filePath("stuck").toLocal8Bit();
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    UseConfig("{ type file slave.pcm \"nullsink\" file \"" + pipe + "\" format \"raw\" }");
    std::thread reader;
    std::atomic<bool> done = false;
    {
        AlsaSoundPlayer player;
        player.Play("SELECT1");
        auto plays = std::async(std::launch::async, [&player] {
            for (int i = 0; i < 50; ++i)
                player.Play(i % 2 ? "RUN" : "MESSAGE");
        });
        // Fifty cues asked for in less time than the shortest of them (RUN) would take to play,
        // while the device still holds the first: none waited for it, and each replaced the one
        // waiting before it.
        EXPECT_EQ(plays.wait_for(std::chrono::milliseconds(1250)), std::future_status::ready);
        plays.wait();
        EXPECT_EQ(player.Stats().played + player.Stats().failed, 0);
        EXPECT_GE(player.Stats().replaced, 49);
        // A reader lets the device go on: the held cue and the last one asked for play, no more.
        reader = std::thread([pipe, &done] {
            // Open without waiting for a writer, and kept open: the device may open and close
            // the pipe once per cue.
            const int fd = open(pipe.constData(), O_RDONLY | O_NONBLOCK);
            char buffer[65536];
            while (fd >= 0 && !done) {
                if (read(fd, buffer, sizeof buffer) <= 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (fd >= 0)
                close(fd);
        });
        QTRY_VERIFY_WITH_TIMEOUT(player.Stats().played >= 1, 10000);
        EXPECT_LE(player.Stats().played + player.Stats().failed, 2);
    }
    done = true;
    reader.join();
}

} // namespace
