/*
 * Converts lengths between twips and whole pixels, both ways through one twips-per-pixel factor
 * that is worked out afresh on every call.
 */
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

double twipsPerPixel()
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    // Without a GUI application or a screen, 96 dpi stands in.
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int twips(double twipsValue)
{
    return qRound(twipsValue / twipsPerPixel());
}

int toTwips(double pixels)
{
    return qRound(pixels * twipsPerPixel());
}
