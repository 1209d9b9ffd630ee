#pragma once
// Every window besides the main window stands wholly inside the available
// area of its screen (the screen without the task bar): where it fits, at
// the place its rule gives it, moved in just as far as needed; where it is
// wider or taller than that area, at the area's left or top edge.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace ui {

// Where a window wants its frame's top left corner, in pixels, for a frame
// of the given size: the rule it is placed by (centred over the main
// window, centred on the screen).
using Placement = std::function<QPoint(QSize frame)>;

// The top left corner of a frame of `frame` size in `room`: `wanted`,
// moved inside; at room's left (top) edge where the frame is wider
// (taller) than room.
QPoint InsideRoom(const QRect& room, QPoint wanted, QSize frame);

// Centred in room where it fits, else at its left and top edge.
QPoint CentredIn(const QRect& room, QSize frame);

// The available area of the window's screen.
QRect AvailableArea(const QWidget& window);

// Places the window by `placement` now, and again with its real size when
// it is shown, when the window system gives it its frame (a window manager
// may do so only after the window is shown) and when its code changes its
// size while it stands where it was placed (a window's layout and its
// boxes' texts may widen it after its own code placed it). Whenever its
// frame stands past the available area (grown, or moved there by the window
// system or the user), it is moved back inside, just as far as needed; a
// window the user moved within the area stays there. Without a placement
// the window keeps the place its code gave it, moved inside.
void Place(QWidget& window, Placement placement = {});

} // namespace ui
