/*
 * Turns a pick list entry, a typed date range or the show-all box into the records a list page
 * shows. Each choice follows one path: the competing controls are cleared with the list-events
 * flag off, the selection state receives a query and its parameters, and the data control is
 * refilled from that state. The flag belongs to the form and is reached through a pointer, so
 * clearing a list does not start another pick. Sorting and exporting start from the selection
 * state that the last choice left, not from the controls.
 */
#include "travel/TravelListSelection.h"

#include "services/export/Export.h"
#include "services/records/ResumeNext.h"
#include "services/records/basVelunda.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"

#include "platform/db/QueryDef.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace travelcost {

using basVelunda::ResumeNext;

namespace {

const QString SelectedParameterID = QStringLiteral("SelectedParameterID");
const QString SelectedParameterID1 = QStringLiteral("SelectedParameterID1");

} // namespace

void TravelListSelection::show()
{
    m_setup.selection->apply(*m_setup.data);
}

void TravelListSelection::toLastChosen()
{
    if (m_setup.lastAfterChoice)
        ResumeNext([&] { m_setup.data->MoveLast(); });
}

// Callers switch the list events off first, since an index set from code could otherwise come back
// as a new pick. Passing nullptr clears the whole set of lists.
void TravelListSelection::resetPicks(const ComboBox* keep)
{
    for (ComboBox* other : m_setup.picks)
        if (other != keep)
            other->setListIndex(-1);
}

void TravelListSelection::pick(ComboBox* list, const QString& query, bool byText)
{
    QCoreApplication::processEvents();
    // A reset from code arrives with the flag off or with index -1 and ends here, so ItemData is
    // read only for a selected row.
    if (!*m_setup.listEventsOn || list->ListIndex() < 0)
        return;
    MousePointer::Set(MousePointer::Hourglass);
    const QVariant value = byText ? QVariant(list->currentText()) : QVariant(list->ItemData(list->ListIndex()));
    *m_setup.listEventsOn = false;
    resetPicks(list);
    m_setup.from->clear();
    m_setup.to->clear();
    m_setup.showAll->setChecked(false);
    *m_setup.listEventsOn = true;
    m_setup.selection->select(query, {{SelectedParameterID, value}});
    show();
    toLastChosen();
    MousePointer::Set(MousePointer::Default);
}

void TravelListSelection::showAllClicked()
{
    QCoreApplication::processEvents();
    if (!m_setup.showAll->isChecked())
        return;
    MousePointer::Set(MousePointer::Hourglass);
    // The earlier flag is put back instead of true, so a call made while the form has its list
    // events off leaves them off. In pick() the flag is known to be on by this point.
    const bool wasOn = *m_setup.listEventsOn;
    *m_setup.listEventsOn = false;
    resetPicks(nullptr);
    *m_setup.listEventsOn = wasOn;
    m_setup.from->clear();
    m_setup.to->clear();
    m_setup.selection->select(m_setup.allQuery);
    show();
    toLastChosen();
    MousePointer::Set(MousePointer::Default);
}

// Both boxes hold a valid date; otherwise the user was told why.
bool TravelListSelection::datesTyped() const
{
    for (QLineEdit* box : {m_setup.from, m_setup.to}) {
        if (box->text().trimmed().isEmpty()) {
            Dialogs::MsgBox(QStringLiteral("Bitte Datum angeben."), Msg::Information);
            box->setFocus();
            return false;
        }
        // The two modes differ in which problem is reported first. With "abc" in the first box and
        // nothing in the second, checking in turn reports "abc"; otherwise the loop asks for the
        // missing second date before either text is checked.
        if (m_setup.eachDateInTurn && basVelunda::CheckDateInput(box) != basVelunda::DateCheck::Valid)
            return false;
    }
    if (m_setup.eachDateInTurn)
        return true;
    // The second box is checked only when the first is valid, so the user gets one complaint at a
    // time.
    return basVelunda::CheckDateInput(m_setup.from) == basVelunda::DateCheck::Valid
           && basVelunda::CheckDateInput(m_setup.to) == basVelunda::DateCheck::Valid;
}

void TravelListSelection::findDates()
{
    QCoreApplication::processEvents();
    if (!datesTyped())
        return;
    MousePointer::Set(MousePointer::Hourglass);
    const bool wasOn = *m_setup.listEventsOn;
    *m_setup.listEventsOn = false;
    resetPicks(nullptr);
    m_setup.showAll->setChecked(false);
    *m_setup.listEventsOn = wasOn;
    const QString from = m_setup.from->text();
    const QString to = m_setup.to->text();
    m_setup.selection->select(m_setup.datesQuery, {{SelectedParameterID, from}, {SelectedParameterID1, to}});
    show();
    toLastChosen();
    MousePointer::Set(MousePointer::Default);
}

void TravelListSelection::headClicked(int column)
{
    if (!m_setup.selection->sortByColumn(*m_setup.data, *m_setup.grid, column))
        return;
    m_setup.grid->setSelStartCol(-1);
    m_setup.grid->setSelEndCol(-1);
}

void TravelListSelection::exportChoice() const
{
    // The same choice without its sort: a header click changes the order
    // shown, not what is exported.
    SelectionState unsorted = *m_setup.selection;
    // This works on a copy, so the page keeps its own selection and sort.
    unsorted.select(unsorted.statement(), unsorted.parameters());
    const db::QueryDef query = unsorted.query(m_setup.data->Database());
    // The export takes two name and value pairs. A date range fills all four places in the order
    // name, from, name, to; a pick fills the first two, and show-all leaves them as null strings.
    QString pairs[4];
    for (int i = 0; i < 2 && i < unsorted.parameters().size(); ++i) {
        pairs[2 * i] = unsorted.parameters().at(i).name;
        pairs[2 * i + 1] = unsorted.parameters().at(i).value.toString();
    }
    ResumeNext([&] {
        basVelunda::ExportRecordset(m_setup.grid->window(), m_setup.data->Database(),
                                    query.isNull() ? QString() : query.SQL(), pairs[0], pairs[1], pairs[2], pairs[3],
                                    QString(), QString());
    });
}

} // namespace travelcost
