/*
 * Checks three sets of supplies rules through data tables: what the form's fields accept, which
 * supplies count as low or due for ordering, and which template and formula a report choice leads
 * to. Each _data function fills the rows and the function of the same name runs once per row. The
 * first two build a new SuppliesFixture for each row, so no row sees another's records; the report
 * rules need no database. The words in the rule column are matched as text in inputRules(), so
 * both places must agree.
 */
#include "tst_supplies.h"

#include "SuppliesFixture.h"

#include "modules/supplies/basVorratReports.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The text a control shows, line edit, combo box or notes.
QString shownText(QWidget* control)
{
    // A control of another type, or a null one, gives an empty string, so a comparison with typed
    // text then fails.
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line->text();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* notes = qobject_cast<QPlainTextEdit*>(control))
        return notes->toPlainText();
    return QString();
}

// Focus in a child of the control counts as well. isAncestorOf() is false for the widget itself,
// hence the separate comparison. The control must not be null, since it is used as soon as some
// other widget has the focus.
bool holdsFocus(QWidget* control)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

} // namespace

// Every input field of the form with its rule, in one table: the keys
// 1 a 5 typed, then Enter.
void TestSuppliesRules::inputRules_data()
{
    // QFETCH finds the columns by these names and types, so a change here must be made in
    // inputRules() too.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("rule");
    const struct {
        int page;
        const char* control;
        const char* rule;
    } rows[] = {
        {1, "txtDefaultFeld", "move-on"},        {1, "txtMenge", "number"},
        {1, "txtMindestBestand", "number"},      {1, "txtArtikelNummer", "move-on"},
        {1, "txtEKPreis", "amount"},             {1, "txtGewicht", "number"},
        {1, "txtBestNr", "move-on"},             {1, "txtVerwendung", "move-on"},
        {1, "cboZahlungsbedingungen", "move-on"}, {1, "txtLagerdauer", "move-on"},
        {1, "txtLagerort", "move-on"},           {1, "txtLagerort2", "move-on"},
        {1, "txtVerbrauchProWoche", "move-on"},  {1, "txtZeitwert", "amount"},
        {1, "txtLieferzeit", "number"},          {1, "txtVKPreis", "amount"},
        {1, "txtLagerungsbedingungen", "move-on"}, {1, "txtWarnvorlauf", "number"},
        {1, "txtNotizen", "none"},
        {3, "txtBezugsquelle", "move-on"},       {3, "txtAnsprechpartner", "move-on"},
        {3, "txtAdresse", "move-on"},            {3, "txtTelBuero", "move-on"},
        {3, "txtTelMobil", "move-on"},           {3, "txtEmail", "move-on"},
        {3, "txtTelefax", "move-on"},            {3, "txtWeb", "move-on"},
    };
    // The control's name is also the row's name, so a failure tells which field broke its rule.
    for (const auto& r : rows)
        QTest::newRow(r.control) << r.page << QString::fromLatin1(r.control) << QString::fromLatin1(r.rule);
}

void TestSuppliesRules::inputRules()
{
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QString, rule);
    SuppliesFixture fx;
    fx.addSupplier(QStringLiteral("Markt"));
    fx.addSupply(QStringLiteral("Mehl"));
    fx.onForm(1, [&](QWidget& form) {
        showPage(form, page);
        QWidget* box = findControl<QWidget>(&form, control);
        typeInto(box, QStringLiteral("1a5"));
        // Qt gives a widget the focus only in the active window; without this step setFocus()
        // might not take effect and the focus checks below would mean nothing.
        QApplication::setActiveWindow(&form);
        box->setFocus();
        pressKey(box, Qt::Key_Return);
        // Delivers events still queued after the key press, so text and focus are read once the
        // field has dealt with Enter.
        QCoreApplication::processEvents();
        if (rule == QLatin1String("move-on")) {
            QCOMPARE(shownText(box), QStringLiteral("1a5"));
            QVERIFY(!holdsFocus(box));
        } else if (rule == QLatin1String("number")) {
            // The letter is refused while the digits on both sides stay: 1a5 becomes 15.
            QCOMPARE(shownText(box), QStringLiteral("15"));
            QVERIFY(!holdsFocus(box));
        } else if (rule == QLatin1String("amount")) {
            // Left by Enter: checked and shown as an amount.
            QVERIFY2(shownText(box).startsWith(QStringLiteral("15,00")), qPrintable(shownText(box)));
            QVERIFY(!holdsFocus(box));
        } else {
            // Reached by "none" and by any word not matched above. Enter is ordinary input here:
            // it adds a line break and the focus stays.
            QCOMPARE(shownText(box), QStringLiteral("1a5\n"));
            QVERIFY(holdsFocus(box));
        }
    });
}

