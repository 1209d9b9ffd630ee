#pragma once
// The depot's module form: one security at a time on a copy of the
// overview's cursor, with its prices and the two results computed from
// them, the companies and the depot managers as lists of their own, the
// lookup tables, the security's picture and voice comment, and the reports.
// The hidden overview page keeps the selection of the securities shown and
// its header sort; the export writes the rows shown. The form keeps
// pointers only to the controls its own code touches; the others are
// found by their names.
#include "services/kit/ModuleFormBase.h"

#include "launch/PictureCommands.h"

#include "services/records/SelectionState.h"
#include "services/records/DataStamp.h"

#include <QList>
#include <QString>

#include <array>
#include <utility>

class AmountBox;
class DBCombo;
class DBGrid;
class DataControl;
class QCheckBox;
class QLineEdit;
class QPushButton;
class ReportPage;
namespace basDepot {
struct ResultTexts;
}
namespace fieldpage {
struct Field;
}

class frmDepot : public ModuleFormBase {
public:
    explicit frmDepot(OverviewSource& overview);

    // --- page 0 "Übersicht" (hidden) ----------------------------------------
    DBGrid* dbgrdUebersicht;
    QList<QWidget*> m_choices;   // the nine selection controls

    // --- page 1 "Stammdaten": the prices and their two results ------------
    AmountBox* txtKaufpreis;
    AmountBox* txtAktuellerKurs;
    QLineEdit* txtGewinnVerlust;
    AmountBox* txtVerkaufspreis;
    QLineEdit* txtErzielterSaldo;

    // --- pages 2 and 3: the name boxes of the two lists ---------------------
    QLineEdit* txtUnternehmen;
    QLineEdit* txtBroker;
    QPushButton* cmdURLAufruf;

    // --- page 5 "Multimedia" ------------------------------------------------
    basVelunda::RecordMedia m_media;   // the picture and voice panel's controls

    // --- the shown set and its sort -----------------------------------------
    bool mbSelectionBusy = false;
    SelectionState m_selection;   // what the list shows, for its sort

    void datPando_Reposition() override;
    void SSTab1_Click(int previous) override;
    void datBroker_Reposition();
    void datUnternehmen_Reposition();
    void ApplyDepotFilter(QWidget* control);

protected:
    void Form_Activate() override;
    void LocalizeForm() override {}
    void SetUpForm() override;

private:
    // The lookup lists and the two lists of their own, read when the form
    // loads (the titles and the depot numbers when first needed).
    DataControl* datWertpapierArt;
    DataControl* datBoersenart;
    DataControl* datWaehrung;
    DataControl* datBroker2;
    DataControl* datBroker;
    DataControl* datUnternehmen;
    DataControl* datBranche;
    DataControl* datTitel;
    // The data as the title list last read it: read again only once it may differ.
    DataStamp m_titlesRead;
    DataControl* datDepot_Nr_DISTINCT;
    QList<AmountBox*> m_companyAmounts;   // shown in the currency format
    ReportPage* m_reports;
    // The first three reports' "all" box and the combo that limits them.
    std::array<std::pair<QCheckBox*, DBCombo*>, 3> m_limits;

    void addDataControls();
    QWidget* buildOverviewPage();
    QWidget* buildMasterPage();
    QList<fieldpage::Field> masterFields();
    QWidget* buildCompanyPage();
    QWidget* buildManagerPage();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    void connectHandlers();
    void connectButtons();
    void connectPrices();
    void connectReportChoices();
    void keepOldTexts();
    // The guarded call of the nine selection controls.
    void selectionChanged(QWidget* sender);
    void showResults(const basDepot::ResultTexts& results);
    void recomputeResults();
    void convertCurrency();
    void takeStoredPrices(qint64 depotId);
};
