/*
 * Works through the picture form's pages as a user would: the overview on page 0, the entry's data
 * on page 1, media on page 3, the entries with a picture file on page 4 and the reports on page 5.
 * A test fills a fresh database, mostly through Archive, and passes its steps to onForm, which
 * opens the form, runs them and closes it. The form's entries come from datPando and those of page
 * 4 from datPando2, so the two selections are checked apart. Dialog replies and handlers are
 * queued before the click that needs them. Stored values are read by SQL, either during the steps
 * or after the form has closed.
 */
#include "tst_pictures.h"

#include "PicturesFixture.h"

#include "media/MediaForms.h"
#include "media/frmBrowser.h"
#include "media/frmLeadEdit.h"

#include "services/kit/SelectionPage.h"

#include "platform/report/ReportControl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Msg.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Brings the named report templates from the source tree into the rpt folder below the program
// folder. A test that prints calls it before its report runs.
void copyTemplates(const PicturesFixture& fx, const QStringList& files)
{
    // QFile::copy creates no folder, so rpt has to exist first. Nor does it overwrite a file, so a
    // template named twice would fail the check.
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    for (const QString& f : files)
        QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + f,
                            fx.programFolder() + QStringLiteral("/rpt/") + f));
}

QLineEdit* box(QWidget& form, const char* name)
{
    return findControl<QLineEdit>(&form, QString::fromLatin1(name));
}

QPushButton* pushButton(QWidget& form, const char* name)
{
    return findControl<QPushButton>(&form, QString::fromLatin1(name));
}

// Four entries: two with a picture file, one of them in a group.
struct Archive {
    // The entries go in as Strand, Hochzeit, Hund, Alpen, and the tests rely on it: the form opens
    // on Strand and its next entry is Hochzeit. The four dates differ, so each entry can be picked
    // out by a range. Changing a group, date or path here changes the expected titles in several
    // tests.
    explicit Archive(PicturesFixture& fx)
    {
        beach = fx.picture(QStringLiteral("strand.png"));
        dog = fx.picture(QStringLiteral("hund.png"));
        fx.addEntry(QStringLiteral("Strand"), QStringLiteral("Gruppe, Kategorie, Produzent, Typ, Aufnahmedatum, PfadZumDigitalenBild"),
                    QStringLiteral("'Reisen', 'Urlaub', 'Anna', 'Digitalbild', '2001-07-01', %1").arg(db::sql::QuoteText(beach)));
        // No path at all, so the column stays NULL, while "Alpen" below gets an empty string. Page
        // 4 must leave out both kinds.
        fx.addEntry(QStringLiteral("Hochzeit"), QStringLiteral("Gruppe, Kategorie, Aufnahmedatum"),
                    QStringLiteral("'Familie', 'Feste', '1999-05-01'"));
        // "Hund" and "Strand" are the two entries with a producer, which gives the producer list
        // of page 4 its two items.
        fx.addEntry(QStringLiteral("Hund"), QStringLiteral("Gruppe, Kategorie, Produzent, Typ, Aufnahmedatum, PfadZumDigitalenBild"),
                    QStringLiteral("'Familie', 'Tiere', 'Bernd', 'Dia', '2002-03-01', %1").arg(db::sql::QuoteText(dog)));
        fx.addEntry(QStringLiteral("Alpen"), QStringLiteral("Gruppe, Aufnahmedatum, PfadZumDigitalenBild"),
                    QStringLiteral("'Reisen', '2001-12-31', ''"));
    }
    QString beach;
    QString dog;
};

} // namespace

