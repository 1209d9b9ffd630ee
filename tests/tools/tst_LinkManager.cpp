/*
 * Tests the link manager window through its own controls, and the address check behind it
 * directly. A window test takes a ToolsFixture with a fresh database, adds links where it needs
 * them, and queues the answers to expected message boxes before the click that brings them up. As
 * a rule WithLinkManager then opens the window, runs the checks and closes it, and the database is
 * read again for what was really stored. Only the last test starts the whole program and reaches
 * the window through the main window's menu and button.
 */
#include "Suites.h"
#include "ToolsFixture.h"

#include "DbTestHelpers.h"
#include "ProgramRun.h"

#include "app/frmMain.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/report/ReportControl.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "launch/FormOpeners.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"
#include "tools/LinkAddress.h"
#include "tools/frmLinkManager.h"
#include "tools/frmTabellenEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QtMath>

#include "platform/ui/Twips.h"

namespace {

// Links in areas 0, 2 (two), 5 and 12, and one whose area has no name.
void seedLinks(ToolsFixture& fx)
{
    // Six rows, of which the window lists five with all areas shown: area 40 has no name, so its
    // link stays out. Tests that count the table itself therefore start from 6, those that count
    // the list from 5.
    fx.execute(QStringLiteral(
        "INSERT INTO tblLinkManager (URL, Anbieter, Beschreibung, LastUpdate, ModulID) VALUES "
        "('http://sonstiges.de', 'S', 'Allerlei', '2020-01-01', 0),"
        "('https://wein.de', 'W1', 'Weinhandel', '2020-01-02', 2),"
        "('https://winzer.de', 'W2', 'Winzer', '2020-01-03', 2),"
        "('https://bank.de', 'B', 'Bank', '2020-01-04', 5),"
        "('https://buecher.de', 'L', 'Bücher', '2020-01-05', 12),"
        "('https://niemand.de', 'N', 'ohne Bereich', '2020-01-06', 40)"));
}

QStringList listedUrls(const frmLinkManager& form)
{
    // Read from the window's own recordset, so this is what the user has in the list at that
    // moment, in its order, and not what the table holds.
    return ColumnValues(form.datPando->Recordset(), QStringLiteral("URL"));
}

// The message boxes shown, without the windows.
QStringList messages(TestFixture& fx)
{
    QStringList texts;
    for (const ShownDialog& d : fx.dialogs().shown()) {
        if (d.kind == ShownDialog::Message)
            texts << d.text;
    }
    return texts;
}

QString currentUrl(const frmLinkManager& form)
{
    return form.datPando->Recordset().value(QStringLiteral("URL")).toString();
}

const QString Refused = QStringLiteral(
    "Diese Adresse wird nicht übernommen und nicht geöffnet.\r"
    "Erlaubt sind nur Internet-Adressen (http://, https://) und E-Mail-Adressen (mailto:).");

} // namespace

void TestLinkManager::linkAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address"); // "<refused>" when refused
    QTest::newRow("http") << "http://a.de" << "http://a.de";
    QTest::newRow("https, blanks around") << "  https://a.de/x?y=1 " << "https://a.de/x?y=1";
    QTest::newRow("upper-case scheme") << "HTTPS://A.DE" << "HTTPS://A.DE";
    QTest::newRow("mailto") << "mailto:ich@example.de" << "mailto:ich@example.de";
    QTest::newRow("no scheme") << "www.example.de" << "http://www.example.de";
    QTest::newRow("host and port") << "www.example.de:8080/x" << "http://www.example.de:8080/x";
    // An empty text is accepted and stays empty; it is not a refusal.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("javascript") << "javascript:alert(1)" << "<refused>";
    QTest::newRow("JavaScript, blank before") << " JavaScript:alert(1)" << "<refused>";
    QTest::newRow("file") << "file:///etc/passwd" << "<refused>";
    QTest::newRow("ftp") << "ftp://a.de" << "<refused>";
    QTest::newRow("data") << "data:text/html,<b>x</b>" << "<refused>";
    QTest::newRow("absolute path") << "/usr/bin/xterm" << "<refused>";
    QTest::newRow("drive") << "C:\\Windows\\notepad.exe" << "<refused>";
    QTest::newRow("share") << "\\\\server\\share" << "<refused>";
    QTest::newRow("home") << "~/bin/x" << "<refused>";
    // Blanks around an address are cut off, as in the second row, but one inside the host part
    // refuses it.
    QTest::newRow("blank inside") << "www.a.de /x" << "<refused>";
}

