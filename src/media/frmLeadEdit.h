#pragma once
// The picture viewer: one picture file with its path, size and date, its
// voice comment, the picture at its own size or fitted into the area, and
// copying and editing it. Shown modally on the files of its request, which
// it shows afresh each time it becomes active; it hands nothing back.

#include "services/kit/MediaRequests.h"

#include "platform/ui/Form.h"

class ImageBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace media {

class PictureCanvas;

class frmLeadEdit : public Form {
public:
    explicit frmLeadEdit(const mediarequests::ViewerRequest& request = {}, QWidget* parent = nullptr);

    // What the viewer was opened on.
    const mediarequests::ViewerRequest& request() const { return m_request; }

    void ViewNormal();
    void ViewStretch();

    QRadioButton* optStretch1; // "Bild in Originalgrösse"
    QRadioButton* optStretch0; // "Bild in den Rahmen anpassen"
    QLabel* lblPfadZumBild;
    QLineEdit* txtPfadZumBild;
    QLabel* lblPfadZurWav;
    QLineEdit* txtPfadZurWav;
    QPushButton* cmdCopy;
    QPushButton* cmdExit;
    QPushButton* cmdPlayWav;
    QPushButton* cmdImageEdit;
    PictureCanvas* Lead1;
    QLabel* lblSizeCaption;
    QLabel* lblFileAttrib;
    QLabel* lblDateCaption;
    QLabel* lblFileDate;
    ImageBox* imgLOGO;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;

private:
    void ShowPictureWithFileInfo();
    void ArrangeViewerControls();
    void fitCaptions();
    void SetViewRects(bool stretched);
    void optStretch_Click(int index);
    void cmdCopy_Click();
    void cmdPlayWav_Click();
    void cmdImageEdit_Click();

    const mediarequests::ViewerRequest m_request;
    // The file the viewer was opened on; the path box shows "?" for one
    // that does not open.
    QString m_picture;
};

} // namespace media
