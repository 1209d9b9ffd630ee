/*
 * Tests the depot list helpers: which texts count as web addresses, what opening a record's
 * address shows and starts, how entries are added and deleted, and how company amounts are
 * written. QtTest calls a method ending in _data first, then runs its partner once for each row.
 * Tests that need tables build their own DepotFixture, so a row begins without records left by
 * another. Answers to message boxes are queued before the call that shows the boxes; the shown
 * dialogs, the shell calls and the tables are read afterwards.
 */
#include "tst_depot.h"

#include "DepotFixture.h"

#include "modules/depot/basDepotLists.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"
#include "platform/vb/Vb.h"

#include <QtTest>

using namespace basDepotLists;

void TestDepotLists::webAddress_data()
{
    QTest::addColumn<QVariant>("address");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<bool>("web");

    QTest::newRow("null") << QVariant() << true << false;
    QTest::newRow("empty") << QVariant(QString()) << true << false;
    QTest::newRow("blanks") << QVariant(QStringLiteral("   ")) << true << false;
    QTest::newRow("scheme only") << QVariant(QStringLiteral("http://")) << true << false;
    QTest::newRow("scheme, capitals and blanks") << QVariant(QStringLiteral("  HtTp://  ")) << true << false;
    QTest::newRow("https scheme only") << QVariant(QStringLiteral("https://")) << false << false;
    QTest::newRow("address") << QVariant(QStringLiteral("https://kurse.example.com/?wkn=A0B1C2")) << false << true;
    QTest::newRow("http address") << QVariant(QStringLiteral("http://www.example.de")) << false << true;
    // These entries are present but are neither http nor https. The two flags together separate
    // three cases: nothing entered, an address to open, and a text to refuse.
    QTest::newRow("local file") << QVariant(QStringLiteral("/home/user/kurse.html")) << false << false;
    QTest::newRow("file url") << QVariant(QStringLiteral("file:///etc/passwd")) << false << false;
    QTest::newRow("script") << QVariant(QStringLiteral("javascript:alert(1)")) << false << false;
    QTest::newRow("program") << QVariant(QStringLiteral("C:\\Windows\\calc.exe")) << false << false;
}

void TestDepotLists::webAddress()
{
    QFETCH(QVariant, address);
    QFETCH(bool, missing);
    QFETCH(bool, web);
    QCOMPARE(WebAddressMissing(address), missing);
    // A null variant turns into an empty string here, so the null row also tests IsWebAddress with
    // empty text.
    QCOMPARE(IsWebAddress(address.toString()), web);
}

void TestDepotLists::openAddress_data()
{
    QTest::addColumn<QString>("address");     // "<no record>" for an empty list
    QTest::addColumn<QList<int>>("answers");  // message answers, in order
    QTest::addColumn<QString>("opened");      // "" when nothing opens

    QTest::newRow("address opens") << "https://www.example.de/bank/7" << QList<int>{} << "https://www.example.de/bank/7";
    QTest::newRow("scheme only, No") << " HTTP:// " << QList<int>{Msg::No} << "";
    // Yes does not open a bare scheme: a second message refuses it, so the row queues Yes and then
    // OK.
    QTest::newRow("scheme only, Yes") << " http:// " << QList<int>{Msg::Yes, Msg::OK} << "";
    QTest::newRow("empty, Yes") << "" << QList<int>{Msg::Yes, Msg::OK} << "";
    // A local path skips the question and goes straight to the refusal, hence the single OK.
    QTest::newRow("local file refused") << "/etc/passwd" << QList<int>{Msg::OK} << "";
    // Without a record, Yes opens the default address and no refusal follows. A record with an
    // empty address, two rows up, ends in the refusal instead.
    QTest::newRow("no record, Yes") << "<no record>" << QList<int>{Msg::Yes} << kDefaultWebAddress;
    QTest::newRow("no record, No") << "<no record>" << QList<int>{Msg::No} << "";
}

