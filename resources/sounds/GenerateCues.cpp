// Synthesises the program's sound cues as 16-bit PCM WAVE files at 44 100 samples per second.
// Run at build time; the files are embedded into the executable, so no recording is shipped.
#include "platform/CueNames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct CueRow {
    std::string_view name;
    int channels;
    double seconds;
    // Sample value in -1..1 for time t (seconds) and channel c.
    std::function<double(double t, int c, double length)> voice;
};

// The release lasts 30 ms or a quarter of the cue, whichever is shorter: the 0.08 s cue fades over
// 0.02 s. Rising from and falling back to zero avoids clicks at the ends.
double Envelope(double t, double attack, double length) {
    const double a = t < attack ? t / attack : 1.0;
    const double release = std::min(0.03, length / 4);
    const double r = t > length - release ? (length - t) / release : 1.0;
    return std::max(0.0, a * r);
}

// The divisor 1.47 is the sum of the partials' weights, 1 + 0.35 + 0.12, so the result stays
// within -1..1 while t is not negative. Before zero the exponential would grow, which is why Note
// returns silence there.
double Bell(double t, double freq, double decay) {
    return std::exp(-t * decay) *
           (std::sin(2 * kPi * freq * t) + 0.35 * std::sin(2 * kPi * freq * 2.01 * t) +
            0.12 * std::sin(2 * kPi * freq * 3.02 * t)) /
           1.47;
}

// A note that starts at `start`; silent before.
double Note(double t, double start, double freq, double decay) {
    return t < start ? 0.0 : Bell(t - start, freq, decay);
}

std::vector<CueRow> Cues() {
    return {
        {Cue::RUN, 1, 1.25,
         [](double t, int, double len) {
             const double notes[] = {523.25, 659.25, 783.99, 1046.5};
             double v = 0;
             // Notes enter 0.12 s apart and overlap. When the last starts, the others have decayed
             // to about 0.34, 0.49 and 0.70, so the sum stays under 2.53 and the factor 0.3 keeps
             // it clear of clipping.
             for (int i = 0; i < 4; ++i)
                 v += Note(t, i * 0.12, notes[i], 3.0);
             return 0.3 * v * Envelope(t, 0.005, len);
         }},
        {Cue::SELECT, 2, 0.12,
         [](double t, int c, double len) {
             // The channels differ by 2 Hz, so they drift slowly out of phase and sound wider than
             // one tone.
             const double f = c == 0 ? 1318.5 : 1320.5;
             return 0.5 * Bell(t, f, 35) * Envelope(t, 0.002, len);
         }},
        {Cue::SELECT1, 1, 0.10,
         [](double t, int, double len) {
             return 0.35 * std::exp(-t * 70) * std::sin(2 * kPi * 1900 * t) *
                    Envelope(t, 0.001, len);
         }},
        {Cue::SHOW, 1, 0.36,
         [](double t, int, double len) {
             // Pitch is the derivative of the phase, 900 - 1500 t: from 900 Hz down to 360 Hz at
             // 0.36 s.
             const double phase = 2 * kPi * (900 * t - 750 * t * t); // falling sweep
             return 0.35 * std::sin(phase) * std::exp(-t * 6) * Envelope(t, 0.01, len);
         }},
        {Cue::SHHOWW, 2, 1.30,
         [](double t, int c, double len) {
             const double phase = 2 * kPi * (300 * t + 220 * t * t);
             // Moves the sound from the first channel to the second; the 0.4 floor below keeps the
             // fading side audible.
             const double pan = c == 0 ? 1.0 - t / len : t / len;
             return 0.3 * (0.4 + 0.6 * pan) * std::sin(phase) * std::sin(kPi * t / len) *
                    Envelope(t, 0.02, len);
         }},
        {Cue::BACK, 2, 0.96,
         [](double t, int c, double len) {
             const double v =
                 Note(t, 0.0, 783.99, 5) + Note(t, 0.18, 587.33, 5) + Note(t, 0.36, 392.0, 4);
             return 0.3 * v * (c == 0 ? 1.0 : 0.85) * Envelope(t, 0.004, len);
         }},
        {Cue::MESSAGE, 2, 2.09,
         [](double t, int c, double len) {
             const double v = Note(t, 0.0, 880.0, 2.2) + Note(t, 0.25, 1108.73, 2.2) +
                              Note(t, 0.5, 1318.51, 2.0) + 0.6 * Note(t, 0.75, 1760.0, 2.0);
             return 0.25 * v * (c == 0 ? 0.9 : 1.0) * Envelope(t, 0.004, len);
         }},
        {Cue::OPEN, 1, 0.08,
         [](double t, int, double len) {
             // Rises as 400 + 8000 t, reaching 1040 Hz at 0.08 s.
             const double phase = 2 * kPi * (400 * t + 4000 * t * t);
             return 0.45 * std::sin(phase) * std::exp(-t * 40) * Envelope(t, 0.001, len);
         }},
    };
}

// WAVE numbers are little-endian; shifting gives that order on any host. 0x1234 goes out as 34 12.
void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

std::string Wave(const CueRow& cue) {
    // Rounded because a product such as 0.36 * 44100 may land just below a whole number, and
    // truncation would lose a frame.
    const int frames = static_cast<int>(std::lround(cue.seconds * kRate));
    std::string pcm;
    pcm.reserve(static_cast<size_t>(frames * cue.channels * 2));
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        // Channels are interleaved: one sample for each, then the next frame.
        for (int c = 0; c < cue.channels; ++c) {
            // An overshoot must be cut here, or the narrowing to 16 bits would wrap it into a loud
            // click.
            const double v = std::clamp(cue.voice(t, c, cue.seconds), -1.0, 1.0);
            Put16(pcm, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
        }
    }
    std::string out = "RIFF";
    // Counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the data
    // header, then the samples.
    Put32(out, static_cast<uint32_t>(36 + pcm.size()));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, static_cast<uint16_t>(cue.channels));
    Put32(out, kRate);
    // Bytes per second, 176400 for two channels.
    Put32(out, static_cast<uint32_t>(kRate * cue.channels * 2));
    Put16(out, static_cast<uint16_t>(cue.channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, static_cast<uint32_t>(pcm.size()));
    return out + pcm;
}

} // namespace

// Returns 2 for wrong usage and 1 at the first file that fails, leaving those already written. The
// folder must exist, since fopen creates none.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: GenerateCues OUTPUT_FOLDER\n");
        return 2;
    }
    for (const CueRow& cue : Cues()) {
        const std::string path = std::string(argv[1]) + "/" + std::string(cue.name) + ".wav";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return 1;
        const std::string bytes = Wave(cue);
        const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // fclose comes first so the file is closed even after a short write; it also reports
        // buffered bytes that could not be flushed.
        if (std::fclose(f) != 0 || !ok)
            return 1;
    }
    return 0;
}
