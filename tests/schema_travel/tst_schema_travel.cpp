// The schema of countries, depot, travel expenses, drive book, trip archive
// and the per-record media archives, checked on the database as it ships.

#include "DbTestHelpers.h"
#include "SchemaChecks.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QtTest>

#include <functional>

using namespace db;

namespace {

// "Name=value;Name2=value": each value is handed over as text, as the forms do.
QueryDef withParams(const Database& d, const QString& name, const QString& params)
{
    // QueryWith receives the parsed parameters as text, so any conversion to numbers or dates has
    // to happen behind it. Tests use this form directly when they run an action query with Execute
    // instead of opening a recordset.
    return QueryWith(d, name, ParamsFrom(params));
}

// Opens a stored query for reading or editing. Leaving out params suits a query that takes none,
// and data rows with an empty params column come through here the same way.
Recordset openQuery(const Database& d, const QString& name, const QString& params = {})
{
    // The QueryDef is a temporary that ends with this statement, while callers go on reading and
    // editing the Recordset. The Recordset therefore must not depend on the QueryDef staying
    // alive.
    return withParams(d, name, params).OpenRecordset();
}

// Runs one INSERT and returns the key SQLite gave the new row. For an INSERT with several rows
// that would be the key of the last one, so the tests use it for single rows and call Execute for
// the larger fixtures.
qint64 insert(const Database& d, const QString& sql)
{
    // dbFailOnError turns a refused INSERT into an error here. Without it the next line could
    // return the key of an earlier row, and the test would go on with the wrong record.
    d.Execute(sql, dbFailOnError);
    // last_insert_rowid() belongs to the connection and changes with the next insert, so it is
    // read from the same Database directly after the INSERT.
    return SqlScalar(d, QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

} // namespace

// The overrides at the top supply SchemaChecks with rows of table names, columns, types and seeds.
// The private slots below are checks of their own, each fed by its _data twin where it has one.
// The slots insert the same fixture for each data row and compare exact lists or counts, so each
// run needs a database without the rows of the run before.
class tst_schema_travel : public SchemaChecks {
    Q_OBJECT

    // The parents the editable lists add to.
    void Fill() override
    {
        // This trip is the parent behind ReiseID=1 and SelectedParameterID=1 in
        // addEditableQueries. The link fits as long as the trip table ships empty and the first
        // row gets key 1.
        insert(m_db, QStringLiteral("INSERT INTO tblTravelCostReisen (Titel) VALUES ('Elternreise')"));
        // The drive that FahrtID=1 refers to, again as the first row of its table. Its plate '?'
        // is the placeholder vehicle that addSeeds expects in tblDriveBookKfz.
        insert(m_db, QStringLiteral("INSERT INTO tblDriveBook (KfzZeichen) VALUES ('?')"));
    }

    // The tables this test answers for. Those named in addLookupTables and addEditableQueries all
    // appear here as well, so a new lookup or base table belongs in both places.
    QStringList Tables() const override
    {
        return {
            "tblLaender", "tblAusgabenzweck", "tblReiseDokOrt", "tblBranche",
            "tblDepot", "tblDepotWertpapierArt", "tblDepotBoersenArt", "tblDepotVerwalter", "tblDepotUnternehmen",
            "tblDummy",
            "tblTravelCostReisen", "tblTravelCostKosten", "tblTravelCostStationen", "tblTravelCostKfz",
            "tblTravelCostUserData", "tblTravelCostReiseArt", "tblTravelCostVerkehrsmittel",
            "tblTravelCostReiseziel", "tblTravelCostReisezweck", "tblTravelCostKmGeldPausch",
            "tblTravelCostUebernachtPausch",
            "tblDriveBook", "tblDriveBookKosten", "tblDriveBookKfz", "tblDriveBookFahrtArt",
            "tblDriveBookFahrtzweck", "tblDriveBookKfzTyp", "tblDriveBookVersicherungen", "tblDriveBookFahrtziel",
            "tblReiseziel", "tblUrlaubsart", "tblReiseland", "tblReiseArt", "tblHotelLeistung",
            "tblReiseBewertungen",
            "tblReiseBildArchiv", "tblReiseVideoArchiv", "tblParentBildArchivTravelCost",
            "tblParentVideoArchivTravelCost", "tblParentBildArchivDriveBook", "tblParentVideoArchivDriveBook",
        };
    }

    // The table editor shows a lookup's first field and adds rows with only
    // that field set.
    void addLookupTables() override
    {
        // Each entry holds the table, the field shown to the user and the key field. The key
        // cannot be derived from the shown field, as tblBranche shows: its field is Branche but
        // its key is BranchenID.
        const QStringList lookups = {
            "tblLaender Land LandID", "tblAusgabenzweck Ausgabenzweck AusgabenzweckID",
            "tblReiseDokOrt Aufbewahrungsort AufbewahrungsortID", "tblBranche Branche BranchenID",
            "tblDepotWertpapierArt Wertpapierart WertpapierartID", "tblDepotBoersenArt BoersenArt BoersenArtID",
            "tblTravelCostReiseArt ReiseArt ReiseArtID", "tblTravelCostVerkehrsmittel Verkehrsmittel VerkehrsmittelID",
            "tblTravelCostReiseziel Reiseziel ReisezielID", "tblTravelCostReisezweck Reisezweck ReisezweckID",
            "tblTravelCostKmGeldPausch KmGeldPausch KmGeldPauschID",
            "tblTravelCostUebernachtPausch UebernachtPausch UebernachtPauschID",
            "tblDriveBookFahrtArt FahrtArt FahrtArtID", "tblDriveBookFahrtzweck Fahrtzweck FahrtzweckID",
            "tblDriveBookKfzTyp KfzTyp KfzTypID", "tblDriveBookVersicherungen KfzVersicherung KfzVersicherungID",
            "tblDriveBookFahrtziel Fahrtziel FahrtzielID", "tblUrlaubsart Urlaubsart UrlaubsartID",
            "tblReiseland Reiseland ReiselandID", "tblReiseArt Reiseart ReiseartID",
            "tblHotelLeistung HotelLeistung HotelLeistungID", "tblReiseBewertungen ReiseBewertung ReiseBewertungID",
        };
        for (const QString& entry : lookups) {
            // The split cuts at each blank, so an entry needs exactly one between its words.
            // "tblBranche Branche BranchenID" becomes LookupRow("tblBranche", "Branche",
            // "BranchenID"); a double blank would put an empty word in the middle, and a missing
            // one would make w[2] run past the end.
            const QStringList w = entry.split(QLatin1Char(' '));
            LookupRow(w[0], w[1], w[2]);
        }
    }

    // Every select query opens (parameter queries with sample values) and
    // delivers the columns its users read; overview queries the grid's fields.
    void addQueryColumns() override
    {
        // Takes the query, its parameters and its columns as one comma list. The split does not
        // trim, so a blank after a comma would become part of a field name. In lists that run over
        // several literals each piece but the last must end in a comma, or two names melt into
        // one.
        auto row = [](const QString& q, const QString& p, const QString& c) {
            ColumnsRow(q, ParamsFrom(p), c.split(QLatin1Char(',')));
        };
        row("qryLaenderAttribute_Laender", "", "Land,LandID");
        row("qryLaenderAttribute_Waehrung", "", "Land,Waehrung,LandID");
        row("qryLaenderAttribute_WaehrungFaktor", "", "Waehrung,Faktor,LandID,Land");
        row("qryLaenderAttribute_FillCombo", "", "LandID,DisplayLand,Faktor,Land,Waehrung");
        row("qryLaenderAttribute_VerpflegungPausch", "", "LandID,Land,VP_06_08,VP_08_14,VP_14_24,VP_24_00");
        row("qryWaehrung", "", "LandID,Waehrung,Land");
        row("qryAusgabenzweck", "", "AusgabenzweckID,Ausgabenzweck");
        row("qryReiseDokOrt", "", "Aufbewahrungsort,AufbewahrungsortID");
        row("qryBranche", "", "Branche,BranchenID");

        // The column names are the contract with the code that reads the depot. 52WHoch and
        // 52WTief begin with a digit, so SQL that mentions them has to quote them.
        row("qryDepot", "",
            "DepotID,Titel,Anzahl,KaufPreis,AktuellerKurs,AktuellerSaldo,Kauflimit,Verkauflimit,Wertpapierart,WKN,"
            "52WHoch,52WTief,Jahreshoch,Jahrestief,LetzterKurs,DepotNr,Depotverwalter,Waehrung,KaufboersenArt,"
            "ErzielterSaldo,KursboersenArt,Verkaufspreis,Verkaufsdatum,Kaufdatum,Kurszeit,Kursdatum,"
            "Faelligkeitsdatum,DatumLetzterKurs,WertpapierartID,KaufboerseID,KursboerseID,WaehrungLandID,"
            "DepotverwalterID,ImDepot,Verkauft,OnlineKursabfrage,PfadZumBild,PfadZurWav");
        row("qryDepotWertpapierArt", "", "Wertpapierart,WertpapierartID");
        row("qryDepotBoersenArt", "", "BoersenArt,BoersenArtID");
        row("qryDepot_Titel_DISTINCT", "", "Titel");
        row("qryDepot_Nr_DISTINCT", "", "DepotNr");
        row("qryDepotVerwalter", "",
            "DepotverwalterID,Depotverwalter,Ansprechpartner,TelefonBuero,TelefonMobil,Telefax,Email,Internet,"
            "WAPServer,Vertretung,VertretungTelefon,Adresse1");
        row("qryDepotUnternehmen", "",
            "UnternehmenID,Unternehmen,BranchenID,Branche,Umsatz,Bilanzvolumen,Bilanzstichtag,LetzteDividende,KGV,"
            "JahresHauptversammlung,Produkte,UnternehmensWebseite,Bemerkungen");
        // Name is a single text built from the due date and the title, such as "05.03.2004 Bund";
        // depotSelections checks its content.
        row("qryVLToday_Depot", "", "Name");

        row("qryTravelCostReisen", "",
            "ReiseID,Titel,Reiseziel,Abreise,AbreiseZeit,Ankunft,AnkunftZeit,Reisezweck,Reiseart,Verkehrsmittel,"
            "KfzZeichen,KmStandAbreise,KmStandAnkunft,tempKosten,tempKostenAbsetzbar,tempKostenNichtAbsetzbar,"
            "Geschaeftlich,Vorschuss,VerpflegungsPausch,KmGeldPauschID,UebernachtPauschID,LandID,Notizen,PfadZurWav,"
            "Prospekte,Diamagazine,Bilder,Videotitel,ProspekteAufbewahrungsortID,DiaAufbewahrungsortID,"
            "BilderAufbewahrungsortID,VideoAufbewahrungsortID");
        row("qryTravelCost", "",
            "KostenID,ReiseID,Datum,Betrag,LandIDWaehrung,Empfaenger,AusgabenartID,Ausgabenart,AusgabenzweckID,"
            "Ausgabenzweck,KontoID,Absetzbar,Gebucht,Notizen");
        // Takes the trip's key as parameter and lists that trip's receipts. addEditableQueries
        // opens the same query to add and change receipts, so its columns serve both reading and
        // writing.
        row("qryTravelCost_ReiseIDParam", "SelectedParameterID=1", "KostenID,Datum,Ausgabenart,Betrag,Gebucht");
        row("qryTravelCostStationen_ReiseIDParam", "SelectedParameterID=1", "StationID,ReiseID,Datum,Station,Zweck");
        row("qryTravelCostReiseArt", "", "ReiseArt,ReiseArtID");
        row("qryTravelCostVerkehrsmittel", "", "Verkehrsmittel,VerkehrsmittelID");
        row("qryTravelCostReiseziel", "", "Reiseziel,ReisezielID");
        row("qryTravelCostReisezweck", "", "Reisezweck,ReisezweckID");
        row("qryTravelCostKmGeldPausch", "", "KmGeldPausch,KmGeldPauschID");
        row("qryTravelCostUebernachtPausch", "", "UebernachtPausch,UebernachtPauschID");
        row("qryTravelCostKfz", "", "KfzZeichen,KfzTyp,KfzBeschreibung,KfzID");
        row("qryTravelCostUserData", "",
            "UserID,Vorname,Nachname,Strasse,PLZ,Ort,Kommunikation,IDNummer,Kostenstelle,Kontonummer,Bank,"
            "Bankleitzahl,LandID,AlternativLandCheck,AlternativLandDatumBeginn,AlternativLandDatumEnde,"
            "AlternativLandID,HWaehrung,HFaktor");
        row("qryTravelCostReisenReport", "",
            "ReiseID,ReiseArtID,VerkehrsmittelID,ReisezielID,ReisezweckID,Abreise,Ankunft,Titel,KmGeldPausch,"
            "UebernachtPausch,Reiseart,Reiseziel,tempKosten");
        row("qryTravelCostReisenReportReisen", "", "ReiseID,Abreise,Ankunft,ReisezielID,Reiseziel");
        // The dot belongs to the expected column name: the split cuts at commas, so
        // "qryTravelCostReisenReport.ReiseID" stays one name. Renaming the column to a plain
        // ReiseID in the query would break this row.
        row("qryTravelCostReisenReportKosten", "",
            "qryTravelCostReisenReport.ReiseID,Absetzbar,Betrag,Datum,Ausgabenart,Konto,Waehrung,Geschaeftlich");
        row("qryTravelCostReisenReportStationen", "",
            "qryTravelCostReisenReport.ReiseID,Titel,Abreise,tempKosten,StationID,Datum,Station,Zweck");

        row("qryDriveBookFahrt", "",
            "FahrtID,Abreise,AbreiseZeit,KmStandAbreise,Ankunft,AnkunftZeit,KmStandAnkunft,Fahrtziel,FahrtArt,"
            "Fahrtzweck,KfzZeichen,KFZTyp,FahrtArtID,FahrtzweckID,Geschaeftlich,Notizen,KmGeldPauschID,"
            "UebernachtPauschID,VerpflegungsPausch,Vorschuss,PfadZurWav,tempKosten,tempKostenAbsetzbar,"
            "tempKostenNichtAbsetzbar");
        row("qryDriveBookCosts", "",
            "KostenID,FahrtID,Datum,Betrag,LandIDWaehrung,Absetzbar,KontoID,AusgabenartID,Ausgabenart,"
            "AusgabenzweckID,Ausgabenzweck,Kraftstoffmenge,Oelmenge,KfzAusgabe,Empfaenger,Gebucht,Notizen");
        row("qryDriveBookCosts_FahrtIDParam", "SelectedParameterID=1", "KostenID,Datum,Ausgabenart,Betrag,Gebucht");
        row("qryDriveBookKfz", "", "KfzZeichen,KfzTyp,Inspektion,Oelwechsel,SteuerTermin,VersTermin,KfzID");
        // Despite the ID in its name, this parameter takes the text of the vehicle type. The next
        // query does the same with the plate, where '?' is the placeholder vehicle and not an SQL
        // parameter mark.
        row("qryDriveBookKfz_KfzTypParam", "SelectedParameterID=PKW",
            "KfzZeichen,KfzTyp,Inspektion,Oelwechsel,SteuerTermin,VersTermin");
        row("qryDriveBookKfz_KfzZeichenParam", "SelectedParameterID=?",
            "KfzID,KfzZeichen,SteuerBetrag,SteuerTermin,KfzTyp,VersBetrag,VersTermin,KfzBeschreibung,Fahrgestellnr,"
            "Baujahr,Hubraum,Tagder1tenZulassung,Leistung,VersSchein,VersGesellschaftID,Inspektion,Oelwechsel,"
            "OelSorte,Kraftstoff,Notizen");
        row("qryDriveBookKfz_ReducedToKfzZeichen", "", "KfzZeichen,KFZTyp");
        row("qryDriveBookFahrtziel", "", "Fahrtziel");
        // The plate appears twice, once from the drive and once from the vehicle table, and the
        // table prefix is what keeps the two columns apart.
        row("qryDriveBookReport", "",
            "Geschaeftlich,Abreise,Ankunft,FahrtartID,Fahrtziel,FahrtzweckID,tblDriveBook.KfzZeichen,"
            "tblDriveBookKfz.KfzZeichen,Kilometer,Fahrtart,Fahrtzweck");
        row("qryDriveBookReportCosts", "",
            "Geschaeftlich,Absetzbar,Abreise,Ankunft,tblDriveBookKfz.KfzZeichen,Betrag,Ausgabenart,Konto");

        row("qryReiseziel", "",
            "ReiseZielID,Titel,Reiseziel,Reiseland,Dauer,Unterkunft,HotelLeistung,GebuchtBei,Veranstalter,"
            "Versicherung,Informationsquelle,Urlaubsart,Reiseart,GebuchtAm,Anreise,Abreise,LandID,UrlaubsartID,"
            "ReiseartID,HotelLeistungenID,Pauschalpreis,Fahrtkosten,UnterkunftKosten,Vergnuegen,Versicherungen,"
            "Ausruestung,Verpflegung,Sonstiges,AnUndAbreise,ZielLandUmgebung,UnterkunftVerpflegung,Sonstiges2,"
            "AnUndAbReiseBewertungID,ZielLandUmgebungBewertungID,UnterkunftVerpflegungBewertungID,"
            "Sonstiges2BewertungID,GesamtBeurteilungID,PfadZurWav,Prospekte,Diamagazine,Bilder,Videotitel,"
            "ProspekteAufbewahrungsortID,DiaAufbewahrungsortID,BilderAufbewahrungsortID,VideoAufbewahrungsortID,"
            "GesamtBeurteilung,Gesamtkosten");
        row("qryReiseland", "", "Reiseland,ReiselandID");
        row("qryUrlaubsart", "", "Urlaubsart,UrlaubsartID");
        row("qryReiseArt", "", "Reiseart,ReiseartID");
        row("qryHotelLeistung", "", "HotelLeistung,HotelLeistungID");
        row("qryReiseBewertungen", "", "ReiseBewertung,ReiseBewertungID");
        row("qryReiseQuelleDistinct", "", "Informationsquelle");

        // Picture and video archives share the same layout and differ in the name of the path
        // field, so two column lists cover all the archive queries in the loop below.
        const char* picture = "ID,PfadZumBild,PfadZurWav";
        const char* video = "ID,PfadZumVideo,PfadZurWav";
        // Of the trip media queries this one also carries Titel and Reiseziel of the trip.
        // tripPictureListCarriesTheTrip checks that they hold the right values.
        row("qryReiseUndBilder_ThisReiseID", "SelectedParameterID=1",
            "ID,ReiseZielID,PfadZumBild,PfadZurWav,Titel,Reiseziel");
        row("qryReiseUndBilder", "", "ID,ReiseZielID,PfadZumBild,PfadZurWav");
        row("qryReiseUndVideo_ThisReiseID", "SelectedParameterID=1", "ID,ReiseZielID,PfadZumVideo,PfadZurWav");
        row("qryReiseUndVideo", "", "ID,ReiseZielID,PfadZumVideo,PfadZurWav");
        // Builds the query names of both areas from one pattern. The first pass gives
        // qryParentBildArchivTravelCost with its _ParentIDParam and _ReiseIDParam_ForBrowser forms
        // and the three video twins, the second the same six for DriveBook, twelve rows in all.
        for (const char* area : {"TravelCost", "DriveBook"}) {
            const QString b = QStringLiteral("qryParentBildArchiv") + QLatin1String(area);
            const QString v = QStringLiteral("qryParentVideoArchiv") + QLatin1String(area);
            row(b, "", picture);
            row(b + "_ParentIDParam", "SelectedParameterID=1", picture);
            row(b + "_ReiseIDParam_ForBrowser", "SelectedParameterID=1", picture);
            row(v, "", video);
            // The video queries call their parameter SelectedParameter, the picture queries
            // SelectedParameterID. The name must match the query at hand, so the two cannot be
            // merged into one line.
            row(v + "_ParentIDParam", "SelectedParameter=1", video);
            row(v + "_ReiseIDParam_ForBrowser", "SelectedParameter=1", video);
        }
        // This query and the next deliver ParentID as well. archiveAddsReachTheList adds pictures
        // through them and has to set that field to link a new row to its trip or drive.
        row("qryTravelCostsBild_ForThisParentID", "SelectedParameterID=1", "ID,ParentID,PfadZumBild,PfadZurWav");
        row("qryDriveBookBild_ForThisParentID", "SelectedParameterID=1", "ID,ParentID,PfadZumBild,PfadZurWav");
    }

    // The overview queries and the editable lists add, change and delete rows
    // of their base table.
    void addEditableQueries() override
    {
        // The query name is passed twice because it also serves as the name of the test row. p
        // holds parameters for opening the query, while pre holds fields of the record itself,
        // such as the link to the parent. Mind the order: pre is third here but last in EditRow.
        auto row = [](const char* q, const char* p, const char* pre, const char* t, const char* k, const char* f) {
            EditRow(q, q, ParamsFrom(p), t, k, f, ParamsFrom(pre));
        };
        row("qryDepot", "", "", "tblDepot", "DepotID", "Titel");
        row("qryDriveBookFahrt", "", "KfzZeichen=?", "tblDriveBook", "FahrtID", "Fahrtziel");
        row("qryReiseziel", "", "", "tblReiseziel", "ReiseZielID", "Titel");
        row("qryTravelCostReisen", "", "", "tblTravelCostReisen", "ReiseID", "Titel");
        row("qryDepotVerwalter", "", "", "tblDepotVerwalter", "DepotverwalterID", "Depotverwalter");
        row("qryDepotUnternehmen", "", "", "tblDepotUnternehmen", "UnternehmenID", "Unternehmen");
        row("qryLaenderAttribute_Laender", "", "", "tblLaender", "LandID", "Land");
        row("qryTravelCostKfz", "", "", "tblTravelCostKfz", "KfzID", "KfzZeichen");
        // The parameter and the preset field must name the same trip. With SelectedParameterID=1
        // and another ReiseID, the new receipt would belong to a trip that this list does not
        // show.
        row("qryTravelCost_ReiseIDParam", "SelectedParameterID=1", "ReiseID=1", "tblTravelCostKosten", "KostenID",
            "Empfaenger");
        row("qryTravelCostStationen_ReiseIDParam", "SelectedParameterID=1", "ReiseID=1", "tblTravelCostStationen",
            "StationID", "Station");
        row("qryDriveBookCosts_FahrtIDParam", "SelectedParameterID=1", "FahrtID=1", "tblDriveBookKosten", "KostenID",
            "Empfaenger");
        // Opened with no plate given, this query finds no vehicle, as the row "no vehicle for an
        // empty plate" in recordSelections expects. It still has to accept a new one.
        row("qryDriveBookKfz_KfzZeichenParam", "SelectedParameterID=", "", "tblDriveBookKfz", "KfzID", "KfzZeichen");
    }

    void addReadOnlyLookups() override
    {
        // The depot record stores WertpapierartID; the text Wertpapierart comes from the lookup
        // table beside it. A value like that belongs to the lookup entry, not to the depot record,
        // and the same goes for the other kinds and the country below.
        ReadOnlyRow("depot kind", "qryDepot", "Wertpapierart");
        // The result is worked out from quantity and prices, so there is no stored field that an
        // edit could reach.
        ReadOnlyRow("depot result", "qryDepot", "AktuellerSaldo");
        ReadOnlyRow("drive kind", "qryDriveBookFahrt", "FahrtArt");
        ReadOnlyRow("trip country", "qryReiseziel", "Reiseland");
        ReadOnlyRow("business trip kind", "qryTravelCostReisen", "Reiseart");
        // The settings' home currency is taken from a country entry. lookupEntriesDeleteFreely
        // shows the link: once Deutschland is deleted, HWaehrung turns null.
        ReadOnlyRow("home currency", "qryTravelCostUserData", "HWaehrung");
    }

    // Grids format and filter rows compare by the field types the queries report.
    void addColumnTypes() override
    {
        // SQLite reports no declared type for an expression, so the currency type of this
        // calculated column must come from somewhere other than a table declaration. A grid that
        // took it for plain text or a plain number would format and filter it differently.
        TypeRow("computed result", "qryDepot", "AktuellerSaldo", dbCurrency);
        TypeRow("price", "qryDepot", "52WHoch", dbCurrency);
        TypeRow("quantity", "qryDepot", "Anzahl", dbDouble);
        TypeRow("due date", "qryDepot", "Faelligkeitsdatum", dbDate);
        TypeRow("factor", "qryLaenderAttribute_WaehrungFaktor", "Faktor", dbDouble);
        TypeRow("rate", "qryLaenderAttribute_VerpflegungPausch", "VP_24_00", dbCurrency);
        // KmStandAbreise has two types: text for business trips here and a number for drives in
        // the next row. Compared as text, "1000" sorts before "999", so code must not treat the
        // two fields alike.
        TypeRow("odometer as typed", "qryTravelCostReisen", "KmStandAbreise", dbText);
        TypeRow("odometer", "qryDriveBookFahrt", "KmStandAbreise", dbDouble);
        TypeRow("business flag", "qryDriveBookFahrt", "Geschaeftlich", dbBoolean);
        TypeRow("duration", "qryReiseziel", "Dauer", dbLong);
        TypeRow("total", "qryReiseziel", "Gesamtkosten", dbCurrency);
        TypeRow("period start", "qryTravelCostUserData", "AlternativLandDatumBeginn", dbDate);
        TypeRow("km", "qryDriveBookReport", "Kilometer", dbDouble);
        TypeRow("notes", "qryDepotVerwalter", "Adresse1", dbMemo);
    }

    void addSeeds() override
    {
        // Each seed row pairs an SQL statement with the values it must return, written as text.
        // The count must be exactly 1, so a second '?' country would fail just as a missing one
        // does.
        SeedRow("placeholder country", "SELECT COUNT(*) FROM tblLaender WHERE Land = '?'", {"1"});
        SeedRow("German per-diem rate", "SELECT VP_24_00 FROM tblLaender WHERE Land = 'Deutschland'", {"28"});
        // A comparison with NULL is never true in SQL, so Waehrung = '' alone would miss countries
        // whose currency is NULL. The expected 0 covers the placeholder country '?' too: it needs
        // a currency and a factor like the rest.
        SeedRow("countries without currency",
                "SELECT COUNT(*) FROM tblLaender WHERE Waehrung IS NULL OR Waehrung = '' OR Faktor IS NULL", {"0"});
        // The row with UserID 1 must ship with the database, and its country must lead to the Euro
        // entry. The next row checks the factor from the same record, where 1 makes the home
        // currency the unit for conversion.
        SeedRow("settings row home currency", "SELECT HWaehrung FROM qryTravelCostUserData WHERE UserID = 1", {"Euro"});
        SeedRow("settings row home factor", "SELECT HFaktor FROM qryTravelCostUserData WHERE UserID = 1", {"1"});
        SeedRow("travel placeholder vehicle", "SELECT COUNT(*) FROM tblTravelCostKfz WHERE KfzZeichen = '?'", {"1"});
        // The brackets make an empty text visible and tell it from NULL. An empty type gives "[]",
        // whereas joining NULL with || gives NULL for the whole expression and fails the check.
        SeedRow("drive placeholder vehicle has an empty type",
                "SELECT '[' || KfzTyp || ']' FROM tblDriveBookKfz WHERE KfzZeichen = '?'", {"[]"});
        // group_concat joins the services in the order it reads them from the query, so one text
        // covers both the entries and their sorting. That order is by extent of service, not by
        // alphabet.
        SeedRow("hotel services in their order", "SELECT group_concat(HotelLeistung, '|') FROM qryHotelLeistung",
                {"ohne Verpflegung|Übernachtung/Frühstück|Halbpension|Vollpension|All inclusive"});
        SeedRow("ratings best first", "SELECT group_concat(ReiseBewertung, '|') FROM qryReiseBewertungen",
                {"sehr gut|gut|befriedigend|ausreichend|mangelhaft|ungenügend"});
        // Lists that must not ship empty. Queries and tables can be mixed because the statement
        // below treats both alike as a source.
        const char* lists[] = {"qryAusgabenzweck", "qryReiseDokOrt", "qryBranche", "qryDepotWertpapierArt",
                               "qryDepotBoersenArt", "qryTravelCostReiseArt", "qryTravelCostVerkehrsmittel",
                               "qryTravelCostReisezweck", "qryTravelCostKmGeldPausch",
                               "qryTravelCostUebernachtPausch", "tblDriveBookFahrtArt", "tblDriveBookFahrtzweck",
                               "tblDriveBookKfzTyp", "qryReiseland", "qryUrlaubsart", "qryReiseArt"};
        // COUNT(*) > 0 yields 1 or 0 in SQLite, so the check holds for any number of entries and
        // does not need changing when a list grows. The list's name becomes the row's name, which
        // points a failure at the right source.
        for (const char* list : lists)
            SeedRow(list, QStringLiteral("SELECT COUNT(*) > 0 FROM %1").arg(list), {"1"});
    }

private slots:
    // Module filters and the forms' selections deliver the overview's columns
    // and stay editable, because the forms work on their records.
    void selectionsMatchTheirOverview_data()
    {
        // The columns must be declared in the order in which the lambda streams its values, and
        // QFETCH in the test finds them by these exact names.
        QTest::addColumn<QString>("overview");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("params");
        // The selection's own name labels the row, so each selection may appear once, and a
        // failure names the query at fault.
        auto row = [](const char* o, const char* q, const char* p) { QTest::newRow(q) << o << q << p; };
        row("qryDepot", "qryDepot_Gewinner", "");
        row("qryDepot", "qryDepot_Verlierer", "");
        row("qryDepot", "qryDepot_FaelligParameter", "");
        row("qryDepot", "qryDepot_ImDepotParameter", "");
        row("qryDepot", "qryDepot_TitelParameter", "SelectedParameter=A");
        row("qryDepot", "qryDepot_ArtParameter", "SelectedParameter=A");
        row("qryDepot", "qryDepot_BoersenartParameter", "SelectedParameter=X");
        row("qryDepot", "qryDepot_DepotParameter", "SelectedParameter=M");
        row("qryReiseziel", "qryReiseZiele_NichtGebucht", "");
        row("qryReiseziel", "qryReiseZiele_LandIDParameter", "SelectedParameterID=1");
        row("qryReiseziel", "qryReiseZiele_UrlaubsArtIDParameter", "SelectedParameterID=1");
        row("qryReiseziel", "qryReiseZiele_ResieArtIDParameter", "SelectedParameterID=1");
        row("qryReiseziel", "qryReiseZiele_QuelleNameParameter", "SelectedParameterName=Meier");
        row("qryTravelCostReisen", "qryTravelCostReisen_ReiseArtIDParam", "SelectedParameterID=1");
        row("qryTravelCostReisen", "qryTravelCostReisen_VerkehrsmittelIDParam", "SelectedParameterID=1");
        row("qryTravelCostReisen", "qryTravelCostReisen_ReisezielIDParam", "SelectedParameterID=1");
        row("qryTravelCostReisen", "qryTravelCostReisen_ReisezweckIDParam", "SelectedParameterID=1");
        // A range needs two parameters, the second with a trailing 1 in its name. Only columns and
        // editability matter here; dateRanges checks which records fall inside.
        row("qryTravelCostReisen", "qryTravelCostReisen_VonBisParam",
            "SelectedParameterID=1.1.2004;SelectedParameterID1=31.12.2004");
        // Yes/no fields hold -1 for yes, as in Access, and 0 for no. Passing 1 would not be the
        // same value.
        row("qryTravelCostReisen", "qryTravelCostReisen_GeschaeftlichIDParam", "SelectedParameterID=-1");
        row("qryDriveBookFahrt", "qryDriveBookFahrt_FahrtArtIDParam", "SelectedParameterID=1");
        row("qryDriveBookFahrt", "qryDriveBookFahrt_FahrtzweckIDParam", "SelectedParameterID=1");
        row("qryDriveBookFahrt", "qryDriveBookFahrt_FahrtzielParam", "SelectedParameterID=Hamburg");
        row("qryDriveBookFahrt", "qryDriveBookFahrt_KfzZeichenParam", "SelectedParameterID=?");
        row("qryDriveBookFahrt", "qryDriveBookFahrt_VonBisParam",
            "SelectedParameterID=1.1.2004;SelectedParameterID1=31.12.2004");
    }

    // Opens the selection with its sample value and the overview without parameters, then compares
    // the field names. No records are needed, since both the columns and the question of
    // editability belong to the query and not to its content.
    void selectionsMatchTheirOverview()
    {
        QFETCH(QString, overview);
        QFETCH(QString, query);
        QFETCH(QString, params);
        Recordset rs = openQuery(m_db, query, params);
        QCOMPARE(FieldNames(rs), FieldNames(m_db.OpenRecordset(overview)));
        // A query may deliver the right columns and still refuse edits. The forms work on the
        // records of a selection, so both conditions have to hold.
        QVERIFY(rs.Updatable());
    }

    // Receipts, stations and media links belong to their parent alone.
    void dependentsGoWithTheirParent_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("child");
        QTest::addColumn<QString>("link");
        // key is the parent's key field and link the child field that points to it. They share a
        // name for receipts and stations, but the generic archives link through ParentID. The
        // child table labels the row.
        auto row = [](const char* p, const char* k, const char* c, const char* l) { QTest::newRow(c) << p << k << c << l; };
        row("tblTravelCostReisen", "ReiseID", "tblTravelCostKosten", "ReiseID");
        row("tblTravelCostReisen", "ReiseID", "tblTravelCostStationen", "ReiseID");
        row("tblTravelCostReisen", "ReiseID", "tblParentBildArchivTravelCost", "ParentID");
        row("tblTravelCostReisen", "ReiseID", "tblParentVideoArchivTravelCost", "ParentID");
        row("tblDriveBook", "FahrtID", "tblDriveBookKosten", "FahrtID");
        row("tblDriveBook", "FahrtID", "tblParentBildArchivDriveBook", "ParentID");
        row("tblDriveBook", "FahrtID", "tblParentVideoArchivDriveBook", "ParentID");
        row("tblReiseziel", "ReiseZielID", "tblReiseBildArchiv", "ReiseZielID");
        row("tblReiseziel", "ReiseZielID", "tblReiseVideoArchiv", "ReiseZielID");
    }

    // Creates two parents, gives the first two children and the second one, and deletes only the
    // first parent. The first one's children must vanish and the other's stay. No child is deleted
    // directly, so the database itself has to carry the deletion on.
    void dependentsGoWithTheirParent()
    {
        QFETCH(QString, parent);
        QFETCH(QString, key);
        QFETCH(QString, child);
        QFETCH(QString, link);
        // DEFAULT VALUES gives a row without naming a field, which lets one statement serve all
        // parent tables. It also means that a parent table must not gain a required field without
        // a default.
        const qint64 gone = insert(m_db, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(parent));
        const qint64 kept = insert(m_db, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(parent));
        // Two children for the deleted parent show that the whole set goes, not just the first
        // match; the one child of the kept parent shows that the deletion stops at its own
        // records.
        for (qint64 id : {gone, gone, kept})
            insert(m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(child, link).arg(id));
        m_db.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(parent, key).arg(gone));
        // Table and link are filled in now, and %3 stays open so that the same text can count for
        // both parents.
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(child, link);
        QCOMPARE(SqlScalar(m_db, count.arg(gone)).toInt(), 0);
        QCOMPARE(SqlScalar(m_db, count.arg(kept)).toInt(), 1);
        // A link to no parent is refused.
        QVERIFY(ErrorOf([&] {
                    // The deleted parent's key is a number that surely points to nothing.
                    // dbFailOnError is needed for the refusal to reach ErrorOf. SQLite ignores
                    // foreign keys on a connection that has not switched them on, so declaring
                    // them in the schema would not be enough to pass.
                    m_db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(child, link).arg(gone),
                                 dbFailOnError);
                }) != 0);
    }

    // Deleting a lookup entry leaves the records that use it.
    void lookupEntriesDeleteFreely()
    {
        // Lookup links behave differently from the parent links above: here the entry may go while
        // records still carry its ID. The test deletes a security kind in use and the country that
        // the settings refer to, then reads both records back.
        const qint64 art = insert(m_db, QStringLiteral("INSERT INTO tblDepotWertpapierArt (Wertpapierart) VALUES ('Neu')"));
        insert(m_db, QStringLiteral("INSERT INTO tblDepot (Titel, WertpapierartID) VALUES ('Alt', %1)").arg(art));
        // With dbFailOnError a refusal by the database would end the test here, so passing this
        // line already proves that a country in use can be deleted.
        m_db.Execute(QStringLiteral("DELETE FROM tblLaender WHERE Land = 'Deutschland'"), dbFailOnError);
        m_db.Execute(QStringLiteral("DELETE FROM tblDepotWertpapierArt WHERE WertpapierartID = %1").arg(art),
                     dbFailOnError);
        // The security must still be listed although its kind is gone. A query that demanded a
        // matching lookup row would drop it, and the next line would find no "Alt".
        Recordset rs = m_db.OpenRecordset(QStringLiteral("qryDepot"));
        QCOMPARE(rs.value("Titel").toString(), QStringLiteral("Alt"));
        // The old ID stays in the record and is not cleared; just the text looked up through it
        // turns null. Code that reads the depot has to cope with an ID that leads nowhere.
        QCOMPARE(rs.value("WertpapierartID").toLongLong(), art);
        QVERIFY(rs.Fields("Wertpapierart").isNull());
        // The settings record survives as well and merely loses its home currency, so readers must
        // expect a null there after the country has been deleted.
        QVERIFY(m_db.OpenRecordset(QStringLiteral("qryTravelCostUserData")).Fields("HWaehrung").isNull());
    }

    void platesAreUniqueWithoutRegardToCase_data()
    {
        // The same rule is checked through a query for travel vehicles and directly on the table
        // for drive book vehicles, as both keep their own list of plates.
        QTest::addColumn<QString>("source");
        QTest::newRow("travel") << "qryTravelCostKfz";
        QTest::newRow("drive book") << "tblDriveBookKfz";
    }

    void platesAreUniqueWithoutRegardToCase()
    {
        QFETCH(QString, source);
        Recordset rs = m_db.OpenRecordset(source);
        rs.AddNew();
        // The two plates differ in case alone. If the database compared them exactly, the second
        // would be stored as another vehicle.
        rs.setValue("KfzZeichen", QStringLiteral("HH-AB 1"));
        rs.Update();
        rs.AddNew();
        rs.setValue("KfzZeichen", QStringLiteral("hh-ab 1"));
        // 3022 is the DAO error number for a duplicate value in a unique index. Checking the
        // number rules out a failure for some other reason.
        QCOMPARE(ErrorOf([&] { rs.Update(); }), 3022);
        // Drops the new record that Update refused, so no unfinished add is left on the recordset.
        rs.CancelUpdate();
    }

    // The totals of one trip or drive: reset, then the sums over its receipts.
    void costTotals_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("receipts");
        // The prefix names a pair of action queries: the test appends _Summe for adding up the
        // receipts and _Reset for setting the totals back.
        QTest::addColumn<QString>("prefix");
        QTest::newRow("travel") << "tblTravelCostReisen" << "ReiseID" << "tblTravelCostKosten"
                                << "qryTravelCostReisenKosten_ReiseIDParam";
        QTest::newRow("drive book") << "tblDriveBook" << "FahrtID" << "tblDriveBookKosten"
                                    << "qryDriveBookCosts_FahrtIDParam";
    }

    // Gives one parent three receipts and another parent one, runs the sum for the first and then
    // the reset. Summing first matters: otherwise there would be no totals for the reset to clear.
    void costTotals()
    {
        QFETCH(QString, parent);
        QFETCH(QString, key);
        QFETCH(QString, receipts);
        QFETCH(QString, prefix);
        const qint64 id = insert(m_db, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(parent));
        const qint64 other = insert(m_db, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(parent));
        // The first arg call fills table and link, the following ones key, amount and flag in that
        // order. -1 marks a receipt as deductible and 0 as not.
        const QString add = QStringLiteral("INSERT INTO %1 (%2, Betrag, Absetzbar) VALUES (%3, %4, %5)");
        // Expected totals: 0.1 + 0.2 = 0.3 deductible, 5 not deductible, 5.3 together. The 100
        // booked on the other parent must not show up in any of them.
        insert(m_db, add.arg(receipts, key).arg(id).arg(0.1).arg(-1));
        insert(m_db, add.arg(receipts, key).arg(id).arg(0.2).arg(-1));
        insert(m_db, add.arg(receipts, key).arg(id).arg(5).arg(0));
        insert(m_db, add.arg(receipts, key).arg(other).arg(100).arg(0));
        // QString::arg replaces a percent sign followed by a digit, so the "%.4f" formats pass
        // through untouched for SQLite. Four decimals also hide the binary rounding of 0.1 + 0.2,
        // which is not exactly 0.3.
        const QString totals = QStringLiteral("SELECT printf('%.4f %.4f %.4f', tempKosten, tempKostenAbsetzbar, "
                                              "tempKostenNichtAbsetzbar) FROM %1 WHERE %2 = %3")
                                   .arg(parent, key);

        withParams(m_db, prefix + "_Summe", QStringLiteral("SelectedParameterID=%1").arg(id)).Execute(dbFailOnError);
        QCOMPARE(SqlScalar(m_db, totals.arg(id)).toString(), QStringLiteral("5.3000 0.3000 5.0000"));
        // The other parent has a receipt of 100, yet its total must still be null. The sum query
        // writes to the selected record alone, and adding a receipt does not update the totals by
        // itself.
        QVERIFY(SqlScalar(m_db, QStringLiteral("SELECT tempKosten FROM %1 WHERE %2 = %3").arg(parent, key).arg(other))
                    .isNull());

        withParams(m_db, prefix + "_Reset", QStringLiteral("SelectedParameterID=%1").arg(id)).Execute(dbFailOnError);
        QCOMPARE(SqlScalar(m_db, totals.arg(id)).toString(), QStringLiteral("0.0000 0.0000 0.0000"));
    }

    // The depot's selections, its "due" filter and the Today list of due
    // securities.
    void depotSelections_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        // Due dates are set relative to today so that the test works on any day. The offsets +10
        // and -3 must match those of Allianz and Bund in depotSelections, and the format is the
        // one the Today list uses.
        const QString soon = QDate::currentDate().addDays(10).toString(QStringLiteral("dd.MM.yyyy"));
        const QString past = QDate::currentDate().addDays(-3).toString(QStringLiteral("dd.MM.yyyy"));
        // Bund was due 3 days ago and Allianz is due in 10, so overdue papers are included and the
        // earlier date comes first. BASF in 40 days lies too far ahead; Zertifikat is due in 5
        // days but already sold.
        QTest::newRow("due") << "qryDepot_FaelligParameter" << "" << "Titel" << QStringList{"Bund", "Allianz"};
        QTest::newRow("today") << "qryVLToday_Depot" << "" << "Name"
                               << QStringList{past + " Bund", soon + " Allianz"};
        // Winners are judged by price alone: Allianz rose from 12.5 to 15 and Zertifikat from 1 to
        // 2, although the latter is sold and has no quantity. BASF fell from 50 to 48, and Bund
        // without prices is in neither list.
        QTest::newRow("winners") << "qryDepot_Gewinner" << "" << "Titel" << QStringList{"Allianz", "Zertifikat"};
        QTest::newRow("losers") << "qryDepot_Verlierer" << "" << "Titel" << QStringList{"BASF"};
        QTest::newRow("held") << "qryDepot_ImDepotParameter" << "" << "Titel" << QStringList{"Allianz", "BASF"};
        // A small "b" finds both BASF and Bund, so the title is compared by its beginning and
        // without regard to case. The kind, exchange and manager rows go through the texts of
        // their lookup entries instead of IDs.
        QTest::newRow("title prefix") << "qryDepot_TitelParameter" << "SelectedParameter=b" << "Titel"
                                      << QStringList{"BASF", "Bund"};
        QTest::newRow("kind") << "qryDepot_ArtParameter" << "SelectedParameter=Akt" << "Titel"
                              << QStringList{"Allianz", "BASF"};
        QTest::newRow("exchange") << "qryDepot_BoersenartParameter" << "SelectedParameter=Xetra" << "Titel"
                                  << QStringList{"Allianz"};
        QTest::newRow("manager") << "qryDepot_DepotParameter" << "SelectedParameter=Haus" << "Titel"
                                 << QStringList{"BASF"};
        QTest::newRow("titles") << "qryDepot_Titel_DISTINCT" << "" << "Titel"
                                << QStringList{"Allianz", "BASF", "Bund", "Zertifikat"};
        // Quantity times price difference: 10 * (15 - 12.5) = 25 and 5 * (48 - 50) = -10. Bund has
        // no prices and Zertifikat no quantity, so their result stays empty instead of turning
        // into 0.
        QTest::newRow("position result") << "qryDepot" << "" << "AktuellerSaldo"
                                         << QStringList{"25", "-10", "", ""};
    }

    // Builds the same four securities for each data row and compares one column of the chosen
    // query with the expected list. The order counts, so the sorting of the queries is checked
    // along with their filters.
    void depotSelections()
    {
        QFETCH(QString, query);
        QFETCH(QString, params);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        // The manager comes first because the statements below look up its ID by name. If it were
        // added later, BASF would be stored without a manager and the "manager" row would find
        // nothing.
        m_db.Execute(QStringLiteral("INSERT INTO tblDepotVerwalter (Depotverwalter) VALUES ('Hausbank')"));
        // title, kind, exchange, quantity, buying price, current price, due in days, sold, held, manager
        const QString add = QStringLiteral(
            "INSERT INTO tblDepot (Titel, WertpapierartID, KaufboerseID, Anzahl, KaufPreis, AktuellerKurs, "
            "Faelligkeitsdatum, Verkauft, ImDepot, DepotverwalterID) SELECT '%1', "
            "(SELECT WertpapierartID FROM tblDepotWertpapierArt WHERE Wertpapierart = '%2'), "
            "(SELECT BoersenArtID FROM tblDepotBoersenArt WHERE BoersenArt = '%3'), %4, "
            "date('now', 'localtime', '%5 days'), %6, "
            "(SELECT DepotverwalterID FROM tblDepotVerwalter WHERE Depotverwalter = '%7')");
        // Some arguments fill several values at once: "10, 12.5, 15" is quantity, buying price and
        // current price, and "0, -1" means not sold but held. They go in as bare SQL so that NULL
        // can stand among them. The due date uses local time because plain 'now' is UTC and could
        // be a day off from QDate::currentDate().
        const QStringList rows = {
            add.arg("Allianz", "Aktie", "Xetra", "10, 12.5, 15", "+10", "0, -1", ""),
            add.arg("BASF", "Aktie", "Frankfurt", "5, 50, 48", "+40", "0, -1", "Hausbank"),
            add.arg("Bund", "Anleihe", "Berlin", "1, NULL, NULL", "-3", "0, 0", ""),
            add.arg("Zertifikat", "Zertifikat", "Berlin", "NULL, 1, 2", "+5", "-1, 0", ""),
        };
        for (const QString& sql : rows)
            m_db.Execute(sql, dbFailOnError);
        QCOMPARE(ColumnValues(openQuery(m_db, query, params), field), expected);
    }

    // Date ranges arrive as typed German dates: a record counts when it
    // departs on or after the first day and arrives on or before the last.
    void dateRanges_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("query");
        QTest::newRow("business trips") << "tblTravelCostReisen" << "qryTravelCostReisen_VonBisParam";
        QTest::newRow("drives") << "tblDriveBook" << "qryDriveBookFahrt_VonBisParam";
    }

    // Four records sit on or just beyond the edges of March 2004. They are stored as ISO dates
    // while the parameters arrive in German form, so the query has to compare dates; as text,
    // "2004-03-01" and "1.3.2004" would not fit together.
    void dateRanges()
    {
        QFETCH(QString, table);
        QFETCH(QString, query);
        const QString add = QStringLiteral("INSERT INTO %1 (Notizen, Abreise, Ankunft) VALUES ('%2', '%3', '%4')");
        // Departs on the very first day of the range, which shows that the lower limit itself
        // counts. The next record arrives on the 31st and shows the same for the upper limit.
        m_db.Execute(add.arg(table, "inside", "2004-03-01", "2004-03-05"));
        m_db.Execute(add.arg(table, "last day", "2004-03-30", "2004-03-31"));
        // This trip and the next overlap the range but are not wholly inside it: one departs a day
        // too early, the other arrives a day too late. A filter that looked for overlap would
        // wrongly list both.
        m_db.Execute(add.arg(table, "departs before", "2004-02-29", "2004-03-02"));
        m_db.Execute(add.arg(table, "arrives after", "2004-03-31", "2004-04-01"));
        const QStringList found =
            ColumnValues(openQuery(m_db, query, "SelectedParameterID=1.3.2004;SelectedParameterID1=31.03.2004"), "Notizen");
        QCOMPARE(found, (QStringList{"inside", "last day"}));
    }

    // Selections by key, text or flag; texts compare without regard to case.
    void recordSelections_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("params");
        QTest::addColumn<int>("rows");
        // The last value is the number of records expected from the fixture in recordSelections. A
        // record added there may change several of these counts.
        auto row = [](const char* tag, const char* q, const char* p, int n) { QTest::newRow(tag) << q << p << n; };
        row("trip kind", "qryTravelCostReisen_ReiseArtIDParam", "SelectedParameterID=1", 2);
        // The value carries a blank before the digit and must still match the key 2. It finds
        // Urlaub and Kunde.
        row("transport", "qryTravelCostReisen_VerkehrsmittelIDParam", "SelectedParameterID= 2", 2);
        row("destination", "qryTravelCostReisen_ReisezielIDParam", "SelectedParameterID=1", 1);
        row("purpose", "qryTravelCostReisen_ReisezweckIDParam", "SelectedParameterID=1", 2);
        row("business", "qryTravelCostReisen_GeschaeftlichIDParam", "SelectedParameterID=-1", 2);
        row("private", "qryTravelCostReisen_GeschaeftlichIDParam", "SelectedParameterID=0", 1);
        row("drive kind", "qryDriveBookFahrt_FahrtArtIDParam", "SelectedParameterID=1", 2);
        row("drive purpose", "qryDriveBookFahrt_FahrtzweckIDParam", "SelectedParameterID=2", 2);
        // The drives are stored with "Hamburg" and "hamburg", and both count. The plate row works
        // the same way with 'HH-AB 1' and 'hh-ab 1'.
        row("drive destination", "qryDriveBookFahrt_FahrtzielParam", "SelectedParameterID=hamburg", 2);
        row("plate", "qryDriveBookFahrt_KfzZeichenParam", "SelectedParameterID=HH-AB 1", 2);
        // Three drives give two destinations: the two spellings of Hamburg merge into one entry,
        // and Berlin is the other.
        row("destination list", "qryDriveBookFahrtziel", "", 2);
        row("vehicle type", "qryDriveBookKfz_KfzTypParam", "SelectedParameterID=pkw", 1);
        row("vehicle plate", "qryDriveBookKfz_KfzZeichenParam", "SelectedParameterID=B-XY 2", 1);
        row("no vehicle for an empty plate", "qryDriveBookKfz_KfzZeichenParam", "SelectedParameterID=", 0);
        // The holiday trips are told apart by their key fields: country 4 is Rom alone, holiday
        // type 2 is Rom and Paris, and trip kind 1 is Rom and Kreta.
        row("holiday country", "qryReiseZiele_LandIDParameter", "SelectedParameterID= 4", 1);
        row("holiday type", "qryReiseZiele_UrlaubsArtIDParameter", "SelectedParameterID=2", 2);
        row("holiday trip kind", "qryReiseZiele_ResieArtIDParameter", "SelectedParameterID=1", 2);
        row("information source", "qryReiseZiele_QuelleNameParameter", "SelectedParameterName=MEIER", 2);
        // "Meier" and "meier" make one source, and Paris without a source adds no empty entry to
        // the list.
        row("source list", "qryReiseQuelleDistinct", "", 1);
        // A trip counts as not booked when it has no booking date, which applies to Kreta and
        // Paris.
        row("not booked", "qryReiseZiele_NichtGebucht", "", 2);
    }

    void recordSelections()
    {
        QFETCH(QString, query);
        QFETCH(QString, params);
        QFETCH(int, rows);
        // One fixture serves all selections, whichever query the data row names. The destination
        // is inserted before the trips because Messe refers to it as ReisezielID 1.
        const char* setup[] = {
            "INSERT INTO tblTravelCostReiseziel (Reiseziel) VALUES ('Hannover')",
            "INSERT INTO tblTravelCostReisen (Titel, ReiseArtID, VerkehrsmittelID, ReisezielID, ReisezweckID, "
            "Geschaeftlich) VALUES ('Messe', 1, 1, 1, 3, -1), ('Urlaub', 2, 2, NULL, 1, 0), ('Kunde', 1, 2, NULL, 1, -1)",
            "INSERT INTO tblDriveBook (KfzZeichen, Fahrtziel, FahrtArtID, FahrtzweckID) VALUES "
            "('HH-AB 1', 'Hamburg', 1, 1), ('hh-ab 1', 'hamburg', 2, 2), ('?', 'Berlin', 1, 2)",
            "INSERT INTO tblDriveBookKfz (KfzZeichen, KfzTyp) VALUES ('HH-AB 1', 'PKW'), ('B-XY 2', 'Motorrad')",
            "INSERT INTO tblReiseziel (Titel, LandID, UrlaubsartID, ReiseartID, Informationsquelle, GebuchtAm) VALUES "
            "('Rom', 4, 2, 1, 'Meier', '2004-01-10'), ('Kreta', 8, 1, 1, 'meier', NULL), ('Paris', 5, 2, 2, NULL, NULL)",
        };
        for (const char* sql : setup)
            m_db.Execute(QString::fromUtf8(sql), dbFailOnError);
        // In DAO a freshly opened recordset may count just the records visited so far. Here the
        // count is read directly after opening and must already be complete.
        QCOMPARE(openQuery(m_db, query, params).RecordCount(), qint64(rows));
    }

    // What an archive window adds through its add query shows up last in its
    // list; a trip's picture list also carries the trip's header fields.
    void archiveAddsReachTheList_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("addQuery");
        // Stays empty when the add query covers the whole archive table and takes no parameter.
        // That is the case for trip media and for the videos of both other areas; their pictures
        // are added through a query limited to one parent.
        QTest::addColumn<QString>("addParam");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("listQuery");
        QTest::addColumn<QString>("listParam");
        QTest::newRow("trip pictures") << "tblReiseziel" << "qryReiseUndBilder" << "" << "tblReiseBildArchiv" << "ReiseZielID"
                                       << "PfadZumBild" << "qryReiseUndBilder_ThisReiseID" << "SelectedParameterID";
        QTest::newRow("trip videos") << "tblReiseziel" << "qryReiseUndVideo" << "" << "tblReiseVideoArchiv" << "ReiseZielID"
                                     << "PfadZumVideo" << "qryReiseUndVideo_ThisReiseID" << "SelectedParameterID";
        QTest::newRow("business trip pictures")
            << "tblTravelCostReisen" << "qryTravelCostsBild_ForThisParentID" << "SelectedParameterID"
            << "tblParentBildArchivTravelCost" << "ParentID"
            << "PfadZumBild" << "qryParentBildArchivTravelCost_ParentIDParam" << "SelectedParameterID";
        QTest::newRow("business trip videos")
            << "tblTravelCostReisen" << "qryParentVideoArchivTravelCost" << "" << "tblParentVideoArchivTravelCost"
            << "ParentID" << "PfadZumVideo"
            << "qryParentVideoArchivTravelCost_ParentIDParam" << "SelectedParameter";
        QTest::newRow("drive pictures")
            << "tblDriveBook" << "qryDriveBookBild_ForThisParentID" << "SelectedParameterID"
            << "tblParentBildArchivDriveBook" << "ParentID"
            << "PfadZumBild" << "qryParentBildArchivDriveBook_ParentIDParam" << "SelectedParameterID";
        QTest::newRow("drive videos")
            << "tblDriveBook" << "qryParentVideoArchivDriveBook" << "" << "tblParentVideoArchivDriveBook"
            << "ParentID" << "PfadZumVideo"
            << "qryParentVideoArchivDriveBook_ParentIDParam" << "SelectedParameter";
    }

    // Adds three files through the add query, puts a foreign row beside them and reads the list
    // query. The list must show the three in the order they were added, and editing its last
    // record must change one row of the archive table.
    void archiveAddsReachTheList()
    {
        QFETCH(QString, parent);
        QFETCH(QString, addQuery);
        QFETCH(QString, addParam);
        QFETCH(QString, table);
        QFETCH(QString, link);
        QFETCH(QString, path);
        QFETCH(QString, listQuery);
        QFETCH(QString, listParam);
        // The other parent is created first so that the record under test does not have the lowest
        // key. A query that ignored its parameter or always used the first parent would be
        // noticed.
        const qint64 other = insert(m_db, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(parent));
        const qint64 id = insert(m_db, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(parent));
        const QString key = QString::number(id);
        const QString keyParam = addParam.isEmpty() ? QString() : addParam + "=" + key;
        Recordset add = openQuery(m_db, addQuery, keyParam);
        // a.jpg comes twice on purpose of the check: a file may be linked more than once. The
        // sequence a, b, a would also reveal a list that sorts by path or merges equal entries.
        for (const QString& file : {QStringLiteral("/bilder/a.jpg"), QStringLiteral("/bilder/b.jpg"),
                                    QStringLiteral("/bilder/a.jpg")}) {
            add.AddNew();
            add.setValue(link, key);
            // "PfadZumBild" becomes "PfadzumBild", so the recordset must find its fields without
            // regard to case.
            add.setValue(QString(path).replace("Zum", "zum"), file);   // as the callers spell it
            add.Update();
        }
        // Belongs to the other parent and is added last, so it would stand at the end of the list
        // if the filter on the parent failed.
        m_db.Execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, 'fremd')").arg(table, link, path).arg(other),
                     dbFailOnError);

        Recordset list = openQuery(m_db, listQuery, listParam + "=" + key);
        QCOMPARE(ColumnValues(list, path), (QStringList{"/bilder/a.jpg", "/bilder/b.jpg", "/bilder/a.jpg"}));
        QVERIFY(list.Updatable());
        // The last record has the same path as the first. The count of 1 below therefore proves
        // that the update finds its row by key; matching by path would have changed both.
        list.MoveLast();
        list.Edit();
        list.setValue("PfadZurWav", QStringLiteral("/wav/c.wav"));
        list.Update();
        QCOMPARE(SqlScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PfadZurWav = '/wav/c.wav'").arg(table))
                     .toInt(),
                 1);
    }

    // The picture row stores just the trip's key and a path. Title and destination must therefore
    // come from the trip record itself.
    void tripPictureListCarriesTheTrip()
    {
        const qint64 id = insert(m_db, QStringLiteral("INSERT INTO tblReiseziel (Titel, Reiseziel) VALUES ('Rom', 'Latium')"));
        insert(m_db, QStringLiteral("INSERT INTO tblReiseBildArchiv (ReiseZielID, PfadZumBild) VALUES (%1, 'x.jpg')").arg(id));
        Recordset rs = openQuery(m_db, "qryReiseUndBilder_ThisReiseID", QStringLiteral("SelectedParameterID=%1").arg(id));
        QCOMPARE(rs.value("Titel").toString(), QStringLiteral("Rom"));
        QCOMPARE(rs.value("Reiseziel").toString(), QStringLiteral("Latium"));
    }

    // Removing by path takes every link of that trip to the path, also an
    // entry without a path; removing by ID takes exactly that row.
    void archiveRemovals_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kill");
        QTest::addColumn<QString>("killAll");
        QTest::newRow("pictures") << "tblReiseBildArchiv" << "PfadZumBild"
                                  << "qryReiseBildArchivFuerDiese_ReiseIDParamKILL"
                                  << "qryReiseBildArchivALLEFuerDiese_ReiseIDParamKILL";
        QTest::newRow("videos") << "tblReiseVideoArchiv" << "PfadZumVideo"
                                << "qryReiseVideoArchivFuerDiese_ReiseIDParamKILL"
                                << "qryReiseVideoArchivALLEFuerDiese_ReiseIDParamKILL";
    }

    // Removes in three steps from one trip: all links to 'a', then the entry without a path, then
    // the rest. After each step the remaining paths are compared, and at the end the other trip
    // must still have its own 'a'.
    void archiveRemovals()
    {
        QFETCH(QString, table);
        QFETCH(QString, path);
        QFETCH(QString, kill);
        QFETCH(QString, killAll);
        const qint64 trip = insert(m_db, QStringLiteral("INSERT INTO tblReiseziel (Titel) VALUES ('Rom')"));
        const qint64 other = insert(m_db, QStringLiteral("INSERT INTO tblReiseziel (Titel) VALUES ('Paris')"));
        // arg replaces every occurrence of %3 at once, so four rows go to the trip and one to the
        // other trip. The path 'a' is there twice, and the NULL stands for an entry without a
        // path.
        m_db.Execute(QStringLiteral("INSERT INTO %1 (ReiseZielID, %2) VALUES (%3, 'a'), (%3, 'a'), (%3, 'b'), "
                                    "(%3, NULL), (%4, 'a')")
                         .arg(table, path)
                         .arg(trip)
                         .arg(other));
        // Folds the trip's paths into one text in order of ID, with '-' for a missing path: the
        // start would read "aab-". With no rows left group_concat returns NULL and not an empty
        // text, which is why the check after the last step asks for isNull.
        const QString paths = QStringLiteral("SELECT group_concat(COALESCE(%1, '-'), '') FROM (SELECT %1 FROM %2 "
                                             "WHERE ReiseZielID = %3 ORDER BY ID)");
        // The closing semicolon lets a second parameter be appended directly. The query that
        // removes everything gets the text as it is, so a trailing semicolon has to be accepted.
        const QString tripParam = QStringLiteral("SelectedReiseParameterID=%1;").arg(trip);

        withParams(m_db, kill, tripParam + "SelectedPfadParameterID=a").Execute();
        QCOMPARE(SqlScalar(m_db, paths.arg(path, table).arg(trip)).toString(), QStringLiteral("b-"));
        // <null> passes a real null instead of a text. In SQL "= NULL" matches nothing, so the
        // query needs its own handling of a missing path to remove this row.
        withParams(m_db, kill, tripParam + "SelectedPfadParameterID=<null>").Execute();
        QCOMPARE(SqlScalar(m_db, paths.arg(path, table).arg(trip)).toString(), QStringLiteral("b"));
        withParams(m_db, killAll, tripParam).Execute();
        QVERIFY(SqlScalar(m_db, paths.arg(path, table).arg(trip)).isNull());
        QCOMPARE(SqlScalar(m_db, paths.arg(path, table).arg(other)).toString(), QStringLiteral("a"));
    }

    void genericArchiveRemovesById_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("kill");
        // Two areas times two kinds give four archives, and both table and query names follow one
        // pattern. The first pair yields tblParentBildArchivTravelCost and
        // qryParentBildArchivTravelCost_IDParam_Kill.
        for (const char* area : {"TravelCost", "DriveBook"}) {
            for (const char* kind : {"Bild", "Video"}) {
                const QString table = QStringLiteral("tblParent%1Archiv%2").arg(kind, area);
                // area is turned into a QString for the comparison, because comparing two const
                // char pointers would compare addresses and not the text.
                QTest::newRow(qPrintable(table))
                    << (QString(area) == "DriveBook" ? "tblDriveBook" : "tblTravelCostReisen") << table
                    << QStringLiteral("qryParent%1Archiv%2_IDParam_Kill").arg(kind, area);
            }
        }
    }

    void genericArchiveRemovesById()
    {
        QFETCH(QString, parent);
        QFETCH(QString, table);
        QFETCH(QString, kill);
        const qint64 id = insert(m_db, QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(parent));
        // Both rows have the same parent and no path, so nothing but the ID tells them apart. A
        // query that removed by parent would take both.
        const qint64 first = insert(m_db, QStringLiteral("INSERT INTO %1 (ParentID) VALUES (%2)").arg(table).arg(id));
        insert(m_db, QStringLiteral("INSERT INTO %1 (ParentID) VALUES (%2)").arg(table).arg(id));
        withParams(m_db, kill, QStringLiteral("SelectedParameter=%1").arg(first)).Execute();
        // Counts the whole table without a filter, so the archive tables have to start empty. The
        // next check makes sure that the remaining row is the second one.
        QCOMPARE(SqlScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 1);
        QCOMPARE(SqlScalar(m_db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = %2").arg(table).arg(first)).toInt(), 0);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file has to be
// included after it because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_schema_travel)
#include "tst_schema_travel.moc"
