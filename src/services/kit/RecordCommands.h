#pragma once
// The record commands of the main window and the frame window (first,
// previous, next, last, new entry, delete, save) as one core: a table of
// command words and operations, run with the hourglass and the shared
// answers to the errors a command can meet. Each window builds its table
// from the operations below and hands in what the command works on.

#include <QList>
#include <QString>

#include <functional>

class DataControl;
class QWidget;

namespace RecordCommands {

struct Context {
    QWidget* form = nullptr;       // the active form: its members are found by name
    DataControl* data = nullptr;   // the data control the command moves
    QString caption;               // title of the messages
};

using Operation = std::function<void(const Context&)>;
struct Command {
    QString word;
    Operation run;
};
using Table = QList<Command>;

// Runs the command of that word (compared exactly; other words do nothing).
// An error ends the command and gets its answer (AnswerError).
void Run(const Table& table, const QString& word, const Context& context);
void AnswerError(const QString& word, int number, const Context& context);

// "First", "Previous", "Next", "Last" and "Update".
Table MovesAndUpdate();

// The form's member of that name, or error 438.
QWidget* Member(QWidget* form, const char* name);
DataControl* FormData(QWidget* form);
// The recordset's record count; error 91 without a recordset.
int RecordCount(const DataControl* data);

// A form's delete check refusing the delete: the action is cancelled, and
// the data control remembers it until its next command, whose answer to the
// cancel (3426) then leaves the shown values as they are.
void RefuseDelete(DataControl* data, int& action);
// Whether a delete on the data control was refused since its last command
// began.
bool DeleteRefused(const DataControl* data);

// The shown values saved (when there are records) and reloaded.
void SaveShown(const Context& context);
// Asks, then deletes the current record and moves to the first. Answered
// No: declinedText, when given, is shown.
void AskAndDelete(const Context& context, const QString& declinedText = QString());
// On page `page`: a record titled `title` saved at once, made current, its
// title selected.
void AddTitledRecord(QWidget* form, int page, const QString& title = QStringLiteral("Neueintrag"));
// A drive of today with the registration "?".
void AddDrive(QWidget* form);

inline const QString NoNavigation = QStringLiteral("Navigation auf diesem Formular nicht möglich.");
inline const QString NoEntries = QStringLiteral("Noch keine Eintragungen vorhanden.");

} // namespace RecordCommands
