#pragma once
// Shared variables of the cash book.

#include <QtGlobal>

namespace cashbook {

// The kind of new entry last chosen: 0 none or cancelled, 1 income, 2 expense.
// Written by the main window's new-entry request and frmAskNewEntryOrExpense.
inline qint16 giNewEntryKind = 0;

} // namespace cashbook
