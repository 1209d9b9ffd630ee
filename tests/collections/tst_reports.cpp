/*
 * Checks the reports of the three collections at four depths: the request built from a list
 * choice, the report page driven by clicks, every template rendered to PDF, and the text of one
 * PDF. A choice becomes a template path and a selection formula; the rendering tests load that
 * template from the source tree, read its rows from the fixture's database and write a document.
 * Tests that need data build their own CollectionFixture and fill it with addReportRecords, so the
 * names and row counts they expect come from there. The page test changes a shared report control
 * and sets its destination back at the end.
 */
#include "tst_collections.h"

#include "BoundedChild.h"
#include "CollectionFixture.h"

#include "modules/collections/basSammlung.h"

#include "services/kit/ReportLaunch.h"

#include "platform/AppError.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportTemplate.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using basSammlung::Collection;


namespace {

// Must run before the preview button is clicked: reportFromPage queues an answer for the missing
// template alone, so a hint would find none waiting.
void noReportPrintHint()
{
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
}

// Coins and stamps over two countries and categories, one for exchange,
// one for sale; objects over two categories, kinds and places, one lent.
void addReportRecords(CollectionFixture& fx)
{
    // The records hold keys, so the names are turned into IDs first. "Côte d'Ivoire" brings an
    // apostrophe into the data, which a formula has to double.
    const qint64 de = fx.lookup(QStringLiteral("tblLaender"), QStringLiteral("Land"), QStringLiteral("Deutschland"));
    const qint64 ci = fx.lookup(QStringLiteral("tblLaender"), QStringLiteral("Land"), QStringLiteral("Côte d'Ivoire"));
    // The value lists below follow this order position by position. For Adler, 10.5 is the
    // Kaufpreis, 12 the Katalogwert, 0 the Verkaufspreis, then zumVerkauf is 0 and zumTausch -1.
    const QString columns = QStringLiteral("LandID, WaehrungLandID, KategorieID, Kaufpreis, Katalogwert, Verkaufspreis, "
                                           "zumVerkauf, zumTausch, Nennwert, DatiertAuf, Anzahl");
    // Coins and stamps share the column list but keep their categories in separate tables. The
    // names with umlauts are why the categories go through fromUtf8 below.
    const struct { Collection c; const char* table; const char* first; const char* second; } kinds[] = {
        {Collection::Muenzen, "tblMuenzenKategorie", "Gedenkmünze", "Kursmünze"},
        {Collection::Briefmarken, "tblBriefmarkenKategorie", "Sondermarke", "Dauermarke"}};
    for (const auto& k : kinds) {
        const qint64 a = fx.lookup(QString::fromLatin1(k.table), QStringLiteral("Kategorie"), QString::fromUtf8(k.first));
        const qint64 b = fx.lookup(QString::fromLatin1(k.table), QStringLiteral("Kategorie"), QString::fromUtf8(k.second));
        // arg() replaces every occurrence of %1, so one country fills both LandID and
        // WaehrungLandID; the next arg() then fills %2 with the category.
        fx.add(k.c, QStringLiteral("Adler"), columns,
               QStringLiteral("%1, %1, %2, 10.5, 12, 0, 0, -1, '2', '2001-03-01', 1").arg(de).arg(a));
        // The one record here with zumVerkauf set, as Adler is the one with zumTausch set. The row
        // counts of 1 in everyTemplateRenders rest on this split.
        fx.add(k.c, QStringLiteral("Elefant"), columns,
               QStringLiteral("%1, %1, %2, 3, 4.25, 5, -1, 0, '100 Francs', '1975-06-01', 2").arg(ci).arg(b));
    }
    const qint64 glass = fx.lookup(QStringLiteral("tblSammlungenKategorie"), QStringLiteral("Kategorie"), QStringLiteral("Glas"));
    const qint64 toys = fx.lookup(QStringLiteral("tblSammlungsart"), QStringLiteral("Sammlungsart"), QStringLiteral("Spielzeug"));
    const qint64 cellar = fx.lookup(QStringLiteral("tblAufbewahrungsortAllgemein"), QStringLiteral("Aufbewahrungsort"),
                                    QStringLiteral("Keller"));
    const QString objects = QStringLiteral("KategorieID, SammlungsartID, AufbewahrungsortID, Kaufpreis, Marktwert, "
                                           "VerliehenAn, Verleihdatum, verkaufGeplant, GeplanterVKPreis");
    // The lent object, and the one with a category and a place. It is what the lending list and
    // the list for "Glas" must find, one row each.
    fx.add(Collection::Sammlung, QStringLiteral("Karaffe"), objects,
           QStringLiteral("%1, NULL, %2, 20, 30, 'Jan', '2020-02-02', -1, 40").arg(glass).arg(cellar));
    // %1 is the kind here, not the category. The NULL fields make the queries cope with an object
    // that has no category, place or loan.
    fx.add(Collection::Sammlung, QStringLiteral("Teddy"), objects,
           QStringLiteral("NULL, %1, NULL, 5, 8, NULL, NULL, 0, 0").arg(toys));
}

} // namespace

