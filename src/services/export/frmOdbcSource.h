#pragma once
// Lists the ODBC data sources configured on this computer and lets the user
// pick the one an export writes into.

#include "platform/ui/Form.h"

class QLabel;
class QListWidget;
class QPushButton;

class frmOdbcSource : public Form {
public:
    explicit frmOdbcSource(const QStringList& sources, QWidget* parent = nullptr);

    // The chosen data source, "" when cancelled or when none is set up
    // (then the user is told so).
    static QString Choose();

    QLabel* lblQuellen;
    QListWidget* lstSources;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void Form_Load() override;

private:
    void cmdOK_Click();
    QString m_chosen;
};
