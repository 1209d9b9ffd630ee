/*
 * Keeps the pointer state and mirrors it in Qt's override cursor; the guard saves and restores it.
 */
#include "platform/ui/MousePointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace MousePointer {

namespace {
int g_current = Default;

bool haveGui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
} // namespace

int Current()
{
    return g_current;
}

void Set(int pointer)
{
    const bool wasBusy = g_current == Hourglass;
    const bool busy = pointer == Hourglass;
    // Any value but 11 is stored as 0.
    g_current = busy ? Hourglass : Default;
    // Only a real change touches Qt's cursor stack, so nested guards push and pop just once.
    if (!haveGui() || wasBusy == busy)
        return;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace MousePointer

HourglassGuard::HourglassGuard()
    : m_previous(MousePointer::Current())
{
    MousePointer::Set(MousePointer::Hourglass);
}

HourglassGuard::~HourglassGuard()
{
    MousePointer::Set(m_previous);
}
