#pragma once
// The readers of the import sources trust more of what a file says about
// itself than a damaged file deserves: a library can crash on it, a workbook
// can unpack to gigabytes, a table can keep a reader busy for minutes. Every
// source but a database of the program's own format is therefore read in a
// short-lived child process, the helper program velunda_sourcereader of the
// program folder, under limits of time and memory; a child that crashes or
// runs past its limits leaves the program as it was, and the source is
// refused: as damaged, or, once the child has spent its processor time, as
// too large or too costly to read (a sound file on a slow machine meets
// that limit as a damaged one that keeps a reader busy does). A child
// ended from outside (killed by the user or the system) refuses nothing:
// the reading is said to have been ended so, the file is not judged, and
// it is read again when asked for. A database of the program's own format is checked by
// SQLite itself; it is opened, or repaired, on a thread beside the window.
//
// The helper's limits grow with the file it reads, so a damaged small file
// that keeps a reader busy is refused within seconds, and a large one is
// read to its end. It starts with an
// environment of its own, the same on every machine: what a library reads
// does not depend on the user's language settings.

#include "exchange/ImportSource.h"
#include "platform/shell/LimitedProcess.h"

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>

namespace exchange {

inline constexpr const char* SourceReaderProgram = "velunda_sourcereader";

// How long and with how much memory one request of the helper may run at
// most, whatever the file's size, and how much it may answer at least.
shell::ProcessLimits SourceReaderLimits();
// Replaces them (tests shorten them); answers the previous limits.
shell::ProcessLimits SetSourceReaderLimits(const shell::ProcessLimits& limits);
// The limits of one request for a file of that many bytes (a table's file
// with its memo file).
shell::ProcessLimits SourceReaderLimits(qint64 sourceBytes);

// The environment the helper starts with, "NAME=value" each.
QStringList SourceReaderEnvironment();

// Tests start a stand-in of their own instead of the helper: the program
// and the arguments put before the request's; an empty program: the helper.
void SetSourceReaderCommand(const QString& program, const QStringList& leadingArguments);

// While one lives (on the thread of the windows), every source is read beside
// the windows: they repaint and a progress window with "Abbrechen" shows that
// the source is read, over the window named (that of the latest one living).
// "Abbrechen" ends the helper at once; the read then fails with
// db::err::ActionCancelled, and nothing of it is kept.
class SourceReadingWindow {
public:
    explicit SourceReadingWindow(QWidget* window);
    ~SourceReadingWindow();
    SourceReadingWindow(const SourceReadingWindow&) = delete;
    SourceReadingWindow& operator=(const SourceReadingWindow&) = delete;
    QWidget* window() const { return m_window; }

private:
    QPointer<QWidget> m_window;
};

// Opens the source in the helper, which lists its tables; a table's fields
// are read there from its header when asked for, its rows when they are
// read, and handed on as they come, a few megabytes at a time, so the
// program's memory does not grow with the table. damaged: the German
// refusal when the helper does not come back with an answer; %1 is the
// file's path, or the table's name where each table is a file of the
// folder (tablesAreFiles).
std::unique_ptr<ImportSource> OpenIsolatedSource(const QString& type, const QString& name, const QString& damaged,
                                                 bool tablesAreFiles);

// Runs work as a read of the source shown (a path or a table's name): on a
// thread beside the windows with the progress window where a
// SourceReadingWindow lives, here otherwise. work ends soon once the flag is
// set; the read then fails with db::err::ActionCancelled.
void ReadBesideWindow(const QString& shown, const std::function<void(const std::atomic_bool& cancel)>& work);

// Opens the source in this process, as the helper does.
std::unique_ptr<ImportSource> OpenSourceHere(const QString& type, const QString& name);

// The helper's side: answers the request its arguments name (the tables;
// the fields of a table; the rows of a table's fields, named after it) on
// standard output and returns the exit code.
int AnswerSourceRequest(const QStringList& arguments);

} // namespace exchange
