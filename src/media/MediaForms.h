#pragma once
// Opening the picture viewer and the thumbnail browser. The opener sets the
// hand-over first (gsPictureFile and gsWaveFile; or gsArchiveQuery,
// gsArchiveParentID or gaBrowserFiles and the five gsBrowser... captions);
// each call shows its window modally and returns when it has closed.

class QWidget;

namespace media {

// Hourglass, the viewer, then the default pointer.
void ShowPictureViewer(QWidget* opener = nullptr);
void ShowPictureBrowser(QWidget* opener = nullptr);

// Registers frmLeadEdit and frmBrowser by name, and the records' picture
// and video archives as windows of their module forms.
void RegisterForms();

} // namespace media
