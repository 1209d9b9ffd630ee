// Addresses, personal data, insurance, household inventory, supplies, orders,
// media library and collections in the shipped database: their tables, saved
// queries, selections, Today lists, seed rows and what deleting a row does.

#include "DbTestHelpers.h"
#include "SchemaChecks.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QtTest>

namespace {

using Params = QVariantMap;

// Grid columns of the overview, then fields the module forms bind.
const QStringList kAddress = {
    "Nachname", "Vorname", "Tel_priv", "Tel_gesch", "Tel_Fax", "Tel_Mobil", "EMailAdresse", "JahrestagEreignis",
    "Anrede", "Titel", "Anschrift2", "PLZ_Ort", "Ort", "HomepageURL", "Geburtstag", "Jahrestag", "AdressID", "Notiz",
    "Anschrift1", "PLZ_Postfach", "Postfach", "Notiz2", "PfadZumBild", "PfadZurWav"};
// Every order query checked below takes this one list, the filtered ones included, so a column
// dropped from a single filter shows up as a failing row.
const QStringList kOrder = {
    "Bezeichnung", "Typ", "Status", "Vorgangsnummer", "Betrag", "Kategorie", "Zahlungsbedingungen", "Zahlungsmethode",
    "Anbieter", "Ansprechpartner", "Internet", "TelefonBuero", "Email", "TelefonMobil", "Telefax", "Faellig", "Datum",
    "ZielTermin", "ErhaltenAm", "AuktionID", "TypID", "StatusID", "KategorieID", "AnbieterID", "erledigt", "Adresse",
    "Produkte", "Bemerkungen", "PfadZumBild", "PfadZurWav"};
// LandID and WaehrungLandID are listed beside the names Land and Waehrung, so the queries must
// deliver both the key and the text it stands for.
const QStringList kStamp = {
    "Bezeichnung", "Land", "Nennwert", "Waehrung", "Anzahl", "Album", "Aufbewahrungsort", "Katalog", "KatalogNr",
    "Katalogwert", "Kaufpreis", "Verkaufspreis", "Auflage", "Serie", "Motiv", "Wasserzeichen", "Kategorie",
    "Bezugsquelle", "Zustand", "Farbe", "Fehler", "Papier", "Format", "DatiertAuf", "BriefmarkenID", "LandID",
    "WaehrungLandID", "gestempelt", "vorhanden", "gesucht", "zumVerkauf", "verkauft", "zumTausch", "Bemerkung"};
// The media queries share this list whatever kind is asked for. The columns of CDs, videos,
// cassettes, other media and books therefore stand side by side, such as one storage place column
// for each of the five.
const QStringList kMedium = {
    "Titel", "CDKategorien", "CDAVAufbewahrungsortCD", "Titel2", "VerlagInterpretDarsteller",
    "AutorKomponistHerstellerRegie", "VideoKategorie1", "CDAVAufbewahrungsortVIDEO", "Spieldauer1", "MCKategorie",
    "CDAVAufbewahrungsortMC", "MediaKategorien", "MediaTypen", "CDAVAufbewahrungsortMEDIA", "ISBNNummer",
    "BuchKategorien", "BuchFormat", "CDAVAufbewahrungsortBUCH", "Erscheinungsdatum", "Kaufdatum", "Preis",
    "GekauftBei", "cdav_id", "EintragTypNummer", "VideoKategorie2", "Notizen", "Spieldauer2", "PfadZumBild"};
const QStringList kItem = {
    "Bezeichnung", "HaushaltStandort", "HaushaltKategorie", "TypModell", "Seriennummer", "gekauftBei", "EKPreis",
    "Zeitwert", "Gesellschaft", "VScheinnummerID", "Kaufdatum", "Garantieende", "Servicefirma", "HaushaltID",
    "StandortID", "KategorieID", "VersicherungID", "ArchiviertAls", "ServiceFax", "Notizen"};
// The column here is KaufPreis with a capital P, while the stamp list spells it Kaufpreis. Each
// list follows the spelling of its own query.
const QStringList kCoin = {
    "Bezeichnung", "Land", "Nennwert", "Waehrung", "Anzahl", "Material", "Gewicht", "Aufbewahrungsort", "Katalog",
    "KatalogNr", "Katalogwert", "KaufPreis", "Verkaufspreis", "Auflage", "Serie", "MotivVorderseite",
    "MotivRueckseite", "Kategorie", "Bezugsquelle", "Abnutzung", "Lagerung", "DatiertAuf", "MuenzenID", "poliert",
    "praegefrisch", "Bemerkung"};
const QStringList kUser = {"BenutzerID", "Nachname", "Kennwort", "EC-Karte", "Credit-PIN", "OnlinePW",
                           "HomebankingPW", "HandyPIN", "Sonstiges", "Notizen", "KdfSalt", "KdfParams", "CryptFormat"};
const QStringList kCollection = {
    "Sammlungsbezeichnung", "Sammlungsobjekt", "Anzahl", "Kategorie", "Sammlungsart", "Katalog", "Waehrung", "Land",
    "Beschaffungsquelle", "Aufbewahrungsort", "KaufPreis", "Marktwert", "VerliehenAn", "GeplanterVKOrt",
    "GeplanterVKPreis", "MininmalerVKPreis", "GeplanterKaufDatum", "ErhaltenDatum", "Verleihdatum",
    "GeplantesVKDatum", "SammlungID", "Interessent", "verkaufGeplant", "GeplanterKauf", "BeschaffungsInformation"};
// The policy queries return six risk names in numbered columns. The selection and view rows
// further down use slot five, which shows that the later slots are filled and searched too.
const QStringList kPolicy = {
    "Beschreibung", "Gesellschaft", "Versicherungsart", "VScheinnummer", "Tarif", "Summe", "Zahlungsweisen",
    "Standardrisiko1", "Standardrisiko2", "Standardrisiko3", "Standardrisiko4", "Standardrisiko5", "Standardrisiko6",
    "Begin", "Ende", "VersichID", "Beitrag", "Standardrisiko6ID", "LEBENVersichertePerson", "LEBENUeberschussAblauf"};
const QStringList kSupply = {
    "Bezeichnung", "Menge", "Mindestvorratbestand", "ArtikelNr", "GeplanteLagerungsdauer", "VerbrauchProWoche",
    "LieferzeitInWochen", "EKPreis", "GebindeID", "Gewicht", "BestellNr", "Einheit", "Verwendung", "Zahlungsbedingungen",
    "Bezugsquelle", "Lagerort1", "GleichLagernWie", "Zeitwert", "VKPreis", "VKDatum", "GeplanterEntnahmeTermin",
    "EKDatum", "VorratID", "Kategorie", "BezugsquelleAlternativeID", "Ratgeber"};
// Nachname and Vorname come from the address, and a task may have none: task 3 in the fixture has
// a NULL AdressID.
const QStringList kTask = {"TaskID", "AdressID", "TaskName", "TaskDescription", "TaskDate", "TaskReminder",
                           "TaskNote", "Nachname", "Vorname"};
const QStringList kContents = {"InhaltID", "cdav_id", "EintragTypNummer", "Titel", "Spieldauer", "Untertitel",
                               "HerstellerKomponist", "Interpret", "Dateiname", "Groesse", "Format", "Beschreibung"};
// A lending carries Titel and EintragTypNummer itself and has no cdav_id in this list. That fits
// the deletion row in which lendings outlive the medium.
const QStringList kLending = {"VerleihID", "Titel", "EintragTypNummer", "Datum", "Ausleiher", "Bezeichnung1",
                              "ZurueckDatum", "Mahndatum1", "Mahndatum2"};
const QStringList kSupplier = {"BezugsquelleID", "Bezugsquelle", "Ansprechpartner", "Adresse", "TelefonBuero",
                               "TelefonMobil", "Email", "Telefax", "Internet", "HauptRegion", "HauptWeingut"};

// A few records of every module; list entries use keys from 901 up, clear of the seeds.
const char* const kFixture = R"(
INSERT INTO tblAdress (AdressID, Nachname, Vorname, Ort, Anschrift1, Tel_Mobil, EMailAdresse, HomepageURL, Geburtstag)
VALUES (1, 'Ärger', 'Anna', 'Köln', 'Zeta GmbH', '0171', NULL, 'http://', '1970-03-05'),
       (2, 'Apfel', 'Bert', 'Köln', 'Äquator AG', NULL, 'b@x.de', 'http://apfel.de', '1980-11-20'),
       (3, 'zander', 'Carl', 'Bonn', NULL, '  ', NULL, NULL, NULL);
INSERT INTO tblTaetigkeiten (TaskID, AdressID, TaskName) VALUES (1, 1, 'Anrufen'), (2, 2, 'Brief'), (3, NULL, 'Steuer');
INSERT INTO tblAdressBilder (AdressBildID, AdressID, PfadZumBild) VALUES (1, 1, 'a.jpg'), (2, 1, 'a.jpg'), (3, 2, 'b.jpg');
INSERT INTO tblVersichArt (Versicherungsart, VersicherungsartID) VALUES ('Testart', 901);
INSERT INTO tblVersichGesellschaft (Gesellschaft, GeselschaftID) VALUES ('Allsicher', 901);
INSERT INTO tblStandardrisiko (Standardrisiko, StandardrisikoID) VALUES ('Testrisiko', 901);
INSERT INTO tblVersicherungen (VersichID, Beschreibung, GesellschaftID, VersicherungsartID, Standardrisiko5ID)
VALUES (1, 'Hausrat', 901, NULL, 901), (2, 'Leben', NULL, 901, NULL);
INSERT INTO tblHaushaltStandort (HaushaltStandort, HaushaltStandortID) VALUES ('Testraum', 901);
INSERT INTO tblHaushaltKategorie (HaushaltKategorie, HaushaltKategorieID) VALUES ('Testkategorie', 902);
INSERT INTO tblHaushalt (HaushaltID, Bezeichnung, StandortID, KategorieID, VersicherungID)
VALUES (1, 'Sofa', 901, 902, 901), (2, 'Lampe', NULL, 902, NULL);
INSERT INTO tblHaushaltsSchaeden (SchadenID, VersSchaden, VersicherungsID) VALUES (1, 'Wasser', 901);
INSERT INTO tblVorratBezugsquelle (BezugsquelleID, Bezugsquelle) VALUES (901, 'Markt'), (902, 'Laden');
INSERT INTO tblVorrat (VorratID, Bezeichnung, ArtikelNr, Menge, Mindestvorratbestand, VerbrauchProWoche,
                       LieferzeitInWochen, BezugsquelleID, BezugsquelleAlternativeID, GeplanterEntnahmeTermin,
                       WarnvorlaufzeitInTagen)
VALUES (1, 'Mehl', 'A1', 1, 2, NULL, 0, 901, NULL, NULL, 0),
       (2, 'Reis', 'A2', 5, 2, '2 kg', 2, NULL, 901, NULL, 0),
       (3, 'Salz', 'A3', 5, 1, '0,5', 1, 902, NULL, date('now', 'localtime', '+20 days'), 30),
       (4, 'Zucker', 'A4', 9, 1, '1', 1, 902, NULL, date('now', 'localtime', '+40 days'), 30);
INSERT INTO tblAuktionsAnbieter (AnbieterID, Anbieter) VALUES (901, 'Händler');
INSERT INTO tblAuktionsTyp (Typ, TypID) VALUES ('Testtyp', 901);
INSERT INTO tblAuktionen (AuktionID, Bezeichnung, TypID, AnbieterID, Datum, ZielTermin, Faellig, erledigt)
VALUES (1, 'Kamera', 901, 901, '2004-02-01', '2004-03-01', date('now', 'localtime', '+3 days'), 0),
       (2, 'Buch', NULL, NULL, '2004-03-01', '2004-03-10', date('now', 'localtime', '-1 days'), -1),
       (3, 'Uhr', 901, NULL, '2004-04-01', NULL, date('now', 'localtime', '+10 days'), 0);
INSERT INTO tblCDKategorien (CDKategorien, CDKategorienID) VALUES ('Testkategorie', 901);
INSERT INTO tblCDAVAufbewahrungsort (CDAVAufbewahrungsort, CDAVAufbewahrungsortID) VALUES ('Regal', 901);
INSERT INTO tblMediaTypen (MediaTypen, MediaTypenID) VALUES ('Band', 901);
INSERT INTO tblCDAV (cdav_id, EintragTypNummer, Titel, VerlagInterpretDarsteller, AutorKomponistHerstellerRegie,
                     CDKategorieID, AufbewahrungsortIDCD, MediaTypID)
VALUES (1, 0, 'Blue', 'Miles', 'Davis', 901, 901, NULL),
       (2, 0, 'Abbey', 'Beatles', 'Lennon', NULL, NULL, NULL),
       (3, 1, 'Film', 'Actor', 'Director', NULL, NULL, NULL),
       (4, 3, 'Backup', NULL, 'Ich', NULL, NULL, 901);
INSERT INTO tblCDAVInhalte (InhaltID, cdav_id, Titel, Interpret) VALUES (1, 2, 'Something', 'Harrison'), (2, 2, 'Come', NULL);
INSERT INTO tblVerleihDaten (VerleihID, Titel, EintragTypNummer, Datum, ZurueckDatum)
VALUES (1, 'Blue', 0, '2004-01-01', NULL), (2, 'Abbey', 0, '2004-01-01', '2004-02-01'), (3, 'Film', 1, '2004-01-01', NULL);
INSERT INTO tblLaender (Land, LandID, Waehrung) VALUES ('Testland', 9001, 'Taler'), ('?', 9002, NULL);
INSERT INTO tblMuenzen (MuenzenID, Bezeichnung, LandID, WaehrungLandID, Nennwert, DatiertAuf, gesucht, zumVerkauf,
                        verkauft, Serie, PfadZumBild)
VALUES (1, 'Taler', 9001, 9001, '1.5', '1900-01-01', -1, -1, 0, 'Alt', 'c1.jpg'),
       (2, 'Groschen', NULL, NULL, '10 Pf', '1950-06-01', 0, -1, -1, NULL, NULL);
INSERT INTO tblBriefmarken (BriefmarkenID, Bezeichnung, LandID, Nennwert, DatiertAuf, gesucht, Serie)
VALUES (1, 'Posthorn', 9001, '20', '1951-01-01', -1, 'Posthorn');
INSERT INTO tblSammlungsart (Sammlungsart, SammlungsartID) VALUES ('Testsammlung', 901);
INSERT INTO tblSammlung (SammlungID, Sammlungsbezeichnung, SammlungsartID, GeplanterKauf, verkaufGeplant, ErhaltenDatum,
                         WaehrungLandID)
VALUES (1, 'Vase', 901, -1, 0, '2004-05-05', 9001), (2, 'Teller', NULL, 0, -1, NULL, NULL);
)";

