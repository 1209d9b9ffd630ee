#pragma once
// A stand-in main window for module-form tests: it holds the overview's data
// control (the form binds to its current record) and a status bar of two
// panels, with a main window's caption and size.

#include "services/records/ModuleForm.h"

#include "platform/ui/Form.h"

#include <QString>

class DataControl;
class StatusBar;

class OverviewMain : public MainForm, public OverviewSource {
public:
    // The overview reads source (a saved query) once Refresh is called.
    OverviewMain(const QString& dbPath, const QString& caption, const QString& source = QString());

    FormLifecycle& MainWindow() override { return *this; }
    DataControl* OverviewData() override { return datPando; }
    StatusBar* stsStatusBar() override { return statusBar; }
    int MediaKind() const override { return mediaKind; }
    void AfterModuleUnload() override {}

    DataControl* datPando;
    StatusBar* statusBar;
    int mediaKind = 0;   // the kind the media library lists
};
