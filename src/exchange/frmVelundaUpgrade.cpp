/*
 * Shows a small dialog that applies the update file found in the program folder to the program
 * database. Loading checks the file: only a Ready file fills the record boxes and enables cmdOK,
 * any other state replaces the description with a hint and the web address. The click on cmdOK
 * runs the update, reports the outcome and, on success, closes the other forms before it ends the
 * program. Form_Resize places the buttons from the current form size, so each code path that
 * changes the size calls it afterwards.
 */
#include "exchange/frmVelundaUpgrade.h"

#include "exchange/DatabaseUpdate.h"
#include "exchange/ExchangeHooks.h"
#include "exchange/FitText.h"

#include "platform/AppError.h"
#include "platform/ErrorTrace.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"
#include "services/kit/PlacedControls.h"
#include "services/settings/basConstants.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>



using namespace exchange;

namespace {

// Shown as part of the description text when no usable update file is there.
const QString SiteAddress = QStringLiteral("https://www.velunda.de/updates/");

} // namespace

// Builds the controls once; nothing here looks at the update file. The texts and the state of
// cmdOK that depend on it are set in Form_Load.
frmVelundaUpgrade::frmVelundaUpgrade(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmVelundaUpgrade"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("VELUNDA Update"));
    setFixedSize(twips(5790), twips(2040));
    UseDialogFont(this);
    // The hidden rows below are the developer view of the update file's
    // record: the title's double clicks show them in a larger window.
    using placed::Kind;
    // Entries with .into hand their control to a member. Label1 to Label7 and txt1 to txt7 have
    // none and are fetched by name from the result further down, so their names must keep the
    // running number. The rows from 2400 downwards lie below the 2040 high form and are hidden as
    // well.
    const fieldpage::Controls c = placed::build(this, {
        {.kind = Kind::Label, .name = "lblFormTitle", .into = lblFormTitle, .text = "VELUNDA Update", .left = 240,
         .top = 120, .width = 4200, .height = 375},
        {.kind = Kind::Image, .name = "imgLOGO", .into = imgLOGO, .left = 4575, .top = 120, .width = 975,
         .height = 495},
        {.kind = Kind::Label, .name = "lblDescription", .into = lblDescription,
         .text = "Eine VELUNDA Update Datei wurde gefunden. Klicken Sie auf 'Update durchführen'.", .left = 240,
         .top = 600, .width = 4200, .height = 780},
        {.kind = Kind::Button, .name = "cmdOK", .into = cmdOK, .text = "Update durchführen", .left = 3000, .top = 1500,
         .width = 1695},
        {.kind = Kind::Button, .name = "cmdCancel", .into = cmdCancel, .text = "&Zurück", .left = 1095, .top = 1500,
         .width = 1695},
        {.kind = Kind::Button, .name = "cmdCopy", .into = cmdCopy, .text = "VELUNDA im Internet", .left = 3000,
         .top = 900, .width = 1695, .hidden = true},
        {.kind = Kind::Label, .name = "Label1", .text = "Beschreibung", .left = 240, .top = 2400, .width = 3735,
         .hidden = true},
        {.kind = Kind::Text, .name = "txt1", .left = 4080, .top = 2400, .width = 6255, .hidden = true},
        {.kind = Kind::Label, .name = "Label2", .text = "Neue Tabellen", .left = 240, .top = 3000, .width = 3735,
         .hidden = true},
        {.kind = Kind::Text, .name = "txt2", .left = 4080, .top = 3000, .width = 6255, .hidden = true},
        {.kind = Kind::Label, .name = "Label3", .text = "Neue Queries", .left = 240, .top = 3600, .width = 3735,
         .hidden = true},
        {.kind = Kind::Text, .name = "txt3", .left = 4080, .top = 3600, .width = 6255, .hidden = true},
        {.kind = Kind::Label, .name = "Label4", .text = "Neue Forms / etc", .left = 240, .top = 4200, .width = 3735,
         .hidden = true},
        {.kind = Kind::Text, .name = "txt4", .left = 4080, .top = 4200, .width = 6255, .hidden = true},
        {.kind = Kind::Label, .name = "Label5", .text = "Silent (ohne Benutzer Info)", .left = 240, .top = 4800,
         .width = 3735, .hidden = true},
        {.kind = Kind::Text, .name = "txt5", .left = 4080, .top = 4800, .width = 6255, .hidden = true},
        {.kind = Kind::Label, .name = "Label6", .text = "Developer Description (internal use only)", .left = 240,
         .top = 5400, .width = 3735, .hidden = true},
        {.kind = Kind::Text, .name = "txt6", .left = 4080, .top = 5400, .width = 6255, .hidden = true},
        {.kind = Kind::Label, .name = "Label7", .text = "Datum", .left = 240, .top = 6000, .width = 3735,
         .hidden = true},
        {.kind = Kind::Text, .name = "txt7", .left = 4080, .top = 6000, .width = 6255, .hidden = true},
        {.kind = Kind::Label, .name = "Label8", .into = Label8, .text = "-1 = TRUE; 0=FALSE", .left = 4080, .top = 5115,
         .width = 3000, .hidden = true},
    });
    QFont bold = lblFormTitle->font();
    bold.setBold(true);
    bold.setPointSize(12);
    lblFormTitle->setFont(bold);
    // QLabel has no double click signal, so the clicks on the title reach lblFormTitle_DblClick()
    // through eventFilter().
    lblFormTitle->installEventFilter(this);
    imgLOGO->setStretch(true);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lets the user select and copy the web address that Form_Load may put into this text.
    lblDescription->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stays off until Form_Load has found the file Ready.
    cmdOK->setEnabled(false);
    // The lists count from 0 and the names from 1: txt[0] is txt1 and txt[6] is txt7. Form_Load
    // relies on this order when it writes field i of the record into txt[i].
    for (int i = 1; i <= 7; ++i) {
        labels << c.get<QLabel>(QStringLiteral("Label%1").arg(i));
        txt << c.get<QLineEdit>(QStringLiteral("txt%1").arg(i));
        // The update file is only read: the developer view shows its record.
        txt.last()->setReadOnly(true);
    }
    // The back button is default and cancel button at once, so Enter does not start the update
    // while the focus is on no other button.
    SetDefaultButton(cmdCancel);
    SetCancelButton(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

// Decides between the two faces of the dialog. The text and size changes come before
// Form_Resize(), which needs the final height to place the buttons.
void frmVelundaUpgrade::Form_Load()
{
    // Restarts the count, so that double clicks from an earlier showing do not add up with new
    // ones.
    m_titleClicks = 1;
    DialogPlacement::PlaceOverMainWindow(*this);
    basVelunda::SetLogoPicture(imgLOGO);
    const QString file = UpdateFilePath(programHooks().programFolder());
    const UpdateFileState state = CheckUpdateFile(file);
    if (state == UpdateFileState::Ready) {
        // value(i) gives an empty string past the end, so a record with fewer than seven fields
        // leaves the remaining boxes empty.
        const QStringList record = UpdateDescription(file);
        for (int i = 0; i < txt.size(); ++i)
            txt[i]->setText(record.value(i));
        cmdOK->setEnabled(true);
    } else {
        // Each state other than Ready and Missing is reported as a damaged file.
        QString text = state == UpdateFileState::Missing
            ? QStringLiteral("Es wurde keine VELUNDA Update Datei gefunden. ")
            : QStringLiteral("Die VELUNDA Update Datei ist beschädigt und kann nicht gelesen werden. ");
        lblDescription->setText(text + QStringLiteral("\r\rÜber den aktuellen Stand der VELUNDA Updates können Sie sich auf der "
                                                      "VELUNDA Internetseite informieren: \r\r")
                                + SiteAddress);
        cmdOK->setEnabled(false);
        // The longer text with the web address gets the room it needs above the buttons.
        const int need = lblDescription->heightForWidth(lblDescription->width());
        if (need > lblDescription->height()) {
            // Only the height grows, since the needed height was worked out for the present width.
            // bottom() is the last row inside the label, hence the + 1. The rest is a gap of 180
            // plus the 540 that Form_Resize keeps for the buttons: a label from 600 to 1800 gives
            // a form of 2520 with the buttons at 1980.
            lblDescription->resize(lblDescription->width(), need);
            setFixedHeight(lblDescription->geometry().bottom() + 1 + twips(180 + 540));
        }
    }
    Form_Resize();
}

void frmVelundaUpgrade::Form_Activate()
{
    // Takes back an hourglass that may still be set when the dialog comes to the front.
    MousePointer::Set(MousePointer::Default);
}

// Works in twips and converts at the move. For the starting size of 5790 by 2040 the middle is
// 2895: cmdCancel goes to 2895 - 1695 - 100 = 1100, cmdOK to 2995 and both to 1500 from the top.
// That leaves 200 between the two 1695 wide buttons.
void frmVelundaUpgrade::Form_Resize()
{
    const int w = ScaleWidth();
    const int h = ScaleHeight();
    const int top = h - 540;
    cmdCancel->move(twips(w / 2 - 1695 - 100), twips(top));
    cmdOK->move(twips(w / 2 + 100), twips(top));
    cmdCopy->move(twips(w / 2 + 100), twips(h - 1140));
}

// Handles the double click and still passes the event on, so the label and the base class see it
// as usual.
bool frmVelundaUpgrade::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblFormTitle && event->type() == QEvent::MouseButtonDblClick)
        lblFormTitle_DblClick();
    return Form::eventFilter(watched, event);
}

