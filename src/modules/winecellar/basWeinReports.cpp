/*
 * Turns an option of the report page and its filters into a print request. Preview calls Request,
 * which takes the template from TemplateFile and the row filter from Formula, and passes the
 * result to ReportLaunch. Nothing is kept between calls: the fixed table kReports and the Filters
 * passed in decide the outcome.
 */
#include "modules/winecellar/basWeinReports.h"

#include "services/kit/ReportTable.h"

#include "platform/report/ReportControl.h"
#include "platform/report/SelectionFormula.h"

#include <QtGlobal>

namespace basWeinReports {

namespace {

// Indexed by the enum List, so a row's place is its meaning. Moving a row means renumbering the
// enum with it, or Formula would filter one list by another list's field.
const reporttable::Report kReports[ReportCount] = {
    {"Meine gesamter Weinkeller", "Weinalle.rpt"},
    {"Kategorien", "WeinKat.rpt"},
    {"Länderliste", "WeinLand.rpt"},
    {"Jahrgangsliste", "WeinJahr.rpt"},
    {"Liste der trinkreifen Weine", "WeinReif.rpt"},
    {"Anbaugebiet", "WeinGeb.rpt"},
    {"Geschmacksrichtungen", "WeinGsch.rpt"},
    {"Nur alle von Weingut:", "WeinGut.rpt"},
    {"Empfehlungsliste", "WeinGang.rpt"},
    {"Grafik nach Kategorien", "wein_kat_chart.rpt"},
    {"Grafik nach Herkunftsland", "Wein_land_chart.rpt"},
    {"Bezugsquellenliste", "WBezug.rpt"},
};
const char* const kDetailFile = "Wein2.rpt";

// An index outside 0 to 11 falls to the nearest end: -1 gives 0, the whole cellar, and 12 gives
// 11, the suppliers.
int clamp(int index)
{
    return qBound(0, index, ReportCount - 1);
}

// {table.field}='value' (wines) or {table.field} = 'value' (suppliers).
QString compare(const char* table, const char* field, const QString& value, bool blanks = false)
{
    return report::FormulaField(QString::fromLatin1(table), QString::fromLatin1(field))
        + (blanks ? QStringLiteral(" = ") : QStringLiteral("=")) + report::QuoteFormulaText(value);
}

} // namespace

const char* Caption(int index)
{
    return kReports[clamp(index)].caption;
}

QString TemplateFile(int index, const Filters& filters)
{
    if (clamp(index) == WholeCellar && filters.detail)
        return QString::fromLatin1(kDetailFile);
    return QString::fromLatin1(kReports[clamp(index)].file);
}

QStringList TemplateFiles()
{
    QStringList files = reporttable::Column(kReports, &reporttable::Report::file);
    // The detail template goes in behind Weinalle.rpt, which makes thirteen names, so from
    // position 1 on this list no longer lines up with the enum.
    files.insert(1, QString::fromLatin1(kDetailFile));
    return files;
}

QString Formula(int index, const Filters& f)
{
    switch (clamp(index)) {
    case Categories:
        return f.allCategories ? QString() : compare("qryWeine", "Kategorie", f.category);
    case Countries:
        // With allCountries off and "Italien" chosen this gives {qryWeine.Land}='Italien'.
        return f.allCountries ? QString() : compare("qryWeine", "Land", f.country);
    case Regions:
        return f.allRegions ? QString() : compare("qryWeine", "Anbaugebiet", f.region);
    // There is no "all" flag to test here, so the estate filter is applied even when the estate is
    // empty.
    case Estate:
        return compare("qryWeine", "Weingut", f.estate);
    case Suppliers:
        if (f.allSuppliers)
            return QString();
        // By main region when one is given, else by main estate: never both.
        return f.mainRegion.isEmpty() ? compare("qryVorratBezugsquelle", "HauptWeingut", f.mainEstate, true)
                                      : compare("qryVorratBezugsquelle", "HauptRegion", f.mainRegion, true);
    default:
        return QString();
    }
}

ReportLaunch::Request Request(int index, const Filters& filters)
{
    ReportLaunch::Request request;
    request.templateFile = TemplateFile(index, filters);
    request.formula = Formula(index, filters);
    request.failure = ReportLaunch::FailureAnswer::PrinterOnly;
    return request;
}

int Preview(int index, const Filters& filters, QWidget* opener)
{
    return ReportLaunch::Launch(ReportLaunch::MainControl(), ReportLaunch::ProgramFolder(), Request(index, filters),
                                opener);
}

} // namespace basWeinReports
