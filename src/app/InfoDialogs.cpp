/*
 * Centres an information dialog over the loaded main window; when none is loaded, the dialog keeps
 * its position.
 */
#include "app/InfoDialogs.h"

#include "app/MainLayout.h"
#include "app/frmMain.h"

#include "platform/ui/ScreenPlacement.h"
#include "platform/ui/Twips.h"

namespace InfoDialogs {

void PlaceOverMain(FormLifecycle& dialog, int extra)
{
    frmMain* main = frmMainForm.loaded();
    if (!main)
        return;
    const auto p = MainLayout::PlaceOverMain(main->Width(), main->Height(), dialog.Width(), dialog.Height(), extra);
    // On the main window's screen, from its corner.
    const QPoint origin = ui::ScreenOrigin(*main);
    // The centring result is in twips, so the pixel origin is converted before adding.
    dialog.Move(p.left + toTwips(origin.x()), p.top + toTwips(origin.y()));
}

} // namespace InfoDialogs
