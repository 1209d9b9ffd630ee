#include "media/MediaForms.h"

#include "media/frmBrowser.h"
#include "media/frmLeadEdit.h"
#include "media/archives/frmMediaArchiv.h"

#include "services/kit/FormRegistry.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"

namespace media {

void ShowPictureViewer(const mediarequests::ViewerRequest& request, QWidget* opener)
{
    MousePointer::Set(MousePointer::Hourglass);
    Dialogs::ShowModal(new frmLeadEdit(request), opener);
    MousePointer::Set(MousePointer::Default);
}

void ShowPictureBrowser(const mediarequests::BrowserRequest& request, QWidget* opener)
{
    Dialogs::ShowModal(new frmBrowser(request), opener);
    MousePointer::Set(MousePointer::Default);
}

void RegisterForms()
{
    basVelunda::RegisterForm(QStringLiteral("frmLeadEdit"), [](OverviewSource&) { return new frmLeadEdit(); });
    basVelunda::RegisterForm(QStringLiteral("frmBrowser"), [](OverviewSource&) { return new frmBrowser(); });
    basVelunda::RegisterRequestForm(QStringLiteral("frmLeadEdit"), [](const std::any& request) {
        const auto* files = std::any_cast<mediarequests::ViewerRequest>(&request);
        return new frmLeadEdit(files ? *files : mediarequests::ViewerRequest{});
    });
    basVelunda::RegisterRequestForm(QStringLiteral("frmBrowser"), [](const std::any& request) {
        const auto* pictures = std::any_cast<mediarequests::BrowserRequest>(&request);
        return new frmBrowser(pictures ? *pictures : mediarequests::BrowserRequest{});
    });
    archives::RegisterArchives();
}

} // namespace media

// The program loads this library when one of its windows is first asked for
// and registers them through this.
extern "C" void velunda_register_media()
{
    media::RegisterForms();
}
