#pragma once
// The address book's module form: one address at a time on a copy of the
// overview's cursor, with its contact data, postal address, tasks, lookup
// tables, voice comment and reports on seven pages (page 0, the address
// list with its selections, stays hidden).

#include "services/ModuleFormBase.h"

#include <QList>
#include <QString>

class DBGrid;
class DTPicker;
class DataControl;
class QAbstractButton;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVariant;
class ReportPage;
class SelectionPage;

class frmAddress : public ModuleFormBase {
public:
    explicit frmAddress(OverviewSource& overview);

    DataControl* datAnrede;
    DataControl* datTitel;
    DataControl* datAdressOrte_Distinct;
    DataControl* datTasks;

    SelectionPage* m_list;   // page 0: the shown addresses, their choices and sort
    DTPicker* dtpickGeburtstag;
    DTPicker* dtpickJahrestag;

    // page 3
    QList<QRadioButton*> optTasks;
    QLineEdit* txtTasksAddressFirstName;
    QLineEdit* txtTasksAddressLastName;
    QLabel* lblTasksAddressFirstName;
    QLabel* lblTasksAddressLastName;
    QPushButton* cmdNewTask;
    QPushButton* cmdDeleteTask;
    QPushButton* cmdErledigt;
    QPushButton* cmdKillTasksRecordset;
    QPushButton* cmdTaskNotes;
    QPushButton* cmdExportTasksRecordset;
    DBGrid* dbgrdTasks;
    QCheckBox* chkRemindOnStartup;

    QPushButton* cmdBildarchiv;

    void CheckTaskReminders();

protected:
    void RefreshLists() override;
    void PrintPreview() override;
    void Form_Activate() override;

private:
    QWidget* buildOverviewPage();
    QWidget* buildPersonPage();
    QWidget* buildAddressPage();
    QWidget* buildTasksPage();
    DBGrid* buildTaskGrid();
    void placeTaskCommands(QGridLayout* g);
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    QWidget* buildExportPage();
    void notes(QGridLayout* grid, const char* frameName, const char* name, const char* field, int row);
    void onClick(QAbstractButton* button, void (frmAddress::*handler)());
    void connectHandlers();

    void datPando_Reposition();
    void cmdTaskNotes_Click();
    void datTasks_Reposition();
    void SSTab1_Click(int previous);
    void optTasks_Click(int index);
    void cmdNewTask_Click();
    void cmdDeleteTask_Click();
    void cmdErledigt_Click();
    void cmdKillTasksRecordset_Click();
    void cmdTextverarbeitung_Click();
    void cmdLaunchInternetBrowser_Click();
    void reloadTasks();
    QVariant shownTask(const char* field) const;
    void fillTownList();

    ReportPage* m_reports;
};
