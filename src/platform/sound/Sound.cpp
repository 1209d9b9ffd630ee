#include "platform/sound/Sound.h"

#include "platform/sound/WaveLength.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace sound {

namespace {

class RealSound : public SoundBackend {
public:
    void play(const QString& path, bool async) override
    {
        if (!QFileInfo(path).isFile() || QMediaDevices::defaultAudioOutput().isNull())
            return;
        const auto length = WaveLength(path);
        if (!length)
            return; // not a sound file we can play
        QSoundEffect& fx = effect();
        fx.stop();
        fx.setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        if (async) {
            fx.play();
            return;
        }
        QEventLoop loop;
        QObject::connect(&fx, &QSoundEffect::playingChanged, &loop, [&] {
            if (!fx.isPlaying())
                loop.quit();
        });
        QObject::connect(&fx, &QSoundEffect::statusChanged, &loop, [&] {
            if (fx.status() == QSoundEffect::Error)
                loop.quit();
        });
        QTimer::singleShot(*length + std::chrono::seconds(1), &loop, &QEventLoop::quit);
        fx.play();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        fx.stop();
    }

private:
    QSoundEffect& effect()
    {
        if (!m_effect)
            m_effect = new QSoundEffect(QCoreApplication::instance());
        return *m_effect;
    }

    QSoundEffect* m_effect = nullptr;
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
