/*
 * Runs a report from the settings held on the control and sends the finished document to the
 * preview, the printer, a file or a mail. The settings must be in place before setAction(1), which
 * calls run; run checks what the destination needs, lets Prepare load template and rows, and
 * passes the result to deliver. The free functions take a finished document and hold no state, so
 * they also work without a control. Errors pass up as AppError, and setAction alone records them.
 */
#include "platform/report/ReportControl.h"

#include "platform/AppError.h"
#include "platform/Printers.h"
#include "platform/db/Database.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportPreview.h"

#include "platform/shell/Shell.h"

#include <QDir>
#include <QPageLayout>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QPageSize>
#include <QPagedPaintDevice>

namespace report {

// An index other than 0 is dropped without an error, and DataFiles reads it back as empty.
void ReportControl::setDataFiles(int index, const QString& path)
{
    if (index == 0)
        m_database = path;
}

void ReportControl::setAction(int action)
{
    if (action != 1)
        return;
    // Cleared before the run, so a success after a failed run leaves 0 and no text.
    m_lastError = 0;
    m_lastErrorText.clear();
    try {
        run();
    } catch (const AppError& e) {
        // Recorded before the rethrow; an exception of another type passes through and leaves the
        // number at 0.
        m_lastError = e.number();
        m_lastErrorText = e.description();
        throw;
    }
}

ReportDocument ReportControl::Prepare() const
{
    const ReportTemplate tpl = LoadTemplate(m_file);
    if (m_database.trimmed().isEmpty())
        throw AppError(kErrEngine, QStringLiteral("Für den Bericht ist keine Datenbank angegeben."));
    const db::Database database = db::OpenDatabase(m_database);
    // The rows are read in full here, so the document can outlive the local database object.
    return ReportDocument(tpl, LoadRows(database, tpl, m_formula));
}

void ReportControl::run()
{
    // Both checks come before Prepare, so a missing target fails before any row is read.
    if (m_destination == ToFile && m_printFile.trimmed().isEmpty())
        throw AppError(kErrEngine, QStringLiteral("Für den Bericht ist keine Zieldatei angegeben."));
    if (m_destination == ToPrinter && !printers::HasDefaultPrinter())
        throw AppError(kErrNoPrinter, QStringLiteral("Sie haben noch keinen Standard-Drucker definiert."));
    deliver(Prepare());
}

void ReportControl::deliver(const ReportDocument& doc)
{
    switch (m_destination) {
    case ToPrinter:
        PrintReport(doc);
        break;
    case ToFile:
        WriteReportFile(doc, m_fileType, m_printFile, m_separator);
        break;
    case ToMail:
        MailReport(doc);
        break;
    // setDestination takes any int, so unknown numbers end up in the preview like ToWindow.
    default:
        if (m_preview)
            m_preview(doc);
        else
            ShowPreview(doc, m_owner);
        break;
    }
}

void WriteReportFile(const ReportDocument& doc, int fileType, const QString& path, QChar separator)
{
    switch (fileType) {
    case ReportControl::RecordFormat:
        WriteRecords(doc, path);
        return;
    case ReportControl::TabSeparated:
    case ReportControl::TabSeparatedText:
        WriteDelimited(doc, path, QLatin1Char('\t'));
        return;
    case ReportControl::TextFormat:
        WritePlainText(doc, path);
        return;
    case ReportControl::CommaSeparated:
        WriteDelimited(doc, path, QLatin1Char(','));
        return;
    case ReportControl::CharacterSeparated:
        WriteDelimited(doc, path, separator);
        return;
    case ReportControl::PdfDocument:
        WritePdf(doc, path);
        return;
    case ReportControl::DataInterchange:
        WriteDif(doc, path);
        return;
    case ReportControl::RichText:
        WriteRtf(doc, path);
        return;
    default:
        // Types inside a range have no case of their own: 10 is written as .xlsx, 17 as .odt,
        // while 19 or -1 falls through to the error.
        if (fileType >= ReportControl::FirstSpreadsheet && fileType <= ReportControl::LastSpreadsheet) {
            WriteXlsx(doc, path);
            return;
        }
        if (fileType >= ReportControl::FirstWordProcessor && fileType <= ReportControl::LastFileType) {
            WriteOdt(doc, path);
            return;
        }
        throw AppError(kErrEngine, QStringLiteral("Das Dateiformat %1 gibt es nicht.").arg(fileType));
    }
}

QString MailReport(const ReportDocument& doc)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/velunda-berichte");
    QDir().mkpath(folder);
    QString name = doc.reportTemplate().title.trimmed();
    // Without Unicode properties \w matches ASCII only, and each other character becomes one
    // underscore: "Umsätze A/B" gives "Ums_tze A_B". Replacing the slash keeps the file inside the
    // folder.
    name.replace(QRegularExpression(QStringLiteral("[^\\w\\-. ]")), QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("Bericht");
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
    // Written before the mail handler is looked up, because the error text below names this file
    // as saved.
    WritePdf(doc, path);
    // The desktop's mail handler opens a new mail with the file attached.
    const QString handler = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (handler.isEmpty()
        || !shell::StartProgram(handler, {QStringLiteral("--subject"), doc.reportTemplate().title,
                                          QStringLiteral("--attach"), path}))
        throw AppError(kErrEngine,
                       QStringLiteral("Auf diesem Rechner ist kein E-Mail-Programm eingerichtet. Der Bericht wurde "
                                      "als „%1“ gespeichert; Sie können diese Datei selbst an eine E-Mail anhängen.")
                           .arg(path));
    return path;
}

void PrintReport(const ReportDocument& doc)
{
    const std::unique_ptr<QPagedPaintDevice> printer = printers::DefaultPrinter(doc.reportTemplate().title, true);
    if (!printer)
        throw AppError(kErrNoPrinter, QStringLiteral("Sie haben noch keinen Standard-Drucker definiert."));
    // Margins are zero because the document is laid out on the full A4 sheet and subtracts its own
    // margin; the orientation must match that layout.
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                       doc.reportTemplate().landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0)));
    doc.paint(*printer);
}

} // namespace report
