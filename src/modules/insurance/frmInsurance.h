#pragma once
// The insurance module form: one policy at a time on a copy of the
// overview's cursor, with its master data, what it covers, the lookup
// tables, the picture of the certificate with a voice comment and the
// reports on five pages (page 0, the policy list with its selections, stays
// hidden). Life insurances open their details from the master data.

#include "services/kit/ModuleFormBase.h"

#include "launch/PictureCommands.h"

#include <QList>

class DBCombo;
class DTPicker;
class DataControl;
class QPushButton;
class ReportPage;
class SelectionPage;

class frmInsurance : public ModuleFormBase {
public:
    explicit frmInsurance(OverviewSource& overview);

    DataControl* datStandardRisiko;
    DataControl* datVersichArt;
    DataControl* datVersichGesell;
    DataControl* datBeitragZahlungsweise;

    SelectionPage* m_list;   // page 0: the shown policies, their choices and sort
    DBCombo* cboVersichArt;
    QPushButton* cmdLeben;
    QList<DTPicker*> m_dates;          // DTPicker1 to DTPicker4
    DBCombo* cboVersichGesellschaften; // the company of report option 1
    ReportPage* m_reports;

protected:
    void SetUpForm() override;
    void RefreshLists() override;
    void Form_Activate() override;

private:
    QWidget* buildOverviewPage();
    QWidget* buildMasterPage();
    QWidget* buildScopePage();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    void connectHandlers();
    void connectPageFocus();

    void datPando_Reposition() override;
    void cboVersichArt_Click();
    void optListeNummer_Click(int index);
    void SSTab1_Click(int previous) override;
    void cmdLeben_Click();

    basVelunda::RecordMedia m_media;
};
