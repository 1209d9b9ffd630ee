#include "modules/addresses/basAdressenReports.h"

#include "services/ReportTable.h"

namespace basAdressenReports {

const Report Reports[ReportCount] = {
    {"Alle mit Adressen", "AdresDet.rpt"},          {"Alle ohne Adressen", "Adres1.rpt"},
    {"Kommunikationsliste", "AnsprKom.rpt"},        {"Adressliste", "Adres2.rpt"},
    {"Geburtstage und Jahrestage", "AdresGeb.rpt"}, {"Notizen zu Adressen", "AdrNote2.rpt"},
    {"Notizen zu Ansprechpartnern", "AdrNote1.rpt"},
};

QStringList ReportCaptions()
{
    return reporttable::Column(Reports, &Report::caption);
}

QStringList TemplateFiles()
{
    return reporttable::Column(Reports, &Report::file);
}

ReportLaunch::Request ReportRequest(int index)
{
    ReportLaunch::Request request;
    request.templateFile = QString::fromLatin1(Reports[qBound(0, index, ReportCount - 1)].file);
    return request;
}

ReportLaunch::Request ReportRequest(const QList<bool>& chosen)
{
    for (int i = 0; i < ReportCount - 1; ++i)
        if (chosen.value(i))
            return ReportRequest(i);
    return ReportRequest(ReportCount - 1);
}

} // namespace basAdressenReports
