#pragma once
// The import assistant: a schema file, a source database of one of the
// offered types, and for each target table of the program database which
// source field fills which target field; six mapping rows move over all
// fields of the target table. Test run and import follow the saved schema.

#include "exchange/ImportSource.h"
#include "exchange/SourceReader.h"

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

#include <memory>

class OverviewSource;

namespace exchange {

// The schema path outlives the window while the program runs.
QString& SchemaFile();

} // namespace exchange

class frmImportDialog : public Form {
public:
    explicit frmImportDialog(OverviewSource* overview = nullptr, QWidget* parent = nullptr);
    ~frmImportDialog() override;

    static constexpr int Rows = 6;

    QPushButton* cmdVLEX_Import = nullptr;
    QPushButton* cmdSchemaLoad = nullptr;
    QLineEdit* txtSchema = nullptr;
    QLabel* lblQuelldaten = nullptr;
    QLabel* lblZieldaten = nullptr;
    QGroupBox* fraDB = nullptr;
    QPushButton* cmdSourceLoad = nullptr;
    QComboBox* cboSourceDataType = nullptr;
    QLabel* lblModuleANDTable = nullptr;
    QLineEdit* txtSourceDB = nullptr;
    QGroupBox* fraTable = nullptr;
    QLabel* lblModul = nullptr;
    QComboBox* cboTargetModules = nullptr;
    QLabel* lblTabelleS = nullptr;
    QLabel* lblTabelle = nullptr;
    QComboBox* cboSourceTables = nullptr;
    QComboBox* cboTargetTables = nullptr;
    QLabel* lblTabellenFelderS = nullptr;
    QLabel* lblTabellenFelder = nullptr;
    QComboBox* cboSource[Rows] = {};
    QLineEdit* txtTarget[Rows] = {};
    QScrollBar* VScroll = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdTest = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExit = nullptr;
    QLineEdit* txtStatus = nullptr;
    QProgressBar* prgRun = nullptr;

    // The whole mapping: target fields and, at the same index, their source ("-": none).
    const QStringList& TargetFields() const { return m_lstTarget; }
    const QStringList& SourceFields() const { return m_lstSource; }
    bool SchemaChanged() const { return m_schemaChanged; }

protected:
    void Form_Load() override;

private:
    void buildControls();
    void placeControls();
    void connectControls();
    void fillTargetModules();
    void cmdSchemaLoad_Click();
    void cmdSourceLoad_Click();
    void cmdSave_Click();
    void cmdExit_Click();
    void cmdVLEX_Import_Click();
    void runImport(bool testRun);
    bool requireSchema();
    void cboTargetModules_Click();
    void cboTargetTables_Click();
    void cboSourceTables_Click();
    void cboSource_Click(int row);
    void VScroll_Change();
    void openSource(const QString& type, const QString& name);
    void closeSource();
    void fillSourceFieldLists(const QString& table);
    void markSchemaTargets();
    void selectMarkedTarget();
    void setCaptionFromSchema();
    void showProtocol(const QString& protocol);

    OverviewSource* m_overview;
    // While the window is open, every source is read beside it, the progress
    // window over it.
    exchange::SourceReadingWindow m_readingBeside;
    db::Database m_target;
    std::unique_ptr<exchange::ImportSource> m_source;
    QString m_sourceName;
    QString m_sourceType;
    bool m_sourceHeld = false;   // a repaired copy or opened with its password: the run reads it, not the file anew
    // The source table whose refusal was said last: the window's own
    // follow-ups (a schema loaded fills the lists twice) do not ask it again.
    QString m_refusedTable;
    QStringList m_lstTarget;
    QStringList m_lstSource;
    bool m_schemaChanged = false;
    bool m_running = false;
    bool m_cancel = false;
    int m_quiet = 0;
};
