/*
 * Opens the picture viewer and the thumbnail browser, either directly with a request in hand or by
 * name through the form registry. The Show functions create the form, run it modally and put the
 * default pointer back afterwards. RegisterForms gives the registry factories that turn the
 * generic request into the type each form expects, and velunda_register_media is the C entry point
 * that calls it.
 */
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
    using basVelunda::FormRequest;
    using basVelunda::RequestAs;
    // The factory takes the request as a ViewerRequest, so whoever opens a form under this name
    // has to pass one.
    basVelunda::RegisterForm(QStringLiteral("frmLeadEdit"), [](OverviewSource&, const FormRequest& request) {
        return new frmLeadEdit(RequestAs<mediarequests::ViewerRequest>(request));
    });
    basVelunda::RegisterForm(QStringLiteral("frmBrowser"), [](OverviewSource&, const FormRequest& request) {
        return new frmBrowser(RequestAs<mediarequests::BrowserRequest>(request));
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
