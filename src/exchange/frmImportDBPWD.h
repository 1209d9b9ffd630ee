#pragma once
// Asks for the password of a protected source database. It hides rather
// than closes, so the caller can read PWD: the typed password after OK, ""
// after Cancel. The password is kept nowhere else.

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmImportDBPWD : public Form {
public:
    explicit frmImportDBPWD(QWidget* parent = nullptr);

    QString PWD;

    QLabel* lblPWD = nullptr;
    QLineEdit* txtPWD = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
