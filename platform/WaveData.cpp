/*
 * Walks the chunks of a RIFF WAVE held in memory and returns the samples of the first data chunk
 * that follows a format chunk, or nothing when a check fails or the chunks run out.
 */
#include "platform/WaveData.h"

#include <QtEndian>

std::optional<WaveData> WaveData::Parse(const QByteArray& file, bool lasting) {
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    WaveData wave;
    bool haveFormat = false;
    qsizetype pos = 12;
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    while (pos + 8 <= file.size()) {
        const QByteArray id = file.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes + pos + 4);
        const qsizetype body = pos + 8;
        // Keeps the chunk's body inside the file, so the reads below and the uncopied view of the
        // samples stay in bounds.
        if (size > static_cast<quint32>(file.size() - body))
            return std::nullopt;
        if (id == "fmt " && size >= 16) {
            if (qFromLittleEndian<quint16>(bytes + body) != 1) // PCM only
                return std::nullopt;
            wave.channels = qFromLittleEndian<quint16>(bytes + body + 2);
            wave.sampleRate = static_cast<int>(qFromLittleEndian<quint32>(bytes + body + 4));
            wave.bitsPerSample = qFromLittleEndian<quint16>(bytes + body + 14);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            wave.samples = lasting ? QByteArray::fromRawData(file.constData() + body, size)
                                   : file.mid(body, size);
            // Below 100 samples a second the player's 10 ms pieces would hold no frame at all.
            if (wave.channels <= 0 || wave.sampleRate < 100 || wave.bitsPerSample != 16)
                return std::nullopt;
            return wave;
        }
        // Chunks start at even offsets: a body of 5 bytes at 20 puts the next header at 26.
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}
