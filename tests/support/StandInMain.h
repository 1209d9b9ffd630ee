#pragma once
// A stand-in for the main window as module forms see it: an overview data
// control on the test's database, a caption, a status bar with two panels
// and the main window's size, so a module form can be opened, placed and
// bound without the whole program.
#include "services/ModuleForm.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"

class StandInMain : public MainForm, public OverviewSource {
public:
    StandInMain(const QString& dbPath, const QString& overviewQuery, const QString& caption)
    {
        setObjectName(QStringLiteral("frmMain"));
        datPando = new DataControl(QStringLiteral("datPando"), this);
        datPando->setDatabaseName(dbPath);
        datPando->setRecordSource(overviewQuery);
        statusBar = new StatusBar(this);
        statusBar->AddPanel();
        statusBar->AddPanel();
        setStatusBar(statusBar);
        SetCaption(caption);
        SetWidth(14000);
        SetHeight(10000);
    }

    FormLifecycle& MainWindow() override { return *this; }
    DataControl* OverviewData() override { return datPando; }
    StatusBar* stsStatusBar() override { return statusBar; }
    int MediaKind() const override { return 0; }
    void AfterModuleUnload() override {}

    DataControl* datPando;
    StatusBar* statusBar;
};
