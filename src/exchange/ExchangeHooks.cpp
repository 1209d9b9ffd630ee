/*
 * Keeps one set of hooks for the whole process and fills gaps when it is read.
 */
#include "exchange/ExchangeHooks.h"

#include <QCoreApplication>

namespace exchange {

namespace {
ProgramHooks& hooks()
{
    static ProgramHooks h;
    return h;
}
} // namespace

void SetProgramHooks(ProgramHooks h)
{
    hooks() = std::move(h);
}

const ProgramHooks& programHooks()
{
    // Checked at each reading, since SetProgramHooks replaces the whole set.
    if (!hooks().programFolder)
        hooks().programFolder = [] { return QCoreApplication::applicationDirPath(); };
    if (!hooks().endProgram)
        hooks().endProgram = [] { QCoreApplication::exit(0); };
    return hooks();
}

} // namespace exchange
