// The cash book's tables and saved queries in the shipped database, and the
// lists of the table editor across every area.

#include "DbTestHelpers.h"
#include "SchemaChecks.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QtTest>

namespace {

// The expected result columns of the voucher queries, shared by six rows of addQueryColumns. The
// names Konto, Einnahmenart and Ausgabenart stand beside their number columns, so a query has to
// return both. qryBeleg_RPT is checked against this list plus two more names.
const QStringList kVoucherColumns = {
    "VonAn", "Betreff", "Betrag", "Belegdatum", "Konto", "Einnahmenart", "Ausgabenart", "BelegNummer",
    "OrdnerArchiv", "Verwahrungsort", "BelegID", "BelegTyp", "KontoID", "EinnahmenartID", "AusgabenartID",
    "Notizen", "PfadZumBild", "PfadZurWav"};
// "" stands for every account or recipient, as the forms pass it.
const QVariant kAll = QString::fromLatin1("");

// Shared by the four planned-payment queries, which differ in their sort order but not in what
// they return.
const QStringList kPlannedColumns = {"ZahlungID", "Empfaenger", "Betreff", "Betrag", "Zahlungstermin",
                                     "BelegNummer", "KontoID", "BelegTyp", "EinnahmenartID", "AusgabenartID"};

// Accounts, income kinds and expense kinds have budget queries of the same shape. Only the last
// column differs, so the caller passes its name, for example "KontoID".
QStringList budgetColumns(const QString& key)
{
    return {"Bezeichnung", "LimitBudget", "Summe", "Abweichung", key};
}

// A few vouchers on three accounts: incomes, expenses and one without a kind
// number (counted as an expense), one without a date.
const char* const kVouchers =
    "INSERT INTO tblBeleg (BelegID, BelegTyp, Betrag, Belegdatum, VonAn, Betreff, KontoID, EinnahmenartID, AusgabenartID) VALUES"
    " (1, 0, 100, '2004-03-01', 'Arbeitgeber', 'Gehalt', 1, 1, NULL),"
    " (2, 1, -12.5, '2004-03-15', 'Markt', 'Einkauf', 1, NULL, 1),"
    " (3, 1, -30, '2004-03-31', 'Tankstelle', 'Benzin', 3, NULL, 5),"
    " (4, NULL, -20, '2004-04-01', 'Kiosk', 'Zeitung', 3, NULL, 1),"
    " (5, 0, 50, NULL, 'Bank', 'Zinsen', 2, 2, NULL)";

// Negative values give past days: with today at 2004-03-10, -2 gives "2004-03-08" and 7 gives
// "2004-03-17". The ISO form can be put straight into the SQL text as a date literal.
QString isoDaysFromToday(int days)
{
    return QDate::currentDate().addDays(days).toString(Qt::ISODate);
}

} // namespace

// Supplies the cash book's expectations to SchemaChecks through the overrides and adds its own
// tests as slots. The expected lists are tied to the rows of kVouchers and insertPlannedPayments,
// so a change to either means working through the expected ids and sums again. The slots insert
// these rows themselves and count on starting from the shipped state: headerSortReplacesTheOrder,
// for instance, inserts the same BelegIDs for each of its data rows, and the totals test first
// expects no vouchers.
class tst_schema_core : public SchemaChecks {
    Q_OBJECT

    void Fill() override
    {
        // The numbers in these rows (KontoID, EinnahmenartID, AusgabenartID) point at entries the
        // database ships with, which is why no accounts or kinds are inserted first.
        m_db.Execute(QString::fromLatin1(kVouchers));
        insertPlannedPayments();
    }

    // Three lists, then the two tables that refer to them by number.
    QStringList Tables() const override
    {
        return {"tblKonten", "tblEinnahmenart", "tblAusgabenart", "tblBeleg", "tblZahlungenGeplant"};
    }

    bool ColumnsAsSpelled() const override { return true; }

