// Recordsets: moving, clones and bookmarks, finding, filters, writing
// through queries, errors, change signals and a large keyset.
#include "DbFixture.h"
#include "TestCase.h"

#include "platform/db/KeyQuery.h"
#include "platform/db/RecordsetRows.h"
#include "platform/db/RowOrder.h"
#include "platform/db/Sql.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSignalSpy>

#include <sqlite3.h>

#include <algorithm>
#include <thread>

using namespace db;

namespace {

// Runs a blank-separated script on a recordset: moves (first, last, next,
// prev, move<n>, abs<n>), each optionally followed by !<error>, and checks
// (key<n>, pos<n>, bof, eof, notbof, noteof, nocurrent).
void RunScript(Recordset rs, const QString& script)
{
    for (const QString& token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = token.split(QLatin1Char('!'));
        const QString op = parts[0];
        const int expected = parts.size() > 1 ? parts[1].toInt() : 0;
        const auto number = [&](const char* prefix) { return op.mid(int(qstrlen(prefix))).toLongLong(); };
        int raised = -1;
        if (op == QLatin1String("first"))
            raised = ErrorOf([&] { rs.MoveFirst(); });
        else if (op == QLatin1String("last"))
            raised = ErrorOf([&] { rs.MoveLast(); });
        else if (op == QLatin1String("next"))
            raised = ErrorOf([&] { rs.MoveNext(); });
        else if (op == QLatin1String("prev"))
            raised = ErrorOf([&] { rs.MovePrevious(); });
        else if (op.startsWith(QLatin1String("move")))
            raised = ErrorOf([&] { rs.Move(number("move")); });
        else if (op.startsWith(QLatin1String("abs")))
            raised = ErrorOf([&] { rs.setAbsolutePosition(number("abs")); });
        else if (op.startsWith(QLatin1String("key")))
            QVERIFY2(rs.value(QStringLiteral("BelegID")).toLongLong() == number("key"), qPrintable(token));
        else if (op.startsWith(QLatin1String("pos")))
            QVERIFY2(rs.AbsolutePosition() == number("pos"), qPrintable(token));
        else if (op == QLatin1String("bof") || op == QLatin1String("notbof"))
            QVERIFY2(rs.IsBOF() == (op == QLatin1String("bof")), qPrintable(token));
        else if (op == QLatin1String("eof") || op == QLatin1String("noteof"))
            QVERIFY2(rs.IsEOF() == (op == QLatin1String("eof")), qPrintable(token));
        else if (op == QLatin1String("nocurrent"))
            QVERIFY2(ErrorOf([&] { rs.value(0); }) == 3021, qPrintable(token));
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + token));
        if (raised >= 0)
            QVERIFY2(raised == expected, qPrintable(token + QStringLiteral(" raised %1").arg(raised)));
    }
}

Recordset OnKey(Recordset rs, qint64 key)
{
    rs.FindFirst(QStringLiteral("BelegID = %1").arg(key));
    return rs;
}

QString SqlValue(const Database& db, const QString& sql)
{
    return db.OpenRecordset(sql, dbOpenSnapshot).value(0).toString();
}

} // namespace

class tst_recordset : public TestCase {
    Q_OBJECT

private slots:
    void moving_data();
    void moving();
    void hasRows_data();
    void hasRows();
    void clonesShareRowsAndBookmarks();
    void bookmarksOfOtherSetsAreRefused();
    void fieldsConvertValues_data();
    void fieldsConvertValues();
    void writingOutsideEditIsRefused();
    void updateThroughJoinQuery();
    void updateWritesEveryTableOrNone();
    void addedRowStaysVisibleUntilRequery();
    void deleteThroughOneCloneVanishesFromOthers();
    void deletingRowAfterRowReadsNoPage_data();
    void deletingRowAfterRowReadsNoPage();
    void constraintErrors_data();
    void constraintErrors();
    void textsHeldToTheirFields_data();
    void textsHeldToTheirFields();
    void setsWithoutKeyAreReadOnly_data();
    void setsWithoutKeyAreReadOnly();
    void find_data();
    void find();
    void findErrorsAndAddedRows();
    void filterAndSort();
    void textComparesGerman_data();
    void textComparesGerman();
    void sortByOneColumnAsTheDatabaseSorts_data();
    void sortByOneColumnAsTheDatabaseSorts();
    void sortByOneColumnStaysAfterChanges();
    void sortAfterAChangeSeesIt_data();
    void sortAfterAChangeSeesIt();
    void sortOfManyTextsAsTheDatabaseSorts_data();
    void sortOfManyTextsAsTheDatabaseSorts();
    void sortOfManyRowsSeesWhatThisConnectionSees_data();
    void sortOfALargeTableReadInRangesAsTheDatabaseSorts_data();
    void sortOfALargeTableReadInRangesAsTheDatabaseSorts();
    void sortOfTextsReadInEveryRangeAsTheDatabaseSorts();
    void sortOfLongAlikeTextsAsTheDatabaseSorts();
    void sortOfAnIndexedColumnReadInRangesOfItsValues_data();
    void sortOfAnIndexedColumnReadInRangesOfItsValues();
    void sortOfManyRowsSeesWhatThisConnectionSees();
    void sortOfLookupColumnAsTheQueryGivesIt_data();
    void sortOfLookupColumnAsTheQueryGivesIt();
    void filterValuesAreBound();
    void requeryRereadsThisHandleOnly();
    void closeDiscardsPendingEdit();
    void changeSignalsReachEveryClone();
    void largeKeysetKeepsOrderAndFinds();
    void keysetHoldsKeysOfAnySize_data();
    void keysetHoldsKeysOfAnySize();
    void keysetOrderMatchesQuery_data();
    void keysetOrderMatchesQuery();
    void keysetSortedByTableColumnsAsTheDatabaseSorts_data();
    void keysetSortedByTableColumnsAsTheDatabaseSorts();
    void keysetSortedThroughAnIndexAsTheDatabaseSorts_data();
    void keysetSortedThroughAnIndexAsTheDatabaseSorts();
    void readsTableAlone_data();
    void readsTableAlone();
    void keysBeyondTheFirstRead_data();
    void keysBeyondTheFirstRead();
    void keysBeyondTheFirstReadSurviveWrites_data();
    void keysBeyondTheFirstReadSurviveWrites();
    void shortSetReadsItsRowsThroughAShortKeyList_data();
    void shortSetReadsItsRowsThroughAShortKeyList();
    void readRowsGivesWhatMovingReads_data();
    void readRowsGivesWhatMovingReads();
    void rowsOpenedBesideWhileWaiting_data();
    void rowsOpenedBesideWhileWaiting();
    void textsAreReadAsStored_data();
    void textsAreReadAsStored();
};

void tst_recordset::moving_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("script");
    const QString empty = QStringLiteral("SELECT * FROM tblBeleg WHERE BelegID > 100");
    for (int type : {int(dbOpenDynaset), int(dbOpenSnapshot)}) {
        const QByteArray t = type == dbOpenDynaset ? "dynaset " : "snapshot ";
        QTest::newRow(t + "open on first row") << "qryBeleg" << type << "key1 pos0 notbof noteof";
        QTest::newRow(t + "past the end") << "qryBeleg" << type << "last key7 next eof nocurrent pos-1 next!3021 prev key7";
        QTest::newRow(t + "before the start") << "qryBeleg" << type << "prev bof nocurrent prev!3021 next key1";
        QTest::newRow(t + "relative moves") << "qryBeleg" << type << "move3 key4 move-2 key2 move10 eof move-1 key7 move-10 bof";
        QTest::newRow(t + "absolute position") << "qryBeleg" << type << "abs5 key6 pos5 abs9!3001 key6 abs-1!3001";
        QTest::newRow(t + "empty set") << empty << type
                                       << "bof eof pos-1 nocurrent first!3021 last!3021 next!3021 prev!3021 move1!3021";
    }
}

void tst_recordset::moving()
{
    QFETCH(QString, source);
    QFETCH(int, type);
    QFETCH(QString, script);
    DbFixture f;
    RunScript(f.db.OpenRecordset(source, type), script);
}

// Whether a set holds rows does not hang on where its cursor stands; a set
// that is gone holds none, and asking raises nothing.
void tst_recordset::hasRows_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("expected");
    const QString one = QStringLiteral("SELECT * FROM tblBeleg WHERE BelegID = 1");
    const QString none = QStringLiteral("SELECT * FROM tblBeleg WHERE BelegID > 100");
    QTest::newRow("empty set") << none << "" << false;
    QTest::newRow("one row") << one << "" << true;
    QTest::newRow("before the first row") << one << "prev" << true;
    QTest::newRow("after the last row") << "qryBeleg" << "last next" << true;
    QTest::newRow("its only row just deleted") << one << "delete" << false;
    QTest::newRow("closed") << one << "close" << false;
    QTest::newRow("no set") << "" << "" << false;
}

void tst_recordset::hasRows()
{
    QFETCH(QString, source);
    QFETCH(QString, steps);
    QFETCH(bool, expected);
    DbFixture f;
    Recordset rs;
    if (!source.isEmpty())
        rs = f.db.OpenRecordset(source);
    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("prev"))
            rs.MovePrevious();
        else if (step == QLatin1String("last"))
            rs.MoveLast();
        else if (step == QLatin1String("next"))
            rs.MoveNext();
        else if (step == QLatin1String("delete"))
            rs.Delete();
        else if (step == QLatin1String("close"))
            rs.Close();
    }
    QCOMPARE(ErrorOf([&] { QCOMPARE(HasRows(rs), expected); }), 0);
}

void tst_recordset::clonesShareRowsAndBookmarks()
{
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    Recordset same = rs;   // a copy of the handle is the same recordset
    same.MoveNext();
    QCOMPARE(rs.value(QStringLiteral("BelegID")).toInt(), 2);

    Recordset c = rs.Clone();
    QCOMPARE(c.RecordCount(), 7);
    QCOMPARE_ERROR(c.value(0), 3021);   // no current row until moved
    QCOMPARE_ERROR(c.Bookmark(), 3021);
    c.setBookmark(rs.Bookmark());
    QCOMPARE(c.value(QStringLiteral("BelegID")).toInt(), 2);
    c.MoveLast();
    QCOMPARE(rs.value(QStringLiteral("BelegID")).toInt(), 2);   // positions are separate
    rs.setBookmark(c.Bookmark());
    QCOMPARE(rs.value(QStringLiteral("BelegID")).toInt(), 7);
    c.MoveNext();
    QCOMPARE_ERROR(rs.setBookmark(c.Bookmark()), 3021);   // past the end there is no bookmark
    QCOMPARE(rs.value(QStringLiteral("BelegID")).toInt(), 7);

    // A clone of a clone still shares the rows.
    Recordset cc = c.Clone();
    cc.setBookmark(rs.Bookmark());
    QCOMPARE(cc.value(QStringLiteral("Betreff")).toString(), QStringLiteral("Ohne Konto"));
    QVERIFY(Recordset().isNull());
    QCOMPARE_ERROR(Recordset().MoveNext(), 91);
}

void tst_recordset::bookmarksOfOtherSetsAreRefused()
{
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    Recordset other = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    QCOMPARE_ERROR(rs.setBookmark(other.Bookmark()), 3159);
    QCOMPARE_ERROR(rs.setBookmark(QByteArray("kaputt")), 3159);
    QCOMPARE(ErrorTextOf([&] { rs.setBookmark(QByteArray()); }), QStringLiteral("Ungültige Textmarke."));
    const QByteArray before = rs.Bookmark();
    rs.Requery();
    QCOMPARE_ERROR(rs.setBookmark(before), 3159);
}

void tst_recordset::fieldsConvertValues_data()
{
    QTest::addColumn<qint64>("key");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("sourceTable");
    QTest::newRow("key") << qint64(1) << "BelegID" << int(dbLong) << QVariant(1) << "tblBeleg";
    QTest::newRow("text") << qint64(1) << "betreff" << int(dbText) << QVariant(QStringLiteral("Miete")) << "tblBeleg";
    QTest::newRow("currency") << qint64(2) << "Betrag" << int(dbCurrency) << QVariant(3.5) << "tblBeleg";
    QTest::newRow("date") << qint64(1) << "Belegdatum" << int(dbDate) << QVariant(QDate(2004, 1, 5)) << "tblBeleg";
    QTest::newRow("yes") << qint64(1) << "Erledigt" << int(dbBoolean) << QVariant(true) << "tblBeleg";
    QTest::newRow("no") << qint64(2) << "Erledigt" << int(dbBoolean) << QVariant(false) << "tblBeleg";
    QTest::newRow("lookup text") << qint64(1) << "Konto" << int(dbText) << QVariant(QStringLiteral("Bank")) << "tblKonto";
    QTest::newRow("null lookup") << qint64(7) << "Konto" << int(dbText) << QVariant() << "tblKonto";
    QTest::newRow("null text") << qint64(4) << "Nachname" << int(dbText) << QVariant() << "tblBeleg";
    QTest::newRow("empty text") << qint64(5) << "Nachname" << int(dbText) << QVariant(QString()) << "tblBeleg";
    QTest::newRow("computed money") << qint64(2) << "Doppelt" << int(dbCurrency) << QVariant(7.0) << "";
}

void tst_recordset::fieldsConvertValues()
{
    QFETCH(qint64, key);
    QFETCH(QString, field);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QString, sourceTable);
    DbFixture f;
    Recordset rs = OnKey(f.db.OpenRecordset(QStringLiteral("qryBeleg")), key);
    const Field fld = rs.Fields(field);
    QCOMPARE(int(fld.Type()), type);
    QCOMPARE(fld.SourceTable(), sourceTable);
    QCOMPARE(fld.Value().isValid(), value.isValid());
    if (value.isValid()) {
        QCOMPARE(fld.Value().metaType(), value.metaType());
        QCOMPARE(fld.Value(), value);
    }
    QCOMPARE(rs[field].Value(), fld.Value());
    if (!sourceTable.isEmpty())   // a column also answers to its origin
        QCOMPARE(rs.Fields(sourceTable + QLatin1Char('.') + fld.SourceField()).Name(), fld.Name());
    QCOMPARE_ERROR(rs.Fields(QStringLiteral("Unbekannt")), 3265);
    QCOMPARE_ERROR(rs.Fields(99), 3265);
}

