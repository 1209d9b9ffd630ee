#pragma once
// A fresh program database in the fixture's program folder, made the
// program's database, with helpers to put securities into it and read back.

#include "TestFixture.h"

#include "OverviewMain.h"

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QMap>
#include <QString>
#include <QVariant>

class DepotFixture : public TestFixture {
public:
    DepotFixture();
    ~DepotFixture() override;

    // A security with its prices as SQL literals ("NULL" for none).
    qint64 addSecurity(const QString& title, const QString& purchase, const QString& current,
                       const QString& sale = QStringLiteral("NULL"), const QString& depotNr = QString(),
                       const QString& kind = QStringLiteral("Aktie"));
    void exec(const QString& sql) const;
    QVariant value(const QString& sql) const;

    // Every row of every table, by table, rows in rowid order.
    using Snapshot = QMap<QString, QList<QVariantList>>;
    Snapshot snapshot() const;

    db::Database db;

    // The stand-in main window, made on first use.
    OverviewMain& main();
    // The overview on all securities, on its first row.
    void openOverview();
    // The depot form loaded on a page, shown and activated as the main
    // window opens it (without waiting for it to close).
    Form* openDepot(int page = 1);

private:
    OverviewMain* m_main = nullptr;
};
