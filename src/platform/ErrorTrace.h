#pragma once
// Errors a procedure skips on purpose (it goes on with its next step) still
// leave a trace: the number and text of the most recent one are kept for the
// error list, and each is logged as a warning in the logging category of the
// area that skipped it. Switch an area's warnings off with the usual rules,
// e.g. QT_LOGGING_RULES="velunda.ui.warning=false"; the record stays.

#include "platform/AppError.h"

#include <QAnyStringView>
#include <QLoggingCategory>
#include <QString>

#include <exception>
#include <source_location>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcDb)       // velunda.db
Q_DECLARE_LOGGING_CATEGORY(lcUi)       // velunda.ui
Q_DECLARE_LOGGING_CATEGORY(lcServices) // velunda.services
Q_DECLARE_LOGGING_CATEGORY(lcOverview) // velunda.overview
Q_DECLARE_LOGGING_CATEGORY(lcLaunch)   // velunda.launch
Q_DECLARE_LOGGING_CATEGORY(lcSettings) // velunda.settings
Q_DECLARE_LOGGING_CATEGORY(lcApp)      // velunda.app

namespace errortrace {

// The most recent skipped error. The program's shared last-error variables
// refer to these two, so whoever sets or clears one sees the other.
inline qint32 lastNumber = 0;
inline QString lastText;

// Failures that carry no number of their own (a std::exception from a
// library) are recorded under this one.
constexpr int UnnumberedError = 5;

// Records the error as the most recent one and logs it, naming the calling
// function and the optional context (which step was skipped). Returns the
// number recorded: never 0, which would read as success, so an error without
// a number is recorded as -1.
int Record(const QLoggingCategory& category, int number, const QString& text, QAnyStringView context = {},
           std::source_location where = std::source_location::current());

// Runs step; an error it throws is recorded and skipped. Returns the error
// number, 0 when the step succeeded.
template <class Step>
int Skip(const QLoggingCategory& category, Step&& step, QAnyStringView context = {},
         std::source_location where = std::source_location::current())
{
    try {
        std::forward<Step>(step)();
        return 0;
    } catch (const AppError& e) {
        return Record(category, e.number(), e.description(), context, where);
    } catch (const std::exception& e) {
        return Record(category, UnnumberedError, QString::fromUtf8(e.what()), context, where);
    }
}

} // namespace errortrace
