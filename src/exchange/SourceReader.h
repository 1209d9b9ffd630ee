#pragma once
// The libraries that read .xls workbooks and the older engine's database
// files trust what a file says about itself: a damaged one can crash them
// or keep them reading for ever. Such sources are read in a short-lived
// child process, the helper program velunda_sourcereader of the program
// folder, under limits of time and memory; a child that crashes or runs
// past its limits leaves the program as it was, and the source is refused
// as damaged. The other readers check their files themselves and read in
// the program.

#include "exchange/ImportSource.h"
#include "platform/shell/LimitedProcess.h"

namespace exchange {

inline constexpr const char* SourceReaderProgram = "velunda_sourcereader";

// How long and with how much memory one request of the helper may run.
shell::ProcessLimits SourceReaderLimits();
// Replaces them (tests shorten them); answers the previous limits.
shell::ProcessLimits SetSourceReaderLimits(const shell::ProcessLimits& limits);

// Opens the source in the helper, which lists its tables; fields and rows
// are read there again on each request. damaged: the German refusal when
// the helper does not come back with an answer; %1 is the file's path, or
// the table's name where each table is a file of the folder (tablesAreFiles).
std::unique_ptr<ImportSource> OpenIsolatedSource(const QString& type, const QString& name, const QString& damaged,
                                                 bool tablesAreFiles);

// Opens the source in this process, as the helper does.
std::unique_ptr<ImportSource> OpenSourceHere(const QString& type, const QString& name);

// The helper's side: answers the request its arguments name (tables,
// fields of a table, rows of a table's fields) on standard output and
// returns the exit code.
int AnswerSourceRequest(const QStringList& arguments);

} // namespace exchange
