#include "platform/WaveData.h"

#include <gtest/gtest.h>

namespace {

TEST(WaveData, RejectsWhatIsNotPcm) {
    EXPECT_FALSE(WaveData::Parse(QByteArray()));
    EXPECT_FALSE(WaveData::Parse(QByteArray("RIFF\x04\0\0\0WAVX", 12)));
    // A chunk that claims more bytes than the file has.
    EXPECT_FALSE(WaveData::Parse(QByteArray("RIFF\0\0\0\0WAVEfmt \xff\xff\xff\x7f", 20)));
}

} // namespace