// Data edited, a new entry, a selection by group, a header sort, the shown
// set exported and reported into a file, then deleted: on the form the main
// window opens, with the rows checked after each step.
void TestPicturesForm::usersPath()
{
    PicturesFixture fx;
    PicturesFixture::setting("DoNotShowPrintHintHint", QStringLiteral("1"));
    // The template is needed in step 5, where the list of all pictures is printed.
    copyTemplates(fx, {QStringLiteral("BA_Alle.rpt")});
    Archive archive(fx);
    fx.allowSkippedError(3159, QStringLiteral("basVelunda::{anonymous}::overviewFollows"));
    const QString exported = fx.programFolder() + QStringLiteral("/familie.txt");
    const QString reported = fx.programFolder() + QStringLiteral("/alle.csv");
    auto sql = [&](const QString& text) { return fx.text(text); };

    fx.onForm(1, [&](QWidget& form) {
        QCOMPARE(module(form).SSTab1()->Tab(), 1);
        // Page 0 is hidden when the form opens; showPage makes its tab visible before clicking it.
        QVERIFY(!module(form).SSTab1()->TabVisible(0));
        QCOMPARE(module(form).form().Caption(), QStringLiteral("Bildarchiv"));
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Strand"));
        QCOMPARE(ctl<QLineEdit>(form, "txtPfadZumDigitalenBild")->text(), archive.beach);
        QVERIFY(ctl<QPushButton>(form, "cmdBildAnsicht")->isEnabled());

        // 1. The producer typed; moving on stores it.
        typeInto(box(form, "Text6"), QStringLiteral("Anna Ö."));
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Hochzeit"));
        // "Hochzeit" has no picture path, so the button that was on for "Strand" goes off with the
        // move.
        QVERIFY(!ctl<QPushButton>(form, "cmdBildAnsicht")->isEnabled());
        QCOMPARE(sql(QStringLiteral("SELECT Produzent FROM tblBildArchiv WHERE Titel = 'Strand'")),
                 QStringLiteral("Anna Ö."));

        // 2. A new entry, named over "Neueintrag", with its group.
        click(ctl<QPushButton>(form, "sftBtnNew"));
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        typeInto(module(form).txtDefaultFeld(), QStringLiteral("Oma's Garten"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboGruppe")), QStringLiteral("Familie"));
        // Moving away from the new entry stores it, just as moving on stored the producer in step
        // 1.
        click(ctl<QPushButton>(form, "sftBtnMovePrev"));
        // The apostrophe is doubled because a single one would end the SQL text after "Oma".
        QCOMPARE(sql(QStringLiteral("SELECT Gruppe FROM tblBildArchiv WHERE Titel = 'Oma''s Garten'")),
                 QStringLiteral("Familie"));

        // 3. The family's pictures, sorted by title down and up.
        showPage(form, 0);
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboBildGruppe")), QStringLiteral("Familie"));
        // Choosing a group takes the tick off "Alle", as the rows are no longer the whole archive.
        QVERIFY(!findControl<QCheckBox>(&form, QStringLiteral("chkAuswahlAlle"))->isChecked());
        auto* selection = form.findChild<SelectionPage*>();
        QVERIFY(selection);
        // The chosen group also becomes parameter 0 of the page's selection, not just a filter on
        // the rows shown.
        QCOMPARE(selection->state().parameters().value(0).value.toString(), QStringLiteral("Familie"));
        QCOMPARE(shownTitles(module(form).datPando()), (QStringList{"Hochzeit", "Hund", "Oma's Garten"}));
        auto* grid = findControl<DBGrid>(&form, QStringLiteral("dbgrdUebersicht"));
        clickHeader(grid, 0);
        // The first click sorts upwards, which leaves these rows as they were: Hochzeit, Hund,
        // Oma's Garten were already in title order. The second click turns the order round and so
        // shows that the header works.
        QCOMPARE(shownTitles(module(form).datPando()), (QStringList{"Hochzeit", "Hund", "Oma's Garten"}));
        clickHeader(grid, 0);
        QCOMPARE(shownTitles(module(form).datPando()), (QStringList{"Oma's Garten", "Hund", "Hochzeit"}));

        // 4. The shown set exported as text.
        fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& types) {
            // The type is picked by its position, counted from 0. A type inserted further up in
            // the list would make this another format.
            clickCell(findControl<QListWidget>(&types, QStringLiteral("lstTypes")), 12);
            click(findControl<QPushButton>(&types, QStringLiteral("cmdOK")));
        });
        // Queued together with the form handler above, since one click leads through the type
        // form, the choice of file and the closing message.
        fx.dialogs().chooseFile(exported).answerMsgBox(Msg::OK);
        click(pushButton(form, "cmdExportRecordset"));

        // 5. Every picture into a report file.
        showPage(form, 5);
        QVERIFY(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_0"))->isChecked());
        // MainControl is the report control shared by the whole program. Destination, file type
        // and name must be set before the click that runs the report.
        report::ReportControl& rep = ReportLaunch::MainControl();
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::CommaSeparated);
        rep.setPrintFileName(reported);
        click(pushButton(form, "cmdDruckVorschau"));
        // Set back at once, or later reports of the process would go into this file instead of a
        // window.
        rep.setDestination(report::ReportControl::ToWindow);

        // 6. The shown set deleted, after the question.
        showPage(form, 0);
        // "Ja" answers the question, OK the message that follows it.
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(pushButton(form, "cmdKillRecordset"));
        // The shown set was still the group "Familie" with Hochzeit, Hund and Oma's Garten, so the
        // two entries of "Reisen" remain. The inner query sorts them, so that the joined text does
        // not depend on the order of storage.
        QCOMPARE(sql(QStringLiteral("SELECT group_concat(Titel) FROM (SELECT Titel FROM tblBildArchiv ORDER BY Titel)")),
                 QStringLiteral("Alpen,Strand"));
    });
    QFile text(exported);
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QString rows = QString::fromUtf8(text.readAll());
    QVERIFY2(rows.contains(QStringLiteral("Hochzeit")) && rows.contains(QStringLiteral("Oma's Garten")), qPrintable(rows));
    // "Strand" belongs to "Reisen": its absence shows that the export followed the selection and
    // not the whole table.
    QVERIFY(!rows.contains(QStringLiteral("Strand")));
    QFile csv(reported);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString listed = QString::fromUtf8(csv.readAll());
    // The report holds all five titles although page 0 was narrowed to "Familie". The three
    // deleted entries are in it because it was written in step 5, before the deletion.
    for (const char* title : {"Strand", "Hochzeit", "Hund", "Alpen", "Oma's Garten"})
        QVERIFY2(listed.contains(QString::fromUtf8(title)), qPrintable(listed));
}