void TestDepotLists::openAddress()
{
    QFETCH(QString, address);
    QFETCH(QList<int>, answers);
    QFETCH(QString, opened);
    DepotFixture fx;
    if (address != QLatin1String("<no record>")) {
        // An empty address is stored as NULL, which is not the same case as having no record.
        // Other texts go between quotes as they stand, so an address in the rows must not contain
        // an apostrophe.
        fx.exec(QStringLiteral("INSERT INTO tblDepotVerwalter (Depotverwalter, Internet) VALUES ('Bankhaus', %1)")
                    .arg(address.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + address + QLatin1Char('\'')));
    }
    for (int answer : answers)
        fx.dialogs().answerMsgBox(answer);
    db::Recordset managers = fx.db.OpenRecordset(QStringLiteral("qryDepotVerwalter"));
    OpenWebAddress(managers, QStringLiteral("Internet"));
    // A failed comparison leaves the method, so first() below is not reached with an empty list.
    QCOMPARE(fx.shell().calls.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(fx.shell().calls.first().target, opened);
    const QList<ShownDialog>& shown = fx.dialogs().shown();
    // A first answer other than OK marks the rows that expect the question. With OK first, only
    // the refusal is shown.
    if (!answers.isEmpty() && answers.first() != Msg::OK) {
        QCOMPARE(shown.first().text, QStringLiteral("Sie haben noch keine Internet-Homepage eingetragen. \r"
                                                    "Wollen Sie den Internet-Browser trotzdem aufrufen ?"));
        // The second button is the default here, while the delete question in newEntriesAndDelete
        // has the first.
        QCOMPARE(shown.first().defaultButton, 2);
    }
    if (answers.endsWith(Msg::OK))
        QVERIFY2(shown.last().text.endsWith(QStringLiteral("ist keine Internet-Adresse (http:// oder https://) "
                                                           "und wird nicht geöffnet.")),
                 qPrintable(shown.last().text));
}

void TestDepotLists::newEntriesAndDelete()
{
    DepotFixture fx;
    // This one recordset serves all manager calls below, so the record one call leaves current is
    // the one the next works on.
    db::Recordset managers = fx.db.OpenRecordset(QStringLiteral("qryDepotVerwalter"));

    // Delete on an empty list: the hint, no question.
    fx.dialogs().answerMsgBox(Msg::OK);
    QVERIFY(!DeleteCurrentEntry(managers));
    QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Keine Eintragungen gefunden."));
    QCOMPARE(fx.dialogs().shown().last().icon, Msg::Information);

    // "Neu" twice stores two entries at once, the new one current.
    NewEntry(managers, QStringLiteral("Depotverwalter"), kNewManager);
    // The same name is used twice on purpose: the count of 2 shows that equal names may stand side
    // by side.
    NewEntry(managers, QStringLiteral("Depotverwalter"), kNewManager);
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblDepotVerwalter WHERE Depotverwalter = 'Neuer Verwalter'"))
                 .toInt(), 2);
    QCOMPARE(managers.value(QStringLiteral("DepotverwalterID")).toLongLong(),
             fx.value(QStringLiteral("SELECT max(DepotverwalterID) FROM tblDepotVerwalter")).toLongLong());

    // No keeps the entry; Yes deletes it.
    fx.dialogs().answerMsgBox(Msg::No);
    QVERIFY(!DeleteCurrentEntry(managers));
    QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?"));
    QCOMPARE(fx.dialogs().shown().last().defaultButton, 1);
    fx.dialogs().answerMsgBox(Msg::Yes);
    QVERIFY(DeleteCurrentEntry(managers));
    // Two entries less one: the answer No must have kept both, and Yes must have removed a single
    // record.
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblDepotVerwalter")).toInt(), 1);

    db::Recordset companies = fx.db.OpenRecordset(QStringLiteral("qryDepotUnternehmen"));
    NewEntry(companies, QStringLiteral("Unternehmen"), kNewCompany);
    QCOMPARE(fx.value(QStringLiteral("SELECT Unternehmen FROM tblDepotUnternehmen")).toString(),
             QStringLiteral("Neues Unternehmen"));
}

void TestDepotLists::companyAmounts()
{
    QCOMPARE(CompanyAmountText(QStringLiteral("1500")), vb::Format(1500.0, QStringLiteral("Currency")));
    // The point groups and the comma marks the decimals, so 1.500,5 is read as 1500.5.
    QCOMPARE(CompanyAmountText(QStringLiteral("1.500,5")), vb::Format(1500.5, QStringLiteral("Currency")));
    QCOMPARE(CompanyAmountText(QString()), QString());
    // Text that is no number comes back unchanged, and the empty text above stays empty instead of
    // becoming a zero amount.
    QCOMPARE(CompanyAmountText(QStringLiteral("k. A.")), QStringLiteral("k. A."));
}
