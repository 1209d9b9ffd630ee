#pragma once
// The slide-show options on the browser window: the frame
// "Präsentation - Optionen" with its controls, and their copy in the
// settings section DiaShow. The slide show reads the controls while it runs.

#include <QGroupBox>

class ComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace media {

class SlideShowOptions : public QGroupBox {
    Q_OBJECT
public:
    // thumbWidth: the browser's width box, loaded and stored with the options.
    SlideShowOptions(ComboBox* thumbWidth, QWidget* parent);

    void LoadDiaShowSettings();
    void SaveDiaShowSettings();
    void ResetDiaShowSettings();

    ComboBox* TransStyleCB;
    QLineEdit* TransDelay;
    QLineEdit* TransGradientSteps;
    ComboBox* TransFillStyleCB;
    ComboBox* EfxStyleCB;
    ComboBox* cboDelay;
    QCheckBox* chkStretch;
    QCheckBox* chkRepeatPresentation;
    QCheckBox* chkWithSound;
    QPushButton* cmdResetSettings;

private:
    void cmdResetSettings_Click();

    ComboBox* m_thumbWidth;
};

} // namespace media
