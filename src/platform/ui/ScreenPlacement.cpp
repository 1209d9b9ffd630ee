#include "platform/ui/ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

// The frame's size: the window's own size and its frame margins, once the
// window system has given it a frame.
QSize frameSize(const QWidget& window)
{
    return window.frameGeometry().size().expandedTo(window.size());
}

// Watches the window it belongs to: places it when it is shown, and again
// when a change of size takes it past the available area.
class Keeper : public QObject {
public:
    Keeper(QWidget& window, Placement placement) : QObject(&window), m_window(window), m_placement(std::move(placement))
    {
        setObjectName(QStringLiteral("screenPlacement"));
        window.installEventFilter(this);
    }

    void setPlacement(Placement placement) { m_placement = std::move(placement); }

    void apply()
    {
        const QRect room = AvailableArea(m_window);
        if (room.isEmpty())
            return;
        narrowTo(room.width());
        const QSize frame = frameSize(m_window);
        const QPoint wanted = m_placement ? m_placement(frame) : m_window.frameGeometry().topLeft();
        const QPoint place = InsideRoom(room, wanted, frame);
        if (place != m_window.frameGeometry().topLeft())
            m_window.move(place);
        m_placedAt = m_window.frameGeometry().topLeft();
    }

private:
    // A window wider than the room (its width was chosen up to the screen's
    // width before the window system gave it a frame) gives up what it
    // lacks: its contents share the narrower room.
    void narrowTo(int room)
    {
        const int extra = frameSize(m_window).width() - m_window.width();
        const int width = room - extra;
        if (m_window.width() <= width || width <= 0)
            return;
        if (m_window.minimumWidth() >= m_window.maximumWidth())
            m_window.setFixedWidth(width);
        else
            m_window.resize(width, m_window.height());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window || m_applying)
            return false;
        const bool shown = event->type() == QEvent::Show && !event->spontaneous();
        const bool resized = event->type() == QEvent::Resize && m_window.isVisible();
        const bool past = resized && !AvailableArea(m_window).contains(m_window.frameGeometry());
        // A window of a width only its code sets (a module form whose boxes
        // take room for what they show) stays centred while nobody moved it.
        const bool resizedByCode = resized && m_placement && m_window.minimumWidth() >= m_window.maximumWidth()
                                   && m_window.frameGeometry().topLeft() == m_placedAt;
        if (shown || past || resizedByCode) {
            m_applying = true;
            apply();
            m_applying = false;
        }
        return false;
    }

private:
    QWidget& m_window;
    Placement m_placement;
    QPoint m_placedAt;
    bool m_applying = false;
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