    void addQueryColumns() override
    {
        // Three sets of arguments for the parameter queries. The kind number is passed as text,
        // while the selections below also pass numbers, so the queries have to accept both.
        const QVariantMap all{{"SelectedKontoID", kAll}};
        const QVariantMap kind{{"SelectedParameterID", "1"}, {"SelectedKontoID", kAll}};
        const QVariantMap planned{{"SelectedKontoID", kAll}, {"SelectedEmpfaenger", kAll}};
        ColumnsRow("qryBelegAlleKonten", {}, kVoucherColumns);
        ColumnsRow("qryBeleg", all, kVoucherColumns);
        ColumnsRow("qryBeleg_AusgabeArtID", kind, kVoucherColumns);
        ColumnsRow("qryBeleg_EinnahmeArtID", kind, kVoucherColumns);
        ColumnsRow("qryBeleg_AlleDieserBelegTypNr", kind, kVoucherColumns);
        // The range limits are text in day.month.year form, unlike the ISO dates the vouchers are
        // inserted with.
        ColumnsRow("qryBeleg_ZeitspanneParameter",
                   {{"StartDatumParam", "1.3.2004"}, {"EndeDatumParam", "31.3.2004"}, {"SelectedKontoID", 1}},
                   kVoucherColumns);
        ColumnsRow("qryBeleg_Total", {}, {"SumOfBetrag"});
        ColumnsRow("qryBeleg_TotalEinnahmen", {}, {"AlleEinnahmen"});
        ColumnsRow("qryBeleg_TotalAusgaben", {}, {"AlleAusgaben"});
        ColumnsRow("qryKonten", {}, {"KontoID", "Konto", "LimitBudget"});
        ColumnsRow("qryEinnahmenart", {}, {"EinnahmenartID", "Einnahmenart", "LimitBudget"});
        ColumnsRow("qryAusgabenart", {}, {"AusgabenartID", "Ausgabenart", "LimitBudget"});
        ColumnsRow("qryZahlungEmpfaenger", {}, {"Empfaenger"});
        // A descending variant must keep the same parameters and columns as its ascending twin,
        // because one can take the place of the other.
        for (const char* q : {"qryZahlungenGeplantNachEmpfaenger", "qryZahlungenGeplantNachEmpfaengerDESC",
                              "qryZahlungenGeplantNachBetrag", "qryZahlungenGeplantNachBetragDESC"})
            ColumnsRow(q, planned, kPlannedColumns);
        for (const char* q : {"qryKontenBudgetSUM", "qryKontenBudgetSUM_CRITICAL", "qryKontenBudgetDetails"})
            ColumnsRow(q, {}, budgetColumns("KontoID"));
        for (const char* q :
             {"qryEinnahmenartBudgetSUM", "qryEinnahmenartBudgetSUM_CRITICAL", "qryEinnahmenartBudgetDetails"})
            ColumnsRow(q, {}, budgetColumns("EinnahmenartID"));
        for (const char* q :
             {"qryAusgabenartBudgetSUM", "qryAusgabenartBudgetSUM_CRITICAL", "qryAusgabenartBudgetDetails"})
            ColumnsRow(q, {}, budgetColumns("AusgabenartID"));
        // The two extra columns are the name of the kind and the amount without its sign;
        // reportSources checks their values.
        ColumnsRow("qryBeleg_RPT", {}, kVoucherColumns + QStringList{"Art", "BetragAbsolut"});
        ColumnsRow("qryBeleg_RPT_CHART_GROUPED", {}, {"Konto", "Belegdatum", "BelegTyp", "Summe"});
        ColumnsRow("qryZahlungenGeplantNachTerminRPT", {},
                   {"Konto", "BelegTyp", "Belegdatum", "Empfaenger", "Betrag", "Zahlungstermin", "Art"});
        ColumnsRow("qryZahlungenGeplant_ART_RPT", {}, {"Art", "Konto", "Belegdatum", "Betrag", "BelegTyp"});
        // One column carries the whole line of text: date, recipient and amount.
        // recipientsAndTodayList shows its form.
        ColumnsRow("qryVLToday_GeplanteTransaktionen", {}, {"Name"});
    }

    void addColumnTypes() override
    {
        // Amounts are expected as currency and not as a plain floating-point type, in the sums as
        // well as in the single voucher.
        TypeRow("overview amount", "qryBelegAlleKonten", "Betrag", db::dbCurrency);
        TypeRow("overview date", "qryBelegAlleKonten", "Belegdatum", db::dbDate);
        TypeRow("overview account", "qryBelegAlleKonten", "Konto", db::dbText);
        // Notes are expected as memo, while the account name above is ordinary text.
        TypeRow("overview notes", "qryBelegAlleKonten", "Notizen", db::dbMemo);
        TypeRow("overview kind", "qryBelegAlleKonten", "BelegTyp", db::dbLong);
        TypeRow("balance", "qryBeleg_Total", "SumOfBetrag", db::dbCurrency);
        TypeRow("budget limit", "qryKontenBudgetSUM", "LimitBudget", db::dbCurrency);
        TypeRow("budget sum", "qryAusgabenartBudgetSUM_CRITICAL", "Summe", db::dbCurrency);
        // This query returns the due date under the name Belegdatum: reportSources finds today
        // plus 7 there for payment 1, whose Zahlungstermin is set to that day.
        TypeRow("planned due date", "qryZahlungenGeplant_ART_RPT", "Belegdatum", db::dbDate);
        // Text, although it starts with a date, because date and amount are already formatted into
        // it.
        TypeRow("today", "qryVLToday_GeplanteTransaktionen", "Name", db::dbText);
    }

