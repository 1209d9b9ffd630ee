/*
 * Computes a playing time by walking the file's chunks after the 12-byte header and dividing the
 * size of the sound data by the byte rate.
 */
#include "platform/sound/WaveLength.h"

#include <QFile>
#include <QtEndian>

namespace sound {

std::optional<std::chrono::milliseconds> WaveLength(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    // Zero means no "fmt " chunk has been read yet; data met before one gives no length, which
    // also rules out dividing by zero.
    quint32 byteRate = 0;
    // Walk the chunks: "fmt " gives the byte rate, "data" the length.
    for (int guard = 0; guard < 64; ++guard) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return std::nullopt;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = file.read(size);
            if (fmt.size() < 12)
                return std::nullopt;
            byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
            // Chunks start at even offsets, so an odd size is followed by one padding byte.
            if (size % 2)
                file.read(1);
        } else if (chunk.startsWith("data")) {
            if (byteRate == 0)
                return std::nullopt;
            // Streamed files may claim more than they hold.
            const quint64 held = quint64(qMax<qint64>(0, file.size() - file.pos()));
            // Multiplied in 64 bits, as 32 would overflow above about 4.29 million bytes: 176400
            // bytes at 88200 per second give 2000 ms.
            return std::chrono::milliseconds(qMin<quint64>(size, held) * 1000 / byteRate);
        } else if (!file.seek(file.pos() + size + (size % 2))) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace sound