// Gives the date as yyyy-MM-dd, the form the fixture's literal dates have. Negative numbers go
// back: with 30 December 2024 as today, 3 gives 2025-01-02 and -5 gives 2024-12-25.
QString isoFromToday(int days)
{
    // currentDate is the local date, matching the fixture's date('now', 'localtime', ...), so both
    // ways of building a date agree on which day is today.
    return QDate::currentDate().addDays(days).toString(Qt::ISODate);
}

// A birthday whose day and month lie the given days from today.
QString birthdayFromToday(int days)
{
    // The days are added before the year is replaced, so a step over New Year lands on the right
    // day and month: from 30 December, 3 days on is 2 January.
    const QDate d = QDate::currentDate().addDays(days);
    // 1972 is a leap year, so 29 February stays a valid date. In a common year QDate would be
    // invalid for that day and its text would be empty.
    return QDate(1972, d.month(), d.day()).toString(Qt::ISODate);
}

} // namespace

// Supplies the data for the checks inherited from SchemaChecks through the overrides, and adds
// tests of its own as private slots. Those slots fill m_db themselves, once for each data row and
// with the same fixed keys, so every run needs a database that does not hold these records yet.
class tst_schema_household : public SchemaChecks {
    Q_OBJECT

    void Fill() override { m_db.Execute(QString::fromUtf8(kFixture)); }

    // The names are grouped by module: addresses, insurance, household, supplies, orders, media,
    // then collections with their coins and stamps. A table that is renamed or added in one of
    // these modules has to be changed here as well.
    QStringList Tables() const override
    {
        return {
            "tblAdress", "tblAnrede", "tblTitel", "tblTaetigkeiten", "tblAdressBilder", "tblPersoenlicheDaten",
            "tblVersicherungen", "tblVersichArt", "tblVersichGesellschaft", "tblStandardrisiko", "tblZahlungsweisen",
            "tblHaushalt", "tblHaushaltsSchaeden", "tblHaushaltStandort", "tblHaushaltKategorie", "tblVorrat",
            "tblVorratBezugsquelle", "tblVorratGebinde", "tblVorratKategorie", "tblAuktionen", "tblAuktionsAnbieter",
            "tblAuktionsTyp", "tblAuktionsStatus", "tblAuktionsKategorie", "tblCDAV", "tblCDAVInhalte",
            "tblVerleihDaten", "tblCDKategorien", "tblVIDEOKategorien", "tblMCKategorie", "tblMEDIAKategorie",
            "tblMediaTypen", "tblBuchkategorie", "tblBuchformat", "tblCDAVAufbewahrungsort", "tblSammlung",
            "tblMuenzen", "tblBriefmarken", "tblMuenzenGlossar", "tblSammlungsKatalog", "tblSammlungenKategorie",
            "tblSammlungsart", "tblSammlungenBeschaffungsquelle", "tblMuenzenKatalog", "tblMuenzenKategorie",
            "tblMuenzenMaterial", "tblMuenzenAbnutzung", "tblMuenzenLagerung", "tblBriefmarkenKatalog",
            "tblBriefmarkenKategorie", "tblBriefmarkenFormat", "tblBriefmarkenAlbum", "tblAufbewahrungsortAllgemein",
        };
    }