// Two groups of rows: a loop over the files of each collection with the list unrestricted, then
// single rows with a value, which must turn into a formula of the form {query.field}='value'.
void TestCollectionReports::reportFormulas_data()
{
    QTest::addColumn<Collection>("collection");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");

    // A file's position is the index handed to ReportRequest, so the order is part of what is
    // checked: index 2 of the coins must give Muenz_land.rpt. A report inserted in the middle
    // shifts those after it.
    const struct { Collection c; const char* name; QStringList files; } forms[] = {
        {Collection::Sammlung, "collections",
         {"Samml_Alle.rpt", "Samml_Kat.rpt", "Samml_Art.rpt", "Samml_Leih.rpt", "Samml_VK.rpt", "Samml_Ort.rpt",
          "Samml_Chart_EK_Kat.rpt", "Samml_Chart_EK_Art.rpt"}},
        {Collection::Muenzen, "coins",
         {"Muenz_Alle.rpt", "Muenz_Kateg.rpt", "Muenz_land.rpt", "Muenz_waehr.rpt", "Muenz_Verkauf.rpt",
          "Muenz_Tausch.rpt", "Muenz_Wert.rpt", "Muenz_Kat_Chart.rpt", "Muenz_Land_Chart.rpt"}},
        {Collection::Briefmarken, "stamps",
         {"Brief_Alle.rpt", "Brief_Kat.rpt", "Brief_Land.rpt", "Brief_Waehr.rpt", "Brief_VK.rpt", "Brief_Tausch.rpt",
          "Brief_Wert.rpt", "Brief_Kat_Chart.rpt", "Brief_Land_Chart.rpt"}}};
    // Every list unrestricted: its template and the empty formula; a value
    // under an unrestricted list changes nothing.
    for (const auto& f : forms)
        for (int i = 0; i < f.files.size(); ++i)
            QTest::addRow("%s %d", f.name, i) << f.c << i << true << "x" << QStringLiteral("\\rpt\\") + f.files[i] << "";
    // From here on "all" is false, so the value counts. The index picks the field as well as the
    // template: 1 gives Kategorie and 2 gives Sammlungsart for the objects, while 2 gives Land for
    // the coins.
    QTest::newRow("category of objects") << Collection::Sammlung << 1 << false << "Porzellan"
                                         << "\\rpt\\Samml_Kat.rpt" << "{qrySammlung.Kategorie}='Porzellan'";
    QTest::newRow("kind of objects") << Collection::Sammlung << 2 << false << "Spielzeug" << "\\rpt\\Samml_Art.rpt"
                                     << "{qrySammlung.Sammlungsart}='Spielzeug'";
    QTest::newRow("place of objects") << Collection::Sammlung << 5 << false << "Keller" << "\\rpt\\Samml_Ort.rpt"
                                      << "{qrySammlung.Aufbewahrungsort}='Keller'";
    // This list has no field to restrict by, so the formula stays empty although a value is passed
    // and "all" is false.
    QTest::newRow("lending list has no value") << Collection::Sammlung << 3 << false << "Keller"
                                               << "\\rpt\\Samml_Leih.rpt" << "";
    QTest::newRow("coins of a category") << Collection::Muenzen << 1 << false << "Gedenkmünze"
                                         << "\\rpt\\Muenz_Kateg.rpt" << "{qryMuenzen.Kategorie}='Gedenkmünze'";
    // An empty value is not the same as an unrestricted list: with "all" false the formula
    // compares the country with ''.
    QTest::newRow("coins of a country, none chosen") << Collection::Muenzen << 2 << false << ""
                                                     << "\\rpt\\Muenz_land.rpt" << "{qryMuenzen.Land}=''";
    QTest::newRow("coins of a currency") << Collection::Muenzen << 3 << false << "Euro" << "\\rpt\\Muenz_waehr.rpt"
                                         << "{qryMuenzen.Waehrung}='Euro'";
    QTest::newRow("stamps of a category") << Collection::Briefmarken << 1 << false << "Block" << "\\rpt\\Brief_Kat.rpt"
                                          << "{qryBriefmarken.Kategorie}='Block'";
    // A single quote inside the literal would end it early, so d'Ivoire must become d''Ivoire in
    // the formula.
    QTest::newRow("apostrophe doubled") << Collection::Briefmarken << 2 << false << "Côte d'Ivoire"
                                        << "\\rpt\\Brief_Land.rpt" << "{qryBriefmarken.Land}='Côte d''Ivoire'";
    QTest::newRow("stamps of a currency") << Collection::Briefmarken << 3 << false << "Franc" << "\\rpt\\Brief_Waehr.rpt"
                                          << "{qryBriefmarken.Waehrung}='Franc'";
}

