#include "tst_literature.h"
#include "ExportWatch.h"
#include "services/export/ExportProgress.h"

#include "FormSteps.h"

#include "services/kit/ReportLaunch.h"

#include "platform/report/ReportControl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QtTest>

using namespace litform;

namespace {

void quickSearch(QWidget& form, const char* field, const QString& text)
{
    showPage(form, 1);
    chooseItem(ctl<ComboBox>(form, "cboFieldSearch"), QString::fromUtf8(field));
    ctl<QLineEdit>(form, "txtQuickSearch")->clear();
    typeInto(ctl<QLineEdit>(form, "txtQuickSearch"), text);
    click(ctl<QPushButton>(form, "cmdFeldSuche"));
}

void exportShown(LitFixture& fx, QWidget& form, const QString& file)
{
    fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& types) {
        clickCell(findControl<QListWidget>(&types, QStringLiteral("lstTypes")), 12);
        click(findControl<QPushButton>(&types, QStringLiteral("cmdOK")));
    });
    fx.dialogs().chooseFile(file).answerMsgBox(Msg::OK);
    // The form stays through a close while the titles are written.
    const ExportWatch watch(&form, basVelunda::ExportProgress::SetFinishingStarts);
    click(ctl<QPushButton>(form, "cmdExportRecordset"));
    CheckExportHeld(watch, &form, true);
}

QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// A title edited, a new one typed in, a quick search, a header sort, the
// found titles deleted, a list into a file and the shown titles exported:
// on the form the main window opens, with the rows checked after each step.
void TestLitForm::usersPath()
{
    LitFixture fx;
    const qint64 faust = fx.addTitle(QStringLiteral("Faust"), QStringLiteral("Autor, Vorhanden"), QStringLiteral("'Goethe', -1"));
    fx.addTitle(QStringLiteral("Nathan"), QStringLiteral("Autor"), QStringLiteral("'Lessing'"));
    auto sql = [&](const QString& text) { return fx.value(text).toString(); };
    const QString list = fx.programFolder() + QStringLiteral("/liste.csv");
    const QString exported = fx.programFolder() + QStringLiteral("/export.txt");
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/LitAlle.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/LitAlle.rpt")));
    onForm(fx, 2, [&](QWidget& form) {
        QCOMPARE(module(form).SSTab1()->Tab(), 2);
        QVERIFY(!module(form).SSTab1()->TabVisible(0));
        QCOMPARE(ctl<QLineEdit>(form, "txtRecCount")->text(), QStringLiteral("2"));
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Faust"));

        // 1. The ISBN typed; moving on stores it.
        showPage(form, 3);
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("Text1")), QStringLiteral("3-15"));
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Nathan"));
        QCOMPARE(sql(QStringLiteral("SELECT ISBN FROM tblLiteratur WHERE LitID = %1").arg(faust)), QStringLiteral("3-15"));

        // 2. A new title, named by typing over "Neueintrag".
        click(ctl<QPushButton>(form, "sftBtnNew"));
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        QCOMPARE(module(form).SSTab1()->Tab(), 3);
        typeInto(titleBox(form), QStringLiteral("Emilia Galotti"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("Text9")), QStringLiteral("R-3"));
        click(ctl<QPushButton>(form, "sftBtnMovePrev"));
        QCOMPARE(sql(QStringLiteral("SELECT Signatur FROM tblLiteratur WHERE Titel = 'Emilia Galotti'")),
                 QStringLiteral("R-3"));

        // 3. A quick search by author.
        quickSearch(form, "Autor", QStringLiteral("ESS"));
        QCOMPARE(module(form).SSTab1()->Tab(), 2);
        QCOMPARE(shownTitles(form), QStringList{QStringLiteral("Nathan")});
        QCOMPARE(ctl<QLineEdit>(form, "txtRecCount")->text(), QStringLiteral("1"));

        // 4. Every title, sorted by the title column.
        showPage(form, 1);
        click(ctl<QCheckBox>(form, "chkShowAll"));
        QCOMPARE(ctl<QLineEdit>(form, "txtRecCount")->text(), QStringLiteral("3"));
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 1);
        QCOMPARE(shownTitles(form), (QStringList{"Emilia Galotti", "Faust", "Nathan"}));
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 1);
        QCOMPARE(shownTitles(form), (QStringList{"Nathan", "Faust", "Emilia Galotti"}));

        // 5. The found title deleted.
        quickSearch(form, "Titel", QStringLiteral("Emilia"));
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdKillRecordset"));
        QCOMPARE(sql(QStringLiteral("SELECT group_concat(Titel) FROM tblLiteratur")), QStringLiteral("Faust,Nathan"));
        QCOMPARE(ctl<QLineEdit>(form, "txtRecCount")->text(), QStringLiteral("0"));

        // 6. The whole catalogue into a file.
        showPage(form, 7);
        click(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_0")));
        report::ReportControl& rep = ReportLaunch::MainControl();
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::CommaSeparated);
        rep.setPrintFileName(list);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
        rep.setDestination(report::ReportControl::ToWindow);

        // 7. The catalogue exported, also while a search shows one title.
        quickSearch(form, "Titel", QStringLiteral("Faust"));
        exportShown(fx, form, exported);

        // 8. A found title is edited like any other; closing stores it.
        showPage(form, 3);
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("Text8")), QStringLiteral("Weimar"));
    });
    QCOMPARE(sql(QStringLiteral("SELECT Erscheinungsort FROM tblLiteratur WHERE LitID = %1").arg(faust)),
             QStringLiteral("Weimar"));
    const QString rows = fileText(list);
    QVERIFY2(rows.contains(QStringLiteral("Faust")) && rows.contains(QStringLiteral("Nathan")), qPrintable(rows));
    const QString text = fileText(exported);
    QVERIFY2(text.contains(QStringLiteral("Faust")) && text.contains(QStringLiteral("Nathan")), qPrintable(text));
}

