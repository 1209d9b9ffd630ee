#pragma once
// DataControl: one recordset shown in the controls bound to its fields.
//
// A form binds its controls to fields (bind) and gives the control a
// recordset, either by opening its RecordSource (Refresh) or by assigning
// one opened elsewhere (setRecordset). The controls then show the current
// row. An edit made in a bound control, by the user or by code, makes the
// shown record dirty; the record is stored before the control moves to
// another row, adds, re-reads, takes another recordset or its form unloads.
// Only the controls that changed are written, in their field's type.
//
// Moves and writes of the shown record go through this class's own methods
// (MoveNext, AddNew, Delete, setBookmark ...): moving Recordset() directly
// bypasses storing, Validate and Reposition. A dirty record is never written
// to any row but the one its controls were filled from: when the recordset
// was moved behind the control's back, the edits still go to their own row.
//
// Events (direct connections only; the handler may change the arguments):
//  - Validate(Action, Save) before an operation: Action is one of the
//    Action codes below, Save is -1 when bound controls changed, else 0.
//    Action = 0 cancels: the operation throws AppError 3426 to its caller.
//    Save = 0 drops the edits instead of storing them. During Validate a
//    dirty record is already in edit mode, so a handler may set fields of
//    Recordset(); they are stored with the controls.
//  - Reposition() after every move, after AddNew, after a new record was
//    stored by Update or UpdateRecord (it becomes the shown one), and after
//    a recordset was installed (Refresh, Requery, setRecordset; also when
//    it is empty). Not after Delete: the caller moves on from there.
//  - Error(DataErr, Response) when storing the record or opening the source
//    fails. Response stays 1 to show the engine's message (Dialogs::MsgBox);
//    a form that shows its own box sets it to 0. The record stays dirty,
//    nothing is written, and the operation throws AppError 3426. Only a
//    closing form (SaveIfDirty) drops the refused edits after the message,
//    so it can still close.
// Errors of the operation itself (3021 past the end, 3027 read-only, a
// refused delete) reach the caller unchanged.
//
// With no current row (empty set, before the first or after the last row,
// a deleted row) the controls are cleared; edits typed then have no record
// to go to and are dropped, never stored elsewhere. The same holds for edits
// of a row that was deleted meanwhile. A row written through another handle
// (a grid, a clone) is shown again unless its controls hold edits.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <utility>

class QWidget;
class DataBinding;

class DataControl : public QObject {
    Q_OBJECT
public:
    enum Action {
        ActionCancel = 0,
        ActionMoveFirst = 1,
        ActionMovePrevious = 2,
        ActionMoveNext = 3,
        ActionMoveLast = 4,
        ActionAddNew = 5,
        ActionUpdate = 6,
        ActionDelete = 7,
        ActionFind = 8,
        ActionBookmark = 9,
        ActionClose = 10,
        ActionUnload = 11,
    };

    explicit DataControl(QObject* parent = nullptr);
    DataControl(const QString& name, QObject* parent);
    ~DataControl() override;