    void addQueryColumns() override
    {
        const Params id{{"SelectedParameterID", "1"}};
        const Params text{{"SelectedParameter", "x"}};
        // The limits are written day first with dots, as a user types them, and not in the
        // yyyy-MM-dd form of the stored dates. The date filters have to convert them.
        const Params range{{"SelectedParameter", "1.1.2004"}, {"SelectedParameter2", "31.12.2004"}};
        // The kind is passed as text here, while several selection rows pass it as a number. The
        // media queries must take both forms.
        const Params kind{{"SelectedCDAVTyp", "0"}};
        // Works on a copy of kind, so the shared map keeps its single entry and each call returns
        // exactly two parameters: the kind and the one named.
        const auto withKind = [&](const char* name, const QVariant& v) {
            Params p = kind;
            p.insert(QString::fromLatin1(name), v);
            return p;
        };
        // The category query has one parameter for each of the five kinds. The four that do not
        // apply to kind 0 are bound to null instead of being left out.
        const Params categories{{"SelectedCDAVTyp", "0"},
                                {"SelectedCDKategorie", "1"},
                                {"SelectedVIDEOKategorie", QVariant()},
                                {"SelectedMCKategorie", QVariant()},
                                {"SelectedMEDIAKategorie", QVariant()},
                                {"SelectedBUCHKategorie", QVariant()}};

        for (const char* q :
             {"qryAdressen", "qryAdressen_AlleHandy", "qryAdressen_AlleMitEmail", "qryAdressen_AlleMitSite"})
            ColumnsRow(q, {}, kAddress);
        // The two letter filters use the same parameter name but look at different columns: this
        // one at the surname, the next one at Anschrift1, as the selection rows show.
        ColumnsRow("qryAdressen_NachBuchstabeParam", {{"SelectedParamBuchstabe", "A"}}, kAddress);
        ColumnsRow("qryAdressen_NachBuchstabeCompanyParam", {{"SelectedParamBuchstabe", "A"}}, kAddress);
        ColumnsRow("qryAdressen_NachOrtParam", {{"SelectedParamOrt", "Köln"}}, kAddress);
        // The month is text with a leading blank before a single digit, so the query has to cope
        // with the padding when it compares months.
        ColumnsRow("qryAdressen_NachMonatParam", {{"SelectedParamMonat", " 3"}}, kAddress);
        ColumnsRow("qryAdressOrte_Distinct", {}, {"Ort"});
        ColumnsRow("qryAnrede", {}, {"Anrede", "AnredeID"});
        ColumnsRow("qryTitel", {}, {"Titel", "TitelID"});
        ColumnsRow("qryTasks", {}, kTask);
        ColumnsRow("qryTasks_ForThisAdressIDParameter", id, kTask);
        ColumnsRow("qryTasks_Reminder", {}, kTask);
        ColumnsRow("qryAdressUndBilder_ThisAdressID", id,
                   {"AdressBildID", "AdressID", "PfadZumBild", "PfadZurWav", "Nachname", "Vorname"});
        // The Today lists have a single column, Name, into which the query has already put date,
        // person or subject. todayLists checks its wording.
        for (const char* q : {"qryVLToday_Tasks", "qryVLToday_Geburtstage", "qryVLToday_Jahrestage", "qryVLToday_Gebot",
                              "qryVLToday_Einkauf"})
            ColumnsRow(q, {}, {"Name"});
        ColumnsRow("qryUserData", {}, kUser);

        ColumnsRow("qryVersicherungen", {}, kPolicy);
        for (const char* q :
             {"qryVersich_NachVersArtIDParam", "qryVersich_NachGesellschaftIDParam", "qryVersich_NachRisikoIDParam"})
            ColumnsRow(q, id, kPolicy);
        ColumnsRow("qryVersichArt", {}, {"Versicherungsart", "VersicherungsartID"});
        // The key is spelled GeselschaftID, with one l, whereas tblVersicherungen calls its
        // reference GesellschaftID. Statements on this list need the first spelling, as the
        // fixture and the deletion row have it.
        ColumnsRow("qryVersichGesellschaft", {}, {"Gesellschaft", "GeselschaftID"});
        ColumnsRow("qryStandardRisiko", {}, {"Standardrisiko", "StandardrisikoID"});
        ColumnsRow("qryZahlungsweisen", {}, {"Zahlungsweisen", "ZahlungsweisenID"});

        ColumnsRow("qryHaushalt", {}, kItem);
        ColumnsRow("qryHaushalt_StandortIDParam", id, kItem);
        ColumnsRow("qryHaushalt_KategorieIDParam", id, kItem);
        ColumnsRow("qryHaushaltsKategorie", {}, {"HaushaltKategorie", "HaushaltKategorieID"});
        ColumnsRow("qryHaushaltsStandort", {}, {"HaushaltStandort", "HaushaltStandortID"});
        ColumnsRow("qryHaushaltsSchaeden", {},
                   {"SchadenID", "VersSchaden", "Gegenstand", "SchadenUhrzeit", "VersicherungsID", "ReparaturKosten",
                    "Gesellschaft"});

        for (const char* q : {"qryVorrat", "qryVorrat_UnterMindestBestand", "qryVorrat_EK_Liste"})
            ColumnsRow(q, {}, kSupply);
        // These filters take the name or number as text, not a key. For the supplier this means
        // that the query compares the text of the list entry, as the selection row with markt
        // shows.
        for (const char* q : {"qryVorrat_BezeichnungParameter", "qryVorrat_ArtNrParameter",
                              "qryVorrat_KategorieParameter", "qryVorrat_BezugParameter"})
            ColumnsRow(q, text, kSupply);
        ColumnsRow("qryVorratBezugsquelle", {}, kSupplier);
        ColumnsRow("qryVorratGebinde", {}, {"Gebinde", "GebindeID"});
        ColumnsRow("qryVorratKategorie", {}, {"Kategorie", "KategorieID"});
        ColumnsRow("qryVorratBezeichnungDistinct", {}, {"Bezeichnung"});
        ColumnsRow("qryVorratArtikelDistinct", {}, {"ArtikelNr"});
        ColumnsRow("qryVorrat_Zahlungsbedingungen_DISTINCT", {}, {"Zahlungsbedingungen"});
        ColumnsRow("qryVorrat_Lager_DISTINCT", {}, {"Lagerort1"});

        ColumnsRow("qryAuktionen", {}, kOrder);
        ColumnsRow("qryAuktionen_Faellig", {}, kOrder);
        for (const char* q : {"qryAuktionen_TypParameter", "qryAuktionen_StatusParameter",
                              "qryAuktionen_KategorieParameter", "qryAuktionen_AnbieterParameter"})
            ColumnsRow(q, text, kOrder);
        // The two range queries take the same pair of parameters but test different columns: Datum
        // here, ZielTermin in the delivery variant below.
        ColumnsRow("qryAuktionen_VonBisParameter", range, kOrder);
        ColumnsRow("qryAuktionen_LieferVonBisParameter", range, kOrder);
        ColumnsRow("qryAuktionsAnbieter", {},
                   {"AnbieterID", "Anbieter", "BrancheID", "Branche", "Umsatz", "Bilanzvolumen", "Produkt",
                    "Produktpalette", "UnternehmensWebseite", "Bemerkungen"});
        ColumnsRow("qryAuktionsTyp", {}, {"Typ", "TypID"});
        ColumnsRow("qryAuktionsStatus", {}, {"Status", "StatusID"});
        ColumnsRow("qryAuktionsKategorie", {}, {"Kategorie", "KategorieID"});
        ColumnsRow("qryAuktionenZahlungsbedingungen_DISTINCT", {}, {"Zahlungsbedingungen"});
        ColumnsRow("qryAuktionenZahlungsmethode_DISTINCT", {}, {"Zahlungsmethode"});

        // The two queries return the same columns but treat the kind differently: with null, the
        // OneParameter query returns every kind, while a kind of -1 makes this one return nothing.
        // The selection rows hold both cases.
        ColumnsRow("qryCDAV_PandoCompletti", kind, kMedium);
        ColumnsRow("qryCDAV_PandoComplettiOneParameter", kind, kMedium);
        ColumnsRow("qryCDAV_PandoCompletti_AuswahlKategorie", categories, kMedium);
        ColumnsRow("qryCDAV_PandoCompletti_Auswahl2Popup", withKind("SelectedVerlagInterpretDarst", "x"), kMedium);
        ColumnsRow("qryCDAV_PandoCompletti_Auswahl2PopupMEDIA", withKind("SelectedMEDIATyp", "x"), kMedium);
        ColumnsRow("qryCDAV_PandoCompletti_Auswahl3Popup", withKind("SelectedAutorKomponHerst", "x"), kMedium);
        // There is one query for each kind of medium, but the parameter has the same name in all
        // five, so one call with withKind serves them all.
        for (const char* q : {"qryCDAV_PandoCompletti_AuswahlCDOrte", "qryCDAV_PandoCompletti_AuswahlVIDEOOrte",
                              "qryCDAV_PandoCompletti_AuswahlMCOrte", "qryCDAV_PandoCompletti_AuswahlMEDIAOrte",
                              "qryCDAV_PandoCompletti_AuswahlBUCHOrte"})
            ColumnsRow(q, withKind("SelectedAufbewahrungsOrt", "x"), kMedium);
        ColumnsRow("qryCDAV_PandoCompletti_FreiTextSuche", withKind("SelectedParameterString", "x"), kMedium);
        ColumnsRow("qryCDKategorien", {}, {"CDKategorien", "CDKategorienID"});
        ColumnsRow("qryVIDEOKategorien", {}, {"VideoKategorie", "VideoKategorieID"});
        ColumnsRow("qryMCKategorie", {}, {"MCKategorie", "MCKategorieID"});
        ColumnsRow("qryMediaKategorie", {}, {"MediaKategorien", "MediaKategorienID"});
        ColumnsRow("qryMediaTypen", {}, {"MediaTypen", "MediaTypenID"});
        ColumnsRow("qryBuchKategorien", {}, {"BuchKategorien", "BuchKategorienID"});
        ColumnsRow("qryBuchformat", {}, {"BuchFormat", "BuchFormatID"});
        ColumnsRow("qryCDAVAufbewahrungsOrte", {}, {"CDAVAufbewahrungsort", "CDAVAufbewahrungsortID"});
        // Performer, leading actor and publisher share one column of tblCDAV. These lists
        // therefore differ in the kind they read and not in the column they return.
        for (const char* q : {"qryCDInterpreten_Distinct", "qryVIDEOHauptdarst_Distinct", "qryMCInterpret_Distinct",
                              "qryBUCHVerlag_Distinct"})
            ColumnsRow(q, {}, {"VerlagInterpretDarsteller"});
        for (const char* q : {"qryCDHersteller_Distinct", "qryVIDEORegie_Distinct", "qryMCKomponisten_Distinct",
                              "qryMEDIAAutoren_Distinct", "qryBUCHAutoren_Distinct"})
            ColumnsRow(q, {}, {"AutorKomponistHerstellerRegie"});
        ColumnsRow("qryMEDIATyp_Distinct", {}, {"MediaTypen"});
        ColumnsRow("qryCDAVInhalte_CDAVID", id, kContents);
        ColumnsRow("qryCDAVInhalte", {}, kContents);
        ColumnsRow("qryCDInhalteHerstellerDISTINCT", {}, {"HerstellerKomponist"});
        ColumnsRow("qryCDInhalteInterpretDISTINCT", {}, {"Interpret"});
        // The title of the CD and the title of the piece both come out of this query, so the first
        // is renamed to TitelDerCD to keep the two names apart.
        ColumnsRow("qryCDTitelListe", {},
                   {"cdav_id", "TitelDerCD", "InhaltID", "Titel", "Spieldauer", "Untertitel", "HerstellerKomponist",
                    "Interpret", "Aufnahme", "Stil", "Bewertung"});
        // Despite its name, SelectedParameterID is here the kind of medium, matched with
        // EintragTypNummer, and not the key of a lending. Asking for 0 in the selection rows finds
        // lendings 1 and 2, which are both of kind 0.
        ColumnsRow("qryVerleihDaten_TYPID", id, kLending);
        ColumnsRow("qryVerleihDatenNurVerliehene_TYPID", id, kLending);
        ColumnsRow("qryVerleihDatenNurVerliehene", {}, kLending);

        // The two queries with Parameter in their names take none: they filter by a flag in the
        // record, and are therefore called with an empty map.
        for (const char* q : {"qrySammlung", "qrySammlung_KauefeParameter", "qrySammlung_VerkauefeParameter"})
            ColumnsRow(q, {}, kCollection);
        for (const char* q :
             {"qrySammlung_ArtParameter", "qrySammlung_KategorieParameter", "qrySammlung_QuelleParameter"})
            ColumnsRow(q, text, kCollection);
        ColumnsRow("qrySammlung_VonBisParameter", range, kCollection);
        // The picture queries return a short list in place of the full record: the key, the name,
        // the kind and the two file paths.
        const QStringList collectionPictures = {"SammlungID", "Sammlungsbezeichnung", "Sammlungsart", "PfadZumBild",
                                                "PfadZurWav"};
        for (const char* q : {"qrySammlungen_BildarchivDIGITAL", "qrySammlung_KauefeParameterBILD",
                              "qrySammlung_VerkauefeParameterBILD"})
            ColumnsRow(q, {}, collectionPictures);
        for (const char* q :
             {"qrySammlung_ArtParameterBILD", "qrySammlung_KategorieParameterBILD", "qrySammlung_QuelleParameterBILD"})
            ColumnsRow(q, text, collectionPictures);
        ColumnsRow("qrySammlung_VonBisParameterBILD", range, collectionPictures);
        // Coins and stamps have query families whose names differ only in the prefix. One helper
        // covers both and needs just the column list and the key name to tell them apart.
        addCoinLike("qryMuenzen", kCoin, "MuenzenID", text, range);
        addCoinLike("qryBriefmarken", kStamp, "BriefmarkenID", text, range);
        ColumnsRow("qrySammlungsKategorie", {}, {"Kategorie", "KategorieID"});
        ColumnsRow("qrySammlungsKatalog", {}, {"Katalog", "KatalogID"});
        ColumnsRow("qrySammlungsArt", {}, {"Sammlungsart", "SammlungsartID"});
        ColumnsRow("qrySammlungsBeschaffungsquelle", {}, {"Beschaffungsquelle", "BeschaffungsquelleID"});
        ColumnsRow("qryMuenzenKatalog", {}, {"Katalog", "KatalogID"});
        ColumnsRow("qryMuenzenKategorie", {}, {"Kategorie", "KategorieID"});
        ColumnsRow("qryMuenzenMaterial", {}, {"Material", "MaterialID"});
        ColumnsRow("qryMuenzenAbnutzung", {}, {"Abnutzung", "AbnutzungID"});
        ColumnsRow("qryMuenzenLagerung", {}, {"Lagerung", "LagerungID"});
        ColumnsRow("qryBriefmarkenKategorie", {}, {"Kategorie", "KategorieID"});
        ColumnsRow("qryBriefmarkenFormat", {}, {"Format", "FormatID"});
        ColumnsRow("qryBriefmarkenAlbum", {}, {"Album", "AlbumID"});
        ColumnsRow("qryAufbewahrungsOrt", {}, {"Aufbewahrungsort", "AufbewahrungsortID"});
        ColumnsRow("qryLand", {}, {"Land", "LandID"});
        ColumnsRow("qryMuenzenBezugsquelle_DISTINCT", {}, {"Bezugsquelle"});
        ColumnsRow("qryMuenzenSerie_DISTINCT", {}, {"Serie"});
        // The field gives both the query name and its only column: Farbe leads to
        // qryBriefmarkenFarbe_DISTINCT with the column Farbe.
        for (const char* f : {"Bezugsquelle", "Serie", "Farbe", "Zustand", "Papier"})
            ColumnsRow(QStringLiteral("qryBriefmarken%1_DISTINCT").arg(f), {}, {QString::fromLatin1(f)});
        ColumnsRow("qryMuenzenGlossar", {}, {"GlossarID", "Begriff", "Erlaeuterung"});
    }

