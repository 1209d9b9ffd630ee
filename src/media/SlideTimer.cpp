/*
 * Provides the clock a slide show runs on, either a QTimer wrapper or whatever a replaceable
 * factory makes. The factory is consulted when a timer is made, so a replacement must be set
 * before that and leaves existing timers alone.
 */
#include "media/SlideTimer.h"

#include <QTimer>

namespace media {

namespace {

class RealSlideTimer : public SlideTimer {
public:
    RealSlideTimer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (onTick)
                onTick();
        });
    }
    void setInterval(int msecs) override
    {
        m_interval = msecs;
        if (msecs <= 0) {
            m_timer.stop();
        } else {
            m_timer.start(msecs);
        }
    }
    int interval() const override { return m_interval; }

private:
    QTimer m_timer;
    int m_interval = 0;
};

SlideTimerFactory& factory()
{
    static SlideTimerFactory current;
    return current;
}

} // namespace

std::unique_ptr<SlideTimer> MakeSlideTimer()
{
    if (factory())
        return factory()();
    return std::make_unique<RealSlideTimer>();
}

SlideTimerFactory SetSlideTimerFactory(SlideTimerFactory newFactory)
{
    SlideTimerFactory previous = std::move(factory());
    // Assign at once, because a moved-from std::function is left in an unspecified state.
    factory() = std::move(newFactory);
    return previous;
}

} // namespace media
