#include "exchange/FitText.h"
#include "exchange/frmVL_EX_Import.h"

#include "exchange/OlderImport.h"

#include "platform/db/Database.h"
#include "platform/AppError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "services/dialogs/CommonDialog.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/settings/basConstants.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>

using namespace exchange;

namespace {

template <class W>
W* Placed(W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return widget;
}

const QString ShowErrors = QStringLiteral("Importfehler anzeigen");

} // namespace

frmVL_EX_Import::frmVL_EX_Import(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmVL_EX_Import"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Import einer Velunda Datenbank"));
    setFixedSize(twips(8820), twips(6015));
    UseDialogFont(this);
    cmdBrowserForVLEXMdb = Placed(new QPushButton(QStringLiteral("Zu importierende Velunda-Datenbank wählen..."), this),
                                  "cmdBrowserForVLEXMdb", 240, 240, 3975, 375);
    cmdImport = Placed(new QPushButton(QStringLiteral("&Import durchführen"), this), "cmdImport", 4560, 240, 3975, 375);
    cmdImport->setEnabled(false);
    lblVLEXLabel = Placed(new QLabel(QStringLiteral("Zu importierende VELUNDA.MDB:"), this), "lblVLEXLabel", 240, 840, 2535, 255);
    txtVLEXPath = Placed(new QLineEdit(this), "txtVLEXPath", 3000, 840, 5535, 285);
    txtVLEXPath->setReadOnly(true);
    auto* line = Placed(new QFrame(this), "Line1", 240, 1320, 8280, 15);
    line->setFrameShape(QFrame::HLine);
    lblImportLog = Placed(new QLabel(QStringLiteral("Importprotokoll"), this), "lblImportLog", 240, 1560, 2895, 255);
    lblStatus = Placed(new QLabel(QStringLiteral("Status: "), this), "lblStatus", 3480, 1560, 3975, 255);
    lblTableCount = Placed(new QLabel(QStringLiteral("0"), this), "lblTableCount", 7800, 1560, 735, 255);
    txtTableDef = Placed(new QPlainTextEdit(this), "txtTableDef", 240, 1800, 8295, 3495);
    txtTableDef->setReadOnly(true);
    txtTableDef->setLineWrapMode(QPlainTextEdit::NoWrap);
    cmdCopyLog = Placed(new QPushButton(QStringLiteral("Protokoll in Zwischenablage kopieren"), this), "cmdCopyLog",
                        240, 5400, 3135, 375);
    cmdCopyLog->setEnabled(false);
    cmdShowErrors = Placed(new QPushButton(ShowErrors, this), "cmdShowErrors", 3480, 5400, 3135, 375);
    cmdShowErrors->setEnabled(false);
    cmdCancel = Placed(new QPushButton(QStringLiteral("&Abbruch"), this), "cmdCancel", 6840, 5400, 1695, 375);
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
    txtVLEXPath->clear();
    m_accepted.clear();
    cmdImport->setEnabled(false);
    FileDialog& dlg = basVelunda::dlgCMD1();
    dlg.Filter = QStringLiteral("Velunda-Datenbank|velunda.mdb;vl2000.mdb;vl8.mdb;vl7.mdb|"
                                "Datenbankdateien (*.mdb)|*.mdb|Alle Dateien (*.*)|*.*");
    dlg.FilterIndex = 1;
    dlg.DialogTitle = QStringLiteral("Wählen Sie die zu importierende VELUNDA-Datenbankdatei aus:");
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
    cmdBrowserForVLEXMdb->setEnabled(false);
    cmdImport->setEnabled(false);
    MousePointer::Set(MousePointer::Hourglass);
    m_running = true;
    OlderImportResult result;
    try {
        result = ImportOlderDatabase(db::OpenDatabase(basConstants::gsDBPath), m_accepted, [this](int remaining) {
            lblStatus->setText(QStringLiteral("Status: Import läuft...") + QString::number(remaining));
            QApplication::processEvents();
            return !m_cancel;
        });
    } catch (const AppError& e) {
        result.message = e.text();
    }
    m_running = false;
    MousePointer::Set(MousePointer::Default);
    txtTableDef->setPlainText(result.log);
    m_errors = result.errors;
    lblTableCount->setText(QLatin1Char(' ') + QString::number(result.tables));
    cmdCancel->setText(QStringLiteral("&Exit"));
    lblStatus->setText(QStringLiteral("."));
    if (!result.done) {
        Dialogs::MsgBox(result.message, Msg::Exclamation);
        return;
    }
    Dialogs::MsgBox(QString::number(result.tables) + QStringLiteral(" Tabellen wurden importiert."), Msg::Information);
    cmdCancel->setFocus();
}

void frmVL_EX_Import::cmdShowErrors_Click()
{
    const QString shown = txtTableDef->toPlainText();
    txtTableDef->setPlainText(m_errors);
    m_errors = shown;
    cmdShowErrors->setText(cmdShowErrors->text() == ShowErrors ? QStringLiteral("Importprotokoll anzeigen") : ShowErrors);
}

void frmVL_EX_Import::cmdCopyLog_Click()
{
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(txtTableDef->toPlainText());
}

void frmVL_EX_Import::cmdCancel_Click()
{
    if (m_running) {
        m_cancel = true;
        return;
    }
    Unload();
}
