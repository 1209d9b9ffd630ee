// Leaving the shown record (Validate, storing or dropping its edits) and
// filling the bound controls from the current row.
#include "platform/ui/DataControl.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/DataControlBinding.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorEvent.h"
#include "platform/ui/ScopedCount.h"

#include <QScopedValueRollback>

namespace {

// Counts the validations under way.
using Validating = ScopedCount;

// The shown record no longer exists: there is nothing left to store to.
bool rowIsGone(const AppError& e)
{
    return e.number() == db::err::RecordDeleted || e.number() == db::err::NoCurrentRecord
        || e.number() == db::err::InvalidBookmark;
}

} // namespace

// --- leaving the shown record ------------------------------------------------

// Raises Validate (unless a Validate handler is running already) and then
// stores or drops the edits as `how` says. Throws 3426 when the handler
// cancels or a store fails.
void DataControl::leaveRecord(int action, Leave how)
{
    int Action = action;
    int Save = isDirty() ? -1 : 0;
    const bool wasDirty = Save != 0;
    if (m_validating == 0) {
        const bool began = how != Leave::Drop && (wasDirty || m_adding) && prepareEdit();
        {
            Validating validating(m_validating);
            emit Validate(Action, Save);
        }
        if (Action == ActionCancel) {
            if (began && editPending() && !m_adding) {
                try {
                    m_rs.CancelUpdate();
                } catch (const AppError&) {
                }
            }
            throwCancelled();
        }
    }
    const bool store = how != Leave::Drop && (Save != 0 || (how == Leave::StoreAll && m_adding)
                                              || (!wasDirty && !m_adding && editPending()));
    if (!store) {
        discardEdits();
        return;
    }
    if (!storeReported(how))
        throwCancelled();
}

// Puts the recordset into edit mode on the shown row, so a Validate handler
// can set fields. True when an edit was begun here.
bool DataControl::prepareEdit()
{
    try {
        if (m_adding) {
            if (m_rs.EditMode() != db::dbEditAdd) {
                m_rs.AddNew();
                return true;
            }
        } else if (onShownRow() && m_rs.EditMode() == db::dbEditNone) {
            m_rs.Edit();
            return true;
        }
    } catch (const AppError&) {
        // The store reports it.
    }
    return false;
}

bool DataControl::storeReported(Leave how)
{
    try {
        store();
        return true;
    } catch (const AppError& e) {
        if (editPending() && !m_adding) {
            try {
                m_rs.CancelUpdate();
            } catch (const AppError&) {
            }
        }
        if (rowIsGone(e) && !m_adding) {
            discardEdits();
            return true;
        }
        reportError(e);
        if (how == Leave::StoreOrDrop) {
            discardEdits();
            return true;
        }
        return false;
    }
}

void DataControl::store()
{
    if (m_adding) {
        if (m_rs.EditMode() != db::dbEditAdd)
            m_rs.AddNew();
        writeControls(m_rs);
        m_rs.Update();
        m_adding = false;
        m_added = m_rs.LastModified();
    } else if (isDirty()) {
        if (!hasShownRow()) {
            // Typed while no row was shown: there is no record for it.
            discardEdits();
            return;
        }
        if (onShownRow()) {
            if (m_rs.EditMode() == db::dbEditNone)
                m_rs.Edit();
            writeControls(m_rs);
            m_rs.Update();
        } else {
            // The recordset was moved behind our back: the edits still go to their own row.
            db::Recordset target = m_rs.Clone();
            target.setBookmark(m_shown);
            target.Edit();
            writeControls(target);
            target.Update();
        }
    } else if (editPending()) {
        m_rs.Update();
    }
    markClean();
}

void DataControl::writeControls(db::Recordset& target)
{
    for (DataBinding* b : std::as_const(m_bindings)) {
        if (b->changed())
            target.setValue(b->field(), b->value());
    }
}

void DataControl::discardEdits()
{
    if (m_rs && editPending()) {
        try {
            m_rs.CancelUpdate();
        } catch (const AppError&) {
        }
    }
    m_adding = false;
    markClean();
}

void DataControl::markClean()
{
    for (DataBinding* b : std::as_const(m_bindings))
        b->markClean();
}

bool DataControl::editPending() const
{
    try {
        return m_rs && m_rs.EditMode() != db::dbEditNone;
    } catch (const AppError&) {
        return false;
    }
}

bool DataControl::onShownRow() const
{
    return isOn(m_shown);
}

bool DataControl::isOn(const QByteArray& bookmark) const
{
    if (bookmark.isEmpty() || !m_rs)
        return false;
    try {
        return m_rs.EditMode() != db::dbEditAdd && m_rs.Bookmark() == bookmark;
    } catch (const AppError&) {
        return false;
    }
}

void DataControl::reportError(const AppError& error)
{
    AnswerErrorEvent(error, [this](int number, int& Response) { emit Error(number, Response); });
}

// --- state ---------------------------------------------------------------------

int DataControl::EditMode() const
{
    if (m_adding)
        return db::dbEditAdd;
    if (isDirty())
        return db::dbEditInProgress;
    try {
        return m_rs ? m_rs.EditMode() : int(db::dbEditNone);
    } catch (const AppError&) {
        return db::dbEditNone;
    }
}

bool DataControl::isDirty() const
{
    for (const DataBinding* b : m_bindings) {
        if (b->changed())
            return true;
    }
    return false;
}

// --- filling -------------------------------------------------------------------

void DataControl::fillControls()
{
    m_shown.clear();
    if (m_rs && !m_adding) {
        try {
            m_shown = m_rs.Bookmark();
        } catch (const AppError&) {
            // No current row: the controls are cleared.
        }
    }
    for (DataBinding* b : std::as_const(m_bindings))
        fillBinding(b);
    // Change handlers run by the filling may have touched controls filled before.
    markClean();
}

void DataControl::ShowStoredValue(QWidget* widget)
{
    DataBinding* binding = findBinding(widget);
    if (!binding)
        return;
    if (hasShownRow() && !onShownRow()) {
        // The recordset was moved behind our back: the value of the shown row.
        QVariant value;
        try {
            db::Recordset shown = m_rs.Clone();
            shown.setBookmark(m_shown);
            value = shown.value(binding->field());
        } catch (const AppError& e) {
            errortrace::Record(lcUi(), e.number(), e.description(),
                               QStringLiteral("%1, field %2").arg(objectName(), binding->field()));
        }
        QScopedValueRollback<bool> filling(m_filling, true);
        binding->show(value);
    } else {
        fillBinding(binding);
    }
    binding->markClean();
}

void DataControl::fillBinding(DataBinding* binding)
{
    QScopedValueRollback<bool> filling(m_filling, true);
    QVariant value;
    if (hasShownRow()) {
        try {
            value = m_rs.value(binding->field());
        } catch (const AppError& e) {
            errortrace::Record(lcUi(), e.number(), e.description(),
                               QStringLiteral("%1, field %2").arg(objectName(), binding->field()));
        }
    }
    binding->show(value);
}