void tst_recordset::writingOutsideEditIsRefused()
{
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    QCOMPARE_ERROR(rs.setValue(QStringLiteral("Betreff"), QStringLiteral("x")), 3020);
    QCOMPARE(ErrorTextOf([&] { rs.Update(); }), QStringLiteral("Update oder CancelUpdate ohne AddNew oder Edit."));
    QCOMPARE_ERROR(rs.CancelUpdate(), 3020);
    rs.Edit();
    rs.setValue(QStringLiteral("Betreff"), QStringLiteral("x"));
    QCOMPARE(rs.value(QStringLiteral("Betreff")).toString(), QStringLiteral("x"));
    rs.MoveNext();   // moving drops the edit
    QCOMPARE(rs.EditMode(), int(dbEditNone));
    rs.MovePrevious();
    QCOMPARE(rs.value(QStringLiteral("Betreff")).toString(), QStringLiteral("Miete"));
}

void tst_recordset::updateThroughJoinQuery()
{
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    Recordset c = rs.Clone();
    c.MoveFirst();
    QVERIFY(rs.Fields(QStringLiteral("Betreff")).DataUpdatable());
    QVERIFY(!rs.Fields(QStringLiteral("Konto")).DataUpdatable());
    rs.Edit();
    QCOMPARE(rs.EditMode(), int(dbEditInProgress));
    QCOMPARE_ERROR(rs.setValue(QStringLiteral("Konto"), QStringLiteral("Sparbuch")), 3164);
    QCOMPARE(ErrorTextOf([&] { rs.setValue(QStringLiteral("Doppelt"), 1); }).left(36),
             QStringLiteral("Feld kann nicht aktualisiert werden."));
    rs.setValue(QStringLiteral("Betreff"), QStringLiteral("Miete März"));
    rs.setValue(QStringLiteral("KontoID"), 2);
    rs.setValue(QStringLiteral("Betrag"), 1.23456);
    rs.setValue(QStringLiteral("Belegdatum"), QDate(2004, 1, 6));
    rs.Update();
    QCOMPARE(rs.EditMode(), int(dbEditNone));
    QCOMPARE(SqlValue(f.db, QStringLiteral("SELECT Betreff || '|' || Betrag || '|' || Belegdatum FROM tblBeleg WHERE BelegID = 1")),
             QStringLiteral("Miete März|1.2346|2004-01-06"));
    // The row is read again through the query: the lookup text follows the new key.
    QCOMPARE(rs.value(QStringLiteral("Konto")).toString(), QStringLiteral("Kasse"));
    QCOMPARE(c.value(QStringLiteral("Betreff")).toString(), QStringLiteral("Miete März"));
    QCOMPARE(c.value(QStringLiteral("Doppelt")).toDouble(), 2.4692);
    QCOMPARE(rs.LastModified(), rs.Bookmark());
}

void tst_recordset::updateWritesEveryTableOrNone()
{
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(QStringLiteral(
        "SELECT tblBeleg.BelegID, tblBeleg.Betreff, tblKonto.KontoID AS KID, tblKonto.Konto, tblKonto.Kurz "
        "FROM tblBeleg INNER JOIN tblKonto ON tblKonto.KontoID = tblBeleg.KontoID ORDER BY tblBeleg.BelegID"));
    QVERIFY(rs.Fields(QStringLiteral("Konto")).DataUpdatable());   // its table's key is selected
    rs.Edit();
    rs.setValue(QStringLiteral("Betreff"), QStringLiteral("Pacht"));
    rs.setValue(QStringLiteral("Kurz"), QStringLiteral("K"));   // taken by another account
    QCOMPARE_ERROR(rs.Update(), 3022);
    QCOMPARE(SqlValue(f.db, QStringLiteral("SELECT Betreff FROM tblBeleg WHERE BelegID = 1")), QStringLiteral("Miete"));
    rs.setValue(QStringLiteral("Kurz"), QStringLiteral("BK"));
    rs.setValue(QStringLiteral("Konto"), QStringLiteral("Bankkonto"));
    rs.Update();
    QCOMPARE(SqlValue(f.db, QStringLiteral("SELECT Betreff FROM tblBeleg WHERE BelegID = 1")), QStringLiteral("Pacht"));
    QCOMPARE(SqlValue(f.db, QStringLiteral("SELECT Konto || Kurz FROM tblKonto WHERE KontoID = 1")), QStringLiteral("BankkontoBK"));
}

void tst_recordset::addedRowStaysVisibleUntilRequery()
{
    DbFixture f;
    QueryDef q = f.db.QueryDefs(QStringLiteral("qryBeleg_KontoParam"));
    q.Parameters(QStringLiteral("SelectedKontoID")) = 1;
    q.Parameters(QStringLiteral("StartDatumParam")) = QStringLiteral("1.1.2004");
    Recordset rs = q.OpenRecordset();
    Recordset c = rs.Clone();
    rs.MoveNext();
    rs.AddNew();
    QCOMPARE(rs.EditMode(), int(dbEditAdd));
    QVERIFY(!rs.value(QStringLiteral("Betreff")).isValid());
    rs.setValue(QStringLiteral("Betreff"), QStringLiteral("Neu"));
    rs.setValue(QStringLiteral("KontoID"), 2);   // outside the query's condition
    rs.Update();
    QCOMPARE(rs.value(QStringLiteral("BelegID")).toInt(), 3);   // back on the row current before AddNew
    QCOMPARE(rs.RecordCount(), 4);
    QCOMPARE(KeysOf(c), QList<qint64>({1, 3, 6, 8}));
    rs.setBookmark(rs.LastModified());
    QCOMPARE(rs.value(QStringLiteral("BelegID")).toInt(), 8);
    QCOMPARE(rs.value(QStringLiteral("KontoID")).toInt(), 2);
    QCOMPARE(rs.AbsolutePosition(), 3);
    // Defaults of the table apply to fields not set.
    QCOMPARE(SqlValue(f.db, QStringLiteral("SELECT Betrag || '/' || Erledigt FROM tblBeleg WHERE BelegID = 8")), QStringLiteral("0/0"));
    // A field of a joined table cannot be given in a new row; a cancelled one leaves nothing.
    Recordset joined = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    joined.AddNew();
    QCOMPARE_ERROR(joined.setValue(QStringLiteral("Konto"), QStringLiteral("x")), 3164);
    joined.CancelUpdate();
    QCOMPARE(joined.RecordCount(), 8);
    rs.Requery();
    QCOMPARE(KeysOf(rs), QList<qint64>({1, 3, 6}));
    QCOMPARE(c.RecordCount(), 4);
}

void tst_recordset::deleteThroughOneCloneVanishesFromOthers()
{
    DbFixture f;
    Recordset rs = OnKey(f.db.OpenRecordset(QStringLiteral("qryBeleg")), 3);
    Recordset c = rs.Clone();
    c.setBookmark(rs.Bookmark());
    const QByteArray mark = rs.Bookmark();
    rs.Delete();
    QCOMPARE(rs.RecordCount(), 6);
    QCOMPARE(c.RecordCount(), 6);
    QCOMPARE_ERROR(c.value(0), 3167);
    QCOMPARE(ErrorTextOf([&] { rs.value(0); }), QStringLiteral("Datensatz ist gelöscht."));
    QCOMPARE_ERROR(rs.Delete(), 3167);
    QCOMPARE_ERROR(rs.Edit(), 3167);
    QCOMPARE(rs.AbsolutePosition(), -1);
    c.MoveNext();
    QCOMPARE(c.value(QStringLiteral("BelegID")).toInt(), 4);
    QCOMPARE(c.AbsolutePosition(), 2);
    rs.MovePrevious();
    QCOMPARE(rs.value(QStringLiteral("BelegID")).toInt(), 2);
    QCOMPARE(KeysOf(c), QList<qint64>({1, 2, 4, 5, 6, 7}));
    Recordset other = c.Clone();
    other.setBookmark(mark);
    QCOMPARE_ERROR(other.value(0), 3167);
    QCOMPARE(SqlValue(f.db, QStringLiteral("SELECT count(*) FROM tblBeleg WHERE BelegID = 3")), QStringLiteral("0"));
    // Dependents go with their parent.
    OnKey(rs, 1).Delete();
    QCOMPARE(SqlValue(f.db, QStringLiteral("SELECT count(*) FROM tblPosten")), QStringLiteral("0"));
    // Positions skip every deleted row, whichever order they were deleted in.
    OnKey(rs, 7).Delete();
    const QList<qint64> left{2, 4, 5, 6};
    for (int i = 0; i < left.size(); ++i) {
        c.setAbsolutePosition(i);
        QCOMPARE(c.value(QStringLiteral("BelegID")).toLongLong(), left.at(i));
        QCOMPARE(c.AbsolutePosition(), qint64(i));
    }
}

// Deleting the rows of a set one after another, as the overview's "Löschen"
// does, reads no page of rows again after each delete (only the page of a
// row another connection touched, to tell whether it is gone); a row that
// another connection deleted still refuses with 3167 and the run goes on.
void tst_recordset::deletingRowAfterRowReadsNoPage_data()
{
    QTest::addColumn<QString>("meanwhile");   // run on a second connection first
    QTest::addColumn<QList<qint64>>("refused");
    QTest::newRow("nothing") << QString() << QList<qint64>{};
    QTest::newRow("a row deleted") << "DELETE FROM tblBeleg WHERE BelegID = 40" << QList<qint64>{40};
    // Rows read from a set go on being its rows when changed: deleted all the same.
    QTest::newRow("a row changed") << "UPDATE tblBeleg SET Belegdatum = '2005-01-01' WHERE BelegID = 41"
                                   << QList<qint64>{};
}

void tst_recordset::deletingRowAfterRowReadsNoPage()
{
    QFETCH(QString, meanwhile);
    QFETCH(QList<qint64>, refused);
    DbFixture f;
    f.db.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 293) "
        "INSERT INTO tblBeleg (KontoID, Betreff, Belegdatum) SELECT i % 4, 'x', '2004-07-01' FROM n"));
    f.db.Execute(QStringLiteral("INSERT INTO tblPosten (BelegID, Text) SELECT BelegID, 'p' FROM tblBeleg WHERE BelegID % 3 = 0"));
    Recordset rs = f.db.OpenRecordset(QStringLiteral("SELECT * FROM qryBeleg WHERE Belegdatum < '2005-01-01'"));
    QCOMPARE(rs.RecordCount(), 300);
    const QList<qint64> keys = KeysOf(rs);
    if (!meanwhile.isEmpty()) {
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(f.path.toUtf8().constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, meanwhile.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    }
    int pageReads = 0;
    const auto traced = [](unsigned, void* count, void* st, void*) {
        if (QByteArray(sqlite3_sql(static_cast<sqlite3_stmt*>(st))).contains("SELECT \"__q\".*"))
            ++*static_cast<int*>(count);
        return 0;
    };
    sqlite3_trace_v2(f.db.handle(), SQLITE_TRACE_STMT, traced, &pageReads);
    QList<qint64> failed;
    f.db.BeginTrans();
    int slot = 0;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext(), ++slot) {
        if (ErrorOf([&] { rs.Delete(); }) == 3167)
            failed << keys[slot];
    }
    f.db.CommitTrans();
    sqlite3_trace_v2(f.db.handle(), 0, nullptr, nullptr);
    // The page of the row the other connection touched only.
    QVERIFY2(pageReads <= (meanwhile.isEmpty() ? 0 : 1), qPrintable(QString::number(pageReads)));
    QCOMPARE(failed, refused);
    QCOMPARE(SqlValue(f.db, QStringLiteral("SELECT count(*) FROM tblBeleg")), QStringLiteral("0"));
    QCOMPARE(SqlValue(f.db, QStringLiteral("SELECT count(*) FROM tblPosten")), QStringLiteral("0"));
    QCOMPARE(rs.RecordCount(), refused.size());   // a refused row stays in the set
}

void tst_recordset::constraintErrors_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("duplicate") << "tblKonto" << false << "Kurz" << QVariant(QStringLiteral("K")) << 3022 << "Die von Ihnen";
    QTest::newRow("required") << "tblKonto" << false << "Konto" << QVariant() << 3314
                              << "Das Feld 'Konto' kann keinen Nullwert enthalten.";
    QTest::newRow("reference") << "tblPosten" << true << "BelegID" << QVariant(999) << 3201 << "Der Datensatz kann nicht";
}

void tst_recordset::constraintErrors()
{
    QFETCH(QString, source);
    QFETCH(bool, add);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(int, number);
    QFETCH(QString, text);
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(source);
    const qint64 count = rs.RecordCount();
    add ? rs.AddNew() : rs.Edit();
    rs.setValue(field, value);
    QCOMPARE_ERROR(rs.Update(), number);
    QVERIFY(ErrorTextOf([&] { rs.Update(); }).startsWith(text));
    QCOMPARE(rs.EditMode(), add ? int(dbEditAdd) : int(dbEditInProgress));
    rs.CancelUpdate();
    QCOMPARE(rs.RecordCount(), count);
    QCOMPARE(f.db.OpenRecordset(source).RecordCount(), count);
}

void tst_recordset::textsHeldToTheirFields_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<int>("before");   // characters the row holds in Nachname (TEXT(50)), written by SQL; -1: none
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stored");
    const QString laugh = QString::fromUtf8("\xF0\x9F\x98\x82");   // one character, two UTF-16 units
    QTest::newRow("new row, 50") << true << -1 << QString(50, QLatin1Char('a')) << true;
    QTest::newRow("new row, 51") << true << -1 << QString(51, QLatin1Char('a')) << false;
    QTest::newRow("new row, 300 umlauts") << true << -1 << QStringLiteral("Ä").repeated(300) << false;
    QTest::newRow("new row, 50 characters beyond the first plane") << true << -1 << laugh.repeated(50) << true;
    QTest::newRow("new row, 51 characters beyond the first plane") << true << -1 << laugh.repeated(51) << false;
    QTest::newRow("edited row, 51") << false << 5 << QString(51, QLatin1Char('b')) << false;
    QTest::newRow("edited row holding 60, kept at 60") << false << 60 << QString(60, QLatin1Char('b')) << true;
    QTest::newRow("edited row holding 60, cut to 55") << false << 60 << QString(55, QLatin1Char('b')) << true;
    QTest::newRow("edited row holding 60, grown to 61") << false << 60 << QString(61, QLatin1Char('b')) << false;
}