// The five lookups keep the chosen text itself in the entry.
void TestPicturesForm::lookupsStoreTheirTexts()
{
    PicturesFixture fx;
    fx.addEntry(QStringLiteral("Bild"));
    fx.onForm(1, [&](QWidget& form) {
        // The two arrays run in parallel: combos[i] gets texts[i]. A lookup added to one needs its
        // text in the other and a higher bound in the loop.
        const char* const combos[] = {"cboKategorie", "cboGruppe", "cboOrt", "cboTyp", "cboQuelle"};
        const char* const texts[] = {"Urlaub", "Hobby", "Diakasten", "Negativ", "Internet"};
        for (int i = 0; i < 5; ++i)
            chooseItem(findControl<DBCombo>(&form, QString::fromLatin1(combos[i])), QString::fromLatin1(texts[i]));
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    });
    // In SQLite a single NULL makes the whole joined text NULL, so one lookup that was not stored
    // is enough to fail the comparison.
    QCOMPARE(fx.text(QStringLiteral("SELECT Kategorie || '|' || Gruppe || '|' || Aufbewahrungsort || '|' || Typ || '|' "
                                    "|| Quelle FROM tblBildArchiv")),
             QStringLiteral("Urlaub|Hobby|Diakasten|Negativ|Internet"));
}

void TestPicturesForm::overviewDateRange_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("shownFrom");   // the boxes afterwards
    QTest::addColumn<QString>("shownTo");
    QTest::addColumn<QStringList>("titles");  // empty: refused, the set unchanged
    const QStringList all{"Strand", "Hochzeit", "Hund", "Alpen"};
    // The end date belongs to the range: "Alpen" is dated 31.12.2001 and must appear. "Hochzeit"
    // of 1999 and "Hund" of 2002 fall outside.
    QTest::newRow("in order") << "01.01.2001" << "31.12.2001" << "01.01.2001" << "31.12.2001"
                              << QStringList{"Strand", "Alpen"};
    QTest::newRow("turned round") << "31.12.2001" << "01.01.2001" << "01.01.2001" << "31.12.2001"
                                  << QStringList{"Strand", "Alpen"};
    // Start and end on the same day still find "Strand" of 01.07.2001, so both limits count as
    // inside.
    QTest::newRow("one day") << "01.07.2001" << "01.07.2001" << "01.07.2001" << "01.07.2001" << QStringList{"Strand"};
    QTest::newRow("empty end") << "01.01.2001" << "" << "01.01.2001" << "" << QStringList();
    // With day and month exchanged this would be 13 January. It must be refused and not read that
    // way, and the box keeps the text as typed.
    QTest::newRow("no month 13") << "1.13.2001" << "31.12.2001" << "1.13.2001" << "31.12.2001" << QStringList();
    // A day that the month does not have is refused too, and not carried over into March.
    QTest::newRow("impossible day") << "31.02.2001" << "31.12.2001" << "31.02.2001" << "31.12.2001" << QStringList();
}

