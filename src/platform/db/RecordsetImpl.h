#pragma once
// Operations on a recordset handle's cursor, shared by the recordset's files.

#include "platform/db/RowStore.h"

#include <functional>

namespace db::detail {

inline const QString kRecordsetSource = QStringLiteral("Velunda.Recordset");

std::shared_ptr<Cursor> OpenCursor(std::shared_ptr<Connection> conn, const SourceDef& def);
// Runs work with a reader beside conn (a connection of its own to the same
// file, read only), on a thread of its own, while the RowsWaiting of this
// thread waits. False where no RowsWaiting lives, conn has a transaction
// open, sql names what only conn knows (its temporary views), the reader
// does not open, or work throws there: the caller then undoes what work
// left and does it on conn, which says what fails. Until it returns,
// nothing else may use what work changes.
bool RunBeside(const std::shared_ptr<Connection>& conn, const QString& sql,
               const std::function<void(const std::shared_ptr<Connection>&)>& work);
// Opens a new store over the same source and puts the cursor on its first row.
void Reopen(Cursor& c);

const Cell* CurrentRow(Cursor& c);          // 3021 / 3167
void CancelEdit(Cursor& c);
void PlaceOn(Cursor& c, qint64 slot);       // OnRow, BeforeFirst or AfterLast by range
void PlaceFirst(Cursor& c);

QVariant ReadField(Cursor& c, int col);
void WriteField(Cursor& c, int col, const QVariant& value);
int FieldOrThrow(const RowStore& s, const QString& name);

void BeginEdit(Cursor& c);
void BeginAdd(Cursor& c);
void Store(Cursor& c);
void DeleteCurrent(Cursor& c);

// Whether a name is one of the store's text columns (compared the German way).
std::function<bool(const QString&)> TextColumns(RowStore& s);
// Appends a filter's values to params, each under a name not yet bound there;
// returns the renaming for the filter's text.
std::function<QString(const QString&)> AddFilterValues(ParamValues& params, const ParamValues& values);

enum class FindKind { First, Next, Previous, Last };
void Find(Cursor& c, const QString& criteria, FindKind kind);

} // namespace db::detail
