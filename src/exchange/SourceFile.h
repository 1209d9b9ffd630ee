#pragma once
// The one way the import readers accept a file to read: it must be a
// regular file (symbolic links followed) that is not empty. A FIFO, device
// or socket would block the reader or never end; an empty file holds no
// table, and a database library would take it for an empty database.

#include <QString>

namespace exchange {

enum class FileKind { Missing, Regular, Empty, Other };

FileKind KindOfFile(const QString& path);

// Throws AppError with a German text unless path is a regular file with
// content; shown names the file in the text, missing is the text for a
// file that is not there (%1: shown).
void RequireSourceFile(const QString& path, const QString& shown, const QString& missing);

// "… ist zu groß für den Import (mehr als …)." with the limit named.
QString TooLargeFileText(const QString& shown, const QString& limit);
// A count with German thousands separators.
QString GermanCount(qint64 count);

} // namespace exchange