// A start later than the end is turned round in the boxes; an empty box or
// a text that is no date gets the one message and changes nothing.
void TestPicturesForm::overviewDateRange()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, shownFrom);
    QFETCH(QString, shownTo);
    QFETCH(QStringList, titles);
    PicturesFixture fx;
    Archive archive(fx);
    fx.onForm(1, [&](QWidget& form) {
        showPage(form, 0);
        // Gives the test a state to compare with: a range that is accepted clears this list, a
        // refused one leaves "Familie" and its two rows.
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboBildGruppe")), QStringLiteral("Familie"));
        typeInto(box(form, "txtAuswahlVon"), from);
        typeInto(box(form, "txtAuswahlBis"), to);
        // The reply is queued only for the rows that expect the message; the accepted ranges raise
        // none.
        if (titles.isEmpty())
            fx.dialogs().answerMsgBox(Msg::OK);
        click(pushButton(form, "cmdZeitraumAuswahl"));
        QCOMPARE(box(form, "txtAuswahlVon")->text(), shownFrom);
        QCOMPARE(box(form, "txtAuswahlBis")->text(), shownTo);
        if (titles.isEmpty()) {
            QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Mindestens ein Eingabewert ist leer oder ungültig."));
            QCOMPARE(fx.dialogs().shown().last().title, QStringLiteral("VELUNDA - Bildarchiv"));
            QCOMPARE(findControl<ComboBox>(&form, QStringLiteral("cboBildGruppe"))->currentText(), QStringLiteral("Familie"));
            QCOMPARE(shownTitles(module(form).datPando()), (QStringList{"Hochzeit", "Hund"}));
        } else {
            // -1 means that no item is chosen: the dates have replaced the group as the selection,
            // and "Strand" and "Alpen" are not even in "Familie".
            QCOMPARE(findControl<ComboBox>(&form, QStringLiteral("cboBildGruppe"))->ListIndex(), -1);
            QCOMPARE(shownTitles(module(form).datPando()), titles);
        }
    });
}

void TestPicturesForm::digitalSelection_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("category") << "cboBildKategorie2" << "Urlaub" << QStringList{"Strand"};
    // "Familie" has two entries, but "Hochzeit" has no picture file, so "Hund" alone is left on
    // this page.
    QTest::newRow("group") << "cboBildGruppe2" << "Familie" << QStringList{"Hund"};
    QTest::newRow("producer") << "cboBildProduzent2" << "Bernd" << QStringList{"Hund"};
    QTest::newRow("type") << "cboBildTyp2" << "Digitalbild" << QStringList{"Strand"};
    // No entry has this category, so the page must become empty instead of keeping the rows it
    // showed before.
    QTest::newRow("nothing there") << "cboBildKategorie2" << "Natur" << QStringList{};
}

