#pragma once
// Skipped steps of the main window and the start procedure. Each failure is
// recorded as the last error and logged (velunda.app); an ErrTrap also keeps
// the most recent failure of its own procedure for the caller to record.

#include "platform/ErrorTrace.h"

#include <QString>

class ErrTrap {
public:
    template <class F>
    void run(F&& step, QAnyStringView context = {}, std::source_location where = std::source_location::current())
    {
        if (const int number = errortrace::Skip(lcApp(), std::forward<F>(step), context, where)) {
            m_number = number;
            m_text = errortrace::lastText;
        }
    }

    int number() const { return m_number; }
    QString text() const { return m_text; }

private:
    int m_number = 0;
    QString m_text;
};

// A single skipped step; returns the error number, 0 when the step succeeded.
template <class Step>
int ResumeNext(Step&& step, QAnyStringView context = {},
               std::source_location where = std::source_location::current())
{
    return errortrace::Skip(lcApp(), std::forward<Step>(step), context, where);
}
