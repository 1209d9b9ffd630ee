#include "platform/ui/ScreenPlacement.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QList>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <cstring>

namespace ui {

namespace {

// States in which the window manager alone places the window.
constexpr Qt::WindowStates kNotPlaced = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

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
// or a change of size, so a native window is asked itself. A frame that
// does not yet reach around the window is one the window manager is still
// making: no frame yet.
QMargins frameMargins(const QWidget& window)
{
    if (const QWindow* handle = nativeWindow(window)) {
        const QMargins margins = handle->frameMargins();
        const bool making = margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0;
        return making ? QMargins() : margins;
    }
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// The screen of the window `window` is opened from: its parent's, else the
// active window's, else the main window's; its own where there is none.
QScreen* openerScreen(const QWidget& window)
{
    const auto opens = [&window](const QWidget* other) {
        return other && other != &window && other->isVisible();
    };
    const QWidget* opener = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (!opens(opener))
        opener = QApplication::activeWindow();
    if (!opens(opener)) {
        opener = nullptr;
        for (const QWidget* top : QApplication::topLevelWidgets()) {
            if (opens(top) && qobject_cast<const QMainWindow*>(top))
                opener = top;
        }
    }
    return opener ? opener->screen() : window.screen();
}

// The free area of a screen: the screen without the panels at its edges;
// the whole screen where it reports none.
QRect freeArea(const QRect& screen, const QRect& available)
{
    return available.isEmpty() ? screen : available;
}

std::function<QRect(const QScreen&)>& freeAreaReader()
{
    static std::function<QRect(const QScreen&)> reader;
    return reader;
}

// The available area the screen reports (or a test stands in).
QRect availableOf(const QScreen& screen)
{
    return freeAreaReader() ? freeAreaReader()(screen) : screen.availableGeometry();
}

// Watches the window it belongs to and places it by its rule, wholly inside
// the available area of the screen it is opened on: when it is shown, when
// the window system frames it late and when its code sets its size or
// place. From the user's first move or resize on (a maximize included)
// until it is shown again, the window is the user's and the window
// manager's: the keeper leaves it alone.
//
// The window system reports each place and size the window takes: those
// the keeper or the window's code asked for (at times late, after the next
// one was asked for, or with the frame's corner where the window was asked
// to be), those the window manager gives it before it is on the screen,
// and the user's: any other.
class Keeper : public QObject {
public:
    Keeper(QWidget& window, Placement placement)
        : QObject(&window), m_window(window), m_placement(std::move(placement)),
          m_unplaced(!window.testAttribute(Qt::WA_Moved))
    {
        setObjectName(QStringLiteral("screenPlacement"));
        window.installEventFilter(this);
    }

    void setPlacement(Placement placement) { m_placement = std::move(placement); }

    // By the rule from now on, on the screen of the window it is opened
    // from; a window being shown is placed when the showing is done. A
    // window the user moved or sized stays the user's until it is shown
    // again: its code asking for its place (as it may on every change of
    // its size, a maximize and restore included) does not take it back.
    void apply()
    {
        if (m_users && m_window.isVisible())
            return;
        m_users = false;
        m_strayed = false;
        if (!m_home || !m_window.isVisible())
            m_home = openerScreen(m_window);
        if (!m_opening)
            place();
    }

private:
    void showing()
    {
        m_users = false;
        m_strayed = false;
        m_home = openerScreen(m_window);
        m_asked.clear();
        m_exposed = false;
        asked();
        // Placed before the window system shows it (a window manager may
        // not follow a move asked for while it puts the window on the
        // screen), and again once the showing is done: its showing may have
        // changed its size.
        place();
        if (m_opening)
            return;
        m_opening = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_opening = false;
                place();
            },
            Qt::QueuedConnection);
    }

    QRect room() const
    {
        const QScreen* screen = m_home ? m_home.data() : m_window.screen();
        return screen ? availableOf(*screen) : QRect();
    }