// Page 4 holds only the entries with a picture file; a list narrows them,
// clears the other lists, the dates and "Alle"; ticking "Alle" again shows
// them all, unticking it changes nothing.
void TestPicturesForm::digitalSelection()
{
    QFETCH(QString, list);
    QFETCH(QString, item);
    QFETCH(QStringList, titles);
    PicturesFixture fx;
    Archive archive(fx);
    fx.onForm(4, [&](QWidget& form) {
        // "Hochzeit" without a path and "Alpen" with an empty one are left out. "Hund" comes
        // before "Strand" although it was entered later.
        QCOMPARE(shownTitles(ctl<DataControl>(form, "datPando2")), (QStringList{"Hund", "Strand"}));
        QCOMPARE(findControl<ComboBox>(&form, QStringLiteral("cboBildProduzent2"))->count(), 2);
        // A type and a start date are set first, so that there is something for the next choice to
        // clear. In the row "type" the same list simply changes from "Dia" to "Digitalbild".
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboBildTyp2")), QStringLiteral("Dia"));
        typeInto(ctl<QLineEdit>(form, "txtAuswahlVon2"), QStringLiteral("01.01.2000"));
        chooseItem(findControl<ComboBox>(&form, list), item);
        QCOMPARE(shownTitles(ctl<DataControl>(form, "datPando2")), titles);
        // The list under test keeps its item, so it is left out of the check for cleared lists.
        for (const char* other : {"cboBildKategorie2", "cboBildGruppe2", "cboBildProduzent2", "cboBildTyp2"})
            if (QLatin1String(other) != list)
                QCOMPARE(ctl<ComboBox>(form, other)->ListIndex(), -1);
        QVERIFY(ctl<QLineEdit>(form, "txtAuswahlVon2")->text().isEmpty());
        QVERIFY(!ctl<QCheckBox>(form, "chkAuswahlAlle2")->isChecked());
        click(ctl<QCheckBox>(form, "chkAuswahlAlle2"));
        QCOMPARE(shownTitles(ctl<DataControl>(form, "datPando2")), (QStringList{"Hund", "Strand"}));
        QCOMPARE(findControl<ComboBox>(&form, list)->ListIndex(), -1);
        click(ctl<QCheckBox>(form, "chkAuswahlAlle2"));   // unticked: the rows stay
        QCOMPARE(shownTitles(ctl<DataControl>(form, "datPando2")), (QStringList{"Hund", "Strand"}));
        // Moving the form's entry keeps the page's selection.
        chooseItem(findControl<ComboBox>(&form, list), item);
        // The button moves the form's own entry in datPando, while the page's rows come from
        // datPando2 and must not be reset by the move.
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(shownTitles(ctl<DataControl>(form, "datPando2")), titles);
    });
}

void TestPicturesForm::digitalDateRange_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("titles");   // empty: refused
    // Turned round, the range runs from 01.01.2002 to 01.01.2003. "Hund" of 01.03.2002 lies in it,
    // "Strand" of 2001 does not.
    QTest::newRow("turned round") << "01.01.2003" << "01.01.2002" << QStringList{"Hund"};
    // "Strand" comes first here, the other way round from the full list of page 4; this is the
    // order of the two dates.
    QTest::newRow("in order") << "01.01.2001" << "31.12.2002" << QStringList{"Strand", "Hund"};
    QTest::newRow("empty start") << "" << "01.01.2002" << QStringList();
    QTest::newRow("no date") << "01.01.2001" << "morgen" << QStringList();
}

// Checks the same rules as on the overview, on the boxes and rows of page 4. An accepted range
// ends up in order in the boxes and clears the group; a refused one leaves the start box, the
// group and the rows as they were.
void TestPicturesForm::digitalDateRange()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, titles);
    PicturesFixture fx;
    Archive archive(fx);
    fx.onForm(4, [&](QWidget& form) {
        // "Reisen" leaves "Strand" alone on the page, so a refused range that changed the rows
        // after all would be noticed.
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboBildGruppe2")), QStringLiteral("Reisen"));
        typeInto(ctl<QLineEdit>(form, "txtAuswahlVon2"), from);
        typeInto(ctl<QLineEdit>(form, "txtAuswahlBis2"), to);
        if (titles.isEmpty())
            fx.dialogs().answerMsgBox(Msg::OK);
        click(pushButton(form, "cmdZeitraumAuswahl2"));
        if (titles.isEmpty()) {
            QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Mindestens ein Eingabewert ist leer oder ungültig."));
            QCOMPARE(shownTitles(ctl<DataControl>(form, "datPando2")), QStringList{"Strand"});
            QCOMPARE(ctl<QLineEdit>(form, "txtAuswahlVon2")->text(), from);
            QCOMPARE(findControl<ComboBox>(&form, QStringLiteral("cboBildGruppe2"))->currentText(), QStringLiteral("Reisen"));
            // Leaves just the steps; onForm still closes the form. It also keeps texts such as
            // "morgen" or "" away from CDate below.
            return;
        }
        QCOMPARE(shownTitles(ctl<DataControl>(form, "datPando2")), titles);
        // Compared as dates because the texts start with the day: as text "02.01.2001" would come
        // after "01.01.2002".
        const bool turned = vb::CDate(from) > vb::CDate(to);
        QCOMPARE(ctl<QLineEdit>(form, "txtAuswahlVon2")->text(), turned ? to : from);
        QCOMPARE(ctl<QLineEdit>(form, "txtAuswahlBis2")->text(), turned ? from : to);
        QCOMPARE(findControl<ComboBox>(&form, QStringLiteral("cboBildGruppe2"))->ListIndex(), -1);
    });
}

