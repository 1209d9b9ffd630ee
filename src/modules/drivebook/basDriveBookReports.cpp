/*
 * Turns the choices of the report page into launch requests, each a template file name with,
 * except for the chart, a selection formula. The drive lists and the cost reports first pick the
 * template and their own criteria; periodAndPlate then appends the period, if one is given, and
 * the plate. The formula must name fields of the query its report uses, which is why the query
 * name travels with it.
 */
#include "modules/drivebook/basDriveBookReports.h"

#include "platform/report/SelectionFormula.h"

namespace basDriveBookReports {

namespace {

const QString kDrives = QStringLiteral("qryDriveBookReport");
const QString kCosts = QStringLiteral("qryDriveBookReportCosts");

using travelcost::AndThen;

// The period and the plate close every formula of the page.
void periodAndPlate(QString& formula, const QString& query, const std::optional<Period>& period,
                    const QString& plateField, const QString& plate)
{
    if (period)
        AndThen(formula, travelcost::PeriodCriterion(query, period->from, period->to));
    // The plate is added even when it is empty, so the choice must carry one.
    AndThen(formula, report::FormulaField(query, plateField) + QStringLiteral(" = ") + report::QuoteFormulaText(plate));
}

QString businessFlag(const QString& query, bool business)
{
    return report::FormulaField(query, QStringLiteral("Geschaeftlich")) + QStringLiteral(" = ")
           + (business ? QStringLiteral("True ") : QStringLiteral("False "));
}

} // namespace

ReportLaunch::Request DriveListRequest(const DriveListChoice& choice)
{
    static const char* const suffixes[] = {"al", "ar", "zi", "zw"};
    // A value outside 0 to 3 becomes the plain list; the criteria below test this corrected value
    // too.
    const int list = choice.list >= 0 && choice.list <= 3 ? choice.list : 0;
    ReportLaunch::Request request;
    // With details and list 2 the parts give "dblidezi.rpt"; without details and with list 0 they
    // give "dblialal.rpt".
    request.templateFile = QStringLiteral("dbli") + (choice.details ? QStringLiteral("de") : QStringLiteral("al"))
                           + QLatin1String(suffixes[list]) + QStringLiteral(".rpt");
    QString formula;
    // Kind and purpose share valueKey, so the list decides which field it is compared with: Zweck
    // with key 3 tests FahrtzweckID against 3. Without a key or destination the list is not
    // narrowed.
    if ((list == Art || list == Zweck) && choice.valueKey)
        formula = report::FormulaField(kDrives, list == Art ? QStringLiteral("FahrtartID") : QStringLiteral("FahrtzweckID"))
                  + QStringLiteral(" =  ") + QString::number(*choice.valueKey);
    else if (list == Ziel && choice.destination)
        formula = report::FormulaField(kDrives, QStringLiteral("Fahrtziel")) + QStringLiteral(" = ")
                  + report::QuoteFormulaText(*choice.destination);
    periodAndPlate(formula, kDrives, choice.period, QStringLiteral("tblDriveBook.KfzZeichen"), choice.plate);
    request.formula = formula;
    request.failure = ReportLaunch::FailureAnswer::WithCriteria;
    return request;
}

ReportLaunch::Request CostReportRequest(const CostReportChoice& choice)
{
    QString file;
    QString query = kDrives;
    QString formula;
    const bool business = choice.kind == Geschaeftlich;
    // The vehicle report goes first and disregards kind, layout and costs; its formula holds just
    // the period and the plate.
    if (choice.vehicleReport) {
        file = QStringLiteral("dbcocar");
        query = kCosts;
    } else if (choice.layout == Kostenuebersicht) {
        file = travelcost::CostOverviewFile(QStringLiteral("dbco"), business, choice.costs);
        // The overviews of all and of the non-deductible private costs take every drive.
        if (business || choice.costs == NurAbsetzbar)
            formula = businessFlag(query, business);
    } else {
        query = kCosts;
        file = business ? QStringLiteral("dbcobubi") : QStringLiteral("dbcoprbi");
        formula = businessFlag(query, business);
        const QString deductible = travelcost::DeductibleCriterion(query, choice.costs);
        // Where the choice of costs sets no criterion, a condition that is true for each row takes
        // its place and leaves the selection unchanged.
        AndThen(formula, deductible.isEmpty() ? QStringLiteral(" 1 = 1 ") : deductible);
    }
    // Comes after the branches because they decide the query: kDrives for the overviews, kCosts
    // for the receipt lists and the vehicle report.
    periodAndPlate(formula, query, choice.period, QStringLiteral("tblDriveBookKfz.KfzZeichen"), choice.plate);
    ReportLaunch::Request request;
    request.templateFile = file + QStringLiteral(".rpt");
    request.formula = formula;
    request.failure = ReportLaunch::FailureAnswer::WithCriteria;
    return request;
}

ReportLaunch::Request ChartRequest()
{
    ReportLaunch::Request request;
    request.templateFile = QStringLiteral("Fahrt_Chart_Art.rpt");
    // The chart answers only a missing printer; other failures are passed over.
    request.failure = ReportLaunch::FailureAnswer::PrinterOnly;
    return request;
}

QStringList TemplateFiles()
{
    // The loops repeat the name parts of DriveListRequest and give its eight files; a suffix added
    // there has to be added here as well.
    QStringList files;
    for (const char* layout : {"al", "de"})
        for (const char* list : {"al", "ar", "zi", "zw"})
            files << QStringLiteral("dbli%1%2.rpt").arg(QLatin1String(layout), QLatin1String(list));
    for (const char* f : {"dbcobuov", "dbcobubi", "dbcoplov", "dbcopaov", "dbcopnov", "dbcoprbi", "dbcocar"})
        files << QLatin1String(f) + QStringLiteral(".rpt");
    files << QStringLiteral("Fahrt_Chart_Art.rpt");
    return files;
}

} // namespace basDriveBookReports
