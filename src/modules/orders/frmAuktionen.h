#pragma once
// The orders form: one order, enquiry or auction at a time on a copy of
// the overview's cursor, with its providers, lookup tables, picture and
// voice comment and reports on five pages (page 0, the order list with its
// selections, stays hidden).

#include "services/kit/ModuleFormBase.h"

#include "launch/PictureCommands.h"

class ComboBox;
class DBGrid;
class DTPicker;
class DataControl;
class QAbstractButton;
class QLineEdit;
class QPushButton;
class QWidget;
class ReportPage;
class SelectionPage;

namespace fieldpage {
struct Field;
}

class frmAuktionen : public ModuleFormBase {
public:
    explicit frmAuktionen(OverviewSource& overview);

    DataControl* datAnbieter;
    DataControl* datAuktionsTyp;
    DataControl* datAuktionsStatus;
    DataControl* datAuktionsKategorie;
    DataControl* datBranche;
    DataControl* datZahlungsbedingungen;
    DataControl* datZahlungsmethode;

    SelectionPage* m_list;   // page 0: the shown orders, their choices and sort
    ReportPage* m_reports;
    ComboBox* cboTypRPT;
    DBGrid* dbgrdUnternehmen;
    QLineEdit* txtAnbieter;
    QPushButton* cmdUnternehmenNeu;
    QPushButton* cmdUnternehmenLoeschen;
    QPushButton* cmdKillAnbieterRecordset;

protected:
    void SetUpForm() override;
    void RefreshLists() override;
    void Form_Activate() override;

private:
    QWidget* buildOverviewPage();
    QWidget* buildOrderPage();
    QList<fieldpage::Field> orderFields() const;
    QWidget* buildProviderPage();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    void connectHandlers();
    void onClick(QAbstractButton* button, void (frmAuktionen::*handler)());

    void datPando_Reposition() override;
    void SSTab1_Click(int previous) override;
    void cmdUnternehmenNeu_Click();
    void cmdUnternehmenLoeschen_Click();
    void cmdKillAnbieterRecordset_Click();
    void refreshFreeTextLists();

    QList<DTPicker*> m_dates;
    basVelunda::RecordMedia m_media;
};
