/*
 * Keeps the address book's reports in one table, whose position serves as the option index for
 * captions, template files and requests alike, so reordering it shifts all three.
 */
#include "modules/addresses/basAdressenReports.h"

#include <iterator>

namespace basAdressenReports {

const reporttable::Report Reports[7] = {
    {"Alle mit Adressen", "AdresDet.rpt"},          {"Alle ohne Adressen", "Adres1.rpt"},
    {"Kommunikationsliste", "AnsprKom.rpt"},        {"Adressliste", "Adres2.rpt"},
    {"Geburtstage und Jahrestage", "AdresGeb.rpt"}, {"Notizen zu Adressen", "AdrNote2.rpt"},
    {"Notizen zu Ansprechpartnern", "AdrNote1.rpt"},
};

QStringList ReportCaptions()
{
    return reporttable::Column(Reports, &reporttable::Report::caption);
}

QStringList TemplateFiles()
{
    return reporttable::Column(Reports, &reporttable::Report::file);
}

ReportLaunch::Request ReportRequest(int index)
{
    return reporttable::Request(Reports, index);
}

ReportLaunch::Request ReportRequest(const QList<bool>& chosen)
{
    // The loop leaves out the last option because it is the fallback; value() reads false past the
    // end, so a short or empty list also gives option 6.
    const int last = int(std::size(Reports)) - 1;
    for (int i = 0; i < last; ++i)
        if (chosen.value(i))
            return ReportRequest(i);
    return ReportRequest(last);
}

} // namespace basAdressenReports