    void addEditableQueries() override
    {
        // Each row names a query with its arguments, then the table, the key column and the field
        // that belong to it. The voucher queries also show names joined from the lists, but the
        // row being edited belongs to tblBeleg.
        EditRow("overview", "qryBelegAlleKonten", {}, "tblBeleg", "BelegID", "VonAn");
        // BelegTyp 0 is income and 1 is expense. The number goes in as a 16-bit integer here,
        // whereas addSelections also passes it as text.
        EditRow("module filter incomes", "qryBeleg_AlleDieserBelegTypNr",
                {{"SelectedParameterID", QVariant::fromValue(qint16(0))}, {"SelectedKontoID", kAll}}, "tblBeleg",
                "BelegID", "VonAn");
        EditRow("module filter expenses", "qryBeleg_AlleDieserBelegTypNr",
                {{"SelectedParameterID", QVariant::fromValue(qint16(1))}, {"SelectedKontoID", kAll}}, "tblBeleg",
                "BelegID", "VonAn");
        // Account 2 holds just voucher 5 of the test rows, the one without a date.
        EditRow("one account", "qryBeleg", {{"SelectedKontoID", 2}}, "tblBeleg", "BelegID", "Betreff");
        // Both parameters need a value even when nothing is to be filtered.
        EditRow("planned list", "qryZahlungenGeplantNachBetragDESC",
                {{"SelectedKontoID", kAll}, {"SelectedEmpfaenger", kAll}}, "tblZahlungenGeplant", "ZahlungID",
                "Empfaenger");
        EditRow("accounts", "qryKonten", {}, "tblKonten", "KontoID", "Konto");
    }