// The count starts at 1 and is raised first: the first two double clicks give 2 and 3 and return,
// the third gives 4 and opens the large view. Further ones repeat the same steps without visible
// change.
void frmVelundaUpgrade::lblFormTitle_DblClick()
{
    ++m_titleClicks;
    if (m_titleClicks < 4)
        return;
    // The last row starts at 6000. With a height of 7395 the buttons move to 6855, clear of it,
    // once Form_Resize() has run.
    setFixedSize(twips(10635), twips(7395));
    for (QLineEdit* box : txt)
        box->show();
    for (QLabel* label : labels)
        label->show();
    Form_Resize();
}

// Runs the update and handles its outcome in three ways: on failure the dialog stays open for
// another try, on success the program ends, and when a form refuses to close only this dialog
// goes.
void frmVelundaUpgrade::cmdOK_Click()
{
    MousePointer::Set(MousePointer::Hourglass);
    UpdateResult result;
    // Opening the database is inside the try as well, so a failure there is reported in the same
    // way as one in the update.
    try {
        const db::Database target = db::OpenDatabase(basConstants::gsDBPath);
        // The callback gets the name of a table whose update is no longer needed. The pointer is
        // normal while the message waits for the user and turns back to the hourglass before the
        // update goes on.
        result = RunDatabaseUpdate(target, UpdateFilePath(programHooks().programFolder()), [](const QString& table) {
            MousePointer::Set(MousePointer::Default);
            const QString start = table == QLatin1String("tblModuln") ? QStringLiteral("Dieses Upgdate (")
                                                                       : QStringLiteral("Dieses Update (");
            Dialogs::MsgBox(start + table + QStringLiteral(") ist nicht mehr erforderlich."), Msg::Information);
            MousePointer::Set(MousePointer::Hourglass);
        });
    } catch (const AppError& e) {
        // When the call throws, result is still as constructed. The test of done below therefore
        // relies on a new UpdateResult not being done.
        result.errorNumber = e.number();
        result.errorText = e.text();
        result.errorDetail = e.detail();
    }
    MousePointer::Set(MousePointer::Default);
    if (!result.done) {
        // Only the number, the text and the statement: the log holds no path
        // or connect string beyond what the message shows.
        qCWarning(lcServices, "Database update failed: %d %s (%s)", result.errorNumber, qPrintable(result.errorText),
                  qPrintable(result.errorDetail));
        // The message promises an unchanged database, so RunDatabaseUpdate must leave no partial
        // update behind when it does not report done.
        Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: ") + QString::number(result.errorNumber)
                            + QStringLiteral("\r - ") + result.errorText
                            + QStringLiteral("\r\rDie Funktion wurde abgebrochen; die Datenbank ist unverändert."),
                        Msg::Exclamation);
        return;
    }
    Dialogs::MsgBox(QStringLiteral("Das VELUNDA Update wurde erfolgreich durchgeführt.\rBitte starten Sie die Anwendung neu."),
                    Msg::Information);
    // Must come before endProgram(), which gives the forms no part in this code to store anything.
    // On a refusal the program keeps running and the user is asked to close it.
    if (!CloseOtherWindows()) {
        Dialogs::MsgBox(QStringLiteral("Ein geöffnetes Fenster konnte nicht geschlossen werden. Bitte schließen Sie die "
                                       "Anwendung selbst und starten Sie sie neu."),
                        Msg::Exclamation);
        Unload();
        return;
    }
    // No member of the form is used after Unload(); the last call goes through the program's
    // hooks.
    Unload();
    programHooks().endProgram();
}

bool frmVelundaUpgrade::CloseOtherWindows()
{
    // The forms are collected first and closed afterwards, because closing one may delete others.
    // A QPointer turns null when its widget is deleted, where a plain pointer would dangle.
    QList<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Leaves out this dialog, hidden windows, main windows and widgets that do not follow the
        // form life cycle and so have no Unload().
        if (w != this && w->isVisible() && !qobject_cast<QMainWindow*>(w) && dynamic_cast<FormLifecycle*>(w))
            open << w;
    }
    bool closed = true;
    // A refusal does not stop the loop: if the second of three forms refuses, the first and third
    // are still closed and the result is false.
    for (const QPointer<QWidget>& w : open) {
        if (!w)
            continue;
        auto* form = dynamic_cast<FormLifecycle*>(w.data());
        // IsLoaded() is asked again here, since closing an earlier form may have unloaded this one
        // without deleting it.
        if (form && form->IsLoaded() && !form->Unload())
            closed = false;
    }
    return closed;
}