// "Browser Bildarchiv..." hands every row of the selection over as a list,
// column 0 empty; an empty selection opens no browser.
void TestPicturesForm::browserGetsTheSelection()
{
    PicturesFixture fx;
    Archive archive(fx);
    // Written to the table before the form opens, so that page 4 reads the sound file and the
    // content together with the rest of the entry.
    fx.db.Execute(QStringLiteral("UPDATE tblBildArchiv SET PfadZurWav = '/x/hund.wav', Inhalt = 'Bello' WHERE Titel = 'Hund'"));
    fx.onForm(4, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmBrowser"), [&](QWidget& browser) {
            const mediarequests::BrowserRequest& request = dynamic_cast<media::frmBrowser&>(browser).request();
            QVERIFY(request.query.isEmpty());
            QVERIFY(request.parentId.isEmpty());
            // Two files for the two rows of page 4: the entries without a picture are not handed
            // over.
            QCOMPARE(request.files.size(), 2);
            // The parts in order are the picture, the sound, the title and the subtitle; the
            // entry's Inhalt serves as the subtitle.
            const mediarequests::BrowserFile first{archive.dog, QStringLiteral("/x/hund.wav"), QStringLiteral("Hund"),
                                                   QStringLiteral("Bello")};
            QVERIFY(request.files.at(0) == first);
            // The files keep the order of the page, so "Strand" follows "Hund".
            QCOMPARE(request.files.at(1).picture, archive.beach);
            QCOMPARE(request.caption, QStringLiteral("Bildarchiv - Browser"));
            QCOMPARE(findControl<QLabel>(&browser, QStringLiteral("lblTitel1"))->text(), QStringLiteral("Titel"));
            QCOMPARE(findControl<QLabel>(&browser, QStringLiteral("lblTitel2"))->text(), QStringLiteral("Inhalt"));
            browser.close();
        });
        click(pushButton(form, "cmdBrowser"));
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboBildKategorie2")), QStringLiteral("Natur"));
        // "Natur" has left the page without rows, so the second click leads to a message box and
        // needs a reply instead of a form handler.
        fx.dialogs().answerMsgBox(Msg::OK);
        click(pushButton(form, "cmdBrowser"));
        QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Sie haben noch kein Bild bestimmt."));
    });
}

// "Bild entfernen" drops the link only: the entry stays, the file too.
void TestPicturesForm::removingPictureKeepsEntryAndFile()
{
    PicturesFixture fx;
    Archive archive(fx);
    fx.onForm(4, [&](QWidget& form) {
        fx.dialogs().answerMsgBox(Msg::No);
        click(pushButton(form, "cmdBildLoeschen2"));
        // After "Nein" both rows are still there. The same click is then answered with "Ja".
        QCOMPARE(shownTitles(ctl<DataControl>(form, "datPando2")), (QStringList{"Hund", "Strand"}));
        fx.dialogs().answerMsgBox(Msg::Yes);
        click(pushButton(form, "cmdBildLoeschen2"));
        // The question names the file of "Hund", the first row of the page, which is current
        // because no other row was clicked.
        QCOMPARE(fx.dialogs().shown().last().text,
                 QStringLiteral("Wollen Sie dieses Bild aus dem Bildarchiv entfernen ? \r(") + archive.dog + QLatin1Char(')'));
        QCOMPARE(shownTitles(ctl<DataControl>(form, "datPando2")), QStringList{"Strand"});
    });
    // value() gives a null result for a NULL column and for a missing row alike. The next check,
    // which reads the category, shows that the entry itself still exists.
    QVERIFY(fx.value(QStringLiteral("SELECT PfadZumDigitalenBild FROM tblBildArchiv WHERE Titel = 'Hund'")).isNull());
    QCOMPARE(fx.text(QStringLiteral("SELECT Kategorie FROM tblBildArchiv WHERE Titel = 'Hund'")), QStringLiteral("Tiere"));
    QVERIFY(QFile::exists(archive.dog));
}