    void addSelections() override
    {
        const QVariant all = kAll;
        // The order of the ids counts, not just the set. Voucher 5 has no date and comes first,
        // then the dates rise from 1 March (1) to 1 April (4).
        SelectionRow("all accounts, undated first", "qryBeleg", QVariantMap{{"SelectedKontoID", all}}, "BelegID",
                     QStringList{"5", "1", "2", "3", "4"});
        SelectionRow("one account", "qryBeleg", QVariantMap{{"SelectedKontoID", QVariant::fromValue(qint16(3))}},
                     "BelegID", QStringList{"3", "4"});
        // Vouchers 2 and 4 carry AusgabenartID 1. Voucher 4 has no BelegTyp, so this filter must
        // go by the expense kind alone.
        SelectionRow("expense kind as text", "qryBeleg_AusgabeArtID",
                     QVariantMap{{"SelectedParameterID", "1"}, {"SelectedKontoID", all}}, "BelegID",
                     QStringList{"2", "4"});
        // Both conditions have to hold: voucher 2 has the kind but is on account 1, voucher 3 is
        // on account 3 but has kind 5, which leaves 4.
        SelectionRow("expense kind on an account", "qryBeleg_AusgabeArtID",
                     QVariantMap{{"SelectedParameterID", "1"}, {"SelectedKontoID", 3}}, "BelegID", QStringList{"4"});
        SelectionRow("income kind", "qryBeleg_EinnahmeArtID",
                     QVariantMap{{"SelectedParameterID", "2"}, {"SelectedKontoID", all}}, "BelegID", QStringList{"5"});
        // Voucher 4 must not turn up here: its missing BelegTyp does not count as 0.
        SelectionRow("all incomes", "qryBeleg_AlleDieserBelegTypNr",
                     QVariantMap{{"SelectedParameterID", "0"}, {"SelectedKontoID", all}}, "BelegID",
                     QStringList{"5", "1"});
        // The counterpart of the row above: voucher 4 with its NULL BelegTyp is listed among the
        // expenses, so between them the two filters cover all five vouchers without overlap.
        SelectionRow("all expenses, empty kind included", "qryBeleg_AlleDieserBelegTypNr",
                     QVariantMap{{"SelectedParameterID", QVariant::fromValue(qint16(1))}, {"SelectedKontoID", all}},
                     "BelegID", QStringList{"2", "3", "4"});
        SelectionRow("expenses of one account", "qryBeleg_AlleDieserBelegTypNr",
                     QVariantMap{{"SelectedParameterID", "1"}, {"SelectedKontoID", 1}}, "BelegID", QStringList{"2"});
        // Vouchers 1 and 3 lie exactly on the limits, 1 and 31 March. Voucher 4 is one day past
        // the end, and voucher 5 has no date to compare, so it falls out of any range.
        SelectionRow(
            "range includes both ends", "qryBeleg_ZeitspanneParameter",
            QVariantMap{{"StartDatumParam", "1.3.2004"}, {"EndeDatumParam", "31.3.2004"}, {"SelectedKontoID", all}},
            "BelegID", QStringList{"1", "2", "3"});
        // The two limits are written differently, one with leading zeros and a two-digit year.
        // They fall on the dates of vouchers 3 and 4, both on account 3.
        SelectionRow(
            "range on one account, short year", "qryBeleg_ZeitspanneParameter",
            QVariantMap{{"StartDatumParam", "31.03.04"}, {"EndeDatumParam", "1.4.2004"}, {"SelectedKontoID", 3}},
            "BelegID", QStringList{"3", "4"});
        // Start and end may be the same day, which follows from both ends being included.
        SelectionRow(
            "range of one day", "qryBeleg_ZeitspanneParameter",
            QVariantMap{{"StartDatumParam", "15.3.2004"}, {"EndeDatumParam", "15.3.2004"}, {"SelectedKontoID", all}},
            "BelegID", QStringList{"2"});
        // Payment 5 has no amount and comes before the numbers; then -800 (1), -60.5 (3) and 2500
        // (2). The signed value decides, so the largest expense precedes the smaller one.
        SelectionRow("all by amount", "qryZahlungenGeplantNachBetrag",
                     {{"SelectedKontoID", all}, {"SelectedEmpfaenger", ""}}, "ZahlungID",
                     QStringList{"5", "1", "3", "2"});
        // The exact reverse, which puts the payment without an amount last.
        SelectionRow("all by amount, descending", "qryZahlungenGeplantNachBetragDESC",
                     {{"SelectedKontoID", all}, {"SelectedEmpfaenger", ""}}, "ZahlungID",
                     QStringList{"2", "3", "1", "5"});
        // After payment 5 come Arbeitgeber (2), Stadtwerke (3) and Vermieter (1).
        SelectionRow("by recipient", "qryZahlungenGeplantNachEmpfaenger",
                     {{"SelectedKontoID", all}, {"SelectedEmpfaenger", ""}}, "ZahlungID",
                     QStringList{"5", "2", "3", "1"});
        SelectionRow("by recipient, descending", "qryZahlungenGeplantNachEmpfaengerDESC",
                     {{"SelectedKontoID", all}, {"SelectedEmpfaenger", ""}}, "ZahlungID",
                     QStringList{"1", "3", "2", "5"});
        // Payment 5 has no account, so it shows up only while no account is selected.
        SelectionRow("planned, one account", "qryZahlungenGeplantNachBetrag",
                     {{"SelectedKontoID", QVariant(1)}, {"SelectedEmpfaenger", ""}}, "ZahlungID",
                     QStringList{"1", "2"});
        // The stored name is "Arbeitgeber"; the comparison has to ignore case.
        SelectionRow("recipient in other case", "qryZahlungenGeplantNachEmpfaenger",
                     {{"SelectedKontoID", all}, {"SelectedEmpfaenger", "ARBEITGEBER"}}, "ZahlungID", QStringList{"2"});
        // Vermieter exists, but payment 1 is on account 1. An empty result shows that the two
        // filters are combined with AND.
        SelectionRow("account and recipient", "qryZahlungenGeplantNachEmpfaenger",
                     {{"SelectedKontoID", QVariant(3)}, {"SelectedEmpfaenger", "Vermieter"}}, "ZahlungID",
                     QStringList());
    }

    void addSeeds() override
    {
        // The order by number matters as much as the names, because the test rows refer to the
        // entries by number: account 3 is expected to be Bargeld in voucherJoinsShowNames.
        SeedRow("accounts", "SELECT Konto FROM tblKonten ORDER BY KontoID",
                QStringList{"Girokonto", "Sparkonto", "Bargeld", "Kreditkarte"});
        SeedRow("income kinds", "SELECT Einnahmenart FROM tblEinnahmenart ORDER BY EinnahmenartID",
                QStringList{"Gehalt/Lohn", "Zinsen/Dividenden", "Mieteinnahmen", "Kindergeld", "Erstattungen",
                            "Sonstige Einnahmen"});
        // Other tests rely on these positions: 1 is Lebensmittel, 2 is Miete/Wohnen and 10 is
        // Übernachtung.
        SeedRow("expense kinds", "SELECT Ausgabenart FROM tblAusgabenart ORDER BY AusgabenartID",
                QStringList{"Lebensmittel", "Miete/Wohnen", "Nebenkosten/Energie", "Versicherungen", "Auto/Fahrtkosten",
                            "Telefon/Internet", "Kleidung", "Gesundheit", "Freizeit/Urlaub", "Übernachtung",
                            "Verpflegung/Bewirtung", "Sonstige Ausgaben"});
        // The voucher and payment tables ship empty. The tests that compare complete lists or
        // totals depend on it.
        SeedRow("no vouchers", "SELECT VonAn FROM tblBeleg", QStringList());
        SeedRow("no planned payments", "SELECT Empfaenger FROM tblZahlungenGeplant", QStringList());
    }

