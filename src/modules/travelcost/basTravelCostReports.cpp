/*
 * Turns the choices on the report page into report requests, each a template file name plus a
 * selection formula, and starts nothing itself. ReadReportPeriod fills the period of a
 * TripListChoice, which TripListRequest then combines with the chosen value. CostReportRequest
 * does the same for the costs of one trip, and TemplateFiles repeats the names these methods can
 * compose, so both sides must change together.
 */
#include "modules/travelcost/basTravelCostReports.h"

#include "services/records/basVelunda.h"

#include "platform/report/SelectionFormula.h"
#include "platform/ui/Dialogs.h"
#include "platform/vb/Vb.h"

#include <QLineEdit>

#include <QStringList>

namespace basTravelCostReports {

namespace {

const QString kReport = QStringLiteral("qryTravelCostReisenReport");
const QString kReisen = QStringLiteral("qryTravelCostReisenReportReisen");
const QString kKosten = QStringLiteral("qryTravelCostReisenReportKosten");
const QString kStationen = QStringLiteral("qryTravelCostReisenReportStationen");

} // namespace

bool ReadReportPeriod(QLineEdit* txtAuswVon, QLineEdit* txtAuswBis, TripListChoice& choice)
{
    // Cleared first, so a refused input leaves no period from an earlier call behind.
    choice.from.reset();
    choice.to.reset();
    const bool vonBlank = txtAuswVon->text().trimmed().isEmpty();
    const bool bisBlank = txtAuswBis->text().trimmed().isEmpty();
    if (vonBlank && bisBlank)
        return true;
    for (QLineEdit* box : {txtAuswVon, txtAuswBis}) {
        if (box->text().trimmed().isEmpty()) {
            Dialogs::MsgBox(QStringLiteral("Bitte Datum angeben."), Msg::Information);
            box->setFocus();
            return false;
        }
    }
    // Both texts are checked before either is converted, so choice ends up with two dates or none.
    for (QLineEdit* box : {txtAuswVon, txtAuswBis})
        if (basVelunda::CheckDateInput(box) != basVelunda::DateCheck::Valid)
            return false;
    choice.from = vb::CDate(txtAuswVon->text()).date();
    choice.to = vb::CDate(txtAuswBis->text()).date();
    return true;
}

ReportLaunch::Request TripListRequest(const TripListChoice& choice)
{
    static const char* const suffixes[] = {"al", "ar", "ve", "zi", "zw"};
    static const char* const fields[] = {"", "ReiseArtID", "VerkehrsmittelID", "ReisezielID", "ReisezweckID"};
    // The number indexes both arrays, so a value outside 0 to 4 falls back to the list of all
    // trips.
    const int list = choice.list >= 0 && choice.list <= 4 ? choice.list : 0;

    ReportLaunch::Request request;
    // List 3 with details gives "tcli" + "de" + "zi" + ".rpt", that is tclidezi.rpt.
    request.templateFile = QStringLiteral("tcli") + (choice.details ? QStringLiteral("de") : QStringLiteral("al"))
                           + QLatin1String(suffixes[list]) + QStringLiteral(".rpt");
    // Only the destination list takes its period from the second query; its value criterion stays
    // on kReport.
    const QString periodQuery = list == Reiseziel ? kReisen : kReport;

    QString formula;
    // Without a chosen value the list covers all values of its kind.
    if (list != AlleReisen && choice.valueKey)
        formula = report::FormulaField(kReport, QLatin1String(fields[list])) + QStringLiteral(" = ")
                  + QString::number(*choice.valueKey);
    if (choice.from && choice.to)
        travelcost::AndThen(formula, travelcost::PeriodCriterion(periodQuery, *choice.from, *choice.to));
    request.formula = formula;
    return request;
}

ReportLaunch::Request CostReportRequest(const CostReportChoice& choice)
{
    const bool overview = choice.layout == Kostenuebersicht;
    const bool business = choice.kind == Geschaeftlich;
    // A business trip overrides the caller's choice of costs.
    const int costs = business ? NurAbsetzbar : choice.costs;

    QString file;
    QString formula;
    const QString query = overview ? kStationen : kKosten;
    if (overview) {
        // The overview expresses the costs through its template, the receipt list through a
        // criterion in the formula.
        file = travelcost::CostOverviewFile(QStringLiteral("tcco"), business, costs);
    } else {
        file = business ? QStringLiteral("tccobubi") : QStringLiteral("tccoplbi");
        formula = travelcost::DeductibleCriterion(query, costs);
    }

    ReportLaunch::Request request;
    request.templateFile = file + QStringLiteral(".rpt");
    travelcost::AndThen(formula, report::FormulaField(query, kReport + QStringLiteral(".ReiseID"))
                                     + QStringLiteral("= ") + QString::number(choice.reiseId));
    request.formula = formula;
    return request;
}

ReportLaunch::Request ChartRequest()
{
    ReportLaunch::Request request;
    request.templateFile = QStringLiteral("Travel_Chart_ART.rpt");
    return request;
}

QStringList TemplateFiles()
{
    QStringList files;
    // Two layouts by five lists give 10 names; with the 6 cost templates and the chart there are
    // 17.
    for (const char* layout : {"al", "de"})
        for (const char* list : {"al", "ar", "ve", "zi", "zw"})
            files << QStringLiteral("tcli%1%2.rpt").arg(QLatin1String(layout), QLatin1String(list));
    for (const char* f : {"tccobuov", "tccopaov", "tccopnov", "tccoplov", "tccobubi", "tccoplbi"})
        files << QLatin1String(f) + QStringLiteral(".rpt");
    files << QStringLiteral("Travel_Chart_ART.rpt");
    return files;
}

} // namespace basTravelCostReports