void TestLinkManager::linkAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    const std::optional<QString> result = tools::LinkAddress(text);
    // No result and an empty result are different outcomes. The word "<refused>" stands in for the
    // first, so that both fit into one column of text.
    QCOMPARE(result ? *result : QStringLiteral("<refused>"), address);
}

void TestLinkManager::openedOnArea_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QStringList>("urls");
    // Area -1 and area 21, the last of the 22 entries (0 to 21), both lead to "<Alle>" with the
    // box checked, so the two rows expect the same five links.
    QTest::newRow("all areas") << -1 << "<Alle>" << true
                               << QStringList{"http://sonstiges.de", "https://wein.de", "https://winzer.de",
                                              "https://bank.de", "https://buecher.de"};
    QTest::newRow("wine cellar") << 2 << "Weinkeller" << false << QStringList{"https://wein.de", "https://winzer.de"};
    QTest::newRow("an area without links") << 20 << "Ratgeber" << false << QStringList{};
    QTest::newRow("the last entry") << 21 << "<Alle>" << true
                                    << QStringList{"http://sonstiges.de", "https://wein.de", "https://winzer.de",
                                                   "https://bank.de", "https://buecher.de"};
}

// The opener's area is selected, and the status bar counts its links.
void TestLinkManager::openedOnArea()
{
    QFETCH(int, area);
    QFETCH(QString, entry);
    QFETCH(bool, all);
    QFETCH(QStringList, urls);
    ToolsFixture fx;
    QVERIFY(fx.ready());
    seedLinks(fx);
    // A failed QCOMPARE in the action returns from the lambda only. WithLinkManager still closes
    // the window, and the failure stays recorded for the test.
    WithLinkManager(fx, area, [&](frmLinkManager& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Internet Link Manager"));
        QCOMPARE(form.cboModulFilter->count(), 22);
        QCOMPARE(form.cboModulFilter->currentText(), entry);
        QCOMPARE(form.chkAlle->isChecked(), all);
        QCOMPARE(listedUrls(form), urls);
        // The text is built from the expected list, so area 2 asks for "2 Einträge" and area 20,
        // without links, for "0 Einträge".
        QCOMPARE(fx.main.bar.Panels(2).Text(), QString::number(urls.size()) + QStringLiteral(" Einträge"));
        QCOMPARE(form.dbgrdUebersicht->Columns()[3].Caption(), QStringLiteral("zuletzt geprüft"));
    });
}

void TestLinkManager::areaCoupling()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    seedLinks(fx);
    WithLinkManager(fx, -1, [&](frmLinkManager& form) {
        // The list and the check box drive each other. Choosing area 5 takes the check away;
        // checking the box moves the list to entry 21; taking the check away again leads to area
        // 0, not back to area 5.
        chooseItem(form.cboModulFilter, QStringLiteral("Haushaltsbuch"));
        QVERIFY(!form.chkAlle->isChecked());
        QCOMPARE(listedUrls(form), QStringList{"https://bank.de"});
        QCOMPARE(int(form.ShownArea()), 5);
        click(form.chkAlle);
        QCOMPARE(form.cboModulFilter->currentText(), QStringLiteral("<Alle>"));
        QCOMPARE(listedUrls(form).size(), 5);
        QCOMPARE(int(form.ShownArea()), 21);
        click(form.chkAlle);
        QCOMPARE(form.cboModulFilter->currentText(), QStringLiteral("Sonstiges"));
        QCOMPARE(listedUrls(form), QStringList{"http://sonstiges.de"});
        QCOMPARE(int(form.ShownArea()), 0);
        // Choosing "<Alle>" checks the box, whose handler stores the last index.
        chooseItem(form.cboModulFilter, QStringLiteral("<Alle>"));
        QVERIFY(form.chkAlle->isChecked());
        QCOMPARE(int(form.ShownArea()), 21);
    });
}

