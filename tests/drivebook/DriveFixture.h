#pragma once
// A fresh program database made the program's database, with helpers to put
// drives and their receipts into it and to read values back.

#include "OverviewMain.h"
#include "TestFixture.h"

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

class frmDriveBook;

class DriveFixture : public TestFixture {
public:
    DriveFixture();
    ~DriveFixture() override;

    // A drive; the departure date as "yyyy-MM-dd".
    qint64 addDrive(const QString& destination, const QString& departure, const QString& plate = QStringLiteral("?"));
    // A receipt of the drive dated on its departure; amount as SQL number.
    qint64 addReceipt(qint64 drive, const QString& amount, bool deductible, const QString& payee = QString(),
                      qint64 country = 0);
    // The key of a country of the shipped list.
    qint64 country(const QString& name) const;
    void exec(const QString& sql) const;
    QVariant value(const QString& sql) const;
    qint64 count(const QString& table) const;

    // The overview on the drives, on its first row (made on first use).
    OverviewMain& main();
    // The form loaded on the overview's drive, shown on a page and activated.
    frmDriveBook* openForm(int page = 1);

    db::Database db;

private:
    OverviewMain* m_main = nullptr;
};
