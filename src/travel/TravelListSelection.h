#pragma once
// What the list pages of the travel expenses and the drive book select
// alike: a record of a pick list (by its key or its text), a date range, or
// all records ("Alle zeigen"); a header click sorts what is shown. Each
// choice resets the others while the form's list events are off, and is
// remembered for the sort and the export. The header remembers its last
// click across choices (the selection state's sortOutlivesSelection); the
// export writes the choice in its statement's own order, unsorted.

#include "services/records/SelectionState.h"

#include <QList>
#include <QString>

class ComboBox;
class DBGrid;
class DataControl;
class QCheckBox;
class QLineEdit;

namespace travelcost {

class TravelListSelection {
public:
    struct Setup {
        DataControl* data = nullptr;
        DBGrid* grid = nullptr;
        QList<ComboBox*> picks = {};
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        QCheckBox* showAll = nullptr;
        QString allQuery;                  // "Alle zeigen"
        QString datesQuery;                // SelectedParameterID, SelectedParameterID1: the typed dates
        bool* listEventsOn = nullptr;      // the form's flag: off while lists are reset
        bool lastAfterChoice = false;      // move to the last record shown
        bool eachDateInTurn = false;       // check each date box fully before the next
        SelectionState* selection = nullptr;   // made with sortOutlivesSelection
    };

    explicit TravelListSelection(Setup setup) : m_setup(std::move(setup)) {}

    // A choice in pick list: query with its key (or, byText, its text).
    void pick(ComboBox* list, const QString& query, bool byText);
    void showAllClicked();
    void findDates();
    void headClicked(int column);
    // "&Exportieren": the rows of the choice in its statement's own order.
    void exportChoice() const;

private:
    bool datesTyped() const;
    void resetPicks(const ComboBox* keep);
    void show();
    void toLastChosen();

    Setup m_setup;
};

} // namespace travelcost
