// frmReise: the selection lists of the trip list page and its header sort.
#include "modules/trips/frmReise.h"

#include "modules/trips/basReise.h"

#include "services/ResumeNext.h"
#include "services/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MousePointer.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QCoreApplication>

using namespace basVelunda;

namespace {

// The information sources have no key: their names alone, in the query's order.
void fillNames(DataControl* source, const QString& field, ComboBox* list)
{
    // Blocked until the method returns, so neither the refill nor the final reset of the index
    // runs the list's selection handler.
    const QSignalBlocker quiet(list);
    list->Clear();
    db::Recordset copy;
    ResumeNext([&] {
        // Walking a clone leaves the lookup's own current record where it is.
        if (source->Recordset())
            copy = source->Recordset().Clone();
    });
    if (!copy)
        return;
    ResumeNext([&] {
        // An empty set has no first row to move to, so it ends here with the list cleared.
        if (copy.RecordCount() == 0)
            return;
        copy.MoveFirst();
        while (!copy.IsEOF()) {
            const QVariant name = copy.value(field);
            // A null name still gets an entry, so the list has one line for each row read.
            list->AddItem(name.isNull() ? QString() : vb::CStr(name));
            copy.MoveNext();
        }
    });
    list->setListIndex(-1);
}

} // namespace

// Fills three lists together with their key lists, then the sources by name alone. Entry n of a
// list has to belong to key n of its key list, because selectByList looks the key up by the chosen
// index.
void frmReise::FillSelectionCombos()
{
    const struct { DataControl* source; ComboBox* list; basKasse::KeyList* ids; const char* name; const char* key; }
        keyed[] = {{datUrlaubsArt, cboUrlaubsArt, &aUrlaubsartIDs, "Urlaubsart", "UrlaubsartID"},
                   {datLand, cboAuswahlLand, &aReiselandIDs, "ReiseLand", "ReiselandID"},
                   {datReiseArt, cboReiseArt, &aReiseartIDs, "Reiseart", "ReiseartID"}};
    for (const auto& k : keyed) {
        // A lookup without rows leaves its list empty; that is no error.
        bool any = false;
        // A lookup that could not be read leaves this false and is treated like one without rows.
        ResumeNext([&] { any = k.source->Recordset() && k.source->Recordset().RecordCount() > 0; });
        if (!any || !basKasse::FillKeyedList({k.source, k.list, k.ids, QString::fromLatin1(k.name),
                                              QString::fromLatin1(k.key)},
                                             false))
            k.list->Clear();
    }
    fillNames(datInfoQuelle, QStringLiteral("Informationsquelle"), cboInfoQuelle);
    MousePointer::Set(MousePointer::Default);
}

// The six selection controls exclude each other.
void frmReise::clearSelectionControls(const QObject* except)
{
    // The control just used is passed as the exception and keeps its choice; null would clear all
    // six.
    for (ComboBox* list : {cboUrlaubsArt, cboAuswahlLand, cboReiseArt, cboInfoQuelle}) {
        if (list != except)
            list->setListIndex(-1);
    }
    for (QCheckBox* box : {chkNochNichtGebucht, chkAuswahlAlle}) {
        if (box != except)
            box->setChecked(false);
    }
}

void frmReise::showTrips(const db::QueryDef& query)
{
    // If the query cannot be opened, setRecordset is not reached and the form keeps the trips it
    // has.
    ResumeNext([&] {
        const db::Recordset rows = query.OpenRecordset(db::dbOpenDynaset);
        m_datPando->setRecordset(rows.OpenRecordset(db::dbOpenDynaset));
    });
}

// Turns the chosen entry into a query with one parameter, remembers that query for the header sort
// and shows its trips.
void frmReise::selectByList(ComboBox* list)
{
    // Waiting events are handled first, so the index read next already includes what they change.
    QCoreApplication::processEvents();
    const int index = list->ListIndex();
    // Index -1 means no choice. clearSelectionControls sets it on the other lists, and a handler
    // run by that ends here instead of starting a second selection.
    if (index < 0)
        return;
    MousePointer::Set(MousePointer::Hourglass);
    clearSelectionControls(list);
    basReise::TripSelection selection;
    if (list == cboInfoQuelle) {
        selection = basReise::SelectionFor(basReise::BySource, list->Text());
    } else {
        const basKasse::KeyList& ids = list == cboUrlaubsArt    ? aUrlaubsartIDs
                                       : list == cboAuswahlLand ? aReiselandIDs
                                                                : aReiseartIDs;
        const basReise::SelectionKind kind = list == cboUrlaubsArt    ? basReise::ByHolidayType
                                             : list == cboAuswahlLand ? basReise::ByCountry
                                                                      : basReise::ByTripType;
        // An index past the key list falls back to key 0 instead of reading beyond its end: with
        // three keys, index 3 gives 0.
        selection = basReise::SelectionFor(kind, index < ids.size() ? ids.at(index) : 0);
    }
    db::QueryDef query;
    ResumeNext([&] {
        query = m_datPando->Database().QueryDefs(selection.query);
        query.setParameter(selection.paramName, selection.paramValue);
        // The SQL and the parameter are kept as text, so a later header click can open the same
        // selection in another order.
        m_selection.remember(query.SQL(), {{selection.paramName, selection.paramValue.toString()}});
    });
    // The query is still empty if it could not be found by name; the shown trips then stay.
    if (query)
        showTrips(query);
    MousePointer::Set(MousePointer::Default);
}

void frmReise::chkAuswahlAlle_Click()
{
    QCoreApplication::processEvents();
    // Unticking the box, by hand or through clearSelectionControls, selects nothing and leaves the
    // rows as they are.
    if (!chkAuswahlAlle->isChecked()) {
        MousePointer::Set(MousePointer::Default);
        return;
    }
    selectByBox(chkAuswahlAlle, basReise::AllTrips);
}

void frmReise::chkNochNichtGebucht_Click()
{
    QCoreApplication::processEvents();
    if (chkNochNichtGebucht->isChecked())
        selectByBox(chkNochNichtGebucht, basReise::NotBooked);
}

// A box's selection has no parameter.
void frmReise::selectByBox(QCheckBox* box, basReise::SelectionKind kind)
{
    MousePointer::Set(MousePointer::Hourglass);
    clearSelectionControls(box);
    ResumeNext([&] {
        const db::QueryDef query = m_datPando->Database().QueryDefs(basReise::SelectionFor(kind).query);
        // Replaces the remembered selection, parameters included, so a header sort does not go
        // back to the list chosen before.
        m_selection.clear(query.SQL());
        showTrips(query);
    });
    MousePointer::Set(MousePointer::Default);
}

// The first click on a column sorts it ascending, each further click turns
// the direction; the current selection keeps its unsorted text.
void frmReise::dbgrdUebersicht_HeadClick(int ColIndex)
{
    // Updates sSortField and bSortAscending, which carry the sort from one click to the next. An
    // empty field name means there is nothing to sort by.
    const QString field = TurnHeaderSort(*dbgrdUebersicht, ColIndex, sSortField, bSortAscending);
    if (field.isEmpty())
        return;
    ResumeNext([&] {
        // Sorts from the remembered selection, not from the rows on show, so one sort is not
        // stacked on another.
        const db::Recordset rows = OpenSortedSelection(m_datPando, m_selection, field, bSortAscending);
        if (rows)
            m_datPando->setRecordset(rows.OpenRecordset(db::dbOpenDynaset));
    });
    // Takes the column selection off the grid, whether or not the sorted rows could be opened.
    dbgrdUebersicht->setSelStartCol(-1);
    dbgrdUebersicht->setSelEndCol(-1);
}
