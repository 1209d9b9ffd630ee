#include "tst_collections.h"

#include "CollectionFixture.h"

#include "modules/collections/basSammlung.h"

#include "services/settings/RecentModule.h"
#include "services/settings/basConstants.h"

#include "platform/settings/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using basSammlung::Collection;


void TestCollectionIdentity::identity_data()
{
    // Values streamed into a row must follow the order and types of these columns, because QTest
    // matches them by position.
    QTest::addColumn<Collection>("collection");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("records");
    QTest::addColumn<QString>("pictures");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("module");
    QTest::newRow("collections") << Collection::Sammlung << "frmSammlung" << "Meine Sammlungen" << "qrySammlung"
                                 << "qrySammlungen_BildarchivDIGITAL"
                                 << QStringList{"Übersicht", "Stammdaten", "Tabellen", "Multimedia", "Bildarchiv",
                                                "Auswertungen"}
                                 << "16";
    // Coins alone have a "Glossar" page. It sits at index 2 and moves "Tabellen" from 2 to 3 and
    // "Bildarchiv" from 4 to 5, which is why tests that select those pages ask IdentityOf for the
    // glossary first.
    QTest::newRow("coins") << Collection::Muenzen << "frmMuenzen" << "Münzenverwaltung" << "qryMuenzen"
                           << "qryMuenzen_BILD"
                           << QStringList{"Übersicht", "Stammdaten", "Glossar", "Tabellen", "Multimedia", "Bildarchiv",
                                          "Auswertungen"}
                           << "10";
    QTest::newRow("stamps") << Collection::Briefmarken << "frmBriefmarken" << "Briefmarkenverwaltung"
                            << "qryBriefmarken" << "qryBriefmarken_BILD"
                            << QStringList{"Übersicht", "Stammdaten", "Tabellen", "Multimedia", "Bildarchiv",
                                           "Auswertungen"}
                            << "4";
}

// One form, configured by the collection's row: its name, caption, record
// sources, pages, the hidden list page, the module it stores as the last one.
void TestCollectionIdentity::identity()
{
    QFETCH(Collection, collection);
    QFETCH(QString, form);
    QFETCH(QString, caption);
    QFETCH(QString, records);
    QFETCH(QString, pictures);
    QFETCH(QStringList, pages);
    QFETCH(QString, module);
    CollectionFixture fx;
    fx.add(collection, QStringLiteral("Erstes"));
    // 5 is none of the expected values 16, 10 and 4, so this starting number cannot itself pass
    // for the stored module.
    recentmodule::number = 5;
    QWidget* f = fx.openForm(collection);
    ModuleForm& m = Module(f);
    QCOMPARE(f->objectName(), form);
    QCOMPARE(f->windowTitle(), caption);
    QCOMPARE(findControl<QLabel>(f, QStringLiteral("lblFormTitle"))->text(), caption);
    QCOMPARE(m.datPando()->RecordSource(), records);
    QCOMPARE(Ctl<DataControl>(f, "datPando2")->RecordSource(), pictures);
    // The loop runs over hidden pages too: "Übersicht" is expected at index 0 although the next
    // check requires that page to be invisible.
    QStringList shown;
    for (int i = 0; i < m.SSTab1()->count(); ++i)
        shown << m.SSTab1()->tabText(i);
    QCOMPARE(shown, pages);
    QVERIFY(!m.SSTab1()->TabVisible(0));
    // With page 0 hidden, the form has to start on index 1, "Stammdaten".
    QCOMPARE(m.SSTab1()->Tab(), 1);
    QCOMPARE(m.txtDefaultFeld()->text(), QStringLiteral("Erstes"));
    QCOMPARE(settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                                  QStringLiteral("Open Recent Modul on AppStart"), QString()),
             module);
    QCOMPARE(findControl<QPushButton>(f, QStringLiteral("sftBtnNew"))->toolTip(), QStringLiteral("Neueintrag"));
}

// An option of -1 means that no radio button is clicked, so the row checks the key of the choice
// the form starts with. The key is one string of words parted by spaces, beginning with the table
// or query.
void TestCollectionIdentity::tablesPageKey_data()
{
    QTest::addColumn<Collection>("collection");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("key");
    QTest::newRow("collections, default") << Collection::Sammlung << -1 << "tblSammlungsKatalog Katalog";
    QTest::newRow("collections, currencies") << Collection::Sammlung << 2
                                             << "qryLaenderAttribute_Waehrung Land SAMMLUNG Waehrung Land";
    QTest::newRow("collections, sources") << Collection::Sammlung << 6
                                          << "tblSammlungenBeschaffungsquelle Beschaffungsquelle";
    QTest::newRow("coins, default") << Collection::Muenzen << -1 << "tblMuenzenKatalog Katalog";
    QTest::newRow("coins, countries") << Collection::Muenzen << 1 << "qryLaenderAttribute_Laender Land MUENZEN";
    QTest::newRow("coins, storage") << Collection::Muenzen << 7
                                    << "tblAufbewahrungsortAllgemein Aufbewahrungsort MUENZEN";
    QTest::newRow("stamps, default") << Collection::Briefmarken << -1 << "tblBriefmarkenKatalog Katalog";
    // Coins and stamps share this query and differ in the last word, MUENZEN or BM, so a mix-up of
    // the two groups shows here.
    QTest::newRow("stamps, countries") << Collection::Briefmarken << 1 << "qryLaenderAttribute_Laender Land BM";
    QTest::newRow("stamps, albums") << Collection::Briefmarken << 5 << "tblBriefmarkenAlbum Album";
}

