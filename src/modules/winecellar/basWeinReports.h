#pragma once
// The wine cellar's twelve lists and charts: their captions, the template
// each list (and choice) prints with, and its selection formula.

#include "services/kit/ReportLaunch.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace basWeinReports {

inline constexpr int ReportCount = 12;
enum List {
    WholeCellar = 0,
    Categories = 1,
    Countries = 2,
    Vintages = 3,
    ReadyToDrink = 4,
    Regions = 5,
    Tastes = 6,
    Estate = 7,
    Recommendations = 8,
    CategoryChart = 9,
    CountryChart = 10,
    Suppliers = 11,
};

// UTF-8 caption of the list's option.
const char* Caption(int index);

// What the report page's filters hold when the preview starts; every value
// is the text its list shows.
struct Filters {
    bool detail = false;            // "Detail" under the whole cellar
    bool allCategories = true;
    QString category;
    bool allCountries = true;
    QString country;
    bool allRegions = true;
    QString region;
    QString estate;                 // the estate list has no "Alle"
    bool allSuppliers = true;
    QString mainRegion;
    QString mainEstate;
};

// The template below rpt/ (exact file name, no trailing blanks).
QString TemplateFile(int index, const Filters& filters);
// Every template of the wine cellar, once.
QStringList TemplateFiles();

// The list's selection formula; "" for every row. A value is quoted as a
// text of the formula, so an apostrophe in it stays part of the value.
QString Formula(int index, const Filters& filters);

ReportLaunch::Request Request(int index, const Filters& filters);

// The preview of the list: print hint, report, and the printer message.
int Preview(int index, const Filters& filters, QWidget* opener);

} // namespace basWeinReports
