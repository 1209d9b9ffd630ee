#include "app/InfoDialogs.h"

#include "app/MainLayout.h"
#include "app/frmMain.h"

namespace InfoDialogs {

void PlaceOverMain(FormLifecycle& dialog, int extra)
{
    frmMain* main = frmMainForm.loaded();
    if (!main)
        return;
    const auto p = MainLayout::PlaceOverMain(main->Width(), main->Height(), dialog.Width(), dialog.Height(), extra);
    dialog.Move(p.left, p.top);
}

} // namespace InfoDialogs
