#pragma once
// The module manager: one check box per module switch. "OK" stores the
// switches and takes the switched-off modules' groups out of the frame
// window's list bar; the main window then drops them from its module bar
// and menu.

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

class frmSnapInManager : public Form {
public:
    explicit frmSnapInManager(QWidget* parent = nullptr);

    QLabel* lblHinweis = nullptr;
    ControlArray<QCheckBox> chkModul;   // indexed by module number 0 .. 19
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Form_Load() override;
};
