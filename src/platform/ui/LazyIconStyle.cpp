/*
 * Hands out standard icons whose pictures are fetched on first demand. The style returns a QIcon
 * around an engine that only remembers the request; any question about the icon goes through
 * icon(), which asks the base style once and keeps the answer for later calls.
 */
#include "platform/ui/LazyIconStyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <memory>
#include <optional>

namespace {

// Asks the base style for the icon at the first use and then hands every
// question to it.
class LazyIconEngine : public QIconEngine {
public:
    LazyIconEngine(QStyle* base, QStyle::StandardPixmap which, const QStyleOption* option, const QWidget* widget)
        : m_base(base), m_which(which), m_widget(const_cast<QWidget*>(widget))
    {
        if (option)
            m_option = *option;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // rect is placed already: fill it, as the icon's own engine does.
        const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, icon().pixmap(rect.size(), scale, mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    // Scale 1.0 makes size a count of real pixels, so the screen's own scale cannot enlarge the
    // result.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    // For example, 32x32 at scale 2.0 asks for 16x16 at ratio 2, which again gives 32x32 pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // size is in device pixels here
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Even this question fetches the icon, since only the base style knows whether it has one.
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("LazyStandardIcon"); }
    // A copy takes along an icon already fetched; otherwise it fetches its own when first asked.
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
    LazyIconEngine(const LazyIconEngine&) = default;

    QIcon& icon()
    {
        if (!m_icon) {
            // The style or widget may be gone by the time of first use, so both are held as
            // QPointer. Without the style an empty icon is kept.
            QStyle* style = m_base ? m_base.data() : nullptr;
            m_icon = style ? style->standardIcon(m_which, m_option ? &*m_option : nullptr, m_widget.data()) : QIcon();
        }
        return *m_icon;
    }

    QPointer<QStyle> m_base;
    QStyle::StandardPixmap m_which;
    std::optional<QStyleOption> m_option;
    QPointer<QWidget> m_widget;
    std::optional<QIcon> m_icon;
};

} // namespace

QIcon LazyIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    return QIcon(new LazyIconEngine(baseStyle(), standardIcon, option, widget));
}
