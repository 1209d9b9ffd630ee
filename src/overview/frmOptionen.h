#pragma once
// The options dialog: the display of date columns in the overview.

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QPushButton;

class frmOptionen : public Form {
public:
    explicit frmOptionen(QWidget* parent = nullptr);

    // The stored date format of overview columns; "" while none is stored.
    static QString StoredDateFormat();

    QLabel* lblDateFormat;
    QComboBox* cboDateFormat;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void Form_Load() override;

private:
    void cmdOK_Click();
};

inline FormHolder<frmOptionen> frmOptionenForm;
