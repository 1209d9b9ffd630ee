/*
 * Shows one recordset in bound widgets and runs moves, adds and re-reads along one path:
 * leaveRecord settles the edits of the shown row, the recordset operation runs, fillControls loads
 * the widgets, and Reposition tells the form. Refresh and setRecordset both end in install, which
 * swaps the recordset, rewires its notifier and refills the bindings. m_busy stays raised during
 * these operations, so notifier signals caused by the control itself are ignored. m_shown
 * remembers the row on display, which can differ from the row the recordset stands on.
 */
#include "platform/ui/DataControl.h"

#include "platform/ui/DataControlBinding.h"

#include <QWidget>

namespace {

const QString kSource = QStringLiteral("DataControl");

// Keeps a counter raised for a scope, however it is left.
struct Busy {
    // A counter, not a flag: a Reposition handler may start another move, and the inner scope then
    // only takes it from 2 back to 1, so the outer operation still counts as busy.
    explicit Busy(int& counter) : m_counter(counter) { ++m_counter; }
    ~Busy() { --m_counter; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    int& m_counter;
};

} // namespace

DataControl::DataControl(QObject* parent)
    : QObject(parent), m_recordsetType(db::dbOpenDynaset)
{
}

DataControl::DataControl(const QString& name, QObject* parent)
    : DataControl(parent)
{
    setObjectName(name);
}

DataControl::~DataControl()
{
    // The notifier can outlive this object through other handles, and Qt would cut the connections
    // only in the QObject destructor, when the members here are already gone.
    disconnect(m_watchChanged);
    disconnect(m_watchReset);
}

// --- source ------------------------------------------------------------------

void DataControl::setDatabaseName(const QString& path)
{
    // Dropping the handle makes Database() open the new path on its next call. The installed
    // recordset stays until Refresh or setRecordset replaces it.
    if (path != m_databaseName)
        m_db = db::Database();
    m_databaseName = path;
}

void DataControl::setRecordSource(const QString& source)
{
    m_recordSource = source;
}

void DataControl::setRecordsetType(int type)
{
    m_recordsetType = type;
}

db::Database DataControl::Database()
{
    if (!m_db)
        m_db = db::OpenDatabase(m_databaseName);
    return m_db;
}

void DataControl::RefreshOnFirstUse()
{
    m_refreshPutOff = true;
}

void DataControl::RefreshIfPutOff()
{
    if (m_refreshPutOff)
        Refresh();
}

void DataControl::Refresh()
{
    // Lowered before anything else, so a handler that reaches RefreshIfPutOff meanwhile does not
    // open the source a second time. A failed open does not raise it again.
    m_refreshPutOff = false;
    Busy busy(m_busy);
    if (m_rs)
        leaveRecord(ActionClose, Leave::Store);
    // Opened into a local: if this fails, the old recordset stays installed, although its edits
    // have been settled by then.
    db::Recordset fresh;
    try {
        fresh = Database().OpenRecordset(m_recordSource, m_recordsetType);
    } catch (const AppError& e) {
        reportError(e);
        throwCancelled();
    }
    install(fresh);
}

void DataControl::setRecordset(const db::Recordset& recordset)
{
    m_refreshPutOff = false;
    Busy busy(m_busy);
    if (m_rs)
        leaveRecord(ActionClose, Leave::Store);
    install(recordset);
}

void DataControl::install(const db::Recordset& recordset)
{
    m_rs = recordset;
    m_adding = false;
    if (m_rs) {
        // A fresh clone stands before its first row: show the first one.
        try {
            // Only a recordset with rows, no pending edit and no current row is moved. With 5 rows
            // and position -1 at BOF it goes to the first; one assigned at position 2 stays there.
            if (m_rs.RecordCount() > 0 && m_rs.AbsolutePosition() < 0 && m_rs.EditMode() == db::dbEditNone
                && (m_rs.IsBOF() || m_rs.IsEOF()))
                m_rs.MoveFirst();
        } catch (const AppError&) {
        }
    }
    watchRecordset();
    // Limits come before the refill: setting one may cut text still on display, and filling then
    // shows the whole value and widens the limit if needed.
    for (DataBinding* b : std::as_const(m_bindings))
        limitBinding(b);
    fillControls();
    emit RecordsetChanged();
    emit Reposition();
}

void DataControl::watchRecordset()
{
    disconnect(m_watchChanged);
    disconnect(m_watchReset);
    if (!m_rs)
        return;
    try {
        db::RowNotifier* n = m_rs.notifier();
        m_watchChanged = connect(n, &db::RowNotifier::rowChanged, this, &DataControl::recordChangedElsewhere);
        m_watchReset = connect(n, &db::RowNotifier::reset, this, &DataControl::recordsetReset);
    } catch (const AppError&) {
        // A closed recordset sends nothing.
    }
}

// A row written through another handle (a grid, a clone): show it again
// unless the user is editing it here.
void DataControl::recordChangedElsewhere(int row)
{
    // While busy, the running operation refills the controls itself. The other conditions keep
    // typed edits, a new record and a row the controls do not show from being overwritten.
    if (m_busy || m_filling || m_adding || isDirty() || !onShownRow())
        return;
    try {
        if (m_rs.AbsolutePosition() == row)
            fillControls();
    } catch (const AppError&) {
    }
}

// The recordset was re-read behind our back: its old rows and bookmarks are
// gone, so edits cannot be placed any more.
void DataControl::recordsetReset()
{
    if (m_busy)
        return;
    discardEdits();
    fillControls();
    emit Reposition();
}

// --- operations ----------------------------------------------------------------

void DataControl::requireRecordset() const
{
    if (!m_rs)
        throw db::err::Make(91, kSource);
}

void DataControl::throwCancelled() const
{
    throw AppError(db::err::ActionCancelled,
                   QStringLiteral("Die Aktion wurde durch eine zugehörige Operation abgebrochen."), kSource);
}

void DataControl::runOperation(int action, Leave how, const std::function<void()>& op, bool reposition)
{
    requireRecordset();
    Busy busy(m_busy);
    // Outside the try on purpose: when leaving is cancelled or the store fails, the operation does
    // not run and the controls are not refilled, so refused edits stay visible.
    leaveRecord(action, how);
    try {
        op();
    } catch (...) {
        // The old edits are already settled here, so the controls must follow wherever the failed
        // operation left the recordset. Reposition is not sent.
        fillControls();
        throw;
    }
    fillControls();
    if (reposition)
        emit Reposition();
}

void DataControl::MoveFirst()
{
    runOperation(ActionMoveFirst, Leave::Store, [this] { m_rs.MoveFirst(); });
}

void DataControl::MovePrevious()
{
    runOperation(ActionMovePrevious, Leave::Store, [this] { m_rs.MovePrevious(); });
}

void DataControl::MoveNext()
{
    runOperation(ActionMoveNext, Leave::Store, [this] { m_rs.MoveNext(); });
}

void DataControl::MoveLast()
{
    runOperation(ActionMoveLast, Leave::Store, [this] { m_rs.MoveLast(); });
}

void DataControl::setBookmark(const QByteArray& bookmark)
{
    runOperation(ActionBookmark, Leave::Store, [&] { m_rs.setBookmark(bookmark); });
}

void DataControl::FindFirst(const QString& criteria)
{
    runOperation(ActionFind, Leave::Store, [&] { m_rs.FindFirst(criteria); });
}

void DataControl::FindNext(const QString& criteria)
{
    runOperation(ActionFind, Leave::Store, [&] { m_rs.FindNext(criteria); });
}

void DataControl::FindPrevious(const QString& criteria)
{
    runOperation(ActionFind, Leave::Store, [&] { m_rs.FindPrevious(criteria); });
}

void DataControl::FindLast(const QString& criteria)
{
    runOperation(ActionFind, Leave::Store, [&] { m_rs.FindLast(criteria); });
}

void DataControl::Requery()
{
    runOperation(ActionClose, Leave::Store, [this] { m_rs.Requery(); });
}

void DataControl::AddNew()
{
    runOperation(ActionAddNew, Leave::Store, [this] {
        m_rs.AddNew();
        // Set only once AddNew has succeeded, yet inside the operation, so it already holds when
        // runOperation refills the controls.
        m_adding = true;
    });
}

// Deletes the row the user sees; a new record not yet stored just goes away.
void DataControl::Delete()
{
    requireRecordset();
    Busy busy(m_busy);
    const bool adding = m_adding;
    // Copied, as is m_adding, because leaving the record may change both while the steps below
    // must act on what the user saw.
    const QByteArray shown = m_shown;
    const auto placeOnShown = [&] {
        if (!isOn(shown))
            m_rs.setBookmark(shown);
    };
    // Puts the recordset on the shown row before Validate runs, so its handler sees the row to be
    // deleted. A failure is ignored here because the same placement is repeated, and reported,
    // before the delete.
    if (!adding && !shown.isEmpty()) {
        try {
            placeOnShown();
        } catch (const AppError&) {
        }
    }
    try {
        leaveRecord(ActionDelete, Leave::Drop);
    } catch (...) {
        emit Deleted(false);
        throw;
    }
    if (!adding) {
        try {
            // Without a shown row the recordset may still stand on some other one; throwing keeps
            // that one from being deleted.
            if (shown.isEmpty())
                throw db::err::Make(db::err::NoCurrentRecord, kSource);
            placeOnShown();
            m_rs.Delete();
        } catch (...) {
            fillControls();
            emit Deleted(false);
            throw;
        }
    }
    fillControls();
    emit Deleted(!adding);
    if (adding)
        emit Reposition();   // the row shown before the new record is back
}

void DataControl::Update()
{
    requireRecordset();
    if (!m_adding && !isDirty() && !editPending())
        throw db::err::Make(db::err::UpdateWithoutEdit, kSource);
    Busy busy(m_busy);
    // Cleared first, so a bookmark found afterwards must come from this store. Storing an existing
    // row leaves it empty, and then there is neither a move nor a Reposition.
    m_added.clear();
    leaveRecord(ActionUpdate, Leave::StoreAll);
    if (!m_added.isEmpty())
        showRecord(m_added);
}

void DataControl::UpdateRecord()
{
    requireRecordset();
    // Unlike Update, having nothing to store is no error here.
    if (!m_adding && !isDirty() && !editPending())
        return;
    Busy busy(m_busy);
    m_added.clear();
    if (!storeReported(Leave::StoreAll))
        throwCancelled();
    if (!m_added.isEmpty())
        showRecord(m_added);
}

void DataControl::UpdateControls()
{
    Busy busy(m_busy);
    discardEdits();
    fillControls();
}

bool DataControl::SaveIfDirty()
{
    if (!m_rs)
        return true;
    Busy busy(m_busy);
    try {
        leaveRecord(ActionUnload, Leave::StoreOrDrop);
    } catch (const AppError&) {
        return false;
    }
    return true;
}

bool DataControl::SaveAllIfDirty(QObject* owner)
{
    bool ok = true;
    if (!owner)
        return ok;
    // SaveIfDirty stands left of && so that it runs for every control: after a first refusal ok is
    // false, but the second control still gets its chance to store.
    for (DataControl* control : owner->findChildren<DataControl*>())
        ok = control->SaveIfDirty() && ok;
    return ok;
}

// A stored new record becomes the shown one.
void DataControl::showRecord(const QByteArray& bookmark)
{
    try {
        // If the new row cannot be reached, the controls show the row the recordset stands on.
        m_rs.setBookmark(bookmark);
    } catch (const AppError&) {
    }
    fillControls();
    emit Reposition();
}

// --- binding -------------------------------------------------------------------

void DataControl::bind(std::initializer_list<std::pair<QWidget*, const char*>> bindings)
{
    for (const auto& [widget, field] : bindings)
        bind(widget, QString::fromUtf8(field));
}

void DataControl::bind(QWidget* widget, const QString& field)
{
    if (!widget)
        return;
    DataBinding* b = findBinding(widget);
    if (b) {
        // A widget has at most one binding; binding it again changes the field and refills it,
        // dropping an edit in it.
        b->setField(field);
    } else {
        b = new DataBinding(this, widget, field);
        m_bindings.append(b);
        // Takes the binding off the list as soon as its widget dies. It is deleted later because
        // it is the receiver of the call still running.
        connect(widget, &QObject::destroyed, b, [this, b] {
            m_bindings.removeOne(b);
            b->deleteLater();
        });
    }
    limitBinding(b);
    fillBinding(b);
}

void DataControl::limitBinding(DataBinding* binding)
{
    // 0 means no limit. An updatable text field of size 50 gives 50; other types, read-only fields
    // and a missing recordset leave 0.
    int limit = 0;
    if (m_rs) {
        try {
            const db::Field field = m_rs.Fields(binding->field());
            if (field.Type() == db::dbText && field.DataUpdatable())
                limit = field.Size();
        } catch (const AppError&) {
            // An unknown field: filling the control reports it.
        }
    }
    binding->setTextLimit(limit);
}

void DataControl::unbind(QWidget* widget)
{
    if (DataBinding* b = findBinding(widget)) {
        m_bindings.removeOne(b);
        delete b;
    }
}

QString DataControl::boundField(const QWidget* widget) const
{
    const DataBinding* b = findBinding(widget);
    return b ? b->field() : QString();
}

DataBinding* DataControl::findBinding(const QWidget* widget) const
{
    for (DataBinding* b : m_bindings) {
        if (b->widget() == widget)
            return b;
    }
    return nullptr;
}
