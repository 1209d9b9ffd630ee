#pragma once
// A fresh program database in the fixture's program folder, made the
// program's database, with helpers to put securities into it and read back.

#include "TestFixture.h"

#include "services/ModuleForm.h"

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QMap>
#include <QString>
#include <QVariant>

class DataControl;
class StatusBar;
class frmDepot;

// The main window as the depot form sees it: the overview on the depot's
// securities, its caption and status bar.
class DepotMain : public MainForm, public OverviewSource {
public:
    explicit DepotMain(const QString& dbPath);

    FormLifecycle& MainWindow() override { return *this; }
    DataControl* OverviewData() override { return datPando; }
    StatusBar* stsStatusBar() override { return statusBar; }
    int MediaKind() const override { return 0; }
    void AfterModuleUnload() override {}

    DataControl* datPando;
    StatusBar* statusBar;
};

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
    DepotMain& main();
    // The overview on all securities, on its first row.
    void openOverview();
    // The depot form loaded on a page, shown and activated as the main
    // window opens it (without waiting for it to close).
    frmDepot* openDepot(int page = 1);

private:
    DepotMain* m_main = nullptr;
};