// After a search a header click lists every title in the clicked order,
// and the export writes every title of the catalogue, whatever the grid
// shows. The last click outlives a dialog of the form.
void TestLitForm::searchResultSortedAndExported()
{
    LitFixture fx;
    for (const char* t : {"Gartenkunst", "Vogelkunde", "Baukunst", "Mathematik"})
        fx.addTitle(QString::fromUtf8(t));
    const QString exported = fx.programFolder() + QStringLiteral("/kunst.txt");
    onForm(fx, 2, [&](QWidget& form) {
        quickSearch(form, "Titel", QStringLiteral("kunst"));
        QCOMPARE(ctl<QLineEdit>(form, "txtRecCount")->text(), QStringLiteral("2"));
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 1);
        QCOMPARE(shownTitles(form), (QStringList{"Baukunst", "Gartenkunst", "Mathematik", "Vogelkunde"}));
        QCOMPARE(ctl<QLineEdit>(form, "txtRecCount")->text(), QStringLiteral("4"));
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 1);
        QCOMPARE(shownTitles(form), (QStringList{"Vogelkunde", "Mathematik", "Gartenkunst", "Baukunst"}));
        quickSearch(form, "Titel", QStringLiteral("kunst"));
        exportShown(fx, form, exported);
        // A dialog of the form closing keeps the last click.
        module(form).form().Activate();
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 1);
        QCOMPARE(shownTitles(form), (QStringList{"Baukunst", "Gartenkunst", "Mathematik", "Vogelkunde"}));
    });
    const QString text = fileText(exported);
    for (const char* t : {"Baukunst", "Gartenkunst", "Mathematik", "Vogelkunde"})
        QVERIFY2(text.contains(QString::fromUtf8(t)), qPrintable(text));
}

