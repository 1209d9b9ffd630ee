#pragma once
// Steps that may fail and are skipped when they do: the procedure goes on
// with the next step. Returns the error number, 0 when the step succeeded.
// A skipped error is recorded as the last error and logged (velunda.services);
// context names the step in the log line.

#include "platform/ErrorTrace.h"

namespace basVelunda {

template <class Step>
int ResumeNext(Step&& step, QAnyStringView context = {},
               std::source_location where = std::source_location::current())
{
    return errortrace::Skip(lcServices(), std::forward<Step>(step), context, where);
}

} // namespace basVelunda
