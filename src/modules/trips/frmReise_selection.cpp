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
    const QSignalBlocker quiet(list);
    list->Clear();
    db::Recordset copy;
    ResumeNext([&] {
        if (source->Recordset())
            copy = source->Recordset().Clone();
    });
    if (!copy)
        return;
    ResumeNext([&] {
        if (copy.RecordCount() == 0)
            return;
        copy.MoveFirst();
        while (!copy.IsEOF()) {
            const QVariant name = copy.value(field);
            list->AddItem(name.isNull() ? QString() : vb::CStr(name));
            copy.MoveNext();
        }
    });
    list->setListIndex(-1);
}

bool hasParameter(const db::QueryDef& query, const QString& name)
{
    for (int i = 0; i < query.ParameterCount(); ++i) {
        if (query.Parameters(i).Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

void frmReise::FillSelectionCombos()
{
    const struct { DataControl* source; ComboBox* list; basKasse::KeyList* ids; const char* name; const char* key; }
        keyed[] = {{datUrlaubsArt, cboUrlaubsArt, &aUrlaubsartIDs, "Urlaubsart", "UrlaubsartID"},
                   {datLand, cboAuswahlLand, &aReiselandIDs, "ReiseLand", "ReiselandID"},
                   {datReiseArt, cboReiseArt, &aReiseartIDs, "Reiseart", "ReiseartID"}};
    for (const auto& k : keyed) {
        // A lookup without rows leaves its list empty; that is no error.
        bool any = false;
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
    ResumeNext([&] {
        const db::Recordset rows = query.OpenRecordset(db::dbOpenDynaset);
        m_datPando->setRecordset(rows.OpenRecordset(db::dbOpenDynaset));
    });
}

void frmReise::selectByList(ComboBox* list)
{
    QCoreApplication::processEvents();
    const int index = list->ListIndex();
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
        selection = basReise::SelectionFor(kind, index < ids.size() ? ids.at(index) : 0);
    }
    db::QueryDef query;
    ResumeNext([&] {
        query = m_datPando->Database().QueryDefs(selection.query);
        query.setParameter(selection.paramName, selection.paramValue);
        sCurrentSQL = query.SQL();
    });
    sCurrentParamName = selection.paramName;
    sCurrentParamValue = selection.paramValue.toString();
    if (query)
        showTrips(query);
    MousePointer::Set(MousePointer::Default);
}

void frmReise::chkAuswahlAlle_Click()
{
    QCoreApplication::processEvents();
    if (!chkAuswahlAlle->isChecked()) {
        MousePointer::Set(MousePointer::Default);
        return;
    }
    MousePointer::Set(MousePointer::Hourglass);
    clearSelectionControls(chkAuswahlAlle);
    ResumeNext([&] {
        const db::QueryDef query = m_datPando->Database().QueryDefs(basReise::SelectionFor(basReise::AllTrips).query);
        sCurrentSQL = query.SQL();
        showTrips(query);
    });
    sCurrentParamName.clear();
    sCurrentParamValue.clear();
    MousePointer::Set(MousePointer::Default);
}

void frmReise::chkNochNichtGebucht_Click()
{
    QCoreApplication::processEvents();
    if (!chkNochNichtGebucht->isChecked())
        return;
    MousePointer::Set(MousePointer::Hourglass);
    clearSelectionControls(chkNochNichtGebucht);
    ResumeNext([&] {
        const db::QueryDef query = m_datPando->Database().QueryDefs(basReise::SelectionFor(basReise::NotBooked).query);
        sCurrentSQL = query.SQL();
        showTrips(query);
    });
    sCurrentParamName.clear();
    sCurrentParamValue.clear();
    MousePointer::Set(MousePointer::Default);
}

// The first click on a column sorts it ascending, each further click turns
// the direction; the current selection keeps its unsorted text.
void frmReise::dbgrdUebersicht_HeadClick(int ColIndex)
{
    QString field;
    ResumeNext([&] { field = dbgrdUebersicht->Columns()[ColIndex].DataField(); });
    if (field.isEmpty())
        return;
    if (field == sSortField) {
        bSortAscending = !bSortAscending;
    } else {
        bSortAscending = true;
        sSortField = field;
    }
    int type = db::dbText;
    ResumeNext([&] { type = m_datPando->Recordset().Fields(field).Type(); });
    const QString sql = BuildOrderBySql(sCurrentSQL, field, bSortAscending, db::FieldType(type));
    if (sql.isEmpty())
        return;
    ResumeNext([&] {
        const db::QueryDef query = m_datPando->Database().CreateQueryDef(QString(), sql);
        // A parameter left from a selection that the statement no longer has
        // (the form was activated again) is not set.
        if (!sCurrentParamName.isEmpty() && hasParameter(query, sCurrentParamName))
            query.setParameter(sCurrentParamName, sCurrentParamValue);
        showTrips(query);
    });
    dbgrdUebersicht->setSelStartCol(-1);
    dbgrdUebersicht->setSelEndCol(-1);
}
