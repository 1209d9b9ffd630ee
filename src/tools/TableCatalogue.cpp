/*
 * Holds the fixed catalogue of editable lookup tables, grouped by program area, and the parser for
 * the keys in it. Each leaf pairs a caption with a key, a text of up to five parts parted by
 * blanks: record source, field, tag, second field and second caption. SplitTableKey takes such a
 * key apart from left to right, with firstWord cutting off one part at a time. The two halves
 * depend on each other: the order of the words in a catalogue key decides which member of TableKey
 * they land in.
 */
#include "tools/TableCatalogue.h"

namespace tools {

// The list is built at the first call and shared by all later ones, so the reference stays valid
// while the program runs. A caption does not identify a leaf, as "Kategorie" and "Länder" stand in
// several groups; the whole key does. A new leaf on a source and field already listed therefore
// needs a key of its own, made different by a tag such as RK or DB or by a closing blank. Source,
// field, tag and second field must be free of blanks, since a blank ends each of them.
const QList<CatalogueGroup>& TableCatalogue()
{
    // Keys ending in a blank keep apart a second leaf on the same table and
    // field in another group; the editor reads them like the key without it.
    static const QList<CatalogueGroup> groups = {
        {"Ansprechpartner - und Adressverwaltung", "Adresstabellen", 1,
         {{"Anrede", "tblAnrede Anrede"}, {"Titel", "tblTitel Titel"}}},
        {"Weinkellerverwaltung", "Weintabellen", 19,
         {{"Herkunftsländer", "tblLaender Land"},
          {"Weingüter", "tblWeingut Weingut"},
          {"Geschmacksrichtungen", "tblWeinart Weinart"},
          {"Menüfolgen", "tblGaenge Gang"},
          {"Anbaugebiete", "tblAnbauGebiet Anbaugebiet"},
          {"Flaschengrößen", "tblFlaschen Flaschen"},
          {"Qualitäten", "tblWeinQualitaet Weinqualitaet"}}},
        {"Versicherungsverwaltung", "Versicherungstabellen", 17,
         {{"Standardrisiken", "tblStandardrisiko Standardrisiko"},
          {"Versichungsgesellschaften", "tblVersichGesellschaft Gesellschaft"},
          {"Versicherungsarten", "tblVersichArt Versicherungsart"}}},
        {"Inventarverwaltung", "Haushaltstabellen", 9,
         {{"Standorte", "tblHaushaltStandort HaushaltStandort"},
          {"Kategorien", "tblHaushaltKategorie HaushaltKategorie"},
          {"Versicherungsgesellschaften", "tblVersichGesellschaft Gesellschaft "}}},
        {"Haushaltsbuch", "Kassentabellen", 8,
         {{"Ausgabenarten", "tblAusgabenart Ausgabenart"},
          {"Einnahmenarten", "tblEinnahmenart Einnahmenart"},
          {"Konto", "tblKonten Konto"}}},
        {"Rezeptverwaltung", "Rezepttabellen", 15,
         {{"Essensanlässe", "tblRezeptAnlass RezeptAnlass"},
          {"Herkunftsländer", "tblLaender Land "},
          {"Menüfolgen", "tblGaenge Gang "},
          {"Geschmacksrichtungen", "tblRezeptInhalt RezeptInhalt"},
          {"Kategorien", "tblRezeptGeschmack RezeptGeschmack"}}},
        {"CD's / Videos / DVD's / Bücher / Datenträger", "CDAVtabellen", 5,
         {{"CD - Kategorien", "tblCDKategorien CDKategorien"},
          {"Video- Kategorien", "tblVIDEOKategorien VideoKategorie"},
          {"DVD - Kategorien", "tblMCKategorie MCKategorie"},
          {"Datenträger - Kategorien", "tblMEDIAKategorie MEDIAKategorien"},
          {"Datenträger - Typen", "tblMediaTypen MediaTypen"},
          {"Bücher - Kategorien", "tblBuchkategorie BuchKategorien"},
          {"Bücher - Formate", "tblBuchformat BuchFormat"},
          {"Aufbewahrungsorte für das gesamte Modul", "tblCDAVAufbewahrungsort CDAVAufbewahrungsort"}}},
        {"Reisearchiv", "ReiseTabellen", 13,
         {{"Urlaubsarten", "tblUrlaubsart Urlaubsart"},
          {"Reiseländer", "tblReiseland Reiseland"},
          {"Reisearten", "tblReiseArt Reiseart"},
          {"Hotelleistungen", "tblHotelLeistung HotelLeistung"},
          {"Reisebewertungen", "tblReiseBewertungen ReiseBewertung"},
          {"Aufbewahrungsorte", "tblReiseDokOrt Aufbewahrungsort"}}},
        {"Bildarchiv", "BildArchivTabellen", 3,
         {{"Kategorien", "tblBildArchivKategorie BildArchivKategorie"},
          {"Gruppen", "tblBildArchivGruppe BildArchivGruppe"},
          {"Aufbewahrungsorte", "tblBildArchivOrt BildArchivOrt"},
          {"Quellen", "tblBildArchivQuelle BildQuelle"},
          {"Typen", "tblBildArchivTyp BildTyp"}}},
        {"Literaturverwaltung", "LiteraturverwaltungTabellen", 11,
         {{"Literaturtypen", "tblLiteraturTyp Typ"},
          {"Literaturbewertungen", "tblLitBewertung Bewertung"},
          {"Aufbewahrungsorte", "tblLiteraturOrt LitOrt"}}},
        {"Reisekosten", "ReiseKostenTabellen", 14,
         {{"Reisearten", "tblTravelCostReiseArt ReiseArt"},
          {"Verkehrsmittel", "tblTravelCostVerkehrsmittel Verkehrsmittel"},
          {"Reiseziele", "tblTravelCostReiseziel Reiseziel"},
          {"Reisezwecke", "tblTravelCostReisezweck Reisezweck"},
          {"Kilometergeldpauschalen", "tblTravelCostKmGeldPausch KmGeldPausch"},
          {"Übernachtungspauschalen", "tblTravelCostUebernachtPausch UebernachtPausch"},
          {"Währungen", "qryLaenderAttribute_Waehrung Land RK Waehrung Land"},
          {"Umrechnungen", "qryLaenderAttribute_WaehrungFaktor Waehrung RK Faktor Währung"},
          {"Konten", "tblKonten Konto RK"},
          {"Ausgabearten", "tblAusgabenart Ausgabenart RK"},
          {"Ausgabezwecke", "tblAusgabenzweck Ausgabenzweck RK"},
          {"Länder", "qryLaenderAttribute_Laender Land RK"},
          {"Aufbewahrungsorte", "tblReiseDokOrt Aufbewahrungsort RK"}}},
        {"Fahrtenbuch", "FahrtenbuchTabellen", 7,
         {{"Fahrtzeugtypen", "tblDriveBookKfzTyp KfzTyp DB"},
          {"Fahrtarten", "tblDriveBookFahrtArt FahrtArt"},
          {"Fahrtzwecke", "tblDriveBookFahrtzweck Fahrtzweck"},
          {"Kilometergeldpauschalen", "tblTravelCostKmGeldPausch KmGeldPausch DB"},
          {"Übernachtungspauschalen", "tblTravelCostUebernachtPausch UebernachtPausch DB"},
          {"Währungen", "qryLaenderAttribute_Waehrung Land DB Waehrung Land"},
          {"Umrechnungen", "qryLaenderAttribute_WaehrungFaktor Waehrung DB Faktor Währung"},
          {"Konten", "tblKonten Konto DB"},
          {"Ausgabearten", "tblAusgabenart Ausgabenart DB"},
          {"Ausgabezwecke", "tblAusgabenzweck Ausgabenzweck DB"},
          {"Länder", "qryLaenderAttribute_Laender Land DB"},
          {"Aufbewahrungsorte", "tblReiseDokOrt Aufbewahrungsort DB"},
          {"Versichungsgesellschaften", "tblDriveBookVersicherungen KfzVersicherung"}}},
        {"Auktionen", "AuktionenTabellen", 2,
         {{"Typ", "tblAuktionsTyp Typ"},
          {"Kategorie", "tblAuktionsKategorie Kategorie"},
          {"Status", "tblAuktionsStatus Status"},
          {"Branche", "tblBranche Branche"}}},
        {"Depot", "DepotTabellen", 6,
         {{"BoersenArt", "tblDepotBoersenArt BoersenArt"},
          {"Wertpapierart", "tblDepotWertpapierArt WertpapierArt"},
          {"Branche", "tblBranche Branche DEPOT"},
          {"Währungen", "qryLaenderAttribute_Waehrung Land DEPOT Waehrung Land"}}},
        {"Briefmarken", "BriefmarkenTabellen", 4,
         {{"Album", "tblBriefmarkenAlbum Album"},
          {"Format", "tblBriefmarkenFormat Format"},
          {"Katalog", "tblBriefmarkenKatalog Katalog"},
          {"Kategorie", "tblBriefmarkenKategorie Kategorie"},
          {"Aufbewahrungsort", "tblAufbewahrungsortAllgemein Aufbewahrungsort BM"},
          {"Länder", "qryLaenderAttribute_Laender Land BM"},
          {"Währungen", "qryLaenderAttribute_Waehrung Land BM Waehrung Land"}}},
        {"Münzen", "MuenzenTabellen", 10,
         {{"Abnutzung", "tblMuenzenAbnutzung Abnutzung"},
          {"Katalog", "tblMuenzenKatalog Katalog"},
          {"Kategorie", "tblMuenzenKategorie Kategorie"},
          {"Lagerung", "tblMuenzenLagerung Lagerung"},
          {"Material", "tblMuenzenMaterial Material"},
          {"Aufbewahrungsort", "tblAufbewahrungsortAllgemein Aufbewahrungsort MUENZEN"},
          {"Länder", "qryLaenderAttribute_Laender Land MUENZEN"},
          {"Währungen", "qryLaenderAttribute_Waehrung Land MUENZEN Waehrung Land"}}},
        {"Sammlungen", "SammlungenTabellen", 16,
         {{"Beschaffungsquelle", "tblSammlungenBeschaffungsquelle Beschaffungsquelle"},
          {"Kategorie", "tblSammlungenKategorie Kategorie"},
          {"Art", "tblSammlungsart Sammlungsart"},
          {"Katalog", "tblSammlungsKatalog Katalog"},
          {"Aufbewahrungsort", "tblAufbewahrungsortAllgemein Aufbewahrungsort SAMMLUNG"},
          {"Länder", "qryLaenderAttribute_Laender Land SAMMLUNG"},
          {"Währungen", "qryLaenderAttribute_Waehrung Land SAMMLUNG Waehrung Land"}}},
        {"Vorräte", "VorratTabellen", 18,
         {{"Gebinde", "tblVorratGebinde Gebinde"},
          {"Kategorie", "tblVorratKategorie Kategorie"}}},
    };
    return groups;
}

namespace {

// The text before the first blank, and the trimmed rest after it.
std::pair<QString, QString> firstWord(const QString& text)
{
    // Callers pass trimmed text, so the first blank stands behind a word and the first part is
    // empty only for empty text. "RK Waehrung Land" gives "RK" and "Waehrung Land".
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {text.trimmed(), QString()};
    // Trimming the rest drops extra blanks between two words, so the next call starts at a word
    // again.
    return {text.left(blank).trimmed(), text.mid(blank + 1).trimmed()};
}

} // namespace

// Takes the parts in the order source, field, tag, second field, second caption, and stops as soon
// as the key has no more; parts not reached keep the defaults of TableKey.
// "qryLaenderAttribute_WaehrungFaktor Waehrung RK Faktor Währung" gives the source
// qryLaenderAttribute_WaehrungFaktor, the field Waehrung, the tag RK, the second field Faktor and
// the caption Währung. "tblAnrede Anrede" ends after the field, with an empty tag and no second
// field.
TableKey SplitTableKey(const QString& key)
{
    TableKey result;
    const qsizetype n = key.size();
    // A blank only in the last place leaves the source alone and no field.
    qsizetype p = key.indexOf(QLatin1Char(' '));
    // With p on the last character, the source takes the whole key and nothing is left for the
    // field. "tblTitel" has no blank, so p goes from -1 to 7; "tblTitel " has its blank at 8,
    // which is already the last place.
    if (p < 0 || p >= n - 1)
        p = n - 1;
    // For an empty key p is -1 here and marks no position; the result goes back with its defaults.
    if (n == 0)
        return result;
    // The cut includes the character at p, because without a separating blank that is the last
    // letter of the source. Where it is a blank, the next step takes it off.
    result.recordSource = key.left(p + 1);
    if (result.recordSource.endsWith(QLatin1Char(' ')))
        result.recordSource.chop(1);
    // Trimming makes "tblGaenge Gang " read like "tblGaenge Gang": the closing blank that keeps
    // the two keys apart does not reach the field or the tag.
    const QString r1 = key.mid(p + 1).trimmed();
    const auto [field, r2] = firstWord(r1);
    result.field = field;
    // No blank means that at most one word is left. It is the tag, as in "tblKonten Konto RK", or
    // empty when the key ends with the field.
    if (!r2.contains(QLatin1Char(' '))) {
        result.tag = r2;
        return result;
    }
    // A second field can only follow a tag: in a key of four or more words the third is taken as
    // the tag, whatever it says.
    const auto [tag, r3] = firstWord(r2);
    result.tag = tag;
    if (r3.contains(QLatin1Char(' '))) {
        // Only the first blank splits, so the caption is the one part that may hold several words;
        // a sixth word would join it.
        const auto [second, caption] = firstWord(r3);
        result.secondField = second;
        result.secondCaption = caption;
    } else {
        // r2 was trimmed and held a blank, so r3 has a word here. That single word serves as field
        // and caption: a key ending in "RK Faktor" would give Faktor for both.
        result.secondField = r3;
        result.secondCaption = r3;
    }
    return result;
}

} // namespace tools
