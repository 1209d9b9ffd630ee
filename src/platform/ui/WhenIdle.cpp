#include "platform/ui/WhenIdle.h"

#include <QCoreApplication>
#include <QEvent>

namespace ui {
namespace {

// Posts itself a low-priority event, behind everything already waiting,
// until one round went by without any other event.
class IdleProbe : public QObject {
public:
    IdleProbe(QObject* context, std::function<void()> f) : QObject(context), m_f(std::move(f))
    {
        QCoreApplication::instance()->installEventFilter(this);
        post();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Another probe of idleness posts plain user events as this one does:
        // counting them, two probes would keep each other waiting for ever.
        if (watched != this && e->type() != QEvent::User)
            ++m_others;
        return QObject::eventFilter(watched, e);
    }

    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        if (m_others > 0) {
            m_others = 0;
            post();
            return true;
        }
        QCoreApplication::instance()->removeEventFilter(this);
        const std::function<void()> f = std::move(m_f);
        deleteLater();
        f();
        return true;
    }

private:
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority); }

    std::function<void()> m_f;
    int m_others = 0;
};

} // namespace

void WhenIdle(QObject* context, std::function<void()> f)
{
    if (QCoreApplication::instance() && context)
        new IdleProbe(context, std::move(f));
}

} // namespace ui