// The first click on "Autor" sorts descending, on any other column
// ascending; the second click turns the order round.
void TestLitForm::firstHeaderClickOrder_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("firstClick");
    QTest::newRow("Autor") << 0 << QStringList{"C", "A", "B"};
    QTest::newRow("Titel") << 1 << QStringList{"A", "B", "C"};
    QTest::newRow("Erschienen") << 2 << QStringList{"C", "B", "A"};
    QTest::newRow("Preis") << 3 << QStringList{"C", "A", "B"};
}

void TestLitForm::firstHeaderClickOrder()
{
    QFETCH(int, column);
    QFETCH(QStringList, firstClick);
    LitFixture fx;
    const QString columns = QStringLiteral("Autor, Erschienen, Buchpreis");
    fx.addTitle(QStringLiteral("A"), columns, QStringLiteral("'Meier', 'Zeit', 9.5"));
    fx.addTitle(QStringLiteral("B"), columns, QStringLiteral("'Adler', 'Welt', 12"));
    fx.addTitle(QStringLiteral("C"), columns, QStringLiteral("'Zorn', 'Bild', 3"));
    onForm(fx, 2, [&](QWidget& form) {
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), column);
        QCOMPARE(shownTitles(form), firstClick);
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), column);
        std::reverse(firstClick.begin(), firstClick.end());
        QCOMPARE(shownTitles(form), firstClick);
    });
}

// "Autor" and then "Titel": the titles ascending.
void TestLitForm::authorThenTitleAscending()
{
    LitFixture fx;
    for (const char* t : {"B", "C", "A"})
        fx.addTitle(QString::fromLatin1(t), QStringLiteral("Autor"), QStringLiteral("'Meier'"));
    onForm(fx, 2, [&](QWidget& form) {
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 1);
        QCOMPARE(shownTitles(form), (QStringList{"A", "B", "C"}));
    });
}

// An empty quick-search text finds the titles whose chosen field holds a
// value: "Herausgeber" empty lists the titles with an editor.
void TestLitForm::emptyQuickSearchFindsFilledField()
{
    LitFixture fx;
    fx.addTitle(QStringLiteral("Ohne"));
    fx.addTitle(QStringLiteral("Leer"), QStringLiteral("Herausgeber"), QStringLiteral("''"));
    fx.addTitle(QStringLiteral("Mit"), QStringLiteral("Herausgeber"), QStringLiteral("'Reclam (Hrsg.)'"));
    onForm(fx, 2, [&](QWidget& form) {
        quickSearch(form, "Herausgeber", QString());
        QCOMPARE(shownTitles(form), QStringList{QStringLiteral("Mit")});
        QCOMPARE(ctl<QLineEdit>(form, "txtRecCount")->text(), QStringLiteral("1"));
    });
}

// A search that finds nothing shows 0 found, no keywords and no buttons of
// the title shown before.
void TestLitForm::emptyResultShowsZero()
{
    LitFixture fx;
    const qint64 a = fx.addTitle(QStringLiteral("Faust"), QStringLiteral("PfadZumText, PfadZurWav"),
                                 QStringLiteral("'/t/a.odt', '/t/a.wav'"));
    fx.assign(a, fx.addKeyword(QStringLiteral("Drama")));
    onForm(fx, 2, [&](QWidget& form) {
        QCOMPARE(ctl<QLineEdit>(form, "txtRecCount")->text(), QStringLiteral("1"));
        QCOMPARE(ctl<QListWidget>(form, "lstKeywords")->count(), 1);
        QVERIFY(ctl<QPushButton>(form, "cmdShowText")->isEnabled());
        quickSearch(form, "Titel", QStringLiteral("Rauber"));
        QCOMPARE(module(form).SSTab1()->Tab(), 2);
        QCOMPARE(module(form).datPando()->Recordset().RecordCount(), 0);
        QCOMPARE(ctl<QLineEdit>(form, "txtRecCount")->text(), QStringLiteral("0"));
        QCOMPARE(ctl<QListWidget>(form, "lstKeywords")->count(), 0);
        QVERIFY(!ctl<QPushButton>(form, "cmdShowText")->isEnabled());
        QVERIFY(!findControl<QPushButton>(&form, QStringLiteral("cmdKlangAbspielen"))->isEnabled());
    });
}