    // Each row holds a label, a query, a column and the DAO type the column must report. The type
    // is asked of the saved query and not of the table, so it has to survive the joins in between.
    void addColumnTypes() override
    {
        TypeRow("birthday", "qryAdressen", "Geburtstag", db::dbDate);
        TypeRow("address notes", "qryAdressen", "Notiz", db::dbMemo);
        TypeRow("sum insured", "qryVersicherungen", "Summe", db::dbCurrency);
        TypeRow("policy start", "qryVersicherungen", "Begin", db::dbDate);
        // Abbuchung is not part of kPolicy, so this row is the one place here that shows the
        // policy query returning it.
        TypeRow("direct debit", "qryVersicherungen", "Abbuchung", db::dbBoolean);
        TypeRow("purchase price", "qryHaushalt", "EKPreis", db::dbCurrency);
        // The name ends in ID, yet the column holds the number of a policy as text and is not a
        // key into another table.
        TypeRow("policy number as text", "qryHaushalt", "VScheinnummerID", db::dbText);
        // Weekly use has to stay text because users enter units and decimal commas: the fixture
        // has '2 kg' and '0,5'. A numeric type would lose the first and misread the second.
        TypeRow("weekly use as text", "qryVorrat", "VerbrauchProWoche", db::dbText);
        TypeRow("quantity", "qryVorrat", "Menge", db::dbDouble);
        TypeRow("amount", "qryAuktionen", "Betrag", db::dbCurrency);
        TypeRow("done", "qryAuktionen", "erledigt", db::dbBoolean);
        TypeRow("media kind", "qryCDAV_PandoComplettiOneParameter", "EintragTypNummer", db::dbLong);
        TypeRow("playing time as text", "qryCDAV_PandoComplettiOneParameter", "Spieldauer1", db::dbText);
        // A face value may carry its unit, as '10 Pf' does, so it is text. The filter by face
        // value has to find numbers within that text type, which the selection rows test.
        TypeRow("face value as text", "qryMuenzen", "Nennwert", db::dbText);
        TypeRow("market value", "qrySammlung", "Marktwert", db::dbCurrency);
        // The secret is a binary column, so code that reads it gets bytes and must not treat the
        // value as ordinary text.
        TypeRow("secret", "qryUserData", "Kennwort", db::dbLongBinary);
    }

