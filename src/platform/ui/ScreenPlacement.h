#pragma once
// Every window besides the main window opens wholly inside the available
// area (the screen without the task bar) of the screen of the window it is
// opened from: where it fits, at the place its rule gives it, moved in just
// as far as needed; where it is wider or taller than that area, at the
// area's left or top edge. Once the user moved or sized it, it stays where
// the user puts it, on any screen and partly past its edges too.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QScreen;
class QWidget;

namespace ui {

// Where a window wants its frame's top left corner, in pixels of the whole
// desktop, for a frame of the given size: the rule it is placed by (centred
// over the main window, centred on the screen). The window stands on the
// screen it opens on when its rule is asked.
using Placement = std::function<QPoint(QSize frame)>;

// Tests stand in for the available area a screen reports (the headless
// platform reports none besides the whole screen); an empty function
// restores the real reading.
void SetFreeAreaReader(std::function<QRect(const QScreen& screen)> reader);

// The top left corner of a frame of `frame` size in `room`: `wanted`,
// moved inside; at room's left (top) edge where the frame is wider
// (taller) than room.
QPoint InsideRoom(const QRect& room, QPoint wanted, QSize frame);

// Centred in room where it fits, else at its left and top edge.
QPoint CentredIn(const QRect& room, QSize frame);

// The available area of the window's screen.
QRect AvailableArea(const QWidget& window);

// The top left corner of the window's screen: a rule reckoned from the
// screen's corner (over the main window, by its size) adds it.
QPoint ScreenOrigin(const QWidget& window);

// Places the window by `placement` now, on the screen of the window it is
// opened from (its parent, else the active window, else the main window),
// and again with its real size when it is shown, when the window system
// gives it its frame only after it is shown and when its code changes its
// size or place, each time wholly inside that screen's available area. All
// that only until the user moves, sizes, maximizes or minimizes the window:
// from then on, until it is shown again, the window stays where the user
// and the window manager put it (a restored window where it was before),
// whatever its code does with its size and however often it is placed
// again (a form may place itself on every change of its size). Without a placement the window
// keeps the place its code gave it, moved inside; centred where its code
// gave it none.
void Place(QWidget& window, Placement placement = {});

// For a window its code shows maximized (the main window): the place and
// size it is restored to were chosen before the window system gave it its
// frame, as the whole screen. Each time it is restored from maximized, it
// is fitted wholly inside the available area of its screen, smaller where
// it must be, once the window system has reported the restored place and
// frame; from the user's first move past the area's edge on, until it is
// maximized again, it stays where the user puts it.
void KeepRestoredInside(QWidget& window);

// The place and size, without the frame, of a window restored from
// maximized on a screen of that geometry and free area (the screen without
// the panels at its edges; a screen that reports none is taken whole):
// `geometry` where its frame (of those margins) lies wholly inside the free
// area, else made smaller as far as needed, never below `minimum`, and moved
// in; at the area's left or top edge where it is still larger.
QRect FitRestored(const QRect& screen, const QRect& available, const QRect& geometry, const QMargins& frame,
                  QSize minimum);

} // namespace ui