// Below minimum: stock under its minimum. To order (the filter "zu
// bestellen", the Today shopping list, the same rows): the stock expected
// when a delivery arrives reaches the minimum, or the warning time before
// the expiry date has begun.
void TestSuppliesRules::stockBelowMinimumAndShoppingList_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("values");
    QTest::addColumn<bool>("below");
    QTest::addColumn<bool>("toOrder");
    // Dates are counted from today, so the rows hold on any day: with a warning time of 7 days, 3
    // days ahead lies inside it and 30 days ahead outside.
    const QString soon = QDate::currentDate().addDays(3).toString(Qt::ISODate);
    const QString later = QDate::currentDate().addDays(30).toString(Qt::ISODate);
    const QString stock = QStringLiteral("Menge, Mindestvorratbestand");
    QTest::newRow("below its minimum") << stock << "1, 5" << true << true;
    // Stock equal to the minimum separates the two rules: 5 of 5 is not below, yet it is to be
    // ordered.
    QTest::newRow("at its minimum") << stock << "5, 5" << false << true;
    QTest::newRow("above its minimum") << stock << "9, 5" << false << false;
    // A minimum of 0 asks for no order, although the stock of 0 equals it.
    QTest::newRow("no minimum") << stock << "0, 0" << false << false;
    // The weekly use is text, and its leading number counts: 2,5 a week over 2 weeks takes 5 from
    // 9, leaving 4, under the minimum of 5. The stock of today is still above it, so only the
    // order lists show the supply.
    QTest::newRow("used up before delivery")
        << "Menge, Mindestvorratbestand, VerbrauchProWoche, LieferzeitInWochen" << "9, 5, '2,5 Pakete', 2" << false
        << true;
    // One a week over 2 weeks leaves 7 of 9, above the minimum of 5.
    QTest::newRow("enough until delivery")
        << "Menge, Mindestvorratbestand, VerbrauchProWoche, LieferzeitInWochen" << "9, 5, '1', 2" << false << false;
    // Text without a number counts as no use, so the stock stays at 9.
    QTest::newRow("use as words") << "Menge, Mindestvorratbestand, VerbrauchProWoche, LieferzeitInWochen"
                                  << "9, 5, 'viel', 2" << false << false;
    // No minimum is set in this row, so the expiry date alone puts the supply on the lists.
    QTest::newRow("expiry within the warning time")
        << "Menge, GeplanterEntnahmeTermin, WarnvorlaufzeitInTagen" << "9, '" + soon + "', 7" << false << true;
    QTest::newRow("expiry later") << "Menge, GeplanterEntnahmeTermin, WarnvorlaufzeitInTagen"
                                  << "9, '" + later + "', 7" << false << false;
}

void TestSuppliesRules::stockBelowMinimumAndShoppingList()
{
    QFETCH(QString, columns);
    QFETCH(QString, values);
    QFETCH(bool, below);
    QFETCH(bool, toOrder);
    SuppliesFixture fx;
    // A well stocked second supply that must stay off all three lists; a query that returned
    // everything would fail on it.
    fx.addSupply(QStringLiteral("Gefüllt"), QStringLiteral("Menge, Mindestvorratbestand"), QStringLiteral("50, 1"));
    fx.addSupply(QStringLiteral("Mehl"), columns, values);
    const QStringList mehl{QStringLiteral("Mehl")};
    QCOMPARE(fx.column(QStringLiteral("qryVorrat_UnterMindestBestand"), QStringLiteral("Bezeichnung")),
             below ? mehl : QStringList());
    QCOMPARE(fx.column(QStringLiteral("qryVorrat_EK_Liste"), QStringLiteral("Bezeichnung")),
             toOrder ? mehl : QStringList());
    // This query calls the supply's name column Name, where the other two have Bezeichnung.
    QCOMPARE(fx.column(QStringLiteral("qryVLToday_Einkauf"), QStringLiteral("Name")), toOrder ? mehl : QStringList());
}

void TestSuppliesRules::reportFormula_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("allPlaces");
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("allCategories");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");
    // Place and category are filled in although list 0 uses neither; the expected formula stays
    // empty. The rows for lists 4 and 7 check the same.
    QTest::newRow("all supplies") << 0 << false << "Keller" << false << "Getränke" << "Vorrat_Alle.rpt" << "";
    QTest::newRow("one place") << 1 << false << "Keller" << true << "" << "Vorrat_Ort.rpt"
                               << "{qryVorrat.Lagerort1}='Keller'";
    // An empty place still gives a comparison; only allPlaces removes it.
    QTest::newRow("empty place") << 1 << false << "" << true << "" << "Vorrat_Ort.rpt" << "{qryVorrat.Lagerort1}=''";
    // The flag wins over the place given with it, and list 1 ignores the category even though
    // allCategories is false.
    QTest::newRow("all places") << 1 << true << "Keller" << false << "Getränke" << "Vorrat_Ort.rpt" << "";
    // A quote inside the value is doubled so that it does not end the quoted text in the formula.
    QTest::newRow("quote in the place") << 1 << false << "Peter's Keller" << true << "" << "Vorrat_Ort.rpt"
                                        << "{qryVorrat.Lagerort1}='Peter''s Keller'";
    QTest::newRow("one category") << 5 << false << "Keller" << false << "Getränke" << "Vorrat_Kat.rpt"
                                  << "{qryVorrat.Kategorie}='Getränke'";
    QTest::newRow("all categories") << 5 << false << "Keller" << true << "Getränke" << "Vorrat_Kat.rpt" << "";
    QTest::newRow("suppliers") << 4 << false << "Keller" << false << "Getränke" << "Bezug.rpt" << "";
    QTest::newRow("time value chart") << 7 << false << "Keller" << false << "x" << "Vorrat_ZeitWert_Chart.rpt" << "";
}

void TestSuppliesRules::reportFormula()
{
    QFETCH(int, list);
    QFETCH(bool, allPlaces);
    QFETCH(QString, place);
    QFETCH(bool, allCategories);
    QFETCH(QString, category);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    // The braces fill the choice by position: places flag, place, categories flag, category.
    const ReportLaunch::Request r = basVorratReports::Request(list, {allPlaces, place, allCategories, category});
    QCOMPARE(r.templateFile, file);
    QCOMPARE(r.formula, formula);
}
