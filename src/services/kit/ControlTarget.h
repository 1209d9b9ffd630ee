#pragma once
// Where a control made from a table is kept: the form's pointer of the
// control's type, set when the control is made (a control of another type
// leaves it null). A row without one leaves the control to be found by
// its name.
//
//   {.caption = "Betrag", .name = "txtBetrag", .kind = Kind::Amount, .into = txtBetrag}

#include <QWidget>

#include <functional>

class ControlTarget {
public:
    ControlTarget() = default;
    template <class T>
    ControlTarget(T*& pointer) : m_set([&pointer](QWidget* w) { pointer = qobject_cast<T*>(w); })
    {
    }

    void operator()(QWidget* control) const
    {
        if (m_set)
            m_set(control);
    }

private:
    std::function<void(QWidget*)> m_set;
};
