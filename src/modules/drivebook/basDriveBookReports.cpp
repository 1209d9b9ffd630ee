#include "modules/drivebook/basDriveBookReports.h"

#include "platform/report/SelectionFormula.h"

namespace basDriveBookReports {

namespace {

const QString kDrives = QStringLiteral("qryDriveBookReport");
const QString kCosts = QStringLiteral("qryDriveBookReportCosts");

QString formulaDate(QDate d)
{
    return QStringLiteral("Date (%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
}

void andThen(QString& formula, const QString& criterion)
{
    if (!formula.trimmed().isEmpty())
        formula += QStringLiteral(" AND ");
    formula += criterion;
}

// The period and the plate close every formula of the page.
void periodAndPlate(QString& formula, const QString& query, const std::optional<Period>& period,
                    const QString& plateField, const QString& plate)
{
    if (period)
        andThen(formula, report::FormulaField(query, QStringLiteral("Abreise")) + QStringLiteral(" >= ")
                             + formulaDate(period->from) + QStringLiteral(" AND ")
                             + report::FormulaField(query, QStringLiteral("Ankunft")) + QStringLiteral(" <= ")
                             + formulaDate(period->to));
    andThen(formula, report::FormulaField(query, plateField) + QStringLiteral(" = ") + report::QuoteFormulaText(plate));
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
    const int list = choice.list >= 0 && choice.list <= 3 ? choice.list : 0;
    ReportLaunch::Request request;
    request.templateFile = QStringLiteral("dbli") + (choice.details ? QStringLiteral("de") : QStringLiteral("al"))
                           + QLatin1String(suffixes[list]) + QStringLiteral(".rpt");
    QString formula;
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
    if (choice.vehicleReport) {
        file = QStringLiteral("dbcocar");
        query = kCosts;
    } else if (choice.layout == Kostenuebersicht) {
        if (business) {
            file = QStringLiteral("dbcobuov");
            formula = businessFlag(query, true);
        } else if (choice.costs == NurAbsetzbar) {
            file = QStringLiteral("dbcopaov");
            formula = businessFlag(query, false);
        } else {
            file = choice.costs == NurNichtAbsetzbar ? QStringLiteral("dbcopnov") : QStringLiteral("dbcoplov");
        }
    } else {
        query = kCosts;
        file = business ? QStringLiteral("dbcobubi") : QStringLiteral("dbcoprbi");
        formula = businessFlag(query, business);
        if (choice.costs == NurAbsetzbar)
            andThen(formula, report::FormulaField(query, QStringLiteral("Absetzbar")) + QStringLiteral("= TRUE"));
        else if (choice.costs == NurNichtAbsetzbar)
            andThen(formula, report::FormulaField(query, QStringLiteral("Absetzbar")) + QStringLiteral("= FALSE"));
        else
            andThen(formula, QStringLiteral(" 1 = 1 "));
    }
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
