#pragma once
// The travel-expense module form: one trip at a time on a copy of the
// overview's cursor, with its details, its cost receipts and allowances,
// the lookup tables, its pictures and voice comment and the reports, on six
// tab pages (page 0, the trip list with its selection, stays hidden).

#include "travel/TravelForm.h"

#include "services/records/DataStamp.h"

#include <QList>
#include <QString>

#include <optional>

class frmTravelCost : public travelcost::TravelForm {
public:
    explicit frmTravelCost(OverviewSource& overview);

    static QString NoReceiptText();        // "Kein Beleg ausgewählt!"
    static QString BookAgainText();        // "Beleg nochmals buchen  ?"
    static QString ChooseTripText();       // "Bitte eine Reise auswählen."

    DataControl* datTravelCostVerkehrsmittel;
    DataControl* datTravelCostAuswTitel;   // the trips of the cost reports' list

    // --- "Details" and "Kosten" -----------------------------------------------
    QLabel* lblKmStandAbreise;
    QLabel* lblKmStandAnkunft;
    QLineEdit* txtKostenTitel;

    // --- "Auswertungen" ---------------------------------------------------------
    ComboBox* cboAuswTitel;

    // --- operations -------------------------------------------------------------
    void AktualisiereReiseKosten();
    void FillSelectionCombos();
    void FillReportCombos();
    void setAuswertungReisen(int Index);

    // Handlers.
    QWidget* pageShown(int page) override;
    void datPando_Reposition() override;
    void datPando_Validate(int& Action, int& Save) override;

    void cmdDetailsStationen_Click();
    void cmdDetailsKfzDaten_Click() override;
    void cmdDetailsDokumentation_Click();

    void optKostenGeschaeftlich_Click(int Index) override;
    void cmdDruckVorschau_Click() override;
    void cmdDruckvorschauKosten_Click() override;

protected:
    void SetUpForm() override;
    void RefreshLists() override;

private:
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

    void fillAttributeCombos(const QList<ComboBox*>& combos);
    void showOdometer();
    void afterReceiptChange(bool toFirst);
    void openReceiptDialog(qint64 kostenId, QList<qint64> created);
    void dropEmptyReceipts(const QList<qint64>& created);

    // The report page's lists as last read: the lookup lists, and the trips
    // of the kind chosen then (business 0, private 1). While the data is as
    // it was they hold the same entries and are not read again.
    DataStamp m_reportLookupsRead;
    DataStamp m_reportTripsRead;
    int m_reportTripsKind = -1;
    // The trips read last are in the report's trip list. A long list (its
    // entries do not size its box) waits for its page to be first shown.
    bool m_reportTripsListed = false;
    bool m_reportTripsLong = false;
    bool m_reportPageShown = false;
    // A long list known by its count, its trips not read yet.
    bool m_reportTripsWaiting = false;
    bool longTripList() const;
    bool manyReportTrips(int Index) const;   // more titled trips of the kind than a short list holds
};