// Compares plain strings and sets up no fixture. The names fetched must match the columns declared
// in reportFormulas_data.
void TestCollectionReports::reportFormulas()
{
    QFETCH(Collection, collection);
    QFETCH(int, index);
    QFETCH(bool, all);
    QFETCH(QString, value);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    const ReportLaunch::Request r = basSammlung::ReportRequest(collection, index, all, value);
    QCOMPARE(r.templateFile, file);
    QCOMPARE(r.formula, formula);
}

// The page's country list restricts the coins' country report: choosing a
// country clears "Alle Länder", ticking it again empties the list. A missing
// template is named in the German warning.
void TestCollectionReports::reportFromPage()
{
    CollectionFixture fx;
    noReportPrintHint();
    addReportRecords(fx);
    // QFile::copy does not create folders, so the target folder has to exist first.
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    // The one template this test copies; its last part depends on another being absent. The copy
    // also fails if the target already exists.
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/Muenz_land.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/Muenz_land.rpt")));
    QWidget* form = fx.openForm(Collection::Muenzen, 6);
    // The number in the button's name is the report index: 2 is the country list, as in
    // reportFormulas_data.
    click(findControl<QRadioButton>(form, QStringLiteral("optListeNummer_2")));
    auto* all = findControl<QCheckBox>(form, QStringLiteral("chkLaenderAlle"));
    auto* list = findControl<DBCombo>(form, QStringLiteral("cboLaender"));
    // Checked before the choice as well, since otherwise the box found clear afterwards would
    // prove nothing.
    QVERIFY(all->isChecked());
    chooseItem(list, QStringLiteral("Côte d'Ivoire"));
    QVERIFY(!all->isChecked());
    report::ReportControl& rep = ReportLaunch::MainControl();
    const QString out = fx.programFolder() + QStringLiteral("/laender.csv");
    // Set before the click, so that the report goes into a file whose rows can be read back
    // instead of into a window.
    rep.setDestination(report::ReportControl::ToFile);
    rep.setPrintFileType(report::ReportControl::CommaSeparated);
    rep.setPrintFileName(out);
    click(findControl<QPushButton>(form, QStringLiteral("cmdDruckVorschau")));
    QCOMPARE(rep.SelectionFormula(), QStringLiteral("{qryMuenzen.Land}='Côte d''Ivoire'"));
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString rows = QString::fromUtf8(written.readAll());
    // Elefant is the coin from Côte d'Ivoire and Adler the German one, so this shows that the
    // formula reached the rows and was not merely stored in the control.
    QVERIFY2(rows.contains(QStringLiteral("Elefant")) && !rows.contains(QStringLiteral("Adler")), qPrintable(rows));
    click(all);
    QCOMPARE(list->Text(), QString());

    // The currency list's template is not in the program folder.
    click(findControl<QRadioButton>(form, QStringLiteral("optListeNummer_3")));
    // Queued before the click, because the warning comes up while the click is being handled.
    fx.dialogs().answerMsgBox(Msg::OK);
    click(findControl<QPushButton>(form, QStringLiteral("cmdDruckVorschau")));
    // Set back because this control is shared and would otherwise keep writing to a file.
    rep.setDestination(report::ReportControl::ToWindow);
    const ShownDialog shown = fx.dialogs().shown().value(0);
    QVERIFY2(shown.text.startsWith(QStringLiteral("Die folgende Situation ist aufgetreten: 20504 - ")), qPrintable(shown.text));
    // The message parts are separated by a carriage return alone, not by a newline.
    QVERIFY(shown.text.endsWith(QStringLiteral("\rDie Funktion wurde abgebrochen")));
    QCOMPARE(shown.icon, int(Msg::Exclamation));
}

