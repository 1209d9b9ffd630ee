#pragma once
// Books a cost receipt of another module (travel expenses, drive book) into
// the cash book: filled from the receipt its opener hands in, it calls
// `booked` once the voucher is stored, and closes.

#include "modules/cashbook/VoucherDialog.h"

#include "services/kit/WindowRequests.h"

class frmFreeBeleg : public VoucherDialog {
public:
    explicit frmFreeBeleg(const basVelunda::ReceiptRequest& receipt = {}, basVelunda::DialogDone booked = {},
                          QWidget* parent = nullptr);

    // Shows the dialog modally on the receipt; true when it was booked.
    static bool Book(const basVelunda::ReceiptRequest& receipt, QWidget* opener = nullptr);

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

    const basVelunda::ReceiptRequest m_receipt;
    const basVelunda::DialogDone m_booked;
    bool m_isBooked = false;
};