// A text longer than its field is refused with the field's name and size,
// nothing written, the edit still open; the bound that counts is the
// characters, not the UTF-16 units. A text a row already holds beyond its
// field (written by another program) may be written again as long as it is
// or shorter.
void tst_recordset::textsHeldToTheirFields()
{
    QFETCH(bool, add);
    QFETCH(int, before);
    QFETCH(QString, text);
    QFETCH(bool, stored);
    DbFixture f;
    if (before >= 0)
        f.db.Execute(QStringLiteral("UPDATE tblBeleg SET Nachname = '%1' WHERE BelegID = 2").arg(QString(before, QLatin1Char('w'))));
    Recordset rs = f.db.OpenRecordset(QStringLiteral("SELECT BelegID, Nachname FROM tblBeleg ORDER BY BelegID"));
    const qint64 count = rs.RecordCount();
    const QString old = SqlValue(f.db, QStringLiteral("SELECT Nachname FROM tblBeleg WHERE BelegID = 2"));
    if (add) {
        rs.AddNew();
    } else {
        rs.FindFirst(QStringLiteral("BelegID = 2"));
        rs.Edit();
    }
    rs.setValue(QStringLiteral("Nachname"), text);
    if (stored) {
        rs.Update();
        QCOMPARE(SqlValue(f.db, add ? QStringLiteral("SELECT Nachname FROM tblBeleg ORDER BY BelegID DESC LIMIT 1")
                                    : QStringLiteral("SELECT Nachname FROM tblBeleg WHERE BelegID = 2")),
                 text);
        return;
    }
    QCOMPARE(ErrorTextOf([&] { rs.Update(); }), QStringLiteral("Der Text im Feld „Nachname“ ist länger als 50 Zeichen."));
    QCOMPARE_ERROR(rs.Update(), 3163);
    QCOMPARE(rs.EditMode(), add ? int(dbEditAdd) : int(dbEditInProgress));
    rs.CancelUpdate();
    QCOMPARE(f.db.OpenRecordset(QStringLiteral("tblBeleg")).RecordCount(), count);
    QCOMPARE(SqlValue(f.db, QStringLiteral("SELECT Nachname FROM tblBeleg WHERE BelegID = 2")), old);
}

void tst_recordset::setsWithoutKeyAreReadOnly_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("rows");
    QTest::newRow("distinct") << "qryKontenBenutzt" << int(dbOpenDynaset) << 0 << 3;
    QTest::newRow("snapshot") << "qryBeleg" << int(dbOpenSnapshot) << 0 << 7;
    QTest::newRow("read-only option") << "qryBeleg" << int(dbOpenDynaset) << int(dbReadOnly) << 7;
    QTest::newRow("join repeating the key") << "SELECT tblBeleg.BelegID, tblPosten.Text FROM tblBeleg "
                                               "LEFT JOIN tblPosten ON tblPosten.BelegID = tblBeleg.BelegID"
                                            << int(dbOpenDynaset) << 0 << 8;
    QTest::newRow("group by") << "SELECT KontoID, sum(Betrag) AS Summe FROM tblBeleg GROUP BY KontoID"
                              << int(dbOpenDynaset) << 0 << 4;
}

void tst_recordset::setsWithoutKeyAreReadOnly()
{
    QFETCH(QString, source);
    QFETCH(int, type);
    QFETCH(int, options);
    QFETCH(int, rows);
    DbFixture f;
    f.db.Execute(QStringLiteral("INSERT INTO tblPosten (BelegID, Text) VALUES (1, 'Februar')"));
    Recordset rs = f.db.OpenRecordset(source, type, options);
    QCOMPARE(rs.RecordCount(), rows);
    QVERIFY(!rs.Updatable());
    QCOMPARE_ERROR(rs.Edit(), 3027);
    QCOMPARE_ERROR(rs.AddNew(), 3027);
    QCOMPARE(ErrorTextOf([&] { rs.Delete(); }),
             QStringLiteral("Aktualisieren nicht möglich. Datenbank oder Objekt ist schreibgeschützt."));
    // Held rows move, find and clone like any other set.
    rs.MoveLast();
    Recordset c = rs.Clone();
    c.setBookmark(rs.Bookmark());
    QCOMPARE(c.AbsolutePosition(), rows - 1);
    QCOMPARE(c.value(0), rs.value(0));
}

void tst_recordset::find_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("criteria");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("found");   // 0: no match, the current row stays
    struct Row {
        const char* name;
        const char* criteria;
        const char* kind;
        qint64 start;
        qint64 found;
    };
    const Row rows[] = {
        {"key", "BelegID = 5", "first", 1, 5},
        {"two conditions", "KontoID = 1 and Betrag > 100", "first", 7, 1},
        {"next of two", "KontoID = 1 and Betrag > 100", "next", 1, 6},
        {"next past the last match", "KontoID = 1 and Betrag > 100", "next", 6, 0},
        {"apostrophe", "Nachname = 'O''Brien'", "first", 1, 2},
        {"date", "Belegdatum >= #3/1/2004#", "first", 7, 3},
        {"date last", "Belegdatum >= #3/1/2004#", "last", 1, 7},
        {"date previous", "Belegdatum >= #3/1/2004#", "previous", 7, 6},
        {"previous at the start", "BelegID > 0", "previous", 1, 0},
        {"umlaut like", "Nachname Like '*ü*'", "first", 1, 3},
        {"null", "IsNull(Nachname)", "first", 1, 4},
        {"lookup text", "Konto = 'Kasse'", "last", 1, 5},
        {"no match", "Betreff = 'Gibt es nicht'", "first", 4, 0},
    };
    for (int type : {int(dbOpenDynaset), int(dbOpenSnapshot)}) {
        for (const Row& r : rows) {
            QTest::newRow(QByteArray(type == dbOpenDynaset ? "dynaset " : "snapshot ") + r.name)
                << type << QString::fromUtf8(r.criteria) << QString::fromLatin1(r.kind) << r.start << r.found;
        }
    }
}

void tst_recordset::find()
{
    QFETCH(int, type);
    QFETCH(QString, criteria);
    QFETCH(QString, kind);
    QFETCH(qint64, start);
    QFETCH(qint64, found);
    DbFixture f;
    Recordset rs = OnKey(f.db.OpenRecordset(QStringLiteral("qryBeleg"), type), start);
    if (kind == QLatin1String("first"))
        rs.FindFirst(criteria);
    else if (kind == QLatin1String("next"))
        rs.FindNext(criteria);
    else if (kind == QLatin1String("previous"))
        rs.FindPrevious(criteria);
    else
        rs.FindLast(criteria);
    QCOMPARE(rs.NoMatch(), found == 0);
    QCOMPARE(rs.value(QStringLiteral("BelegID")).toLongLong(), found ? found : start);
}

void tst_recordset::findErrorsAndAddedRows()
{
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    QCOMPARE_ERROR(rs.FindFirst(QStringLiteral("BelegID = = 3")), 3075);
    QVERIFY(ErrorTextOf([&] { rs.FindFirst(QStringLiteral("BelegID = = 3")); })
                .startsWith(QStringLiteral("Syntaxfehler in Abfrageausdruck 'BelegID = = 3'.")));
    QCOMPARE_ERROR(rs.FindFirst(QStringLiteral("Unbekannt = 3")), 3070);

    // A row added through the set is found although the query would not select it.
    QueryDef q = f.db.QueryDefs(QStringLiteral("qryBeleg_KontoParam"));
    q.Parameters(QStringLiteral("SelectedKontoID")) = 1;
    q.Parameters(QStringLiteral("StartDatumParam")) = QDate(2004, 1, 1);
    Recordset p = q.OpenRecordset();
    p.AddNew();
    p.setValue(QStringLiteral("Betreff"), QStringLiteral("O'Neu"));
    p.setValue(QStringLiteral("KontoID"), 3);
    p.Update();
    p.FindFirst(QStringLiteral("Betreff = 'O''Neu'"));
    QVERIFY(!p.NoMatch());
    QCOMPARE(p.value(QStringLiteral("BelegID")).toInt(), 8);
    p.FindPrevious(QStringLiteral("KontoID = 3"));
    QVERIFY(p.NoMatch());
}

void tst_recordset::filterAndSort()
{
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    rs.setFilter(QStringLiteral("KontoID = 1"));
    Recordset bank = rs.OpenRecordset();
    QCOMPARE(KeysOf(bank), QList<qint64>({1, 3, 6}));   // order of the query kept
    QCOMPARE(KeysOf(rs).size(), 7);                      // the filter acts only on the new set
    bank.setFilter(QStringLiteral("Betrag < 100"));
    QCOMPARE(KeysOf(bank.OpenRecordset()), QList<qint64>({3}));   // filters stack
    bank.setFilter(QString());
    bank.setSort(QStringLiteral("Betrag DESC"));
    Recordset sorted = bank.OpenRecordset();
    QCOMPARE(KeysOf(sorted), QList<qint64>({1, 6, 3}));
    QCOMPARE(sorted.Type(), int(dbOpenDynaset));
    // Still editable: the base table's key is known through the filter.
    sorted.MoveLast();
    sorted.Edit();
    sorted.setValue(QStringLiteral("Betreff"), QStringLiteral("Strom 2004"));
    sorted.Update();
    QCOMPARE(SqlValue(f.db, QStringLiteral("SELECT Betreff FROM tblBeleg WHERE BelegID = 3")), QStringLiteral("Strom 2004"));

    const QList<QPair<QString, QList<qint64>>> filters = {
        {QStringLiteral("Belegdatum < #3/1/2004#"), {1, 2}},
        {QStringLiteral("Nachname Like '*ärg*'"), {6}},
        {QStringLiteral("Nachname Like 'm*'"), {1, 3}},
        {QStringLiteral("Konto = \"Überweisung\""), {4}},
        {QStringLiteral("Erledigt = True"), {1, 4}},
    };
    for (const auto& [filter, keys] : filters) {
        rs.setFilter(filter);
        QCOMPARE(KeysOf(rs.OpenRecordset()), keys);
    }
    rs.setFilter(QStringLiteral("KontoID ="));
    QCOMPARE_ERROR(rs.OpenRecordset(), 3075);
    Recordset snap = f.db.OpenRecordset(QStringLiteral("qryBeleg"), dbOpenSnapshot);
    snap.setSort(QStringLiteral("BelegID DESC"));
    QCOMPARE(snap.OpenRecordset().Type(), int(dbOpenSnapshot));
    QCOMPARE(KeysOf(snap.OpenRecordset()).first(), 7);
}

// Sort, Filter and Find compare the text columns the German way: case
// ignored, umlauts with their base letter (keys by Belegdatum: 1 Meier,
// 2 O'Brien, 3 MÜLLER, 4 Null, 5 "", 6 Ärger, 7 Zander).
void tst_recordset::textComparesGerman_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("keys");
    QTest::newRow("sort") << "sort" << "Nachname" << QList<qint64>{4, 5, 6, 1, 3, 2, 7};
    QTest::newRow("sort descending") << "sort" << "[Nachname] DESC, BelegID" << QList<qint64>{7, 2, 3, 1, 6, 5, 4};
    QTest::newRow("sort by two") << "sort" << "Konto, Nachname DESC" << QList<qint64>{7, 3, 1, 6, 2, 5, 4};
    QTest::newRow("equal, case ignored") << "filter" << "Nachname = 'müller'" << QList<qint64>{3};
    QTest::newRow("greater") << "filter" << "Nachname > 'N'" << QList<qint64>{2, 7};
    QTest::newRow("between") << "filter" << "Nachname Between 'a' And 'b'" << QList<qint64>{6};
    QTest::newRow("in a list") << "filter" << "[Nachname] In ('ÄRGER', 'zander')" << QList<qint64>{6, 7};
    QTest::newRow("numbers untouched") << "filter" << "Betrag > 100 And Nachname <> 'x'" << QList<qint64>{1, 6};
    QTest::newRow("find") << "find" << "Nachname = 'ärger'" << QList<qint64>{6};
    QTest::newRow("find from the start") << "find" << "Nachname >= 'MUELLER' And Nachname < 'N'" << QList<qint64>{3};
}

void tst_recordset::textComparesGerman()
{
    QFETCH(QString, what);
    QFETCH(QString, text);
    QFETCH(QList<qint64>, keys);
    DbFixture f;
    for (int type : {int(dbOpenDynaset), int(dbOpenSnapshot)}) {
        Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"), type);
        if (what == QLatin1String("find")) {
            rs.FindFirst(text);
            QVERIFY(!rs.NoMatch());
            QCOMPARE(QList<qint64>{rs.value(QStringLiteral("BelegID")).toLongLong()}, keys);
            continue;
        }
        if (what == QLatin1String("sort"))
            rs.setSort(text);
        else
            rs.setFilter(text);
        QCOMPARE(KeysOf(rs.OpenRecordset()), keys);
    }
}

namespace {

// The values of a column in the order of the set.
QVariantList ColumnOf(const Recordset& rs, const QString& field)
{
    QVariantList values;
    Recordset c = rs.Clone();
    if (c.RecordCount() == 0)
        return values;
    for (c.MoveFirst(); !c.IsEOF(); c.MoveNext())
        values << c.value(field);
    return values;
}

} // namespace

// A dynaset sorted by one column orders its keys itself; it gives the rows
// in the order the database gives a snapshot with the same sort: Null first,
// text the German way (base letters, then accents, case aside), numbers and
// dates by value, both ways round, also sorted again.
void tst_recordset::sortByOneColumnAsTheDatabaseSorts_data()
{
    QTest::addColumn<QString>("sort");
    for (const char* field : {"Nachname", "Betreff", "Konto", "Betrag", "Belegdatum", "Erledigt", "KontoID", "BelegID", "Doppelt"}) {
        QTest::newRow(field) << QString::fromLatin1(field);
        QTest::newRow(qPrintable(QStringLiteral("%1 DESC").arg(QLatin1String(field))))
            << QStringLiteral("[%1] DESC").arg(QLatin1String(field));
    }
    QTest::newRow("collated") << QStringLiteral("Nachname COLLATE DE DESC");
    QTest::newRow("two columns") << QStringLiteral("Konto, Nachname DESC");
}

void tst_recordset::sortByOneColumnAsTheDatabaseSorts()
{
    QFETCH(QString, sort);
    DbFixture f;
    f.db.Execute(QStringLiteral(
        "INSERT INTO tblBeleg (KontoID, Betreff, Betrag, Belegdatum, Nachname) VALUES "
        "(2, 'apfel', NULL, NULL, 'Straße'), (3, 'Äpfel', -4, '2003-12-31', 'Strasse'), (1, 'Apfel', 0.5, "
        "'2004-02-10', 'STRASSEN'), (2, 'Zucker', 7.8, '2004-02-10', 'Ölmann'), (1, 'ärger', 12, '2005-01-01', 'oelmann'),"
        "(2, 'Œuvre', 3, '2004-01-01', 'Øre'), (3, 'ß', 2, '2004-01-02', 'Ørsted')"));
    const QString field = sort.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char(','));
    Recordset snapshot = f.db.OpenRecordset(QStringLiteral("qryBeleg"), dbOpenSnapshot);
    snapshot.setSort(sort);
    const QVariantList expected = ColumnOf(snapshot.OpenRecordset(), field);
    QCOMPARE(expected.size(), 14);
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    rs.setSort(sort);
    Recordset sorted = rs.OpenRecordset();
    QCOMPARE(ColumnOf(sorted, field), expected);
    QCOMPARE(sorted.Type(), int(dbOpenDynaset));
    // Sorted again: the same order, after a sort by another column too.
    sorted.setSort(QStringLiteral("Betreff DESC"));
    Recordset other = sorted.OpenRecordset();
    other.setSort(sort);
    QCOMPARE(ColumnOf(other.OpenRecordset(), field), expected);
    sorted.Requery();
    QCOMPARE(ColumnOf(sorted, field), expected);
}

