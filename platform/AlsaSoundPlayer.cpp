#include "platform/AlsaSoundPlayer.h"

#include <QFile>
#include <QResource>
#include <alsa/asoundlib.h>
#include <chrono>
#include <dlfcn.h>

namespace {

// ALSA prints its complaints (no card, no server) on stderr unless told otherwise.
void SilentAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

// The sound library is opened by the worker when the first cue plays, not linked: linked, it
// was loaded and bound by the window's thread before anything else could run; opened here, it
// is loaded on the other core while the window is made.
struct Alsa {
    decltype(&snd_pcm_open) open = nullptr;
    decltype(&snd_pcm_set_params) setParams = nullptr;
    decltype(&snd_pcm_writei) writei = nullptr;
    decltype(&snd_pcm_recover) recover = nullptr;
    decltype(&snd_pcm_delay) delay = nullptr;
    decltype(&snd_pcm_drop) drop = nullptr;
    decltype(&snd_pcm_drain) drain = nullptr;
    decltype(&snd_pcm_close) close = nullptr;
};

// The library's functions, or nothing where it is missing (then no cue plays).
const Alsa* LoadAlsa() {
    static const std::optional<Alsa> alsa = []() -> std::optional<Alsa> {
        void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return std::nullopt;
        auto find = [library]<class F>(F& into, const char* name) {
            into = reinterpret_cast<F>(::dlsym(library, name));
            return into != nullptr;
        };
        Alsa a;
        decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
        if (!find(setErrorHandler, "snd_lib_error_set_handler") || !find(a.open, "snd_pcm_open") ||
            !find(a.setParams, "snd_pcm_set_params") || !find(a.writei, "snd_pcm_writei") ||
            !find(a.recover, "snd_pcm_recover") || !find(a.delay, "snd_pcm_delay") ||
            !find(a.drop, "snd_pcm_drop") || !find(a.drain, "snd_pcm_drain") ||
            !find(a.close, "snd_pcm_close"))
            return std::nullopt;
        setErrorHandler(&SilentAlsaErrors);
        return a; // the library stays loaded for the rest of the run
    }();
    return alsa ? &*alsa : nullptr;
}

} // namespace

AlsaSoundPlayer::AlsaSoundPlayer() = default;

AlsaSoundPlayer::~AlsaSoundPlayer() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        ++m_generation;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void AlsaSoundPlayer::Play(const QString& cueName) {
    // The cues are embedded uncompressed in the program's read-only data: read where they lie,
    // a cue costs no copy of its samples (the start cue's would have been two, as the window is
    // made).
    const QString path = QStringLiteral(":/sounds/%1.wav").arg(cueName);
    const QResource embedded(path);
    std::optional<WaveData> wave;
    if (embedded.isValid() && embedded.compressionAlgorithm() == QResource::NoCompression) {
        wave = WaveData::Parse(QByteArray::fromRawData(
                                   reinterpret_cast<const char*>(embedded.data()), embedded.size()),
                               true);
    } else {
        QFile file(path);
        wave = file.open(QIODevice::ReadOnly) ? WaveData::Parse(file.readAll()) : std::nullopt;
    }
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
        // The worker starts with the first cue: a run that plays none never has it.
        if (!m_worker.joinable())
            m_worker = std::thread([this] { Run(); });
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
    const Alsa* alsa = LoadAlsa();
    snd_pcm_t* pcm = nullptr;
    if (!alsa || alsa->open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return false;
    bool ok = alsa->setParams(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                              static_cast<unsigned>(wave.channels),
                              static_cast<unsigned>(wave.sampleRate), 1, 100000) >= 0;
    // Small writes, so that a newer cue cuts this one off within about 10 ms.
    const snd_pcm_uframes_t chunk = static_cast<snd_pcm_uframes_t>(wave.sampleRate / 100);
    const char* data = wave.samples.constData();
    snd_pcm_uframes_t left =
        static_cast<snd_pcm_uframes_t>(wave.samples.size() / wave.FrameBytes());
    while (ok && left > 0 && !Superseded(generation)) {
        const snd_pcm_sframes_t written = alsa->writei(pcm, data, std::min(chunk, left));
        if (written < 0) {
            ok = alsa->recover(pcm, static_cast<int>(written), 1) >= 0;
            continue;
        }
        data += written * wave.FrameBytes();
        left -= static_cast<snd_pcm_uframes_t>(written);
    }
    // Let the tail play out unless a newer cue is waiting.
    while (ok && !Superseded(generation)) {
        snd_pcm_sframes_t delay = 0;
        if (alsa->delay(pcm, &delay) < 0 || delay <= 0)
            break;
        std::unique_lock lock(m_mutex);
        m_wake.wait_for(lock, std::chrono::milliseconds(5));
    }
    if (Superseded(generation))
        alsa->drop(pcm);
    else if (ok)
        alsa->drain(pcm);
    alsa->close(pcm);
    return ok;
}
