#pragma once
// The depot's two own lists, managers and companies, as the depot form's
// buttons use them: a new entry stored at once under its default name, the
// delete of the current entry with its question, and the opening of a
// manager's or a security's web address.

#include "services/kit/WebAddress.h"

#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

namespace basDepotLists {

inline const QString kNewManager = QStringLiteral("Neuer Verwalter");
inline const QString kNewCompany = QStringLiteral("Neues Unternehmen");
// Opened when the list holds no entry and the user still wants the browser.
inline const QString kDefaultWebAddress = QStringLiteral("https://www.ecb.europa.eu/");

// Whether the list stands on one of its rows.
bool HasCurrentEntry(const db::Recordset& list);

// Adds a row with nameField = defaultName, saves it at once and makes it
// the current row. Raises what the database raises.
void NewEntry(db::Recordset& list, const QString& nameField, const QString& defaultName);

// "Keine Eintragungen gefunden." on an empty list; otherwise asks and, on
// Yes, deletes the current row and moves to the first. True when deleted.
bool DeleteCurrentEntry(db::Recordset& list);

using webaddress::WebAddressMissing;
// Only http and https addresses are opened from a record.
bool IsWebAddress(const QString& address);

// "URL aufrufen" and "Kursabfrage aufrufen...": the field's address, with
// the question when it is missing; the default address when the list has
// no record; a text that is no http(s) address is refused with a message.
void OpenWebAddress(const db::Recordset& list, const QString& field);

// A company's amount as its page shows it: a number in the named format
// "Currency"; an empty text stays empty, a text that is no number unchanged.
QString CompanyAmountText(const QString& text);

} // namespace basDepotLists
