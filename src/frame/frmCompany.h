#pragma once
// The publisher information: name, slogan, postal address, telephone and
// fax beside the program's logo; the entry screen's logo opens it.

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

class frmCompany : public Form {
public:
    explicit frmCompany(QWidget* parent = nullptr);

    QLabel* imgLogo;
    QLabel* lblFirma;
    QLabel* lblSlogan;
    QLabel* lblAdresse;
    QLabel* lblTelefon;
    QLabel* lblFax;
    QPushButton* cmdZurueck;

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

inline FormHolder<frmCompany> frmCompanyForm;
