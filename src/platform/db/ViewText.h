#pragma once
// Views in the file name only SQLite's built-in collations, so any SQLite
// tool (Debian's sqlite3, a backup script) can run every one of them. Where a
// saved query sorts or compares text the German way ("COLLATE DE"), its view
// in the file is written "COLLATE NOCASE /*DE*/": the nearest built-in order,
// marked. Each connection of the program then makes a temporary view of the
// same name with the German order restored; temporary views come first when
// a statement names a view, so the program sees the German form everywhere
// (its own statements, reports, views reading views) while the file holds
// the portable one. The saved-query catalogue keeps the text as written.

#include "platform/db/Database.h"

#include <QString>

namespace db {

// "COLLATE DE" written with the built-in collation and its mark.
QString PortableViewText(const QString& sql);

// The marked built-in collation turned back into "COLLATE DE".
QString GermanViewText(const QString& sql);

// Rewrites every view of the file that still names the program's collation
// in its portable form (files made before views were written so); returns
// how many were rewritten.
int MendStoredViews(const Database& database);

namespace detail {

struct Connection;

// Drops and makes anew the connection's German views of the file's views:
// every view with a marked collation and every view that reads one.
void RebuildGermanViews(Connection& c);

// The German view of one view just stored (and of the views reading it),
// when it needs one.
void AddGermanView(Connection& c, const QString& name);

// Drops the German view of that name, if there is one.
void DropGermanView(Connection& c, const QString& name);

// Drops every German view of the connection.
void DropGermanViews(Connection& c);

} // namespace detail

} // namespace db