// The picture buttons follow the path; a path to a missing file keeps them
// on and hides the thumbnail.
void TestPicturesForm::pictureButtonsFollowPath()
{
    PicturesFixture fx;
    const QString beach = fx.picture(QStringLiteral("strand.png"));
    // The three entries stand in the order in which the steps walk through them: an existing file,
    // a path that leads nowhere and no path at all.
    fx.addEntry(QStringLiteral("Da"), QStringLiteral("PfadZumDigitalenBild"), db::sql::QuoteText(beach));
    fx.addEntry(QStringLiteral("Weg"), QStringLiteral("PfadZumDigitalenBild"), QStringLiteral("'/nirgends/weg.png'"));
    fx.addEntry(QStringLiteral("Ohne"));
    fx.onForm(1, [&](QWidget& form) {
        QVERIFY(ctl<QLabel>(form, "Lead1")->isVisible());
        QVERIFY(!ctl<QLabel>(form, "Lead1")->pixmap().isNull());
        QVERIFY(pushButton(form, "cmdZeigeBild")->isEnabled());
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QVERIFY(!ctl<QLabel>(form, "Lead1")->isVisible());
        // The button depends on whether there is a path, not on whether its file exists; the
        // thumbnail is what shows the difference.
        QVERIFY(ctl<QPushButton>(form, "cmdBildAnsicht")->isEnabled());
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        // The third entry has no path, so here the buttons go off.
        QVERIFY(!ctl<QPushButton>(form, "cmdBildAnsicht")->isEnabled());
        QVERIFY(!pushButton(form, "cmdDruckeBild")->isEnabled());
    });
}

