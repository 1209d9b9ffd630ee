#pragma once
// "Weinkeller - Empfehlung": the wines of one category that the cellar
// holds, with stock, storage place, price and drinking window; display only.
// Opened by the serving advisor with the recommended category's key.

#include "platform/ui/Form.h"

#include <QVariant>

class AmountBox;
class DBGrid;
class DataControl;
class QGridLayout;
class QPushButton;

class frmWeinEmpfehlung : public Form {
public:
    explicit frmWeinEmpfehlung(const QVariant& categoryId, QWidget* parent = nullptr);

    DataControl* datWeinEmpfehlung;
    DBGrid* grdWeinEmpfehlung;
    AmountBox* txtPreis;
    QPushButton* cmdExit;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void buildFields(QGridLayout* g);

    QVariant m_categoryId;
};
