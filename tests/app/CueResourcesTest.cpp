/*
 * Checks the embedded cues against a table of names, channels and lengths kept here by hand, so a
 * changed cue needs its row changed too. Each sound is read from the Qt resources, parsed by
 * WaveData and compared with its row, then scanned for its loudest sample.
 */
#include "platform/CueNames.h"
#include "platform/WaveData.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct CueRow {
    std::string_view name;
    int channels;
    double seconds;
};

TEST(CueResources, EveryCueIsEmbeddedAsTheTableSays) {
    const CueRow cues[] = {
        {"RUN", 1, 1.25},    {"SELECT", 2, 0.12}, {"SELECT1", 1, 0.10}, {"SHOW", 1, 0.36},
        {"SHHOWW", 2, 1.30}, {"BACK", 2, 0.96},   {"MESSAGE", 2, 2.09}, {"OPEN", 1, 0.08},
    };
    // Must stop the test on a mismatch, as the loop indexes both lists together.
    ASSERT_EQ(std::size(cues), Cue::kAll.size());
    for (size_t i = 0; i < std::size(cues); ++i) {
        const CueRow& cue = cues[i];
        EXPECT_EQ(cue.name, Cue::kAll[i]); // the one list of names says the same
        SCOPED_TRACE(std::string(cue.name));
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(cue.name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto wave = WaveData::Parse(file.readAll());
        ASSERT_TRUE(wave.has_value());
        EXPECT_EQ(wave->channels, cue.channels);
        EXPECT_EQ(wave->bitsPerSample, 16);
        EXPECT_EQ(wave->sampleRate, 44100);
        // One frame of tolerance.
        EXPECT_NEAR(wave->Seconds(), cue.seconds, 1.0 / 44100);
        // Not silence.
        const auto* s = reinterpret_cast<const int16_t*>(wave->samples.constData());
        int peak = 0;
        for (qsizetype i = 0; i < wave->samples.size() / 2; ++i)
            peak = std::max(peak, std::abs(int(s[i])));
        // About 9 percent of full scale, 32767.
        EXPECT_GT(peak, 3000);
    }
}

} // namespace
