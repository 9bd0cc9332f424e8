#include "platform/WaveData.h"

#include <gtest/gtest.h>

namespace {

TEST(WaveData, RejectsWhatIsNotPcm) {
    EXPECT_FALSE(WaveData::Parse(QByteArray()));
    EXPECT_FALSE(WaveData::Parse(QByteArray("RIFF\x04\0\0\0WAVX", 12)));
    // A chunk that claims more bytes than the file has.
    EXPECT_FALSE(WaveData::Parse(QByteArray("RIFF\0\0\0\0WAVEfmt \xff\xff\xff\x7f", 20)));
}

// A 16-bit PCM wave of `channels` and `rate` with four bytes of samples.
QByteArray Wave(quint16 channels, quint32 rate) {
    QByteArray fmt(16, '\0');
    auto put16 = [](QByteArray& b, int at, quint16 v) {
        b[at] = char(v & 0xFF);
        b[at + 1] = char(v >> 8);
    };
    auto put32 = [&](QByteArray& b, int at, quint32 v) {
        put16(b, at, quint16(v & 0xFFFF));
        put16(b, at + 2, quint16(v >> 16));
    };
    put16(fmt, 0, 1); // PCM
    put16(fmt, 2, channels);
    put32(fmt, 4, rate);
    put16(fmt, 14, 16);
    QByteArray file("RIFF\0\0\0\0WAVEfmt \x10\0\0\0", 20);
    file += fmt;
    file += QByteArray("data\x04\0\0\0\x01\x02\x03\x04", 12);
    return file;
}

TEST(WaveData, ReadsPcmAndRefusesARateTooLowToPlayInPieces) {
    const auto wave = WaveData::Parse(Wave(2, 44100));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->channels, 2);
    EXPECT_EQ(wave->sampleRate, 44100);
    EXPECT_EQ(wave->samples, QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_TRUE(WaveData::Parse(Wave(1, 100)));
    // The player writes 10 ms at a time: at 99 samples a second that is no frame, for ever.
    EXPECT_FALSE(WaveData::Parse(Wave(1, 99)));
    EXPECT_FALSE(WaveData::Parse(Wave(1, 0)));
    EXPECT_FALSE(WaveData::Parse(Wave(1, 0x80000000u))) << "no negative rate either";
}

// A cue embedded in the program is read where it lies: its samples are the file's own bytes,
// not a copy; any other file's samples are a copy that outlives it.
TEST(WaveData, ALastingFilesSamplesAreReadWhereTheyLie) {
    const QByteArray file = Wave(2, 44100);
    const auto lasting =
        WaveData::Parse(QByteArray::fromRawData(file.constData(), file.size()), true);
    ASSERT_TRUE(lasting);
    EXPECT_EQ(lasting->samples, QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_EQ(lasting->samples.constData(), file.constData() + file.size() - 4);
    std::optional<WaveData> copied;
    {
        const QByteArray passing = Wave(2, 44100);
        copied = WaveData::Parse(passing);
    }
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->samples, QByteArray("\x01\x02\x03\x04", 4));
}

} // namespace
