/*
 * Holds the dialog's controls as public pointers, null until the constructor has built them, and
 * its event handlers as private methods that the constructor connects. There are no data members
 * besides the controls: the selected tables, the field entries and the composed criteria live in
 * the widgets and are read back from them.
 */
#pragma once
// "Meta Suche / Export / Archiv": composes criteria over the program
// database's tables and lists a field's distinct values. Running, showing,
// exporting and archiving a query are not finished and say so.

#include "platform/ui/Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

class ImageBox;

class frmQuery : public Form {
public:
    explicit frmQuery(QWidget* parent = nullptr);

    QLabel* lblFormTitle = nullptr;
    ImageBox* imgLOGO = nullptr;
    QList<QLabel*> lblLabels;          // 0 to 9
    QLineEdit* txtTopNValue = nullptr;
    QCheckBox* chkTopPercent = nullptr;
    // Its selection decides what cboField, lstShowFields and the grouping and sorting lists
    // contain.
    QListWidget* lstTables = nullptr;
    QListWidget* lstShowFields = nullptr;
    QComboBox* cboGroupByField = nullptr;
    QList<QRadioButton*> optOrder;     // "Auf.", "Ab."
    QComboBox* cboOrderByField = nullptr;
    QPushButton* cmdJoin = nullptr;
    QListWidget* lstJoinFields = nullptr;
    // The one place where the criteria are kept; AddCriteria reads its text and extends it.
    QPlainTextEdit* txtCriteria = nullptr;
    QComboBox* cboField = nullptr;
    QComboBox* cboOperator = nullptr;
    QComboBox* cboValue = nullptr;
    QPushButton* cmdAnd = nullptr;
    QPushButton* cmdOr = nullptr;
    QPushButton* cmdGetValues = nullptr;
    QPushButton* cmdCopyClipboard = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdArchive = nullptr;
    QPushButton* cmdRunQuery = nullptr;
    QPushButton* cmdShowSQL = nullptr;
    QPushButton* cmdCopySQL = nullptr;
    QPushButton* cmdSaveQDF = nullptr;
    QPushButton* cmdClear = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void lstTables_Click();
    void cboField_Click();
    void cmdGetValues_Click();
    // orJoin picks "Or" over "And" as the connecting word and has no effect on the first line.
    void AddCriteria(bool orJoin);
    void cmdJoin_Click();
    void cmdClear_Click();
    void cmdCopyClipboard_Click();
};
