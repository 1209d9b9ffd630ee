#pragma once
// The program's 21 areas (the Today page, 19 modules, the options page) and
// everything that differs between them, in one table: the module bar's
// caption and icon, what choosing the area shows, its switch, its item in
// the "Programm" menu, its module form and start page, and its overview.
// The main window, the overview, the Today page, the menus and the module
// launching look areas up here and keep no lists of their own.

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace modules {

// The number of an area is its place in the module bar; it is what the
// recent module stores and what the module forms write when they load.
enum class Area : qint16 {
    Today = 0,
    Adressen = 1,
    Auktionen = 2,
    BildArchiv = 3,
    Briefmarken = 4,
    CDVideo = 5,
    Depot = 6,
    DriveBook = 7,
    Kasse = 8,
    Inventar = 9,
    Muenzen = 10,
    Literatur = 11,
    UserData = 12,
    Reise = 13,
    TravelCost = 14,
    Recipe = 15,
    Sammlung = 16,
    Insurance = 17,
    Vorrat = 18,
    Wines = 19,
    Options = 20,
};
inline constexpr int AreaCount = 21;

inline qint16 Number(Area area) { return qint16(area); }
// The area of that number; none outside 0 .. 20.
std::optional<Area> AreaOf(int number);

// What choosing the area shows in the main window.
enum class Shows {
    TodayPage,      // the Today page's lists
    Overview,       // the grid of the module's records, with filters and tab buttons
    FormAtOnce,     // the module's form, opened at once (no records to list)
    OptionsPage,    // the option buttons
};

struct Column {
    const char* caption;
    const char* widthClass;     // "DB", "WB", "LF", "XF", "MF", "KF"
    const char* field;          // "" takes the caption as the field
};

// A predefined selection: a saved query opened in place of the overview's.
// For the cash book the box index is the voucher type the query takes.
struct ModuleFilter {
    const char* caption;
    const char* query;
};

// What the overview shows of the area.
struct OverviewSettings {
    const char* query = "";             // saved query; "" for none
    std::vector<const char*> tabButtons;
    std::vector<Column> columns;        // empty for the media library: by kind
    std::vector<ModuleFilter> filters;
    const char* special = "";           // caption of the special button
    int linkArea = -1;                  // area index of the link manager
};

struct ModuleDescriptor {
    Area area;
    const char* caption;        // module-bar entry, and the window title after "VELUNDA - "
    const char* iconSymbol;     // the letter on the area's icon
    Shows shows;
    const char* switchKey;      // stored as "bModul<key>Visible"; "" for no switch
    const char* menuItem;       // its item in the "Programm" menu; "" for none
    const char* menuCaption;    // that item's text, which the module manager lists too
    const char* formName;       // the module form; "" for none
    int startPage;              // tab page the form shows when opened without one
    OverviewSettings overview;
};

// Every area, in number order.
const std::array<ModuleDescriptor, AreaCount>& Catalogue();
const ModuleDescriptor& Describe(Area area);
QString Caption(Area area);
QString FormName(Area area);

// The areas of the "Programm" menu, in the menu's order.
const std::vector<Area>& ProgramMenu();

// The area's switch (the flag in basConstants); areas without one are
// always switched on.
bool HasSwitch(Area area);
bool SwitchedOn(Area area);
bool& SwitchFlag(Area area);

} // namespace modules
