#pragma once
// "Import einer Velunda Datenbank": chooses a database file of an earlier
// version of the program and appends its tables to the program database,
// with a log of every table and a list of what was refused.

#include "platform/ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class frmVL_EX_Import : public Form {
public:
    explicit frmVL_EX_Import(QWidget* parent = nullptr);

    QPushButton* cmdBrowserForVLEXMdb = nullptr;
    QPushButton* cmdImport = nullptr;
    QLabel* lblVLEXLabel = nullptr;
    QLineEdit* txtVLEXPath = nullptr;
    QLabel* lblImportLog = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblTableCount = nullptr;
    QPlainTextEdit* txtTableDef = nullptr;
    QPushButton* cmdCopyLog = nullptr;
    QPushButton* cmdShowErrors = nullptr;
    QPushButton* cmdCancel = nullptr;

    QString AcceptedPath() const { return m_accepted; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void cmdBrowserForVLEXMdb_Click();
    void cmdImport_Click();
    void cmdShowErrors_Click();
    void cmdCopyLog_Click();
    void cmdCancel_Click();

    QString m_accepted;
    QString m_errors;      // the text not on display (error list or log)
    bool m_running = false;
    bool m_cancel = false;
};
