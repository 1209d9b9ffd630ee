#pragma once
// Booking vouchers into the cash book: the dialog reads its starting values
// from the hand-over labels of the cash book's form, appends each voucher
// booked to that form's voucher set and answers through lblWurdeGebucht.
// It stays open for the next voucher until the user leaves it.

#include "modules/cashbook/VoucherDialog.h"

class QGroupBox;
class QHBoxLayout;
class frmKasse;

class frmBeleg : public VoucherDialog {
public:
    explicit frmBeleg(frmKasse& kasse, QWidget* parent = nullptr);

    void optEinnahmeOderAusgabe_Click(int Index);
    void SaveBeleg();

protected:
    void Form_Load() override { loadLookups(); }
    void Form_Activate() override;

private:
    QHBoxLayout* buildKindRow();
    QGroupBox* buildVoucherFrame();
    QHBoxLayout* buildButtons();
    void connectHandlers();

    frmKasse& m_kasse;
};