void TestLinkManager::newLink()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    seedLinks(fx);
    WithLinkManager(fx, -1, [&](frmLinkManager& form) {
        // The box waits for its answer inside the click, so the answer has to be queued before it.
        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdNew);
        QCOMPARE(fx.dialogs().shown().last().text,
                 QStringLiteral("Wählen Sie zuerst einen Bereich aus, zu dem der neue Eintrag zugeordnet werden soll."));
        QCOMPARE(fx.dialogs().shown().last().icon, Msg::Information);
        // Still the six seeded rows: with all areas shown there is no area to give a new link to,
        // and none was added.
        QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblLinkManager")).toInt(), 6);
        QCOMPARE(QApplication::focusWidget(), form.cboModulFilter);

        chooseItem(form.cboModulFilter, QStringLiteral("Haushaltsbuch"));
        click(form.cmdNew);
        QCOMPARE(listedUrls(form), (QStringList{"https://bank.de", "http://"}));
        QCOMPARE(currentUrl(form), QStringLiteral("http://"));
        QCOMPARE(form.datPando->Recordset().value(QStringLiteral("LastUpdate")).toDate(), QDate::currentDate());
        QCOMPARE(QApplication::focusWidget(), form.dbgrdUebersicht);
        QCOMPARE(fx.main.bar.Panels(2).Text(), QStringLiteral("2 Einträge"));
    });
    // Counted in the table after the window has closed: exactly one row was stored, and under area
    // 5.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblLinkManager WHERE ModulID = 5 AND URL = 'http://'")).toInt(), 1);
}

// The upper "Löschen" deletes the current link without a question and goes
// back to the first; "Geprüft" dates the current link today.
void TestLinkManager::deleteAndStamp()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    seedLinks(fx);
    WithLinkManager(fx, 2, [&](frmLinkManager& form) {
        // Row 1 is the second link of area 2. Making it current first shows that the two buttons
        // work on the current link and not simply on the first.
        clickCell(form.dbgrdUebersicht, 1, 1);
        QCOMPARE(currentUrl(form), QStringLiteral("https://winzer.de"));
        click(form.cmdTimeStamp);
        // Read from the table while the window is still open, so the new date must be written by
        // the click itself and not only on closing.
        QCOMPARE(fx.scalar(QStringLiteral("SELECT LastUpdate FROM tblLinkManager WHERE URL = 'https://winzer.de'")).toDate(),
                 QDate::currentDate());
        click(form.cmdDelete);
        QCOMPARE(listedUrls(form), QStringList{"https://wein.de"});
        QCOMPARE(currentUrl(form), QStringLiteral("https://wein.de"));
        click(form.cmdDelete);
        QCOMPARE(listedUrls(form), QStringList{});
        // Nothing current: nothing changes.
        click(form.cmdDelete);
        click(form.cmdTimeStamp);
        QCOMPARE(form.cboModulFilter->currentText(), QStringLiteral("Weinkeller"));
    });
    QCOMPARE(messages(fx), QStringList());
    // Six seeded links less the two of area 2. The empty message list above shows that no click
    // asked or reported anything, not even those on the empty list.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblLinkManager")).toInt(), 4);
}

void TestLinkManager::deleteAllListed()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    seedLinks(fx);
    WithLinkManager(fx, 2, [&](frmLinkManager& form) {
        // Four boxes for two clicks. After the first click, which meets the No, both links are
        // still listed; the second empties the list, and the last box gives the count.
        fx.dialogs().answerMsgBox(Msg::No).answerMsgBox(Msg::OK).answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(form.cmdKillRecordset);
        QCOMPARE(listedUrls(form).size(), 2);
        click(form.cmdKillRecordset);
        QCOMPARE(listedUrls(form), QStringList{});
        QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Es wurden 2 Einträge gelöscht."));
    });
    // 6 - 2 = 4: only the links of the shown area go, those of other areas stay.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblLinkManager")).toInt(), 4);
}

