#pragma once
// The picture viewer: one picture file with its path, size and date, its
// voice comment, the picture at its own size or fitted into the area, and
// copying and editing it. Shown modally; it reads gsPictureFile and
// gsWaveFile each time it becomes active and hands nothing back.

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
    explicit frmLeadEdit(QWidget* parent = nullptr);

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

    // The file the viewer was opened on; the path box shows "?" for one
    // that does not open.
    QString m_picture;
};

} // namespace media
