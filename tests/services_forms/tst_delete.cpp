#include "tst_services_forms.h"

#include "ModuleFixture.h"

#include "services/basVelunda.h"

#include "platform/ui/Dialogs.h"

#include <QTest>

using namespace basVelunda;

namespace {

const QString kAll = QStringLiteral("qryEintrag");
const QString kNothingShown = QStringLiteral("Es werden keine Sätze angezeigt.\rLöschen ist nicht möglich");

QStringList normalized(QStringList texts)
{
    for (QString& text : texts)
        text = Dialogs::NormalizeLineBreaks(text);
    return texts;
}

} // namespace

void ServicesFormsTest::deleteShownRecords_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("answer");        // 0: no question expected
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<QList<int>>("skipped"); // errors the run records and goes past

    const QString none;
    QTest::newRow("nothing shown") << none << "SELECT EintragID, Titel FROM tblEintrag WHERE 0" << 0
                                   << QStringList{kNothingShown} << "" << 5 << QList<int>{};
    QTest::newRow("answer no") << none << kAll << int(Msg::No)
                               << QStringList{"Es werden keine Einträge gelöscht."} << "" << 5 << QList<int>{};
    QTest::newRow("all, notes with them") << none << kAll << int(Msg::Yes)
                                          << QStringList{"Es wurden 5 Einträge gelöscht."} << "5 Einträge gelöscht." << 0
                                          << QList<int>{};
    QTest::newRow("filtered") << none << "SELECT EintragID, Titel FROM tblEintrag WHERE Kategorie = 'A'"
                              << int(Msg::Yes) << QStringList{"Es wurden 3 Einträge gelöscht."}
                              << "3 Einträge gelöscht." << 2 << QList<int>{};
    QTest::newRow("a referenced row stays") << "INSERT INTO tblTeil (EintragID, Name) VALUES (3, 'Stein')" << kAll
                                            << int(Msg::Yes) << QStringList{"Es wurden 4 Einträge gelöscht."}
                                            << "4 Einträge gelöscht." << 1 << QList<int>{3200};
}

void ServicesFormsTest::deleteShownRecords()
{
    QFETCH(QString, setup);
    QFETCH(QString, source);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(QString, progress);
    QFETCH(int, remaining);
    QFETCH(QList<int>, skipped);

    ModuleFixture f;
    for (int number : skipped)
        f.expectSkippedError(number);
    if (!setup.isEmpty())
        f.db.Execute(setup);
    f.openOverview(QString(), source);
    if (answer != 0)
        f.dialogs().answerMsgBox(answer);
    for (int i = 0; i < messages.size(); ++i)
        f.dialogs().answerMsgBox(Msg::OK);

    qint64 shownCount = 0;
    try {
        shownCount = f.main->datPando->Recordset().RecordCount();
    } catch (const AppError&) {
    }
    DeleteShownRecords(f.main->datPando->Recordset());

    QStringList texts = normalized(f.dialogs().texts());
    if (answer != 0) {
        const ShownDialog question = f.dialogs().shown().first();
        QCOMPARE(question.icon, Msg::Question);
        QCOMPARE(question.defaultButton, 2);
        QVERIFY2(question.text.contains(QStringLiteral(" angezeigten %1 Einträge. ").arg(shownCount)),
                 qPrintable(question.text));
        texts.removeFirst();
    }
    QCOMPARE(texts, normalized(messages));
    QCOMPARE(f.main->statusBar->Panels(1).Text(), progress);
    QCOMPARE(f.count(QStringLiteral("tblEintrag")), remaining);
    if (remaining == 0)
        QCOMPARE(f.count(QStringLiteral("tblNotiz")), 0);
}

void ServicesFormsTest::confirmDeleteDependents_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("answer");        // 0: no question expected
    QTest::addColumn<int>("result");        // -1: an error number
    QTest::addColumn<int>("partsLeft");
    QTest::addColumn<QList<int>>("skipped"); // errors the run records and goes past

    const QString parts = QStringLiteral("INSERT INTO tblTeil (EintragID, Name) VALUES (2, 'Stiel'), (2, 'Kern')");
    const QString query = QStringLiteral("qryTeil_EintragIDParam");
    // Counting an empty set fails to move to its first and last row; without
    // its query nothing can be moved or counted.
    QTest::newRow("nothing hangs on it") << parts << query << "1" << 0 << 0 << 2 << QList<int>{3021, 3021};
    QTest::newRow("cancel keeps them") << parts << query << "2" << int(Msg::Cancel) << 2 << 2 << QList<int>{};
    QTest::newRow("ok deletes them") << parts << query << "2" << int(Msg::OK) << 0 << 0 << QList<int>{};
    QTest::newRow("a refused one keeps all")
        << parts + QStringLiteral("; INSERT INTO tblVerweis (TeilID) VALUES (2)") << query << "2" << int(Msg::OK) << -1 << 2
        << QList<int>{3200};
    QTest::newRow("missing query") << parts << "qryGibtEsNicht" << "2" << 0 << 0 << 2
                                   << QList<int>{3265, 91, 91, 91};
}

void ServicesFormsTest::confirmDeleteDependents()
{
    QFETCH(QString, setup);
    QFETCH(QString, query);
    QFETCH(QString, key);
    QFETCH(int, answer);
    QFETCH(int, result);
    QFETCH(int, partsLeft);
    QFETCH(QList<int>, skipped);

    ModuleFixture f;
    for (int number : skipped)
        f.expectSkippedError(number);
    for (const QString& sql : setup.split(QStringLiteral("; ")))
        f.db.Execute(sql);
    if (answer != 0)
        f.dialogs().answerMsgBox(answer);

    const qint32 got = ConfirmDeleteDependents(f.dbPath(), query, QStringLiteral("SelectedParameterID"), key,
                                               QStringLiteral("Teil(e)"));
    if (result < 0)
        QVERIFY(got != 0);
    else
        QCOMPARE(got, result);
    if (answer != 0) {
        const ShownDialog question = f.dialogs().shown().first();
        QCOMPARE(question.text, QStringLiteral("Diesen Eintrag und 2 Teil(e) löschen ?"));
        QCOMPARE(question.buttons, Msg::OKCancel);
        QCOMPARE(question.icon, Msg::NoIcon);
    }
    QCOMPARE(f.count(QStringLiteral("tblTeil")), partsLeft);
}