    // --- source -------------------------------------------------------------
    QString DatabaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& path);
    QString RecordSource() const { return m_recordSource; }
    void setRecordSource(const QString& source);   // saved query, table or SQL
    int RecordsetType() const { return m_recordsetType; }
    void setRecordsetType(int type);               // db::dbOpenDynaset (default), dbOpenSnapshot ...

    // The database named by DatabaseName (opened on first use).
    db::Database Database();
    // Opens RecordSource from DatabaseName and shows its first row.
    void Refresh();
    // Puts Refresh off until a list filled from this control first needs
    // its rows (a list on a page not shown yet); Refresh or setRecordset
    // before that makes it unneeded.
    void RefreshOnFirstUse();
    // The Refresh put off, now; nothing when none is waiting.
    void RefreshIfPutOff();

    db::Recordset Recordset() const { return m_rs; }
    // Installs a recordset opened elsewhere (a clone, a filtered set ...) and
    // shows its current row, or its first row when it has none.
    void setRecordset(const db::Recordset& recordset);

    // --- the shown record ---------------------------------------------------
    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();
    void setBookmark(const QByteArray& bookmark);
    void FindFirst(const QString& criteria);
    void FindNext(const QString& criteria);
    void FindPrevious(const QString& criteria);
    void FindLast(const QString& criteria);
    void Requery();                 // re-reads the recordset and shows its first row
    void AddNew();                  // a new, empty record; stored when left or by Update
    void Update();                  // stores the record (after Validate); 3020 when nothing to store
    void Delete();                  // deletes the current row; the controls are cleared

    // Stores the bound controls into the current record, without Validate.
    void UpdateRecord();
    // Shows the current record again, dropping edits and a pending AddNew.
    void UpdateControls();
    // For a closing form: Validate with ActionUnload, then stores a dirty
    // record. False when the handler cancelled or the store failed (the
    // form should then stay open so the edits are not lost).
    bool SaveIfDirty();
    // SaveIfDirty on every DataControl below owner; false when one refused.
    static bool SaveAllIfDirty(QObject* owner);

    // db::dbEditNone, dbEditInProgress (controls changed or an edit is
    // pending) or dbEditAdd (a new record is shown).
    int EditMode() const;
    bool isDirty() const;

    // --- binding ------------------------------------------------------------
    // Binds a QLineEdit, QPlainTextEdit, QTextEdit, QLabel, QCheckBox,
    // QDateEdit or a BoundControl to a field (error 5 for anything else).
    // A line edit (or the typing part of an editable combo) bound to a text
    // field takes at most the field's size in characters; a memo field or
    // one without a size sets no limit.
    // Text shows dates as "dd.MM.yyyy" and numbers in German form; on store
    // the text is converted by the field's type ("" is Null for non-text
    // fields). A QDateEdit shows a Null date as its minimum date (give it a
    // specialValueText to show that blank) and stores its minimum date as
    // Null. A check box stores True/False.
    void bind(QWidget* widget, const QString& field);
    // A form's table of bindings: each widget to its field, in this order.
    void bind(std::initializer_list<std::pair<QWidget*, const char*>> bindings);
    void unbind(QWidget* widget);
    QString boundField(const QWidget* widget) const;
    // The bound control shows its field's stored value of the shown record
    // again, its edit dropped; the other controls keep theirs.
    void ShowStoredValue(QWidget* widget);

signals:
    void Validate(int& Action, int& Save);
    // After Delete: true when the row was deleted, false when it failed or
    // only a new record was dropped. Validate may have cancelled it before.
    void Deleted(bool deleted);
    void Reposition();
    void Error(int DataErr, int& Response);
    // Another recordset was installed (Refresh, setRecordset, Requery).
    void RecordsetChanged();

private:
    friend class DataBinding;

    // What happens to the edits of the shown record before an operation.
    enum class Leave {
        Store,          // store a dirty record; a new record nobody typed into is dropped
        StoreAll,       // store a pending new record or edit even when no control changed
        StoreOrDrop,    // as Store, but a failed store drops the edits (a closing form)
        Drop,           // drop the edits (the record is about to be deleted)
    };

    void requireRecordset() const;
    void leaveRecord(int action, Leave how);
    void runOperation(int action, Leave how, const std::function<void()>& op, bool reposition = true);
    bool prepareEdit();
    bool storeReported(Leave how);
    void store();
    void writeControls(db::Recordset& target);
    void discardEdits();
    bool editPending() const;
    void install(const db::Recordset& recordset);
    void fillControls();
    void fillBinding(DataBinding* binding);
    void limitBinding(DataBinding* binding);
    void showRecord(const QByteArray& bookmark);
    bool onShownRow() const;
    bool isOn(const QByteArray& bookmark) const;
    bool hasShownRow() const { return !m_shown.isEmpty(); }
    void markClean();
    void reportError(const AppError& error);
    [[noreturn]] void throwCancelled() const;
    void watchRecordset();
    void recordChangedElsewhere(int row);
    void recordsetReset();
    DataBinding* findBinding(const QWidget* widget) const;

    QString m_databaseName;
    QString m_recordSource;
    int m_recordsetType;
    db::Database m_db;
    db::Recordset m_rs;
    QByteArray m_shown;             // bookmark of the row the controls show; empty for none
    bool m_adding = false;          // the controls show a new record started by AddNew
    bool m_refreshPutOff = false;   // RefreshOnFirstUse: the first list that needs rows opens the source
    QByteArray m_added;             // bookmark of the new record the last store added
    bool m_filling = false;
    int m_busy = 0;                 // inside an operation of ours
    int m_validating = 0;
    QList<DataBinding*> m_bindings;
    QMetaObject::Connection m_watchChanged;
    QMetaObject::Connection m_watchReset;
};
