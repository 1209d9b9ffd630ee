#include "app/frmMain.h"

#include "modules/cashbook/CashbookRegistration.h"

#include "platform/AppError.h"
#include "services/basConstants.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Vb.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>

namespace {
const QString NoNavigation = QStringLiteral("Navigation auf diesem Formular nicht möglich.");
const QString NoEntries = QStringLiteral("Noch keine Eintragungen vorhanden.");

// The window the command acts for: a modal module form that called it, else the main window.
QWidget* activeForm(QWidget* main)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return main;
}

template <class T>
T* member(QWidget* form, const char* name)
{
    T* found = form->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw AppError(438, QStringLiteral("Objekt unterstützt diese Eigenschaft oder Methode nicht"));
    return found;
}

db::Recordset required(const DataControl* control)
{
    const db::Recordset rs = control->Recordset();
    if (!rs)
        throw AppError(91, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"));
    return rs;
}

void addDrive(QWidget* form)
{
    auto* data = member<DataControl>(form, "datPando");
    db::Recordset rs = required(data);
    rs.AddNew();
    const QDateTime now = QDateTime::currentDateTime();
    rs.Fields(QStringLiteral("KfzZeichen")).setValue(QStringLiteral("?"));
    for (const char* day : {"Abreise", "Ankunft"})
        rs.Fields(QString::fromLatin1(day)).setValue(vb::Format(now.date(), QStringLiteral("Short Date")));
    for (const char* time : {"AbreiseZeit", "AnkunftZeit"})
        rs.Fields(QString::fromLatin1(time)).setValue(vb::Format(now, QStringLiteral("Short Time")));
    rs.Update();
    data->MoveLast();
}

void addTitledRecord(QWidget* form)
{
    auto* data = member<DataControl>(form, "datPando");
    data->UpdateControls();
    data->AddNew();
    auto* title = member<QLineEdit>(form, "txtDefaultFeld");
    title->setText(QStringLiteral("Neueintrag"));
    data->Update();
    data->MoveLast();
    title->setFocus();
    title->setSelection(0, int(title->text().length()));
}
} // namespace

void frmMain::MoveCurrentRecord(const QString& sDirection)
{
    MousePointer::Set(MousePointer::Hourglass);
    try {
        moveOverview(sDirection);
    } catch (const AppError& e) {
        MousePointer::Set(MousePointer::Default);
        answerRecordError(sDirection, e.number());
    }
    MousePointer::Set(MousePointer::Default);
}

void frmMain::moveOverview(const QString& sDirection)
{
    static const QStringList moves = {QStringLiteral("First"), QStringLiteral("Previous"), QStringLiteral("Next"),
                                      QStringLiteral("Last")};
    if (const int move = int(moves.indexOf(sDirection)); move >= 0) {
        if (required(datPando).RecordCount() == 0)
            return;
        switch (move) {
        case 0: datPando->MoveFirst(); break;
        case 1: datPando->MovePrevious(); break;
        case 2: datPando->MoveNext(); break;
        default: datPando->MoveLast(); break;
        }
    } else if (sDirection == QLatin1String("NewEntry")) {
        if (required(datPando).RecordCount() > 0)
            datPando->UpdateRecord();
        datPando->UpdateControls();
        QWidget* form = activeForm(this);
        if (cashbook::NewEntryOnForm(form))
            return;   // the cash book books in its own dialog
        member<SSTab>(form, "SSTab1")->setTab(1);
        if (form->objectName() == QLatin1String("frmDriveBook"))
            addDrive(form);
        else
            addTitledRecord(form);
    } else if (sDirection == QLatin1String("Delete")) {
        if (required(datPando).RecordCount() == 0) {
            Dialogs::MsgBox(QStringLiteral("Keinen Eintrag gefunden."), Msg::Information, Caption());
            return;
        }
        const int answer = Dialogs::MsgBox(QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?"),
                                           Msg::Question + Msg::YesNo, Caption());
        if (answer == Msg::Yes) {
            datPando->Delete();
            datPando->MoveFirst();
        }
    } else if (sDirection == QLatin1String("Update")) {
        if (required(datPando).RecordCount() > 0)
            datPando->UpdateRecord();
        else
            Dialogs::MsgBox(NoEntries, Msg::Information, Caption());
        datPando->UpdateControls();
    }
}

void frmMain::answerRecordError(const QString& sDirection, int number)
{
    QWidget* form = activeForm(this);
    auto* data = form->findChild<DataControl*>(QStringLiteral("datPando"));
    try {
        switch (number) {
        case 438:
            Dialogs::MsgBox(NoNavigation, Msg::Information, Caption());
            break;
        case 524:
            if (data && data->Recordset() && data->Recordset().RecordCount() == 0)
                Dialogs::MsgBox(NoEntries, Msg::Information, Caption());
            if (data)
                data->UpdateControls();
            break;
        case 3021:
            if (data && sDirection == QLatin1String("Previous"))
                data->MoveFirst();
            else if (data && sDirection == QLatin1String("Next"))
                data->MoveLast();
            break;
        case 3426:
            if (basConstants::gbDeleteCancelled)
                basConstants::gbDeleteCancelled = false;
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
