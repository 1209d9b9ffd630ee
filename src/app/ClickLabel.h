/*
 * Adds click signals to a plain QLabel: a mouse event goes to the base class first, and only the
 * left button then emits a signal.
 */
#pragma once
// A label that reports clicks and double clicks.

#include <QLabel>
#include <QMouseEvent>

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& name, QWidget* parent) : QLabel(parent) { setObjectName(name); }

signals:
    void Click();
    void DblClick();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton)
            emit Click();
    }
    // Qt delivers press, release, double click, release, so one double click emits Click, then
    // DblClick, then Click again.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QLabel::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton)
            emit DblClick();
    }
};
