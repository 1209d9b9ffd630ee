#pragma once
// Operations on a recordset handle's cursor, shared by the recordset's files.

#include "platform/db/RowStore.h"

#include <functional>

namespace db::detail {

inline const QString kRecordsetSource = QStringLiteral("Velunda.Recordset");

std::shared_ptr<Cursor> OpenCursor(std::shared_ptr<Connection> conn, const SourceDef& def);
// The same on a reader beside conn, on a thread of its own, while the
// RowsWaiting of this thread waits; for rows held in memory (a snapshot),
// which need their connection no more once read. nullptr where no
// RowsWaiting lives, conn has a transaction open, or the rows cannot be
// read there: the caller opens them on conn.
std::shared_ptr<Cursor> OpenCursorBeside(const std::shared_ptr<Connection>& conn, const SourceDef& def);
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
