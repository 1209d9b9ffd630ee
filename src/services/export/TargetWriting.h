#pragma once
// What the target writers share: the error they raise, the temporary file
// beside the target that is moved over it at the end, the reading of
// values, and the notes on what a writer had to change to fit the format.
// Each writer has a file of its own (DbaseTarget.cpp, ParadoxTarget.cpp,
// ...); WriteTarget in ExportTargets.cpp picks it by the format.

#include "services/export/ExportTargets.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFileDevice>
#include <QString>
#include <QTime>
#include <QVariant>

#include <cmath>

namespace exporting::detail {

inline const QString kSource = QStringLiteral("Velunda.Export");

[[noreturn]] void cannotWrite(const QString& path, const QString& detail = QString());
// The same with the reason the system gave (an errno value), said to the user.
[[noreturn]] void cannotWriteBecause(const QString& path, int error);
// The same for a file written through Qt: the reason read from its error,
// else the system's error just after the failure (error), else what the
// folder and the process's limits tell.
[[noreturn]] void cannotWriteFile(const QString& path, const QFileDevice& file, int error = 0);
// The same where the writer kept the system's error of its first failed
// write (error; 0 when none was kept): that reason, else what the folder
// and the process's limits tell, else none (detail for the log).
[[noreturn]] void cannotWriteAfter(const QString& path, int error, const QString& detail = QString());
// Why writes into the folder fail where the writer lost the system's word:
// a disk mounted read-only (EROFS), no room left on it (ENOSPC) or a limit
// on the size of this process's files (EFBIG); 0 when none holds.
int LikelyWriteError(const QString& folder);
// Whether error is one a disk or the system gives for a write (no room, a
// read-only disk, a limit, a failing device), not one of a library's own.
bool IsDiskError(int error);

// A file beside the target, written first and moved over it at the end.
QString tempBeside(const QString& path, const QString& suffix);
// Replaces target by temp in one step; temp is removed when that fails.
void moveOver(const QString& temp, const QString& target);

// Runs the writer's last step through rows.finish, else in place.
void finishFile(const Rows& rows, const std::function<void()>& step);

// The date of a date or date-and-time value, without a local-time look-up.
inline QDate dateOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
}

inline QTime timeOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? QTime(0, 0) : v.toDateTime().time();
}

inline bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// A number of no finite value, as a database written before the import
// refused them may hold: it goes out as its text ("inf", "-inf", "nan"),
// never as a number, which readers of the formats refuse or take for
// another.
inline bool isNonFinite(const QVariant& v)
{
    return (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) && !std::isfinite(v.toDouble());
}
inline QString nonFiniteText(const QVariant& v)
{
    return QString::number(v.toDouble());
}

// The text in the tables' code page 1252; a text with characters the code
// page lacks (written as "?") is counted.
QByteArray encodeCounting(const QString& text, WriteNotes& notes);
// A text cut to a field of width characters.
void noteCut(WriteNotes& notes, int width);
// A number rounded to places decimal places.
void noteRounded(WriteNotes& notes, int places);
// A number the format's number field cannot hold, its field left empty.
void noteLeftEmpty(WriteNotes& notes);

// The writers, one for each kind of target; false when the target exists
// and the user keeps it.
bool writeDatabase(const Target& target, const Rows& rows, const AskReplace& ask);
bool writeDbf(const Target& target, const Rows& rows, const AskReplace& ask, WriteNotes& notes);
bool writeParadox(const Target& target, const Rows& rows, const AskReplace& ask, WriteNotes& notes);
bool writeXlsx(const Target& target, const Rows& rows, const AskReplace& ask);
bool writeCsv(const Target& target, const Rows& rows, const AskReplace& ask);
bool writeOdbc(const Target& target, const Rows& rows, const AskReplace& ask);

} // namespace exporting::detail
