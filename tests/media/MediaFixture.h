#pragma once
// Pictures on disk for the viewer, browser and slide-show tests, and the
// browser's hand-over filled from them.

#include "TestFixture.h"

#include "services/kit/MediaRequests.h"

#include "media/SlideTimer.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// A slide timer the test ticks by hand.
class ManualSlideTimer : public media::SlideTimer {
public:
    void setInterval(int msecs) override { m_interval = msecs; }
    int interval() const override { return m_interval; }
    void tick()
    {
        if (onTick)
            onTick();
    }

private:
    int m_interval = 0;
};

class MediaFixture : public TestFixture {
public:
    MediaFixture();
    ~MediaFixture() override;

    // A PNG of that size and colour in the temporary folder.
    QString picture(const QString& name, QSize size = QSize(40, 30), QColor colour = Qt::red);
    // A file with these bytes.
    QString file(const QString& name, const QByteArray& bytes);
    // The browser's request: a list of one row per picture (sound, titles
    // optional), the captions of the picture archive's browser.
    void handOver(const QStringList& pictures, const QStringList& waves = {}, const QStringList& titles1 = {},
                  const QStringList& titles2 = {});

    mediarequests::BrowserRequest browser;
    mediarequests::ViewerRequest viewer;

    // The timer of the slide show opened last (nullptr before).
    ManualSlideTimer* slideTimer() const { return m_timer; }
    // Shows use real timers from now on.
    void useRealTimer();

private:
    QString m_folder;
    ManualSlideTimer* m_timer = nullptr;
    media::SlideTimerFactory m_previous;
};

// Lets the decoders finish and their results arrive.
void settleDecoding(std::function<void()> waitForIdle);
