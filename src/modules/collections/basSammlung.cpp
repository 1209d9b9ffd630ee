/*
 * Describes the general collection, the coins and the stamps as data, so that one form class can
 * serve all three. Each builder function returns one Identity holding query names, control names,
 * captions, lookup tables, selections and reports; coins and stamps have their selections built by
 * a shared helper and then fill in what differs. IdentityOf builds the three descriptions together
 * on its first call and hands out references to them afterwards. CollectionOfForm and
 * ReportRequest both read through IdentityOf, so a change in a builder reaches window lookup and
 * report launching alike.
 */
#include "modules/collections/basSammlung.h"

#include "services/kit/ReportTable.h"

namespace basSammlung {

namespace {

// Describes the general collection. Its selections are written out here instead of coming from
// stampsOrCoins, because it selects by kind, category and source and has no face value.
Identity sammlung()
{
    // The designated initialisers must stay in the order in which Identity declares its members,
    // or the code does not compile. Names tie the parts together: the data control named in a
    // selection list or a report, such as "datArt" or "datAufbewahrungsort", is one that .lookups
    // pairs with a query, so renaming one there means renaming it in .overview, .pictures and
    // .reports too. The three value members are null in both selections, since this collection
    // offers no search by face value. The picture selections use their own queries, ending in BILD
    // but for the one that shows everything.
    return {
        .collection = Collection::Sammlung,
        .area = modules::Area::Sammlung,
        .formName = "frmSammlung",
        .caption = "Meine Sammlungen",
        .recordQuery = "qrySammlung",
        .pictureQuery = "qrySammlungen_BildarchivDIGITAL",
        .lookups = {{"datArt", "qrySammlungsArt"}, {"datKategorie", "qrySammlungsKategorie"},
                    {"datQuelle", "qrySammlungsBeschaffungsquelle"},
                    {"datBeschaffungsquelle", "qrySammlungsBeschaffungsquelle"},
                    {"datKatalog", "qrySammlungsKatalog"}, {"datLand", "qryLand"}, {"datWaehrung", "qryWaehrung"},
                    {"datAufbewahrungsort", "qryAufbewahrungsOrt"}},
        .suggestions = {},
        .glossary = false,
        .titles = {{"txtName2", "Bezeichnung", "Sammlungsbezeichnung"},
                   {"Text8", "Objekt", "Sammlungsobjekt"},
                   {"Text1", "Art", "Sammlungsart"}},
        .editPicture = "B&ild bearbeiten...",
        .choosePicture = "cmdGetPicture",
        .tables = {{"Kataloge", "tblSammlungsKatalog Katalog"},
                   {"Länder", "qryLaenderAttribute_Laender Land SAMMLUNG"},
                   {"Währungen", "qryLaenderAttribute_Waehrung Land SAMMLUNG Waehrung Land"},
                   {"Kategorien", "tblSammlungenKategorie Kategorie"},
                   {"Sammlungsarten", "tblSammlungsart Sammlungsart"},
                   {"Aufbewahrungsorte", "tblAufbewahrungsortAllgemein Aufbewahrungsort SAMMLUNG"},
                   {"Beschaffungsquellen", "tblSammlungenBeschaffungsquelle Beschaffungsquelle"}},
        .linkArea = 18,
        .columns = {{"Bezeichnung", "Sammlungsbezeichnung", 1600}, {"Objekt", "Sammlungsobjekt", 1200},
                    {"Art", "Sammlungsart", 1000}, {"Beschaffungsquelle", "Beschaffungsquelle", 1200},
                    {"Interessent", "Interessent", 1000}, {"GeplanterVKOrt", "GeplanterVKOrt", 1000}},
        .overview = {.lists = {{"Sammlungsart", "cboAuswahlArt", "datArt", "Sammlungsart", "qrySammlung_ArtParameter"},
                               {"Kategorie", "cboAuswahlKategorie", "datKategorie", "Kategorie",
                                "qrySammlung_KategorieParameter"},
                               {"Beschaffungsquelle", "cboAuswahlBeschaffungsquelle", "datQuelle", "Beschaffungsquelle",
                                "qrySammlung_QuelleParameter"}},
                     .flags = {{"Geplante Käufe", "chkAuswahlGeplanteKauefe", "qrySammlung_KauefeParameter"},
                               {"Geplante Verkäufe", "chkAuswahlGeplanteVerkauefe", "qrySammlung_VerkauefeParameter"}},
                     .dateCaption = "Erhalten am", .fromName = "txtAuswahlVon", .toName = "txtAuswahlBis",
                     .dateButton = "cmdZeitraumAuswahl", .dateQuery = "qrySammlung_VonBisParameter",
                     .valueName = nullptr, .valueButton = nullptr, .valueQuery = nullptr,
                     .allQuery = "qrySammlung"},
        .pictures = {.lists = {{"Sammlungsart", "cboBildSammlungsArt", "datArt", "Sammlungsart",
                                "qrySammlung_ArtParameterBILD"},
                               {"Kategorie", "cboBildKategorie", "datKategorie", "Kategorie",
                                "qrySammlung_KategorieParameterBILD"},
                               {"Beschaffungsquelle", "cboBildQuelle", "datQuelle", "Beschaffungsquelle",
                                "qrySammlung_QuelleParameterBILD"}},
                     .flags = {{"Geplante Käufe", "chkBildKauefe", "qrySammlung_KauefeParameterBILD"},
                               {"Geplante Verkäufe", "chkBildVerkauefe", "qrySammlung_VerkauefeParameterBILD"}},
                     .dateCaption = "Erhalten am", .fromName = "txtBildVon", .toName = "txtBildBis",
                     .dateButton = "cmdBildZeitraum", .dateQuery = "qrySammlung_VonBisParameterBILD",
                     .valueName = nullptr, .valueButton = nullptr, .valueQuery = nullptr,
                     .allQuery = "qrySammlungen_BildarchivDIGITAL"},
        .reports = {{"Meine Sammlungen", "\\rpt\\Samml_Alle.rpt"},
                    {"Kategorienliste", "\\rpt\\Samml_Kat.rpt", "chkKategorienAlle", "Alle Kategorien", "cboKategorien",
                     "datKategorie", "Kategorie", "Kategorie"},
                    {"Sammlungsartenliste", "\\rpt\\Samml_Art.rpt", "chkSammlungsarten", "Alle Sammlungsarten",
                     "cboArtenAlle", "datArt", "Sammlungsart", "Sammlungsart"},
                    {"Verleihliste", "\\rpt\\Samml_Leih.rpt"},
                    {"Geplante Verkäufe", "\\rpt\\Samml_VK.rpt"},
                    {"Aufbewahrungsliste", "\\rpt\\Samml_Ort.rpt", "chkOrtAlle", "Alle Aufbewahrungsorte", "cboOrte",
                     "datAufbewahrungsort", "Aufbewahrungsort", "Aufbewahrungsort"},
                    {"Grafik - Sammlungen nach Kategorien", "\\rpt\\Samml_Chart_EK_Kat.rpt"},
                    {"Grafik - Sammlungen nach Arten", "\\rpt\\Samml_Chart_EK_Art.rpt"}},
        .browser = {"Sammlungsbezeichnung", "Sammlungsart", "", "", "Bezeichnung", "Sammlungsart",
                    "Sammlungen-Browser"},
    };
}

// Coins and stamps share their selections but for the query names.
Choices stampsOrCoins(const char* const (&q)[9], bool picture)
{
    // The overview window has two lists and a button each for the date range and the face value.
    // The button names can be fixed here because coins and stamps use the same ones. The flags
    // stay empty, as their captions and check box names differ between the two; the caller sets
    // them from q[2] and q[3].
    if (!picture)
        return {.lists = {{"Land", "cboAuswahlLand", "datLand", "Land", q[0]},
                          {"Kategorie", "cboAuswahlKategorie", "datKategorie", "Kategorie", q[1]}},
                .flags = {},
                .dateCaption = "Datiert auf", .fromName = "txtAuswahlVon", .toName = "txtAuswahlBis",
                .dateButton = "cmdZeitraumAuswahl", .dateQuery = q[4],
                .valueName = "txtAuswahlNennwert", .valueButton = "cmdNennwertAuswahl", .valueQuery = q[5],
                .allQuery = q[6]};
    // The picture window has a third list, for the series, whose query comes from q[7]. Both
    // buttons are left null because coins and stamps name them differently, so the caller has to
    // set dateButton and valueButton after this returns, along with the flags.
    return {.lists = {{"Land", "cboBildLand", "datLand", "Land", q[0]},
                      {"Kategorie", "cboBildKategorie", "datKategorie", "Kategorie", q[1]},
                      {"Serie", "cboBildSerie", "datSerie", "Serie", q[7]}},
            .flags = {},
            .dateCaption = "Datiert auf", .fromName = "txtBildVon", .toName = "txtBildBis",
            .dateButton = nullptr, .dateQuery = q[4],
            .valueName = "txtBildNennwert", .valueButton = nullptr, .valueQuery = q[5],
            .allQuery = q[6]};
}

// Describes the coins in two steps: the initialiser sets everything that is constant or comes from
// stampsOrCoins, then the assignments below it add the flags and the picture window's button
// names, which the helper leaves open.
Identity muenzen()
{
    // The position in the array decides what a query is used for: 0 country, 1 category, 2 wanted,
    // 3 for sale, 4 date range, 5 face value, 6 everything, 7 series. So
    // "qryMuenzen_VonBisParameter" in slot 4 becomes the dateQuery of the overview. Slot 7 is null
    // here because the overview has no series list. The helper takes a reference to an array of
    // exactly nine, so an array of another length does not compile. The array itself is local, but
    // the string literals it points to live as long as the program, so the pointers copied from it
    // stay valid.
    const char* const overview[9] = {"qryMuenzen_LandParameter", "qryMuenzen_KategorieParameter",
                                     "qryMuenzen_Gesuchte", "qryMuenzen_ZuVerkaufende", "qryMuenzen_VonBisParameter",
                                     "qryMuenzen_NennwertParameter", "qryMuenzen", nullptr, nullptr};
    // The same slots for the picture window, with the BILD queries. Slot 7 has to be filled here,
    // since the picture branch of stampsOrCoins builds its series list from it.
    const char* const pictures[9] = {"qryMuenzen_LandParameterBILD", "qryMuenzen_KategorieParameterBILD",
                                     "qryMuenzen_GesuchteBILD", "qryMuenzen_ZuVerkaufendeBILD",
                                     "qryMuenzen_VonBisParameterBILD", "qryMuenzen_NennwertParameterBILD",
                                     "qryMuenzen_BILD", "qryMuenzen_SerienParameterBILD", nullptr};
    // The series list of the picture window draws on "datSerie", which is declared under
    // .suggestions and not under .lookups, so that entry serves more than one purpose. In .tables,
    // the entries for country, currency and storage place carry the word MUENZEN, where the
    // general collection has SAMMLUNG and the stamps have BM; an entry copied from another
    // collection needs that word changed.
    Identity i{
        .collection = Collection::Muenzen,
        .area = modules::Area::Muenzen,
        .formName = "frmMuenzen",
        .caption = "Münzenverwaltung",
        .recordQuery = "qryMuenzen",
        .pictureQuery = "qryMuenzen_BILD",
        .lookups = {{"datKategorie", "qryMuenzenKategorie"}, {"datKatalog", "qryMuenzenKatalog"},
                    {"datLand", "qryLand"}, {"datWaehrung", "qryWaehrung"}, {"datMaterial", "qryMuenzenMaterial"},
                    {"datAbnutzung", "qryMuenzenAbnutzung"}, {"datLagerung", "qryMuenzenLagerung"},
                    {"datAufbewahrungsort", "qryAufbewahrungsOrt"}, {"datGlossar", "qryMuenzenGlossar"}},
        .suggestions = {{"datBezugsquelle", "qryMuenzenBezugsquelle_DISTINCT"}, {"datSerie", "qryMuenzenSerie_DISTINCT"}},
        .glossary = true,
        .titles = {{"txtName2", "Bezeichnung", "Bezeichnung"}, {"Text8", "Motiv Vorderseite", "MotivVorderseite"}},
        .editPicture = "B&ild bearbeiten ...",
        .choosePicture = "cmdGetPicture",
        .tables = {{"Katalog", "tblMuenzenKatalog Katalog"},
                   {"Land", "qryLaenderAttribute_Laender Land MUENZEN"},
                   {"Währung", "qryLaenderAttribute_Waehrung Land MUENZEN Waehrung Land"},
                   {"Kategorie", "tblMuenzenKategorie Kategorie"},
                   {"Material", "tblMuenzenMaterial Material"},
                   {"Abnutzung", "tblMuenzenAbnutzung Abnutzung"},
                   {"Lagerung", "tblMuenzenLagerung Lagerung"},
                   {"Aufbewahrungsort", "tblAufbewahrungsortAllgemein Aufbewahrungsort MUENZEN"}},
        .linkArea = 13,
        .columns = {{"Bezeichnung", "Bezeichnung", 2400}, {"Datiert auf", "DatiertAuf", 1100, "Short Date"},
                    {"Land", "Land", 1500}},
        .overview = stampsOrCoins(overview, false),
        .pictures = stampsOrCoins(pictures, true),
        .reports = {{"Meine gesamten Münzen", "\\rpt\\Muenz_Alle.rpt"},
                    {"Meine Münzen nach Kategorien", "\\rpt\\Muenz_Kateg.rpt", "chkKategorienAlle", "Alle Kategorien",
                     "cboKategorien", "datKategorie", "Kategorie", "Kategorie"},
                    {"Meine Münzen nach Ländern", "\\rpt\\Muenz_land.rpt", "chkLaenderAlle", "Alle Länder", "cboLaender",
                     "datLand", "Land", "Land"},
                    {"Meine Münzen nach Währungen", "\\rpt\\Muenz_waehr.rpt", "chkWaehrungenAlle", "Alle Währungen",
                     "cboWaehrungen", "datWaehrung", "Waehrung", "Waehrung"},
                    {"Meine Münzen zum Verkauf", "\\rpt\\Muenz_Verkauf.rpt"},
                    {"Meine Münzen zum Tausch", "\\rpt\\Muenz_Tausch.rpt"},
                    {"Die Werte meiner Münzen ", "\\rpt\\Muenz_Wert.rpt"},
                    {"Anzahl der Münzen je Kategorie", "\\rpt\\Muenz_Kat_Chart.rpt"},
                    {"Anzahl der Münzen je Land", "\\rpt\\Muenz_Land_Chart.rpt"}},
        .browser = {"Titel", "Inhalt", "", "", "Titel", "Inhalt", "Münzenverwaltung Browser"},
    };
    // Must come after the initialiser, because stampsOrCoins returned empty flags. Slots 2 and 3
    // of the query array are used here and not in the helper.
    i.overview.flags = {{"Gesuchte Münzen", "chkAuswahlGesuchte", overview[2]},
                        {"Zu verkaufende Münzen ", "chkAuswahlZuVerkaufen", overview[3]}};
    // The picture window has its own check boxes and takes its queries from the pictures array;
    // mixing up the two arrays would run an overview query for the pictures.
    i.pictures.flags = {{"Gesuchte Münzen", "chkBildGesucht", pictures[2]},
                        {"Zu verkaufende Münzen ", "chkBildZuVerkaufen", pictures[3]}};
    // Replaces the null that stampsOrCoins left for the picture window; without these two
    // assignments the description would name no button for the date range or the face value there.
    i.pictures.dateButton = "cmdBildZeitspanneAbfragen";
    i.pictures.valueButton = "cmdBildNennwertAbfragen";
    return i;
}

// Describes the stamps along the same two steps as the coins: shared selections from stampsOrCoins
// first, then the flags and the picture window's buttons.
Identity briefmarken()
{
    // Slots as in the coins' arrays. The order must match what stampsOrCoins reads: swapping slots
    // 0 and 1, for instance, would compile and put the category query behind the country list.
    const char* const overview[9] = {"qryBriefmarken_LandParameter", "qryBriefmarken_KategorieParameter",
                                     "qryBriefmarken_Gesuchte", "qryBriefmarken_ZuVerkaufende",
                                     "qryBriefmarken_VonBisParameter", "qryBriefmarken_NennwertParameter",
                                     "qryBriefmarken", nullptr, nullptr};
    // Queries for the picture window, with slot 7 filled for its series list.
    const char* const pictures[9] = {"qryBriefmarken_LandParameterBILD", "qryBriefmarken_KategorieParameterBILD",
                                     "qryBriefmarken_GesuchteBILD", "qryBriefmarken_ZuVerkaufendeBILD",
                                     "qryBriefmarken_VonBisParameterBILD", "qryBriefmarken_NennwertParameterBILD",
                                     "qryBriefmarken_BILD", "qryBriefmarken_SerienParameterBILD", nullptr};
    // Close to the coins but not a copy. The stamps have no glossary, take five suggestion lists
    // instead of two, add format and album as lookups, and name their picture button
    // "cmdBildvonPlatte1". The catalogue lookup names the table "tblBriefmarkenKatalog" directly,
    // while the other lookups name queries.
    Identity i{
        .collection = Collection::Briefmarken,
        .area = modules::Area::Briefmarken,
        .formName = "frmBriefmarken",
        .caption = "Briefmarkenverwaltung",
        .recordQuery = "qryBriefmarken",
        .pictureQuery = "qryBriefmarken_BILD",
        .lookups = {{"datKategorie", "qryBriefmarkenKategorie"}, {"datKatalog", "tblBriefmarkenKatalog"},
                    {"datLand", "qryLand"}, {"datWaehrung", "qryWaehrung"}, {"datFormat", "qryBriefmarkenFormat"},
                    {"datAlbum", "qryBriefmarkenAlbum"}, {"datAufbewahrungsort", "qryAufbewahrungsOrt"}},
        .suggestions = {{"datBezugsquelle", "qryBriefmarkenBezugsquelle_DISTINCT"},
                        {"datSerie", "qryBriefmarkenSerie_DISTINCT"}, {"datFarbe", "qryBriefmarkenFarbe_DISTINCT"},
                        {"datZustand", "qryBriefmarkenZustand_DISTINCT"}, {"datPapier", "qryBriefmarkenPapier_DISTINCT"}},
        .glossary = false,
        .titles = {{"txtName2", "Bezeichnung", "Bezeichnung"}, {"Text8", "Motiv", "Motiv"}},
        .editPicture = "B&ild bearbeiten ...",
        .choosePicture = "cmdBildvonPlatte1",
        .tables = {{"Katalog", "tblBriefmarkenKatalog Katalog"},
                   {"Land", "qryLaenderAttribute_Laender Land BM"},
                   {"Währung", "qryLaenderAttribute_Waehrung Land BM Waehrung Land"},
                   {"Kategorie", "tblBriefmarkenKategorie Kategorie"},
                   {"Format", "tblBriefmarkenFormat Format"},
                   {"Album", "tblBriefmarkenAlbum Album"},
                   {"Aufbewahrungsort", "tblAufbewahrungsortAllgemein Aufbewahrungsort BM"}},
        .linkArea = 14,
        .columns = {{"Bezeichnung", "Bezeichnung", 2400}, {"Datiert auf", "DatiertAuf", 1100, "Short Date"},
                    {"Land", "Land", 1500}},
        .overview = stampsOrCoins(overview, false),
        .pictures = stampsOrCoins(pictures, true),
        .reports = {{"Meine gesamten Briefmarken", "\\rpt\\Brief_Alle.rpt"},
                    {"Meine Marken nach Kategorien", "\\rpt\\Brief_Kat.rpt", "chkKategorienAlle", "Alle Kategorien",
                     "cboKategorien", "datKategorie", "Kategorie", "Kategorie"},
                    {"Meine Marken nach Ländern", "\\rpt\\Brief_Land.rpt", "chkLaenderAlle", "Alle Länder", "cboLaender",
                     "datLand", "Land", "Land"},
                    {"Meine Marken nach Währungen", "\\rpt\\Brief_Waehr.rpt", "chkWaehrungenAlle", "Alle Währungen",
                     "cboWaehrungen", "datWaehrung", "Waehrung", "Waehrung"},
                    {"Meine Marken zum Verkauf", "\\rpt\\Brief_VK.rpt"},
                    {"Meine Marken zum Tausch", "\\rpt\\Brief_Tausch.rpt"},
                    {"Die Werte meiner Briefmarkensammlung", "\\rpt\\Brief_Wert.rpt"},
                    {"Anzahl der Marken je Kategorie", "\\rpt\\Brief_Kat_Chart.rpt"},
                    {"Anzahl der Marken je Land", "\\rpt\\Brief_Land_Chart.rpt"}},
        .browser = {"Titel", "Inhalt", "Briefmarkensammlung", "Bilder meiner Briefmarken", "Titel", "Inhalt",
                    "Browser"},
    };
    // The control names differ from the coins' by a few letters: "chkAuswahlZuVerkaufende" here,
    // "chkAuswahlZuVerkaufen" there. That is why the flags are set per collection and not in
    // stampsOrCoins.
    i.overview.flags = {{"Gesuchte Marken", "chkAuswahlGesuchte", overview[2]},
                        {"Zu verkaufende Marken", "chkAuswahlZuVerkaufende", overview[3]}};
    i.pictures.flags = {{"Gesuchte Marken", "chkBildGesuchte", pictures[2]},
                        {"Zu verkaufende Marken", "chkBildVerkaufende", pictures[3]}};
    // Fills the two button names left null by the helper; they differ from the coins'
    // "cmdBildZeitspanneAbfragen" and "cmdBildNennwertAbfragen".
    i.pictures.dateButton = "cmdBildZeitraum";
    i.pictures.valueButton = "cmdBildNennwert";
    return i;
}

} // namespace

// Returns a reference into a table that lasts until the program ends, so callers may keep it
// without copying.
const Identity& IdentityOf(Collection collection)
{
    // Built once, on the first call, whichever collection is asked for; the language guarantees
    // that this happens only once even when threads call at the same time. The entries must stand
    // in the order of the enumeration's values, because the value is used as the index below. A
    // further collection needs its value, its entry here and a larger array size together.
    static const Identity table[3] = {sammlung(), muenzen(), briefmarken()};
    return table[int(collection)];
}

// Finds the collection by comparing the name with each description's formName. The comparison is
// exact and case-sensitive: "frmMuenzen" gives Muenzen, while "frmmuenzen" matches nothing.
Collection CollectionOfForm(const QString& formName)
{
    for (Collection c : {Collection::Sammlung, Collection::Muenzen, Collection::Briefmarken}) {
        if (formName == QLatin1String(IdentityOf(c).formName))
            return c;
    }
    // An unknown name falls back to the general collection, so a caller cannot tell it from
    // "frmSammlung" by the result.
    return Collection::Sammlung;
}

// Turns a choice in the report list into a launch request: the template file, plus a formula when
// the report is to be narrowed to one value. With Muenzen, index 1, all false and the value
// "Gold", the file is "\rpt\Muenz_Kateg.rpt" and the formula is made from "qryMuenzen",
// "Kategorie" and "Gold".
ReportLaunch::Request ReportRequest(Collection collection, int index, bool all, const QString& value)
{
    const Identity& id = IdentityOf(collection);
    // The index is the position in .reports, so reordering a description's reports changes what an
    // index means. An index outside the list yields the last report: index 20 for the general
    // collection, which has eight, gives "Samml_Chart_EK_Art.rpt". The fallback is evaluated on
    // every call, so .reports must not be empty.
    const Report& report = id.reports.value(index, id.reports.last());
    // The file name is read as Latin-1, so template paths in the descriptions should stay plain
    // ASCII; an umlaut stored as UTF-8 would turn into two wrong characters. The formula starts
    // out empty.
    ReportLaunch::Request request{QString::fromLatin1(report.file), {}, {}, ReportLaunch::FailureAnswer::TemplateSituation};
    // Reports listed with just a title and a file have no field, so for them value is ignored and
    // the formula stays empty. The same happens for a report with a field when all is set, which
    // then covers every entry. The record query is passed along because the formula names the
    // field together with its source.
    if (report.field && !all)
        request.formula = reporttable::EqualsFormula(QString::fromLatin1(id.recordQuery), report.field, value);
    return request;
}

} // namespace basSammlung
