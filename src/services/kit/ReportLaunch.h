#pragma once
// The report launch every module's report button repeats: empty the report
// control's file and formula, show the print hint unless the user switched
// it off, point the control at the template below the program folder's
// rpt/, set the selection formula, run, and answer the errors.
//
//   report::ReportControl& rep = ReportLaunch::MainControl();
//   ReportLaunch::Begin(rep, this);
//   ... checks of the module's own that may end here ...
//   ReportLaunch::Run(rep, programFolder, {"KassAlle.rpt", formula,
//                     "Dieser Bericht kann nicht auf Datumswerte gefiltert werden."});

#include "platform/report/ReportControl.h"

#include <QString>

class QWidget;

namespace ReportLaunch {

// How a failed run other than 20526 (no printer) is answered.
enum class FailureAnswer {
    EngineText,    // the engine's text (or formulaRefusedText for 20515), information icon
    WithCriteria,  // a plain box: number, text, then the template and the formula that failed
    PrinterOnly,   // nothing beyond the printer message; the error is still recorded
    // A template missing or unreadable (20504, 20507): "Die folgende Situation
    // ist aufgetreten: <n> - <text>" and "Die Funktion wurde abgebrochen",
    // warning icon; any other failure only recorded.
    TemplateSituation,
};

struct Request {
    QString templateFile;        // name below rpt/, as the module writes it ("KassAlle.rpt")
    QString formula;             // selection formula; build values with report::QuoteFormulaText
    QString formulaRefusedText;  // answer to 20515; empty: the engine's own text
    FailureAnswer failure = FailureAnswer::EngineText;
};

// The plain box of FailureAnswer::WithCriteria:
// " 20504  <text>\r\nReport:  '<file>'\r\nKriterien:  '<formula>'".
QString FailureWithCriteriaText(int number, const QString& text, const QString& file, const QString& formula);

// The program's one report control, shared by every module.
report::ReportControl& MainControl();

// Empties file and formula, then shows the print hint unless it is switched off.
void Begin(report::ReportControl& rep, QWidget* opener = nullptr);

// Sets file and formula (and the program database gsDBPath as the data
// file when none is set), runs the report and answers a failure with a
// message (title: the main window's caption): 20526 "Sie haben noch keinen
// Standard-Drucker definiert.", 20515 the request's text, anything else the
// engine's text. Returns the error number, 0 when the report ran; the
// number and text are also left in giLastErrNumber and gsLastErrText.
int Run(report::ReportControl& rep, const QString& programFolder, const Request& request);

// Begin and Run in one, for buttons with nothing to check in between.
int Launch(report::ReportControl& rep, const QString& programFolder, const Request& request, QWidget* opener = nullptr);

// The program folder: the one that holds the program database's mdb folder.
QString ProgramFolder();

// programFolder + "/rpt/" + the file name without trailing blanks; a name
// written with its folder ("\rpt\KassAlle.rpt") is taken as the same file.
QString TemplatePath(const QString& programFolder, const QString& templateFile);

} // namespace ReportLaunch
