/*
 * Tests the grape page, page 5 of the wine form, and the grape field on page 1 that draws on the
 * same table. The tests insert their rows first, then drive the form inside onForm with clicks,
 * typing and list choices, and compare widgets or dialog texts as they go. What has to be stored
 * is mostly checked by SQL after onForm returns, when the last pending edits have been written
 * too. Half 0 of the page holds the white grapes (Farbe 0), half 1 the red ones (Farbe -1).
 */
#include "tst_winecellar.h"

#include "WineFixture.h"

#include "platform/ui/DBCombo.h"
#include "platform/ui/Msg.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Keeps the order of display, so a comparison with grapeNames checks the sorting as well as the
// content.
QStringList items(QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The condition goes into the SQL as it stands, so callers pass a complete one; "1 = 1" gives
// every grape. No ORDER BY is added: the expected order is the one qryTraubenAlle itself delivers.
QStringList grapeNames(const WineFixture& fx, const QString& where)
{
    QStringList out;
    db::Recordset rs = fx.db.OpenRecordset(QStringLiteral("SELECT Traube FROM qryTraubenAlle WHERE ") + where,
                                           db::dbOpenSnapshot);
    // The end is tested before the first read, so a condition that matches nothing gives an empty
    // list.
    for (; !rs.IsEOF(); rs.MoveNext())
        out << rs.value(0).toString();
    return out;
}

} // namespace

// White grapes at the left, red ones at the right; picking one shows its
// name and explanation.
void TestWineGrapes::halvesByColour()
{
    WineFixture fx;
    fx.addWine(QStringLiteral("Riesling"));
    const QStringList whites = grapeNames(fx, QStringLiteral("Farbe = 0"));
    const QStringList reds = grapeNames(fx, QStringLiteral("Farbe <> 0"));
    // Without this, two empty lists would compare as equal below and prove nothing; whites.first()
    // needs an entry as well.
    QVERIFY(whites.size() > 5 && reds.size() > 5);
    fx.onForm(5, [&](QWidget& form) {
        QCOMPARE(items(grapeHalf(form, 0).list), whites);
        QCOMPARE(items(grapeHalf(form, 1).list), reds);
        // Nothing has been chosen yet: the half has to show its first grape by itself.
        QCOMPARE(grapeHalf(form, 0).name->text(), whites.first());
        chooseItem(grapeHalf(form, 1).list, QStringLiteral("Merlot"));
        QCOMPARE(grapeHalf(form, 1).name->text(), QStringLiteral("Merlot"));
        QCOMPARE(grapeHalf(form, 1).explanation->toPlainText(),
                 QStringLiteral("Weiche, runde Weine mit Pflaumen- und Kirscharomen."));
    });
}

// "Neuer Eintrag" adds a grape of its half's colour, shown with its name
// selected, so typing names it.
void TestWineGrapes::newGrapeInEachHalf()
{
    WineFixture fx;
    fx.addWine(QStringLiteral("Riesling"));
    fx.onForm(5, [&](QWidget& form) {
        // The order red, white, red matters: the click in the other half must not lose the name
        // just typed, and the last grape is left unnamed to show that the suggested name is stored
        // too.
        click(grapeHalf(form, 1).add);
        QCOMPARE(grapeHalf(form, 1).name->selectedText(), QStringLiteral("Neuer Rotwein"));
        typeInto(grapeHalf(form, 1).name, QStringLiteral("Zweigelt"));
        click(grapeHalf(form, 0).add);
        QCOMPARE(grapeHalf(form, 0).name->selectedText(), QStringLiteral("Neuer Weisswein"));
        click(grapeHalf(form, 1).add);
    });
    // IsDefault = 0 leaves out the shipped grapes, and sorting by key puts the new ones in the
    // order they were added. Each entry reads name/colour/IsDefault, so the typed red grape gives
    // "Zweigelt/-1/0".
    QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(Traube || '/' || Farbe || '/' || IsDefault, ',') FROM "
                                    "(SELECT * FROM tblTrauben WHERE IsDefault = 0 ORDER BY TraubeID)")),
             QStringLiteral("Zweigelt/-1/0,Neuer Weisswein/0/0,Neuer Rotwein/-1/0"));
}

