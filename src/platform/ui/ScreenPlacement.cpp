#include "platform/ui/ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace ui {

namespace {

// One axis: wanted, moved inside [start, start + room); at start where size
// exceeds room.
int inside(int start, int room, int wanted, int size)
{
    if (size >= room)
        return start;
    return qBound(start, wanted, start + room - size);
}

// The window's native window, once the window system made it.
QWindow* nativeWindow(const QWidget& window)
{
    QWindow* handle = window.windowHandle();
    return handle && handle->handle() ? handle : nullptr;
}

// The margins of the window's frame as the window system has them now. A
// window manager gives them after the window is shown, at times without
// moving the window itself; the widget's own copy is renewed only by a move
// or a change of size, so a native window is asked itself.
QMargins frameMargins(const QWidget& window)
{
    if (const QWindow* handle = nativeWindow(window))
        return handle->frameMargins();
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// The frame's geometry: the window where it stands now (the widget learns
// of a change of its native window only when the window system's answer
// comes) and the frame's margins.
QRect frameOf(const QWidget& window, const QMargins& margins)
{
    const QWindow* handle = nativeWindow(window);
    return (handle ? handle->geometry() : window.geometry()).marginsAdded(margins);
}

// Watches the window it belongs to and keeps its whole frame, title bar
// included, inside the available area: places it by its rule when it is
// shown, again when the window system gives it its frame or its code sets
// its width while it stands where it was placed, and moves it back inside
// whenever it stands past the area's edge (a window the user moved keeps
// its place otherwise).
class Keeper : public QObject {
public:
    Keeper(QWidget& window, Placement placement) : QObject(&window), m_window(window), m_placement(std::move(placement))
    {
        setObjectName(QStringLiteral("screenPlacement"));
        window.installEventFilter(this);
    }

    void setPlacement(Placement placement) { m_placement = std::move(placement); }

    // By the rule; without one, where it stands, moved inside. A window
    // being shown is placed once the showing is done: until then the
    // widget may still hold the place it had before the window system
    // made the window, and gives that to the window when it shows it.
    void apply()
    {
        if (!m_showing)
            place();
    }

private:
    void showing()
    {
        if (m_showing)
            return;
        m_showing = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_showing = false;
                place();
            },
            Qt::QueuedConnection);
    }

    // By the rule; without one, at `wanted` (where it stands unless given),
    // moved inside.
    void place(std::optional<QPoint> wanted = {})
    {
        const QRect room = AvailableArea(m_window);
        if (room.isEmpty())
            return;
        watchNativeWindow();
        m_applying = true;
        fitInto(room);
        const QMargins margins = frameMargins(m_window);
        const QRect frame = frameOf(m_window, margins);
        if (!wanted)
            wanted = m_placement ? m_placement(frame.size()) : frame.topLeft();
        const QPoint at = InsideRoom(room, *wanted, frame.size());
        if (at != frame.topLeft()) {
            // The widget reckons a frame's place with the margins it knew
            // of last; the window system may have given others since.
            const QPoint known = m_window.geometry().topLeft() - m_window.pos();
            m_window.move(at + QPoint(margins.left(), margins.top()) - known);
            m_awaited = true;
        }
        m_placedAt = at;
        m_placedSize = frame.size();
        m_margins = margins;
        m_applying = false;
    }

    // A window wider than the room (its width was chosen up to the screen's
    // width before the window system gave it a frame) gives up what it
    // lacks: its contents share the narrower room. One the user may size
    // gives up height the same way; a fixed height is its contents' own.
    void fitInto(const QRect& room)
    {
        const QMargins margins = frameMargins(m_window);
        const int width = room.width() - margins.left() - margins.right();
        if (m_window.width() > width && width > 0) {
            if (m_window.minimumWidth() >= m_window.maximumWidth())
                m_window.setFixedWidth(width);
            else
                m_window.resize(width, m_window.height());
        }
        const int height = room.height() - margins.top() - margins.bottom();
        if (m_window.height() > height && height > 0 && m_window.minimumHeight() < m_window.maximumHeight())
            m_window.resize(m_window.width(), height);
    }

    // After the window system or the window's code changed the frame.
    void follow()
    {
        const Qt::WindowStates notPlaced = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        if (m_showing || !m_window.isVisible() || (m_window.windowState() & notPlaced))
            return;
        const QMargins margins = frameMargins(m_window);
        const QRect frame = frameOf(m_window, margins);
        // Until the window system reports the window where it was placed,
        // it may still report where it stood before: nobody moved it.
        if (frame.topLeft() == m_placedAt)
            m_awaited = false;
        const bool untouched = frame.topLeft() == m_placedAt || m_awaited;
        // The frame came (or changed) after the window was placed: the place
        // was reckoned without it.
        const bool framed = margins != m_margins;
        // A window of a width only its code sets (a module form whose boxes
        // take room for what they show) stays placed while nobody moved it.
        const bool resizedByCode = untouched && frame.size() != m_placedSize && m_placement
                                   && m_window.minimumWidth() >= m_window.maximumWidth();
        if (framed || resizedByCode)
            place();
        else if (!AvailableArea(m_window).contains(frame))
            place(frame.topLeft());
    }

    void watchNativeWindow()
    {
        QWindow* handle = m_window.windowHandle();
        if (handle && handle != m_watched) {
            if (m_watched)
                m_watched->removeEventFilter(this);
            m_watched = handle;
            handle->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_applying)
            return false;
        if (watched == m_watched) {
            // Shown by the window system, framed by its window manager.
            if (event->type() == QEvent::Expose && m_watched->isExposed())
                follow();
            return false;
        }
        if (watched != &m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (!event->spontaneous())
                showing();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate:
            follow();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget& m_window;
    Placement m_placement;
    QPointer<QWindow> m_watched;
    QPoint m_placedAt;       // the frame's top left corner where it was last placed
    QSize m_placedSize;      // and its size then
    QMargins m_margins;      // the frame's margins then
    bool m_applying = false;
    bool m_showing = false;  // shown, and placed once that is done
    bool m_awaited = false;  // moved, and not yet reported there by the window system
};

} // namespace

QPoint InsideRoom(const QRect& room, QPoint wanted, QSize frame)
{
    return {inside(room.x(), room.width(), wanted.x(), frame.width()),
            inside(room.y(), room.height(), wanted.y(), frame.height())};
}

QPoint CentredIn(const QRect& room, QSize frame)
{
    return InsideRoom(room, {room.x() + (room.width() - frame.width()) / 2, room.y() + (room.height() - frame.height()) / 2},
                      frame);
}

QRect AvailableArea(const QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void Place(QWidget& window, Placement placement)
{
    if (!window.isWindow())
        return;
    auto* keeper = dynamic_cast<Keeper*>(window.findChild<QObject*>(QStringLiteral("screenPlacement"), Qt::FindDirectChildrenOnly));
    if (!keeper)
        keeper = new Keeper(window, std::move(placement));
    else if (placement)
        keeper->setPlacement(std::move(placement));
    keeper->apply();
}

} // namespace ui
