#include "platform/AlsaSoundPlayer.h"
#include "platform/WaveData.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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

TEST_F(AlsaSoundPlayerTest, WithoutADeviceNothingPlaysAndNothingBlocks) {
    UseConfig("{ type hw card 97 }");
    AlsaSoundPlayer player;
    for (int i = 0; i < 50; ++i)
        player.Play(i % 2 ? "RUN" : "MESSAGE");
    player.Play("NO_SUCH_CUE");
    EXPECT_EQ(player.Stats().unknown, 1);
    // Every cue that reached the worker was refused by the missing device, none played; later
    // ones replaced earlier ones still waiting, so Play() never queued behind the device.
    QTRY_VERIFY_WITH_TIMEOUT(player.Stats().failed >= 1, 5000);
    QTest::qWait(50);
    EXPECT_EQ(player.Stats().played, 0);
    EXPECT_LE(player.Stats().failed, 50);
}

} // namespace
