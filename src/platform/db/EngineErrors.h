#pragma once
// Numbered database errors with their German texts, and the list of the
// errors of the last failing call that a form can show.

#include "platform/AppError.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

struct EngineError {
    int Number = 0;
    QString Source;
    QString Description;
};

namespace err {
inline constexpr int InvalidArgument = 3001;
inline constexpr int TableExists = 3010;
inline constexpr int ObjectExists = 3012;
inline constexpr int UpdateWithoutEdit = 3020;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int DuplicateKey = 3022;
inline constexpr int FileNotFound = 3024;
inline constexpr int DiskFull = 3026;
inline constexpr int ReadOnly = 3027;
inline constexpr int NoTransaction = 3034;
inline constexpr int DiskError = 3043;
inline constexpr int InvalidPath = 3044;
inline constexpr int NotADatabase = 3049;
inline constexpr int FolderReadOnly = 3050;  // the file or its folder refuses the files kept beside it
inline constexpr int CannotOpen = 3051;      // no permission to read the file or its folder
inline constexpr int TooFewParameters = 3061;
inline constexpr int SelectNotExecutable = 3065;
inline constexpr int UnknownField = 3070;
inline constexpr int SyntaxInExpression = 3075;
inline constexpr int UnknownTable = 3078;
inline constexpr int InvalidStatement = 3129;
inline constexpr int SyntaxInInsert = 3134;
inline constexpr int SyntaxInSelect = 3141;
inline constexpr int SyntaxInUpdate = 3144;
inline constexpr int InvalidBookmark = 3159;
inline constexpr int FieldTooSmall = 3163;       // a text longer than its field
inline constexpr int FieldNotUpdatable = 3164;
inline constexpr int RecordDeleted = 3167;
inline constexpr int ForeignKey = 3201;
inline constexpr int DatabaseExists = 3204;
inline constexpr int Locked = 3218;
inline constexpr int InvalidOperation = 3219;
inline constexpr int ItemNotFound = 3265;
inline constexpr int NotNull = 3314;
inline constexpr int ValidationRule = 3317;
inline constexpr int ObjectInvalid = 3420;
inline constexpr int ActionCancelled = 3426;
inline constexpr int EngineFailure = 3000;   // anything the database reports that has no number of its own

// The German text of an error; %1, %2 in it are filled from args in one
// pass, so a value that itself holds "%1" is shown as it is.
QString Text(int number, const QStringList& args = {});

// Builds the exception for a number (text from Text()), appending detail
// (e.g. the database's own message) in parentheses when given.
AppError Make(int number, const QString& source, const QStringList& args = {}, const QString& detail = {});

// The error for an SQLite result code that concerns the file as a whole
// (locked, read-only, full, unreadable, failing, damaged) of the database at
// path; 0 when the code is of another kind.
int FileErrorNumber(int resultCode);

// Whether an error means the database refuses every write for now (locked,
// read-only, full, failing), so that trying the next row is pointless.
bool RefusesAllWrites(int number);
} // namespace err

// The engine-wide list of the errors of the last failing database call
// (empty when none has failed yet, or after Clear()).
QList<EngineError> LastEngineErrors();
void ClearEngineErrors();

} // namespace db