void TestLinkManager::pasteFromClipboard_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("refusal");   // the message; "" when stored
    const QString longer = QStringLiteral("Diese Adresse ist länger als 255 Zeichen und wird nicht übernommen.");
    const QString page = QStringLiteral("https://neu.de/") + QString(240, QLatin1Char('s'));   // 255
    // An empty clipboard changes nothing and brings no message, unlike a refused address, which
    // also leaves the old one but says why.
    QTest::newRow("empty clipboard") << "" << "https://wein.de" << "";
    QTest::newRow("web address") << "https://neu.de/seite" << "https://neu.de/seite" << "";
    QTest::newRow("without scheme") << "www.neu.de" << "http://www.neu.de" << "";
    QTest::newRow("javascript") << "javascript:alert(document.cookie)" << "https://wein.de" << Refused;
    QTest::newRow("file") << "file:///home/ich/.ssh/id_rsa" << "https://wein.de" << Refused;
    QTest::newRow("address as long as its field") << page << page << "";
    QTest::newRow("address beyond its field") << page + QStringLiteral("s") << "https://wein.de" << longer;
    QTest::newRow("address beyond its field once given its scheme")
        << QStringLiteral("www.neu.de/") + QString(240, QLatin1Char('s')) << "https://wein.de" << longer;   // 251, then 258
}

void TestLinkManager::pasteFromClipboard()
{
    QFETCH(QString, clip);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);
    const bool refused = !refusal.isEmpty();
    ToolsFixture fx;
    QVERIFY(fx.ready());
    seedLinks(fx);
    QApplication::clipboard()->setText(clip);
    WithLinkManager(fx, 2, [&](frmLinkManager& form) {
        if (refused)
            fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdClipPaste);
        QCOMPARE(currentUrl(form), stored);
    });
    // Looked up by Anbieter, because the URL is the value that may have changed.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT URL FROM tblLinkManager WHERE Anbieter = 'W1'")).toString(), stored);
    if (refused) {
        QCOMPARE(fx.dialogs().shown().last().text, refusal);
        QCOMPARE(fx.dialogs().shown().last().icon, Msg::Exclamation);
    }
}

// Typed into the URL cell: a web address is stored, a script is not.
void TestLinkManager::typedAddressRefused()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    seedLinks(fx);
    auto typeUrl = [](frmLinkManager& form, const QString& text) {
        doubleClickCell(form.dbgrdUebersicht, 0, 0);
        // The double-click opens the cell's editor, which takes the focus; that is how the test
        // gets hold of it. If no line edit has the focus, the lambda ends here.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // Without the selection the typed text would be added to the address already in the cell.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The edit ends once the key has been handled.
        QCoreApplication::processEvents();
        // Return must end the edit only, and not close the window with it.
        QVERIFY(form.isVisible());
    };
    WithLinkManager(fx, 2, [&](frmLinkManager& form) {
        const QModelIndex cell = form.dbgrdUebersicht->model()->index(0, 0);
        typeUrl(form, QStringLiteral("www.weinberg.de"));
        QCOMPARE(cell.data().toString(), QStringLiteral("http://www.weinberg.de"));
        fx.dialogs().answerMsgBox(Msg::OK);
        typeUrl(form, QStringLiteral("javascript:alert(1)"));
        QCOMPARE(cell.data().toString(), QStringLiteral("http://www.weinberg.de"));
    });
    QCOMPARE(fx.scalar(QStringLiteral("SELECT URL FROM tblLinkManager WHERE Anbieter = 'W1'")).toString(),
             QStringLiteral("http://www.weinberg.de"));
    // Two entries, the window itself and the one refusal: the first address was taken without a
    // message.
    QCOMPARE(fx.dialogs().shown().size(), 2);
    QCOMPARE(fx.dialogs().shown().last().text, Refused);
}

void TestLinkManager::launch_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opened"); // "" when nothing opens
    // A blank in the path of an address with a scheme is let through, and the address is opened as
    // it was stored.
    QTest::newRow("https") << "https://wein.de/a b" << "https://wein.de/a b";
    QTest::newRow("mailto") << "mailto:info@wein.de" << "mailto:info@wein.de";
    QTest::newRow("without scheme") << "www.wein.de" << "http://www.wein.de";
    QTest::newRow("javascript") << "javascript:alert(1)" << "";
    QTest::newRow("file") << "file:///etc/passwd" << "";
    QTest::newRow("a program") << "/usr/bin/xterm" << "";
}