void TestLitForm::textDocumentRefusedSaysWhy_data()
{
    QTest::addColumn<QString>("name");      // below the program folder; "" the folder itself
    QTest::addColumn<QString>("message");   // %1: the path; "" opened without a word
    QTest::newRow("document") << "kapitel.odt" << "";
    QTest::newRow("missing file") << "fehlt.odt" << "Die Datei wurde nicht gefunden:\r%1";
    QTest::newRow("folder") << "" << "Der Pfad führt zu einem Ordner, nicht zu einer Datei:\r%1";
    QTest::newRow("program") << "setup.exe"
                             << "Die Datei wird nicht geöffnet, weil sie ein Programm starten könnte:\r%1";
}

// "Text anzeigen ..." opens the title's document; a path that is no
// document to open is answered with why, and nothing is started.
void TestLitForm::textDocumentRefusedSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    LitFixture fx;
    const QString path = name.isEmpty() ? fx.programFolder() : fx.programFolder() + QLatin1Char('/') + name;
    for (const char* existing : {"kapitel.odt", "setup.exe"}) {
        QFile f(fx.programFolder() + QLatin1Char('/') + QString::fromLatin1(existing));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Inhalt");
    }
    fx.addTitle(QStringLiteral("Faust"), QStringLiteral("PfadZumText"), db::sql::QuoteText(path));
    onForm(fx, 6, [&](QWidget& form) {
        if (!message.isEmpty())
            fx.dialogs().answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdShowText"));
        if (!message.isEmpty()) {
            QCOMPARE(fx.dialogs().shown().last().text, message.arg(QDir::toNativeSeparators(path)));
            QCOMPARE(fx.dialogs().shown().last().icon, int(Msg::Exclamation));
        }
    });
    QCOMPARE(fx.shell().calls.size(), message.isEmpty() ? 1 : 0);
    if (message.isEmpty())
        QCOMPARE(fx.shell().calls.first().target, path);
}

// A search without a field, or a comfort row without a comparison, says
// what is missing and leaves the shown titles.
void TestLitForm::failedSearchSaysSo()
{
    LitFixture fx;
    fx.addTitle(QStringLiteral("Faust"));
    fx.addTitle(QStringLiteral("Nathan"));
    onForm(fx, 2, [&](QWidget& form) {
        showPage(form, 1);
        typeInto(ctl<QLineEdit>(form, "txtQuickSearch"), QStringLiteral("Faust"));
        fx.dialogs().answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdFeldSuche"));
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Wählen Sie aus, wo gesucht werden soll."));
        QCOMPARE(module(form).datPando()->Recordset().RecordCount(), 2);

        chooseItem(ctl<ComboBox>(form, "cboScrit1"), QStringLiteral("Titel"));
        ctl<ComboBox>(form, "cboCompare1")->setListIndex(-1);
        fx.dialogs().answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdExecuteQuery"));
        QCOMPARE(fx.dialogs().texts().last(),
                 QStringLiteral("Wählen Sie für jede Bedingung ein Suchfeld und einen Vergleich aus."));
        QCOMPARE(module(form).datPando()->Recordset().RecordCount(), 2);

        // The comfort search itself: "Titel" = "Faust".
        chooseItem(ctl<ComboBox>(form, "cboCompare1"), QStringLiteral("="));
        chooseItem(ctl<ComboBox>(form, "cboCritVal1"), QStringLiteral("Faust"));
        click(ctl<QPushButton>(form, "cmdExecuteQuery"));
        QCOMPARE(shownTitles(form), QStringList{QStringLiteral("Faust")});
    });
}

