#pragma once
// Opening the picture viewer and the thumbnail browser on a request; each
// call shows its window modally and returns when it has closed.

#include "services/kit/MediaRequests.h"

class QWidget;

namespace media {

// Hourglass, the viewer, then the default pointer.
void ShowPictureViewer(const mediarequests::ViewerRequest& request, QWidget* opener = nullptr);
void ShowPictureBrowser(const mediarequests::BrowserRequest& request, QWidget* opener = nullptr);

// Registers frmLeadEdit and frmBrowser by name (opened on their request),
// and the records' picture and video archives as windows of their module
// forms.
void RegisterForms();

} // namespace media