    // By the rule (without one: where its code put it, else centred), or
    // where it stands; moved inside.
    void place(bool byRule = true)
    {
        const QRect room = this->room();
        if (room.isEmpty() || (m_window.windowState() & kNotPlaced))
            return;
        watchNativeWindow();
        m_applying = true;
        // The rule reckons with the screen it opens on.
        if (m_home && m_window.screen() != m_home)
            m_window.setScreen(m_home);
        fitInto(room);
        const QMargins margins = frameMargins(m_window);
        const QRect frame = m_window.geometry().marginsAdded(margins);
        QPoint wanted = frame.topLeft();
        if (byRule && m_placement)
            wanted = m_placement(frame.size());
        else if (byRule && m_unplaced)
            wanted = CentredIn(room, frame.size());
        const QPoint at = InsideRoom(room, wanted, frame.size());
        if (at != frame.topLeft()) {
            // The widget reckons a frame's place with the margins it knew
            // of last; the window system may have given others since.
            const QPoint known = m_window.geometry().topLeft() - m_window.pos();
            m_window.move(at + QPoint(margins.left(), margins.top()) - known);
        }
        // A window never moved would be placed by the window manager's own
        // rule instead.
        if (!m_window.testAttribute(Qt::WA_Moved)) {
            m_window.setAttribute(Qt::WA_Moved);
            if (QWindow* handle = m_window.windowHandle())
                handle->setPosition(handle->position());
        }
        asked();
        m_margins = margins;
        m_placedAt = m_window.geometry().topLeft();
        m_placed = true;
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

    // The window is asked to take the place and size it has now.
    void asked()
    {
        const QRect geometry = m_window.geometry();
        if (m_asked.contains(geometry))
            return;
        if (m_asked.size() == kRemembered)
            m_asked.removeFirst();
        m_asked.append(geometry);
    }

    // The window system reports a place and a size asked for: the window
    // there, or its frame's corner there (where the window was placed by
    // its frame's corner, or framed after that). A window manager may
    // report the place of one request with the size of the next.
    bool answers(const QRect& report, const QMargins& margins) const
    {
        const QPoint corner = report.topLeft() - QPoint(margins.left(), margins.top());
        const auto any = [this](auto matches) { return std::any_of(m_asked.cbegin(), m_asked.cend(), matches); };
        return any([&](const QRect& asked) { return asked.size() == report.size(); })
               && any([&](const QRect& asked) { return asked.topLeft() == report.topLeft() || asked.topLeft() == corner; });
    }

    bool kept() const { return m_placed && !m_opening && !m_users && m_window.isVisible(); }

    // A window manager busy framing a shown window may report it for a
    // moment at a place nobody asked for (the corner of a frame not yet
    // placed), and then where the keeper put it: that was no move of the
    // user's, and the window is the keeper's again, placed anew for what its
    // code did to it meanwhile (a window grown by its code stands centred
    // again). A user's move ends elsewhere.
    bool strayedBack()
    {
        if (!m_strayed || !m_users || !m_window.isVisible() || (m_window.windowState() & kNotPlaced))
            return false;
        if (!atPlace(m_window.geometry(), frameMargins(m_window)))
            return true;
        m_users = false;
        m_strayed = false;
        place();
        return true;
    }

    // The frame came or changed after the window was placed: the place was
    // reckoned without it. (A window manager's frame changes with the
    // window's state too, a maximized window's is narrower; the window is
    // the user's then.)
    bool framedLate(const QMargins& margins) const { return margins != m_margins; }

    // Where the keeper put the window last (the window there, or its frame's
    // corner there), at a size asked for: a user's sizing keeps the corner,
    // not the size.
    bool atPlace(const QRect& report, const QMargins& margins) const
    {
        const bool sized = std::any_of(m_asked.cbegin(), m_asked.cend(),
                                       [&](const QRect& asked) { return asked.size() == report.size(); });
        return sized
               && (report.topLeft() == m_placedAt
                   || report.topLeft() - QPoint(margins.left(), margins.top()) == m_placedAt);
    }

    // The window system reported the window's place or size.
    void reported()
    {
        if (strayedBack())
            return;
        if (!kept())
            return;
        if (m_window.windowState() & kNotPlaced) {
            m_users = true;
            m_strayed = false;
            return;
        }
        const QRect report = m_window.geometry();
        const QMargins margins = frameMargins(m_window);
        if (!answers(report, margins)) {
            // Nobody sees a window before it is shown on the screen: where
            // the window manager put it then is its own doing (a window
            // whose title bar would stand past the screen's edge moved in).
            m_users = m_exposed;
            m_strayed = m_users;
            if (m_users)
                return;
            asked();
        }
        if (framedLate(margins) || !room().contains(report.marginsAdded(margins)))
            place();
    }

    // Shown or framed by the window system, without a new place or size.
    void exposed()
    {
        if (kept() && framedLate(frameMargins(m_window)))
            place();
    }

    // The window's code set its size or place.
    void changedByCode(bool resized)
    {
        if (!kept())
            return;
        place(resized);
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
        const bool resized = event->type() == QEvent::Resize;
        const bool changed = watched == &m_window && (resized || event->type() == QEvent::Move);
        // A new place or size the keeper or its code asks the window system for.
        if (changed && !event->spontaneous() && m_window.isVisible())
            asked();
        if (watched == m_watched) {
            // Shown on the screen, at times framed since.
            if (event->type() == QEvent::Expose && m_watched->isExposed()) {
                m_exposed = true;
                if (!m_applying)
                    exposed();
            }
            return false;
        }
        if (m_applying)
            return false;
        if (watched != &m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (!event->spontaneous())
                showing();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (event->spontaneous()) {
                reported();
                break;
            }
            if (!resized)
                m_unplaced = false; // its code gave it a place
            changedByCode(resized);
            break;
        case QEvent::WindowStateChange:
            // Maximized, minimized: the window manager's, at the user's wish.
            if (m_window.windowState() & kNotPlaced) {
                m_users = true;
                m_strayed = false;
            }
            break;
        case QEvent::WindowActivate:
            exposed();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr qsizetype kRemembered = 16;

    QWidget& m_window;
    Placement m_placement;
    QPointer<QWindow> m_watched;
    QPointer<QScreen> m_home; // the screen it opens on
    QList<QRect> m_asked;     // the places and sizes asked for since it was shown, without the frame
    QMargins m_margins;       // the frame's margins when it was last placed
    bool m_applying = false;
    bool m_opening = false;   // shown, and placed once that is done
    bool m_placed = false;
    bool m_exposed = false;   // on the screen since it was shown
    bool m_users = false;     // moved, sized or maximized by the user since it was shown
    bool m_strayed = false;   // the user's since a report of a place or size nobody asked for
    QPoint m_placedAt;        // where it was placed last, without the frame
    bool m_unplaced;          // without a place from its code: centred by the keeper
};

// Fits a window restored from maximized into the available area of its
// screen: the place and size it returns to are its code's, not the user's.
// Each report of the window system while it is restored (its new place and
// size, its frame coming or changing) is looked at, until the user moves it
// past the area's edge: a move that keeps its size and frame, from a place
// wholly inside.
class RestoreKeeper : public QObject, public QAbstractNativeEventFilter {
public:
    explicit RestoreKeeper(QWidget& window) : QObject(&window), m_window(window)
    {
        setObjectName(QStringLiteral("restoredInside"));
        window.installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~RestoreKeeper() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    // An X window manager gives a restored window its frame (a maximized
    // one has no border) by a property of the window, at times only after
    // it has reported the restored place and size; nothing else is
    // reported then. Each property of the window that changes while it is
    // restored has it looked at again, once the window system has taken
    // the change in.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        constexpr quint8 kPropertyNotify = 28; // the event's code; its top bit marks one sent by a client
        if (!m_restoring || !m_watched || type != "xcb_generic_event_t" || !message)
            return false;
        const auto* event = static_cast<const unsigned char*>(message);
        if ((event[0] & 0x7f) != kPropertyNotify)
            return false;
        quint32 window = 0; // the window the property belongs to, after the code and the sequence number
        std::memcpy(&window, event + 4, sizeof window);
        if (window == m_watched->winId())
            QMetaObject::invokeMethod(this, [this] { lookAgain(); }, Qt::QueuedConnection);
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_fitting)
            return false;
        if (watched == m_watched) {
            if (event->type() == QEvent::Expose && m_watched->isExposed() && m_restoring)
                look();
            return false;
        }
        if (watched != &m_window)
            return false;
        switch (event->type()) {
        case QEvent::WindowStateChange: {
            const Qt::WindowStates was = static_cast<QWindowStateChangeEvent*>(event)->oldState();
            const Qt::WindowStates now = m_window.windowState();
            watchNativeWindow();
            if (now & kNotPlaced) {
                m_restoring = false;
            } else if (was & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
                m_restoring = true;
                m_inside = false;
                look();
            }
            break;
        }
        case QEvent::Move:
        case QEvent::Resize:
            if (event->spontaneous() && m_restoring)
                look();
            break;
        case QEvent::Hide:
            m_restoring = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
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

    void lookAgain()
    {
        if (m_restoring && !m_fitting && m_window.isVisible())
            look();
    }

    void look()
    {
        if (m_window.windowState() & kNotPlaced)
            return;
        const QScreen* screen = m_window.screen();
        if (!screen || screen->geometry().isEmpty())
            return;
        const QMargins margins = frameMargins(m_window);
        const QRect geometry = m_window.geometry();
        const QRect available = availableOf(*screen);
        if (freeArea(screen->geometry(), available).contains(geometry.marginsAdded(margins))) {
            m_inside = true;
        } else if (m_inside && geometry.size() == m_seen.size() && margins == m_seenMargins) {
            // Moved past the edge by the user.
            m_restoring = false;
        } else {
            fit(FitRestored(screen->geometry(), available, geometry, margins, m_window.minimumSize()));
        }
        m_seen = m_window.geometry();
        m_seenMargins = margins;
    }

    void fit(const QRect& fitted)
    {
        m_fitting = true;
        if (fitted.size() != m_window.size())
            m_window.resize(fitted.size());
        if (fitted.topLeft() != m_window.geometry().topLeft()) {
            // The widget reckons a frame's place with the margins it knew of last.
            const QPoint known = m_window.geometry().topLeft() - m_window.pos();
            m_window.move(fitted.topLeft() - known);
        }
        m_inside = false;
        m_fitting = false;
    }

    QWidget& m_window;
    QPointer<QWindow> m_watched;
    QRect m_seen;           // the window's place and size at the last look
    QMargins m_seenMargins; // its frame's margins then
    bool m_restoring = false;
    bool m_inside = false;  // seen wholly inside since it was last fitted
    bool m_fitting = false;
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

QRect FitRestored(const QRect& screen, const QRect& available, const QRect& geometry, const QMargins& frame,
                  QSize minimum)
{
    const QRect room = freeArea(screen, available);
    if (room.contains(geometry.marginsAdded(frame)))
        return geometry;
    const QSize most(room.width() - frame.left() - frame.right(), room.height() - frame.top() - frame.bottom());
    const QSize size(qMax(minimum.width(), qMin(geometry.width(), most.width())),
                     qMax(minimum.height(), qMin(geometry.height(), most.height())));
    const QRect framed = QRect(geometry.topLeft(), size).marginsAdded(frame);
    const QPoint at = InsideRoom(room, framed.topLeft(), framed.size());
    return {at + QPoint(frame.left(), frame.top()), size};
}

QRect AvailableArea(const QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? availableOf(*screen) : QRect();
}

void SetFreeAreaReader(std::function<QRect(const QScreen& screen)> reader)
{
    freeAreaReader() = std::move(reader);
}

QPoint ScreenOrigin(const QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().topLeft() : QPoint();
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

void KeepRestoredInside(QWidget& window)
{
    if (!window.isWindow() || window.findChild<QObject*>(QStringLiteral("restoredInside"), Qt::FindDirectChildrenOnly))
        return;
    new RestoreKeeper(window);
}

} // namespace ui
