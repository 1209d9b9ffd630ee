#pragma once
// The euro conversion of the whole program database: the user picks a
// former currency (or types a factor), sees what four sample amounts become
// and starts the run, which converts every amount of the database once.

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QList>

class ImageBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class frmCurrencyConverter : public Form {
public:
    explicit frmCurrencyConverter(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void cboEuro_Click();
    void txtConvert_Change();
    void chkProtokoll_Click();
    void cmdFill_Click();
    void placeOverMainWindow();

    QComboBox* cboEuro;
    QLineEdit* txtConvert;
    QList<QLineEdit*> m_samples;   // the four sample amounts
    QList<QLineEdit*> m_results;   // and what they become
    QCheckBox* chkProtokoll;
    QPushButton* cmdFill;
    QPushButton* cmdCancel;
    QListWidget* lstTableList;
    QPlainTextEdit* txtOutput;
    ImageBox* imgLOGO;

    db::Database m_database;
    bool m_running = false;
};
