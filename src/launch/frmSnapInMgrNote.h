#pragma once
// The hint shown at start: modules can be switched on and off in the module
// manager. The user can switch the hint off, or open the manager from it.

#include "platform/ui/Form.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

class frmSnapInMgrNote : public Form {
    Q_OBJECT
public:
    explicit frmSnapInMgrNote(QWidget* parent = nullptr);

    QLabel* lblHinweis = nullptr;
    QLabel* lblText = nullptr;
    QCheckBox* chkShowNoMore = nullptr;
    QPushButton* cmdCallManager = nullptr;
    QPushButton* cmdOK = nullptr;

    void chkShowNoMore_Click();
    void cmdCallManager_Click();
    void cmdOK_Click();

signals:
    // "Jetzt aufrufen": the manager is to open once the hint has closed.
    void ManagerWanted();

protected:
    void Form_Load() override;
    void Form_Activate() override;
};
