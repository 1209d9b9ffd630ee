#pragma once
// A small module of the test suite: entries sorted by title through a saved
// query, child rows that must go with their entry (no cascade), notes that
// go by themselves (cascade), a stand-in main window holding the overview
// and a module form bound to the same query (TestModuleForm.h).

#include "TestFixture.h"

#include "services/records/ModuleForm.h"

#include "platform/db/Database.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StatusBar.h"

class StandInMain : public MainForm, public OverviewSource {
public:
    explicit StandInMain(const QString& dbPath);

    FormLifecycle& MainWindow() override { return *this; }
    DataControl* OverviewData() override { return datPando; }
    StatusBar* stsStatusBar() override { return statusBar; }
    int MediaKind() const override { return mediaKind; }
    void AfterModuleUnload() override { ++unloads; }

    DataControl* datPando;
    StatusBar* statusBar;
    int unloads = 0;
    int mediaKind = 0;
};

class frmTestModul;   // TestModuleForm.h

class ModuleFixture : public TestFixture {
public:
    ModuleFixture();
    ~ModuleFixture() override;

    db::Database db;
    StandInMain* main = nullptr;

    // Opens the overview on qryEintrag (or the given source) at the entry with that title.
    void openOverview(const QString& title = QString(), const QString& source = QStringLiteral("qryEintrag"));
    // Loads the module form bound to the overview's current row.
    frmTestModul* openForm();
    QString overviewTitle() const;
    qint64 count(const QString& table) const;
};

// Title shown by a data control's current row, "" without one.
QString CurrentTitle(DataControl* data);
