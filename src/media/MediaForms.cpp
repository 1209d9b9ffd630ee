#include "media/MediaForms.h"

#include "media/frmBrowser.h"
#include "media/frmLeadEdit.h"
#include "media/archives/frmMediaArchiv.h"

#include "services/kit/FormRegistry.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"

namespace media {

void ShowPictureViewer(QWidget* opener)
{
    MousePointer::Set(MousePointer::Hourglass);
    Dialogs::ShowModal(new frmLeadEdit(), opener);
    MousePointer::Set(MousePointer::Default);
}

void ShowPictureBrowser(QWidget* opener)
{
    Dialogs::ShowModal(new frmBrowser(), opener);
    MousePointer::Set(MousePointer::Default);
}

void RegisterForms()
{
    basVelunda::RegisterForm(QStringLiteral("frmLeadEdit"), [](OverviewSource&) { return new frmLeadEdit(); });
    basVelunda::RegisterForm(QStringLiteral("frmBrowser"), [](OverviewSource&) { return new frmBrowser(); });
    archives::RegisterArchives();
}

} // namespace media

// The program loads this library when one of its windows is first asked for
// and registers them through this.
extern "C" void velunda_register_media()
{
    media::RegisterForms();
}
