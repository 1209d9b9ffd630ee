/*
 * Holds the archive's report table and turns a list index, a view and a value into a ready report
 * request. It also joins folders and names into native paths for the page that browses the disc.
 */
#include "modules/pictures/basBildArchiv.h"

#include "services/kit/ReportTable.h"

#include <QDir>

namespace basBildArchiv {

// The position is the list's number: ReportRequest and the reports page both index this table, so
// rows cannot be reordered alone.
const Report Reports[ReportCount] = {
    {"Meine gesamten Bilder", "BA_Alle.rpt", nullptr},
    {"Bilder nach Gruppen", "BA_Grupp.rpt", "Gruppe"},
    {"Bilder nach Kategorien", "BA_Kat.rpt", "Kategorie"},
    {"Bilder nach Quellen", "BA_Quell.rpt", "Quelle"},
    {"Bilder nach Typen", "BA_Typen.rpt", "Typ"},
    {"Liste nach Aufbewahrungsorten", "BA_Ort.rpt", nullptr},
};

QStringList TemplateFiles()
{
    QStringList files = reporttable::Column(Reports, &Report::file);
    files << QString::fromLatin1(DetailFile);
    return files;
}

ReportLaunch::Request ReportRequest(int index, bool detail, bool all, const QString& value)
{
    // An index outside the table is clamped to it: 9 becomes 5, the last list.
    const Report& report = Reports[qBound(0, index, ReportCount - 1)];
    ReportLaunch::Request request;
    request.templateFile = QString::fromLatin1(index == 0 && detail ? DetailFile : report.file);
    if (report.field && !all)
        request.formula = reporttable::EqualsFormula(QStringLiteral("qryBildArchiv"), report.field, value);
    request.failure = ReportLaunch::FailureAnswer::PrinterOnly;
    return request;
}

QString FilePath(const QString& folder, const QString& name)
{
    return FolderTitle(folder) + name;
}

QString FolderTitle(const QString& folder)
{
    const QString native = QDir::toNativeSeparators(folder);
    // "C:\Bilder" gains a separator, while a root such as "C:\" already ends with one and stays as
    // it is.
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

} // namespace basBildArchiv