// A set sorted by one column is still edited through its base table and a
// Requery sees the change in its place.
void tst_recordset::sortByOneColumnStaysAfterChanges()
{
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    rs.setSort(QStringLiteral("[Nachname] DESC"));
    Recordset sorted = rs.OpenRecordset();
    QCOMPARE(KeysOf(sorted), QList<qint64>({7, 2, 3, 1, 6, 5, 4}));
    sorted.FindFirst(QStringLiteral("BelegID = 6"));
    sorted.Edit();
    sorted.setValue(QStringLiteral("Nachname"), QStringLiteral("Zypresse"));
    sorted.Update();
    QCOMPARE(sorted.value(QStringLiteral("Nachname")).toString(), QStringLiteral("Zypresse"));
    sorted.AddNew();
    sorted.setValue(QStringLiteral("Nachname"), QStringLiteral("Nagel"));
    sorted.setValue(QStringLiteral("Belegdatum"), QDate(2004, 7, 1));
    sorted.Update();
    QCOMPARE(KeysOf(sorted), QList<qint64>({7, 2, 3, 1, 6, 5, 4, 8}));   // added at the end until requeried
    sorted.Requery();
    QCOMPARE(KeysOf(sorted), QList<qint64>({6, 7, 2, 8, 3, 1, 5, 4}));
}

// A set sorted by one column keeps what it learnt for the next sort of the
// same rows; any change of the data in between, made here or through another
// connection, is seen by that next sort.
void tst_recordset::sortAfterAChangeSeesIt_data()
{
    QTest::addColumn<QString>("firstSort");   // "" sorts the set as opened
    QTest::addColumn<QString>("change");      // "edit": through the sorted set
    QTest::addColumn<bool>("elsewhere");
    const QString update = QStringLiteral("UPDATE tblBeleg SET Nachname = 'Aaron' WHERE BelegID = 7");
    const QString insert = QStringLiteral("INSERT INTO tblBeleg (Betreff, Belegdatum, Nachname) VALUES ('Neu', '2004-02-01', 'Nagel')");
    const QString remove = QStringLiteral("DELETE FROM tblBeleg WHERE BelegID = 3");
    for (const char* first : {"", "Nachname", "Betreff"}) {
        const QByteArray name = QByteArray(*first ? first : "unsorted") + ", ";
        QTest::newRow(name + "nothing changed") << first << QString() << false;
        QTest::newRow(name + "updated here") << first << update << false;
        QTest::newRow(name + "added here") << first << insert << false;
        QTest::newRow(name + "deleted here") << first << remove << false;
        QTest::newRow(name + "updated elsewhere") << first << update << true;
        QTest::newRow(name + "added elsewhere") << first << insert << true;
        QTest::newRow(name + "deleted elsewhere") << first << remove << true;
        QTest::newRow(name + "edited in the set") << first << QStringLiteral("edit") << false;
    }
}

void tst_recordset::sortAfterAChangeSeesIt()
{
    QFETCH(QString, firstSort);
    QFETCH(QString, change);
    QFETCH(bool, elsewhere);
    DbFixture f;
    Recordset shown = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    if (!firstSort.isEmpty()) {
        shown.setSort(firstSort);
        shown = shown.OpenRecordset();
        QCOMPARE(shown.RecordCount(), 7);
    }
    if (change == QLatin1String("edit")) {
        shown.FindFirst(QStringLiteral("BelegID = 7"));
        shown.Edit();
        shown.setValue(QStringLiteral("Nachname"), QStringLiteral("Aaron"));
        shown.Update();
    } else if (elsewhere) {
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open_v2(f.path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const int rc = sqlite3_exec(other, change.toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(rc, SQLITE_OK);
    } else if (!change.isEmpty()) {
        f.db.Execute(change);
    }
    Recordset expected = f.db.OpenRecordset(QStringLiteral("qryBeleg"), dbOpenSnapshot);
    for (const QString& sort : {QStringLiteral("[Nachname] DESC"), QStringLiteral("Nachname")}) {
        shown.setSort(sort);
        const Recordset sorted = shown.OpenRecordset();
        expected.setSort(sort);
        QCOMPARE(KeysOf(sorted), KeysOf(expected.OpenRecordset()));
        QCOMPARE(sorted.Type(), int(dbOpenDynaset));
    }
}

// Many texts sorted by one column come in the database's German order with
// equal ones in the rows' order, both ways round: texts that hardly repeat
// (numbers of vouchers), the same text in other letter cases, long texts
// alike in their first letters, umlauts and ß, a letter that folds to a
// plain one. The rows are read from their table where the set reads that
// table alone, else as the set reads them (a filter, a second copy of the
// table joined in).
void tst_recordset::sortOfManyTextsAsTheDatabaseSorts_data()
{
    QTest::addColumn<QString>("base");
    QTest::newRow("joins dropped") << QStringLiteral("SELECT * FROM qryBeleg");
    QTest::newRow("filtered") << QStringLiteral("SELECT * FROM qryBeleg WHERE KontoID <> 2 OR KontoID IS NULL");
    QTest::newRow("next row joined")
        << QStringLiteral("SELECT tblBeleg.BelegID, tblBeleg.Belegdatum, Folgende.Nachname FROM tblBeleg LEFT JOIN "
                          "tblBeleg AS Folgende ON Folgende.BelegID = tblBeleg.BelegID + 1 "
                          "ORDER BY tblBeleg.Belegdatum, tblBeleg.BelegID");
}

void tst_recordset::sortOfManyTextsAsTheDatabaseSorts()
{
    QFETCH(QString, base);
    DbFixture f;
    f.db.Execute(QString::fromUtf8(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
        "INSERT INTO tblBeleg (KontoID, Betreff, Belegdatum, Nachname) "
        "SELECT i % 3, 'x', date('2004-01-01', '+' || ((i * 7919) % 365) || ' days'), CASE i % 10 "
        "WHEN 0 THEN NULL "
        "WHEN 1 THEN upper(printf('Beleg-%05d', i - 3)) "
        "WHEN 2 THEN printf('Abrechnungsnummer %06d', (i * 37) % 100000) "
        "WHEN 3 THEN printf('Abrechnungsnummer Ä%05d', i) "
        "WHEN 4 THEN printf('Straße %d', i / 10) "
        "WHEN 5 THEN printf('STRASSE %d', i / 10 - 1) "
        "WHEN 6 THEN char(8490) || printf('elvin %d', i) "
        "WHEN 7 THEN printf('kelvin %d', i - 1) "
        "WHEN 8 THEN printf('Beleg-%05d', i) "
        "ELSE printf('Beleg-%05d', i - 1) END FROM n"));
    Recordset rs = f.db.OpenRecordset(base);
    QVERIFY(rs.RecordCount() > 3000);
    for (const char* way : {"", " DESC"}) {
        rs.setSort(QStringLiteral("Nachname") + QLatin1String(way));
        const Recordset sorted = rs.OpenRecordset();
        QCOMPARE(sorted.Type(), int(dbOpenDynaset));
        const Recordset expected = f.db.OpenRecordset(QStringLiteral("SELECT BelegID FROM (") + base
                                                          + QStringLiteral(") ORDER BY Nachname COLLATE DE")
                                                          + QLatin1String(way) + QStringLiteral(", Belegdatum, BelegID"),
                                                      dbOpenSnapshot);
        QCOMPARE(KeysOf(sorted), KeysOf(expected));
    }
}

// A set of many rows (its keys read as they are needed) sorted by one column
// gives the order and values this connection sees: changes of its open
// transaction, a change committed elsewhere while the set's keys were still
// being read, a change written here in between; ties, Null, both ways.
void tst_recordset::sortOfManyRowsSeesWhatThisConnectionSees_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("nothing changed") << QString();
    QTest::newRow("open transaction") << QStringLiteral("transaction");
    QTest::newRow("committed elsewhere") << QStringLiteral("elsewhere");
    QTest::newRow("written here") << QStringLiteral("here");
}

void tst_recordset::sortOfManyRowsSeesWhatThisConnectionSees()
{
    QFETCH(QString, when);
    DbFixture f;
    f.db.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO tblBeleg (KontoID, Betreff, Belegdatum, Nachname) "
        "SELECT i % 3, 'x', date('2004-01-01', '+' || ((i * 7919) % 365) || ' days'), "
        "CASE i % 5 WHEN 0 THEN NULL ELSE printf('Name %d', (i * 13) % 700) END FROM n"));
    // The changed rows all get one name and one date: among them the new
    // dates decide, and a value read before the change sorts them elsewhere.
    const QString change = QStringLiteral("UPDATE tblBeleg SET Nachname = 'Name 350', Belegdatum = '2003-06-01' "
                                          "WHERE BelegID % 7 = 0");
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    QCOMPARE(rs.RecordCount(), 3007);
    if (when == QLatin1String("transaction")) {
        f.db.BeginTrans();
        f.db.Execute(change);
    } else if (when == QLatin1String("elsewhere")) {
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open_v2(f.path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const int rc = sqlite3_exec(other, change.toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(rc, SQLITE_OK);
    } else if (when == QLatin1String("here")) {
        f.db.Execute(change);
    }
    for (const char* way : {"", " DESC"}) {
        rs.setSort(QStringLiteral("Nachname") + QLatin1String(way));
        const Recordset sorted = rs.OpenRecordset();
        QCOMPARE(sorted.Type(), int(dbOpenDynaset));
        const QList<qint64> keys = KeysOf(sorted);
        const Recordset expected = f.db.OpenRecordset(QStringLiteral("SELECT BelegID, Nachname FROM qryBeleg ORDER BY "
                                                                     "Nachname COLLATE DE")
                                                          + QLatin1String(way) + QStringLiteral(", Belegdatum, BelegID"),
                                                      dbOpenSnapshot);
        QCOMPARE(keys, KeysOf(expected));
        QCOMPARE(ColumnOf(sorted, QStringLiteral("Nachname")), ColumnOf(expected, QStringLiteral("Nachname")));
    }
    if (when == QLatin1String("transaction"))
        f.db.Rollback();
}

// A large table sorted by one of its columns is read in ranges of its keys
// at once: the order is still the database's, both ways, with every kind of
// value in one column (Null, whole and broken numbers, texts in German
// order, binary data; the same values in every range), keys far apart at
// both ends of their whole range and crowded at the low end (the ranges are
// of like span, not of like count).
void tst_recordset::sortOfALargeTableReadInRangesAsTheDatabaseSorts_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("order");   // the database's sort of it
    QTest::newRow("mixed values") << QStringLiteral("Betrag") << QStringLiteral("Betrag");
    QTest::newRow("texts") << QStringLiteral("Nachname") << QStringLiteral("Nachname COLLATE DE");
}

void tst_recordset::sortOfALargeTableReadInRangesAsTheDatabaseSorts()
{
    QFETCH(QString, column);
    QFETCH(QString, order);
    DbFixture f;
    f.db.Execute(QString::fromUtf8(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
        "INSERT INTO tblBeleg (BelegID, Betreff, Belegdatum, Betrag, Nachname) "
        "SELECT 100 + i * i, 'x', date('2004-01-01', '+' || ((i * 7919) % 365) || ' days'), CASE i % 7 "
        "WHEN 0 THEN NULL WHEN 1 THEN i % 50 WHEN 2 THEN (i % 40) * 0.25 WHEN 3 THEN 'Ärger' "
        "WHEN 4 THEN CASE i % 2 WHEN 0 THEN x'00ff' ELSE CAST(printf('b%d', i % 3) AS BLOB) END "
        "WHEN 5 THEN 'aerger' ELSE -(i % 30) END, "
        "CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN printf('Straße %d', i % 90) WHEN 2 THEN printf('STRASSE %d', i % 90) "
        "WHEN 3 THEN printf('Beleg-%06d', i) ELSE printf('öl %d', i % 200) END FROM n"));
    f.db.Execute(QStringLiteral("INSERT INTO tblBeleg (BelegID, Betreff, Belegdatum, Betrag, Nachname) VALUES "
                                "(-9223372036854775807, 'x', '2004-03-01', 'Zins', 'Zins'), "
                                "(9223372036854775807, 'x', '2004-03-01', -1, 'Aal')"));
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    QCOMPARE(rs.RecordCount(), 60009);
    QStringList run;   // statements run on this connection
    const auto traced = [](unsigned, void* list, void* st, void*) {
        static_cast<QStringList*>(list)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(st))));
        return 0;
    };
    for (const char* way : {"", " DESC"}) {
        rs.setSort(column + QLatin1String(way));
        run.clear();
        sqlite3_trace_v2(f.db.handle(), SQLITE_TRACE_STMT, traced, &run);
        const Recordset sorted = rs.OpenRecordset();
        const QList<qint64> keys = KeysOf(sorted);
        sqlite3_trace_v2(f.db.handle(), 0, nullptr, nullptr);
        // The ends of the key range are read here where the table is split.
        if (std::thread::hardware_concurrency() >= 2 && !*way)
            QVERIFY(std::any_of(run.begin(), run.end(), [](const QString& sql) { return sql.contains(QLatin1String("(SELECT min(")); }));
        const Recordset expected = f.db.OpenRecordset(QStringLiteral("SELECT BelegID FROM qryBeleg ORDER BY ") + order
                                                          + QLatin1String(way) + QStringLiteral(", Belegdatum, BelegID"),
                                                      dbOpenSnapshot);
        QCOMPARE(keys, KeysOf(expected));
    }
}

// A large table's texts read in ranges of its keys, each text in every
// range: alike texts from several ranges are one value, and texts the
// German order holds equal (whose sort keys also begin alike) share a place
// with each other, both ways.
void tst_recordset::sortOfTextsReadInEveryRangeAsTheDatabaseSorts()
{
    DbFixture f;
    f.db.Execute(QString::fromUtf8(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
        "INSERT INTO tblBeleg (BelegID, Betreff, Belegdatum, Nachname) "
        "SELECT 100 + i, 'x', date('2004-01-01', '+' || ((i * 7919) % 365) || ' days'), CASE i % 9 "
        "WHEN 0 THEN NULL WHEN 1 THEN 'Gemeinschaftspraxis Straße' WHEN 2 THEN 'GEMEINSCHAFTSPRAXIS STRASSE' "
        "WHEN 3 THEN 'Gemeinschaftspraxis Strasse' WHEN 4 THEN 'Gemeinschaftspraxis Dr. Ösel' "
        "WHEN 5 THEN 'Gemeinschaftspraxis Dr. Oesel' WHEN 6 THEN printf('Gemeinschaftspraxis %d', i % 7) "
        "WHEN 7 THEN 'Ärger' ELSE 'aerger' END FROM n"));
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    QCOMPARE(rs.RecordCount(), 60007);
    for (const char* way : {"", " DESC"}) {
        rs.setSort(QStringLiteral("Nachname") + QLatin1String(way));
        const Recordset sorted = rs.OpenRecordset();
        const Recordset expected = f.db.OpenRecordset(QStringLiteral("SELECT BelegID FROM qryBeleg ORDER BY "
                                                                     "Nachname COLLATE DE")
                                                          + QLatin1String(way) + QStringLiteral(", Belegdatum, BelegID"),
                                                      dbOpenSnapshot);
        QCOMPARE(KeysOf(sorted), KeysOf(expected));
    }
}

