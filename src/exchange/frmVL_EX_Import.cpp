/*
 * Leads the user from choosing an older database file through its check to the import, and then
 * shows the log. m_accepted is set only after CheckImportDatabase has accepted the file, and
 * cmdImport is enabled at the same time. The import runs inside cmdImport_Click, whose progress
 * callback keeps the window responsive; m_running and m_cancel let the Cancel button stop it
 * through that callback. Afterwards the log stands in txtTableDef and the error text in m_errors,
 * and cmdShowErrors_Click exchanges the two.
 */
#include "exchange/FitText.h"
#include "exchange/frmVL_EX_Import.h"

#include "exchange/OlderImport.h"

#include "platform/db/Database.h"
#include "platform/AppError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "services/dialogs/CommonDialog.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/kit/PlacedControls.h"
#include "services/settings/basConstants.h"

#include <QApplication>
#include <QClipboard>

using namespace exchange;

namespace {

// Also marks the state of the button: cmdShowErrors_Click compares the caption with this text to
// learn which way to switch, so the caption built below must come from here.
constexpr const char* ShowErrors = "Importfehler anzeigen";

} // namespace

frmVL_EX_Import::frmVL_EX_Import(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmVL_EX_Import"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Import einer Velunda Datenbank"));
    setFixedSize(twips(8820), twips(6015));
    UseDialogFont(this);
    using placed::Kind;
    placed::build(this, {
        {.kind = Kind::Button, .name = "cmdBrowserForVLEXMdb", .into = cmdBrowserForVLEXMdb,
         .text = "Zu importierende Velunda-Datenbank wählen...", .left = 240, .top = 240, .width = 3975},
        {.kind = Kind::Button, .name = "cmdImport", .into = cmdImport, .text = "&Import durchführen", .left = 4560,
         .top = 240, .width = 3975},
        {.kind = Kind::Label, .name = "lblVLEXLabel", .into = lblVLEXLabel, .text = "Zu importierende VELUNDA.MDB:",
         .left = 240, .top = 840, .width = 2535},
        {.kind = Kind::Text, .name = "txtVLEXPath", .into = txtVLEXPath, .left = 3000, .top = 840, .width = 5535,
         .height = 285},
        {.kind = Kind::Line, .name = "Line1", .left = 240, .top = 1320, .width = 8280, .height = 15},
        {.kind = Kind::Label, .name = "lblImportLog", .into = lblImportLog, .text = "Importprotokoll", .left = 240,
         .top = 1560, .width = 2895},
        {.kind = Kind::Label, .name = "lblStatus", .into = lblStatus, .text = "Status: ", .left = 3480, .top = 1560,
         .width = 3975},
        {.kind = Kind::Label, .name = "lblTableCount", .into = lblTableCount, .text = "0", .left = 7800, .top = 1560,
         .width = 735},
        {.kind = Kind::Memo, .name = "txtTableDef", .into = txtTableDef, .left = 240, .top = 1800, .width = 8295,
         .height = 3495},
        {.kind = Kind::Button, .name = "cmdCopyLog", .into = cmdCopyLog, .text = "Protokoll in Zwischenablage kopieren",
         .left = 240, .top = 5400, .width = 3135},
        {.kind = Kind::Button, .name = "cmdShowErrors", .into = cmdShowErrors, .text = ShowErrors, .left = 3480,
         .top = 5400, .width = 3135},
        {.kind = Kind::Button, .name = "cmdCancel", .into = cmdCancel, .text = "&Abbruch", .left = 6840, .top = 5400,
         .width = 1695},
    });
    cmdImport->setEnabled(false);
    // Read-only, so the path on display stays the one that was checked.
    txtVLEXPath->setReadOnly(true);
    txtTableDef->setReadOnly(true);
    // Without wrapping, each line of the log keeps to one row and long ones are scrolled.
    txtTableDef->setLineWrapMode(QPlainTextEdit::NoWrap);
    cmdCopyLog->setEnabled(false);
    cmdShowErrors->setEnabled(false);
    FitCaptions(this);
    SetDefaultButton(cmdBrowserForVLEXMdb);
    SetCancelButton(cmdCancel);
    connect(cmdBrowserForVLEXMdb, &QPushButton::clicked, this, [this] { cmdBrowserForVLEXMdb_Click(); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
    connect(cmdShowErrors, &QPushButton::clicked, this, [this] { cmdShowErrors_Click(); });
    connect(cmdCopyLog, &QPushButton::clicked, this, [this] { cmdCopyLog_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmVL_EX_Import::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
}

void frmVL_EX_Import::Form_Activate()
{
    cmdBrowserForVLEXMdb->setFocus();
    MousePointer::Set(MousePointer::Default);
}

void frmVL_EX_Import::cmdBrowserForVLEXMdb_Click()
{
    // The earlier choice is dropped before the dialog opens. A cancel or a refused file therefore
    // leaves no file accepted and the import button off.
    txtVLEXPath->clear();
    m_accepted.clear();
    cmdImport->setEnabled(false);
    FileDialog& dlg = basVelunda::dlgCMD1();
    dlg.Filter = QStringLiteral("Velunda-Datenbank|velunda.mdb;vl2000.mdb;vl8.mdb;vl7.mdb|"
                                "Datenbankdateien (*.mdb)|*.mdb|Alle Dateien (*.*)|*.*");
    dlg.FilterIndex = 1;
    dlg.DialogTitle = QStringLiteral("Wählen Sie die zu importierende VELUNDA-Datenbankdatei aus:");
    // The dialog object comes from elsewhere and may still hold a name from earlier use, which
    // would pass for a choice. With CancelError off, an empty name after ShowOpen is the sign that
    // nothing was picked.
    dlg.FileName.clear();
    dlg.CancelError = false;
    dlg.Flags = FileDialog::FileMustExist;
    dlg.ShowOpen();
    if (dlg.FileName.isEmpty()) {
        Dialogs::MsgBox(QStringLiteral("Es wurde keine gültige VELUNDA.MDB gewählt."), Msg::Information);
        return;
    }
    const OldDatabaseCheck check = CheckImportDatabase(dlg.FileName, basConstants::gsDBPath);
    if (check != OldDatabaseCheck::Accepted) {
        Dialogs::MsgBox(CheckText(check, dlg.FileName), Msg::Information);
        return;
    }
    m_accepted = dlg.FileName;
    txtVLEXPath->setText(m_accepted);
    cmdImport->setEnabled(true);
}

void frmVL_EX_Import::cmdImport_Click()
{
    if (m_accepted.isEmpty()) {
        Dialogs::MsgBox(QStringLiteral("Es wurde noch keine gültige VELUNDA 5.0 Datenbank gewählt\r"
                                       "Import kann nicht durchgeführt werden !"), Msg::Exclamation);
        return;
    }
    if (Dialogs::MsgBox(QStringLiteral("Soll der Import jetzt durchgeführt werden ?\rZu importierende Datenbank:  ") + m_accepted,
                        Msg::Question | Msg::YesNo) != Msg::Yes)
        return;
    cmdShowErrors->setEnabled(true);
    cmdCopyLog->setEnabled(true);
    // The callback lets clicks through while the import runs, so a second file choice or import
    // must be impossible from here on. Both buttons stay off afterwards: one window does one
    // import, and m_cancel needs no reset.
    cmdBrowserForVLEXMdb->setEnabled(false);
    cmdImport->setEnabled(false);
    MousePointer::Set(MousePointer::Hourglass);
    // Set before the first callback can process a click, so that Cancel asks for a stop and does
    // not unload the window.
    m_running = true;
    OlderImportResult result;
    // Closing the window meanwhile ends the import as "Abbrechen" does; the
    // window goes when the import has returned.
    FormWork work(this, [this] { m_cancel = true; });
    try {
        result = ImportOlderDatabase(db::OpenDatabase(basConstants::gsDBPath), m_accepted, [this](int remaining) {
            lblStatus->setText(QStringLiteral("Status: Import läuft...") + QString::number(remaining));
            // The import occupies this thread, so repainting and clicks on Cancel get their turn
            // here. Such a click sets m_cancel, and the next line then returns false to the
            // import.
            QApplication::processEvents();
            return !m_cancel;
        });
    } catch (const AppError& e) {
        // The assignment above did not take place, so result keeps its initial values and gets
        // only the message. The code below can treat it like any other outcome.
        result.message = e.text();
    }
    m_running = false;
    MousePointer::Set(MousePointer::Default);
    txtTableDef->setPlainText(result.log);
    m_errors = result.errors;
    lblTableCount->setText(QLatin1Char(' ') + QString::number(result.tables));
    // With m_running false again, the same button now closes the window, and the caption follows
    // suit.
    cmdCancel->setText(QStringLiteral("&Exit"));
    lblStatus->setText(QStringLiteral("."));
    // The window is about to go, so no message box should hold it up.
    if (work.CloseAsked())
        return;
    if (!result.done) {
        Dialogs::MsgBox(result.message, Msg::Exclamation);
        return;
    }
    Dialogs::MsgBox(QString::number(result.tables) + QStringLiteral(" Tabellen wurden importiert."), Msg::Information);
    cmdCancel->setFocus();
}

void frmVL_EX_Import::cmdShowErrors_Click()
{
    // Box and m_errors trade places, so no text is lost: with log L shown and errors E kept, one
    // click shows E and keeps L, and the next restores both. The caption names what the following
    // click will show.
    const QString shown = txtTableDef->toPlainText();
    txtTableDef->setPlainText(m_errors);
    m_errors = shown;
    const QString errors = QString::fromUtf8(ShowErrors);
    cmdShowErrors->setText(cmdShowErrors->text() == errors ? QStringLiteral("Importprotokoll anzeigen") : errors);
}

void frmVL_EX_Import::cmdCopyLog_Click()
{
    QApplication::clipboard()->clear();
    // Copies whichever text is on display, the log or the errors.
    QApplication::clipboard()->setText(txtTableDef->toPlainText());
}

void frmVL_EX_Import::cmdCancel_Click()
{
    // Unloading now would take the window away beneath cmdImport_Click, which is still on the call
    // stack and writes to the controls when the import returns. The flag makes the next callback
    // return false instead.
    if (m_running) {
        m_cancel = true;
        return;
    }
    Unload();
}
