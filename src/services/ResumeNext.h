#pragma once
// Steps that may fail and are skipped when they do: the procedure goes on
// with the next step. Returns the error number, 0 when the step succeeded.

#include "platform/AppError.h"

namespace basVelunda {

template <class Step>
int ResumeNext(Step&& step)
{
    try {
        step();
        return 0;
    } catch (const AppError& e) {
        return e.number() != 0 ? e.number() : -1;
    }
}

} // namespace basVelunda
