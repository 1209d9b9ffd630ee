// The cash book's tables and saved queries in the shipped database, and the
// lists of the table editor across every area.

#include "DbTestHelpers.h"
#include "ProgramDatabase.h"
#include "TestCase.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QStringList kVoucherColumns = {
    "VonAn", "Betreff", "Betrag", "Belegdatum", "Konto", "Einnahmenart", "Ausgabenart", "BelegNummer",
    "OrdnerArchiv", "Verwahrungsort", "BelegID", "BelegTyp", "KontoID", "EinnahmenartID", "AusgabenartID",
    "Notizen", "PfadZumBild", "PfadZurWav"};
// "" stands for every account or recipient, as the forms pass it.
const QVariant kAll = QString::fromLatin1("");

const QStringList kPlannedColumns = {"ZahlungID", "Empfaenger", "Betreff", "Betrag", "Zahlungstermin",
                                     "BelegNummer", "KontoID", "BelegTyp", "EinnahmenartID", "AusgabenartID"};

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

QString isoDaysFromToday(int days)
{
    return QDate::currentDate().addDays(days).toString(Qt::ISODate);
}

db::Recordset openQuery(const db::Database& d, const QString& name, const QVariantMap& params)
{
    db::QueryDef q = d.QueryDefs(name);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.Parameters(it.key()) = it.value();
    return q.OpenRecordset();
}

} // namespace

class tst_schema_core : public TestCase {
    Q_OBJECT