// A shipped grape, and one that wines name, go only after the question
// (No as the default); any other at once. The red question says "löschn".
void TestWineGrapes::deleteAsks_data()
{
    QTest::addColumn<int>("half");
    QTest::addColumn<QString>("grape");
    QTest::addColumn<bool>("usedByWine");
    QTest::addColumn<int>("answer");   // 0: no question
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("deleted");
    // The expected question is put together from these parts: each reason that applies ends in a
    // carriage return, then comes the closing question of the half. A shipped grape that a wine
    // also names gives both reasons, shipped first.
    const QString shipped = QStringLiteral("Diese Traube gehört zu den Trauben, die standardmäßig mit dem Programm "
                                           "ausgeliefert werden.\r");
    const QString used = QStringLiteral("Diese Traube ist bei einem Wein eingetragen; dort bleibt die Traube danach "
                                        "leer.\r");
    const QString white = QStringLiteral("Wollen Sie diese Traube wirklich löschen ? ");
    const QString red = QStringLiteral("Wollen Sie diese Traube wirklich löschn ? ");
    QTest::newRow("shipped white, no") << 0 << "Riesling" << false << int(Msg::No) << shipped + white << false;
    QTest::newRow("shipped red, yes") << 1 << "Merlot" << false << int(Msg::Yes) << shipped + red << true;
    // The one row without a question: answer 0 queues no reply, and the expected text is empty.
    QTest::newRow("own, unused") << 1 << "Eigene" << false << 0 << QString() << true;
    QTest::newRow("own, used, no") << 1 << "Eigene" << true << int(Msg::No) << used + red << false;
    QTest::newRow("own, used, yes") << 1 << "Eigene" << true << int(Msg::Yes) << used + red << true;
    QTest::newRow("shipped, used") << 0 << "Riesling" << true << int(Msg::No) << shipped + used + white << false;
}

void TestWineGrapes::deleteAsks()
{
    QFETCH(int, half);
    QFETCH(QString, grape);
    QFETCH(bool, usedByWine);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, deleted);
    WineFixture fx;
    // Inserted for every row, also those about shipped grapes. IsDefault is not given, so the
    // "own" rows rely on the column's default to count as not shipped.
    fx.db.Execute(QStringLiteral("INSERT INTO tblTrauben (Traube, Farbe) VALUES ('Eigene', -1)"));
    // The key is fetched before the form deletes anything; afterwards a search by name could find
    // nothing, while the count below still needs the key.
    const qint64 id = fx.key(QStringLiteral("SELECT TraubeID FROM tblTrauben WHERE Traube = ") + db::sql::QuoteText(grape));
    // The value is SQL text, so an unused grape is written as the word NULL and one insert serves
    // both cases.
    fx.addWine(QStringLiteral("Wein"), QStringLiteral("TraubeID"), usedByWine ? QString::number(id) : QStringLiteral("NULL"));
    fx.onForm(5, [&](QWidget& form) {
        chooseItem(grapeHalf(form, half).list, grape);
        QCOMPARE(grapeHalf(form, half).name->text(), grape);
        // The reply has to be waiting before the click, because the question comes up while the
        // click is being handled.
        if (answer)
            fx.dialogs().answerMsgBox(answer);
        click(grapeHalf(form, half).remove);
        // Compares two truth values: the name box still shows the grape exactly when it was not
        // deleted. After a deletion the half must therefore have moved on to another grape.
        QCOMPARE(grapeHalf(form, half).name->text() == grape, !deleted);
    });
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblTrauben WHERE TraubeID = %1").arg(id)).toInt(),
             deleted ? 0 : 1);
    // The filter drops messages that don't speak of a grape. If none is left the text is empty,
    // which equals the empty question expected for a deletion at once.
    const QStringList asked = fx.dialogs().texts().filter(QStringLiteral("Traube"));
    QCOMPARE(asked.isEmpty() ? QString() : asked.last(), question);
}

