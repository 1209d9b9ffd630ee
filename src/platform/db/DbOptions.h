#pragma once
// Numbers the data layer shares with its callers: recordset types and
// options, edit modes, query kinds and object attributes. The values are the
// ones stored texts and callers already use, so they are kept as numbers.

#include <QtGlobal>

namespace db {

enum RecordsetType : int {
    dbOpenTable = 1,        // a table by name; behaves as a dynaset
    dbOpenDynaset = 2,      // keyset over the query, editable where a key is known
    dbOpenSnapshot = 4,     // rows held in memory, read-only
    dbOpenForwardOnly = 8,  // treated as a snapshot
};

enum RecordsetOption : int {
    dbDenyWrite = 1,
    dbReadOnly = 4,         // open a dynaset read-only
    dbAppendOnly = 8,
    dbFailOnError = 128,    // Execute: a row the database refuses fails the whole statement
    dbSeeChanges = 512,
};

// Sort order and file version named when a database is created.
inline constexpr const char* dbLangGeneral = ";LANGID=0x0409;CP=1252;COUNTRY=0";
inline constexpr int dbVersion30 = 32;

enum EditModeType : int {
    dbEditNone = 0,
    dbEditInProgress = 1,
    dbEditAdd = 2,
};

enum QueryDefType : int {
    dbQSelect = 0,
    dbQAction = 240,
};

// Attribute flags of tables and fields.
inline constexpr qint32 dbSystemObject = qint32(0x80000002u);   // system table (any bit of the mask)
inline constexpr qint32 dbAutoIncrField = 16;                   // field: automatic number

} // namespace db