    // Every list of the table editor, across every area.
    void addLookupTables() override
    {
        // Pairs of table and name column. The column has to be given because it cannot be derived
        // from the table name: tblBildArchivQuelle has BildQuelle, tblMEDIAKategorie has
        // MEDIAKategorien.
        const char* const lists[][2] = {
            {"tblAnbauGebiet", "Anbaugebiet"},
            {"tblAnrede", "Anrede"},
            {"tblAufbewahrungsortAllgemein", "Aufbewahrungsort"},
            {"tblAuktionsKategorie", "Kategorie"},
            {"tblAuktionsStatus", "Status"},
            {"tblAuktionsTyp", "Typ"},
            {"tblAusgabenart", "Ausgabenart"},
            {"tblAusgabenzweck", "Ausgabenzweck"},
            {"tblBildArchivGruppe", "BildArchivGruppe"},
            {"tblBildArchivKategorie", "BildArchivKategorie"},
            {"tblBildArchivOrt", "BildArchivOrt"},
            {"tblBildArchivQuelle", "BildQuelle"},
            {"tblBildArchivTyp", "BildTyp"},
            {"tblBranche", "Branche"},
            {"tblBriefmarkenAlbum", "Album"},
            {"tblBriefmarkenFormat", "Format"},
            {"tblBriefmarkenKatalog", "Katalog"},
            {"tblBriefmarkenKategorie", "Kategorie"},
            {"tblBuchformat", "BuchFormat"},
            {"tblBuchkategorie", "BuchKategorien"},
            {"tblCDAVAufbewahrungsort", "CDAVAufbewahrungsort"},
            {"tblCDKategorien", "CDKategorien"},
            {"tblDepotBoersenArt", "BoersenArt"},
            {"tblDepotWertpapierArt", "Wertpapierart"},
            {"tblDriveBookFahrtArt", "FahrtArt"},
            {"tblDriveBookFahrtzweck", "Fahrtzweck"},
            {"tblDriveBookKfzTyp", "KfzTyp"},
            {"tblDriveBookVersicherungen", "KfzVersicherung"},
            {"tblEinnahmenart", "Einnahmenart"},
            {"tblFlaschen", "Flaschen"},
            {"tblGaenge", "Gang"},
            {"tblHaushaltKategorie", "HaushaltKategorie"},
            {"tblHaushaltStandort", "HaushaltStandort"},
            {"tblHotelLeistung", "HotelLeistung"},
            {"tblKonten", "Konto"},
            {"tblLaender", "Land"},
            {"tblLitBewertung", "Bewertung"},
            {"tblLiteraturOrt", "LitOrt"},
            {"tblLiteraturTyp", "Typ"},
            {"tblMCKategorie", "MCKategorie"},
            {"tblMEDIAKategorie", "MEDIAKategorien"},
            {"tblMediaTypen", "MediaTypen"},
            {"tblMuenzenAbnutzung", "Abnutzung"},
            {"tblMuenzenKatalog", "Katalog"},
            {"tblMuenzenKategorie", "Kategorie"},
            {"tblMuenzenLagerung", "Lagerung"},
            {"tblMuenzenMaterial", "Material"},
            {"tblReiseArt", "Reiseart"},
            {"tblReiseBewertungen", "ReiseBewertung"},
            {"tblReiseDokOrt", "Aufbewahrungsort"},
            {"tblReiseland", "Reiseland"},
            {"tblRezeptAnlass", "RezeptAnlass"},
            {"tblRezeptGeschmack", "RezeptGeschmack"},
            {"tblRezeptInhalt", "RezeptInhalt"},
            {"tblSammlungenBeschaffungsquelle", "Beschaffungsquelle"},
            {"tblSammlungenKategorie", "Kategorie"},
            {"tblSammlungsKatalog", "Katalog"},
            {"tblSammlungsart", "Sammlungsart"},
            {"tblStandardrisiko", "Standardrisiko"},
            {"tblTitel", "Titel"},
            {"tblTravelCostKmGeldPausch", "KmGeldPausch"},
            {"tblTravelCostReiseArt", "ReiseArt"},
            {"tblTravelCostReiseziel", "Reiseziel"},
            {"tblTravelCostReisezweck", "Reisezweck"},
            {"tblTravelCostUebernachtPausch", "UebernachtPausch"},
            {"tblTravelCostVerkehrsmittel", "Verkehrsmittel"},
            {"tblUrlaubsart", "Urlaubsart"},
            {"tblVIDEOKategorien", "VideoKategorie"},
            {"tblVersichArt", "Versicherungsart"},
            {"tblVersichGesellschaft", "Gesellschaft"},
            {"tblVorratGebinde", "Gebinde"},
            {"tblVorratKategorie", "Kategorie"},
            {"tblWeinQualitaet", "Weinqualitaet"},
            {"tblWeinart", "Weinart"},
            {"tblWeingut", "Weingut"},
        };
        // Stops the build when a pair is lost or added by accident. Whoever changes the list on
        // purpose changes this number with it.
        static_assert(std::size(lists) == 75);
        for (const auto& l : lists)
            LookupRow(QString::fromLatin1(l[0]), QString::fromLatin1(l[1]));
    }

private slots:
    // A saved query can itself be the source of another SELECT, which is how the distinct account
    // names are read here.
    void overviewServesTheFilterRows()
    {
        m_db.Execute(QString::fromLatin1(kVouchers));
        // Five vouchers give three names: 1 and 2 are on Girokonto, 5 on Sparkonto, 3 and 4 on
        // Bargeld.
        const db::Recordset rs = m_db.OpenRecordset(QStringLiteral("SELECT DISTINCT  Konto FROM qryBelegAlleKonten;"));
        QCOMPARE(rs.RecordCount(), 3);
        // Field names are matched without regard to case.
        db::Recordset all = m_db.OpenRecordset(QStringLiteral("qryBelegAlleKonten"));
        // A search that finds nothing is reported through NoMatch, so that is checked before any
        // field of the row is read.
        all.FindFirst(QStringLiteral("BelegID = 1"));
        QVERIFY(!all.NoMatch());
        QCOMPARE(all.Fields(QStringLiteral("BelegDatum")).Value(), QVariant(QDate(2004, 3, 1)));
        QCOMPARE(all.value(QStringLiteral("konto")).toString(), QStringLiteral("Girokonto"));
    }

