#pragma once
// The euro conversion of the whole program database: the user picks a
// former currency (or types a factor), sees what four sample amounts become
// and starts the run, which converts every amount of the database once.

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

class ImageBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class frmCurrencyConverter : public Form {
public:
    explicit frmCurrencyConverter(QWidget* parent = nullptr);

    QLabel* lblWaehrung;
    QComboBox* cboEuro;
    QLabel* lblFaktor;
    QLineEdit* txtConvert;
    QFrame* fraBeispiel;
    QLabel* lblBetrag;
    QLabel* lblZiel;
    QLineEdit* txt1a;
    QLineEdit* txt2a;
    QLineEdit* txt3a;
    QLineEdit* txt4a;
    QLineEdit* txt1b;
    QLineEdit* txt2b;
    QLineEdit* txt3b;
    QLineEdit* txt4b;
    QCheckBox* chkProtokoll;
    QPushButton* cmdFill;
    QPushButton* cmdCancel;
    QFrame* linTrenner;
    QLabel* lblTabellen;
    QListWidget* lstTableList;
    QLabel* lblProtokoll;
    QPlainTextEdit* txtOutput;
    ImageBox* imgLOGO;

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
    void cmdCancel_Click();
    void placeOverMainWindow();
    void buildCommandsAndLog();

    db::Database m_database;
    bool m_running = false;
};
