#pragma once
// The main window as the module forms reach it: its overview's data
// control, status bar and media kind. Registered while the window is loaded.

#include "services/ModuleForm.h"

#include <QObject>

class frmMain;

class MainOverviewSource : public QObject, public OverviewSource {
public:
    explicit MainOverviewSource(frmMain& main);
    ~MainOverviewSource() override;

    FormLifecycle& MainWindow() override;
    DataControl* OverviewData() override;
    StatusBar* stsStatusBar() override;
    int MediaKind() const override;

private:
    frmMain& m_main;
};