    // Qt Test calls headerSortReplacesTheOrder once for each row added here. The values are the
    // whole column from top to bottom, in descending order.
    void headerSortReplacesTheOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("VonAn") << "VonAn" << QStringList{"Tankstelle", "Markt", "Kiosk", "Bank", "Arbeitgeber"};
        // Sorted as numbers. Sorted as text, "50" would come before "100".
        QTest::newRow("Betrag") << "Betrag" << QStringList{"100", "50", "-12.5", "-20", "-30"};
        // Konto is a joined name and not a column of tblBeleg, so sorting has to work on the
        // query's output. Names repeat, once for each voucher.
        QTest::newRow("Konto") << "Konto" << QStringList{"Sparkonto", "Girokonto", "Girokonto", "Bargeld", "Bargeld"};
    }

    // The grid header cuts the saved text at its one "ORDER BY " and sorts
    // descending by an output column, keeping the parameters.
    void headerSortReplacesTheOrder()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, values);
        m_db.Execute(QString::fromLatin1(kVouchers));
        const QString saved = m_db.QueryDefs(QStringLiteral("qryBeleg")).SQL();
        // The cut below is made at the first match. A second "ORDER BY ", say in a subquery, would
        // make it fall in the wrong place and leave broken SQL.
        QCOMPARE(saved.count(QStringLiteral("ORDER BY ")), 1);
        // Keeps all text before the saved order clause and drops the rest with its closing
        // semicolon. For Konto the new end reads " ORDER BY Konto DESC  ; ".
        const QString sql = saved.left(saved.indexOf(QStringLiteral("ORDER BY "))) + " ORDER BY " + field + " DESC  ; ";
        db::QueryDef q = m_db.CreateQueryDef(QString(), sql);
        // The shortened text still contains the account filter, so its parameter must be set
        // before the query is opened.
        q.Parameters(QStringLiteral("SelectedKontoID")) = kAll;
        QCOMPARE(ColumnValues(q.OpenRecordset(), field), values);
    }

    // Adds a voucher through the joined query by setting numbers only. The names must then be
    // readable from the same recordset, without opening it again.
    void voucherJoinsShowNames()
    {
        m_db.Execute(QString::fromLatin1(kVouchers));
        db::Recordset rs = OpenQuery(m_db, "qryBeleg", {{"SelectedKontoID", 3}});
        rs.AddNew();
        rs.setValue("BelegTyp", 1);
        rs.setValue("Betrag", -7.25);
        rs.setValue("AusgabenartID", 10);
        rs.setValue("KontoID", 3);
        rs.Update();
        // As in DAO, Update after AddNew does not make the new row the current one; the bookmark
        // moves there before the names are read.
        rs.setBookmark(rs.LastModified());
        QCOMPARE(rs.value("Konto").toString(), QStringLiteral("Bargeld"));
        QCOMPARE(rs.value("Ausgabenart").toString(), QStringLiteral("Übernachtung"));
        // No income kind was set, so the join finds no name and the value is null, not an empty
        // text.
        QVERIFY(!rs.value("Einnahmenart").isValid());
    }

    // Incomes as entered, expenses negated: the sum is the balance and the
    // expense total reads positive. Without vouchers every total is empty.
    void totalsFollowTheSignRule()
    {
        // Reads the first column by position, because the three queries name it differently.
        const auto total = [&](const char* q) { return m_db.OpenRecordset(QString::fromLatin1(q)).value(0); };
        // Has to run before the vouchers are inserted. An invalid value means null, which is
        // different from a total of 0.
        QVERIFY(!total("qryBeleg_Total").isValid());
        QVERIFY(!total("qryBeleg_TotalEinnahmen").isValid());
        QVERIFY(!total("qryBeleg_TotalAusgaben").isValid());
        m_db.Execute(QString::fromLatin1(kVouchers));
        // 100 - 12.5 - 30 - 20 + 50 = 87.5. The voucher without a date is included, as is the one
        // without a BelegTyp.
        QCOMPARE(total("qryBeleg_Total").toDouble(), 87.5);
        QCOMPARE(total("qryBeleg_TotalEinnahmen").toDouble(), 150.0);
        // 12.5 + 30 + 20, where the last is voucher 4 without a BelegTyp. Income less expenses
        // gives the balance again: 150 - 62.5 = 87.5.
        QCOMPARE(total("qryBeleg_TotalAusgaben").toDouble(), 62.5);
    }

    // An account that is deleted in the table editor leaves its vouchers in
    // the overview, with an empty account name.
    void deletedAccountKeepsItsVouchers()
    {
        m_db.Execute(QString::fromLatin1(kVouchers));
        db::Recordset accounts = m_db.OpenRecordset(QStringLiteral("tblKonten"));
        accounts.FindFirst(QStringLiteral("KontoID = 3"));
        QVERIFY(!accounts.NoMatch());
        // Deletes the current row, the one FindFirst has just moved to, hence the check in
        // between.
        accounts.Delete();
        db::Recordset rs = m_db.OpenRecordset(QStringLiteral("qryBelegAlleKonten"));
        // An inner join to the accounts would drop vouchers 3 and 4 and leave three rows.
        QCOMPARE(rs.RecordCount(), 5);
        rs.FindFirst(QStringLiteral("BelegID = 3"));
        QVERIFY(!rs.NoMatch());
        QVERIFY(!rs.value("Konto").isValid());
    }

    // Checks the list of recipients to choose from and the lines of planned payments that are
    // overdue or due soon.
    void recipientsAndTodayList()
    {
        insertPlannedPayments();
        // Sorted by name. Payment 5, which names no recipient, must not add an entry.
        QCOMPARE(ColumnValues(m_db.OpenRecordset("qryZahlungEmpfaenger"), "Empfaenger"),
                 QStringList({"Arbeitgeber", "Stadtwerke", "Vermieter"}));
        const QString overdue = QDate::currentDate().addDays(-2).toString(QStringLiteral("dd.MM.yyyy"));
        const QString soon = QDate::currentDate().addDays(7).toString(QStringLiteral("dd.MM.yyyy"));
        // Payments overdue by two days and due in exactly seven are listed, earliest first.
        // Payment 2, due in eight days, and payment 5, without a date, are left out. Amounts have
        // a decimal comma and two places: -60.5 becomes "-60,50".
        QCOMPARE(ColumnValues(m_db.OpenRecordset("qryVLToday_GeplanteTransaktionen"), "Name"),
                 QStringList({overdue + " Stadtwerke: -60,50", soon + " Vermieter: -800,00"}));
    }

    void reportSources()
    {
        // The voucher and the payment reports are both read below, so both sets of rows are
        // needed.
        Fill();
        db::Recordset vouchers = m_db.OpenRecordset("SELECT Art, BetragAbsolut FROM qryBeleg_RPT WHERE BelegID = 2");
        QCOMPARE(vouchers.value("Art").toString(), QStringLiteral("Lebensmittel"));
        QCOMPARE(vouchers.value("BetragAbsolut").toDouble(), 12.5);
        // The chart keeps a sum for each date: the two Bargeld vouchers are from 31 March and 1
        // April, so they stay -30 and -20 instead of adding up to -50. The sign is kept too,
        // unlike in BetragAbsolut.
        QCOMPARE(ColumnValues(m_db.OpenRecordset("SELECT Summe FROM qryBeleg_RPT_CHART_GROUPED WHERE Konto = 'Bargeld'"),
                          "Summe"),
                 QStringList({"-30", "-20"}));
        // Finds payment 1, whose AusgabenartID 2 is shown as Miete/Wohnen.
        db::Recordset planned =
            m_db.OpenRecordset("SELECT Art, Konto, Belegdatum FROM qryZahlungenGeplant_ART_RPT WHERE Art = 'Miete/Wohnen'");
        QCOMPARE(planned.value("Konto").toString(), QStringLiteral("Girokonto"));
        QCOMPARE(planned.value("Belegdatum"), QVariant(QDate::currentDate().addDays(7)));
    }

    // A budget covers this year's bookings; only a limit that is set can be
    // exceeded.
    void budgets()
    {
        const QString thisYear = isoDaysFromToday(0);
        // Where today is 29 February, addYears gives 28 February, which still lies in the previous
        // year.
        const QString lastYear = QDate::currentDate().addYears(-1).toString(Qt::ISODate);
        // One expense that counts, one of the same kind and account that is too old, and one
        // income on the same account.
        m_db.Execute("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, EinnahmenartID, AusgabenartID) VALUES"
                     " (1, -120, '" + thisYear + "', 1, NULL, 1), (1, -30, '" + lastYear + "', 1, NULL, 1),"
                     " (0, 500, '" + thisYear + "', 1, 1, NULL)");
        db::Recordset kinds = m_db.OpenRecordset("qryAusgabenart");
        kinds.FindFirst("AusgabenartID = 1");
        // Edit opens the row for changes and Update writes them. The limit is given as text and
        // has to arrive in the currency column as 100.
        kinds.Edit();
        kinds.setValue("LimitBudget", "100");
        kinds.Update();

        // Opened after the limit has been stored, so that the deviation is worked out from it.
        db::Recordset sums = m_db.OpenRecordset("qryAusgabenartBudgetSUM");
        sums.FindFirst("AusgabenartID = 1");
        // 120 and not 150, since last year's 30 is left out. Expenses appear as positive sums
        // here, so they can be set against a limit.
        QCOMPARE(sums.value("Summe").toDouble(), 120.0);
        // Sum less limit: 120 - 100 = 20. A positive value means the budget is exceeded.
        QCOMPARE(sums.value("Abweichung").toDouble(), 20.0);
        QCOMPARE(ColumnValues(m_db.OpenRecordset("qryAusgabenartBudgetSUM_CRITICAL"), "AusgabenartID"), QStringList{"1"});
        // The details hold a single row, so kinds without a booking this year are not listed.
        QCOMPARE(ColumnValues(m_db.OpenRecordset("qryAusgabenartBudgetDetails"), "Summe"), QStringList{"120"});

        db::Recordset accounts = m_db.OpenRecordset("qryKontenBudgetSUM");
        accounts.FindFirst("KontoID = 1");
        // An account's budget counts its expenses only: the income of 500 on the same account does
        // not change the 120.
        QCOMPARE(accounts.value("Summe").toDouble(), 120.0);
        // This account has no limit, so there is no deviation, and the critical list below stays
        // empty.
        QVERIFY(!accounts.value("Abweichung").isValid());
        QCOMPARE(m_db.OpenRecordset("qryKontenBudgetSUM_CRITICAL").RecordCount(), 0);
        // Income kinds are summed in the same way, but without a limit the 500 is not critical
        // either.
        QCOMPARE(ColumnValues(m_db.OpenRecordset("qryEinnahmenartBudgetDetails"), "Summe"), QStringList{"500"});
        QCOMPARE(m_db.OpenRecordset("qryEinnahmenartBudgetSUM_CRITICAL").RecordCount(), 0);
    }

private:
    // The ids are fixed because addSelections expects them. Due dates are relative to today
    // because qryVLToday_GeplanteTransaktionen goes by the current date: 7 and 8 days lie on
    // either side of its limit, and -2 is overdue. Payment 5 leaves nearly everything NULL, to
    // show how sorting and filters treat missing values.
    void insertPlannedPayments()
    {
        m_db.Execute(
            "INSERT INTO tblZahlungenGeplant (ZahlungID, Empfaenger, Betreff, Betrag, Zahlungstermin, KontoID, BelegTyp,"
            " EinnahmenartID, AusgabenartID) VALUES"
            " (1, 'Vermieter', 'Miete', -800, '" + isoDaysFromToday(7) + "', 1, 1, NULL, 2),"
            " (2, 'Arbeitgeber', 'Gehalt', 2500, '" + isoDaysFromToday(8) + "', 1, 0, 1, NULL),"
            " (3, 'Stadtwerke', 'Strom', -60.5, '" + isoDaysFromToday(-2) + "', 3, 1, NULL, 3),"
            " (5, '', NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    }
};

// Supplies main() with a QCoreApplication, so the test runs without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_schema_core)
#include "tst_schema_core.moc"
