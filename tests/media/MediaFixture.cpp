/*
 * Writes small pictures and files into a folder of the test, fills the browser's request from them
 * and replaces the slide timer by one that is ticked by hand. The timer factory is shared by the
 * whole program, so the constructor keeps the previous one and the destructor puts it back.
 */
#include "MediaFixture.h"

#include "services/settings/basConstants.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

MediaFixture::MediaFixture()
{
    m_folder = programFolder() + QStringLiteral("/pictures");
    QDir().mkpath(m_folder);
    // The factory captures this fixture, so it must not stay installed beyond the fixture's life.
    m_previous = media::SetSlideTimerFactory([this] {
        auto timer = std::make_unique<ManualSlideTimer>();
        // The caller of the factory owns the timer; the fixture keeps only a plain pointer, valid
        // as long as that owner lives.
        m_timer = timer.get();
        return timer;
    });
}

MediaFixture::~MediaFixture()
{
    media::SetSlideTimerFactory(m_previous);
}

void MediaFixture::useRealTimer()
{
    media::SetSlideTimerFactory({});
}

QString MediaFixture::picture(const QString& name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined contents until it is filled.
    image.fill(colour);
    const QString path = m_folder + QLatin1Char('/') + name;
    // The format is always PNG, whatever the ending of the name. qFail records the failure but
    // does not leave the method, so the path is returned even then.
    if (!image.save(path, "PNG"))
        QTest::qFail("picture not written", __FILE__, __LINE__);
    return path;
}

QString MediaFixture::file(const QString& name, const QByteArray& bytes)
{
    const QString path = m_folder + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        QTest::qFail("file not written", __FILE__, __LINE__);
    // The file object is closed on return, so the bytes are on disk before the caller uses the
    // path.
    return path;
}

void MediaFixture::handOver(const QStringList& pictures, const QStringList& waves, const QStringList& titles1,
                            const QStringList& titles2)
{
    // Assigns a whole new request, which also clears title, query and files of an earlier call.
    // Tests must set such members after handOver.
    browser = {.caption = QStringLiteral("Bildarchiv - Browser"),
               .titleLabel = QStringLiteral("Titel"),
               .subLabel = QStringLiteral("Inhalt")};
    // value(i) gives an empty string beyond the end, so the other lists may be shorter than
    // pictures.
    for (qsizetype i = 0; i < pictures.size(); ++i)
        browser.files.append({pictures[i], waves.value(i), titles1.value(i), titles2.value(i)});
}

void settleDecoding(std::function<void()> waitForIdle)
{
    // Waiting ends the decoding, but the results arrive only through the event loop. Handling them
    // may start more decoding, hence several rounds.
    for (int i = 0; i < 5; ++i) {
        waitForIdle();
        QCoreApplication::processEvents();
    }
}