    // These rows name queries through which a record can be changed. For each they give the table
    // behind it, the key that finds the record there and the field to use.
    void addEditableQueries() override
    {
        // The query name is passed twice, first as the label of the row and then as the query
        // itself, so a failure names the query directly.
        const auto row = [](const char* q, const Params& p, const char* t, const char* k, const char* f) {
            EditRow(QString::fromLatin1(q), QString::fromLatin1(q), p, QString::fromLatin1(t), QString::fromLatin1(k),
                    QString::fromLatin1(f));
        };
        for (const char* q :
             {"qryAdressen", "qryAdressen_AlleHandy", "qryAdressen_AlleMitEmail", "qryAdressen_AlleMitSite"})
            row(q, {}, "tblAdress", "AdressID", "Nachname");
        row("qryAuktionen", {}, "tblAuktionen", "AuktionID", "Bezeichnung");
        row("qryAuktionen_Faellig", {}, "tblAuktionen", "AuktionID", "Bezeichnung");
        for (const char* q : {"qryBriefmarken", "qryBriefmarken_Gesuchte", "qryBriefmarken_ZuVerkaufende"})
            row(q, {}, "tblBriefmarken", "BriefmarkenID", "Bezeichnung");
        // Kind 0 has two records in the fixture, media 1 and 2, so the query has something to edit
        // with this value.
        row("qryCDAV_PandoCompletti", {{"SelectedCDAVTyp", "0"}}, "tblCDAV", "cdav_id", "Titel");
        row("qryHaushalt", {}, "tblHaushalt", "HaushaltID", "Bezeichnung");
        for (const char* q : {"qryMuenzen", "qryMuenzen_Gesuchte", "qryMuenzen_ZuVerkaufende"})
            row(q, {}, "tblMuenzen", "MuenzenID", "Bezeichnung");
        row("qryUserData", {}, "tblPersoenlicheDaten", "BenutzerID", "Nachname");
        for (const char* q : {"qrySammlung", "qrySammlung_KauefeParameter", "qrySammlung_VerkauefeParameter"})
            row(q, {}, "tblSammlung", "SammlungID", "Sammlungsbezeichnung");
        row("qryVersicherungen", {}, "tblVersicherungen", "VersichID", "LEBENVersichertePerson");
        for (const char* q : {"qryVorrat", "qryVorrat_UnterMindestBestand", "qryVorrat_EK_Liste"})
            row(q, {}, "tblVorrat", "VorratID", "Bezeichnung");
        row("qryTasks_ForThisAdressIDParameter", {{"SelectedParameterID", "1"}}, "tblTaetigkeiten", "TaskID",
            "TaskName");
        // This query joins pictures with the names of their address. The table named here is the
        // picture table, so an edit has to reach that side of the join and leave the address
        // alone.
        row("qryAdressUndBilder_ThisAdressID", {{"SelectedParameterID", "1"}}, "tblAdressBilder", "AdressBildID",
            "PfadZumBild");
        row("qryHaushaltsSchaeden", {}, "tblHaushaltsSchaeden", "SchadenID", "VersSchaden");
        row("qryVorratBezugsquelle", {}, "tblVorratBezugsquelle", "BezugsquelleID", "Bezugsquelle");
        row("qryAuktionsAnbieter", {}, "tblAuktionsAnbieter", "AnbieterID", "Anbieter");
        // The value must be 2, because both contents in the fixture belong to medium 2. With 1 the
        // query would return no record.
        row("qryCDAVInhalte_CDAVID", {{"SelectedParameterID", "2"}}, "tblCDAVInhalte", "InhaltID", "Titel");
        // The 0 is a kind of medium again and not a key. It brings up lendings 1 and 2.
        row("qryVerleihDaten_TYPID", {{"SelectedParameterID", "0"}}, "tblVerleihDaten", "VerleihID", "Ausleiher");
        row("qryMuenzen_BILD", {}, "tblMuenzen", "MuenzenID", "PfadZumBild");
        row("qrySammlungen_BildarchivDIGITAL", {}, "tblSammlung", "SammlungID", "PfadZumBild");
    }

