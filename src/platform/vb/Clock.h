#pragma once
// The program's clock: the local date and time every "today" is taken from.
// Tests may put a fixed time in its place.

#include <QDate>
#include <QDateTime>

#include <functional>

namespace vb {

// The local date and time now (the machine's time zone).
QDateTime Now();
// The local date now.
QDate Today();

// Replaces the clock (tests); an empty function restores the real one.
void SetClock(std::function<QDateTime()> now);

} // namespace vb
