#pragma once
// The report control of the main window: callers set the template file, the
// database, a selection formula and where the report goes, then set the
// action to 1 to run it. A failing run raises an AppError the caller reads
// at once and also leaves its number and text on the control:
//   20504 template missing, 20507 template unreadable or not matching the
//   database, 20515 selection formula refused, 20526 no default printer,
//   20599 file or mail could not be written (the text says why).
// The control shows no message of its own.

#include "platform/report/ReportDocument.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QWidget;

namespace report {

class ReportControl {
public:
    enum Destination { ToWindow = 0, ToPrinter = 1, ToFile = 2, ToMail = 3 };
    // File types 0 .. 18 in the order of the file-type dialog.
    enum FileType {
        RecordFormat = 0, TabSeparated = 1, TextFormat = 2, DataInterchange = 3, CommaSeparated = 4,
        CharacterSeparated = 5, TabSeparatedText = 6, PdfDocument = 7,
        FirstSpreadsheet = 8, LastSpreadsheet = 14,     // written as .xlsx
        RichText = 15,
        FirstWordProcessor = 16, LastFileType = 18      // written as OpenDocument text (.odt)
    };

    QString ReportFileName() const { return m_file; }
    void setReportFileName(const QString& path) { m_file = path; }
    QString DataFiles(int index) const { return index == 0 ? m_database : QString(); }
    void setDataFiles(int index, const QString& path);
    QString SelectionFormula() const { return m_formula; }
    void setSelectionFormula(const QString& formula) { m_formula = formula; }
    int Destination() const { return m_destination; }
    void setDestination(int destination) { m_destination = destination; }
    int PrintFileType() const { return m_fileType; }
    void setPrintFileType(int type) { m_fileType = type; }
    QString PrintFileName() const { return m_printFile; }
    void setPrintFileName(const QString& path) { m_printFile = path; }
    // Separator of the character-separated file type.
    QChar CharSeparator() const { return m_separator; }
    void setCharSeparator(QChar separator) { m_separator = separator; }

    // 1 runs the report; other values do nothing.
    void setAction(int action);

    int LastErrorNumber() const { return m_lastError; }
    QString LastErrorString() const { return m_lastErrorText; }

    // Where a report for the window goes; the default opens the preview
    // window modally through the dialog service.
    using Preview = std::function<void(const ReportDocument&)>;
    void setPreview(Preview preview) { m_preview = std::move(preview); }
    // The window the preview opens over.
    void setOwner(QWidget* owner) { m_owner = owner; }

    // Runs the template and formula into a laid-out document (errors as above).
    ReportDocument Prepare() const;

private:
    void run();
    void deliver(const ReportDocument& doc);

    QString m_file, m_database, m_formula, m_printFile;
    int m_destination = ToWindow;
    int m_fileType = TextFormat;
    QChar m_separator = QLatin1Char(';');
    int m_lastError = 0;
    QString m_lastErrorText;
    Preview m_preview;
    QPointer<QWidget> m_owner;  // the control outlives windows
};

// Writes a report into a file of one of the types 0 .. 18; AppError 20599
// for a type that cannot be written or a file that cannot be.
void WriteReportFile(const ReportDocument& doc, int fileType, const QString& path, QChar separator = QLatin1Char(';'));

// Writes the report as a PDF file into the temporary folder and hands it to
// the desktop's mail handler as an attachment of a new mail. Without one,
// AppError 20599 says so and where the file was left. Returns the file.
QString MailReport(const ReportDocument& doc);

// Prints on the default printer: 20526 when there is none.
void PrintReport(const ReportDocument& doc);

} // namespace report
