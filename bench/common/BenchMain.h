#pragma once
// A stand-in main window for the module-form benchmarks: the overview's
// data control on the measured database and a status bar.

#include "services/records/ModuleForm.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>

class BenchMain : public MainForm, public OverviewSource {
public:
    BenchMain(const QString& dbPath, const QString& caption)
    {
        setObjectName(QStringLiteral("frmMain"));
        datPando = new DataControl(QStringLiteral("datPando"), this);
        datPando->setDatabaseName(dbPath);
        bar = new StatusBar(this);
        bar->AddPanel();
        setStatusBar(bar);
        SetCaption(caption);
        SetWidth(14000);
        SetHeight(10000);
    }
    FormLifecycle& MainWindow() override { return *this; }
    DataControl* OverviewData() override { return datPando; }
    StatusBar* stsStatusBar() override { return bar; }
    int MediaKind() const override { return 0; }
    void AfterModuleUnload() override {}

    DataControl* datPando;
    StatusBar* bar;
};

// Loads the module form on the overview's record, shows it and runs its
// activation, as the main window opens it.
template <class ModuleFormT>
ModuleFormT* OpenModuleFormOn(BenchMain& main)
{
    auto* form = new ModuleFormT(main);
    form->Load();
    form->show();
    form->RunPendingActivation();
    return form;
}

template <class ModuleFormT>
void CloseModuleFormNow(ModuleFormT* form)
{
    form->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
