#pragma once
// A cash-book database in the fixture's program folder and a small record
// form whose controls are bound to its vouchers.
//
// tblBeleg (text, memo, date, currency, Yes/No fields) joined to the lookup
// table tblKonto by the saved query qryBeleg, in key order. Every UPDATE of
// a voucher is logged into tblLog by a trigger, so a test can see whether a
// move wrote anything at all.

#include "DbTestHelpers.h"
#include "TestFixture.h"

#include "platform/db/Database.h"
#include "platform/ui/DataControl.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

class BindForm : public QWidget {
public:
    explicit BindForm(const QString& dbPath);

    DataControl* datPando;
    QLineEdit* txtBetreff;
    QPlainTextEdit* txtNotiz;
    QLineEdit* txtBelegdatum;
    QLineEdit* txtBetrag;
    QLabel* lblPfad;
    QCheckBox* chkErledigt;
    QDateEdit* dtpFaellig;
};

class BindFixture : public TestFixture {
public:
    BindFixture();

    db::Database db;

    // A stored field of a voucher, as German text ("" for Null).
    QString stored(qint64 belegId, const QString& field) const;
    // UPDATE statements run on tblBeleg so far.
    int updates() const;
    qint64 count(const QString& table) const;
    // Appends vouchers 'Beleg 1' .. 'Beleg n' in one statement.
    void addVouchers(int n) const;
};

// The key of the row the data control shows.
qint64 ShownKey(DataControl* control);
