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

// The program loads this library when the frame window is first needed and
// hands it what it uses of the program through these.
extern "C" void velunda_frame_set_hooks(const frame::Hooks* hooks)
{
    frame::SetHooks(*hooks);
}
