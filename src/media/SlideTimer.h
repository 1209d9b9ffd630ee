#pragma once
// The slide show's clock. Tests put in one they tick by hand.

#include <functional>
#include <memory>

namespace media {

class SlideTimer {
public:
    virtual ~SlideTimer() = default;
    // 0 stops the ticks; otherwise one tick every interval milliseconds.
    virtual void setInterval(int msecs) = 0;
    virtual int interval() const = 0;
    std::function<void()> onTick;
};

using SlideTimerFactory = std::function<std::unique_ptr<SlideTimer>()>;

// A timer for a new show: from the factory set, else a real one.
std::unique_ptr<SlideTimer> MakeSlideTimer();
// An empty factory puts the real timer back. Returns the previous one.
SlideTimerFactory SetSlideTimerFactory(SlideTimerFactory factory);

} // namespace media