// Texts of a large table alike in their first 16 or 32 letters, read in
// ranges: texts that differ only after 16 letters, only after 32, in an
// umlaut past the 32nd letter, in letter case alone, one exactly 32 letters
// long and one a letter longer, come in the database's German order, both
// ways.
void tst_recordset::sortOfLongAlikeTextsAsTheDatabaseSorts()
{
    DbFixture f;
    f.db.Execute(QString::fromUtf8(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
        "INSERT INTO tblBeleg (BelegID, Betreff, Belegdatum, Nachname) "
        "SELECT 100 + i, 'x', date('2004-01-01', '+' || ((i * 7919) % 365) || ' days'), CASE i % 11 "
        "WHEN 0 THEN NULL WHEN 1 THEN printf('Gemeinschaftspraxis Nr. %d', i % 13) "
        "WHEN 2 THEN printf('Gemeinschaftspraxis am Marktplatz %d', i % 17) "
        "WHEN 3 THEN printf('GEMEINSCHAFTSPRAXIS AM MARKTPLATZ %d', i % 5) "
        "WHEN 4 THEN 'Gemeinschaftspraxis am Marktplatz Ölmühle' "
        "WHEN 5 THEN 'Gemeinschaftspraxis am Marktplatz Oelmuehle' "
        "WHEN 6 THEN 'Gemeinschaftspraxis am Marktplatz Olmuhle' "
        "WHEN 7 THEN 'Gemeinschaftspraxis am Marktplat' WHEN 8 THEN 'Gemeinschaftspraxis am Marktplatz' "
        "WHEN 9 THEN 'gemeinschaftspraxis am marktplatz' ELSE printf('Gemeinschaftspraxis %d', i % 3) END FROM n"));
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    QVERIFY(rs.RecordCount() > 60000);
    for (const char* way : {"", " DESC"}) {
        rs.setSort(QStringLiteral("Nachname") + QLatin1String(way));
        const Recordset sorted = rs.OpenRecordset();
        const Recordset expected = f.db.OpenRecordset(QStringLiteral("SELECT BelegID FROM qryBeleg ORDER BY "
                                                                     "Nachname COLLATE DE")
                                                          + QLatin1String(way) + QStringLiteral(", Belegdatum, BelegID"),
                                                      dbOpenSnapshot);
        QCOMPARE(KeysOf(sorted), KeysOf(expected));
    }
}

// A large table's column that an index holds is read from that index in
// ranges of its values, each by a connection of its own, cut at values of
// rows spread over the table: the order is still the database's, both
// ways, with Null, one value in a third of the rows (it cannot be cut),
// every kind of value in one column (each kind a cut), and a column that
// compares without regard to case (its cuts in that order, not byte by
// byte), and so many rows that the work after reading them is shared among
// threads. Nothing is read here then but the rest of the set's keys; a change
// committed elsewhere meanwhile has the values read here again. The set
// sorted keeps its keys in its order, each found by key.
void tst_recordset::sortOfAnIndexedColumnReadInRangesOfItsValues_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("order");     // the database's sort of it, %1 its direction
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("change");    // committed elsewhere while the values are read
    const QString vouchers = QString::fromUtf8(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
        "INSERT INTO tblBeleg (BelegID, Betreff, Belegdatum, Betrag, Nachname) "
        "SELECT 100 + i, 'x', date('2004-01-01', '+' || ((i * 7919) % 365) || ' days'), CASE i % 7 "
        "WHEN 0 THEN NULL WHEN 1 THEN i % 50 WHEN 2 THEN (i % 40) * 0.25 WHEN 3 THEN printf('Ärger %d', i % 30) "
        "WHEN 4 THEN CAST(printf('b%d', i % 9) AS BLOB) WHEN 5 THEN printf('aerger %d', i % 30) "
        "ELSE -(i % 30) END, "
        "CASE WHEN i % 3 = 0 THEN 'Supermarkt am Markt' WHEN i % 10 = 1 THEN NULL "
        "WHEN i % 10 = 2 THEN printf('Bäckerei %d', i % 70) WHEN i % 10 = 4 THEN printf('BAECKEREI %d', i % 70) "
        "ELSE printf('Straße %d', i % 400) END FROM n; ");
    QTest::newRow("texts")
        << vouchers + QStringLiteral("CREATE INDEX idxBelegNachname ON tblBeleg (Nachname)") << QStringLiteral("qryBeleg")
        << QStringLiteral("Nachname") << QStringLiteral("Nachname COLLATE DE%1, Belegdatum, BelegID")
        << QStringLiteral("BelegID") << QString();
    QTest::newRow("every kind of value")
        << vouchers + QStringLiteral("CREATE INDEX idxBelegBetrag ON tblBeleg (Betrag, KontoID)")
        << QStringLiteral("qryBeleg") << QStringLiteral("Betrag") << QStringLiteral("Betrag%1, Belegdatum, BelegID")
        << QStringLiteral("BelegID") << QString();
    QTest::newRow("compared without case")
        << QStringLiteral("CREATE TABLE tblNamen (NamenID INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Datum TEXT); "
                          "CREATE INDEX idxNamenName ON tblNamen (Name); "
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                          "INSERT INTO tblNamen (NamenID, Name, Datum) "
                          "SELECT i, CASE i % 4 WHEN 0 THEN printf('a%05d', i) WHEN 1 THEN printf('B%05d', i) "
                          "WHEN 2 THEN printf('c%05d', (i * 7) % 1000) ELSE printf('D%05d', i % 500) END, "
                          "date('2004-01-01', '+' || ((i * 7919) % 365) || ' days') FROM n")
        << QStringLiteral("SELECT NamenID, Name, Datum FROM tblNamen ORDER BY Datum, NamenID") << QStringLiteral("Name")
        << QStringLiteral("Name COLLATE DE%1, Datum, NamenID") << QStringLiteral("NamenID") << QString();
    // Enough rows for the work after reading them to be shared among threads.
    QTest::newRow("many rows")
        << QString(vouchers).replace(QStringLiteral("i < 60000"), QStringLiteral("i < 520000"))
               + QStringLiteral("CREATE INDEX idxBelegNachname ON tblBeleg (Nachname)")
        << QStringLiteral("qryBeleg") << QStringLiteral("Nachname")
        << QStringLiteral("Nachname COLLATE DE%1, Belegdatum, BelegID") << QStringLiteral("BelegID") << QString();
    QTest::newRow("changed meanwhile")
        << vouchers + QStringLiteral("CREATE INDEX idxBelegNachname ON tblBeleg (Nachname)") << QStringLiteral("qryBeleg")
        << QStringLiteral("Nachname") << QStringLiteral("Nachname COLLATE DE%1, Belegdatum, BelegID")
        << QStringLiteral("BelegID")
        << QStringLiteral("UPDATE tblBeleg SET Nachname = 'Aal', Belegdatum = '2003-06-01' WHERE BelegID % 7 = 0");
}

void tst_recordset::sortOfAnIndexedColumnReadInRangesOfItsValues()
{
    QFETCH(QString, setup);
    QFETCH(QString, base);
    QFETCH(QString, column);
    QFETCH(QString, order);
    QFETCH(QString, key);
    QFETCH(QString, change);
    DbFixture f;
    for (const QString& sql : setup.split(QStringLiteral("; ")))
        f.db.Execute(sql);
    // Taken first: taking the handle reads every key of the sets open.
    sqlite3* const handle = f.db.handle();
    Recordset rs = f.db.OpenRecordset(base);
    QVERIFY(rs.RecordCount() >= 60000);
    const QList<qint64> before = KeysOf(f.db.OpenRecordset(base, dbOpenSnapshot), key);
    // The statements run on this connection; the change is committed
    // elsewhere once the cuts are taken, before the ranges are read.
    struct Trace {
        QStringList run;
        QString change;
        QString path;
    } trace{{}, change, f.path};
    const auto traced = [](unsigned, void* context, void* st, void*) {
        auto* t = static_cast<Trace*>(context);
        t->run.append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(st))));
        if (!t->change.isEmpty() && t->run.back().startsWith(QLatin1String("SELECT column1 FROM (VALUES"))) {
            sqlite3* other = nullptr;
            if (sqlite3_open_v2(t->path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
                sqlite3_exec(other, t->change.toUtf8().constData(), nullptr, nullptr, nullptr);
            sqlite3_close(other);
            t->change.clear();
        }
        return 0;
    };
    QStringList& run = trace.run;
    // The column's values read here, as the rows give them or from the table.
    const QString readHere = QStringLiteral("SELECT \"%1\",\"%2\" FROM").arg(key, column);
    for (const char* way : {"", " DESC"}) {
        rs.setSort(column + QLatin1String(way));
        run.clear();
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, traced, &trace);
        const Recordset sorted = rs.OpenRecordset();
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        QVERIFY(trace.change.isEmpty());
        const QList<qint64> keys = KeysOf(sorted, key);
        const Recordset expected = f.db.OpenRecordset(QStringLiteral("SELECT ") + key + QStringLiteral(" FROM (") + base
                                                          + QStringLiteral(") ORDER BY ") + order.arg(QLatin1String(way)),
                                                      dbOpenSnapshot);
        QCOMPARE(keys, KeysOf(expected, key));
        if (std::thread::hardware_concurrency() < 2)
            continue;
        QVERIFY(std::any_of(run.begin(), run.end(),
                            [](const QString& sql) { return sql.startsWith(QLatin1String("SELECT column1 FROM (VALUES")); }));
        const bool hereToo = std::any_of(run.begin(), run.end(), [&](const QString& sql) { return sql.startsWith(readHere); });
        QCOMPARE(hereToo, !change.isEmpty() && !*way);
    }
    // The set sorted holds every key in its order still, each found by key.
    QCOMPARE(KeysOf(rs, key), before);
    rs.FindFirst(key + QStringLiteral(" = ") + QString::number(before.back()));
    QVERIFY(!rs.NoMatch());
    QCOMPARE(rs.value(key).toLongLong(), before.back());
}

// A filter's values are bound under their names, also where the set below
// binds the same name already; a NUL inside a value does no harm.
// A set of many rows sorted by a lookup table's column (the account's name
// through the query's LEFT JOIN) as the database's ORDER BY over the query
// sorts it, both ways: vouchers without an account key, with a key no
// account has, equal names under different keys. Read from the tables on
// the second connection while nothing is open here (the query's join is
// then not read here at all), through the query in an open transaction.
void tst_recordset::sortOfLookupColumnAsTheQueryGivesIt_data()
{
    QTest::addColumn<bool>("transaction");
    QTest::newRow("read beside") << false;
    QTest::newRow("open transaction") << true;
}

void tst_recordset::sortOfLookupColumnAsTheQueryGivesIt()
{
    QFETCH(bool, transaction);
    DbFixture f;
    f.db.Execute(QString::fromUtf8("INSERT INTO tblKonto (Konto, Kurz) VALUES ('Bank', 'B2'), ('bank', 'B3'), "
                                   "('Ärger', 'A'), ('Aerger', 'AE'), ('Zins', 'Z')"));
    // Keys 1 to 8 have an account, 0 and 9 none; every eleventh has no key.
    f.db.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO tblBeleg (KontoID, Betreff, Belegdatum) "
        "SELECT CASE WHEN i % 11 = 0 THEN NULL ELSE (i * 7) % 10 END, 'x', "
        "date('2004-01-01', '+' || ((i * 7919) % 365) || ' days') FROM n"));
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    QCOMPARE(rs.RecordCount(), 3007);
    if (transaction)
        f.db.BeginTrans();
    QStringList run;   // statements run on this connection
    const auto traced = [](unsigned, void* list, void* st, void*) {
        static_cast<QStringList*>(list)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(st))));
        return 0;
    };
    for (const char* way : {"", " DESC"}) {
        rs.setSort(QStringLiteral("Konto") + QLatin1String(way));
        run.clear();
        sqlite3_trace_v2(f.db.handle(), SQLITE_TRACE_STMT, traced, &run);
        const Recordset sorted = rs.OpenRecordset();
        const QList<qint64> keys = KeysOf(sorted);
        sqlite3_trace_v2(f.db.handle(), 0, nullptr, nullptr);
        QCOMPARE(sorted.Type(), int(dbOpenDynaset));
        const bool joinReadHere = std::any_of(run.begin(), run.end(), [](const QString& sql) {
            return sql.contains(QLatin1String("\"Konto\" FROM ("));
        });
        if (transaction && !*way)
            QVERIFY(joinReadHere);
        else if (!transaction)
            QVERIFY(!joinReadHere);
        const Recordset expected = f.db.OpenRecordset(QStringLiteral("SELECT BelegID, Konto FROM qryBeleg ORDER BY "
                                                                     "Konto COLLATE DE")
                                                          + QLatin1String(way) + QStringLiteral(", Belegdatum, BelegID"),
                                                      dbOpenSnapshot);
        QCOMPARE(keys, KeysOf(expected));
        QCOMPARE(ColumnOf(sorted, QStringLiteral("Konto")), ColumnOf(expected, QStringLiteral("Konto")));
    }
    if (transaction)
        f.db.Rollback();
}

