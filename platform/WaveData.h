#pragma once
#include <QByteArray>
#include <optional>

// The PCM part of a RIFF WAVE file.
struct WaveData {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    QByteArray samples; // interleaved, little-endian

    int FrameBytes() const { return channels * bitsPerSample / 8; }
    double Seconds() const {
        return FrameBytes() ? double(samples.size()) / FrameBytes() / sampleRate : 0.0;
    }
    // Nothing for a file that is not uncompressed PCM. `lasting`: the file lies in memory that
    // outlives every wave made of it (a cue embedded in the program), and its samples are read
    // where they lie instead of copied.
    static std::optional<WaveData> Parse(const QByteArray& file, bool lasting = false);
};