    QTemporaryDir m_dir;
    db::Database m_db;

private slots:
    // The whole shipped schema must apply before anything here means much.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(CopyProgramDatabase(m_dir.filePath(QStringLiteral("first.mdb"))));
    }

    void init()
    {
        TestCase::init();
        static int made = 0;
        const QString path = m_dir.filePath(QStringLiteral("vl8-%1.mdb").arg(++made));
        QVERIFY(CopyProgramDatabase(path));
        m_db = db::OpenDatabase(path);
    }

    void cleanup()
    {
        if (m_db)
            m_db.Close();
    }

    void tablesExist()
    {
        const QStringList names = m_db.TableDefs().Names();
        for (const char* t : {"tblKonten", "tblEinnahmenart", "tblAusgabenart", "tblBeleg", "tblZahlungenGeplant"})
            QVERIFY2(names.contains(QString::fromLatin1(t), Qt::CaseInsensitive), t);
    }

    void queryDeliversColumns_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("columns");
        const QVariantMap all{{"SelectedKontoID", kAll}};
        const QVariantMap kind{{"SelectedParameterID", "1"}, {"SelectedKontoID", kAll}};
        const QVariantMap planned{{"SelectedKontoID", kAll}, {"SelectedEmpfaenger", kAll}};
        QTest::newRow("qryBelegAlleKonten") << QVariantMap() << kVoucherColumns;
        QTest::newRow("qryBeleg") << all << kVoucherColumns;
        QTest::newRow("qryBeleg_AusgabeArtID") << kind << kVoucherColumns;
        QTest::newRow("qryBeleg_EinnahmeArtID") << kind << kVoucherColumns;
        QTest::newRow("qryBeleg_AlleDieserBelegTypNr") << kind << kVoucherColumns;
        QTest::newRow("qryBeleg_ZeitspanneParameter")
            << QVariantMap{{"StartDatumParam", "1.3.2004"}, {"EndeDatumParam", "31.3.2004"}, {"SelectedKontoID", 1}}
            << kVoucherColumns;
        QTest::newRow("qryBeleg_Total") << QVariantMap() << QStringList{"SumOfBetrag"};
        QTest::newRow("qryBeleg_TotalEinnahmen") << QVariantMap() << QStringList{"AlleEinnahmen"};
        QTest::newRow("qryBeleg_TotalAusgaben") << QVariantMap() << QStringList{"AlleAusgaben"};
        QTest::newRow("qryKonten") << QVariantMap() << QStringList{"KontoID", "Konto", "LimitBudget"};
        QTest::newRow("qryEinnahmenart") << QVariantMap()
                                         << QStringList{"EinnahmenartID", "Einnahmenart", "LimitBudget"};
        QTest::newRow("qryAusgabenart") << QVariantMap() << QStringList{"AusgabenartID", "Ausgabenart", "LimitBudget"};
        QTest::newRow("qryZahlungEmpfaenger") << QVariantMap() << QStringList{"Empfaenger"};
        for (const char* q : {"qryZahlungenGeplantNachEmpfaenger", "qryZahlungenGeplantNachEmpfaengerDESC",
                              "qryZahlungenGeplantNachBetrag", "qryZahlungenGeplantNachBetragDESC"})
            QTest::newRow(q) << planned << kPlannedColumns;
        for (const char* q : {"qryKontenBudgetSUM", "qryKontenBudgetSUM_CRITICAL", "qryKontenBudgetDetails"})
            QTest::newRow(q) << QVariantMap() << budgetColumns("KontoID");
        for (const char* q :
             {"qryEinnahmenartBudgetSUM", "qryEinnahmenartBudgetSUM_CRITICAL", "qryEinnahmenartBudgetDetails"})
            QTest::newRow(q) << QVariantMap() << budgetColumns("EinnahmenartID");
        for (const char* q :
             {"qryAusgabenartBudgetSUM", "qryAusgabenartBudgetSUM_CRITICAL", "qryAusgabenartBudgetDetails"})
            QTest::newRow(q) << QVariantMap() << budgetColumns("AusgabenartID");
        QTest::newRow("qryBeleg_RPT") << QVariantMap() << kVoucherColumns + QStringList{"Art", "BetragAbsolut"};
        QTest::newRow("qryBeleg_RPT_CHART_GROUPED") << QVariantMap()
                                                    << QStringList{"Konto", "Belegdatum", "BelegTyp", "Summe"};
        QTest::newRow("qryZahlungenGeplantNachTerminRPT")
            << QVariantMap()
            << QStringList{"Konto", "BelegTyp", "Belegdatum", "Empfaenger", "Betrag", "Zahlungstermin", "Art"};
        QTest::newRow("qryZahlungenGeplant_ART_RPT")
            << QVariantMap() << QStringList{"Art", "Konto", "Belegdatum", "Betrag", "BelegTyp"};
        QTest::newRow("qryVLToday_GeplanteTransaktionen") << QVariantMap() << QStringList{"Name"};
    }

    // Every saved query of the cash book opens by name with its parameters
    // and delivers the columns its readers name, each once.
    void queryDeliversColumns()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, columns);
        m_db.Execute(QString::fromLatin1(kVouchers));
        const db::Recordset rs = openQuery(m_db, QString::fromLatin1(QTest::currentDataTag()), params);
        const QStringList names = FieldNames(rs);
        for (const QString& c : columns)
            QVERIFY2(names.count(c) == 1, qPrintable(c + " in " + names.join(',')));
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    }

    // What the grids format and the filter rows compare by.
    void columnTypes_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("type");
        QTest::newRow("overview amount") << "qryBelegAlleKonten" << "Betrag" << int(db::dbCurrency);
        QTest::newRow("overview date") << "qryBelegAlleKonten" << "Belegdatum" << int(db::dbDate);
        QTest::newRow("overview account") << "qryBelegAlleKonten" << "Konto" << int(db::dbText);
        QTest::newRow("overview notes") << "qryBelegAlleKonten" << "Notizen" << int(db::dbMemo);
        QTest::newRow("overview kind") << "qryBelegAlleKonten" << "BelegTyp" << int(db::dbLong);
        QTest::newRow("balance") << "qryBeleg_Total" << "SumOfBetrag" << int(db::dbCurrency);
        QTest::newRow("budget limit") << "qryKontenBudgetSUM" << "LimitBudget" << int(db::dbCurrency);
        QTest::newRow("budget sum") << "qryAusgabenartBudgetSUM_CRITICAL" << "Summe" << int(db::dbCurrency);
        QTest::newRow("planned due date") << "qryZahlungenGeplant_ART_RPT" << "Belegdatum" << int(db::dbDate);
        QTest::newRow("today") << "qryVLToday_GeplanteTransaktionen" << "Name" << int(db::dbText);
    }

    void columnTypes()
    {
        QFETCH(QString, query);
        QFETCH(QString, column);
        QFETCH(int, type);
        QCOMPARE(int(m_db.OpenRecordset(query).Fields(column).Type()), type);
    }

    void overviewServesTheFilterRows()
    {
        m_db.Execute(QString::fromLatin1(kVouchers));
        const db::Recordset rs = m_db.OpenRecordset(QStringLiteral("SELECT DISTINCT  Konto FROM qryBelegAlleKonten;"));
        QCOMPARE(rs.RecordCount(), 3);
        // Field names are matched without regard to case.
        db::Recordset all = m_db.OpenRecordset(QStringLiteral("qryBelegAlleKonten"));
        all.FindFirst(QStringLiteral("BelegID = 1"));
        QVERIFY(!all.NoMatch());
        QCOMPARE(all.Fields(QStringLiteral("BelegDatum")).Value(), QVariant(QDate(2004, 3, 1)));
        QCOMPARE(all.value(QStringLiteral("konto")).toString(), QStringLiteral("Girokonto"));
    }

    void editableThroughBaseTable_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("textField");
        QTest::newRow("overview") << "qryBelegAlleKonten" << QVariantMap() << "tblBeleg" << "BelegID" << "VonAn";
        QTest::newRow("module filter incomes")
            << "qryBeleg_AlleDieserBelegTypNr"
            << QVariantMap{{"SelectedParameterID", QVariant::fromValue(qint16(0))}, {"SelectedKontoID", kAll}}
            << "tblBeleg" << "BelegID" << "VonAn";
        QTest::newRow("module filter expenses")
            << "qryBeleg_AlleDieserBelegTypNr"
            << QVariantMap{{"SelectedParameterID", QVariant::fromValue(qint16(1))}, {"SelectedKontoID", kAll}}
            << "tblBeleg" << "BelegID" << "VonAn";
        QTest::newRow("one account") << "qryBeleg" << QVariantMap{{"SelectedKontoID", 2}} << "tblBeleg" << "BelegID"
                                     << "Betreff";
        QTest::newRow("planned list")
            << "qryZahlungenGeplantNachBetragDESC"
            << QVariantMap{{"SelectedKontoID", kAll}, {"SelectedEmpfaenger", kAll}} << "tblZahlungenGeplant"
            << "ZahlungID" << "Empfaenger";
        QTest::newRow("accounts") << "qryKonten" << QVariantMap() << "tblKonten" << "KontoID" << "Konto";
    }

    // Module forms work on clones of these sets: a row added, changed and
    // deleted through them reaches the table.
    void editableThroughBaseTable()
    {
        QFETCH(QString, query);
        QFETCH(QVariantMap, params);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, textField);
        m_db.Execute(QString::fromLatin1(kVouchers));
        db::Recordset rs = openQuery(m_db, query, params).Clone();
        rs.AddNew();
        rs.setValue(textField, QStringLiteral("Neu"));
        rs.Update();
        rs.setBookmark(rs.LastModified());
        const qint64 id = rs.value(key).toLongLong();
        QVERIFY(id > 0);
        const QString where = QStringLiteral(" FROM %1 WHERE %2 = %3").arg(table, key).arg(id);
        QCOMPARE(SqlScalar(m_db, "SELECT " + textField + where).toString(), QStringLiteral("Neu"));
        rs.Edit();
        rs.setValue(textField, QStringLiteral("Geändert"));
        rs.Update();
        QCOMPARE(SqlScalar(m_db, "SELECT " + textField + where).toString(), QStringLiteral("Geändert"));
        rs.Delete();
        QCOMPARE(SqlScalar(m_db, "SELECT COUNT(*)" + where).toInt(), 0);
    }

    void headerSortReplacesTheOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("VonAn") << "VonAn" << QStringList{"Tankstelle", "Markt", "Kiosk", "Bank", "Arbeitgeber"};
        QTest::newRow("Betrag") << "Betrag" << QStringList{"100", "50", "-12.5", "-20", "-30"};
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
        QCOMPARE(saved.count(QStringLiteral("ORDER BY ")), 1);
        const QString sql = saved.left(saved.indexOf(QStringLiteral("ORDER BY "))) + " ORDER BY " + field + " DESC  ; ";
        db::QueryDef q = m_db.CreateQueryDef(QString(), sql);
        q.Parameters(QStringLiteral("SelectedKontoID")) = kAll;
        QCOMPARE(ColumnValues(q.OpenRecordset(), field), values);
    }

    void voucherJoinsShowNames()
    {
        m_db.Execute(QString::fromLatin1(kVouchers));
        db::Recordset rs = openQuery(m_db, "qryBeleg", {{"SelectedKontoID", 3}});
        rs.AddNew();
        rs.setValue("BelegTyp", 1);
        rs.setValue("Betrag", -7.25);
        rs.setValue("AusgabenartID", 10);
        rs.setValue("KontoID", 3);
        rs.Update();
        rs.setBookmark(rs.LastModified());
        QCOMPARE(rs.value("Konto").toString(), QStringLiteral("Bargeld"));
        QCOMPARE(rs.value("Ausgabenart").toString(), QStringLiteral("Übernachtung"));
        QVERIFY(!rs.value("Einnahmenart").isValid());
    }

    void seedRows_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("accounts") << "SELECT Konto FROM tblKonten ORDER BY KontoID" << "Konto"
                                  << QStringList{"Girokonto", "Sparkonto", "Bargeld", "Kreditkarte"};
        QTest::newRow("income kinds") << "SELECT Einnahmenart FROM tblEinnahmenart ORDER BY EinnahmenartID"
                                      << "Einnahmenart"
                                      << QStringList{"Gehalt/Lohn", "Zinsen/Dividenden", "Mieteinnahmen",
                                                     "Kindergeld", "Erstattungen", "Sonstige Einnahmen"};
        QTest::newRow("expense kinds")
            << "SELECT Ausgabenart FROM tblAusgabenart ORDER BY AusgabenartID" << "Ausgabenart"
            << QStringList{"Lebensmittel",     "Miete/Wohnen", "Nebenkosten/Energie", "Versicherungen",
                           "Auto/Fahrtkosten", "Telefon/Internet", "Kleidung", "Gesundheit",
                           "Freizeit/Urlaub",  "Übernachtung", "Verpflegung/Bewirtung", "Sonstige Ausgaben"};
        QTest::newRow("no vouchers") << "SELECT VonAn FROM tblBeleg" << "VonAn" << QStringList();
        QTest::newRow("no planned payments") << "SELECT Empfaenger FROM tblZahlungenGeplant" << "Empfaenger"
                                             << QStringList();
    }

    void seedRows()
    {
        QFETCH(QString, query);
        QFETCH(QString, field);
        QFETCH(QStringList, names);
        QCOMPARE(ColumnValues(m_db.OpenRecordset(query, db::dbOpenSnapshot), field), names);
    }

    void voucherSelections_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("ids");
        const QVariant all = kAll;
        QTest::newRow("all accounts, undated first") << "qryBeleg" << QVariantMap{{"SelectedKontoID", all}}
                                                     << QStringList{"5", "1", "2", "3", "4"};
        QTest::newRow("one account") << "qryBeleg" << QVariantMap{{"SelectedKontoID", QVariant::fromValue(qint16(3))}}
                                     << QStringList{"3", "4"};
        QTest::newRow("expense kind as text") << "qryBeleg_AusgabeArtID"
                                              << QVariantMap{{"SelectedParameterID", "1"}, {"SelectedKontoID", all}}
                                              << QStringList{"2", "4"};
        QTest::newRow("expense kind on an account")
            << "qryBeleg_AusgabeArtID" << QVariantMap{{"SelectedParameterID", "1"}, {"SelectedKontoID", 3}}
            << QStringList{"4"};
        QTest::newRow("income kind") << "qryBeleg_EinnahmeArtID"
                                     << QVariantMap{{"SelectedParameterID", "2"}, {"SelectedKontoID", all}}
                                     << QStringList{"5"};
        QTest::newRow("all incomes") << "qryBeleg_AlleDieserBelegTypNr"
                                     << QVariantMap{{"SelectedParameterID", "0"}, {"SelectedKontoID", all}}
                                     << QStringList{"5", "1"};
        QTest::newRow("all expenses, empty kind included")
            << "qryBeleg_AlleDieserBelegTypNr"
            << QVariantMap{{"SelectedParameterID", QVariant::fromValue(qint16(1))}, {"SelectedKontoID", all}}
            << QStringList{"2", "3", "4"};
        QTest::newRow("expenses of one account")
            << "qryBeleg_AlleDieserBelegTypNr" << QVariantMap{{"SelectedParameterID", "1"}, {"SelectedKontoID", 1}}
            << QStringList{"2"};
        QTest::newRow("range includes both ends")
            << "qryBeleg_ZeitspanneParameter"
            << QVariantMap{{"StartDatumParam", "1.3.2004"}, {"EndeDatumParam", "31.3.2004"}, {"SelectedKontoID", all}}
            << QStringList{"1", "2", "3"};
        QTest::newRow("range on one account, short year")
            << "qryBeleg_ZeitspanneParameter"
            << QVariantMap{{"StartDatumParam", "31.03.04"}, {"EndeDatumParam", "1.4.2004"}, {"SelectedKontoID", 3}}
            << QStringList{"3", "4"};
        QTest::newRow("range of one day")
            << "qryBeleg_ZeitspanneParameter"
            << QVariantMap{{"StartDatumParam", "15.3.2004"}, {"EndeDatumParam", "15.3.2004"}, {"SelectedKontoID", all}}
            << QStringList{"2"};
    }

    void voucherSelections()
    {
        QFETCH(QString, query);
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, ids);
        m_db.Execute(QString::fromLatin1(kVouchers));
        QCOMPARE(ColumnValues(openQuery(m_db, query, params), "BelegID"), ids);
    }

    // Incomes as entered, expenses negated: the sum is the balance and the
    // expense total reads positive. Without vouchers every total is empty.
    void totalsFollowTheSignRule()
    {
        const auto total = [&](const char* q) { return m_db.OpenRecordset(QString::fromLatin1(q)).value(0); };
        QVERIFY(!total("qryBeleg_Total").isValid());
        QVERIFY(!total("qryBeleg_TotalEinnahmen").isValid());
        QVERIFY(!total("qryBeleg_TotalAusgaben").isValid());
        m_db.Execute(QString::fromLatin1(kVouchers));
        QCOMPARE(total("qryBeleg_Total").toDouble(), 87.5);
        QCOMPARE(total("qryBeleg_TotalEinnahmen").toDouble(), 150.0);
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
        accounts.Delete();
        db::Recordset rs = m_db.OpenRecordset(QStringLiteral("qryBelegAlleKonten"));
        QCOMPARE(rs.RecordCount(), 5);
        rs.FindFirst(QStringLiteral("BelegID = 3"));
        QVERIFY(!rs.NoMatch());
        QVERIFY(!rs.value("Konto").isValid());
    }

    void plannedLists_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariant>("account");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QStringList>("ids");
        const QVariant all = kAll;
        QTest::newRow("all by amount") << "qryZahlungenGeplantNachBetrag" << all << "" << QStringList{"5", "1", "3", "2"};
        QTest::newRow("all by amount, descending")
            << "qryZahlungenGeplantNachBetragDESC" << all << "" << QStringList{"2", "3", "1", "5"};
        QTest::newRow("by recipient") << "qryZahlungenGeplantNachEmpfaenger" << all << ""
                                      << QStringList{"5", "2", "3", "1"};
        QTest::newRow("by recipient, descending")
            << "qryZahlungenGeplantNachEmpfaengerDESC" << all << "" << QStringList{"1", "3", "2", "5"};
        QTest::newRow("one account") << "qryZahlungenGeplantNachBetrag" << QVariant(1) << ""
                                     << QStringList{"1", "2"};
        QTest::newRow("recipient in other case")
            << "qryZahlungenGeplantNachEmpfaenger" << all << "ARBEITGEBER" << QStringList{"2"};
        QTest::newRow("account and recipient")
            << "qryZahlungenGeplantNachEmpfaenger" << QVariant(3) << "Vermieter" << QStringList();
    }

    void plannedLists()
    {
        QFETCH(QString, query);
        QFETCH(QVariant, account);
        QFETCH(QString, recipient);
        QFETCH(QStringList, ids);
        insertPlannedPayments();
        const db::Recordset rs =
            openQuery(m_db, query, {{"SelectedKontoID", account}, {"SelectedEmpfaenger", recipient}});
        QCOMPARE(ColumnValues(rs, "ZahlungID"), ids);
    }

    void recipientsAndTodayList()
    {
        insertPlannedPayments();
        QCOMPARE(ColumnValues(m_db.OpenRecordset("qryZahlungEmpfaenger"), "Empfaenger"),
                 QStringList({"Arbeitgeber", "Stadtwerke", "Vermieter"}));
        const QString overdue = QDate::currentDate().addDays(-2).toString(QStringLiteral("dd.MM.yyyy"));
        const QString soon = QDate::currentDate().addDays(7).toString(QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(ColumnValues(m_db.OpenRecordset("qryVLToday_GeplanteTransaktionen"), "Name"),
                 QStringList({overdue + " Stadtwerke: -60,50", soon + " Vermieter: -800,00"}));
    }

    void reportSources()
    {
        insertPlannedPayments();
        m_db.Execute(QString::fromLatin1(kVouchers));
        db::Recordset vouchers = m_db.OpenRecordset("SELECT Art, BetragAbsolut FROM qryBeleg_RPT WHERE BelegID = 2");
        QCOMPARE(vouchers.value("Art").toString(), QStringLiteral("Lebensmittel"));
        QCOMPARE(vouchers.value("BetragAbsolut").toDouble(), 12.5);
        QCOMPARE(ColumnValues(m_db.OpenRecordset("SELECT Summe FROM qryBeleg_RPT_CHART_GROUPED WHERE Konto = 'Bargeld'"),
                          "Summe"),
                 QStringList({"-30", "-20"}));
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
        const QString lastYear = QDate::currentDate().addYears(-1).toString(Qt::ISODate);
        m_db.Execute("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, EinnahmenartID, AusgabenartID) VALUES"
                     " (1, -120, '" + thisYear + "', 1, NULL, 1), (1, -30, '" + lastYear + "', 1, NULL, 1),"
                     " (0, 500, '" + thisYear + "', 1, 1, NULL)");
        db::Recordset kinds = m_db.OpenRecordset("qryAusgabenart");
        kinds.FindFirst("AusgabenartID = 1");
        kinds.Edit();
        kinds.setValue("LimitBudget", "100");
        kinds.Update();

        db::Recordset sums = m_db.OpenRecordset("qryAusgabenartBudgetSUM");
        sums.FindFirst("AusgabenartID = 1");
        QCOMPARE(sums.value("Summe").toDouble(), 120.0);
        QCOMPARE(sums.value("Abweichung").toDouble(), 20.0);
        QCOMPARE(ColumnValues(m_db.OpenRecordset("qryAusgabenartBudgetSUM_CRITICAL"), "AusgabenartID"), QStringList{"1"});
        QCOMPARE(ColumnValues(m_db.OpenRecordset("qryAusgabenartBudgetDetails"), "Summe"), QStringList{"120"});

        db::Recordset accounts = m_db.OpenRecordset("qryKontenBudgetSUM");
        accounts.FindFirst("KontoID = 1");
        QCOMPARE(accounts.value("Summe").toDouble(), 120.0);
        QVERIFY(!accounts.value("Abweichung").isValid());
        QCOMPARE(m_db.OpenRecordset("qryKontenBudgetSUM_CRITICAL").RecordCount(), 0);
        QCOMPARE(ColumnValues(m_db.OpenRecordset("qryEinnahmenartBudgetDetails"), "Summe"), QStringList{"500"});
        QCOMPARE(m_db.OpenRecordset("qryEinnahmenartBudgetSUM_CRITICAL").RecordCount(), 0);
    }

    void lookupCatalogue_data()
    {
        QTest::addColumn<QString>("field");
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
            {"tblDepotWertpapierArt", "WertpapierArt"},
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
        static_assert(std::size(lists) == 75);
        for (const auto& l : lists)
            QTest::newRow(l[0]) << QString::fromLatin1(l[1]);
    }

    // Every list of the table editor: the edited field first and the key
    // second, and a new entry stores with that one field set, as the editor's
    // "Neuer Eintrag" does ("Neueintrag" for text, "0" for amounts).
    void lookupCatalogue()
    {
        QFETCH(QString, field);
        const QString table = QString::fromLatin1(QTest::currentDataTag());
        if (!m_db.TableDefs().Names().contains(table, Qt::CaseInsensitive))
            QFAIL(qPrintable(QStringLiteral("missing lookup table ") + table));
        const db::TableDef def = m_db.TableDefs(table);
        QVERIFY(def.Fields().size() >= 2);
        QCOMPARE(def.Fields().at(0).Name.toLower(), field.toLower());
        QVERIFY2(def.Fields().at(1).Attributes & db::dbAutoIncrField, "the key comes second");

        const bool isText = def.Fields().at(0).Type == db::dbText;
        QVERIFY2(!isText || def.Fields().at(0).Size > 0, "text field without a size");
        const QVariant entry = isText ? QVariant(QStringLiteral("Neueintrag")) : QVariant(QStringLiteral("0"));
        db::Recordset rs = m_db.OpenRecordset(table);
        const qint64 before = rs.RecordCount();
        for (int i = 0; i < 2; ++i) {   // names may repeat
            rs.AddNew();
            rs.setValue(field, entry);
            rs.Update();
        }
        rs.setBookmark(rs.LastModified());
        QCOMPARE(rs.value(field).toString(), entry.toString());
        QCOMPARE(m_db.OpenRecordset(table).RecordCount(), before + 2);
    }

private:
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

QTEST_GUILESS_MAIN(tst_schema_core)
#include "tst_schema_core.moc"