void tst_recordset::filterValuesAreBound()
{
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    rs.setFilter(QStringLiteral("Nachname = :Wer"), {{QStringLiteral("Wer"), QStringLiteral("meier")}});
    Recordset meier = rs.OpenRecordset();
    QCOMPARE(KeysOf(meier), QList<qint64>{1});
    meier.setFilter(QStringLiteral("Betrag > :Wer"), {{QStringLiteral("Wer"), 100}});
    Recordset both = meier.OpenRecordset();
    QCOMPARE(KeysOf(both), QList<qint64>{1});
    both.Requery();
    QCOMPARE(KeysOf(both), QList<qint64>{1});

    QueryDef q = f.db.QueryDefs(QStringLiteral("qryBeleg_KontoParam"));
    q.Parameters(QStringLiteral("SelectedKontoID")) = 1;
    q.Parameters(QStringLiteral("StartDatumParam")) = QDate(2004, 1, 1);
    Recordset bank = q.OpenRecordset();
    bank.setFilter(QStringLiteral("BelegID = :selectedkontoid"), {{QStringLiteral("selectedkontoid"), 3}});
    QCOMPARE(KeysOf(bank.OpenRecordset()), QList<qint64>{3});

    rs.setFilter(QStringLiteral("Nachname = :Wer OR Betreff = :Was"),
                 {{QStringLiteral("Wer"), QString(QStringLiteral("Meier") + QChar(0) + QStringLiteral("x"))},
                  {QStringLiteral("Was"), QStringLiteral("Brot")}});
    QCOMPARE(KeysOf(rs.OpenRecordset()), QList<qint64>{2});
}

void tst_recordset::requeryRereadsThisHandleOnly()
{
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    rs.MoveLast();
    Recordset c = rs.Clone();
    c.MoveFirst();
    f.db.Execute(QStringLiteral("DELETE FROM tblBeleg WHERE BelegID = 2"));
    f.db.Execute(QStringLiteral("INSERT INTO tblBeleg (Betreff, Belegdatum) VALUES ('Später', '2004-12-24')"));
    rs.Requery();
    QCOMPARE(rs.value(QStringLiteral("BelegID")).toInt(), 1);
    QCOMPARE(KeysOf(rs), QList<qint64>({1, 3, 4, 5, 6, 7, 8}));
    // The clone keeps the rows it had; the row deleted elsewhere reads as deleted.
    QCOMPARE(c.RecordCount(), 7);
    c.MoveNext();
    QCOMPARE_ERROR(c.value(0), 3167);
    QCOMPARE_ERROR(c.setBookmark(rs.Bookmark()), 3159);
}

void tst_recordset::closeDiscardsPendingEdit()
{
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    Recordset c = rs.Clone();
    rs.Edit();
    rs.setValue(QStringLiteral("Betreff"), QStringLiteral("verworfen"));
    rs.Close();
    QCOMPARE_ERROR(rs.value(0), 3420);
    c.MoveFirst();
    QCOMPARE(c.value(QStringLiteral("Betreff")).toString(), QStringLiteral("Miete"));
}

void tst_recordset::changeSignalsReachEveryClone()
{
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(QStringLiteral("qryBeleg"));
    Recordset c = rs.Clone();
    QSignalSpy appended(c.notifier(), &RowNotifier::rowAppended);
    QSignalSpy deleted(c.notifier(), &RowNotifier::rowDeleted);
    QSignalSpy changed(c.notifier(), &RowNotifier::rowChanged);
    QSignalSpy reset(rs.notifier(), &RowNotifier::reset);
    rs.AddNew();
    rs.setValue(QStringLiteral("Betreff"), QStringLiteral("Neu"));
    rs.Update();
    QCOMPARE(appended.count(), 1);
    QCOMPARE(appended.at(0).at(0).toInt(), 7);
    rs.MoveNext();
    rs.Edit();
    rs.setValue(QStringLiteral("Betreff"), QStringLiteral("Brötchen"));
    rs.Update();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 1);
    rs.Delete();
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(0).toInt(), 1);
    rs.Requery();
    QCOMPARE(reset.count(), 1);
}

void tst_recordset::largeKeysetKeepsOrderAndFinds()
{
    DbFixture f;
    f.db.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
        "INSERT INTO tblBeleg (KontoID, Betreff, Betrag, Belegdatum) "
        "SELECT 1 + i % 3, 'Beleg ' || (i * 7919 % 40000), i % 100, date('2000-01-01', '+' || (i % 3000) || ' days') FROM n"));
    const QString sql = QStringLiteral("SELECT tblBeleg.*, tblKonto.Konto FROM tblBeleg LEFT JOIN tblKonto "
                                       "ON tblKonto.KontoID = tblBeleg.KontoID ORDER BY tblBeleg.Betreff DESC, tblBeleg.BelegID");
    Recordset rs = f.db.OpenRecordset(sql);
    Recordset direct = f.db.OpenRecordset(sql, dbOpenSnapshot);
    QCOMPARE(rs.RecordCount(), 40007);
    QVERIFY(rs.Updatable());
    // Every row and field read by moving matches the rows as the query returns them.
    qint64 rows = 0;
    for (; !rs.IsEOF(); rs.MoveNext(), direct.MoveNext()) {
        for (int i = 0; i < rs.FieldCount(); ++i) {
            if (rs.value(i) != direct.value(i))
                QFAIL(qPrintable(QStringLiteral("row %1 field %2 differs").arg(rows).arg(i)));
        }
        ++rows;
    }
    QCOMPARE(rows, 40007);
    // Back and forth across pages that were dropped from the cache.
    rs.MoveFirst();
    direct.MoveFirst();
    QCOMPARE(rs.value(QStringLiteral("BelegID")), direct.value(QStringLiteral("BelegID")));
    QElapsedTimer t;
    t.start();
    rs.FindFirst(QStringLiteral("BelegID = 39990"));
    QVERIFY(t.elapsed() < 200);
    QVERIFY(!rs.NoMatch());
    direct.FindFirst(QStringLiteral("BelegID = 39990"));
    QCOMPARE(rs.AbsolutePosition(), direct.AbsolutePosition());
}

void tst_recordset::keysetHoldsKeysOfAnySize_data()
{
    QTest::addColumn<qint64>("firstKey");   // of 3,000 vouchers in a row
    QTest::addColumn<qint64>("oddKey");     // one more voucher
    QTest::addColumn<QString>("order");
    const qint64 above = 1LL << 31;
    QTest::newRow("negative keys") << -3000LL << qint64(-above) << QStringLiteral("BelegID");
    QTest::newRow("every key above 32 bits") << above + 10 << above * 4 << QStringLiteral("BelegID DESC");
    QTest::newRow("one large key read last") << 100LL << above << QStringLiteral("BelegID");
    QTest::newRow("one large negative key read last") << 100LL << -(1LL << 40) << QStringLiteral("BelegID DESC");
    QTest::newRow("one large key in the first page") << 100LL << (1LL << 40) << QStringLiteral("BelegID DESC");
}

void tst_recordset::keysetHoldsKeysOfAnySize()
{
    QFETCH(qint64, firstKey);
    QFETCH(qint64, oddKey);
    QFETCH(QString, order);
    DbFixture f;
    f.db.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
        "INSERT INTO tblBeleg (BelegID, KontoID, Betreff, Betrag) SELECT %1 + i, 1, 'Beleg', i FROM n")
                     .arg(firstKey));
    f.db.Execute(QStringLiteral("INSERT INTO tblBeleg (BelegID, KontoID, Betreff, Betrag) VALUES (%1, 2, 'Ausreißer', 1)")
                     .arg(oddKey));
    const QString sql = QStringLiteral("SELECT * FROM tblBeleg ORDER BY ") + order;
    Recordset rs = f.db.OpenRecordset(sql);
    QVERIFY(rs.Updatable());
    QCOMPARE(KeysOf(rs), KeysOf(f.db.OpenRecordset(sql, dbOpenSnapshot)));
    for (const qint64 key : {oddKey, firstKey + 2999, firstKey}) {
        rs.MoveFirst();
        rs.FindFirst(QStringLiteral("BelegID = %1").arg(key));
        QVERIFY(!rs.NoMatch());
        QCOMPARE(rs.value(QStringLiteral("BelegID")).toLongLong(), key);
    }
    QCOMPARE(rs.value(QStringLiteral("Betrag")).toInt(), 0);
}

void tst_recordset::keysetOrderMatchesQuery_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<bool>("updatable");
    const QString lookup = QStringLiteral("SELECT b.BelegID, b.Betreff, k.Konto AS Sortname FROM tblBeleg AS b "
                                          "LEFT JOIN tblKonto AS k ON k.KontoID = b.KontoID ");
    QTest::newRow("saved join query") << QStringLiteral("qryBeleg") << true << true;
    QTest::newRow("lookup unused") << lookup + QStringLiteral("WHERE b.Betrag > 5 ORDER BY b.Belegdatum DESC") << true << true;
    QTest::newRow("lookup in the order") << lookup + QStringLiteral("ORDER BY k.Konto, b.BelegID DESC") << false << true;
    QTest::newRow("lookup in the condition") << lookup + QStringLiteral("WHERE k.Konto LIKE 'K%' ORDER BY b.Betreff") << false << true;
    QTest::newRow("alias in the order") << lookup + QStringLiteral("ORDER BY Sortname DESC, b.BelegID") << false << true;
    const QString named = QStringLiteral("SELECT b.BelegID AS BelegID, b.Belegdatum AS Datum, b.Betreff AS Betreff, "
                                         "k.Konto AS Konto FROM tblBeleg AS b LEFT JOIN tblKonto AS k "
                                         "ON k.KontoID = b.KontoID ");
    QTest::newRow("main table's columns by their result names")
        << named + QStringLiteral("ORDER BY Datum DESC, Betreff COLLATE DE ASC, BelegID") << true << true;
    QTest::newRow("lookup column by its result name") << named + QStringLiteral("ORDER BY Konto, BelegID") << false << true;
    QTest::newRow("a name that is no result column") << named + QStringLiteral("ORDER BY Datum, Betrag") << false << true;
    QTest::newRow("result name in an expression") << named + QStringLiteral("ORDER BY Datum || 'x', BelegID") << false << true;
    QTest::newRow("position in the order") << lookup + QStringLiteral("ORDER BY 3, 1 DESC") << false << true;
    QTest::newRow("quoted names and comments")
        << QStringLiteral("SELECT \"b\".BelegID, [k].Konto FROM tblBeleg AS \"b\" /* lookup: */ LEFT JOIN [tblKonto] k "
                          "ON [k].KontoID = \"b\".KontoID -- k.Konto\nWHERE \"b\".Betreff <> 'ORDER BY k.Konto' ORDER BY \"b\".Belegdatum")
        << true << true;
    QTest::newRow("inner join") << QStringLiteral("SELECT tblBeleg.BelegID, tblKonto.Konto FROM tblBeleg INNER JOIN tblKonto "
                                                  "ON tblKonto.KontoID = tblBeleg.KontoID ORDER BY tblBeleg.Betreff")
                                << false << true;
    QTest::newRow("join repeating rows") << QStringLiteral("SELECT tblBeleg.BelegID, tblPosten.Text FROM tblBeleg LEFT JOIN "
                                                           "tblPosten ON tblPosten.BelegID = tblBeleg.BelegID ORDER BY tblBeleg.Betrag")
                                         << false << false;
}

void tst_recordset::keysetOrderMatchesQuery()
{
    QFETCH(QString, sql);
    QFETCH(bool, reduced);
    QFETCH(bool, updatable);
    DbFixture f;
    f.db.Execute(QStringLiteral("INSERT INTO tblPosten (BelegID, Text) VALUES (1, 'Februar')"));
    const QString text = sql.startsWith(QLatin1String("qry")) ? f.db.QueryDefs(sql).SQL() : sql;
    const auto keyOf = [](const QString& table) {
        return table.startsWith(QLatin1String("tblKonto")) ? QStringLiteral("KontoID")
                                                            : table == QLatin1String("tblBeleg") ? QStringLiteral("BelegID")
                                                                                                 : QStringLiteral("PostenID");
    };
    const QString keyQuery = detail::ReducedKeyQuery(text, QStringLiteral("tblBeleg"), QStringLiteral("BelegID"), keyOf);
    QCOMPARE(!keyQuery.isEmpty(), reduced);
    Recordset dynaset = f.db.OpenRecordset(sql);
    QCOMPARE(dynaset.Updatable(), updatable);
    const QList<qint64> keys = KeysOf(f.db.OpenRecordset(sql, dbOpenSnapshot));
    QCOMPARE(KeysOf(dynaset), keys);
    // The reduced statement itself gives the same keys in the same order.
    if (reduced)
        QCOMPARE(KeysOf(f.db.OpenRecordset(keyQuery, dbOpenSnapshot)), keys);
}

// A key statement that sorts every row by columns of its table (the key
// last) is put in order by the record store from the table's values: the
// keys come in the database's order, whatever the values (Null, numbers
// stored in a text column, texts equal but for case or accents, blobs) and
// whatever the terms' directions and collations.
void tst_recordset::keysetSortedByTableColumnsAsTheDatabaseSorts_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<qint64>("farKey");   // a voucher with this key added; 0: none
    const QString lookup = QStringLiteral("SELECT b.BelegID AS BelegID, b.Nachname AS Nachname, b.Betreff AS Betreff, "
                                          "k.Konto AS Konto FROM tblBeleg AS b LEFT JOIN tblKonto AS k "
                                          "ON k.KontoID = b.KontoID ");
    QTest::newRow("German order, key last") << lookup + QStringLiteral("ORDER BY b.Nachname COLLATE DE, b.BelegID") << qint64(0);
    QTest::newRow("two German terms") << lookup + QStringLiteral("ORDER BY b.Nachname COLLATE DE, b.Betreff COLLATE DE, b.BelegID") << qint64(0);
    QTest::newRow("descending terms and key")
        << lookup + QStringLiteral("ORDER BY b.Nachname COLLATE DE DESC, b.Betreff ASC, b.BelegID DESC") << qint64(0);
    QTest::newRow("byte order") << lookup + QStringLiteral("ORDER BY b.Betreff, b.BelegID") << qint64(0);
    QTest::newRow("numbers and dates") << lookup + QStringLiteral("ORDER BY b.Betrag DESC, b.Belegdatum, b.BelegID") << qint64(0);
    QTest::newRow("with a condition")
        << lookup + QStringLiteral("WHERE b.KontoID <> 3 ORDER BY b.Nachname COLLATE DE, b.BelegID DESC") << qint64(0);
    QTest::newRow("table alone, names unqualified")
        << QStringLiteral("SELECT * FROM tblBeleg ORDER BY Nachname COLLATE DE DESC, BelegID") << qint64(0);
    QTest::newRow("table alone, qualified")
        << QStringLiteral("SELECT x.BelegID, x.Nachname FROM tblBeleg x WHERE x.Betrag IS NOT NULL "
                          "ORDER BY x.Nachname COLLATE DE, x.BelegID") << qint64(0);
    QTest::newRow("another collation") << lookup + QStringLiteral("ORDER BY b.Nachname COLLATE NOCASE, b.BelegID") << qint64(0);
    QTest::newRow("no key term") << lookup + QStringLiteral("ORDER BY b.Nachname COLLATE DE, b.Betreff") << qint64(0);
    QTest::newRow("expression term") << lookup + QStringLiteral("ORDER BY lower(b.Nachname), b.BelegID") << qint64(0);
    // Keys spread far wider than the rows: room is made for the rows, not the span.
    QTest::newRow("keys far apart")
        << lookup + QStringLiteral("ORDER BY b.Nachname COLLATE DE DESC, b.Betreff, b.BelegID")
        << (qint64(1) << 62);
}

