#include "platform/sound/Sound.h"

#include "platform/sound/WaveLength.h"

#include "platform/AppError.h"
#include "platform/ErrorTrace.h"
#include "platform/LoadableLibrary.h"

#include <QFileInfo>

namespace sound {

namespace {

// Qt Multimedia lives in a library of its own, loaded with the first sound.
class RealSound : public SoundBackend {
public:
    void play(const QString& path, bool async) override
    {
        if (!QFileInfo(path).isFile())
            return;
        const auto length = WaveLength(path);
        if (!length)
            return; // not a sound file we can play
        using Play = void (*)(const QString&, bool, qint64);
        Play playWave = nullptr;
        try {
            playWave = reinterpret_cast<Play>(loadable::Resolve("velunda_sound", "velunda_play_wave"));
        } catch (const AppError& e) {
            // Sounds stay silent rather than fail.
            qCWarning(lcUi, "No sound: %s", qPrintable(e.description()));
            return;
        }
        playWave(path, async, qint64(length->count()));
    }
};

SoundBackend*& current()
{
    static SoundBackend* backend = nullptr;
    return backend;
}

SoundBackend& backend()
{
    if (current())
        return *current();
    static RealSound real;
    return real;
}

} // namespace

SoundBackend* SetBackend(SoundBackend* b)
{
    SoundBackend* previous = current();
    current() = b;
    return previous;
}

void PlayWave(const QString& path, bool async)
{
    if (path.trimmed().isEmpty())
        return;
    backend().play(path, async);
}

} // namespace sound
