#pragma once
// Asks for the name of the target table or workbook of a whole-table
// export. The answer is left in gsExportTableName ("" after "&Abbruch").

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmExpName : public Form {
public:
    explicit frmExpName(QWidget* parent = nullptr);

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
};
