/*
 * Turns a list number and the user's narrowing into a report request and runs it. Preview calls
 * Request, which takes the template from the Reports table and the selection from Formula, and
 * then answers two of the error codes itself.
 */
#include "modules/supplies/basVorratReports.h"

#include "services/settings/basConstants.h"

#include "platform/report/ReportControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"

namespace basVorratReports {

// The position is the list number that callers pass in, counted from 0. StoragePlaceList (1) and
// CategoryList (5) point into this order, so moving a row means changing them too.
const reporttable::Report Reports[ReportCount] = {
    {"Meine gesamten Vorräte", "Vorrat_Alle.rpt"},
    {"Lagerortliste", "Vorrat_Ort.rpt"},
    {"Bestand- und Wertliste", "Vorrat_Wert.rpt"},
    {"Einkaufsliste", "Vorrat_EKListe.rpt"},
    {"Bezugsquellenliste", "Bezug.rpt"},
    {"Kategorienliste", "Vorrat_Kat.rpt"},
    {"Grafik - Vorräte zu Einkaufswerten", "Vorrat_EKWert_Chart.rpt"},
    {"Grafik - Vorräte zu Zeitwerten", "Vorrat_ZeitWert_Chart.rpt"},
};

QStringList TemplateFiles()
{
    return reporttable::Column(Reports, &reporttable::Report::file);
}

QString Formula(int index, const Narrowing& narrowing)
{
    // List 1 with allPlaces = false and place "Keller" selects the rows of qryVorrat whose
    // Lagerort1 equals "Keller". A category set at the same time is ignored for this list.
    if (index == StoragePlaceList && !narrowing.allPlaces)
        return reporttable::EqualsFormula(QStringLiteral("qryVorrat"), "Lagerort1", narrowing.place);
    if (index == CategoryList && !narrowing.allCategories)
        return reporttable::EqualsFormula(QStringLiteral("qryVorrat"), "Kategorie", narrowing.category);
    return QString();
}

ReportLaunch::Request Request(int index, const Narrowing& narrowing)
{
    ReportLaunch::Request request = reporttable::Request(Reports, index);
    request.formula = Formula(index, narrowing);
    request.failure = ReportLaunch::FailureAnswer::PrinterOnly;
    return request;
}

int Preview(int index, const Narrowing& narrowing, QWidget* opener)
{
    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, opener);
    const int err = ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(), Request(index, narrowing));
    if (err == 20507 || err == 20504)
        Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: ") + QString::number(err)
                            + QStringLiteral(" - ") + basConstants::gsLastErrText
                            + QStringLiteral("\rDie Funktion wurde abgebrochen"),
                        Msg::Exclamation);
    // The code is returned in every case, also after the message box.
    return err;
}

} // namespace basVorratReports
