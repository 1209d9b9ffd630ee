#pragma once
// What the picture archive computes without its form: the report lists,
// the file path of a folder's entry and the browser's rows.

#include "services/kit/ReportLaunch.h"

#include <QString>
#include <QStringList>

namespace basBildArchiv {

struct Report {
    const char* caption;
    const char* file;
    const char* field;   // the restricted field of lists 1 to 4, null otherwise
};
inline constexpr int ReportCount = 6;
extern const Report Reports[ReportCount];
// The detail list that list 0 runs when "Detail" is chosen.
inline constexpr const char* DetailFile = "BA_Det.rpt";
QStringList TemplateFiles();

// The request of a list: list 0 by its view, lists 1 to 4 restricted to
// value unless all is ticked.
ReportLaunch::Request ReportRequest(int index, bool detail, bool all, const QString& value);

// The hint of both pages when no picture is chosen.
inline constexpr const char* NoPicture = "Sie haben noch kein Bild bestimmt.";

// folder, a separator unless it ends with one, and name.
QString FilePath(const QString& folder, const QString& name);
// The folder as the browser's title: with one closing separator.
QString FolderTitle(const QString& folder);

} // namespace basBildArchiv
