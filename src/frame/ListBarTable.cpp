/*
 * Holds the fixed content of the list bar and turns it into the lists the rest of the frame reads.
 * The groups come first; the items are then gathered group by group, from the module rows or, for
 * the "Options" group, from the tool rows. Both lists are built at their first use and kept, so
 * the lookups by item key or area below work on the same unchanging data. The group key is the
 * string that ties an item to its group and has to be spelled alike in all tables.
 */
#include "frame/ListBarTable.h"

namespace frame {

namespace {

using modules::Area;

// One item of a module page. It holds plain literals, so the table needs no construction at start;
// makeItems() turns them into QStrings.
struct Row {
    // Has to equal a key in makeGroups(). A row whose group matches none is dropped without a
    // message, as makeItems() starts from the groups.
    const char* group;
    // Compared exactly and with case by FindListItem(), so a key such as "CONTACTSContatcs" has to
    // be used in just this spelling. Keys should stay unique across both tables, since the lookup
    // stops at the first match.
    const char* key;
    // Read as UTF-8 because of the umlauts, while the keys and picture numbers are plain ASCII.
    const char* caption;
    // A number written as text. Several items may share one, as "2" does for the many "Tabellen"
    // items, and then show the same picture.
    const char* picture;
    // Does not decide the place in the bar, which follows the order of the rows: "CONTACTSTasks"
    // has page 3 but stands after page 6. It need not be unique either, as "LITProperties" and
    // "LITKeywords" both have 3, nor start at 0, as "Literat" begins with 1.
    int page;
};

// Module items: group key, item key, caption, picture key, page.
const Row ModuleRows[] = {
    {"Address", "CONTACTSOverview", "Übersicht", "1", 0},
    {"Address", "CONTACTSContatcs", "Ansprechpartner", "12", 1},
    {"Address", "CONTACTSAddress", "Adresse", "26", 2},
    {"Address", "CONTACTSTables", "Tabellen", "2", 4},
    {"Address", "CONTACTSMulti", "Multimedia", "27", 5},
    {"Address", "CONTACTSReports", "Auswertungen", "28", 6},
    {"Address", "CONTACTSTasks", "Tätigkeiten", "34", 3},
    {"Address", "Export", "Export", "32", 7},
    {"Auktionen", "AUKTIONENUebersicht", "Übersicht", "1", 0},
    {"Auktionen", "AUKTIONENStammdaten", "Stammdaten", "26", 1},
    {"Auktionen", "AUKTIONENAnbieter", "Anbieter", "7", 2},
    {"Auktionen", "AUKTIONENTabellen", "Tabellen", "2", 3},
    {"Auktionen", "AUKTIONENMultimedia", "Multimedia", "27", 4},
    {"Auktionen", "AUKTIONENAuswertungen", "Auswertungen", "28", 5},
    {"Briefmarken", "BRIEFMARKENUebersicht", "Übersicht", "1", 0},
    {"Briefmarken", "BRIEFMARKENStammdaten", "Stammdaten", "26", 1},
    {"Briefmarken", "BRIEFMARKENTabellen", "Tabellen", "2", 2},
    {"Briefmarken", "BRIEFMARKENMultimedia", "Multimedia", "27", 3},
    {"Briefmarken", "BRIEFMARKENBildarchiv", "Bildarchiv", "41", 4},
    {"Briefmarken", "BRIEFMARKENAuswertungen", "Auswertungen", "28", 5},
    {"Picture", "PICOverview", "Übersicht", "1", 0},
    {"Picture", "PICProperties", "Stammdaten", "26", 1},
    {"Picture", "PICTables", "Tabellen", "2", 2},
    {"Picture", "PICMulti", "Multimedia", "27", 3},
    {"Picture", "PICArchive", "Bildarchiv", "21", 4},
    {"Picture", "PICReports", "Auswertungen", "28", 5},
    {"Picture", "PICBrowser", "Bilder auf PC", "42", 6},
    {"CDAV", "CDOverview", "Übersicht", "1", 0},
    {"CDAV", "CDProperties", "Stammdaten", "26", 1},
    {"CDAV", "CDRentals", "Verleihdaten", "40", 2},
    {"CDAV", "CDTables", "Tabellen", "2", 3},
    {"CDAV", "CDMulti", "Multimedia", "27", 4},
    {"CDAV", "CDReports", "Auswertungen", "28", 5},
    {"Depot", "DEPOTUebersicht", "Übersicht", "1", 0},
    {"Depot", "DEPOTStammdaten", "Stammdaten", "26", 1},
    {"Depot", "DEPOTUnternehmen", "Unternehmen", "6", 2},
    {"Depot", "DEPOTVerwalter", "Verwalter", "8", 3},
    {"Depot", "DEPOTTabellen", "Tabellen", "2", 4},
    {"Depot", "DEPOTMultimedia", "Multimedia", "27", 5},
    {"Depot", "DEPOTAuswertungen", "Auswertungen", "28", 6},
    {"DriveBook", "DRIVEBOOKOverview", "Meine Fahrten", "1", 0},
    {"DriveBook", "DRIVEBOOKDetails", "Details", "26", 1},
    {"DriveBook", "DRIVEBOOKKosten", "Kosten", "40", 2},
    {"DriveBook", "DRIVEBOOKReminder", "Reminder", "1", 3},
    {"DriveBook", "DRIVEBOOKTabellen", "Tabellen", "2", 4},
    {"DriveBook", "DRIVEBOOKMulti", "Multimedia", "27", 5},
    {"DriveBook", "DRIVEBOOKReports", "Auswertungen", "28", 6},
    {"Finance", "FINOverview", "Belegliste", "1", 0},
    {"Finance", "FINProperties", "Einnahmen/Ausgaben", "40", 1},
    {"Finance", "FINWhenPayWhat", "Geplante Transaktionen", "17", 2},
    {"Finance", "FINTables", "Tabellen", "2", 3},
    {"Finance", "FINMulti", "Multimedia", "27", 4},
    {"Finance", "FINReports", "Auswertungen", "28", 5},
    {"Inventory", "INVOverview", "Übersicht", "1", 0},
    {"Inventory", "INVProperties", "Stammdaten", "26", 1},
    {"Inventory", "INVCopy", "Nachweise", "9", 2},
    {"Inventory", "INVDamages", "Schäden", "39", 3},
    {"Inventory", "INVTables", "Tabellen", "2", 4},
    {"Inventory", "INVMulti", "Multimedia", "27", 5},
    {"Inventory", "INVReports", "Auswertungen", "28", 6},
    {"Literat", "LITSearch", "Suchen", "22", 1},
    {"Literat", "LITResults", "Suchergebnis", "29", 2},
    {"Literat", "LITProperties", "Stammdaten", "26", 3},
    {"Literat", "LITInternet", "Internetsuche", "31", 4},
    {"Literat", "LITTables", "Tabellen", "2", 5},
    {"Literat", "LITMulti", "Multimedia", "27", 6},
    {"Literat", "LITReports", "Auswertungen", "28", 7},
    {"Literat", "LITKeywords", "Stichworte", "30", 3},
    {"Muenzen", "MUENZENUebersicht", "Übersicht", "1", 0},
    {"Muenzen", "MUENZENStammdaten", "Stammdaten", "26", 1},
    {"Muenzen", "MUENZENGlossar", "Glossar", "5", 2},
    {"Muenzen", "MUENZENTabellen", "Tabellen", "2", 3},
    {"Muenzen", "MUENZENMultimedia", "Multimedia", "27", 4},
    {"Muenzen", "MUENZENBildarchiv", "Bildarchiv", "41", 5},
    {"Muenzen", "MUENZENAuswertungen", "Auswertungen", "28", 6},
    {"Private", "USERLogin", "Anmeldung", "23", 0},
    {"Private", "USERPassword", "Kennwort", "25", 1},
    {"Private", "USERUserdata", "Anwenderdaten", "24", 2},
    {"Travel", "TRAVOverview", "Übersicht", "1", 0},
    {"Travel", "TRAVProperties", "Stammdaten", "26", 1},
    {"Travel", "TRAVCosts", "Kosten", "40", 2},
    {"Travel", "TRAVDescriptions", "Beschreibungen", "41", 3},
    {"Travel", "TRAVTables", "Tabellen", "2", 4},
    {"Travel", "TRAVMulti", "Multimedia", "27", 5},
    {"Travel", "TRAVReports", "Auswertungen", "28", 6},
    {"TravelCost", "TRAVELCOSTOverview", "Meine Reisen", "1", 0},
    {"TravelCost", "TRAVELCOSTDetails", "Details", "26", 1},
    {"TravelCost", "TRAVELCOSTKosten", "Kosten", "40", 2},
    {"TravelCost", "TRAVELCOSTTabellen", "Tabellen", "2", 3},
    {"TravelCost", "TRAVELCOSTMulti", "Multimedia", "27", 4},
    {"TravelCost", "TRAVELCOSTReports", "Auswertungen", "28", 5},
    {"Recipe", "RECIPEOverview", "Meine Rezepte", "1", 0},
    {"Recipe", "RECIPEProperties", "Stammdaten", "26", 1},
    {"Recipe", "RECIPEDetails", "Rezept", "9", 2},
    {"Recipe", "RECIPEMenues", "Menüverwaltung", "38", 3},
    {"Recipe", "RECIPETables", "Tabellen", "2", 4},
    {"Recipe", "RECIPEMulti", "Multimedia", "27", 5},
    {"Recipe", "RECIPEReports", "Auswertungen", "28", 6},
    {"Sammlungen", "SAMMLUNGENUebersicht", "Übersicht", "1", 0},
    {"Sammlungen", "SAMMLUNGENStammdaten", "Stammdaten", "26", 1},
    {"Sammlungen", "SAMMLUNGENTabellen", "Tabellen", "2", 2},
    {"Sammlungen", "SAMMLUNGENMultimedia", "Multimedia", "27", 3},
    {"Sammlungen", "SAMMLUNGENBildarchiv", "Bildarchiv", "41", 4},
    {"Sammlungen", "SAMMLUNGENAuswertungen", "Auswertungen", "28", 5},
    {"Insurance", "INSOverview", "Übersicht", "1", 0},
    {"Insurance", "INSProperties", "Stammdaten", "26", 1},
    {"Insurance", "INSRange", "Umfang", "5", 2},
    {"Insurance", "INSTables", "Tabellen", "2", 3},
    {"Insurance", "INSMulti", "Multimedia", "27", 4},
    {"Insurance", "INSReports", "Auswertungen", "28", 5},
    {"Vorraete", "VORRATUebersicht", "Übersicht", "1", 0},
    {"Vorraete", "VORRATStammdaten", "Stammdaten", "26", 1},
    {"Vorraete", "VORRATRatgeber", "Ratgeber", "42", 2},
    {"Vorraete", "VORRATBezug", "Bezugsquellen", "33", 3},
    {"Vorraete", "VORRATTabellen", "Tabellen", "2", 4},
    {"Vorraete", "VORRATMultimedia", "Multimedia", "27", 5},
    {"Vorraete", "VORRATAuswertungen", "Auswertungen", "28", 6},
    {"Wines", "WINESOverview", "Übersicht", "1", 0},
    {"Wines", "WINESProperties", "Stammdaten", "26", 1},
    {"Wines", "WINESWhich", "Welcher Wein ?", "36", 2},
    {"Wines", "WINESTables", "Tabellen", "2", 4},
    {"Wines", "WINESGrapes", "Trauben", "37", 5},
    {"Wines", "WINESMulti", "Multimedia", "27", 6},
    {"Wines", "WINESReports", "Auswertungen", "28", 7},
    {"Wines", "WINESBezug", "Bezugsquellen", "33", 3},
};

// An item of the "Options" group. It needs no group key, since makeItems() gives all of these rows
// the same group.
struct ToolRow {
    const char* key;
    const char* caption;
    const char* picture;
    // Takes the place of a page: a tool item is told by this value, a module item carries
    // Tool::None.
    Tool tool;
};

// The row order is the order of the items in the bar.
const ToolRow ToolRows[] = {
    {"OPTTables", "Tabellenverwaltung", "33", Tool::TableEditor},
    {"OPTExternal", "Fremdprogramme", "32", Tool::ExternalApps},
    {"OPTUser", "Benutzerdaten", "17", Tool::TravellerData},
    {"OPTCurrency", "Währungseinstellungen", "15", Tool::Currency},
    {"OPTLinks", "Link Manager", "31", Tool::LinkManager},
    {"OPTImport", "Import Assistent", "32", Tool::Import},
    {"OPTVLToday", "VELUNDA Today", "28", Tool::Today},
};

// The order of this table is the order of the groups in the bar, and it also sets the order in
// which makeItems() gathers the items.
QList<ListGroup> makeGroups()
{
    // Caption, key and area are three separate names for a group and may differ: "Bildarchiv" is
    // shown, "Picture" is the key and Area::BildArchiv the area. A changed caption therefore
    // affects no lookup.
    struct G {
        const char* caption;
        const char* key;
        Area area;
    };
    const G groups[] = {
        {"Ansprechpartner", "Address", Area::Adressen},   {"Auktionen", "Auktionen", Area::Auktionen},
        {"Briefmarken", "Briefmarken", Area::Briefmarken}, {"Bildarchiv", "Picture", Area::BildArchiv},
        {"CD, Audio, Video", "CDAV", Area::CDVideo},      {"Depotverwaltung", "Depot", Area::Depot},
        {"Fahrtenbuch", "DriveBook", Area::DriveBook},     {"Haushaltsbuch", "Finance", Area::Kasse},
        {"Inventar", "Inventory", Area::Inventar},         {"Literaturverwaltung", "Literat", Area::Literatur},
        {"Münzen", "Muenzen", Area::Muenzen},              {"Persönliche Daten", "Private", Area::UserData},
        {"Reisearchiv", "Travel", Area::Reise},            {"Reisekosten", "TravelCost", Area::TravelCost},
        {"Rezepte", "Recipe", Area::Recipe},               {"Sammlungen", "Sammlungen", Area::Sammlung},
        {"Sonstiges", "Options", Area::Options},           {"Versicherungen", "Insurance", Area::Insurance},
        {"Vorräte", "Vorraete", Area::Vorrat},             {"Weinkeller", "Wines", Area::Wines},
    };
    QList<ListGroup> list;
    // The values are given by position, so their order here has to follow the fields of ListGroup.
    for (const G& g : groups)
        list.append({QString::fromUtf8(g.caption), QString::fromLatin1(g.key), g.area});
    return list;
}

// Goes through the groups outside and the rows inside, so the items of a group end up together and
// in row order even if its rows were scattered in the table. "WINESBezug" with page 3 thus comes
// last among the wine items, where its row stands.
QList<ListItem> makeItems()
{
    QList<ListItem> items;
    for (const ListGroup& group : ListBarGroups()) {
        // This group has no rows in the module table. Its items come from ToolRows with page -1,
        // which no module row uses, and the continue skips the search below.
        if (group.key == QLatin1String("Options")) {
            for (const ToolRow& t : ToolRows)
                items.append({group.key, QString::fromLatin1(t.key), QString::fromUtf8(t.caption),
                              QString::fromLatin1(t.picture), Area::Options, -1, t.tool, {}});
            continue;
        }
        for (const Row& r : ModuleRows) {
            if (group.key != QLatin1String(r.group))
                continue;
            // Filled by position, so a change in the order of ListItem's fields has to be made
            // here and in the tool branch above. The area is taken from the group, which keeps it
            // out of every row. The last field, thenPress, stays empty except for "LITKeywords".
            ListItem item{group.key, QString::fromLatin1(r.key), QString::fromUtf8(r.caption),
                          QString::fromLatin1(r.picture), group.area, r.page, Tool::None, {}};
            // The keyword item opens the title's keyword dialog from its page.
            if (item.key == QLatin1String("LITKeywords"))
                item.thenPress = QStringLiteral("cmdEditKeywords");
            items.append(item);
        }
    }
    return items;
}

} // namespace

// The list is built at the first call and lives until the program ends, so callers may keep the
// reference. It is const, and taking a group out of the bar does not change it.
const QList<ListGroup>& ListBarGroups()
{
    static const QList<ListGroup> groups = makeGroups();
    return groups;
}

// Building the items calls ListBarGroups(), which therefore gets built first if it was not yet.
// makeGroups() must not use the items in turn, or the two initialisations would wait for each
// other.
const QList<ListItem>& ListBarItems()
{
    static const QList<ListItem> items = makeItems();
    return items;
}

// Searches module and tool items alike and returns a copy, so the caller can change it without
// touching the shared list. An unknown key gives an empty optional, which has to be tested before
// use.
std::optional<ListItem> FindListItem(const QString& key)
{
    for (const ListItem& item : ListBarItems()) {
        if (item.key == key)
            return item;
    }
    return std::nullopt;
}

// Passes the question on, so the form names are kept in one place with the areas and not repeated
// in these tables.
QString FormOfArea(modules::Area area)
{
    return modules::FormName(area);
}

// Leads from an area to the key that ListBar::SetOpenGroup() takes: Area::Kasse gives "Finance".
// An area without a group gives an empty string.
QString GroupKeyOfArea(modules::Area area)
{
    // Needed because the table does have a group with this area: without the test the loop would
    // return "Options" instead of the empty string.
    if (area == modules::Area::Options)
        return QString();
    for (const ListGroup& group : ListBarGroups())
        if (group.area == area)
            return group.key;
    return QString();
}

} // namespace frame
