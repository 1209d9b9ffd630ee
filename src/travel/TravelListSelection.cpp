#include "travel/TravelListSelection.h"

#include "services/ResumeNext.h"
#include "services/basVelunda.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace travelcost {

using basVelunda::ResumeNext;

namespace {

const QString SelectedParameterID = QStringLiteral("SelectedParameterID");
const QString SelectedParameterID1 = QStringLiteral("SelectedParameterID1");

} // namespace

void TravelListSelection::show(const db::Recordset& rows)
{
    ResumeNext([&] { m_spec.data->setRecordset(rows.OpenRecordset(db::dbOpenDynaset)); });
}

void TravelListSelection::toLastChosen()
{
    if (m_spec.lastAfterChoice)
        ResumeNext([&] { m_spec.data->MoveLast(); });
}

void TravelListSelection::resetPicks(const ComboBox* keep)
{
    for (ComboBox* other : m_spec.picks)
        if (other != keep)
            other->setListIndex(-1);
}

void TravelListSelection::pick(ComboBox* list, const QString& query, bool byText)
{
    QCoreApplication::processEvents();
    if (!*m_spec.listEventsOn || list->ListIndex() < 0)
        return;
    MousePointer::Set(MousePointer::Hourglass);
    const QVariant value = byText ? QVariant(list->currentText()) : QVariant(list->ItemData(list->ListIndex()));
    *m_spec.listEventsOn = false;
    resetPicks(list);
    m_spec.from->clear();
    m_spec.to->clear();
    m_spec.showAll->setChecked(false);
    *m_spec.listEventsOn = true;
    db::QueryDef def;
    ResumeNext([&] {
        def = m_spec.data->Database().QueryDefs(query);
        def.setParameter(SelectedParameterID, value);
    });
    ResumeNext([&] { m_spec.selection->remember(def.SQL(), {{SelectedParameterID, value.toString()}}); });
    ResumeNext([&] { show(def.OpenRecordset(db::dbOpenDynaset)); });
    toLastChosen();
    MousePointer::Set(MousePointer::Default);
}

void TravelListSelection::showAllClicked()
{
    QCoreApplication::processEvents();
    if (!m_spec.showAll->isChecked())
        return;
    MousePointer::Set(MousePointer::Hourglass);
    const bool wasOn = *m_spec.listEventsOn;
    *m_spec.listEventsOn = false;
    resetPicks(nullptr);
    *m_spec.listEventsOn = wasOn;
    m_spec.from->clear();
    m_spec.to->clear();
    ResumeNext([&] {
        const db::QueryDef def = m_spec.data->Database().QueryDefs(m_spec.allQuery);
        show(def.OpenRecordset(db::dbOpenDynaset));
        m_spec.selection->clear(def.SQL());
    });
    toLastChosen();
    MousePointer::Set(MousePointer::Default);
}

// Both boxes hold a valid date; otherwise the user was told why.
bool TravelListSelection::datesTyped() const
{
    for (QLineEdit* box : {m_spec.from, m_spec.to}) {
        if (box->text().trimmed().isEmpty()) {
            Dialogs::MsgBox(QStringLiteral("Bitte Datum angeben."), Msg::Information);
            box->setFocus();
            return false;
        }
        if (m_spec.eachDateInTurn && basVelunda::CheckDateInput(box) != basVelunda::DateCheck::Valid)
            return false;
    }
    if (m_spec.eachDateInTurn)
        return true;
    return basVelunda::CheckDateInput(m_spec.from) == basVelunda::DateCheck::Valid
           && basVelunda::CheckDateInput(m_spec.to) == basVelunda::DateCheck::Valid;
}

void TravelListSelection::findDates()
{
    QCoreApplication::processEvents();
    if (!datesTyped())
        return;
    MousePointer::Set(MousePointer::Hourglass);
    const bool wasOn = *m_spec.listEventsOn;
    *m_spec.listEventsOn = false;
    resetPicks(nullptr);
    m_spec.showAll->setChecked(false);
    *m_spec.listEventsOn = wasOn;
    const QString from = m_spec.from->text();
    const QString to = m_spec.to->text();
    db::QueryDef def;
    ResumeNext([&] {
        def = m_spec.data->Database().QueryDefs(m_spec.datesQuery);
        def.setParameter(SelectedParameterID, from);
        def.setParameter(SelectedParameterID1, to);
    });
    ResumeNext([&] { m_spec.selection->remember(def.SQL(), {{SelectedParameterID, from}, {SelectedParameterID1, to}}); });
    ResumeNext([&] { show(def.OpenRecordset(db::dbOpenDynaset)); });
    toLastChosen();
    MousePointer::Set(MousePointer::Default);
}

void TravelListSelection::headClicked(int column)
{
    const db::QueryDef sorted = basVelunda::HeaderSortQuery(*m_spec.data, *m_spec.grid, column, *m_spec.selection,
                                                            *m_spec.sortField, *m_spec.sortAscending);
    if (sorted.isNull())
        return;
    ResumeNext([&] { show(sorted.OpenRecordset(db::dbOpenDynaset)); });
    m_spec.grid->setSelStartCol(-1);
    m_spec.grid->setSelEndCol(-1);
}

} // namespace travelcost