void tst_recordset::keysetSortedByTableColumnsAsTheDatabaseSorts()
{
    QFETCH(QString, sql);
    QFETCH(qint64, farKey);
    DbFixture f;
    f.db.Execute(QStringLiteral(
        "INSERT INTO tblBeleg (KontoID, Betreff, Betrag, Belegdatum, Nachname) VALUES "
        "(2, 'apfel', NULL, NULL, 'Straße'), (3, 'Äpfel', -4, '2003-12-31', 'Strasse'), (1, 'Apfel', 0.5, "
        "'2004-02-10', 'STRASSEN'), (2, 'Zucker', 7.8, '2004-02-10', 'Ölmann'), (1, 'ärger', 12, '2005-01-01', 'oelmann'),"
        "(2, 'Œuvre', 3, '2004-01-01', 'Øre'), (3, 'ß', 2, '2004-01-02', 'Ørsted'), (1, 'apfel', 2, '2004-01-02', 'straße'),"
        "(2, 'Apfel', 2, '2004-01-02', NULL), (3, 'Äpfel', 2, '2004-01-02', 'Ölmann'), (1, 'Zucker', 12, NULL, '')"));
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET Nachname = 42 WHERE BelegID = 2"));
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET Nachname = 4.5 WHERE BelegID = 3"));
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET Nachname = x'4f6c' WHERE BelegID = 4"));
    f.db.Execute(QStringLiteral("UPDATE tblBeleg SET Betrag = 12 WHERE Betrag = 7.8"));
    // Many more rows than a keyset reads at once, names repeating in another order than the keys.
    f.db.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO tblBeleg (KontoID, Betreff, Betrag, Nachname) SELECT 1 + i % 3, 'Beleg ' || (i % 7), i % 5, "
        "CASE i % 4 WHEN 0 THEN 'Müller ' || (i * 7919 % 300) WHEN 1 THEN 'mueller ' || (i % 13) "
        "WHEN 2 THEN 'MÜLLER' ELSE 'Mulder' END FROM n"));
    if (farKey) {
        f.db.Execute(QStringLiteral("INSERT INTO tblBeleg (BelegID, KontoID, Betreff, Nachname) VALUES (%1, 1, 'Beleg 3', 'Mulder')")
                         .arg(farKey));
    }
    const QList<qint64> expected = KeysOf(f.db.OpenRecordset(sql, dbOpenSnapshot));
    QVERIFY(expected.size() > 2000);
    Recordset dynaset = f.db.OpenRecordset(sql);
    QCOMPARE(dynaset.Type(), int(dbOpenDynaset));
    QCOMPARE(dynaset.RecordCount(), qint64(expected.size()));
    QCOMPARE(KeysOf(dynaset), expected);
}

// The same where the table's values are read through an index on the
// sorted column that folds only plain letters' case: names the German
// order holds equal ("MÜLLER", "Müller", "müller") come in two runs, each
// in key order, and among names of one run the keys still decide.
void tst_recordset::keysetSortedThroughAnIndexAsTheDatabaseSorts_data()
{
    QTest::addColumn<QString>("sql");
    const QString select = QStringLiteral("SELECT b.BelegID AS BelegID, b.Nachname AS Nachname FROM tblBeleg AS b ");
    QTest::newRow("key ascending") << select + QStringLiteral("ORDER BY b.Nachname COLLATE DE, b.BelegID");
    QTest::newRow("key descending") << select + QStringLiteral("ORDER BY b.Nachname COLLATE DE, b.BelegID DESC");
    QTest::newRow("name descending") << select + QStringLiteral("ORDER BY b.Nachname COLLATE DE DESC, b.BelegID");
    QTest::newRow("two terms")
        << QStringLiteral("SELECT * FROM tblBeleg ORDER BY Nachname COLLATE DE, Betreff COLLATE DE DESC, BelegID");
}

void tst_recordset::keysetSortedThroughAnIndexAsTheDatabaseSorts()
{
    QFETCH(QString, sql);
    DbFixture f;
    f.db.Execute(QStringLiteral("CREATE INDEX idxBelegNachname ON tblBeleg (Nachname COLLATE NOCASE)"));
    f.db.Execute(QString::fromUtf8(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO tblBeleg (KontoID, Betreff, Nachname) SELECT 1 + i % 3, CASE i % 3 WHEN 0 THEN 'a' ELSE 'B' END, "
        "CASE i % 5 WHEN 0 THEN 'MÜLLER' WHEN 1 THEN 'müller' WHEN 2 THEN 'Müller' WHEN 3 THEN 'Ärger' "
        "ELSE 'ärger' END FROM n"));
    // The values are read through the index.
    sqlite3_stmt* plan = nullptr;
    QCOMPARE(sqlite3_prepare_v2(f.db.handle(), "EXPLAIN QUERY PLAN SELECT BelegID, Nachname FROM tblBeleg", -1, &plan,
                                nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_step(plan), SQLITE_ROW);
    const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    QVERIFY2(detail.contains(QLatin1String("idxBelegNachname")), qPrintable(detail));
    const QList<qint64> expected = KeysOf(f.db.OpenRecordset(sql, dbOpenSnapshot));
    QVERIFY(expected.size() > 2000);
    Recordset dynaset = f.db.OpenRecordset(sql);
    QCOMPARE(dynaset.Type(), int(dbOpenDynaset));
    QCOMPARE(KeysOf(dynaset), expected);
}

namespace {

// tblBeleg with 3,000 more vouchers, many more than a keyset reads at
// once, in an order unlike the keys'.
void AddManyVouchers(DbFixture& f)
{
    f.db.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO tblBeleg (KontoID, Betreff, Betrag, Belegdatum) "
        "SELECT 1 + i % 3, 'Beleg ' || (i * 7919 % 3000), i % 100, date('2000-01-01', '+' || (i * 37 % 2000) || ' days') FROM n"));
}

qint64 KeyAt(Recordset rs, qint64 position)
{
    rs.setAbsolutePosition(position);
    return rs.value(QStringLiteral("BelegID")).toLongLong();
}

} // namespace

void tst_recordset::readsTableAlone_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("alone");
    QTest::newRow("table") << QStringLiteral("SELECT * FROM tblBeleg") << true;
    QTest::newRow("alias, condition, order")
        << QStringLiteral("SELECT b.BelegID FROM tblBeleg AS b WHERE b.Betrag > (SELECT 1 FROM tblKonto LIMIT 1) "
                          "ORDER BY b.Belegdatum;")
        << true;
    QTest::newRow("other table") << QStringLiteral("SELECT * FROM tblKonto") << false;
    QTest::newRow("join") << QStringLiteral("SELECT * FROM tblBeleg LEFT JOIN tblKonto ON tblKonto.KontoID = tblBeleg.KontoID") << false;
    QTest::newRow("comma") << QStringLiteral("SELECT * FROM tblBeleg, tblKonto") << false;
    QTest::newRow("distinct") << QStringLiteral("SELECT DISTINCT BelegID FROM tblBeleg") << false;
    QTest::newRow("group") << QStringLiteral("SELECT KontoID FROM tblBeleg GROUP BY KontoID") << false;
    QTest::newRow("limit") << QStringLiteral("SELECT * FROM tblBeleg ORDER BY Betrag LIMIT 5") << false;
    QTest::newRow("union") << QStringLiteral("SELECT BelegID FROM tblBeleg UNION ALL SELECT BelegID FROM tblBeleg") << false;
    QTest::newRow("subquery") << QStringLiteral("SELECT * FROM (SELECT * FROM tblBeleg)") << false;
    QTest::newRow("schema") << QStringLiteral("SELECT * FROM main.tblBeleg") << false;
}

void tst_recordset::readsTableAlone()
{
    QFETCH(QString, sql);
    QFETCH(bool, alone);
    QCOMPARE(detail::ReadsTableAlone(sql, QStringLiteral("tblBeleg")), alone);
}

void tst_recordset::keysBeyondTheFirstRead_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("join reduced to the table") << QStringLiteral("qryBeleg");
    QTest::newRow("table alone") << QStringLiteral("SELECT * FROM tblBeleg ORDER BY tblBeleg.Betreff DESC, BelegID");
    QTest::newRow("table in key order") << QStringLiteral("SELECT * FROM tblBeleg ORDER BY BelegID");
    QTest::newRow("index, then sorted within its groups")
        << QStringLiteral("SELECT * FROM tblBeleg ORDER BY Belegdatum, Betreff COLLATE DE DESC, BelegID");
    QTest::newRow("condition") << QStringLiteral("SELECT BelegID, Betreff, Betrag FROM tblBeleg WHERE Betrag >= 10 "
                                                 "ORDER BY Belegdatum, BelegID");
    QTest::newRow("join kept") << QStringLiteral("SELECT tblBeleg.BelegID, tblBeleg.Betreff, tblKonto.Konto FROM tblBeleg "
                                                 "LEFT JOIN tblKonto ON tblKonto.KontoID = tblBeleg.KontoID "
                                                 "ORDER BY tblKonto.Konto, tblBeleg.Belegdatum");
}

// A keyset larger than its first read behaves as one whose keys were all
// read at once: counts, positions, finds, bookmarks and writes.
void tst_recordset::keysBeyondTheFirstRead()
{
    QFETCH(QString, sql);
    DbFixture f;
    AddManyVouchers(f);
    const QList<qint64> all = KeysOf(f.db.OpenRecordset(sql, dbOpenSnapshot));
    const qint64 n = all.size();
    QVERIFY(n > 2000);

    Recordset rs = f.db.OpenRecordset(sql);
    QCOMPARE(rs.RecordCount(), n);
    QCOMPARE(rs.value(QStringLiteral("BelegID")).toLongLong(), all.first());
    rs.MoveLast();
    QCOMPARE(rs.value(QStringLiteral("BelegID")).toLongLong(), all.last());
    QCOMPARE(rs.AbsolutePosition(), n - 1);
    rs.MoveNext();
    QVERIFY(rs.IsEOF());

    // Positions, a find and a bookmark beyond the first keys, on a fresh set each.
    QCOMPARE(KeyAt(f.db.OpenRecordset(sql), n - 7), all.at(n - 7));
    Recordset found = f.db.OpenRecordset(sql);
    found.FindFirst(QStringLiteral("BelegID = %1").arg(all.at(n - 3)));
    QVERIFY(!found.NoMatch());
    QCOMPARE(found.AbsolutePosition(), n - 3);
    found.FindPrevious(QStringLiteral("BelegID = %1").arg(all.at(1500)));
    QCOMPARE(found.AbsolutePosition(), 1500);
    Recordset marked = f.db.OpenRecordset(sql);
    Recordset clone = marked.Clone();
    clone.setAbsolutePosition(n - 2);
    marked.setBookmark(clone.Bookmark());
    QCOMPARE(marked.value(QStringLiteral("BelegID")).toLongLong(), all.at(n - 2));
    QCOMPARE(marked.AbsolutePosition(), n - 2);

    // An edit and a delete far beyond the first keys, each on a fresh set.
    Recordset edited = f.db.OpenRecordset(sql);
    edited.setAbsolutePosition(n - 10);
    edited.Edit();
    edited.setValue(QStringLiteral("Betreff"), QStringLiteral("Geändert"));
    edited.Update();
    QCOMPARE(edited.value(QStringLiteral("Betreff")).toString(), QStringLiteral("Geändert"));
    QCOMPARE(SqlValue(f.db, QStringLiteral("SELECT Betreff FROM tblBeleg WHERE BelegID = %1").arg(all.at(n - 10))),
             QStringLiteral("Geändert"));
    QCOMPARE(edited.RecordCount(), n);
    const QList<qint64> changed = KeysOf(f.db.OpenRecordset(sql, dbOpenSnapshot));   // the text may sort elsewhere now
    Recordset deleting = f.db.OpenRecordset(sql);
    Recordset keep = deleting.Clone();
    keep.setAbsolutePosition(n - 5);
    const QByteArray mark = keep.Bookmark();
    deleting.setAbsolutePosition(n - 20);
    deleting.Delete();
    QCOMPARE(deleting.RecordCount(), n - 1);
    deleting.MoveNext();
    QCOMPARE(deleting.value(QStringLiteral("BelegID")).toLongLong(), changed.at(n - 19));
    QCOMPARE(SqlValue(f.db, QStringLiteral("SELECT count(*) FROM tblBeleg WHERE BelegID = %1").arg(changed.at(n - 20))),
             QStringLiteral("0"));
    // A bookmark taken before the delete still finds its row.
    Recordset afterDelete = deleting.Clone();
    afterDelete.setBookmark(mark);
    QCOMPARE(afterDelete.value(QStringLiteral("BelegID")).toLongLong(), changed.at(n - 5));
    QCOMPARE(afterDelete.AbsolutePosition(), n - 6);
    QCOMPARE_ERROR(afterDelete.setBookmark(marked.Bookmark()), 3159);   // another set's bookmark

    // A new row goes after every row the set holds.
    Recordset adding = f.db.OpenRecordset(sql);
    adding.AddNew();
    adding.setValue(QStringLiteral("Betreff"), QStringLiteral("Neu"));
    adding.Update();
    QCOMPARE(adding.RecordCount(), n);   // one deleted above, one added
    adding.MoveLast();
    QCOMPARE(adding.value(QStringLiteral("Betreff")).toString(), QStringLiteral("Neu"));
    QCOMPARE(adding.AbsolutePosition(), n - 1);
}

void tst_recordset::keysBeyondTheFirstReadSurviveWrites_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("sql");
    // In index order, and sorted within the index's groups as the keys are read.
    const QString sorted = QStringLiteral("SELECT * FROM tblBeleg ORDER BY Belegdatum, Betreff COLLATE DE DESC, BelegID");
    for (const QString& sql : {QStringLiteral("qryBeleg"), sorted}) {
        const QByteArray tag = sql == sorted ? " (sorted in groups)" : "";
        QTest::newRow("statement" + tag) << 0 << sql;
        QTest::newRow("transaction" + tag) << 1 << sql;
        QTest::newRow("bare handle" + tag) << 2 << sql;
        QTest::newRow("through another set" + tag) << 3 << sql;
    }
}

