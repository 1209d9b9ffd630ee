#pragma once
// Rules of the address book that do not need its form: the letter head, the
// web address a homepage opens, the reminder switch and question, the
// selection lists and the values they hand to their queries.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>

#include <optional>

namespace db {
class Database;
}

namespace basAdressen {

// The 39 items of the two first-letter lists: "A" to "Z", "Ä", "Ö", "Ü",
// then "1" to "9" and "0".
QStringList LetterItems();
// "Januar" to "Dezember".
QStringList MonthItems();
// The text recorded as the month parameter's value: the number after one
// blank, where a sign would stand (" 3" for March).
QString MonthParamText(qint16 month);

// The letter head of an address (fields by name, Null or missing fields add
// nothing): salutation; title, first and last name; street; an empty line;
// postcode and town; an empty line. Every line ends with CR LF.
QString LetterHeadText(const QVariantHash& address);

// Puts the letter head on the clipboard as plain text, then starts the word
// processor (ExternalApps/PathToWordprocApp, the whole value one command
// line) without waiting for it. A missing or wrong path starts nothing and
// says nothing: the letter head stays on the clipboard.
void LetterHeadToWordProcessor(const QVariantHash& address);

// The address the browser is given for a homepage field: only http and
// https addresses with a host; "http://" is put in front of an address
// without a scheme. Nothing for an empty field, a bare scheme or any other
// scheme (file, javascript, mailto ...).
std::optional<QString> HomepageToOpen(const QVariant& url);

// The stored reminder switch reads as on unless it reads as false: a missing
// value or one that is no truth value counts as on.
bool ReminderSwitchOn(const QVariant& stored);
// Reads InternalKeys/ReminderAtStartup.
bool ReminderSwitchOn();
// Stores "True" or "False" as InternalKeys/ReminderAtStartup.
void StoreReminderSwitch(bool on);
// The number of tasks due for follow-up (qryTasks_Reminder): the count the
// reminder check asks about. 0 when the query cannot be read; the failure
// is recorded.
qint64 DueTaskCount(const db::Database& database);
// The question of the reminder check for that many due tasks.
QString ReminderQuestion(qint64 dueTasks);

// Opens the homepage of the current address in the browser. hasAddress:
// the address list holds a record. Asks first when the field holds no
// address; opens only http and https addresses and says when a field holds
// something else. Without any address there is no page to open.
void OpenHomepage(const QVariant& url, bool hasAddress);

} // namespace basAdressen