// "Start..." opens stored web and mail addresses only.
void TestLinkManager::launch()
{
    QFETCH(QString, url);
    QFETCH(QString, opened);
    ToolsFixture fx;
    QVERIFY(fx.ready());
    // Written by SQL past the window's check on input, so that refused addresses are in the table
    // at all and the check made on launching is put to the test. It is the only link in area 3 and
    // so the current one.
    fx.execute(QStringLiteral("INSERT INTO tblLinkManager (URL, ModulID) VALUES (%1, 3)").arg(db::sql::QuoteText(url)));
    WithLinkManager(fx, 3, [&](frmLinkManager& form) {
        if (opened.isEmpty())
            fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdLaunch);
    });
    if (opened.isEmpty()) {
        // The fixture's shell keeps a list of the calls made to it; an empty list shows that
        // nothing was opened.
        QVERIFY(fx.shell().calls.isEmpty());
        QCOMPARE(fx.dialogs().shown().last().text, Refused);
    } else {
        QCOMPARE(fx.shell().calls.size(), 1);
        QCOMPARE(fx.shell().calls.first().target, opened);
    }
}

// The list report covers the shown area, or every link with all areas.
void TestLinkManager::printList()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    seedLinks(fx);
    // Switches the print hint off beforehand. The empty message list at the end depends on it.
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
    // QFile::copy() creates no folders, so the fixture's program folder must already have its rpt
    // folder.
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/links.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/links.rpt")));
    // A reference to the control the program itself prints with: what is set here also holds for
    // the window's print button.
    report::ReportControl& rep = ReportLaunch::MainControl();
    rep.setDestination(report::ReportControl::ToFile);
    rep.setPrintFileType(report::ReportControl::CommaSeparated);
    const QString file = fx.programFolder() + QStringLiteral("/links.csv");
    rep.setPrintFileName(file);
    // Opens the file afresh on each call, since every print writes it again. A file that is not
    // there gives an empty text, on which the checks for a contained address fail.
    auto printed = [&] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    };
    WithLinkManager(fx, 12, [&](frmLinkManager& form) {
        click(form.cmdPrint);
        QCOMPARE(rep.SelectionFormula(), QStringLiteral("{qryLinkManagerAndModulNames.ModulID}=12"));
        QVERIFY(printed().contains(QStringLiteral("https://buecher.de")));
        QVERIFY(!printed().contains(QStringLiteral("https://wein.de")));
        click(form.chkAlle);
        click(form.cmdPrint);
        // All areas means no formula at all. The link in area 40 is still missing from the print.
        QCOMPARE(rep.SelectionFormula(), QString());
        QVERIFY(printed().contains(QStringLiteral("https://wein.de")));
        QVERIFY(!printed().contains(QStringLiteral("niemand")));
    });
    QCOMPARE(messages(fx), QStringList());
    // The control outlives this test, so it is set back to a new one's state; otherwise later
    // prints would go to this test's file.
    rep = report::ReportControl();
}

// The grid and the lower buttons follow the window's size.
void TestLinkManager::layout()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    WithLinkManager(fx, -1, [&](frmLinkManager& form) {
        form.Move(form.Left(), form.Top(), 8400, 5600);
        // Lets the resize be handled before anything is measured.
        QCoreApplication::processEvents();
        // The expected values come from the size the window reports after the move, not from the
        // numbers asked for.
        const int w = form.Width();
        const int h = form.Height();
        // One pixel of rounding either way.
        const int px = qCeil(twipsPerPixel());
        QVERIFY2(qAbs(toTwips(form.dbgrdUebersicht->width()) - (w - 350)) <= px, qPrintable(QString::number(w)));
        QVERIFY(qAbs(toTwips(form.dbgrdUebersicht->height()) - (h - 960 - 900)) <= px);
        // For a width of 8400 c is 8400 / 4 - 470 = 1630. The columns are then 2130, 1630, 2130
        // and 1630, together 7520, which fits the grid's 8050.
        const int c = qRound(w / 4.0 - 470);
        QCOMPARE(form.dbgrdUebersicht->Columns()[0].Width(), c + 500);
        QCOMPARE(form.dbgrdUebersicht->Columns()[1].Width(), c);
        QCOMPARE(form.dbgrdUebersicht->Columns()[2].Width(), c + 500);
        QCOMPARE(form.dbgrdUebersicht->Columns()[3].Width(), c);
        QVERIFY(qAbs(toTwips(form.cmdExportRecordset->x()) - (w / 2 + 200)) <= px);
        QVERIFY(qAbs(toTwips(form.cmdKillRecordset->y()) - (h - 800)) <= px);
        QCOMPARE(form.cmdKillRecordset->y(), form.cmdExportRecordset->y());
        QVERIFY(form.cmdKillRecordset->geometry().right() < form.cmdExportRecordset->x());
    });
}