// Writes made while a keyset has read only its first keys do not change
// which rows it holds or their order: it holds the rows as they were when
// it was opened.
void tst_recordset::keysBeyondTheFirstReadSurviveWrites()
{
    QFETCH(int, how);
    QFETCH(QString, sql);
    DbFixture f;
    AddManyVouchers(f);
    const QList<qint64> before = KeysOf(f.db.OpenRecordset(sql, dbOpenSnapshot));
    Recordset rs = f.db.OpenRecordset(sql);
    // Every row moves to the front of the order, and rows are added.
    const QString move = QStringLiteral("UPDATE tblBeleg SET Belegdatum = '1990-01-01' WHERE BelegID % 2 = 0");
    const QString add = QStringLiteral("INSERT INTO tblBeleg (Betreff, Belegdatum) VALUES ('Neu', '1980-01-01')");
    switch (how) {
    case 0:
        f.db.Execute(move);
        f.db.Execute(add);
        break;
    case 1:
        f.db.BeginTrans();
        f.db.Execute(move);
        f.db.Execute(add);
        f.db.CommitTrans();
        break;
    case 2:
        QCOMPARE(sqlite3_exec(f.db.handle(), qPrintable(move + QLatin1Char(';') + add), nullptr, nullptr, nullptr), SQLITE_OK);
        break;
    default: {
        Recordset other = f.db.OpenRecordset(QStringLiteral("SELECT * FROM tblBeleg WHERE BelegID % 2 = 0"));
        for (; !other.IsEOF(); other.MoveNext()) {
            other.Edit();
            other.setValue(QStringLiteral("Belegdatum"), QDate(1990, 1, 1));
            other.Update();
        }
        f.db.Execute(add);
        break;
    }
    }
    QCOMPARE(rs.RecordCount(), before.size());
    QCOMPARE(KeysOf(rs), before);
    QCOMPARE(SqlValue(f.db, QStringLiteral("SELECT count(*) FROM tblBeleg WHERE Belegdatum = '1990-01-01'")),
             QString::number(before.size() / 2));
}

// A set of a few rows (a lookup list) reads them through a statement listing
// as few keys as it has rows, not a whole page's: preparing the page's list
// cost several times more than reading such rows. Read from its end first,
// or grown past its list by rows added through it, it reads every row as
// the query gives it.
void tst_recordset::shortSetReadsItsRowsThroughAShortKeyList_data()
{
    QTest::addColumn<int>("rows");         // vouchers the set selects
    QTest::addColumn<int>("keysListed");   // keys the first page statement lists
    QTest::newRow("one row") << 1 << 8;
    QTest::newRow("eight rows") << 8 << 8;
    QTest::newRow("nine rows") << 9 << 32;
    QTest::newRow("32 rows") << 32 << 32;
    QTest::newRow("33 rows") << 33 << 128;
    QTest::newRow("three pages, the last of 44 rows") << 300 << 128;
}

void tst_recordset::shortSetReadsItsRowsThroughAShortKeyList()
{
    QFETCH(int, rows);
    QFETCH(int, keysListed);
    DbFixture f;
    f.db.Execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO tblBeleg (KontoID, Betreff, Betrag) SELECT 1 + i % 3, 'kurz', i FROM n").arg(rows));
    const QString sql = QStringLiteral("SELECT * FROM tblBeleg WHERE Betreff = 'kurz' ORDER BY Betrag DESC");
    QList<int> listed;
    const auto traced = [](unsigned, void* keys, void* st, void*) {
        const QByteArray text(sqlite3_sql(static_cast<sqlite3_stmt*>(st)));
        if (text.contains("SELECT \"__q\".*"))
            static_cast<QList<int>*>(keys)->append(int(text.count("(?)")));
        return 0;
    };
    sqlite3_trace_v2(f.db.handle(), SQLITE_TRACE_STMT, traced, &listed);
    const auto everyRow = [&](Recordset rs) {
        QList<qint64> keys;
        QList<int> amounts;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            keys << rs.value(QStringLiteral("BelegID")).toLongLong();
            amounts << rs.value(QStringLiteral("Betrag")).toInt();
        }
        return std::pair{keys, amounts};
    };
    const auto asQueried = [&] { return everyRow(f.db.OpenRecordset(sql, dbOpenSnapshot)); };

    Recordset rs = f.db.OpenRecordset(sql);
    rs.MoveLast();   // the last page first
    QCOMPARE(rs.value(QStringLiteral("Betrag")).toInt(), 1);
    QCOMPARE(everyRow(rs), asQueried());
    QVERIFY(!listed.isEmpty());
    QCOMPARE(listed.first(), keysListed);

    // Rows added through the set join it after its rows.
    for (int i = 1; i <= 40; ++i) {
        rs.AddNew();
        rs.setValue(QStringLiteral("KontoID"), 1);
        rs.setValue(QStringLiteral("Betreff"), QStringLiteral("kurz"));
        rs.setValue(QStringLiteral("Betrag"), 1000 + i);
        rs.Update();
    }
    QCOMPARE(rs.RecordCount(), rows + 40);
    const auto [keys, amounts] = everyRow(rs.Clone());
    const auto [queriedKeys, queriedAmounts] = asQueried();
    QCOMPARE(keys.mid(0, rows), queriedKeys.mid(40));   // the added amounts sort first in the query
    QList<int> added;
    for (int i = 1; i <= 40; ++i)
        added << 1000 + i;
    QCOMPARE(amounts.mid(rows), added);
    sqlite3_trace_v2(f.db.handle(), 0, nullptr, nullptr);
}


// Every row read at once (as an export does) gives what moving a clone from
// the first row reads, whether the rows come from one pass of the statement
// or, after changes or where the statement gives them elsewhere, one by one;
// the handle stays where it was.
void tst_recordset::readRowsGivesWhatMovingReads_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("change");
    QTest::newRow("nothing changed") << QStringLiteral("qryBeleg") << QString();
    QTest::newRow("a row deleted through the set") << QStringLiteral("qryBeleg") << QStringLiteral("delete");
    QTest::newRow("a row added through the set") << QStringLiteral("qryBeleg") << QStringLiteral("add");
    QTest::newRow("a row changed by a statement") << QStringLiteral("qryBeleg")
                                                 << QStringLiteral("UPDATE tblBeleg SET Betreff = 'Anders' WHERE BelegID = 4");
    QTest::newRow("rows the statement orders anew each time")
        << QStringLiteral("SELECT BelegID, Betreff, Betrag FROM tblBeleg ORDER BY random()") << QString();
    QTest::newRow("a row of several read as counted")
        << QStringLiteral("SELECT BelegID, Betreff FROM tblBeleg WHERE BelegID = 5") << QString();
}

void tst_recordset::readRowsGivesWhatMovingReads()
{
    QFETCH(QString, source);
    QFETCH(QString, change);
    DbFixture f;
    Recordset rs = f.db.OpenRecordset(source);
    rs.MoveFirst();
    if (change == QLatin1String("delete")) {
        OnKey(rs, 3).Delete();
    } else if (change == QLatin1String("add")) {
        rs.AddNew();
        rs.setValue(QStringLiteral("Betreff"), QStringLiteral("Neu"));
        rs.Update();
    } else if (!change.isEmpty()) {
        f.db.Execute(change);
    }
    rs.MoveFirst();
    rs.MoveNext();
    const qint64 at = rs.AbsolutePosition();
    QList<int> columns;
    for (int i = rs.FieldCount() - 1; i >= 0; --i)
        columns.append(i);
    QList<QVariantList> moved;
    Recordset walk = rs.Clone();
    for (walk.MoveFirst(); !walk.IsEOF(); walk.MoveNext()) {
        QVariantList values;
        for (const int i : columns)
            values.append(walk.value(i));
        moved.append(values);
    }
    QList<QVariantList> read;
    rs.ReadRows(columns, [&](const QVariantList& values) { read.append(values); });
    QCOMPARE(read.size(), moved.size());
    for (int r = 0; r < read.size(); ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant& got = read.at(r).at(c);
            const QVariant& want = moved.at(r).at(c);
            if (got != want || got.typeId() != want.typeId())
                QFAIL(qPrintable(QStringLiteral("row %1, column %2: %3 instead of %4").arg(r).arg(columns.at(c)).arg(got.toString(), want.toString())));
        }
    }
    QCOMPARE(rs.AbsolutePosition(), at);
    // What the reader raises passes on as it came.
    QCOMPARE_ERROR(rs.ReadRows(columns, [](const QVariantList&) { throw AppError(3021, QStringLiteral("x")); }), 3021);
}

void tst_recordset::rowsOpenedBesideWhileWaiting_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("inTransaction");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("updatable");
    const QString noKey = QStringLiteral("SELECT Betreff, Betrag FROM tblBeleg ORDER BY Betreff, Betrag");
    // The key's table joined to another that the key's rows depend on: every
    // key is read before the first row.
    const QString keyed = QStringLiteral(
        "SELECT b.BelegID, b.Betreff, k.Konto FROM tblBeleg AS b INNER JOIN tblKonto AS k ON k.KontoID = b.KontoID "
        "WHERE k.Konto <> 'Kasse' ORDER BY b.Betreff, b.BelegID");
    QTest::newRow("snapshot") << keyed << int(dbOpenSnapshot) << false << true << false;
    QTest::newRow("statement without its table's key, held in memory") << noKey << int(dbOpenDynaset) << false << true
                                                                        << false;
    QTest::newRow("keyset, its keys read whole") << keyed << int(dbOpenDynaset) << false << true << true;
    // A reader beside would not see what the open transaction wrote.
    QTest::newRow("held in memory, a transaction open") << noKey << int(dbOpenDynaset) << true << false << false;
    QTest::newRow("keyset, a transaction open") << keyed << int(dbOpenDynaset) << true << false << true;
}

void tst_recordset::rowsOpenedBesideWhileWaiting()
{
    QFETCH(QString, source);
    QFETCH(int, type);
    QFETCH(bool, inTransaction);
    QFETCH(bool, beside);
    QFETCH(bool, updatable);
    DbFixture f;
    if (inTransaction) {
        f.db.BeginTrans();
        f.db.Execute(QStringLiteral("INSERT INTO tblBeleg (KontoID, Betreff, Betrag) VALUES (1, 'Offen', 7)"));
    }
    const auto rowsOf = [](Recordset rs) {
        QList<QVariantList> rows;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            QVariantList values;
            for (int i = 0; i < rs.FieldCount(); ++i)
                values.append(rs.value(i));
            rows.append(values);
        }
        return rows;
    };
    const QList<QVariantList> onConnection = rowsOf(f.db.OpenRecordset(source, type));
    QVERIFY(!onConnection.isEmpty());
    // The statement held at its start beside until the waiting thread has
    // been called: the caller's windows answer while the rows are opened.
    std::atomic_int started{0};
    std::atomic_bool waited{false};
    std::atomic_bool elsewhere{false};
    const std::thread::id here = std::this_thread::get_id();
    RowsWaiting::SetReadStarts([&] {
        ++started;
        elsewhere = std::this_thread::get_id() != here;
        QElapsedTimer held;
        held.start();
        while (!waited && held.elapsed() < 60000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    Recordset opened;
    {
        const RowsWaiting waiting([&] { waited = true; });
        opened = f.db.OpenRecordset(source, type);
    }
    RowsWaiting::SetReadStarts(nullptr);
    QCOMPARE(started.load() > 0, beside);
    QCOMPARE(waited.load(), beside);
    if (beside)
        QVERIFY(elsewhere.load());
    QCOMPARE(opened.Updatable(), updatable);
    QCOMPARE(rowsOf(opened), onConnection);
    if (inTransaction) {
        // The row the transaction wrote is among them.
        const QList<QVariantList> rows = rowsOf(opened);
        QVERIFY(std::any_of(rows.begin(), rows.end(), [](const QVariantList& r) { return r.contains(QStringLiteral("Offen")); }));
        f.db.Rollback();
    }
}

void tst_recordset::textsAreReadAsStored_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("dynaset") << QStringLiteral("dynaset");
    QTest::newRow("snapshot") << QStringLiteral("snapshot");
    QTest::newRow("rows read") << QStringLiteral("rows");
    QTest::newRow("rows read in a group's order") << QStringLiteral("grouped");
}

// Texts that begin or end with U+FEFF are read with every character as
// stored, however the rows are read, short ones and long ones alike; in a
// group's order a U+FEFF at either end is a blank, as the group's name
// shows it: the text of it alone is no value, with the rows without one.
void tst_recordset::textsAreReadAsStored()
{
    QFETCH(QString, how);
    DbFixture f;
    const QString feff(QChar(0xFEFF));
    const QMap<qint64, QVariant> stored{
        {1, feff + QStringLiteral("Meier")},
        {2, feff},
        {3, QStringLiteral("MÜLLER") + feff},
        {4, QVariant()},
        {5, QString()},
        {6, feff + feff + feff},
        {7, feff + QStringLiteral("Zander ") + QString(70, QLatin1Char('x'))},
    };
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (!it.value().isNull())
            f.db.Execute(QStringLiteral("UPDATE tblBeleg SET Nachname = %1 WHERE BelegID = %2")
                             .arg(sql::QuoteText(it.value().toString()))
                             .arg(it.key()));
    QCOMPARE(SqlValue(f.db, QStringLiteral("SELECT hex(Nachname) FROM tblBeleg WHERE BelegID = 6")),
             QStringLiteral("EFBBBFEFBBBFEFBBBF"));
    const QString sql = QStringLiteral("SELECT BelegID, Nachname FROM tblBeleg ORDER BY BelegID");
    QList<QPair<qint64, QVariant>> read;
    if (how == QLatin1String("dynaset") || how == QLatin1String("snapshot")) {
        Recordset rs = f.db.OpenRecordset(sql, how == QLatin1String("dynaset") ? dbOpenDynaset : dbOpenSnapshot);
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            read.append({rs.value(0).toLongLong(), rs.value(1)});
    } else {
        const QueryDef query = f.db.CreateQueryDef(QString(), sql);
        const auto take = [&](QVariantList&& values) { read.append({values.at(0).toLongLong(), values.at(1)}); };
        if (how == QLatin1String("rows"))
            query.ReadRows(take);
        else
            QVERIFY(query.ReadRows(take, nullptr, {RowOrderTerm{1, true, false, true}}));
    }
    QList<qint64> keys;
    for (const auto& [key, value] : std::as_const(read)) {
        keys.append(key);
        const QVariant& want = stored.value(key);
        QVERIFY2(value.isNull() == want.isNull() && value.toString() == want.toString(),
                 qPrintable(QStringLiteral("%1: %2 characters instead of %3").arg(key).arg(value.toString().size()).arg(want.toString().size())));
    }
    const QList<qint64> order = how == QLatin1String("grouped") ? QList<qint64>{2, 4, 5, 6, 1, 3, 7} : QList<qint64>{1, 2, 3, 4, 5, 6, 7};
    QCOMPARE(keys, order);
}

QTEST_GUILESS_MAIN(tst_recordset)
#include "tst_recordset.moc"
