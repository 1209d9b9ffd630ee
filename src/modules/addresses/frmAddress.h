#pragma once
// The address book's module form: one address at a time on a copy of the
// overview's cursor, with its contact data, postal address, tasks, lookup
// tables, voice comment and reports on seven pages (page 0, the address
// list with its selections, stays hidden).

#include "services/kit/ModuleFormBase.h"

#include <QList>
#include <QString>

class DataControl;
class QCheckBox;
class QGridLayout;
class QPushButton;
class QRadioButton;
class QVariant;
class ReportPage;
class SelectionPage;

class frmAddress : public ModuleFormBase {
public:
    explicit frmAddress(OverviewSource& overview);

    DataControl* datTasks;
    SelectionPage* m_list;   // page 0: the shown addresses, their choices and sort

    // page 3; its other controls are found by their names
    QList<QRadioButton*> optTasks;
    QPushButton* cmdTaskNotes;
    QCheckBox* chkRemindOnStartup;

    void CheckTaskReminders();

protected:
    void RefreshLists() override;
    void Form_Activate() override;

private:
    DataControl* datAnrede;
    DataControl* datTitel;
    DataControl* datAdressOrte_Distinct;

    QWidget* buildOverviewPage();
    QWidget* buildPersonPage();
    QWidget* buildAddressPage();
    QWidget* buildTasksPage();
    QWidget* buildTaskGrid();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    QWidget* buildExportPage();
    void notes(QGridLayout* grid, const char* frameName, const char* name, const char* field, int row);
    void connectHandlers();

    void datPando_Reposition() override;
    void cmdTaskNotes_Click();
    void datTasks_Reposition();
    void SSTab1_Click(int previous) override;
    void optTasks_Click(int index);
    void cmdNewTask_Click();
    void cmdDeleteTask_Click();
    void cmdErledigt_Click();
    void cmdTextverarbeitung_Click();
    void reloadTasks();
    QVariant shownTask(const char* field) const;
    void fillTownList();

    ReportPage* m_reports;
};
