#pragma once
#include "platform/SoundPlayer.h"
#include "platform/WaveData.h"

#include <condition_variable>
#include <mutex>
#include <thread>

// Plays the WAVE cues embedded under ":/sounds/<name>.wav" through ALSA's default device (which
// reaches PulseAudio or PipeWire on a desktop). One worker thread, started by the first cue,
// owns the device, so Play() only hands over the cue and returns; the user interface never waits on the device. Without
// a device nothing plays and nothing is printed.
class AlsaSoundPlayer : public SoundPlayer {
public:
    AlsaSoundPlayer();
    ~AlsaSoundPlayer() override;
    AlsaSoundPlayer(const AlsaSoundPlayer&) = delete;
    AlsaSoundPlayer& operator=(const AlsaSoundPlayer&) = delete;

    void Play(const QString& cueName) override;

    // What became of the cues so far: played to their end or cut off by a newer one, refused
    // by the device (or no device), or not a cue of ours at all.
    struct Counts {
        int played = 0;
        int failed = 0;
        int unknown = 0;
        int replaced = 0; // asked for while another waited, which it then replaced
    };
    Counts Stats();

private:
    void Run();
    bool PlayOne(const WaveData& wave, unsigned generation);
    bool Superseded(unsigned generation);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<WaveData> m_pending;
    unsigned m_generation = 0;
    bool m_stop = false;
    Counts m_counts;
    std::thread m_worker;
};
