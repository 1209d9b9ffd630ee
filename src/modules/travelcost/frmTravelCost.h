#pragma once
// The travel-expense module form: one trip at a time on a copy of the
// overview's cursor, with its details, its cost receipts and allowances,
// the lookup tables, its pictures and voice comment and the reports, on six
// tab pages (page 0, the trip list with its selection, stays hidden).

#include "travel/TravelForm.h"

#include <QList>

#include <array>
#include <QString>

#include <memory>
#include <optional>

class frmTravelCost : public travelcost::TravelForm {
public:
    explicit frmTravelCost(OverviewSource& overview);

    static QString NoReceiptText();        // "Kein Beleg ausgewählt!"
    static QString BookAgainText();        // "Beleg nochmals buchen  ?"
    static QString ChooseTripText();       // "Bitte eine Reise auswählen."

    // --- data controls ----------------------------------------------------
    DataControl* datTravelCostVerkehrsmittel;
    DataControl* datTravelCostReiseziel;
    DataControl* datTravelCostAuswTitel;

    // --- page 0: trip list and selection ------------------------------------
    ComboBox* cboAuswahlReiseArt;
    ComboBox* cboAuswahlVerkehrsmittel;
    ComboBox* cboAuswahlReiseziel;
    ComboBox* cboAuswahlReisezweck;

    // --- page 1 "Details" ---------------------------------------------------
    DBCombo* cboReiseArt;
    QLineEdit* txtDetailsAnkunfUhrzeit;
    QLabel* lblKmStandAbreise;
    QLabel* lblKmStandAnkunft;
    QPushButton* cmdDetailsStationen;
    QPushButton* cmdDetailsDokumentation;
    QPushButton* cmdDetailsNeueReise;

    // --- page 2 "Kosten" ------------------------------------------------------
    QLineEdit* txtKostenTitel;
    DBGrid* grdReiseKosten;

    // --- page 4 "Multimedia" --------------------------------------------------
    QLineEdit* txtMediaTitel;
    QLineEdit* txtMediaVon;
    QLineEdit* txtMediaBis;
    QPushButton* cmdAddMultiplePictures;

    // --- page 5 "Auswertungen" ------------------------------------------------
    ControlArray<QRadioButton> optReiseuebersicht;   // 0..4
    ControlArray<QCheckBox> chkReiseuebersicht;      // 0..4, 0 never shown
    ComboBox* cboAuswReiseart;
    ComboBox* cboAuswVerkehrsmittel;
    ComboBox* cboAuswReiseziel;
    ComboBox* cboAuswReisezweck;
    ComboBox* cboAuswTitel;

    // --- operations -------------------------------------------------------------
    void AktualisiereReiseKosten();
    void FillSelectionCombos();
    void FillReportCombos();
    void setAuswertungReisen(int Index);

    // Handlers.
    void SSTab1_Click(int PreviousTab) override;
    void datPando_Reposition() override;
    void datPando_Validate(int& Action, int& Save) override;

    void cmdDetailsStationen_Click();
    void cmdDetailsKfzDaten_Click() override;
    void cmdDetailsDokumentation_Click();

    void cmdKostenVerpflegungsPausch_Click() override;

    travelcost::OverviewChoices overviewChoices();
    void optKostenGeschaeftlich_Click(int Index) override;
    void cmdDruckVorschau_Click() override;
    void cmdDruckvorschauKosten_Click() override;

protected:
    void SetUpForm() override;
    void RefreshLists() override;
    void PrintPreview() override { cmdDruckVorschau_Click(); }

private:
    void buildFrame();
    QWidget* buildListPage();
    QWidget* buildDetailsPage();
    QGridLayout* mileageBoxes();
    QHBoxLayout* detailButtons();
    QWidget* buildCostsPage();
    QWidget* buildMediaPage();
    QWidget* buildReportsPage();
    QWidget* buildTripOverviews();
    QWidget* buildCostOverviews();
    void connectHandlers();

    void fillAttributeCombos(std::array<ComboBox*, 4> combos);
    void showOdometer();
    std::optional<qint64> newReceipt();
    void afterReceiptChange(bool toFirst);
    void openReceiptDialog(qint64 kostenId, QList<qint64> created);
    void dropEmptyReceipts(const QList<qint64>& created);
};
