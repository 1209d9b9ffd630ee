#pragma once
// What the cash book's two voucher dialogs share: frmBeleg books vouchers
// for the cash book's form, frmFreeBeleg a receipt handed over by another
// module. Both have the same fields, the lookups with their key lists, the
// checks of the fields in order, the voucher's columns written from them
// and the clearing for the next voucher; each lays the fields out and
// answers in its own way.

#include "modules/cashbook/basKasse.h"

#include "services/kit/KeyedList.h"

#include "platform/db/Recordset.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/vb/Vb.h"

#include <functional>
#include <source_location>

class ComboBox;
class DTPicker;
class DataControl;
class ImageBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class VoucherDialog : public Form {
public:
    QGroupBox* fraBeleg;
    QLabel* lblVonAn;
    QLineEdit* txtVonAn;
    QLineEdit* txtBetreff;
    DTPicker* DTPicker1;
    ControlArray<QRadioButton> optEinnahmeOderAusgabe;
    ComboBox* cboEinnahmeart;
    ComboBox* cboAusgabenart;
    QLineEdit* txtBetrag;
    QLineEdit* txtBelegNummer;
    QLineEdit* txtOrdnerArchiv;
    QLineEdit* txtVerwahrungsort;
    QPlainTextEdit* txtNotizen;
    QPushButton* cmdBuchen;
    QPushButton* cmdExit;
    ComboBox* cboAuswahlKonten;
    QLabel* lblFormTitle;
    ImageBox* imgLOGO;

protected:
    // The dialog named name, heightTwips high, with its lookup data controls.
    VoucherDialog(const char* name, int heightTwips, QWidget* parent);

    // Places the dialog, reads the lookups, shows the logo and holds the
    // text boxes to their fields.
    void loadLookups();
    bool isIncome() const;
    // Title, caption, frame title and the type list of the kind.
    void showKind(bool income);
    // The checks of the fields in order; the first that fails says why and
    // puts the focus on its field. negativeText answers a typed minus; an
    // amount that reads as none is refused when refuseUnreadable.
    bool checkFields(const QString& negativeText, bool refuseUnreadable);
    // Adds the voucher to the rows open() gives and stores it, then clears
    // the fields for the next. A voucher refused (or rows that cannot be
    // opened) stores nothing: the error is recorded for where, the user is
    // told refusal and why and keeps the inputs; false then.
    bool storeVoucher(const std::function<db::Recordset()>& open, const QString& refusal, const char* context = "",
                      std::source_location where = std::source_location::current());

private:
    bool refuse(const QString& sentence, QWidget* focus);
    void limitTexts();
    // The voucher's columns from the fields (the row is being added).
    void fillVoucher(db::Recordset& vouchers, vb::Currency entered);
    void clearForNext();

protected:
    basKasse::Lookups m_lookups;
};