// The entry keeps its picture in PfadZumDigitalenBild: every picture command
// of the form reads and writes that field, never PfadZumBild.
void TestPicturesForm::pictureCommandsUseTheEntrysPicture()
{
    PicturesFixture fx;
    media::RegisterForms();
    const QString beach = fx.picture(QStringLiteral("strand.png"));
    const QString dog = fx.picture(QStringLiteral("hund.png"));
    const QString cat = fx.picture(QStringLiteral("katze.png"));
    fx.addEntry(QStringLiteral("Strand"), QStringLiteral("PfadZumDigitalenBild, PfadZurWav"),
                QStringLiteral("%1, '/ton/meer.wav'").arg(db::sql::QuoteText(beach)));
    QString viewedWave;
    // Queues a handler that checks which picture the next viewer receives. It runs after viewerOn
    // has returned, so expected is captured as a copy; viewedWave lives in the test itself and is
    // captured by reference.
    auto viewerOn = [&](const QString& expected) {
        fx.dialogs().handleForm(QStringLiteral("frmLeadEdit"), [&, expected](QWidget& viewer) {
            const mediarequests::ViewerRequest& request = dynamic_cast<media::frmLeadEdit&>(viewer).request();
            QCOMPARE(request.picture, expected);
            viewedWave = request.wave;
            viewer.close();
        });
    };
    fx.onForm(1, [&](QWidget& form) {
        // "Ansicht..." on the data page.
        viewerOn(beach);
        click(pushButton(form, "cmdBildAnsicht"));
        // The viewer also gets the entry's sound file, taken from PfadZurWav.
        QCOMPARE(viewedWave, QStringLiteral("/ton/meer.wav"));

        // "&Bild zeigen ..." and "B&ild bearbeiten..." on the media page.
        showPage(form, 3);
        QVERIFY(pushButton(form, "cmdZeigeBild")->isEnabled());
        QVERIFY(pushButton(form, "cmdDruckeBild")->isEnabled());
        viewerOn(beach);
        click(pushButton(form, "cmdZeigeBild"));
        click(pushButton(form, "cmdDruckeBild"));
        // One call for two clicks: cmdZeigeBild opened the viewer, and cmdDruckeBild alone went
        // through the shell.
        QCOMPARE(fx.shell().calls.size(), 1);
        QCOMPARE(fx.shell().calls.last().target, beach);

        // A picture chosen from the disk becomes the entry's picture; the
        // buttons stay on.
        fx.dialogs().chooseFile(dog);
        click(pushButton(form, "cmdBildvonPlatte"));
        // Read while the form is still open and without moving on: choosing the file stores the
        // new path at once.
        QCOMPARE(fx.text(QStringLiteral("SELECT PfadZumDigitalenBild FROM tblBildArchiv WHERE Titel = 'Strand'")), dog);
        QVERIFY(pushButton(form, "cmdZeigeBild")->isEnabled());
        QVERIFY(pushButton(form, "cmdDruckeBild")->isEnabled());
        click(pushButton(form, "cmdDruckeBild"));
        // The command must follow the change: its target is now hund.png and no longer strand.png.
        QCOMPARE(fx.shell().calls.last().target, dog);

        // A dropped picture too.
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        // Stands in for dropping a file by emitting the tab's signal with one path. The two
        // replies queued above are for the question and the message with the count.
        emit module(form).SSTab1()->OLEDragDrop({cat});
        QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Es wurde 1 Bild zugefügt."));
        QCOMPARE(ctl<QLineEdit>(form, "txtPfadZumDigitalenBild")->text(), cat);
        QVERIFY(pushButton(form, "cmdZeigeBild")->isEnabled());
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT PfadZumDigitalenBild FROM tblBildArchiv WHERE Titel = 'Strand'")), cat);
    // PfadZumBild was never filled, so a command that wrote to it would leave a value here.
    QVERIFY(fx.value(QStringLiteral("SELECT PfadZumBild FROM tblBildArchiv WHERE Titel = 'Strand'")).isNull());
    // Looks through the texts of the dialogs in this test: none may claim that no picture is set,
    // as the entry had one throughout.
    QCOMPARE(fx.dialogs().texts().filter(QStringLiteral("kein Bild bestimmt")), QStringList());
}

void TestPicturesForm::refusedPictureIsExplained_data()
{
    QTest::addColumn<QString>("path");      // "{folder}": the program folder
    QTest::addColumn<QString>("message");   // %1: the path
    QTest::newRow("missing file") << "{folder}/weg.png" << "Die Datei wurde nicht gefunden:\r%1";
    QTest::newRow("folder") << "{folder}" << "Der Pfad führt zu einem Ordner, nicht zu einer Datei:\r%1";
    // The name ends in .png but the content is plain text, so the refusal has to come from looking
    // into the file.
    QTest::newRow("no picture") << "{folder}/notiz.png" << "Keine Bilddatei, die hier geöffnet werden kann:\r%1";
}

// "B&ild bearbeiten..." on a path the editor refuses says why, and opens nothing.
void TestPicturesForm::refusedPictureIsExplained()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    PicturesFixture fx;
    // The data rows are built before this fixture exists, so they carry a placeholder that is
    // replaced once the program folder is known.
    path.replace(QStringLiteral("{folder}"), fx.programFolder());
    QFile notes(fx.programFolder() + QStringLiteral("/notiz.png"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("nur Text");
    // Closed before the form opens, because text still in the buffer would leave the file empty on
    // disk.
    notes.close();
    fx.addEntry(QStringLiteral("Kaputt"), QStringLiteral("PfadZumDigitalenBild"), db::sql::QuoteText(path));
    fx.onForm(3, [&](QWidget& form) {
        fx.dialogs().answerMsgBox(Msg::OK);
        click(pushButton(form, "cmdDruckeBild"));
        // The message shows the path with the platform's own separators, put in place of %1.
        QCOMPARE(fx.dialogs().shown().last().text, message.arg(QDir::toNativeSeparators(path)));
        QCOMPARE(fx.dialogs().shown().last().icon, int(Msg::Exclamation));
        QCOMPARE(fx.dialogs().shown().last().title, QStringLiteral("VELUNDA - Bildarchiv"));
    });
    // Besides the message the shell must not have been called: a refused path starts no program.
    QVERIFY(fx.shell().calls.isEmpty());
}