    // Each row runs a query on the fixture and compares one column with the listed values. The
    // values stand in the order in which the query sorts, so a change of the sort order matters as
    // much as a change of the filter.
    void addSelections() override
    {
        const auto row = [](const char* tag, const char* q, const Params& p, const char* key, const QStringList& keys) {
            SelectionRow(tag, QString::fromLatin1(q), p, QString::fromLatin1(key), keys);
        };
        // German order puts Apfel before Ärger, because Ä sorts like A, and zander last in spite
        // of its small letter. Plain byte order would put Ärger after zander.
        row("all addresses by name", "qryAdressen", {}, "AdressID", {"2", "1", "3"});
        // Ä and A sort together but are different letters for this filter: Ä finds only Ärger, and
        // A in the next row only Apfel.
        row("letter with umlaut", "qryAdressen_NachBuchstabeParam", {{"SelectedParamBuchstabe", "Ä"}}, "AdressID",
            {"1"});
        row("letter without umlaut", "qryAdressen_NachBuchstabeParam", {{"SelectedParamBuchstabe", "A"}}, "AdressID",
            {"2"});
        row("letter of a small name", "qryAdressen_NachBuchstabeParam", {{"SelectedParamBuchstabe", "Z"}}, "AdressID",
            {"3"});
        // The letter comes from Anschrift1 and not from the surname. Address 2 is found through
        // Äquator AG although the person is called Apfel; address 1, Ärger, has Zeta GmbH there
        // and stays out.
        row("letter of the firm", "qryAdressen_NachBuchstabeCompanyParam", {{"SelectedParamBuchstabe", "Ä"}},
            "AdressID", {"2"});
        // SQLite's own case folding covers only the ASCII letters, so matching KÖLN with Köln
        // needs a comparison that also knows Ö. The two hits come in name order, Apfel before
        // Ärger.
        row("town in any case", "qryAdressen_NachOrtParam", {{"SelectedParamOrt", "KÖLN"}}, "AdressID", {"2", "1"});
        // Address 1 was born on 1970-03-05. Address 2 has a November birthday, and address 3 has
        // none and must not match.
        row("birthday month as text", "qryAdressen_NachMonatParam", {{"SelectedParamMonat", " 3"}}, "AdressID", {"1"});
        // Address 3 holds two blanks as its mobile number, which counts as no number, just like
        // the NULL of address 2.
        row("with mobile", "qryAdressen_AlleHandy", {}, "AdressID", {"1"});
        row("with e-mail", "qryAdressen_AlleMitEmail", {}, "AdressID", {"2"});
        row("with homepage", "qryAdressen_AlleMitSite", {}, "AdressID", {"2"});
        row("towns", "qryAdressOrte_Distinct", {}, "Ort", {"Bonn", "Köln"});
        row("tasks of an address", "qryTasks_ForThisAdressIDParameter", {{"SelectedParameterID", "1"}}, "TaskName",
            {"Anrufen"});
        row("pictures of an address", "qryAdressUndBilder_ThisAdressID", {{"SelectedParameterID", "1"}}, "AdressBildID",
            {"1", "2"});
        // Policy 1 carries risk 901 in Standardrisiko5ID and in no other slot, so a filter that
        // looked at the first slot alone would find nothing.
        row("risk in slot five", "qryVersich_NachRisikoIDParam", {{"SelectedParameterID", "901"}}, "VersichID", {"1"});
        row("insurer", "qryVersich_NachGesellschaftIDParam", {{"SelectedParameterID", "901"}}, "VersichID", {"1"});
        row("kind of insurance", "qryVersich_NachVersArtIDParam", {{"SelectedParameterID", "901"}}, "VersichID", {"2"});
        row("location", "qryHaushalt_StandortIDParam", {{"SelectedParameterID", "901"}}, "HaushaltID", {"1"});
        // Both items are in category 902. Lampe has the higher key but comes first, which shows
        // that the order follows the name.
        row("category by name order", "qryHaushalt_KategorieIDParam", {{"SelectedParameterID", "902"}}, "HaushaltID",
            {"2", "1"});
        row("designation", "qryVorrat_BezeichnungParameter", {{"SelectedParameter", "REIS"}}, "VorratID", {"2"});
        row("article number", "qryVorrat_ArtNrParameter", {{"SelectedParameter", "a3"}}, "VorratID", {"3"});
        // Mehl has 901 as its main supplier, while Reis has it as the alternative and no main one.
        // A supply counts for a supplier in either role.
        row("main or alternative supplier", "qryVorrat_BezugParameter", {{"SelectedParameter", "markt"}}, "VorratID",
            {"1", "2"});
        // Only Mehl has less than its minimum, 1 against 2. Reis, Salz and Zucker are above theirs
        // and appear here for no other reason.
        row("below minimum", "qryVorrat_UnterMindestBestand", {}, "VorratID", {"1"});
        // Mehl is below its minimum. Reis has 5, but 2 a week over 2 weeks of delivery leaves 1,
        // below its minimum of 2. Salz has enough, yet its planned withdrawal is 20 days off,
        // within its 30 days of warning. Zucker has plenty and 40 days to go, so it stays out.
        row("to be ordered", "qryVorrat_EK_Liste", {}, "VorratID", {"1", "2", "3"});
        // Kamera is due in 3 days and open. Buch was due yesterday but is done, and Uhr is 10 days
        // away, which is too far ahead for this list.
        row("due orders", "qryAuktionen_Faellig", {}, "AuktionID", {"1"});
        row("kind of order", "qryAuktionen_TypParameter", {{"SelectedParameter", "testtyp"}}, "AuktionID", {"1", "3"});
        row("provider", "qryAuktionen_AnbieterParameter", {{"SelectedParameter", "HÄNDLER"}}, "AuktionID", {"1"});
        // Orders 2 and 1 lie exactly on the last and the first day, so both limits belong to the
        // range. Order 3, a month later, is outside.
        row("order dates, both ends", "qryAuktionen_VonBisParameter",
            {{"SelectedParameter", "1.2.2004"}, {"SelectedParameter2", "1.3.2004"}}, "AuktionID", {"2", "1"});
        // The year 04 must be read as 2004, and days and months may lack their leading zero. Order
        // 1 is on the first day, order 2 on 10 March is too late, and order 3 has no ZielTermin at
        // all.
        row("delivery dates, short year", "qryAuktionen_LieferVonBisParameter",
            {{"SelectedParameter", "01.03.04"}, {"SelectedParameter2", "5.3.2004"}}, "AuktionID", {"1"});
        row("media of a kind", "qryCDAV_PandoCompletti", {{"SelectedCDAVTyp", "0"}}, "cdav_id", {"2", "1"});
        // A kind of -1 stands for no choice made, and the result is empty and not the whole
        // library.
        row("no kind chosen", "qryCDAV_PandoCompletti", {{"SelectedCDAVTyp", -1}}, "cdav_id", {});
        // Null removes the restriction. All four media come back sorted by title across the kinds:
        // Abbey, Backup, Blue, Film.
        row("every kind", "qryCDAV_PandoComplettiOneParameter", {{"SelectedCDAVTyp", QVariant()}}, "cdav_id",
            {"2", "4", "1", "3"});
        // Of the two CDs only medium 1 has category 901. The null categories of the other kinds
        // must not narrow the result.
        row("category of the kind", "qryCDAV_PandoCompletti_AuswahlKategorie",
            {{"SelectedCDAVTyp", 0},
             {"SelectedCDKategorie", "901"},
             {"SelectedVIDEOKategorie", QVariant()},
             {"SelectedMCKategorie", QVariant()},
             {"SelectedMEDIAKategorie", QVariant()},
             {"SelectedBUCHKategorie", QVariant()}},
            "cdav_id", {"1"});
        row("interpret", "qryCDAV_PandoCompletti_Auswahl2Popup",
            {{"SelectedCDAVTyp", 0}, {"SelectedVerlagInterpretDarst", "MILES"}}, "cdav_id", {"1"});
        // The carrier type is chosen by its name, band, and not by key 901. Medium 4 is the one
        // record that has it.
        row("carrier type", "qryCDAV_PandoCompletti_Auswahl2PopupMEDIA",
            {{"SelectedCDAVTyp", 3}, {"SelectedMEDIATyp", "band"}}, "cdav_id", {"4"});
        row("director", "qryCDAV_PandoCompletti_Auswahl3Popup",
            {{"SelectedCDAVTyp", 1}, {"SelectedAutorKomponHerst", "director"}}, "cdav_id", {"3"});
        row("storage place of CDs", "qryCDAV_PandoCompletti_AuswahlCDOrte",
            {{"SelectedCDAVTyp", 0}, {"SelectedAufbewahrungsOrt", "regal"}}, "cdav_id", {"1"});
        // The text is found in the performer Harrison of a piece on medium 2, so the search
        // reaches from the medium into its contents and returns the medium's key.
        row("search in the contents", "qryCDAV_PandoCompletti_FreiTextSuche",
            {{"SelectedCDAVTyp", 0}, {"SelectedParameterString", "harris"}}, "cdav_id", {"2"});
        // LU matches the middle of Blue, so the search ignores case and finds text inside a word.
        row("search in the title", "qryCDAV_PandoCompletti_FreiTextSuche",
            {{"SelectedCDAVTyp", 0}, {"SelectedParameterString", "LU"}}, "cdav_id", {"1"});
        // Actor is in the same column but belongs to kind 1, so it must not turn up among the CD
        // performers.
        row("interprets of CDs", "qryCDInterpreten_Distinct", {}, "VerlagInterpretDarsteller", {"Beatles", "Miles"});
        row("contents in their order", "qryCDAVInhalte_CDAVID", {{"SelectedParameterID", "2"}}, "InhaltID", {"1", "2"});
        // Abbey appears once for each of its two pieces. Blue has no contents and still gets a
        // row, so the query must keep CDs for which the join finds nothing.
        row("title list with empty CDs", "qryCDTitelListe", {}, "TitelDerCD", {"Abbey", "Abbey", "Blue"});
        row("lendings of a kind", "qryVerleihDaten_TYPID", {{"SelectedParameterID", "0"}}, "VerleihID", {"1", "2"});
        // Abbey has a ZurueckDatum and counts as returned, which leaves lending 1. The next row
        // drops the kind and so adds the lent film.
        row("still lent, one kind", "qryVerleihDatenNurVerliehene_TYPID", {{"SelectedParameterID", "0"}}, "VerleihID",
            {"1"});
        row("still lent", "qryVerleihDatenNurVerliehene", {}, "VerleihID", {"1", "3"});
        row("country", "qryMuenzen_LandParameter", {{"SelectedParameter", "testland"}}, "MuenzenID", {"1"});
        row("wanted coins", "qryMuenzen_Gesuchte", {}, "MuenzenID", {"1"});
        // Both coins are marked for sale, but Groschen is also marked as sold and drops out. The
        // flags hold -1 for true, the Access convention.
        row("coins for sale, not sold", "qryMuenzen_ZuVerkaufende", {}, "MuenzenID", {"1"});
        // The input 1,50 and the stored 1.5 differ as text and are equal as numbers. The filter
        // therefore has to accept a decimal comma and compare values.
        row("face value as a number", "qryMuenzen_NennwertParameter", {{"SelectedParameter", "1,50"}}, "MuenzenID",
            {"1"});
        // This value is no plain number, so it is compared as text, without regard to case or to
        // the leading blank.
        row("face value as text", "qryMuenzen_NennwertParameter", {{"SelectedParameter", " 10 pf"}}, "MuenzenID",
            {"2"});
        // The 10 alone is not enough for a match: 10 Mark must not find 10 Pf, so the unit may not
        // be cut off before comparing.
        row("face value in another unit", "qryMuenzen_NennwertParameter", {{"SelectedParameter", "10 Mark"}},
            "MuenzenID", {});
        // Taler is dated on the very first day of the range and is included; Groschen, from June
        // 1950, is just past its end.
        row("coins dated", "qryMuenzen_VonBisParameter",
            {{"SelectedParameter", "1.1.1900"}, {"SelectedParameter2", "31.12.1949"}}, "MuenzenID", {"1"});
        // Groschen has no picture path and is listed all the same, so a picture can still be added
        // to it from here. The order is by title.
        row("coin pictures, also without one", "qryMuenzen_BILD", {}, "Titel", {"Groschen", "Taler"});
        row("series of stamps", "qryBriefmarken_SerienParameterBILD", {{"SelectedParameter", "posthorn"}},
            "BriefmarkenID", {"1"});
        row("planned purchases", "qrySammlung_KauefeParameter", {}, "SammlungID", {"1"});
        row("planned sales", "qrySammlung_VerkauefeParameterBILD", {}, "SammlungID", {"2"});
        // Both limits are the same day, and the item received on that day is found. A single day
        // is thus a valid range.
        row("received", "qrySammlung_VonBisParameter",
            {{"SelectedParameter", "5.5.2004"}, {"SelectedParameter2", "5.5.2004"}}, "SammlungID", {"1"});
        // The column compared is Sammlungsart instead of the key, which also shows that the
        // picture variant returns the stored spelling and not the capitals of the input.
        row("kind of collection", "qrySammlung_ArtParameterBILD", {{"SelectedParameter", "TESTSAMMLUNG"}},
            "Sammlungsart", {"Testsammlung"});
    }

