#pragma once
// Errors of the list controls for an index outside the list.

#include "platform/AppError.h"

namespace listerr {

[[noreturn]] inline void badIndex()
{
    throw AppError(381, QStringLiteral("Ungültiger Index für Eigenschaftenfeld"));
}

[[noreturn]] inline void badValue()
{
    throw AppError(380, QStringLiteral("Unzulässiger Eigenschaftswert"));
}

} // namespace listerr
