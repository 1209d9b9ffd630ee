#pragma once
// A fresh program database made the program's database, with helpers to put
// drives and their receipts into it and to read values back.

#include "ModuleFormAccess.h"
#include "OverviewMain.h"
#include "TestFixture.h"

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QLatin1String>
#include <QString>
#include <QVariant>

// The drive book's own messages and captions.
namespace drivetexts {
inline QString NoReceipt() { return QStringLiteral("Sie haben noch keinen Beleg ausgewählt."); }
inline QString NoPlate() { return QStringLiteral("Sie haben noch kein KFZ-Zeichen ausgewählt."); }
inline QString PerDiemCaption() { return QStringLiteral("Fahrtenbuch - Verpflegungspauschalen"); }
inline QString DeleteReceipt() { return QStringLiteral("Wollen Sie diesen Beleg löschen ?"); }
} // namespace drivetexts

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
    Form* openForm(int page = 1);

    db::Database db;

private:
    OverviewMain* m_main = nullptr;
};
