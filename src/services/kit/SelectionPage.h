#pragma once
// A module form's list page (page 0) built from a table: the grid of the
// shown records with "Löschen" and "&Exportieren" below it, and the
// "Auswahl" frame with pick lists, a date range and "Alle zeigen". Each
// choice selects through one SelectionState, resets the other choices and
// shows the rows; a header click sorts them.
//
//   m_list = new SelectionPage(page, datPando, overview(), {
//       .columns = {{"Titel", "Titel", 1500}, {"Datum", "Kursdatum", 1000, "Short Date"}},
//       .picks = {{"Wertpapierart", "cboAuswahlArt", datWertpapierArt, "Wertpapierart", "WertpapierartID",
//                  "qryDepot_WertpapierartParam"}},
//       .dates = {"qryDepot_VonBisParam", "StartDatumParam", "EndeDatumParam"},
//       .allQuery = "qryDepot"});

#include "services/records/SelectionState.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class ComboBox;
class DBGrid;
class DataControl;
class OverviewSource;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace selectionpage {

struct Column {
    const char* caption = "";
    const char* field = "";
    int width = 0;                  // twips; 0 leaves the grid's width
    const char* format = nullptr;   // "Currency", "Short Date" ...; money is right-aligned
};

// Gives grid a column per entry, in the table's order (for a grid built
// outside a selection page too).
void AddColumns(DBGrid* grid, const QList<Column>& columns);

struct PickList {
    const char* caption = "";       // above the list
    const char* name = "";          // object name of the list
    DataControl* rows = nullptr;    // the lookup rows
    const char* shown = "";         // column the list shows
    const char* key = nullptr;      // column it selects with; none: the shown text
    const char* query = "";         // saved query the choice opens
    const char* parameter = "SelectedParameterID";
    // Fixed entries instead of rows (rows null): the list shows them in this
    // order and selects with the entry's text, or with its number (1 for the
    // first) when numbered.
    QStringList items = {};
    bool numbered = false;
    const char* heading = nullptr;  // a caption line above the list's own
    bool beside = false;            // right of the list before it, each half as wide
};

// A choice of its own saved query without parameters, as a radio button
// below the lists and the date range.
struct Option {
    const char* text = "";
    const char* name = "";
    const char* query = "";
};

struct DateRange {
    const char* query = nullptr;    // none: the page has no date range
    const char* fromParameter = "";
    const char* toParameter = "";
    const char* fromName = "txtVon";
    const char* toName = "txtBis";
    const char* buttonName = "cmdFindDate";
    const char* buttonText = "!";
    const char* caption = nullptr;  // a caption line above the boxes
    // Set: both boxes must hold dates; an empty box or a text that is no
    // date gets this one message (see periodinput::ReadRange).
    const char* refusedText = nullptr;
};

// A typed value (a face value) with its "!" button: the button selects the
// rows whose field matches the text as typed; an empty text is answered
// with emptyMessage.
struct ValueBox {
    const char* query = nullptr;    // none: the page has no value box
    const char* parameter = "SelectedParameter";
    const char* caption = "";
    const char* name = "txtWert";
    const char* buttonName = "cmdFindValue";
    const char* buttonText = "!";
    const char* emptyMessage = "Bitte Betrag angeben.";
    // Any text (a free-text search): every character may be typed, Enter
    // searches as the button does, and an empty text searches as well.
    bool freeText = false;
};

// A check box that, ticked, shows what a saved query selects without a
// parameter (the trips not booked yet); unticking it keeps the rows.
struct QueryBox {
    const char* caption = "";
    const char* name = "";
    const char* query = "";
};

struct Table {
    const char* gridName = "dbgrdUebersicht";
    QList<Column> columns;
    QList<PickList> picks;
    DateRange dates;
    QList<DateRange> moreDates;      // further ranges below the first, each selecting on its own
    ValueBox value;                  // below the date range
    QList<QueryBox> boxes;           // below the pick lists and the date range
    QList<Option> options;
    const char* allQuery = "";       // what "Alle zeigen" shows
    const char* showAllName = "chkAlleZeigen";
    const char* showAllText = "Alle zeigen";
    const char* deleteName = "cmdKillRecordset";
    const char* exportName = "cmdExportRecordset";
    bool listButtons = true;         // "Löschen" and "&Exportieren" under the list
    // What "&Exportieren" writes: unset, the rows as the grid shows them;
    // set, the statement of the last choice with its parameters, in the
    // statement's own order (a header sort is not written), and every row
    // of allQuery before the first choice and after exportFromAll().
    bool exportsSelection = false;
    bool headerSort = true;          // a header click sorts the rows
    // Set: the grid and the buttons under it stand in a titled frame of
    // this name (a picture page's selection result).
    const char* resultFrameName = nullptr;
    const char* resultFrameText = "";
};

} // namespace selectionpage