// The tables page opens the editor at the chosen table of the collection's
// group; the collection form closes after it.
void TestCollectionIdentity::tablesPageKey()
{
    QFETCH(Collection, collection);
    QFETCH(int, option);
    QFETCH(QString, key);
    CollectionFixture fx;
    QString handedOver;
    StandInTool(QStringLiteral("frmTabellenEditor"), [&](const basVelunda::FormRequest& r) { handedOver = TableEditorKeyOf(r); });
    fx.add(collection, QStringLiteral("Erstes"));
    QWidget* f = fx.openForm(collection);
    // The tables page is index 3 for coins and 2 for the other two, following the page lists in
    // identity_data.
    Module(f).SSTab1()->setTab(basSammlung::IdentityOf(collection).glossary ? 3 : 2);
    // The option number completes the control name: 2 clicks optTabellenVerwaltung_2.
    if (option >= 0)
        click(findControl<QRadioButton>(f, QStringLiteral("optTabellenVerwaltung_%1").arg(option)));
    // Must be in place before the click below, which opens the editor; the result is compared as
    // soon as that click returns.
    fx.dialogs().handleForm(QStringLiteral("frmTabellenEditor"), [](QWidget& editor) { editor.close(); });
    click(findControl<QPushButton>(f, QStringLiteral("cmdTabellenEditor")));
    QCOMPARE(handedOver, key);
    QVERIFY(!f->isVisible());
}

void TestCollectionIdentity::linkArea_data()
{
    QTest::addColumn<Collection>("collection");
    QTest::addColumn<int>("area");
    QTest::newRow("collections") << Collection::Sammlung << 18;
    QTest::newRow("coins") << Collection::Muenzen << 13;
    QTest::newRow("stamps") << Collection::Briefmarken << 14;
}

// "Internet Links" opens the link manager on the collection's own area; the
// form stays open.
void TestCollectionIdentity::linkArea()
{
    QFETCH(Collection, collection);
    QFETCH(int, area);
    CollectionFixture fx;
    // -1 is no expected area, so a link manager that is never requested cannot pass.
    qint16 handedOver = -1;
    StandInTool(QStringLiteral("frmLinkManager"), [&](const basVelunda::FormRequest& r) { handedOver = LinkAreaOf(r); });
    fx.add(collection, QStringLiteral("Erstes"));
    QWidget* f = fx.openForm(collection);
    // The form opens with page 0 hidden, so it is made visible before it is selected and the
    // button is clicked.
    Module(f).SSTab1()->setTabVisible(0, true);
    Module(f).SSTab1()->setTab(0);
    fx.dialogs().handleForm(QStringLiteral("frmLinkManager"), [](QWidget& manager) { manager.close(); });
    click(Ctl<QPushButton>(f, "cmdLinkMananger"));
    // The cast is needed because QCOMPARE wants the same type on both sides, and the data column
    // is an int.
    QCOMPARE(handedOver, qint16(area));
    QVERIFY(f->isVisible());
}

// The glossary lists the shipped terms; the chosen term and its explanation
// (line breaks kept) go to the clipboard.
void TestCollectionIdentity::glossaryCopied()
{
    CollectionFixture fx;
    // Inserted before the form opens so that the grid loads it. The \n is a real line break inside
    // the stored text, which the last check expects back unchanged.
    fx.exec(QStringLiteral("INSERT INTO tblMuenzenGlossar (Begriff, Erlaeuterung) VALUES ('Aaa', 'Erste Zeile\nzweite Zeile')"));
    fx.add(Collection::Muenzen, QStringLiteral("Adler"));
    QWidget* f = fx.openForm(Collection::Muenzen, 2);
    auto* grid = findControl<DBGrid>(f, QStringLiteral("dbgrdGlossar"));
    // One term is inserted here, so a count above 20 proves that the database already brought its
    // own.
    QVERIFY(grid->model()->rowCount() > 20);
    // Row 1 is a shipped term, as the added "Aaa" stands in row 0. Its text is read from the
    // record set instead of being written into the test.
    clickCell(grid, 1);
    const QString term = Ctl<DataControl>(f, "datGlossar")->Recordset().value(QStringLiteral("Begriff")).toString();
    QCOMPARE(findControl<QLabel>(f, QStringLiteral("lblBegriff"))->text(), term);
    click(findControl<QPushButton>(f, QStringLiteral("cmdCopyBegriff")));
    QCOMPARE(QApplication::clipboard()->text(), term);
    // Moving to another row and checking the label first shows that the explanation copied next
    // belongs to "Aaa".
    clickCell(grid, 0);
    QCOMPARE(findControl<QLabel>(f, QStringLiteral("lblBegriff"))->text(), QStringLiteral("Aaa"));
    click(findControl<QPushButton>(f, QStringLiteral("cmdCopyErl")));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Erste Zeile\nzweite Zeile"));
}