// Deleting the shown titles deletes their keyword assignments and their
// picture and video links; the keyword itself stays.
void TestLitForm::deleteTakesKeywordsAndLinks()
{
    LitFixture fx;
    const qint64 gone = fx.addTitle(QStringLiteral("Faust"));
    const qint64 kept = fx.addTitle(QStringLiteral("Nathan"));
    const qint64 k = fx.addKeyword(QStringLiteral("Drama"));
    fx.assign(gone, k);
    fx.assign(kept, k);
    for (qint64 id : {gone, kept}) {
        fx.db.Execute(QStringLiteral("INSERT INTO tblLiteraturBildArchiv (LitID, PfadZumBild) VALUES (%1, '/b.png')").arg(id));
        fx.db.Execute(QStringLiteral("INSERT INTO tblLiteraturVideoArchiv (LitID, PfadZumVideo) VALUES (%1, '/v.mp4')").arg(id));
    }
    onForm(fx, 2, [&](QWidget& form) {
        quickSearch(form, "Titel", QStringLiteral("Faust"));
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdKillRecordset"));
    });
    for (const char* table : {"tblStichworteZuLiteratur", "tblLiteraturBildArchiv", "tblLiteraturVideoArchiv"}) {
        QCOMPARE(fx.count(QString::fromLatin1(table), QStringLiteral("LitID = %1").arg(gone)), 0);
        QCOMPARE(fx.count(QString::fromLatin1(table), QStringLiteral("LitID = %1").arg(kept)), 1);
    }
    QCOMPARE(fx.count(QStringLiteral("tblStichworte")), 1);
}

// The term percent-encoded at the shop's https address.
void TestLitForm::webSearchOpensEncodedAddress()
{
    LitFixture fx;
    fx.addTitle(QStringLiteral("Tom & Jerry"));
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("Literatursuche"), QStringLiteral("Shop3Host"),
                          QStringLiteral("buch.example"));
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("Literatursuche"), QStringLiteral("Shop3Path"),
                          QStringLiteral("/s?p={Partner}&q="));
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("Literatursuche"), QStringLiteral("Shop3Partner"),
                          QStringLiteral("velunda"));
    onForm(fx, 4, [&](QWidget& form) {
        QCOMPARE(ctl<QLineEdit>(form, "txtInetSuche")->text(), QStringLiteral("Tom & Jerry"));
        click(ctl<QPushButton>(form, "cmdSearchShop3"));
        // Umlauts cannot be typed by the test driver: the term is set.
        ctl<QLineEdit>(form, "txtInetSuche")->setText(QStringLiteral(" Größe #2 "));
        click(ctl<QPushButton>(form, "cmdSearchShop3"));
    });
    QCOMPARE(fx.shell().calls.size(), 2);
    // The double keeps the address as text, blanks decoded.
    const auto sent = [&](int i) { return QString::fromLatin1(QUrl(fx.shell().calls[i].target).toEncoded()); };
    QCOMPARE(sent(0), QStringLiteral("https://buch.example/s?p=velunda&q=Tom%20%26%20Jerry"));
    QCOMPARE(sent(1), QStringLiteral("https://buch.example/s?p=velunda&q=Gr%C3%B6%C3%9Fe%20%232"));
}

