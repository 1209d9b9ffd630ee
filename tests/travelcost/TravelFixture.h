#pragma once
// A fresh program database made the program's database, with helpers to put
// trips and receipts into it and to read values back.

#include "ModuleFormAccess.h"
#include "OverviewMain.h"
#include "TestFixture.h"

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QLatin1String>
#include <QString>
#include <QVariant>

// The travel expenses form's own messages.
namespace traveltexts {
inline QString NoReceipt() { return QStringLiteral("Kein Beleg ausgewählt!"); }
} // namespace traveltexts

using TravelMain = OverviewMain;

class TravelFixture : public TestFixture {
public:
    TravelFixture();
    ~TravelFixture() override;

    // A trip; dates as "yyyy-MM-dd" or empty for none.
    qint64 addTrip(const QString& title, const QString& departure, const QString& arrival, bool business = true,
                   const QString& extraColumns = QString(), const QString& extraValues = QString());
    qint64 addReceipt(qint64 trip, const QString& amount, bool deductible, const QString& payee = QString(),
                      qint64 country = 0);
    qint64 addStation(qint64 trip, const QString& date, const QString& place);
    // The key of a country of the shipped list.
    qint64 country(const QString& name) const;
    void exec(const QString& sql) const;
    QVariant value(const QString& sql) const;

    // The overview on the trips, on its first row (made on first use).
    TravelMain& main();
    // The form loaded on the overview's trip, shown on a page and activated.
    Form* openForm(int page = 1);
    qint64 count(const QString& table) const;

    db::Database db;

private:
    TravelMain* m_main = nullptr;
};
