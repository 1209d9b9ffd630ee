#pragma once
// Work that may wait until the program waits for the user: run once a whole
// round of the event queue delivered nothing but the probe (the window is
// painted and nothing else is due), so that it never delays what the user
// sees first.

#include <QObject>

#include <functional>

namespace ui {

// Runs f on this thread at the next idle moment, unless context is gone by then.
void WhenIdle(QObject* context, std::function<void()> f);

} // namespace ui
