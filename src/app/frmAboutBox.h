#pragma once

#include "app/ClickLabel.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPushButton>

class ImageBox;

// Program information: description, folders, product and version.
class frmAboutBox : public Form {
    Q_OBJECT
public:
    explicit frmAboutBox(QWidget* parent = nullptr);

    ImageBox* Image1 = nullptr;
    ControlArray<ClickLabel> lblLabels;
    QLabel* lblDescription = nullptr;
    QLabel* lblAppPath = nullptr;
    QLabel* lblDBPath = nullptr;
    QLabel* lblProduct = nullptr;
    ClickLabel* lblAppMajor = nullptr;
    QPushButton* cmdPartnerSite = nullptr;
    QPushButton* cmdOK = nullptr;

    // Double clicks seen so far of the sequence that opens the credits.
    qint16 iClicks = 0;

    void Image1_DblClick();
    void lblAppMajor_DblClick();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

inline FormHolder<frmAboutBox> frmAboutBoxForm;