// Each of the 26 templates reads its query and renders, restricted lists
// with a value of the fixture.
void TestCollectionReports::everyTemplateRenders()
{
    CollectionFixture fx;
    addReportRecords(fx);
    // Offered once and sold since: in no list of what is for sale.
    for (Collection c : {Collection::Muenzen, Collection::Briefmarken})
        fx.add(c, QStringLiteral("Fuchs"), QStringLiteral("zumVerkauf, verkauft, Verkaufspreis"),
               QStringLiteral("-1, -1, 7"));
    // An empty value asks for the unrestricted list. A row count of -1 accepts any number above
    // zero; 0 or more must be met exactly.
    struct Case {
        Collection c;
        int index;
        QString value;
        int rows;
    };
    QList<Case> cases;
    // The indexes come from the program's own list of reports, so a report added there is rendered
    // here without a change to this loop.
    for (Collection c : {Collection::Sammlung, Collection::Muenzen, Collection::Briefmarken})
        for (int i = 0; i < basSammlung::IdentityOf(c).reports.size(); ++i)
            cases.append({c, i, QString(), -1});
    cases.append({Collection::Sammlung, 1, QStringLiteral("Glas"), 1});
    cases.append({Collection::Sammlung, 3, QString(), 1});
    // Elefant alone: Adler is German, and Fuchs was added without a LandID.
    cases.append({Collection::Muenzen, 2, QStringLiteral("Côte d'Ivoire"), 1});
    cases.append({Collection::Muenzen, 4, QString(), 1});
    cases.append({Collection::Muenzen, 5, QString(), 1});
    cases.append({Collection::Briefmarken, 4, QString(), 1});
    QTemporaryDir out;
    int n = 0;
    for (const Case& c : cases) {
        const ReportLaunch::Request request = basSammlung::ReportRequest(c.c, c.index, c.value.isEmpty(), c.value);
        // The request's path uses backslashes, which QFileInfo takes for separators on Windows
        // only. Turned round first, "\rpt\Brief_Kat.rpt" yields "Brief_Kat.rpt" on any platform.
        // The copy is needed because replace() changes its string and the request is const.
        const QString file = QFileInfo(QString(request.templateFile).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
        const QString what = file + QStringLiteral(" ") + request.formula;
        // Caught here so that the failure names the template and formula at fault along with the
        // error's description.
        try {
            const report::ReportTemplate tpl = report::LoadTemplate(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + file);
            const report::ReportRows rows = report::LoadRows(fx.db, tpl, request.formula);
            QVERIFY2(rows.rows.size() > 0, qPrintable(what));
            if (c.rows >= 0)
                QVERIFY2(rows.rows.size() == c.rows, qPrintable(what + QStringLiteral(": %1 rows").arg(rows.rows.size())));
            // Numbered, not named after the template, because some templates occur twice, such as
            // Samml_Kat.rpt without a value and with "Glas".
            const QString pdf = out.filePath(QStringLiteral("%1.pdf").arg(n++));
            report::WritePdf(report::ReportDocument(tpl, rows), pdf);
            QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(what));
        } catch (const AppError& e) {
            QFAIL(qPrintable(what + QStringLiteral(": ") + e.description()));
        }
    }
}

// The coins by country as pdftotext reads them, against the golden text.
void TestCollectionReports::countryListAsText()
{
    CollectionFixture fx;
    addReportRecords(fx);
    const report::ReportTemplate tpl = report::LoadTemplate(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/Muenz_land.rpt"));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("Muenz_land.pdf"));
    // The fixed date and time keep the document from depending on the moment of the run. The empty
    // formula lists the coins of all countries.
    report::WritePdf(report::ReportDocument(tpl, report::LoadRows(fx.db, tpl, QString()),
                                            QDateTime(QDate(2026, 3, 9), QTime(10, 0))),
                     pdf);
    QProcess p;
    // The "-" sends the text to standard output, where it is read below; -layout keeps the cells
    // of a printed row on one line.
    QVERIFY(RunBounded(p, QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            && p.exitCode() == 0);
    QStringList lines;
    // Form KC turns ligatures and no-break spaces into plain characters, and simplified() reduces
    // each run of blanks to one. Column widths and empty lines thus do not count, but words and
    // their order do.
    for (QString line : QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).split('\n')) {
        line = line.simplified();
        if (!line.isEmpty())
            lines << line;
    }
    QFile golden(QStringLiteral(VELUNDA_SOURCE_DIR "/tests/collections/Muenz_land.golden.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly | QIODevice::Text));
    // Trimmed at its two ends only, so the golden text must itself hold single blanks and no empty
    // lines.
    const QString expected = QString::fromUtf8(golden.readAll()).trimmed();
    QCOMPARE(lines.join(QLatin1Char('\n')), expected);
}
