#pragma once
// The supplies' eight lists and charts: their captions, templates and the
// selection formula of the storage-place and the category list.

#include "services/kit/ReportLaunch.h"
#include "services/kit/ReportTable.h"

#include <QString>
#include <QStringList>

namespace basVorratReports {

inline constexpr int ReportCount = 8;
inline constexpr int StoragePlaceList = 1;
inline constexpr int CategoryList = 5;
extern const reporttable::Report Reports[ReportCount];

QStringList TemplateFiles();

// What narrows the two lists: a value, or none while its "Alle" box is ticked.
struct Narrowing {
    bool allPlaces = true;
    QString place;
    bool allCategories = true;
    QString category;
};

// The selection formula of the list: the storage place for list 1, the
// category for list 5 (each unless its "Alle" box is ticked), else none.
// The value is quoted, so a quote in it stays part of the value.
QString Formula(int index, const Narrowing& narrowing);

ReportLaunch::Request Request(int index, const Narrowing& narrowing);

// The preview of the list: print hint, report, and the answer to a failure
// (20526 the printer message, 20504 and 20507 the situation box).
int Preview(int index, const Narrowing& narrowing, QWidget* opener);

} // namespace basVorratReports
