#pragma once
// The moment a program first waits for its user: its window is on screen
// and a whole round of the event queue delivered nothing but this probe's
// own low-priority event. Header only: a benchmark's child that links Qt
// alone uses it too.

#include <QCoreApplication>
#include <QEvent>

#include <functional>
#include <utility>

class QuietRound : public QObject {
public:
    // `shown` tells whether the window is on screen; `reached` runs once,
    // at the moment, and the probe is deleted after it.
    QuietRound(std::function<bool()> shown, std::function<void()> reached)
        : m_shown(std::move(shown)), m_reached(std::move(reached))
    {
        QCoreApplication::instance()->installEventFilter(this);
        post();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != this)
            ++m_others;
        return QObject::eventFilter(watched, e);
    }

    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        if (m_others > 0 || !m_shown()) {
            m_others = 0;
            post();
            return true;
        }
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
        m_reached();
        return true;
    }

private:
    // Low priority: after the ordinary events already waiting.
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority); }

    std::function<bool()> m_shown;
    std::function<void()> m_reached;
    int m_others = 0;
};