// A shop whose host is no plain host name, or an address the desktop
// cannot open, is told to the user.
void TestLitForm::failedWebSearchSaysSo()
{
    LitFixture fx;
    fx.addTitle(QStringLiteral("Faust"));
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("Literatursuche"), QStringLiteral("Shop1Host"),
                          QStringLiteral("evil.example/x?"));
    // No window shows the shops' settings: the message names the file and
    // the key of a bad address, and says no more when the browser failed.
    const QString failed = QStringLiteral("Die Internetsuche konnte nicht gestartet werden.");
    const QString file = QDir::toNativeSeparators(settings::SettingsFile(QStringLiteral("VELUNDA")));
    QVERIFY(QFileInfo(file).isAbsolute());
    QVERIFY(fileText(file).contains(QStringLiteral("[Literatursuche]")));
    QVERIFY(fileText(file).contains(QStringLiteral("Shop1Host=evil.example/x?")));
    onForm(fx, 4, [&](QWidget& form) {
        fx.dialogs().answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdSearchShop1"));
        QCOMPARE(fx.dialogs().texts().last(),
                 failed + QStringLiteral("\rDie Adresse der Buchhandlung ist kein gültiger Rechnername: Eintrag "
                                         "\"Shop1Host\" im Abschnitt [Literatursuche] der Datei ")
                     + file + QLatin1Char('.'));
        QVERIFY(fx.shell().calls.isEmpty());
        fx.shell().succeed = false;
        fx.dialogs().answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdSearchShop2"));
        QCOMPARE(fx.shell().calls.size(), 1);
        QCOMPARE(fx.dialogs().texts().last(), failed);
    });
}

// The notes go through the notes editor and are stored at once.
void TestLitForm::notesEditedAndStored()
{
    LitFixture fx;
    const qint64 id = fx.addTitle(QStringLiteral("Faust"), QStringLiteral("Notiz"), QStringLiteral("'alt'"));
    onForm(fx, 3, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmReiseNotizen"), [](QWidget& notes) {
            auto* box = findControl<QPlainTextEdit>(&notes, QStringLiteral("txtNotizen"));
            QCOMPARE(box->toPlainText(), QStringLiteral("alt"));
            box->setPlainText(QStringLiteral("neu\nzweite Zeile"));
            click(findControl<QPushButton>(&notes, QStringLiteral("cmdAccept")));
        });
        click(ctl<QPushButton>(form, "cmdNotes"));
    });
    QCOMPARE(fx.value(QStringLiteral("SELECT Notiz FROM tblLiteratur WHERE LitID = %1").arg(id)).toString(),
             QStringLiteral("neu\nzweite Zeile"));
}

// An empty catalogue: keys in the title and the keyword button bring the
// no-entry notice; nothing is stored.
void TestLitForm::noTitleNotice()
{
    LitFixture fx;
    fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // the form opens on an empty catalogue
    onForm(fx, 3, [&](QWidget& form) {
        QCOMPARE(ctl<QLineEdit>(form, "txtRecCount")->text(), QStringLiteral("0"));
        fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), [](QWidget& w) { w.close(); });
        QTest::keyClick(titleBox(form), Qt::Key_A);
        QCOMPARE(module(form).txtDefaultFeld()->text(), QString());
        fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), [](QWidget& w) { w.close(); });
        click(ctl<QPushButton>(form, "cmdEditKeywords"));
    });
    QCOMPARE(fx.count(QStringLiteral("tblLiteratur")), 0);
}

// The typed title reaches the web search and the media page at once.
void TestLitForm::titleReachesOtherPages()
{
    LitFixture fx;
    fx.addTitle(QStringLiteral("Faust"));
    onForm(fx, 3, [&](QWidget& form) {
        pressKey(titleBox(form), Qt::Key_End);
        typeInto(titleBox(form), QStringLiteral(" II"));
        QCOMPARE(ctl<QLineEdit>(form, "txtInetTitel")->text(), QStringLiteral("Faust II"));
        QCOMPARE(ctl<QLineEdit>(form, "txtInetSuche")->text(), QStringLiteral("Faust II"));
        QCOMPARE(ctl<QLineEdit>(form, "txtMultiTitel")->text(), QStringLiteral("Faust II"));
    });
}

