/*
 * Runs reports through a report control that modules share. Begin clears what the last report left
 * and shows the print hint; Run then sets template, formula and data file, starts the report and
 * answers an error as the request's FailureAnswer says. Callers with checks of their own place
 * them between the two, others use Launch. The last error also stays in the globals
 * giLastErrNumber and gsLastErrText.
 */
#include "services/kit/ReportLaunch.h"

#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"
#include "services/dialogs/frmDruckHinweis.h"

#include "platform/AppError.h"
#include "platform/ErrorTrace.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ReportLaunch {

// Brings both parts to one form before joining them. "D:/prog/" and "\rpt\KassAlle.rpt" become
// "D:/prog" and "KassAlle.rpt", giving "D:/prog/rpt/KassAlle.rpt". Leading slashes must go before
// the test for "rpt/", which would otherwise miss the folder and double it.
QString TemplatePath(const QString& programFolder, const QString& templateFile)
{
    QString folder = programFolder;
    while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    // Modules may write the name as given below the program folder ("\rpt\KassAlle.rpt").
    QString name = report::NormalizeReportPath(templateFile);
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    if (name.startsWith(QLatin1String("rpt/")))
        name.remove(0, 4);
    return report::NormalizeReportPath(folder + QStringLiteral("/rpt/") + name);
}

report::ReportControl& MainControl()
{
    static report::ReportControl control;
    return control;
}

void Begin(report::ReportControl& rep, QWidget* opener)
{
    rep.setReportFileName(QString());
    frmDruckHinweis::ShowBeforePreview(opener);
    QCoreApplication::processEvents();
    // Cleared after the hint and the pending events, so a formula set by a handler running
    // meanwhile does not survive either.
    rep.setSelectionFormula(QString());
}

int Run(report::ReportControl& rep, const QString& programFolder, const Request& request)
{
    rep.setReportFileName(TemplatePath(programFolder, request.templateFile));
    rep.setSelectionFormula(request.formula);
    // A data file already set on the control is kept; only an empty first slot gets the program
    // database.
    if (rep.DataFiles(0).isEmpty())
        rep.setDataFiles(0, basConstants::gsDBPath);
    try {
        rep.setAction(1);
        return 0;
    } catch (const AppError& e) {
        // Written only on failure. A successful run leaves older values standing, so the return
        // value, not these globals, tells how this run ended.
        basConstants::giLastErrNumber = e.number();
        basConstants::gsLastErrText = e.description();
        // Tested before the switch, so a missing printer gets this message whatever FailureAnswer
        // the request carries.
        if (e.number() == report::kErrNoPrinter) {
            Dialogs::MsgBox(QStringLiteral("Sie haben noch keinen Standard-Drucker definiert."), Msg::Information,
                            basVelunda::MainCaption());
            return e.number();
        }
        switch (request.failure) {
        case FailureAnswer::WithCriteria:
            // File and formula are read back from the control, so the box shows the full template
            // path and not the short name in the request.
            Dialogs::MsgBox(FailureWithCriteriaText(e.number(), e.text(), rep.ReportFileName(),
                                                    rep.SelectionFormula()),
                            Msg::OKOnly);
            break;
        case FailureAnswer::PrinterOnly:
            errortrace::Record(lcServices(), e.number(), e.description());
            break;
        case FailureAnswer::TemplateSituation:
            if (e.number() == report::kErrTemplateMissing || e.number() == report::kErrTemplateInvalid)
                Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: ") + QString::number(e.number())
                                    + QStringLiteral(" - ") + e.text() + QStringLiteral("\rDie Funktion wurde abgebrochen"),
                                Msg::Exclamation);
            else
                errortrace::Record(lcServices(), e.number(), e.description());
            break;
        case FailureAnswer::EngineText: {
            QString text = e.text();
            if (e.number() == report::kErrFormulaRefused && !request.formulaRefusedText.isEmpty())
                text = request.formulaRefusedText;
            Dialogs::MsgBox(text, Msg::Information, basVelunda::MainCaption());
            break;
        }
        }
        return e.number();
    }
}

QString FailureWithCriteriaText(int number, const QString& text, const QString& file, const QString& formula)
{
    // The three texts go in with one arg call, which replaces them in a single pass; a "%4" inside
    // the error text or path is therefore not taken for a placeholder.
    return QStringLiteral(" %1  %2\r\nReport:  '%3'\r\nKriterien:  '%4'").arg(number).arg(text, file, formula);
}

int Launch(report::ReportControl& rep, const QString& programFolder, const Request& request, QWidget* opener)
{
    Begin(rep, opener);
    return Run(rep, programFolder, request);
}

QString ProgramFolder()
{
    // absoluteDir is the folder holding the database, and cdUp steps to its parent:
    // "D:/prog/mdb/data.mdb" gives "D:/prog".
    QDir folder = QFileInfo(basConstants::gsDBPath).absoluteDir();
    folder.cdUp();
    return folder.absolutePath();
}

} // namespace ReportLaunch