    // Seed rows compare the contents of the shipped database with fixed values. They depend on a
    // state without the fixture, since the last row expects tables that the fixture fills to be
    // empty.
    void addSeeds() override
    {
        SeedRow("life insurance",
                "SELECT Versicherungsart FROM tblVersichArt WHERE Versicherungsart = 'Lebensversicherung'",
                QStringList{"Lebensversicherung"});
        // The payment modes run from the shortest interval to the longest, with the single payment
        // last. Sorted by name, einmalig would come first, so the view must keep an order of its
        // own.
        SeedRow("payment modes in order", "SELECT Zahlungsweisen FROM qryZahlungsweisen",
                QStringList{"monatlich", "vierteljährlich", "halbjährlich", "jährlich", "einmalig"});
        SeedRow("grades of wear in order", "SELECT Abnutzung FROM qryMuenzenAbnutzung LIMIT 2",
                QStringList{"Polierte Platte (PP)", "Stempelglanz (st)"});
        // Counts just the terms that have an explanation, so an entry seeded without its text
        // lowers the number and fails the row.
        SeedRow("glossary", "SELECT COUNT(*) FROM qryMuenzenGlossar WHERE Erlaeuterung <> ''", QStringList{"22"});
        SeedRow("lists in German order", "SELECT HaushaltKategorie FROM qryHaushaltsKategorie LIMIT 3",
                QStringList{"Computer", "Fahrzeuge", "Haushaltsgeräte"});
        // The four counts are added up. A count cannot be negative, so a sum of 0 proves that each
        // of the four tables is empty.
        SeedRow("no records",
                "SELECT (SELECT COUNT(*) FROM tblAdress) + (SELECT COUNT(*) FROM tblCDAV)"
                " + (SELECT COUNT(*) FROM tblPersoenlicheDaten) + (SELECT COUNT(*) FROM tblVorrat)",
                QStringList{"0"});
    }

private slots:
    // The overview's filter rows read distinct values from the overview by
    // name (the media library's rows read every kind and restrict it), and
    // the forms' lists are read by name as well.
    void viewsReadByName_data()
    {
        // The statements keep the double blank after DISTINCT and the closing semicolon that some
        // of them have, so the database layer is tested with text in that form.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("values");
        // Two addresses are in Köln, and DISTINCT must reduce them to one. The expected values may
        // stand in any order, because the test sorts both lists.
        QTest::newRow("addresses") << "SELECT DISTINCT  Ort FROM qryAdressen;" << QStringList{"Köln", "Bonn"};
        QTest::newRow("orders") << "SELECT DISTINCT  Typ FROM qryAuktionen WHERE Typ IS NOT NULL;"
                                << QStringList{"Testtyp"};
        QTest::newRow("stamps") << "SELECT DISTINCT  Land FROM qryBriefmarken;" << QStringList{"Testland"};
        // SelectedCDAVTyp is not bound here. The view then has to return every kind, and the WHERE
        // clause picks out the CDs.
        QTest::newRow("media of one kind")
            << "SELECT DISTINCT  Titel FROM qryCDAV_PandoComplettiOneParameter WHERE EintragTypNummer = 0;"
            << QStringList{"Abbey", "Blue"};
        QTest::newRow("inventory") << "SELECT DISTINCT  HaushaltKategorie FROM qryHaushalt;"
                                   << QStringList{"Testkategorie"};
        // The currency is no column of the coin itself. It is looked up through WaehrungLandID in
        // tblLaender, and Groschen, which has no such key, gives NULL.
        QTest::newRow("coins") << "SELECT DISTINCT  Waehrung FROM qryMuenzen WHERE Waehrung IS NOT NULL;"
                               << QStringList{"Taler"};
        // The comparison also drops NULL, as comparing NULL in SQL is never true, so the item
        // without a kind of collection is left out.
        QTest::newRow("collections") << "SELECT DISTINCT  Sammlungsart FROM qrySammlung WHERE Sammlungsart <> '';"
                                     << QStringList{"Testsammlung"};
        QTest::newRow("insurance") << "SELECT DISTINCT  Standardrisiko5 FROM qryVersicherungen WHERE VersichID = 1;"
                                   << QStringList{"Testrisiko"};
        // Markt comes from Mehl and Laden from Salz and Zucker. Reis names Markt only as its
        // alternative and has NULL in this column.
        QTest::newRow("supplies") << "SELECT DISTINCT  Bezugsquelle FROM qryVorrat WHERE Bezugsquelle IS NOT NULL;"
                                  << QStringList{"Laden", "Markt"};
        // The fixture adds a country named with a question mark. qryLand must leave it out,
        // although the statement asks for it explicitly.
        QTest::newRow("countries without the placeholder") << "SELECT Land FROM qryLand WHERE Land IN ('Testland', '?')"
                                                           << QStringList{"Testland"};
    }

