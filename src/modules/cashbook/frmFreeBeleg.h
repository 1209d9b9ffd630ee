#pragma once
// Books a cost receipt of another module (travel expenses, drive book) into
// the cash book: filled from the receipt hand-over of basConstants, answers
// "gebucht" in gsTransferText once the voucher is stored, and closes.

#include "modules/cashbook/VoucherDialog.h"

class frmFreeBeleg : public VoucherDialog {
public:
    explicit frmFreeBeleg(QWidget* parent = nullptr);

    // Empties gsTransferText and shows the dialog modally; true when the
    // receipt was booked ("gebucht").
    static bool Book(QWidget* opener = nullptr);

    DataControl* datPando;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void connectHandlers();
    void optEinnahmeOderAusgabe_Click(int index);
    void cmdBuchen_Click();
    void OpenFreeBelegQuery();
    bool WriteFreeBeleg();
};
