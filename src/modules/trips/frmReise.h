#pragma once
// The trip archive's module form: one holiday trip at a time on a copy of
// the overview's cursor, with its booking data, eight cost items and their
// total, four comments with ratings, the lookup tables, its media and the
// trip lists, on seven tab pages (page 0, the trip list, stays hidden).

#include "modules/trips/basReise.h"

#include "services/records/DeleteTransaction.h"
#include "services/kit/ModuleFormBase.h"

#include "launch/PictureCommands.h"

#include "platform/db/Database.h"
#include "platform/ui/ControlArray.h"

#include <QString>

#include <array>
#include <utility>

class AmountBox;
class ComboBox;
class DBCombo;
class DBGrid;
class DTPicker;
class DataControl;
class SelectionPage;

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmReise : public ModuleFormBase {
public:
    explicit frmReise(OverviewSource& overview);
    ~frmReise() override;

    // The lookup rows the pages list; read again when the form is set up.
    DataControl *datLand, *datUrlaubsArt, *datReiseArt, *datHotelLeistung;
    DataControl *datReiseBewertung, *datInfoQuelleAdressen, *datInfoQuelle;
    QList<DataControl*> m_lookups;
    basVelunda::RecordMedia m_media;   // the trip's spoken comment

    // --- page 0 "Übersicht" -------------------------------------------------
    SelectionPage* m_list;   // what the trip list shows, its choices and its sort
    DBGrid* dbgrdUebersicht;
    ComboBox* cboUrlaubsArt;
    ComboBox* cboAuswahlLand;
    ComboBox* cboReiseArt;
    ComboBox* cboInfoQuelle;
    QCheckBox* chkNochNichtGebucht;
    QCheckBox* chkAuswahlAlle;

    // --- page 1 "Stammdaten" (the form keeps only what its code touches) ---
    DBCombo* cboQuelle;
    DBCombo* DBCombo2;
    DTPicker* DTPicker2;
    DTPicker* DTPicker3;
    QLineEdit* txtDauer;

    // --- page 2 "Kosten" -----------------------------------------------------
    QList<AmountBox*> m_amounts;   // the eight cost items, in the order of basReise::CostFields
    AmountBox* txtPauschalpreis;
    AmountBox* txtFahrtkosten;
    AmountBox* txtVergnuegen;
    QLineEdit* txtGesamtkosten;
    QPushButton* cmdGeplanteZahlung;

    // --- page 3 "Beschreibungen" (the form finds the comments by name) ----------
    QPushButton* cmdReiseNotiz;   // the first comment's zoom

    // --- page 6 "Auswertungen" ------------------------------------------------
    ControlArray<QRadioButton> optListeNummer;              // 0..6
    ControlArray<QRadioButton> optAlleReisenUebers_Detail;  // 0 "Übersicht", 1 "Detail"
    QCheckBox* chkAlleLaender;
    DBCombo* cboLaenderReport;
    // Each list's "Alle" box and its list: countries, holiday types, trip types.
    std::array<std::pair<QCheckBox*, DBCombo*>, 3> m_restrictions;
    QPushButton* cmdDruckVorschau;

    // --- form state -------------------------------------------------------------
    void SumTripCosts();

    // Handlers.
    void SSTab1_Click(int PreviousTab) override;
    void datPando_Reposition() override;
    void datPando_Validate(int& Action, int& Save);
    void durationChanged();
    void cmdReiseDoku_Click();
    void cmdGeplanteZahlung_Click();
    void cmdBildarchiv_Click();
    void cmdVideoArchiv_Click();
    void SSTab1_OLEDragDrop(const QStringList& files);
    void optListeNummer_Click(int Index);
    void cmdDruckVorschau_Click();

protected:
    void SetUpForm() override;
    void RefreshLists() override;
    void PrintPreview() override { cmdDruckVorschau_Click(); }
    void Form_Activate() override;

private:
    QWidget* buildListPage();
    QWidget* buildMasterPage();
    void buildBookingFields(QWidget* booking);
    QWidget* buildCostsPage();
    QWidget* buildCommentsPage();
    QWidget* buildTablesPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    QWidget* buildReportRestrictions();
    void connectHandlers();
    void connectPageFocus();

    qint64 currentTripId() const;
    // The control that takes the focus when the page comes to the front.
    QWidget* firstOfPage(int page) const;
    void openTripArchive(const QString& formName);

    // The transaction that deletes a trip with its archive links: begun in
    // Validate, ended when the trip row went (or did not).
    basVelunda::DeleteTransaction m_deleteTransaction;
};
