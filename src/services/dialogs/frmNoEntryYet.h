#pragma once
// Hint shown when an action needs a record and the module has none yet:
// how to start a new entry.

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

class frmNoEntryYet : public Form {
public:
    explicit frmNoEntryYet(QWidget* parent = nullptr);

    QPushButton* cmdExit;
    QLabel* imgLOGO;
    QLabel* imgHint;

    void cmdExit_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void LocalizefrmNoEntryYet() {}
};

inline FormHolder<frmNoEntryYet> frmNoEntryYetForm;
