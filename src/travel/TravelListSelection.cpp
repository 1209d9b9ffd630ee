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
    ResumeNext([&] { m_setup.data->setRecordset(rows.OpenRecordset(db::dbOpenDynaset)); });
}

void TravelListSelection::toLastChosen()
{
    if (m_setup.lastAfterChoice)
        ResumeNext([&] { m_setup.data->MoveLast(); });
}

void TravelListSelection::resetPicks(const ComboBox* keep)
{
    for (ComboBox* other : m_setup.picks)
        if (other != keep)
            other->setListIndex(-1);
}

void TravelListSelection::pick(ComboBox* list, const QString& query, bool byText)
{
    QCoreApplication::processEvents();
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
    db::QueryDef def;
    ResumeNext([&] {
        def = m_setup.data->Database().QueryDefs(query);
        def.setParameter(SelectedParameterID, value);
    });
    ResumeNext([&] { m_setup.selection->remember(def.SQL(), {{SelectedParameterID, value.toString()}}); });
    ResumeNext([&] { show(def.OpenRecordset(db::dbOpenDynaset)); });
    toLastChosen();
    MousePointer::Set(MousePointer::Default);
}

void TravelListSelection::showAllClicked()
{
    QCoreApplication::processEvents();
    if (!m_setup.showAll->isChecked())
        return;
    MousePointer::Set(MousePointer::Hourglass);
    const bool wasOn = *m_setup.listEventsOn;
    *m_setup.listEventsOn = false;
    resetPicks(nullptr);
    *m_setup.listEventsOn = wasOn;
    m_setup.from->clear();
    m_setup.to->clear();
    ResumeNext([&] {
        const db::QueryDef def = m_setup.data->Database().QueryDefs(m_setup.allQuery);
        show(def.OpenRecordset(db::dbOpenDynaset));
        m_setup.selection->clear(def.SQL());
    });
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
        if (m_setup.eachDateInTurn && basVelunda::CheckDateInput(box) != basVelunda::DateCheck::Valid)
            return false;
    }
    if (m_setup.eachDateInTurn)
        return true;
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
    db::QueryDef def;
    ResumeNext([&] {
        def = m_setup.data->Database().QueryDefs(m_setup.datesQuery);
        def.setParameter(SelectedParameterID, from);
        def.setParameter(SelectedParameterID1, to);
    });
    ResumeNext([&] { m_setup.selection->remember(def.SQL(), {{SelectedParameterID, from}, {SelectedParameterID1, to}}); });
    ResumeNext([&] { show(def.OpenRecordset(db::dbOpenDynaset)); });
    toLastChosen();
    MousePointer::Set(MousePointer::Default);
}

void TravelListSelection::headClicked(int column)
{
    const db::QueryDef sorted = basVelunda::HeaderSortQuery(*m_setup.data, *m_setup.grid, column, *m_setup.selection,
                                                            *m_setup.sortField, *m_setup.sortAscending);
    if (sorted.isNull())
        return;
    ResumeNext([&] { show(sorted.OpenRecordset(db::dbOpenDynaset)); });
    m_setup.grid->setSelStartCol(-1);
    m_setup.grid->setSelEndCol(-1);
}

} // namespace travelcost
