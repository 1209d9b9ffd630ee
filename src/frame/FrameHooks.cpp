#include "frame/FrameHooks.h"

#include <QCoreApplication>

namespace frame {

namespace {
Hooks& stored()
{
    static Hooks h;
    return h;
}
} // namespace

void SetHooks(Hooks hooks) { stored() = std::move(hooks); }
const Hooks& hooks() { return stored(); }

QString ProgramFolder()
{
    if (stored().programFolder)
        return stored().programFolder();
    return QCoreApplication::applicationDirPath();
}

} // namespace frame
