#pragma once
// The cash book's module form: one voucher at a time on a copy of the
// overview's cursor, the selection of the voucher set with its totals, the
// planned payments, the lookup tables, the receipt picture and voice comment
// and the reports, on six tab pages. New vouchers are booked in frmBeleg,
// which reads its starting values from the hand-over labels of this form.

#include "services/kit/ModuleFormBase.h"
#include "services/records/SelectionState.h"
#include "services/kit/SetTotals.h"

#include "launch/PictureCommands.h"

#include "platform/ui/ControlArray.h"

#include <QList>
#include <QString>

// The kit's and the platform's controls.
class AmountBox;
class ComboBox;
class DBCombo;
class DBGrid;
class DTPicker;
class DataControl;
class ReportPage;
// Qt's.
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmKasse : public ModuleFormBase {
public:
    explicit frmKasse(OverviewSource& overview);

    // --- data controls: the vouchers shown, the three overall totals -------
    DataControl* datTotal;
    DataControl* datTotalEinnahmen;
    DataControl* datTotalAusgaben;
    // The lookups and the planned payments.
    DataControl* datKonten;
    DataControl* datEinnahmenArt;
    DataControl* datAusgabenArt;
    DataControl* datEmpfaenger;
    DataControl* datZahlungen;

    // --- outside the pages ------------------------------------------------
    QPushButton* sftBtnNewIncome;
    QPushButton* sftBtnNewExpense;
    // Hand-over to frmBeleg (the hidden label lblUebergabe<part>) and its answer.
    QLabel* handOver(const char* part) const;
    QLabel* lblUebergabeBetreff;
    QLabel* lblWurdeGebucht;

    // --- page 0 "Belegliste" ------------------------------------------------
    DBGrid* dbgrdUebersicht;
    ComboBox* cboAuswahlKonten;
    QLineEdit* txtAuswahlVon;
    QLineEdit* txtAuswahlBis;
    QPushButton* cmdZeitraumAuswahl;
    ComboBox* cboAuswahlAusgabenart;
    ComboBox* cboAuswahlEinnahmeart;
    ControlArray<QRadioButton> optZeigeEinnahmenOderAusgaben;
    QCheckBox* chkAlleZeigen;
    QPushButton* cmdNeueAusgabe;
    QPushButton* cmdKillRecordset;
    QPushButton* cmdExportRecordset;

    // --- page 1 "Einnahmen/Ausgaben" ----------------------------------------
    QLineEdit* txtAuswahlEinnahmen;
    QLineEdit* txtAuswahlAusgaben;
    QLineEdit* txtAuswahlSaldo;
    QLineEdit* txtAktuellEinnahmen;
    QLineEdit* txtAktuellAusgaben;
    QLineEdit* txtAktuellSaldo;
    QLabel* lblIstEinnahmeoderAusgabe;
    QLineEdit* txtEinkaufsrechnung;
    DBCombo* cboEinnahmenArt;
    DBCombo* cboAusgabenArt;
    AmountBox* txtBetrag;
    DTPicker* DTPicker1;
    QLineEdit* txtOrdnerArchiv;

    // --- page 2 "Geplante Transaktionen" ------------------------------------
    QLineEdit* txtZahlenEmpfaenger;
    AmountBox* txtZahlenBetrag;
    DTPicker* DTPicker2;
    QPushButton* cmdNeueZahlung;
    QPushButton* cmdWannZahlenUebernehmen;
    QPushButton* cmdZahlenDelete;
    ComboBox* cboPlanungEmpfaenger;
    ComboBox* cboPlanungKonto;
    DBGrid* grdZuZahlen;
    QPushButton* cmdKillGeplanteRecordset;
    QPushButton* cmdExportGeplanteRecordset;
    ControlArray<QRadioButton> optZahlungenSortiertNach;
    QPushButton* cmdInBelegliste;

    // --- page 3 "Tabellen" ----------------------------------------------------
    ControlArray<QRadioButton> optTabellenVerwaltung;
    QPushButton* cmdTabellenEditor;

    // --- page 4 "Multimedia" (the picture and voice panel: m_media) -----------
    QLineEdit* txtBelegdatum;

    // --- page 5 "Auswertungen" ------------------------------------------------
    ControlArray<QRadioButton> optListeNummer;
    ComboBox* cboReportKonto;
    QLineEdit* txtReportFROM;
    QLineEdit* txtReportTo;
    QPushButton* cmdDruckVorschau;
    ReportPage* m_reports;

    // --- selection state ------------------------------------------------------
    // The selection chosen last: its query and the value of its parameter
    // SelectedParameterID ("" for none); the account is added when it is
    // shown. m_vouchers holds the statement shown, with that value and the
    // account, which a header click sorts; a date range is not remembered.
    QString sBelegQuery = QStringLiteral("qryBeleg");
    QString sParamValue1;
    SelectionState m_vouchers{{.sortOutlivesSelection = true, .sortRememberedWhileEmpty = true}};
    QList<qint16> aAusgabenartID, aEinnahmenartID, aKontoID;
    bool bPlannedAscending = false;   // planned list: descending until the first activation ends
    bool m_planningListsHeld = false; // RefreshLists moves the planning choices, then reads the list once

    // --- operations -------------------------------------------------------------
    void FillSelectionCombos();
    void ApplyBelegQuery();
    void RefreshTotals();
    void ApplyPlannedQuery();

    // Handlers.
    void SSTab1_Click(int PreviousTab) override;
    void datPando_Reposition() override;
    void dbgrdUebersicht_HeadClick(int ColIndex);
    void chkAlleZeigen_Click();
    void optZeigeEinnahmenOderAusgaben_Click(int Index);
    void cmdZeitraumAuswahl_Click();

    void sftBtnNewIncome_Click() { newVoucher(QStringLiteral("Einnahme")); }
    void sftBtnNew_Click() override { sftBtnNewIncome_Click(); }
    // What the main window's "NewEntry" does while this form is active.
    void NewEntryFromMainWindow();

    void cmdNeueZahlung_Click();
    void cmdWannZahlenUebernehmen_Click();
    void cmdZahlenDelete_Click();
    void cmdInBelegliste_Click();
    void grdZuZahlen_HeadClick(int ColIndex);
    void datZahlungen_Reposition();

    // "Druck&vorschau ..." on list listIndex.
    void printPreview(int listIndex);

    // The totals shown in the "Selektion" row, as last computed.
    const basVelunda::IncomeExpenseTotals& SelectionTotals() const { return m_selection; }

protected:
    void Form_Activate() override;
    void BindRecord() override;
    void SetUpForm() override;
    void RefreshLists() override;

private:
    // A control of the form by its object name, for those its code uses rarely.
    template <class T = QWidget>
    T* control(const char* name) const
    {
        return findChild<T*>(QLatin1String(name));
    }

    // Construction, by page.
    void buildFrame();
    void buildHandOver();
    QGroupBox* buildChoiceFrame();
    QWidget* buildListPage();
    QGroupBox* buildTotalsFrame();
    QWidget* buildVoucherPage();
    QGroupBox* buildPlannedEntry();
    QGroupBox* buildPlannedList();
    QWidget* buildPlannedPage();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    void connectHandlers();
    void connectButtons();
    void setFocusPages();

    // Selection helpers.
    void resetSelectors(bool types, bool dates, bool showAll, bool options);
    void selectType(ComboBox* chosen, const QList<qint16>& keys, ComboBox* other, const QString& query);
    void selectVouchers(const QString& query, const QString& parameter);
    void showVoucherSet(const db::QueryDef& source, const db::QueryDef& fromTable);
    db::QueryDef applyAccount(const db::QueryDef& def, QVariant* account, db::QueryDef* fromTable);
    db::QueryDef fromVoucherTable(const db::QueryDef& def, const QString& andCondition = QString()) const;
    void updateSelectionTotals();
    void showKind(bool income, QLabel* label, QWidget* amount, const QList<QWidget*>& incomeOnly,
                  const QList<QWidget*>& expenseOnly);

    // New-entry commands; toList brings the list page to the front after the dialog.
    void openVoucherDialog(const QString& kind);
    void newVoucher(const QString& kind, bool toList = false);
    void deleteShown(DataControl* data);
    bool noPlannedPayment();

    basVelunda::RecordMedia m_media;
    basVelunda::IncomeExpenseTotals m_selection;
    // The query the shown set was opened from, with its parameters, so its
    // totals can be summed by the database; null when it came from elsewhere.
    db::QueryDef m_setSource;
    db::Recordset m_setOpened;
    // The same rows read from the voucher table itself, which the database
    // sums from its indexes; null when the source is not a plain condition on
    // the vouchers. m_belegFromTable belongs to m_vouchers, for a header sort.
    db::QueryDef m_setFromTable;
    db::QueryDef m_belegFromTable;
    // The totals of m_setFromTable read beside while the set's keys are
    // read; not valid when none are being read.
    basVelunda::TotalsBeside m_totalsBeside;
    // What the selection totals were computed from; equal means still current.
    db::Recordset m_totalsOf;
    DataStamp m_totalsStamp;
    std::optional<DataStamp> m_overallStamp;   // none before the first sums
    basVelunda::IncomeExpenseTotals m_overall;   // every voucher, as of m_overallStamp
    bool m_overallKnown = false;
};