// Without the link tables the window hands over to the database update and closes.
void TestLinkManager::missingLinkTables()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    fx.execute(QStringLiteral("DROP TABLE tblLinkManager"));
    // Expected errors and warnings are announced before the window is opened. Qt Test also fails
    // the test when a message announced with ignoreMessage() does not come.
    TestFixture::expectSkippedError(3426, QStringLiteral("tools::Skip"));
    TestFixture::expectSkippedError(3078, QStringLiteral("frmLinkManager::Form_Activate"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Write failed: 3078")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("frmVelundaUpgrade")));
    bool shown = false;
    // This handler is there to prove that it does not run. The opener is called directly, since
    // WithLinkManager would queue a handler of its own.
    fx.dialogs().handleForm(QStringLiteral("frmLinkManager"), [&](QWidget&) { shown = true; });
    fx.dialogs().answerMsgBox(Msg::OK).answerMsgBox(Msg::OK);
    basVelunda::OpenLinkManager(fx.main, {3});
    QVERIFY(!shown);
    // Entry 1 is the second thing shown, counted from 0: another box comes before the notice about
    // the update.
    QCOMPARE(fx.dialogs().shown().at(1).text,
             QStringLiteral("Sie haben ein erforderliches VELUNDA Update noch nicht durchgeführt.\r"
                            "Es wird jetzt die VELUNDA Update Funktion aufgerufen."));
    QCOMPARE(fx.dialogs().shown().at(1).icon, Msg::Information);
}

// The main window's menu items open both windows.
void TestLinkManager::openedFromMainWindow()
{
    TestFixture fx;
    frmMain* main = StartProgram(fx);
    QVERIFY(main);
    bool editor = false;
    bool links = false;
    fx.dialogs().handleForm(QStringLiteral("frmTabellenEditor"), [&](QWidget& form) {
        TreeView::Node* node = static_cast<frmTabellenEditor&>(form).TreeView1->SelectedItem();
        // Opened from the menu, the editor is given no table: either nothing is selected or only a
        // node at the top of the tree.
        editor = !node || !node->Parent();
        form.close();
    });
    chooseMenuItem(main, QStringLiteral("mnuTabelEditor"));
    fx.dialogs().handleForm(QStringLiteral("frmLinkManager"), [&](QWidget& form) {
        links = static_cast<frmLinkManager&>(form).chkAlle->isChecked();
        form.close();
    });
    chooseMenuItem(main, QStringLiteral("mnuLinkManager"));
    // The handlers only note what they see, and the checks follow here: a check that failed inside
    // a handler would return before form.close(). A window that never opened leaves its flag
    // false.
    QVERIFY(editor);
    QVERIFY(links);

    // The overview's button opens the module's own area, whatever was shown last.
    chooseMenuItem(main, QStringLiteral("mnuWines"));
    QString area;
    // No area has the number -1, so the check below also fails when the button opens no window.
    qint16 shownArea = -1;
    fx.dialogs().handleForm(QStringLiteral("frmLinkManager"), [&](QWidget& form) {
        area = static_cast<frmLinkManager&>(form).cboModulFilter->currentText();
        shownArea = static_cast<frmLinkManager&>(form).ShownArea();
        form.close();
    });
    click(main->cmdLinkManager);
    QCOMPARE(area, QStringLiteral("Weinkeller"));
    QCOMPARE(int(shownArea), 2);
    FinishProgram(main);
}
