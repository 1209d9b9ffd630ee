#pragma once
// A small form built with the module kit over a fresh program database: the
// vouchers of the cash book on one field page, their expense types as a
// lookup, and helpers to put rows in place.

#include "TestFixture.h"

#include "services/kit/FieldPage.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QWidget>

class DataControl;

class KitForm : public QWidget {
public:
    explicit KitForm(const QString& dbPath);

    DataControl* datPando;
    DataControl* datAusgabenArt;
    QWidget* page;
    fieldpage::Controls controls;
};

class KitFixture : public TestFixture {
public:
    KitFixture();
    ~KitFixture() override;

    db::Database db;

    // An expense type of that name; its key.
    qint64 addType(const QString& name);
    qint64 addVoucher(double amount, const QDate& date, qint64 type, const QString& vonAn);
    QVariant value(const QString& sql) const;

    // The form, shown, its lookups read and its records opened.
    KitForm* openForm();

private:
    KitForm* m_form = nullptr;
};

// The VonAn texts of a data control's rows, in their order (its own position untouched).
QStringList ShownNames(DataControl* data);
