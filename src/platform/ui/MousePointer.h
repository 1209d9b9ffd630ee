#pragma once
// The one mouse pointer of the program: normal or hourglass.

namespace MousePointer {

inline constexpr int Default = 0;
inline constexpr int Hourglass = 11;

int Current();
void Set(int pointer);

} // namespace MousePointer

// Shows the hourglass for its lifetime and restores the pointer it found,
// however the scope is left (return, exception).
class HourglassGuard {
public:
    HourglassGuard();
    ~HourglassGuard();
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;

private:
    int m_previous;
};
