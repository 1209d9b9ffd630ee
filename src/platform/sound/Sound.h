#pragma once
// Playing WAV files. Silent, and never an error, when the file is missing or
// unplayable or there is no audio device. A new sound replaces one that is
// still playing.

#include <QString>

namespace sound {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void play(const QString& path, bool async) = 0;
};

// nullptr restores the real backend. Returns the previous one.
SoundBackend* SetBackend(SoundBackend* backend);

// async: returns at once. Otherwise returns when the sound has finished,
// after the sound's length (from the file) plus a second at the most.
void PlayWave(const QString& path, bool async = true);

} // namespace sound
