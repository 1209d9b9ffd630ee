/*
 * Turns an option number, or the key of one recipe, into a report request made of template file,
 * selection formula and the answer to a failure. The lists and charts come from one fixed table
 * that the caption, the value test and the request all read; the single recipe has its own
 * request, which is also run here.
 */
#include "modules/recipes/basRezeptReports.h"

#include "services/kit/ReportTable.h"

#include "platform/report/ReportControl.h"
#include "platform/report/SelectionFormula.h"
#include "platform/ui/MousePointer.h"

#include <QCoreApplication>

namespace basRezeptReports {

namespace {

struct Report {
    const char* caption;
    const char* file;
    const char* field;   // of qryRezepte the value selects on; none: every recipe
};

// The position in this table is the option number, so a row inserted in the middle shifts the
// options after it, and kOccasion with them.
const Report kReports[ListCount] = {
    {"Meine gesamten Rezepte", "Rez_Alle.rpt", nullptr},
    {"Liste nach Menüfolgen", "RezFolge.rpt", "ServierFolge"},
    {"Geschmacksrichtungen", "RezGschm.rpt", "RezeptInhalt"},
    {"Menüliste", "MenuAlle.rpt", nullptr},
    {"Autorenliste", "RezAutor.rpt", nullptr},
    {"Kategorienliste", "RezKateg.rpt", "RezeptGeschmack"},
    {"Länderliste", "Rez_Land.rpt", nullptr},
    {"Bestimmter Anlaß", "RezAnlas.rpt", "RezeptAnlass"},
    {"Grafik nach Herkunftsland", "Rez_Chart_land.rpt", nullptr},
    {"Grafik nach Geschmacksrichtung", "Rez_Chart_Geschmack.rpt", nullptr},
    {"Grafik nach Kategorie", "Rez_Chart_Kat.rpt", nullptr},
};

constexpr int kOccasion = 7;

} // namespace

const char* Caption(int option)
{
    return option >= 0 && option < ListCount ? kReports[option].caption : "";
}

bool TakesValue(int option)
{
    return option >= 0 && option < ListCount && kReports[option].field != nullptr;
}

// The value is quoted as a literal of the formula language: an apostrophe in
// a course or category name is a character of the name, never the end of it.
ReportLaunch::Request ListRequest(const Choice& choice)
{
    // An option outside the table falls back to 0, the list of all recipes.
    const int option = choice.option >= 0 && choice.option < ListCount ? choice.option : 0;
    const Report& r = kReports[option];
    ReportLaunch::Request request{QString::fromLatin1(r.file), {}, {}, ReportLaunch::FailureAnswer::TemplateSituation};
    // Option 5 with `all` false selects on RezeptGeschmack; with `all` true the formula stays
    // empty. Option 7 selects in both cases, and option 3 has no field and never does.
    if (r.field && (option == kOccasion || !choice.all))
        request.formula = reporttable::EqualsFormula(QStringLiteral("qryRezepte"), r.field, choice.value);
    return request;
}

ReportLaunch::Request RecipeRequest(qint64 rezeptId)
{
    // The key is a number and stands unquoted: recipe 12 gives the field, an equals sign and 12.
    return {QStringLiteral("Rezeinz.rpt"),
            report::FormulaField(QStringLiteral("qryRezept_Light"), QStringLiteral("RezeptID")) + QLatin1Char('=')
                + QString::number(rezeptId),
            {}, ReportLaunch::FailureAnswer::PrinterOnly};
}

void PrintRecipe(qint64 rezeptId, QWidget* opener)
{
    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, opener);
    // Handles pending events after Begin, so windows can repaint before the report starts.
    QCoreApplication::processEvents();
    MousePointer::Set(MousePointer::Hourglass);
    rep.setDestination(report::ReportControl::ToWindow);
    ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(), RecipeRequest(rezeptId));
    MousePointer::Set(MousePointer::Default);
}

} // namespace basRezeptReports
