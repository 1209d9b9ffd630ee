/*
 * Runs the stored address and task queries against a fixture database and compares the names they
 * return, in order. The cases cover the first letter of a person or firm, the month of a birthday
 * and the tasks that are due. Each test adds its own records, so the expected lists can be read
 * off the lines above them.
 */
#include "tst_addresses.h"

#include "AddressFixture.h"

#include "modules/addresses/basAdressen.h"

#include <QtTest>

// The letters of the lists go to the queries unchanged; the names in the
// database may be written in either case, umlauts included.
void TestAddressSelections::firstLetter_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("found");   // last names, in list order

    // The first query looks at the last name, the second at the firm in Anschrift1; the test reads
    // the last name from both.
    const QString person = QStringLiteral("qryAdressen_NachBuchstabeParam");
    const QString firm = QStringLiteral("qryAdressen_NachBuchstabeCompanyParam");
    // The order ignores case: "anker" comes before "Apfel" because n precedes p. In the same way
    // "öko" stands before "Öl".
    QTest::newRow("A: not the umlaut") << person << QStringLiteral("A")
                                       << QStringList{QStringLiteral("anker"), QStringLiteral("Apfel")};
    QTest::newRow("Ä with ä") << person << QStringLiteral("Ä")
                              << QStringList{QStringLiteral("Ärger"), QStringLiteral("ärmel")};
    QTest::newRow("Ö with ö") << person << QStringLiteral("Ö")
                              << QStringList{QStringLiteral("öko"), QStringLiteral("Öl")};
    QTest::newRow("Ü") << person << QStringLiteral("Ü") << QStringList{QStringLiteral("übel")};
    QTest::newRow("U: not the umlaut") << person << QStringLiteral("U") << QStringList{QStringLiteral("Ulm")};
    QTest::newRow("digit") << person << QStringLiteral("1") << QStringList{QStringLiteral("1. FC")};
    QTest::newRow("nothing") << person << QStringLiteral("Q") << QStringList();
    // The last names found start with A and U, since the match is on the firms "Ärztehaus" and
    // "ärztin".
    QTest::newRow("firm Ä with ä") << firm << QStringLiteral("Ä")
                                   << QStringList{QStringLiteral("Apfel"), QStringLiteral("Ulm")};
    QTest::newRow("firm A") << firm << QStringLiteral("A") << QStringList{QStringLiteral("anker")};
}

void TestAddressSelections::firstLetter()
{
    QFETCH(QString, query);
    QFETCH(QString, letter);
    QFETCH(QStringList, found);
    AddressFixture fx;
    fx.addAddress(QStringLiteral("Apfel"), QStringLiteral("Anschrift1"), QStringLiteral("'Ärztehaus'"));
    fx.addAddress(QStringLiteral("anker"), QStringLiteral("Anschrift1"), QStringLiteral("'apotheke'"));
    fx.addAddress(QStringLiteral("Ärger"));
    fx.addAddress(QStringLiteral("ärmel"));
    fx.addAddress(QStringLiteral("Öl"));
    fx.addAddress(QStringLiteral("öko"));
    fx.addAddress(QStringLiteral("übel"));
    fx.addAddress(QStringLiteral("Ulm"), QStringLiteral("Anschrift1"), QStringLiteral("'ärztin'"));
    fx.addAddress(QStringLiteral("1. FC"));
    // An address without a last name must not turn up under any of the letters tried.
    fx.addAddress(QString());
    QCOMPARE(fx.column(query, QStringLiteral("Nachname"), QStringLiteral("SelectedParamBuchstabe"), letter), found);
}

void TestAddressSelections::birthdayMonth()
{
    AddressFixture fx;
    // The last day of March and the first of April lie on either side of the month's border.
    fx.addAddress(QStringLiteral("März"), QStringLiteral("Geburtstag"), QStringLiteral("'1970-03-31'"));
    fx.addAddress(QStringLiteral("April"), QStringLiteral("Geburtstag"), QStringLiteral("'1970-04-01'"));
    fx.addAddress(QStringLiteral("Ohne"));
    // An anniversary in March must not be taken for a birthday.
    fx.addAddress(QStringLiteral("Jahrestag"), QStringLiteral("Jahrestag"), QStringLiteral("'2000-03-03'"));
    QCOMPARE(fx.column(QStringLiteral("qryAdressen_NachMonatParam"), QStringLiteral("Nachname"),
                       QStringLiteral("SelectedParamMonat"), qint16(3)),
             QStringList{QStringLiteral("März")});
    QVERIFY(fx.column(QStringLiteral("qryAdressen_NachMonatParam"), QStringLiteral("Nachname"),
                      QStringLiteral("SelectedParamMonat"), qint16(5))
                .isEmpty());
}

// Due: a follow-up date up to today; never a task without one (done).
void TestAddressSelections::dueTasks()
{
    AddressFixture fx;
    // Without tasks the count is 0, not an error.
    QCOMPARE(basAdressen::DueTaskCount(fx.db), 0);
    const qint64 a = fx.addAddress(QStringLiteral("Berg"));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    fx.addTask(a, QStringLiteral("gestern"), QDate::currentDate().addDays(-1).toString(Qt::ISODate));
    // A task that belongs to no address is still due and must not drop out of the reminder.
    fx.addTask(QVariant(), QStringLiteral("heute ohne Adresse"), today);
    fx.addTask(a, QStringLiteral("morgen"), QDate::currentDate().addDays(1).toString(Qt::ISODate));
    fx.addTask(a, QStringLiteral("erledigt"), QString());
    QCOMPARE(fx.column(QStringLiteral("qryTasks_Reminder"), QStringLiteral("TaskName")),
             (QStringList{QStringLiteral("gestern"), QStringLiteral("heute ohne Adresse")}));
    // The count that decides on the reminder question has to agree with the list of the query
    // above.
    QCOMPARE(basAdressen::DueTaskCount(fx.db), 2);
    // The list for one address ignores the date: yesterday, tomorrow and done make 3. The task
    // without an address is the one left out.
    QCOMPARE(fx.column(QStringLiteral("qryTasks_ForThisAdressIDParameter"), QStringLiteral("TaskName"),
                       QStringLiteral("SelectedParameterID"), a)
                 .size(),
             3);
}
