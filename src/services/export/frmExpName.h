#pragma once
// Asks for the name of the target table or workbook of a whole-table
// export.

#include "platform/ui/Form.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

class frmExpName : public Form {
public:
    explicit frmExpName(QWidget* parent = nullptr);

    // Shows the dialog modally and returns the name typed ("" after
    // "&Abbruch" or when closed otherwise). The dialog is gone afterwards.
    QString AskName();

    QLineEdit* txtTable;
    QLabel* lblHinweisZiel;
    QLabel* lblZiel2;
    QLabel* lblHinweis;
    QLabel* lblStatus;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void Form_Load() override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();

    // Shared with AskName, which reads it after the dialog may be gone.
    std::shared_ptr<QString> m_name = std::make_shared<QString>();
};
