// Sound output through Qt Multimedia, loaded by platform/sound/Sound.cpp on
// the first sound: Qt Multimedia brings the sound server's client, codecs and
// Qt Network with it.

#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <chrono>

namespace {

QSoundEffect& effect()
{
    static QSoundEffect* fx = nullptr;
    if (!fx)
        fx = new QSoundEffect(QCoreApplication::instance());
    return *fx;
}

} // namespace

// Plays the WAVE file at path, whose playing time is lengthMs. Silent without
// an audio device. async: returns at once; otherwise when the sound has
// finished, a second after its length at the most.
extern "C" Q_DECL_EXPORT void velunda_play_wave(const QString& path, bool async, qint64 lengthMs)
{
    if (QMediaDevices::defaultAudioOutput().isNull())
        return;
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
    QTimer::singleShot(std::chrono::milliseconds(lengthMs) + std::chrono::seconds(1), &loop, &QEventLoop::quit);
    fx.play();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    fx.stop();
}
