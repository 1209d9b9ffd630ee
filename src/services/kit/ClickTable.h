#pragma once
// A form's buttons connected to their handlers from one table, each button
// found by its name below the form.
//
//   formcontrols::onClicks(this, {{"cmdNewTask", [this] { cmdNewTask_Click(); }}, ...});

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <initializer_list>

namespace formcontrols {

struct Click {
    const char* name;
    std::function<void()> handler;
};

// Connects each named button below the form to its handler, in the table's
// order; the connections end with the form.
inline void onClicks(QWidget* form, std::initializer_list<Click> clicks)
{
    for (const Click& click : clicks)
        QObject::connect(form->findChild<QAbstractButton*>(QString::fromLatin1(click.name)),
                         &QAbstractButton::clicked, form, click.handler);
}

} // namespace formcontrols