class SelectionPage : public QObject {
    Q_OBJECT
public:
    // Builds the page's controls into page (which gets the layout) and
    // wires them; data is the form's record control, overview the main
    // window the delete reports its progress to (may be null).
    SelectionPage(QWidget* page, DataControl* data, OverviewSource* overview, const selectionpage::Table& table);

    SelectionState& state() { return m_state; }
    DBGrid* grid() const { return m_grid; }
    // Room for a form's own controls: the "Auswahl" frame's grid (below
    // the page's own rows) and the row of buttons under the list.
    QGridLayout* choices() const { return m_choices; }
    QHBoxLayout* buttons() const { return m_buttons; }
    // The frame round the grid and its buttons; null without resultFrameName.
    QGroupBox* resultFrame() const { return m_resultFrame; }
    ComboBox* pickList(int index) const { return m_picks.value(index); }
    QRadioButton* option(int index) const { return m_options.value(index); }
    QCheckBox* showAllBox() const { return m_showAll; }
    QCheckBox* queryBox(int index) const { return m_boxes.value(index); }

    // Fills the pick lists from their rows (after the lookups were read).
    void fillLists();
    // The same, but a list keeps its chosen entry where the rows still hold
    // it (the rows were read again after a record was stored); nothing is
    // selected anew.
    void refillLists();
    // Shows every record, as ticking "Alle zeigen" does.
    void showAll();
    // Shows what a form's own choice selects: the statement with its
    // parameters (and those of setAlsoApply), from the first row.
    void select(const QString& statement, const QList<SelectionState::Parameter>& parameters)
    {
        show(statement, parameters);
    }
    // Until the next choice, "&Exportieren" writes every row of allQuery
    // (with exportsSelection; a form's activation starts over so).
    void exportFromAll();
    // Parameters every selection also takes (a choice the form keeps
    // elsewhere, such as an account); asked at each selection.
    void setAlsoApply(std::function<QList<SelectionState::Parameter>()> also) { m_also = std::move(also); }

signals:
    // The shown rows changed by a choice or a sort.
    void Selected();

private:
    void buildList(QWidget* page, const selectionpage::Table& table);
    QWidget* buildChoices(const selectionpage::Table& table);
    void placePick(int index, int& row);
    void placeOptions(const QList<selectionpage::Option>& options, int& row);
    void picked(int index);
    void findDates();
    void placeDates(const selectionpage::DateRange& range, QLineEdit*& from, QLineEdit*& to, int& row,
                    std::function<void()> find);
    void findMoreDates(int index);
    void placeValue(const selectionpage::ValueBox& value, int& row);
    void findValue();
    void showAllClicked();
    void boxClicked(int index);
    void headClicked(int column);
    void deleteShown();
    void exportShown();
    void resetChoices(int keepPick, bool keepDates, bool keepShowAll, int keepBox = -1, int keepOption = -1);
    void show(const QString& statement, QList<SelectionState::Parameter> parameters);

    DataControl* m_data;
    OverviewSource* m_overview;
    SelectionState m_state;
    bool m_exportsSelection = false;
    SelectionState m_export;         // what "&Exportieren" writes with exportsSelection
    QList<selectionpage::PickList> m_pickSpecs;
    selectionpage::DateRange m_dates;
    QString m_allQuery;
    DBGrid* m_grid = nullptr;
    QList<ComboBox*> m_picks;
    QList<QRadioButton*> m_options;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    struct MoreDates {
        selectionpage::DateRange range;
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
    };
    QList<MoreDates> m_moreDates;
    int m_keepMoreDates = -1;        // the further range a selection comes from while the others reset
    selectionpage::ValueBox m_valueSpec;
    QLineEdit* m_value = nullptr;
    QCheckBox* m_showAll = nullptr;
    QList<selectionpage::QueryBox> m_boxSpecs;
    QList<QCheckBox*> m_boxes;
    QGridLayout* m_choices = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QGroupBox* m_resultFrame = nullptr;
    bool m_resetting = false;
    bool m_keepValue = false;
    std::function<QList<SelectionState::Parameter>()> m_also;
};