    // Loads the fixture, reads the first column of the statement into a list and compares it with
    // the expected values without regard to order.
    void viewsReadByName()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, values);
        m_db.Execute(QString::fromUtf8(kFixture));
        QStringList got;
        db::Recordset rs = m_db.OpenRecordset(sql, db::dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext())
            got << rs.value(0).toString();
        // The statements have no ORDER BY, so the order of the rows is not fixed. Sorting both
        // lists by the same rule keeps the comparison stable.
        got.sort();
        values.sort();
        QCOMPARE(got, values);
    }

    // The media form's header sort cuts the text of its design source at the
    // one "ORDER BY ", sorts by an output column and binds the form's kind.
    void mediaHeaderSortKeepsTheKind()
    {
        // The records come first, since the final check needs two CDs with different performers
        // and a film that must stay out.
        m_db.Execute(QString::fromUtf8(kFixture));
        const QString saved = m_db.QueryDefs(QStringLiteral("qryCDAV_PandoComplettiOneParameter")).SQL();
        // The cut below is made at the first match. A second ORDER BY, for example in a subquery,
        // would make it drop part of the statement, so exactly one is required.
        QCOMPARE(saved.count(QStringLiteral("ORDER BY ")), 1);
        // Everything before the sort is kept, including the condition on the kind. The extra
        // blanks and the blank after the semicolon are deliberate input, and the statement must
        // still run with them.
        const QString sql =
            saved.left(saved.indexOf(QStringLiteral("ORDER BY "))) + " ORDER BY VerlagInterpretDarsteller DESC  ; ";
        // The query is created without a name, so the changed text is used for this test and the
        // saved query stays as it is.
        db::QueryDef q = m_db.CreateQueryDef(QString(), sql);
        q.Parameters(QStringLiteral("SelectedCDAVTyp")) = QStringLiteral("0");
        // Descending order gives Miles before Beatles, hence 1 and then 2. The film and the backup
        // are missing because the parameter still applies after the cut.
        QCOMPARE(ColumnValues(q.OpenRecordset(), QStringLiteral("cdav_id")), (QStringList{"1", "2"}));
    }

    void todayLists_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        // The date three days ahead as day and month without a year, the way the birthday and
        // anniversary entries begin.
        const QString d = QDate::currentDate().addDays(3).toString(QStringLiteral("dd.MM."));
        // Reminders up to today count, so Steuer from five days ago comes before Anrufen from
        // today. Tomorrow's task is not due yet, and a reminder of NULL or '0' means none. The
        // surname follows in brackets when the task has an address.
        QTest::newRow("due tasks")
            << QStringLiteral("INSERT INTO tblAdress (AdressID, Nachname) VALUES (1, 'Ärger');"
                              "INSERT INTO tblTaetigkeiten (AdressID, TaskName, TaskReminder) VALUES"
                              " (1, 'Anrufen', '%1'), (NULL, 'Steuer', '%2'), (NULL, 'Morgen', '%3'),"
                              " (NULL, 'Erledigt', NULL), (NULL, 'Alt', '0');")
                   .arg(isoFromToday(0), isoFromToday(-5), isoFromToday(1))
            << "qryVLToday_Tasks" << QStringList{"Steuer", "Anrufen (Ärger)"};
        // Today and three days ahead are inside the window; ten days ahead and yesterday are
        // outside. The birth year is 1972 for all of them, so the query has to compare day and
        // month with the coming days, also across New Year.
        QTest::newRow("birthdays of the week")
            << QStringLiteral("INSERT INTO tblAdress (Nachname, Vorname, Geburtstag) VALUES"
                              " ('Ärger', 'Anna', '%1'), ('Bald', 'Bert', '%2'), ('Vorbei', 'Carl', '%3'),"
                              " ('Heute', '', '%4');")
                   .arg(birthdayFromToday(3), birthdayFromToday(10), birthdayFromToday(-1), birthdayFromToday(0))
            << "qryVLToday_Geburtstage"
            << QStringList{QDate::currentDate().toString(QStringLiteral("dd.MM.")) + " Heute", d + " Anna Ärger"};
        // Three days ahead is shown and eight days is not. The event follows the name after a
        // dash.
        QTest::newRow("anniversaries")
            << QStringLiteral("INSERT INTO tblAdress (Nachname, Vorname, Jahrestag, JahrestagEreignis) VALUES"
                              " ('Ärger', 'Anna', '%1', 'Hochzeit'), ('Bald', 'Bert', '%2', NULL);")
                   .arg(birthdayFromToday(3), birthdayFromToday(8))
            << "qryVLToday_Jahrestage" << QStringList{d + " Anna Ärger – Hochzeit"};
        // Overdue bids stay on the list until they are done, which is why Alt from 2004 comes
        // first. Buch is done and Uhr is eight days away. The entries show the year, since a due
        // date may lie far back.
        QTest::newRow("bids due")
            << QStringLiteral("INSERT INTO tblAuktionen (Bezeichnung, Faellig, erledigt) VALUES"
                              " ('Kamera', '%1', 0), ('Buch', '%2', -1), ('Uhr', '%3', 0), ('Alt', '%4', 0);")
                   .arg(isoFromToday(3), isoFromToday(1), isoFromToday(8), "2004-02-29")
            << "qryVLToday_Gebot"
            << QStringList{"29.02.2004 Alt",
                           QDate::currentDate().addDays(3).toString(QStringLiteral("dd.MM.yyyy")) + " Kamera"};
        // Mehl is below its minimum. Salz has 0 with a minimum of 0, which is not below it, so an
        // item that needs no stock is not put on the shopping list.
        QTest::newRow("shopping list")
            << QStringLiteral("INSERT INTO tblVorrat (Bezeichnung, Menge, Mindestvorratbestand) VALUES"
                              " ('Mehl', 1, 2), ('Zucker', 9, 1), ('Salz', 0, 0);")
            << "qryVLToday_Einkauf" << QStringList{"Mehl"};
    }

    // The Today page's lists: only what is due, nearest first, one readable
    // Name each.
    void todayLists()
    {
        QFETCH(QString, rows);
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        m_db.Execute(rows);
        // The lists are compared as they come, without sorting, so this also checks that the
        // nearest date is first.
        QCOMPARE(ColumnValues(m_db.OpenRecordset(query), QStringLiteral("Name")), names);
    }

    // Each row names a deletion, a counting query and the count expected afterwards. The row
    // without a DELETE statement makes the test run the saved deletion query instead.
    void deletions_data()
    {
        QTest::addColumn<QString>("deletion");
        QTest::addColumn<QString>("check");
        QTest::addColumn<int>("count");
        // Three things are checked at once: the task is still there, its text is unchanged and its
        // address has become NULL.
        QTest::newRow("a task keeps its text without its address")
            << "DELETE FROM tblAdress WHERE AdressID = 1"
            << "SELECT COUNT(*) FROM tblTaetigkeiten WHERE TaskID = 1 AND AdressID IS NULL AND TaskName = 'Anrufen'"
            << 1;
        // Two of the three pictures belong to address 1, so one is left, that of address 2.
        QTest::newRow("pictures go with their address")
            << "DELETE FROM tblAdress WHERE AdressID = 1" << "SELECT COUNT(*) FROM tblAdressBilder" << 1;
        // Address 1 links a.jpg twice. Removing that path must take both links, leaving no picture
        // for the address.
        QTest::newRow("one picture path, every link of the address")
            << "" << "SELECT COUNT(*) FROM tblAdressBilder WHERE AdressID = 1" << 0;
        QTest::newRow("contents go with their medium")
            << "DELETE FROM tblCDAV WHERE cdav_id = 2" << "SELECT COUNT(*) FROM tblCDAVInhalte" << 0;
        // All three lendings remain, including the one for Abbey, the medium just deleted. They
        // identify a medium by its title and kind.
        QTest::newRow("lendings stay with the medium gone")
            << "DELETE FROM tblCDAV WHERE cdav_id = 2" << "SELECT COUNT(*) FROM tblVerleihDaten" << 3;
        QTest::newRow("a deleted insurer leaves an empty name")
            << "DELETE FROM tblVersichGesellschaft WHERE GeselschaftID = 901"
            << "SELECT COUNT(*) FROM qryVersicherungen WHERE VersichID = 1 AND Gesellschaft IS NULL" << 1;
        // Every supplier is deleted, and the view must still show all four supplies. An inner join
        // to the suppliers would hide them.
        QTest::newRow("a deleted supplier leaves its supplies")
            << "DELETE FROM tblVorratBezugsquelle" << "SELECT COUNT(*) FROM qryVorrat" << 4;
        // Just order 1 had a provider; the other two had none before. After the deletion all three
        // are counted, which proves that order 1 is still visible without its provider.
        QTest::newRow("a deleted provider leaves its orders")
            << "DELETE FROM tblAuktionsAnbieter" << "SELECT COUNT(*) FROM qryAuktionen WHERE Anbieter IS NULL" << 3;
        QTest::newRow("a deleted country leaves its coins")
            << "DELETE FROM tblLaender WHERE LandID = 9001"
            << "SELECT COUNT(*) FROM qryMuenzen WHERE MuenzenID = 1 AND Land IS NULL" << 1;
        // Medium 1 was the only one with a CD category, so the count rises from 3 to 4 when it
        // loses it. A count of 3 would mean that the medium had vanished from the view.
        QTest::newRow("a deleted category leaves its media")
            << "DELETE FROM tblCDKategorien WHERE CDKategorienID = 901"
            << "SELECT COUNT(*) FROM qryCDAV_PandoComplettiOneParameter WHERE CDKategorien IS NULL" << 4;
    }

    // Dependents that belong to one parent alone go with it; records that
    // name a list entry keep working when the entry is deleted.
    void deletions()
    {
        QFETCH(QString, deletion);
        QFETCH(QString, check);
        QFETCH(int, count);
        m_db.Execute(QString::fromUtf8(kFixture));
        // The picture deletion is a saved query with parameters and cannot be written as a plain
        // statement in the data table, so it has a branch of its own.
        if (deletion.isEmpty()) {
            // The two parameters narrow the deletion to one path at one address, so the same file
            // linked from another address would not be asked for.
            db::QueryDef kill = m_db.QueryDefs(QStringLiteral("qryAdressBildArchivFuerDiese_AdressIDParamKILL"));
            kill.Parameters(QStringLiteral("SelectedAdressParameterID")) = QStringLiteral("1");
            kill.Parameters(QStringLiteral("SelectedPfadParameterID")) = QStringLiteral("a.jpg");
            kill.Execute();
            // The number affected must be 2, one for each of the two equal links. It shows that
            // the query removes every match and not just the first.
            QCOMPARE(kill.RecordsAffected(), 2);
        } else {
            m_db.Execute(deletion);
        }
        // Every row ends with this one count, taken from a table or from the view a form reads,
        // depending on the row.
        QCOMPARE(SqlScalar(m_db, check).toInt(), count);
    }

    // Rows copied in from an older file do not carry the format column and
    // must count as the old format, so only code that encrypts writes 2.
    void userRowsDefaultToTheOldFormat()
    {
        // CryptFormat is left out of the insert on purpose, so its value can only come from the
        // default of the column.
        m_db.Execute(QStringLiteral("INSERT INTO tblPersoenlicheDaten (Nachname, Kennwort) VALUES ('Alt', 'abc')"));
        // The value is read through the view, not the table, and belongs to the single row
        // inserted above, so the table has to be empty beforehand.
        QCOMPARE(SqlScalar(m_db, QStringLiteral("SELECT CryptFormat FROM qryUserData")).toInt(), 1);
    }

private:
    // Builds the query names of one collection from a prefix and fixed endings and adds a column
    // row for each. With qryMuenzen, the ending _LandParameter gives qryMuenzen_LandParameter. A
    // new filter for coins and stamps needs its ending in the plain and in the picture group.
    static void addCoinLike(const char* prefix, const QStringList& columns, const char* key, const Params& text,
                     const Params& range)
    {
        const QString p = QString::fromLatin1(prefix);
        // The picture variants share these five columns, and only the name of the key differs
        // between coins and stamps.
        const QStringList pictures = {QString::fromLatin1(key), "Titel", "Inhalt", "PfadZumBild", "PfadZurWav"};
        // The first ending is blank, which gives the unfiltered query itself. The other two filter
        // by a flag and take no parameters.
        for (const char* s : {"", "_Gesuchte", "_ZuVerkaufende"})
            ColumnsRow(p + s, {}, columns);
        for (const char* s : {"_LandParameter", "_KategorieParameter", "_NennwertParameter"})
            ColumnsRow(p + s, text, columns);
        ColumnsRow(p + "_VonBisParameter", range, columns);
        for (const char* s : {"_BILD", "_GesuchteBILD", "_ZuVerkaufendeBILD"})
            ColumnsRow(p + s, {}, pictures);
        // The filter by series occurs here as a picture query only; the group of full queries
        // above has no entry for it.
        for (const char* s : {"_LandParameterBILD", "_KategorieParameterBILD", "_SerienParameterBILD",
                              "_NennwertParameterBILD"})
            ColumnsRow(p + s, text, pictures);
        ColumnsRow(p + "_VonBisParameterBILD", range, pictures);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file below has to be
// included because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_schema_household)
#include "tst_schema_household.moc"
