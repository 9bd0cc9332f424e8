#include "platform/AlsaSoundPlayer.h"

#include <QFile>
#include <alsa/asoundlib.h>
#include <chrono>

namespace {

// ALSA prints its complaints (no card, no server) on stderr unless told otherwise.
void SilentAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

} // namespace

AlsaSoundPlayer::AlsaSoundPlayer() {
    snd_lib_error_set_handler(&SilentAlsaErrors);
    m_worker = std::thread([this] { Run(); });
}

AlsaSoundPlayer::~AlsaSoundPlayer() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        ++m_generation;
    }
    m_wake.notify_all();
    m_worker.join();
}

void AlsaSoundPlayer::Play(const QString& cueName) {
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(cueName));
    auto wave = file.open(QIODevice::ReadOnly) ? WaveData::Parse(file.readAll()) : std::nullopt;
    if (!wave) {
        std::lock_guard lock(m_mutex);
        ++m_counts.unknown;
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        if (m_pending)
            ++m_counts.replaced;
        m_pending = std::move(wave);
        ++m_generation;
    }
    m_wake.notify_all();
}

bool AlsaSoundPlayer::Superseded(unsigned generation) {
    std::lock_guard lock(m_mutex);
    return m_stop || m_generation != generation;
}

void AlsaSoundPlayer::Run() {
    for (;;) {
        WaveData wave;
        unsigned generation;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_pending.has_value(); });
            if (m_stop)
                return;
            wave = std::move(*m_pending);
            m_pending.reset();
            generation = m_generation;
        }
        const bool ok = PlayOne(wave, generation);
        std::lock_guard lock(m_mutex);
        ++(ok ? m_counts.played : m_counts.failed);
    }
}

AlsaSoundPlayer::Counts AlsaSoundPlayer::Stats() {
    std::lock_guard lock(m_mutex);
    return m_counts;
}

bool AlsaSoundPlayer::PlayOne(const WaveData& wave, unsigned generation) {
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return false;
    bool ok = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                                 static_cast<unsigned>(wave.channels),
                                 static_cast<unsigned>(wave.sampleRate), 1, 100000) >= 0;
    // Small writes, so that a newer cue cuts this one off within about 10 ms.
    const snd_pcm_uframes_t chunk = static_cast<snd_pcm_uframes_t>(wave.sampleRate / 100);
    const char* data = wave.samples.constData();
    snd_pcm_uframes_t left =
        static_cast<snd_pcm_uframes_t>(wave.samples.size() / wave.FrameBytes());
    while (ok && left > 0 && !Superseded(generation)) {
        const snd_pcm_sframes_t written = snd_pcm_writei(pcm, data, std::min(chunk, left));
        if (written < 0) {
            ok = snd_pcm_recover(pcm, static_cast<int>(written), 1) >= 0;
            continue;
        }
        data += written * wave.FrameBytes();
        left -= static_cast<snd_pcm_uframes_t>(written);
    }
    // Let the tail play out unless a newer cue is waiting.
    while (ok && !Superseded(generation)) {
        snd_pcm_sframes_t delay = 0;
        if (snd_pcm_delay(pcm, &delay) < 0 || delay <= 0)
            break;
        std::unique_lock lock(m_mutex);
        m_wake.wait_for(lock, std::chrono::milliseconds(5));
    }
    if (Superseded(generation))
        snd_pcm_drop(pcm);
    else if (ok)
        snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
    return ok;
}
