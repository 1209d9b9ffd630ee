#pragma once
// The details of a life insurance: the insured person, the sums at expiry
// and at death, the surrender values and the profit participation, beside
// four fields of the policy itself. The dialog opens its own set of all
// policies (or a copy of the opener's, so the opener sees what is stored),
// finds the policy it is handed by its key and stores it when it closes,
// however it is closed. Without that policy (no key handed, or no
// row has it) its fields stay empty and disabled and nothing is stored, so
// typing can never land on another policy.

#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QVariant>

class AmountBox;
class DataControl;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class frmLeben : public Form {
public:
    // rows: the opener's policies, searched through a copy; none: the
    // dialog reads every policy itself.
    explicit frmLeben(const QVariant& versichId, const db::Recordset& rows = {}, QWidget* parent = nullptr);

    DataControl* datPando;
    QLineEdit* txtVersichertePerson;
    QList<AmountBox*> m_amounts;   // the eight money fields
    QPushButton* cmdExit;

    // True once the dialog stands on the policy it was handed.
    bool OnPolicy() const { return m_found; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void buildFields();
    void buildClosing(QVBoxLayout* layout);
    void findPolicy();
    void showNoPolicy();

    QVariant m_versichId;
    db::Recordset m_rows;
    bool m_searched = false;
    bool m_found = false;
};
