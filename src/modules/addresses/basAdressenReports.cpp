#include "modules/addresses/basAdressenReports.h"

namespace basAdressenReports {

QStringList ReportCaptions()
{
    return {QStringLiteral("Alle mit Adressen"),          QStringLiteral("Alle ohne Adressen"),
            QStringLiteral("Kommunikationsliste"),        QStringLiteral("Adressliste"),
            QStringLiteral("Geburtstage und Jahrestage"), QStringLiteral("Notizen zu Adressen"),
            QStringLiteral("Notizen zu Ansprechpartnern")};
}

QStringList TemplateFiles()
{
    return {QStringLiteral("AdresDet.rpt"), QStringLiteral("Adres1.rpt"),  QStringLiteral("AnsprKom.rpt"),
            QStringLiteral("Adres2.rpt"),   QStringLiteral("AdresGeb.rpt"), QStringLiteral("AdrNote2.rpt"),
            QStringLiteral("AdrNote1.rpt")};
}

ReportLaunch::Request ReportRequest(const QList<bool>& chosen)
{
    const QStringList files = TemplateFiles();
    qsizetype option = files.size() - 1;
    for (qsizetype i = 0; i < files.size() - 1; ++i) {
        if (chosen.value(i)) {
            option = i;
            break;
        }
    }
    ReportLaunch::Request request;
    request.templateFile = files.at(option);
    return request;
}

} // namespace basAdressenReports
