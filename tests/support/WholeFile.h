#pragma once
// A file that another process or a poll waits for (a process number, a
// mark that says "go on") is written whole: into a temporary file beside it
// that is then renamed into place, so whoever looks sees either no file or
// all of its bytes, never one created and still empty however busy the
// machine is.

#include <QByteArray>
#include <QString>

// Writes bytes to path whole, replacing a file there; false on an error
// (nothing is left at path then but what stood there before).
bool WriteWhole(const QString& path, const QByteArray& bytes);
