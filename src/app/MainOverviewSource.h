#pragma once
// The main window as the module forms reach it: its overview's data
// control, status bar and media kind. The window hands it to every form it
// opens.

#include "services/records/ModuleForm.h"

#include <QObject>

class frmMain;

class MainOverviewSource : public QObject, public OverviewSource {
public:
    explicit MainOverviewSource(frmMain& main);

    FormLifecycle& MainWindow() override;
    DataControl* OverviewData() override;
    StatusBar* stsStatusBar() override;
    int MediaKind() const override;
    // Events queued while the form closed (a click, a tick of the window's
    // timer) are handled before its unload ends.
    void AfterModuleUnload() override;

private:
    frmMain& m_main;
};
