#pragma once
// A small module for the export tests: entries of two categories with
// every kind of field, a saved query over them with a parameter, a picture
// link table, and a stand-in main window and module form over it.

#include "TestFixture.h"
#include "ZipMember.h"

#include "services/records/ModuleForm.h"

#include "platform/db/Database.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"

#include <QTemporaryDir>
#include <QVariantList>

class ExportMain : public MainForm, public OverviewSource {
public:
    explicit ExportMain(const QString& dbPath);
    FormLifecycle& MainWindow() override { return *this; }
    DataControl* OverviewData() override { return datPando; }
    StatusBar* stsStatusBar() override { return statusBar; }
    int MediaKind() const override { return 0; }
    void AfterModuleUnload() override {}

    DataControl* datPando;
    StatusBar* statusBar;
};

class ExportModuleForm : public Form, public ModuleForm {
public:
    ExportModuleForm(ExportMain& main, const QString& dbPath);
    FormLifecycle& form() override { return *this; }
    DataControl* datPando() override { return m_data; }
    OverviewSource* overview() override { return &m_main; }

    ExportMain& m_main;
    DataControl* m_data;
};

class ExportFixture : public TestFixture {
public:
    ExportFixture();
    ~ExportFixture() override;

    // A title with a comma, quotes, a line break, umlauts, a dash and an apostrophe.
    static QString trickyTitle();

    db::Database db;
    ExportMain* main = nullptr;
    QTemporaryDir out;

    QString outPath(const QString& name) const { return out.filePath(name); }

    // The rows the user sees: category 1 through the query's parameter,
    // narrowed to amounts above 1 (Apfel, then the tricky title).
    db::Recordset shownRows() const;
    // The columns of the shown rows that are written (keys left out).
    static QStringList exportedColumns();
    // Each written row's values, in the order of exportedColumns().
    static QList<QVariantList> expectedRows();

    // Script steps: the format dialog answered with that format (a click on
    // its entry, then OK).
    void chooseFormat(int format);
    // An empty database of the program's format at path, for the first target.
    void makeTargetDatabase(const QString& path);
    static void dlgCMD1Reset();
};

// Rows of a CSV text (RFC 4180).
QList<QStringList> ParseCsv(const QString& text);
// The cells of the first sheet of an .xlsx by row: text of strings, numbers
// as written, booleans "1"/"0"; and the style index of each cell.
struct SheetCell {
    QString ref;     // "B3"
    QString value;
    QString type;
    int style = 0;
};
QList<QList<SheetCell>> ReadSheet(const QString& xlsx);
