#include "overview/OverviewSettings.h"

#include <array>

namespace overview {
namespace {

const std::array<const char*, ModuleCount> Captions = {
    "Today",       "Adressen",    "Auktionen",     "Bildarchiv",        "Briefmarken", "CD Audio Video",
    "Depot",       "Fahrtenbuch", "Haushaltsbuch", "Inventar",          "Münzen",      "Literatur",
    "Persönliche Daten", "Reisearchiv", "Reisekosten", "Rezepte",       "Sammlungen",  "Versicherungen",
    "Vorräte",     "Weinkeller",  "Optionen"};

// Captions are used exactly as they stand, odd spacing included.
std::vector<ModuleSettings> MakeTable()
{
    std::vector<ModuleSettings> t;
    t.push_back({1, "qryAdressen", "frmAddress", 1,
                 {"Ansprechpartner", "Adresse", "Tätigkeiten", "Tabellen", "Multimedia", "Auswertungen", "Export"},
                 {{"Nachname", "MF", "Nachname"}, {"Vorname", "MF", "Vorname"}, {"Tel.privat", "MF", "Tel_priv"},
                  {"Tel.Büro", "MF", "Tel_gesch"}, {"Fax", "MF", "Tel_Fax"}, {"Mobil-Tel.", "MF", "Tel_Mobil"},
                  {"E -Mail", "MF", "EMailAdresse"}, {"Welcher?", "MF", "JahrestagEreignis"},
                  {"Anrede", "KF", "Anrede"}, {"Titel", "KF", "Titel"}, {"Strassse", "LF", "Anschrift2"},
                  {"PLZ (Ort)", "KF", "PLZ_Ort"}, {"Ort", "LF", "Ort"}, {"Homepage", "LF", "HomepageURL"},
                  {"Geburtstag", "DB", "Geburtstag"}, {"Jahrestag", "DB", "Jahrestag"}},
                 {{"Alle mit Handy", "qryAdressen_AlleHandy"},
                  {"Alle mit E-Mail", "qryAdressen_AlleMitEmail"},
                  {"Alle mit Homepage", "qryAdressen_AlleMitSite"}},
                 "", 1});
    t.push_back({2, "qryAuktionen", "frmAuktionen", 2,
                 {"Stammdaten", "Anbieter+Produkte", "Tabellen", "Multimedia", "Auswertungen"},
                 {{"Bezeichnung", "LF", "Bezeichnung"}, {"Typ", "MF", "Typ"}, {"Status", "KF", "Status"},
                  {"Vorgangs-Nr.", "MF", "Vorgangsnummer"}, {"Betrag", "WB", "Betrag"},
                  {"Kategorie", "MF", "Kategorie"}, {"Zahlungsbed.", "MF", "Zahlungsbedingungen"},
                  {"Zahlungsmethode", "KF", "Zahlungsmethode"}, {"Anbieter", "MF", "Anbieter"},
                  {"Ansprechpartner", "MF", "Ansprechpartner"}, {"Homepage", "MF", "Internet"},
                  {"Tel. Büro", "MF", "TelefonBuero"}, {"E-Mail", "MF", "Email"},
                  {"Mobil-Tel.", "MF", "TelefonMobil"}, {"Telefax", "MF", "Telefax"},
                  {"Fällig am", "DB", "Faellig"}, {"Datum", "DB", "Datum"},
                  {"Lief./Ang.Termin", "DB", "ZielTermin"}, {"Erhalten am", "DB", "ErhaltenAm"}},
                 {{"Fällig", "qryAuktionen_Faellig"}},
                 "", 17});
    t.push_back({3, "qryBildArchiv", "frmBildArchiv", 3,
                 {"Stammdaten", "Tabellen", "Multimedia", "Bildarchiv", "Auswertungen", "Bilder auf PC"},
                 {{"Titel", "MF", "Titel"}, {"Inhalt", "LF", "Inhalt"}, {"Kategorie", "MF", "Kategorie"},
                  {"Aufbewahrungsort", "MF", "Aufbewahrungsort"}, {"Quelle", "KF", "Quelle"},
                  {"Typ", "KF", "Typ"}, {"Gruppe", "KF", "Gruppe"}, {"Produzent", "MF", "Produzent"},
                  {"Gespeichert unter", "LF", "PfadZumDigitalenBild"},
                  {"Aufnahmedatum", "DB", "Aufnahmedatum"}},
                 {}, "", 11});
    t.push_back({4, "qryBriefmarken", "frmBriefmarken", 4,
                 {"Stammdaten", "Tabellen", "Multimedia", "Bildarchiv", "Auswertungen"},
                 {{"Bezeichnung", "MF", "Bezeichnung"}, {"Land", "MF", "Land"}, {"Nennwert", "KF", "Nennwert"},
                  {"Währung", "KF", "Waehrung"}, {"Anzahl", "KF", "Anzahl"}, {"Album", "KF", "Album"},
                  {"Aufbewahrungsort", "KF", "Aufbewahrungsort"}, {"Katalog", "KF", "Katalog"},
                  {"Katalog-Nr.", "KF", "KatalogNr"}, {"Katalogwert", "WB", "Katalogwert"},
                  {"Kaufpreis", "WB", "Kaufpreis"}, {"Verkaufspreis", "WB", "Verkaufspreis"},
                  {"Auflage", "KF", "Auflage"}, {"Serie", "MF", "Serie"}, {"Motiv", "MF", "Motiv"},
                  {"Wasserzeichen", "MF", "Wasserzeichen"}, {"Kategorie", "MF", "Kategorie"},
                  {"Bezugsquelle", "MF", "Bezugsquelle"}, {"Zustand", "KF", "Zustand"}, {"Farbe", "KF", "Farbe"},
                  {"Fehler", "KF", "Fehler"}, {"Papier", "KF", "Papier"}, {"Format", "KF", "Format"},
                  {"Datiert auf", "DB", "DatiertAuf"}},
                 {{"Gesuchte", "qryBriefmarken_Gesuchte"}, {"Zum Verkauf", "qryBriefmarken_ZuVerkaufende"}},
                 "", 14});
    t.push_back({5, "qryCDAV_PandoCompletti", "frmCDVideo", 5,
                 {"Stammdaten", "Verleihdaten", "Tabellen", "Multimedia", "Auswertungen"},
                 {}, {}, "", 9});
    t.push_back({6, "qryDepot", "frmDepot", 7,
                 {"Stammdaten", "Unternehmensinfos", "Depotverwalter", "Tabellen", "Multimedia", "Auswertungen"},
                 {{"Titel", "MF", "Titel"}, {"Anzahl", "KF", "Anzahl"}, {"Kaufpreis", "WB", "KaufPreis"},
                  {"Aktueller Kurs", "WB", "AktuellerKurs"}, {"Akt.Gew./Verlust", "WB", "AktuellerSaldo"},
                  {"Kauflimit", "WB", "Kauflimit"}, {"Verkauflimit", "WB", "Verkauflimit"},
                  {"Wertpapierart", "KF", "Wertpapierart"}, {"WKN", "KF", "WKN"}, {"52 W Hoch", "WB", "52WHoch"},
                  {"52 W Tief", "WB", "52WTief"}, {"Jahreshoch", "WB", "Jahreshoch"},
                  {"Jahrestief", "WB", "Jahrestief"}, {"Letzt.Kurs", "WB", "LetzterKurs"},
                  {"Depot-Nr.", "KF", "DepotNr"}, {"Depotverwalter", "MF", "Depotverwalter"},
                  {"Währung", "KF", "Waehrung"}, {"Kaufbörse", "KF", "KaufboersenArt"},
                  {"Erzielter Gew./Verl.", "WB", "ErzielterSaldo"}, {"Kursbörse", "KF", "KursboersenArt"},
                  {"Verkaufspreis", "WB", "Verkaufspreis"}, {"Verkaufsdatum", "DB", "Verkaufsdatum"},
                  {"Kaufdatum", "DB", "Kaufdatum"}, {"Kurszeit", "KF", "Kurszeit"},
                  {"Kursdatum", "DB", "Kursdatum"}, {"Fälligkeit", "DB", "Faelligkeitsdatum"},
                  {"Dat.letzt.Kurs", "DB", "DatumLetzterKurs"}},
                 {{"Gewinner", "qryDepot_Gewinner"}, {"Verlierer", "qryDepot_Verlierer"},
                  {"Fällig", "qryDepot_FaelligParameter"}, {"Im Depot", "qryDepot_ImDepotParameter"}},
                 "", 15});
    t.push_back({7, "qryDriveBookFahrt", "frmDriveBook", 8,
                 {"Details", "Kosten", "Reminder", "Tabellen", "Multimedia", "Auswertungen"},
                 {{"Abfahrt", "DB", "Abreise"}, {"Uhrzeit", "KF", "AbreiseZeit"},
                  {"Km -Stand", "KF", "KmStandAbreise"}, {"Ankunft", "DB", "Ankunft"},
                  {"Uhrzeit", "KF", "AnkunftZeit"}, {"Km-Stand", "KF", "KmStandAnkunft"},
                  {"Fahrtziel", "MF", "Fahrtziel"}, {"Art", "MF", "FahrtArt"}, {"Zweck", "MF", "Fahrtzweck"},
                  {"KFZ-Zeichen", "KF", "KfzZeichen"}, {"KFZ-Typ", "MF", "KFZTyp"}},
                 {}, "", 7});
    t.push_back({8, "qryBelegAlleKonten", "frmKasse", 9,
                 {"Buchungen", "Planungen", "Tabellen", "Multimedia", "Auswertungen"},
                 {{"Von/An", "MF", "VonAn"}, {"Betreff", "LF", "Betreff"}, {"Betrag", "WB", "Betrag"},
                  {"Belegdatum", "DB", "Belegdatum"}, {"Konto", "MF", "Konto"},
                  {"Einnahmenart", "MF", "Einnahmenart"}, {"Ausgabenart", "MF", "Ausgabenart"},
                  {"Beleg-Nr.", "MF", "BelegNummer"}, {"Ordner", "MF", "OrdnerArchiv"},
                  {"Aufbewahrungsort", "MF", "Verwahrungsort"}},
                 {{"Alle Einnahmen", "qryBeleg_AlleDieserBelegTypNr"},
                  {"Alle Ausgaben", "qryBeleg_AlleDieserBelegTypNr"}},
                 "Budgets", 5});
    t.push_back({9, "qryHaushalt", "frmInventar", 10,
                 {"Stammdaten", "Nachweise", "Schäden", "Tabellen", "Multimedia", "Auswertungen"},
                 {{"Bezeichnung", "LF", "Bezeichnung"}, {"Standort", "MF", "HaushaltStandort"},
                  {"Kategorie", "MF", "HaushaltKategorie"}, {"Typ/Modell", "MF", "TypModell"},
                  {"Seriennummer", "MF", "Seriennummer"}, {"Gekauft bei", "MF", "gekauftBei"},
                  {"Einkaufspreis", "WB", "EKPreis"}, {"Zeitwert", "WB", "Zeitwert"},
                  {"Versichert bei", "MF", "Gesellschaft"}, {"V-Scheinnummer", "MF", "VScheinnummerID"},
                  {"Gekauft am", "DB", "Kaufdatum"}, {"Garantieende", "DB", "Garantieende"},
                  {"Servicefirma", "DB", "Servicefirma"}},
                 {}, "", 4});
    t.push_back({10, "qryMuenzen", "frmMuenzen", 12,
                 {"Stammdaten", "Glossar", "Tabellen", "Multimedia", "Bildarchiv", "Auswertungen"},
                 {{"Bezeichnung", "MF", "Bezeichnung"}, {"Land", "MF", "Land"}, {"Nennwert", "KF", "Nennwert"},
                  {"Währung", "KF", "Waehrung"}, {"Anzahl", "KF", "Anzahl"}, {"Material", "KF", "Material"},
                  {"Gewicht", "KF", "Gewicht"}, {"Aufbewahrungsort", "KF", "Aufbewahrungsort"},
                  {"Katalog", "KF", "Katalog"}, {"Katalog-Nr.", "KF", "KatalogNr"},
                  {"Katalogwert", "WB", "Katalogwert"}, {"KaufPreis", "WB", "KaufPreis"},
                  {"Verkaufspreis", "WB", "Verkaufspreis"}, {"Auflage", "KF", "Auflage"},
                  {"Serie", "MF", "Serie"}, {"Motiv Vorderseite", "MF", "MotivVorderseite"},
                  {"Motiv Rückseite", "MF", "MotivRueckseite"}, {"Kategorie", "MF", "Kategorie"},
                  {"Bezugsquelle", "MF", "Bezugsquelle"}, {"Abnutzung", "KF", "Abnutzung"},
                  {"Lagerung", "KF", "Lagerung"}, {"Datiert auf", "DB", "DatiertAuf"}},
                 {{"Gesuchte", "qryMuenzen_Gesuchte"}, {"Zum Verkauf", "qryMuenzen_ZuVerkaufende"}},
                 "", 13});
    t.push_back({11, "qryLiteratur", "frmLiteratur", 11,
                 {"Recherche", "Suchergebnis", "Stammdaten", "Internetsuche", "Tabellen", "Multimedia",
                  "Auswertungen"},
                 {{"Titel", "LF", "Titel"}, {"Autor", "MF", "Autor"}, {"Verlag", "MF", "Verlag"},
                  {"Herausgeber", "MF", "Herausgeber"}, {"Typ", "MF", "Typ"},
                  {"Aufbewahrungsort", "MF", "LitOrt"}, {"Bewertung", "KF", "Bewertung"},
                  {"Erschienen in", "MF", "Erschienen"}, {"Preis", "WB", "Buchpreis"}, {"ISBN", "MF", "ISBN"},
                  {"ID -Nummer", "KF", "IDNummer"}, {"Jahr", "KF", "Jahr"}, {"Seiten", "KF", "Seiten"},
                  {"Auflage", "KF", "Auflage"}, {"Ausgabe", "KF", "Ausgabe"},
                  {"Erscheinungsort", "MF", "Erscheinungsort"}, {"Signatur", "MF", "Signatur"}},
                 {}, "", 12});
    t.push_back({12, "qryUserData", "", 6, {}, {}, {}, "", -1});
    t.push_back({13, "qryReiseziel", "frmReise", 14,
                 {"Stammdaten", "Kosten", "Beschreibungen", "Tabellen", "Multimedia", "Auswertungen"},
                 {{"Titel", "LF", "Titel"}, {"Reiseziel", "MF", "Reiseziel"}, {"Land", "MF", "Reiseland"},
                  {"Dauer", "KF", "Dauer"}, {"Unterkunft", "MF", "Unterkunft"},
                  {"Leistungen", "KF", "HotelLeistung"}, {"Gebucht bei", "MF", "GebuchtBei"},
                  {"Veranstalter", "MF", "Veranstalter"}, {"Versicherung", "MF", "Versicherung"},
                  {"Info-Quelle", "MF", "Informationsquelle"}, {"Urlaubsart", "MF", "Urlaubsart"},
                  {"Reiseart", "MF", "Reiseart"}, {"Gebucht am", "DB", "GebuchtAm"},
                  {"Anreise", "DB", "Anreise"}, {"Abreise", "DB", "Abreise"}},
                 {{"Nicht gebuchte", "qryReiseZiele_NichtGebucht"}},
                 "", 10});
    t.push_back({14, "qryTravelCostReisen", "frmTravelCost", 15,
                 {"Details", "Kosten", "Tabellen", "Multimedia", "Auswertungen"},
                 {{"Titel", "LF", "Titel"}, {"Reiseziel", "MF", "Reiseziel"}, {"Abreise", "DB", "Abreise"},
                  {"Uhrzeit", "KF", "AbreiseZeit"}, {"Ankunft", "DB", "Ankunft"}, {"Uhrzeit", "KF", "AnkunftZeit"},
                  {"Reisezweck", "MF", "Reisezweck"}, {"Reiseart", "MF", "Reiseart"},
                  {"Verkehrsmittel", "MF", "Verkehrsmittel"}, {"KFZ-Zeichen", "KF", "KfzZeichen"},
                  {"Km Abreise", "KF", "KmStandAbreise"}, {"Km Ankunft", "KF", "KmStandAnkunft"}},
                 {}, "", 6});
    t.push_back({15, "qryRezepte", "frmRecipe", 16,
                 {"Stammdaten", "Rezept", "Menüverwaltung", "Tabellen", "Multimedia", "Auswertungen"},
                 {{"Rezeptname", "LF", "Rezeptname"}, {"Dauer", "KF", "Dauer"}, {"Personen", "KF", "PersonenZahl"},
                  {"Anlaß", "MF", "RezeptAnlass"}, {"Kategorie", "MF", "RezeptGeschmack"},
                  {"Geschmack", "MF", "RezeptInhalt"}, {"Land", "MF", "Land"},
                  {"Menüfolge", "MF", "Servierfolge"}, {"Autor", "MF", "RezeptAutor"}},
                 {}, "", 8});
    t.push_back({16, "qrySammlung", "frmSammlung", 17,
                 {"Stammdaten", "Tabellen", "Multimedia", "Bildarchiv", "Auswertungen"},
                 {{"Bezeichnung", "LF", "Sammlungsbezeichnung"}, {"Objekt", "MF", "Sammlungsobjekt"},
                  {"Anzahl", "KF", "Anzahl"}, {"Kategorie", "MF", "Kategorie"},
                  {"Sammlungsart", "MF", "Sammlungsart"}, {"Katalog", "MF", "Katalog"},
                  {"Währung", "KF", "Waehrung"}, {"Land", "MF", "Land"},
                  {"Beschaffungsquelle", "MF", "Beschaffungsquelle"},
                  {"Aufbewahrungsort", "MF", "Aufbewahrungsort"}, {"KaufPreis", "WB", "KaufPreis"},
                  {"Marktwert", "WB", "Marktwert"}, {"Verliehen an", "KF", "VerliehenAn"},
                  {"Gepl.VK -Ort", "KF", "GeplanterVKOrt"}, {"Gepl. VK-Preis", "WB", "GeplanterVKPreis"},
                  {"Mindest VK-Preis", "WB", "MininmalerVKPreis"},
                  {"Erwerb geplant", "DB", "GeplanterKaufDatum"}, {"Erhalten am", "DB", "ErhaltenDatum"},
                  {"Verleihdatum", "DB", "Verleihdatum"}, {"Verkauf geplant", "DB", "GeplantesVKDatum"}},
                 {{"Gepl.Käufe", "qrySammlung_KauefeParameter"},
                  {"Gepl.Verkäufe", "qrySammlung_VerkauefeParameter"}},
                 "", 18});
    t.push_back({17, "qryVersicherungen", "frmInsurance", 20,
                 {"Stammdaten", "Umfang", "Tabellen", "Multimedia", "Auswertungen"},
                 {{"Bezeichnung", "LF", "Beschreibung"}, {"Gesellschaft", "MF", "Gesellschaft"},
                  {"Versicherungsart", "MF", "Versicherungsart"}, {"Vers.schein-Nr.", "LF", "VScheinnummer"},
                  {"Tarif", "KF", "Tarif"}, {"Vers.summe", "WB", "Summe"},
                  {"Zahlungsweise", "MF", "Zahlungsweisen"}, {"Risiko 1", "MF", "Standardrisiko1"},
                  {"Risiko 2", "MF", "Standardrisiko2"}, {"Risiko 3", "MF", "Standardrisiko3"},
                  {"Risiko 4", "MF", "Standardrisiko4"}, {"Risiko 5", "MF", "Standardrisiko5"},
                  {"Risiko 6", "MF", "Standardrisiko6"}, {"Beginn", "DB", "Begin"}, {"Ende", "DB", "Ende"}},
                 {}, "", 3});
    t.push_back({18, "qryVorrat", "frmVorrat", 21,
                 {"Stammdaten", "Ratgeber", "Bezugsquellen", "Tabellen", "Multimedia", "Auswertungen"},
                 {{"Bezeichnung", "LF", "Bezeichnung"}, {"Menge", "KF", "Menge"},
                  {"Mindestbestand", "KF", "Mindestvorratbestand"}, {"Artikelnummer", "MF", "ArtikelNr"},
                  {"Lagerdauer", "KF", "GeplanteLagerungsdauer"}, {"Verbrauch/Woche", "KF", "VerbrauchProWoche"},
                  {"Lieferzeit(Wo)", "KF", "LieferzeitInWochen"}, {"EK-Preis", "WB", "EKPreis"},
                  {"Gewicht", "KF", "GebindeID"}, {"Bestell-Nr.", "MF", "BestellNr"},
                  {"Verpackungseinheit", "KF", "Einheit"}, {"Verwendung", "MF", "Verwendung"},
                  {"Zahlungsbed.", "MF", "Zahlungsbedingungen"}, {"Bezugsquelle 1", "MF", "Bezugsquelle"},
                  {"Lagerort 1", "MF", "Lagerort1"}, {"Lagerungsbed.", "MF", "GleichLagernWie"},
                  {"Zeitwert", "WB", "Zeitwert"}, {"Verkaufspreis", "WB", "VKPreis"},
                  {"Verkaufsdatum", "DB", "VKDatum"}, {"Verfallsdatum", "DB", "GeplanterEntnahmeTermin"},
                  {"Einkaufsdatum", "DB", "EKDatum"}},
                 {{"Unter Minimum", "qryVorrat_UnterMindestBestand"}, {"Zu bestellen", "qryVorrat_EK_Liste"}},
                 "", 16});
    t.push_back({19, "qryWeine", "frmWines", 22,
                 {"Stammdaten", "Empfehlung", "Bezugsquellen", "Tabellen", "Trauben", "Multimedia", "Berichte"},
                 {{"Wein", "LF", "WeinBez1"}, {"Jahrgang", "KF", "Jahrgang"}, {"Anzahl", "KF", "AnzahlFlaschen"},
                  {"Beschreibung", "LF", "WeinBez2"}, {"Grösse d. Fl.", "KF", "FlaschenInhalt"},
                  {"Land", "MF", "Land"}, {"Anbaugebiet", "MF", "Anbaugebiet"}, {"Weingut", "MF", "Weingut"},
                  {"Traube", "MF", "Traube"}, {"Preis pro Fl.", "WB", "PreisProFlasche"},
                  {"Lagerort", "MF", "Lagerort"}, {"Platz", "KF", "Lagerplatz"}, {"Kategorie", "MF", "Kategorie"},
                  {"Geschmacksrichtung", "MF", "Weinart"}, {"Menüfolge", "MF", "Gang"},
                  {"Wo Gekauft", "MF", "WoGekauft"}, {"Einkaufsdatum", "DB", "Einkaufsdatum"},
                  {"Zu trinken bis", "DB", "zuTrinkenBis"}},
                 {}, "", 2});
    t.push_back({20, "", "", 13, {}, {}, {}, "", -1});
    return t;
}

const std::vector<ModuleSettings>& Table()
{
    static const std::vector<ModuleSettings> table = MakeTable();
    return table;
}

const std::array<std::vector<Column>, 5>& KindColumns()
{
    static const std::array<std::vector<Column>, 5> kinds = {{
        {{"Titel", "XF", "Titel"}, {"Kategorie", "XF", "CDKategorien"},
         {"Aufbewahrungsort", "XF", "CDAVAufbewahrungsortCD"}},
        {{"Titel", "LF", "Titel"}, {"Filmname", "LF", "Titel2"},
         {"Hauptdarsteller", "MF", "VerlagInterpretDarsteller"}, {"Regie", "MF", "AutorKomponistHerstellerRegie"},
         {"Kategorie", "MF", "VideoKategorie1"}, {"Aufbewahrungsort", "MF", "CDAVAufbewahrungsortVIDEO"},
         {"Spieldauer", "KF", "Spieldauer1"}},
        {{"Titel", "LF", "Titel"}, {"Hauptdarsteller", "MF", "VerlagInterpretDarsteller"},
         {"Regie", "MF", "AutorKomponistHerstellerRegie"}, {"Kategorie", "MF", "MCKategorie"},
         {"Aufbewahrungsort", "MF", "CDAVAufbewahrungsortMC"}},
        {{"Titel", "LF", "Titel"}, {"Kategorie", "MF", "MediaKategorien"}, {"Typ", "MF", "MediaTypen"},
         {"Autor", "MF", "AutorKomponistHerstellerRegie"}, {"Aufbewahrungsort", "MF", "CDAVAufbewahrungsortMEDIA"}},
        {{"Titel", "LF", "Titel"}, {"Autor", "MF", "AutorKomponistHerstellerRegie"},
         {"Verlag", "MF", "VerlagInterpretDarsteller"}, {"ISBN", "MF", "ISBNNummer"},
         {"Kategorie", "MF", "BuchKategorien"}, {"Format", "MF", "BuchFormat"},
         {"Aufbewahrungsort", "MF", "CDAVAufbewahrungsortBUCH"}, {"Erschienen am", "DB", "Erscheinungsdatum"},
         {"Gekauft am", "DB", "Kaufdatum"}, {"Preis", "WB", "Preis"}, {"Gekauft bei", "MF", "GekauftBei"}},
    }};
    return kinds;
}

} // namespace

QString ModuleCaption(int module)
{
    if (module < 0 || module >= ModuleCount)
        return QString();
    return QString::fromUtf8(Captions[module]);
}

const ModuleSettings* SettingsFor(int module)
{
    for (const ModuleSettings& s : Table()) {
        if (s.module == module)
            return &s;
    }
    return nullptr;
}

int ModuleOfIcon(int icon)
{
    for (const ModuleSettings& s : Table()) {
        if (s.icon == icon)
            return s.module;
    }
    return -1;
}

QStringList MediaKinds()
{
    return {QStringLiteral("CD"), QStringLiteral("Video"), QStringLiteral("DVD"), QStringLiteral("Datenträger"),
            QStringLiteral("Bücher")};
}

const std::vector<Column>& MediaKindColumns(int kind)
{
    static const std::vector<Column> none;
    if (kind < 0 || kind >= int(KindColumns().size()))
        return none;
    return KindColumns()[kind];
}

} // namespace overview
