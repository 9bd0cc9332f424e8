#include "platform/WaveData.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct CueSpec {
    const char* name;
    int channels;
    double seconds;
};

TEST(CueResources, EveryCueIsEmbeddedAsTheTableSays) {
    const CueSpec cues[] = {
        {"RUN", 1, 1.25},    {"SELECT", 2, 0.12}, {"SELECT1", 1, 0.10}, {"SHOW", 1, 0.36},
        {"SHHOWW", 2, 1.30}, {"BACK", 2, 0.96},   {"MESSAGE", 2, 2.09}, {"OPEN", 1, 0.08},
    };
    for (const auto& cue : cues) {
        SCOPED_TRACE(cue.name);
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(cue.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto wave = WaveData::Parse(file.readAll());
        ASSERT_TRUE(wave.has_value());
        EXPECT_EQ(wave->channels, cue.channels);
        EXPECT_EQ(wave->bitsPerSample, 16);
        EXPECT_EQ(wave->sampleRate, 44100);
        EXPECT_NEAR(wave->Seconds(), cue.seconds, 1.0 / 44100);
        // Not silence.
        const auto* s = reinterpret_cast<const int16_t*>(wave->samples.constData());
        int peak = 0;
        for (qsizetype i = 0; i < wave->samples.size() / 2; ++i)
            peak = std::max(peak, std::abs(int(s[i])));
        EXPECT_GT(peak, 3000);
    }
}

} // namespace
