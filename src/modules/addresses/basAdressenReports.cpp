#include "modules/addresses/basAdressenReports.h"

namespace basAdressenReports {

const Report Reports[ReportCount] = {
    {"Alle mit Adressen", "AdresDet.rpt"},          {"Alle ohne Adressen", "Adres1.rpt"},
    {"Kommunikationsliste", "AnsprKom.rpt"},        {"Adressliste", "Adres2.rpt"},
    {"Geburtstage und Jahrestage", "AdresGeb.rpt"}, {"Notizen zu Adressen", "AdrNote2.rpt"},
    {"Notizen zu Ansprechpartnern", "AdrNote1.rpt"},
};

QStringList ReportCaptions()
{
    QStringList captions;
    for (const Report& r : Reports)
        captions << QString::fromUtf8(r.caption);
    return captions;
}

QStringList TemplateFiles()
{
    QStringList files;
    for (const Report& r : Reports)
        files << QString::fromLatin1(r.file);
    return files;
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
