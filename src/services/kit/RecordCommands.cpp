/*
 * Runs record commands found by their word in a table and answers the errors they throw. Run
 * clears the mark of an earlier refused delete, shows the hourglass, calls the operation, and
 * turns an AppError into a message or passes it to AnswerError. The mark is a property on the
 * form's data control, which is how RefuseDelete, Run and AnswerError share it. Lookups throw 438
 * for a missing member and 91 for a missing recordset, so operations can use the results
 * unchecked.
 */
#include "services/kit/RecordCommands.h"

#include "services/settings/basConstants.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Vb.h"

#include <QDateTime>
#include <QLineEdit>

namespace RecordCommands {

namespace {

// Searches the form's children at every depth. A null form, an unknown name and a child of another
// type all end in error 438, which AnswerError turns into the message that navigation is not
// possible.
template <class T>
T* member(QWidget* form, const char* name)
{
    T* found = form ? form->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        throw AppError(438, QStringLiteral("Objekt unterstützt diese Eigenschaft oder Methode nicht"));
    return found;
}

// A null control and a control without a recordset count as the same error, 91, for which
// AnswerError does nothing.
db::Recordset required(const DataControl* control)
{
    const db::Recordset rs = control ? control->Recordset() : db::Recordset();
    if (!rs)
        throw AppError(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"));
    return rs;
}

// The step is captured by value, since the operation lives on in the table after this call. On an
// empty recordset it returns without moving and without a message.
Operation move(int which)
{
    return [which](const Context& c) {
        if (required(c.data).RecordCount() == 0)
            return;
        switch (which) {
        case 0: c.data->MoveFirst(); break;
        case 1: c.data->MovePrevious(); break;
        case 2: c.data->MoveNext(); break;
        default: c.data->MoveLast(); break;
        }
    };
}

// Unlike SaveShown, this tells the user when there is nothing to save. If UpdateRecord throws, the
// reload here is skipped and the error goes to Run.
void update(const Context& c)
{
    if (required(c.data).RecordCount() > 0)
        c.data->UpdateRecord();
    else
        Dialogs::MsgBox(NoEntries, Msg::Information, c.caption);
    c.data->UpdateControls();
}

} // namespace

QWidget* Member(QWidget* form, const char* name) { return member<QWidget>(form, name); }
DataControl* FormData(QWidget* form) { return member<DataControl>(form, "datPando"); }
int RecordCount(const DataControl* data) { return required(data).RecordCount(); }

Table MovesAndUpdate()
{
    return {{QStringLiteral("First"), move(0)},
            {QStringLiteral("Previous"), move(1)},
            {QStringLiteral("Next"), move(2)},
            {QStringLiteral("Last"), move(3)},
            {QStringLiteral("Update"), update}};
}

namespace {
constexpr char kDeleteRefused[] = "velundaDeleteRefused";

// Unlike FormData, this gives null where the control is missing. Run calls it outside its try
// block and AnswerError while answering an error, so it must not throw.
DataControl* formData(const Context& c)
{
    return c.form ? c.form->findChild<DataControl*>(QStringLiteral("datPando")) : nullptr;
}
} // namespace

void RefuseDelete(DataControl* data, int& action)
{
    if (data)
        data->setProperty(kDeleteRefused, true);
    action = DataControl::ActionCancel;
}

bool DeleteRefused(const DataControl* data)
{
    return data && data->property(kDeleteRefused).toBool();
}

void Run(const Table& table, const QString& word, const Context& context)
{
    // Cleared before each command, so that a delete refused earlier cannot change how error 3426
    // from this one is answered.
    if (DataControl* data = formData(context))
        data->setProperty(kDeleteRefused, false);
    MousePointer::Set(MousePointer::Hourglass);
    try {
        for (const Command& command : table) {
            if (command.word == word) {
                command.run(context);
                break;
            }
        }
    } catch (const AppError& e) {
        // Reset before the messages, so that they do not appear under the hourglass.
        MousePointer::Set(MousePointer::Default);
        // A write the database refuses (locked, read-only, full) would
        // otherwise end without a word while nothing is stored.
        if (word == QLatin1String("Delete") && db::err::RefusesAllWrites(e.number()))
            Dialogs::MsgBox(QStringLiteral("Der Eintrag konnte nicht gelöscht werden:\r") + e.text(), Msg::Exclamation,
                            context.caption);
        else if (db::err::RefusesAllWrites(e.number()))
            Dialogs::MsgBox(e.text(), Msg::Exclamation, context.caption);
        else
            AnswerError(word, e.number(), context);
    }
    MousePointer::Set(MousePointer::Default);
}

void SaveShown(const Context& c)
{
    if (required(c.data).RecordCount() > 0)
        c.data->UpdateRecord();
    c.data->UpdateControls();
}

void AskAndDelete(const Context& c, const QString& declinedText)
{
    const int answer = Dialogs::MsgBox(QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?"),
                                       Msg::Question + Msg::YesNo, c.caption);
    if (answer == Msg::Yes) {
        // An error thrown by Delete skips the move and goes to the caller; under Run it gets its
        // answer there.
        c.data->Delete();
        c.data->MoveFirst();
    } else if (!declinedText.isEmpty()) {
        Dialogs::MsgBox(declinedText, Msg::Information, c.caption);
    }
}

void AddDrive(QWidget* form)
{
    member<SSTab>(form, "SSTab1")->setTab(1);
    auto* data = member<DataControl>(form, "datPando");
    db::Recordset rs = required(data);
    // The record is written through the recordset and not through the form's controls; the
    // MoveLast at the end then moves the data control.
    rs.AddNew();
    // Taken once for all four fields, so date and time belong to the same moment even around
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    rs.Fields(QStringLiteral("KfzZeichen")).setValue(QStringLiteral("?"));
    for (const char* day : {"Abreise", "Ankunft"})
        rs.Fields(QString::fromLatin1(day)).setValue(vb::Format(now.date(), QStringLiteral("Short Date")));
    for (const char* time : {"AbreiseZeit", "AnkunftZeit"})
        rs.Fields(QString::fromLatin1(time)).setValue(vb::Format(now, QStringLiteral("Short Time")));
    rs.Update();
    data->MoveLast();
}

void AddTitledRecord(QWidget* form, int page, const QString& title)
{
    member<SSTab>(form, "SSTab1")->setTab(page);
    auto* data = member<DataControl>(form, "datPando");
    data->UpdateControls();
    // The title has to go into the box between AddNew and Update, so that it is saved with the new
    // record and not written over the one shown before.
    data->AddNew();
    auto* titleBox = member<QLineEdit>(form, "txtDefaultFeld");
    titleBox->setText(title);
    data->Update();
    data->MoveLast();
    // Done last, after the move. With the whole title selected, the user's first keystroke
    // replaces it.
    titleBox->setFocus();
    titleBox->setSelection(0, int(titleBox->text().length()));
}

void AnswerError(const QString& word, int number, const Context& c)
{
    DataControl* data = formData(c);
    try {
        switch (number) {
        case 438:
            Dialogs::MsgBox(NoNavigation, Msg::Information, c.caption);
            break;
        case 524:
            // The message depends on the recordset being empty, while the reload below happens
            // whenever there is a data control.
            if (data && data->Recordset() && data->Recordset().RecordCount() == 0)
                Dialogs::MsgBox(NoEntries, Msg::Information, c.caption);
            if (data)
                data->UpdateControls();
            break;
        case 3021:
            // A step past either end is brought back to that end: Previous lands on the first
            // record, Next on the last. Other words get no answer.
            if (data && word == QLatin1String("Previous"))
                data->MoveFirst();
            else if (data && word == QLatin1String("Next"))
                data->MoveLast();
            break;
        case 3426:
            // After a refused delete the mark is used up and the shown values stay; any other 3426
            // reloads the controls.
            if (DeleteRefused(data))
                data->setProperty(kDeleteRefused, false);
            else if (data)
                data->UpdateControls();
            break;
        default: // 91, 3020 and the rest: nothing
            break;
        }
    } catch (const AppError&) {
        // the answer itself failing is not reported
    }
    MousePointer::Set(MousePointer::Default);
}

} // namespace RecordCommands