// "rot" narrows the wine's grape field to red grapes; the next wine offers
// all grapes again with neither colour chosen.
void TestWineGrapes::colourNarrowsGrapeField()
{
    WineFixture fx;
    fx.addWine(QStringLiteral("Erster"));
    fx.addWine(QStringLiteral("Zweiter"));
    const int all = grapeNames(fx, QStringLiteral("1 = 1")).size();
    fx.onForm(1, [&](QWidget& form) {
        QCOMPARE(ctl<DBCombo>(form, "cboTrauben")->count(), all);
        // The option buttons count the other way round from the halves of the grape page: index 0
        // is red here, while half 0 there is white.
        click(ctl<QRadioButton>(form, "optWeinfarbe_0"));
        QCOMPARE(items(ctl<DBCombo>(form, "cboTrauben")), grapeNames(fx, QStringLiteral("Farbe <> 0")));
        chooseItem(ctl<DBCombo>(form, "cboTrauben"), QStringLiteral("Merlot"));
        // Moving on also stores the first wine; the query at the end relies on it to find Merlot.
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QVERIFY(!ctl<QRadioButton>(form, "optWeinfarbe_0")->isChecked()
                && !ctl<QRadioButton>(form, "optWeinfarbe_1")->isChecked());
        QCOMPARE(ctl<DBCombo>(form, "cboTrauben")->count(), all);
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT Traube FROM qryWeine WHERE WeinBez1 = 'Erster'")), QStringLiteral("Merlot"));
}

// The wines of a deleted grape lose it with the grape: none keeps the key.
// The shown wine's typed edit is kept, and storing it brings no key back.
void TestWineGrapes::deletedGrapeLeavesItsWines()
{
    WineFixture fx;
    fx.db.Execute(QStringLiteral("INSERT INTO tblTrauben (Traube, Farbe) VALUES ('Eigene', -1)"));
    const qint64 own = fx.key(QStringLiteral("SELECT TraubeID FROM tblTrauben WHERE Traube = 'Eigene'"));
    const qint64 merlot = fx.key(QStringLiteral("SELECT TraubeID FROM tblTrauben WHERE Traube = 'Merlot'"));
    // Two wines share the grape to be deleted and a third names Merlot, to show that a deletion
    // leaves the keys of other grapes alone.
    fx.addWine(QStringLiteral("Alpha"), QStringLiteral("TraubeID"), QString::number(own));
    fx.addWine(QStringLiteral("Beta"), QStringLiteral("TraubeID"), QString::number(own));
    fx.addWine(QStringLiteral("Gamma"), QStringLiteral("TraubeID"), QString::number(merlot));
    fx.onForm(1, [&](QWidget& form) {
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Alpha"));
        // Typed but not stored: the edit is still pending while the grape is deleted on the other
        // page.
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtLagerort")), QStringLiteral("Keller 3"));
        showPage(form, 5);
        chooseItem(grapeHalf(form, 1).list, QStringLiteral("Eigene"));
        fx.dialogs().answerMsgBox(Msg::Yes);
        click(grapeHalf(form, 1).remove);
        // The grape is not a shipped one, so only the reason about wines appears, here in its
        // plural form with the count 2; deleteAsks_data covers the singular.
        QCOMPARE(fx.dialogs().texts().last(),
                 QStringLiteral("Diese Traube ist bei 2 Weinen eingetragen; dort bleibt die Traube danach leer.\r"
                                "Wollen Sie diese Traube wirklich löschn ? "));
        // Read while the form is still open, before Alpha is stored again, so it shows the work of
        // the deletion alone.
        QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblWein WHERE TraubeID = %1").arg(own)).toInt(), 0);
        showPage(form, 1);
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtLagerort"))->text(), QStringLiteral("Keller 3"));
        // This move stores Alpha. Had the form kept the old key among its values, it would be
        // written back here, and the final query would show it.
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Beta"));
    });
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblTrauben WHERE TraubeID = %1").arg(own)).toInt(), 0);
    // ifnull is needed because joining a NULL with || gives NULL, which group_concat skips: a wine
    // without a grape would vanish from the text instead of showing "-".
    QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(WeinBez1 || '/' || ifnull(TraubeID, '-') || '/' || "
                                    "ifnull(Lagerort, '-'), ',') FROM (SELECT * FROM tblWein ORDER BY WeinID)")),
             QStringLiteral("Alpha/-/Keller 3,Beta/-/-,Gamma/%1/-").arg(merlot));
}