// The title box holds several lines: Enter breaks the line, and the title
// is stored with it.
void TestLitForm::titleTakesSeveralLines()
{
    LitFixture fx;
    const qint64 faust = fx.addTitle(QStringLiteral("Faust"));
    onForm(fx, 3, [&](QWidget& form) {
        QPlainTextEdit* title = titleBox(form);
        QVERIFY(title);
        QVERIFY(title->height() >= 2 * title->fontMetrics().lineSpacing());
        QCOMPARE(title->toPlainText(), QStringLiteral("Faust"));
        title->moveCursor(QTextCursor::End);
        pressKey(title, Qt::Key_Return);
        typeInto(title, QStringLiteral("Erster Teil"));
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Faust\nErster Teil"));
    });
    QCOMPARE(fx.value(QStringLiteral("SELECT Titel FROM tblLiteratur WHERE LitID = %1").arg(faust)).toString(),
             QStringLiteral("Faust\nErster Teil"));
}

// After a search the form shows rows of its own; moving through them, the
// overview still follows to each title it holds, and keeps its row on a
// title its filter leaves out, without an error.
void TestLitForm::overviewFollowsTheFoundTitles_data()
{
    QTest::addColumn<QString>("overview");
    QTest::addColumn<QString>("search");
    QTest::newRow("comfort search, then all") << "qryLiteratur" << "comfort";
    QTest::newRow("quick search") << "qryLiteratur" << "quick";
    QTest::newRow("all, overview without Nathan")
        << "SELECT * FROM qryLiteratur WHERE Titel <> 'Nathan' ORDER BY Titel" << "all";
}

void TestLitForm::overviewFollowsTheFoundTitles()
{
    QFETCH(QString, overview);
    QFETCH(QString, search);
    LitFixture fx;
    for (const char* title : {"Faust", "Nathan", "Emilia", "Woyzeck"})
        fx.addTitle(QString::fromLatin1(title), QStringLiteral("Autor"), QStringLiteral("'Lessing'"));
    literature::RegisterForms();
    OverviewMain main(fx.dbPath(), QStringLiteral("VELUNDA - Literatur"), overview);
    main.datPando->Refresh();
    const auto idOf = [](const db::Recordset& rs) { return rs.value(QStringLiteral("LitID")).toLongLong(); };
    int followed = 0;
    int kept = 0;
    fx.dialogs().handleForm(QStringLiteral("frmLiteratur"), [&](QWidget& form) {
        showPage(form, 1);
        if (search == QLatin1String("comfort")) {
            chooseItem(ctl<ComboBox>(form, "cboScrit1"), QStringLiteral("Autor"));
            chooseItem(ctl<ComboBox>(form, "cboCritVal1"), QStringLiteral("Lessing"));
            click(ctl<QPushButton>(form, "cmdExecuteQuery"));
            showPage(form, 1);
            click(ctl<QCheckBox>(form, "chkShowAll"));
        } else if (search == QLatin1String("quick")) {
            quickSearch(form, "Titel", QStringLiteral("a"));
        } else {
            click(ctl<QCheckBox>(form, "chkShowAll"));
        }
        const qint64 found = module(form).datPando()->Recordset().RecordCount();
        QVERIFY(found >= 3);
        for (qint64 step = 1; step < found; ++step) {
            const qint64 before = idOf(main.datPando->Recordset());
            click(ctl<QPushButton>(form, "sftBtnMoveNext"));
            const qint64 shown = idOf(module(form).datPando()->Recordset());
            const qint64 now = idOf(main.datPando->Recordset());
            if (fx.value(QStringLiteral("SELECT Titel FROM tblLiteratur WHERE LitID = %1").arg(shown)).toString()
                    == QLatin1String("Nathan")
                && overview.contains(QLatin1String("Nathan"))) {
                QCOMPARE(now, before);
                ++kept;
            } else {
                QCOMPARE(now, shown);
                ++followed;
            }
        }
        click(ctl<QPushButton>(form, "cmdEscape"));
    });
    basVelunda::OpenModuleForm(modules::Area::Literatur, 2, main);
    fx.dialogs().verifyDone();
    QVERIFY(followed >= 2);
    QCOMPARE(kept, overview.contains(QLatin1String("Nathan")) ? 1 : 0);
}
