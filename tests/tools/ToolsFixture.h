#pragma once
// A test's program folder with a fresh program database, and a main window
// stand-in with a status bar for the tool windows to open over.

#include "TestFixture.h"

#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"
#include "services/records/ModuleForm.h"

#include <functional>

class ToolsMainWindow : public OverviewSource {
public:
    ToolsMainWindow();
    FormLifecycle& MainWindow() override { return window; }
    DataControl* OverviewData() override { return nullptr; }
    StatusBar* stsStatusBar() override { return &bar; }
    int MediaKind() const override { return 0; }
    void AfterModuleUnload() override {}

    Form window;
    StatusBar bar;
};

class ToolsFixture : public TestFixture {
public:
    ToolsFixture();
    bool ready() const { return m_ready; }
    db::Database database() const { return db::OpenDatabase(dbPath()); }
    void execute(const QString& sql) const { database().Execute(sql); }
    QVariant scalar(const QString& sql) const;

    ToolsMainWindow main;

private:
    bool m_ready = false;
};

class frmTabellenEditor;
class frmLinkManager;

// Opens the window through its opener, as the program does, runs the action
// on it and closes it again.
void WithTableEditor(ToolsFixture& fx, const QString& key, const std::function<void(frmTabellenEditor&)>& action);
void WithLinkManager(ToolsFixture& fx, int area, const std::function<void(frmLinkManager&)>& action);
