#include "tst_medialibrary.h"

#include "MediaFixture.h"
#include "UiDriver.h"

#include "modules/medialibrary/frmCDTitel.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/report/ReportControl.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

void showPage(QWidget& form, int page)
{
    SSTab* tabs = module(form).SSTab1();
    tabs->setTabVisible(page, true);   // page 0 is hidden from the user
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
}

QStringList shownTitles(QWidget& form)
{
    QStringList titles;
    db::Recordset rs = module(form).datPando()->Recordset().Clone();
    if (rs.IsBOF() && rs.IsEOF())
        return titles;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        titles << rs.value(QStringLiteral("Titel")).toString();
    return titles;
}

QString placeId(const char* place)
{
    return QStringLiteral("(SELECT CDAVAufbewahrungsortID FROM tblCDAVAufbewahrungsort WHERE CDAVAufbewahrungsort = '%1')")
        .arg(QString::fromUtf8(place));
}

QString categoryId(const char* category)
{
    return QStringLiteral("(SELECT CDKategorienID FROM tblCDKategorien WHERE CDKategorien = '%1')")
        .arg(QString::fromUtf8(category));
}

} // namespace

// A user's day with the CDs: a CD edited and stored by moving on, a new CD
// typed in, a selection by category, a header sort, the shown CDs exported
// and deleted, and the complete list into a file; rows checked after each step.
void TestMediaForm::usersPath()
{
    MediaFixture fx;
    MediaFixture::setting("DoNotShowPrintHintHint", QStringLiteral("1"));
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/CDAlle.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/CDAlle.rpt")));
    const qint64 abba = fx.addMedium(0, QStringLiteral("Abba Gold"));
    fx.addMedium(0, QStringLiteral("Blue Train"), QStringLiteral("CDKategorieID"), categoryId("Jazz"));
    fx.addMedium(1, QStringLiteral("Ein Film"));
    const QString exported = fx.programFolder() + QStringLiteral("/jazz.txt");
    auto sql = [&](const QString& text) { return fx.text(text); };

    fx.onForm(0, 1, [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("CD - Verwaltung"));
        QVERIFY(!module(form).SSTab1()->TabVisible(0));
        QCOMPARE(module(form).txtDefaultFeld(0)->text(), QStringLiteral("Abba Gold"));
        QCOMPARE(shownTitles(form), (QStringList{QStringLiteral("Abba Gold"), QStringLiteral("Blue Train")}));

        // 1. A category and a storage place; moving on stores them.
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboCDKategorie")), QStringLiteral("Pop"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboAufbewahrungsortCD")), QStringLiteral("Keller"));
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(module(form).txtDefaultFeld(0)->text(), QStringLiteral("Blue Train"));
        QCOMPARE(sql(QStringLiteral("SELECT CDKategorien || '/' || CDAVAufbewahrungsortCD FROM "
                                    "qryCDAV_PandoComplettiOneParameter WHERE cdav_id = %1").arg(abba)),
                 QStringLiteral("Pop/Keller"));

        // 2. A new CD, named by typing over "Neueintrag", in the category Jazz.
        click(ctl<QPushButton>(form, "sftBtnNew"));
        typeInto(module(form).txtDefaultFeld(0), QStringLiteral("Kind of Blue"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboCDKategorie")), QStringLiteral("Jazz"));
        click(ctl<QPushButton>(form, "sftBtnMovePrev"));
        QCOMPARE(sql(QStringLiteral("SELECT EintragTypNummer || '/' || CDKategorien FROM "
                                    "qryCDAV_PandoComplettiOneParameter WHERE Titel = 'Kind of Blue'")),
                 QStringLiteral("0/Jazz"));

        // 3. The Jazz CDs, sorted by title one way and the other.
        showPage(form, 0);
        chooseItem(ctl<ComboBox>(form, "cboAuswahlKategorie"), QStringLiteral("Jazz"));
        QVERIFY(!ctl<QCheckBox>(form, "chkAlleZeigen")->isChecked());
        QCOMPARE(shownTitles(form), (QStringList{QStringLiteral("Blue Train"), QStringLiteral("Kind of Blue")}));
        auto* grid = findControl<DBGrid>(&form, QStringLiteral("dbgrdUebersicht"));
        clickHeader(grid, 0);
        QCOMPARE(shownTitles(form), (QStringList{QStringLiteral("Blue Train"), QStringLiteral("Kind of Blue")}));
        clickHeader(grid, 0);
        QCOMPARE(shownTitles(form), (QStringList{QStringLiteral("Kind of Blue"), QStringLiteral("Blue Train")}));

        // 4. The shown CDs exported as text, then deleted.
        fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& types) {
            clickCell(findControl<QListWidget>(&types, QStringLiteral("lstTypes")), 12);
            click(findControl<QPushButton>(&types, QStringLiteral("cmdOK")));
        });
        fx.dialogs().chooseFile(exported).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExportRecordset")));
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKillRecordset")));
        QCOMPARE(sql(QStringLiteral("SELECT group_concat(Titel) FROM tblCDAV ORDER BY cdav_id")),
                 QStringLiteral("Abba Gold,Ein Film"));

        // 5. All CDs again, and their complete list into a file.
        click(ctl<QCheckBox>(form, "chkAlleZeigen"));
        QCOMPARE(shownTitles(form), QStringList{QStringLiteral("Abba Gold")});
        showPage(form, 5);
        report::ReportControl& rep = ReportLaunch::MainControl();
        const QString out = fx.programFolder() + QStringLiteral("/cds.csv");
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::CommaSeparated);
        rep.setPrintFileName(out);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
        rep.setDestination(report::ReportControl::ToWindow);
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString rows = QString::fromUtf8(written.readAll());
        QVERIFY2(rows.contains(QStringLiteral("Abba Gold")) && !rows.contains(QStringLiteral("Ein Film")), qPrintable(rows));
    });
    QFile text(exported);
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(text.readAll());
    QVERIFY2(lines.contains(QStringLiteral("Kind of Blue")) && lines.contains(QStringLiteral("Blue Train"))
                 && !lines.contains(QStringLiteral("Abba")),
             qPrintable(lines));
}

// A storage place whose name starts with a number is passed on as the text
// it is, also when the selection is sorted by a header click.
void TestMediaForm::textParameterStaysText()
{
    MediaFixture fx;
    fx.db.Execute(QStringLiteral("INSERT INTO tblCDAVAufbewahrungsort (CDAVAufbewahrungsort) VALUES ('2. Regal')"));
    fx.addMedium(0, QStringLiteral("Zwei"), QStringLiteral("AufbewahrungsortIDCD"), placeId("2. Regal"));
    fx.addMedium(0, QStringLiteral("Eins"), QStringLiteral("AufbewahrungsortIDCD"), placeId("2. Regal"));
    fx.addMedium(0, QStringLiteral("Keller-CD"), QStringLiteral("AufbewahrungsortIDCD"), placeId("Keller"));
    fx.onForm(0, 1, [&](QWidget& form) {
        showPage(form, 0);
        chooseItem(ctl<ComboBox>(form, "cboAuswahlAufbewahrungsOrte"), QStringLiteral("2. Regal"));
        QCOMPARE(shownTitles(form), (QStringList{QStringLiteral("Eins"), QStringLiteral("Zwei")}));
        auto* grid = findControl<DBGrid>(&form, QStringLiteral("dbgrdUebersicht"));
        clickHeader(grid, 0);
        clickHeader(grid, 0);
        QCOMPARE(shownTitles(form), (QStringList{QStringLiteral("Zwei"), QStringLiteral("Eins")}));
    });
}

// "Neuer Titel" on a CD adds "Neuer CD Titel" to it and opens the track
// editor on that row; the editor's fields are stored with "Zurück", and its
// "Neuer Titel" adds a further track to the same CD.
void TestMediaForm::trackEditor()
{
    MediaFixture fx;
    const qint64 cd = fx.addMedium(0, QStringLiteral("Abba Gold"));
    const qint64 other = fx.addMedium(0, QStringLiteral("Arrival"));
    fx.db.Execute(QStringLiteral("INSERT INTO tblCDAVInhalte (cdav_id, Titel, HerstellerKomponist) VALUES (%1, 'x', 'Andersson')")
                      .arg(other));
    fx.onForm(0, 1, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmCDTitel"), [&](QWidget& shown) {
            auto& editor = dynamic_cast<frmCDTitel&>(shown);
            QCOMPARE(editor.txtTitel->text(), QStringLiteral("Neuer CD Titel"));
            QCOMPARE(editor.txtTitel->selectedText(), QStringLiteral("Neuer CD Titel"));
            auto* composers = findControl<DBCombo>(&editor, QStringLiteral("cboAuswahlHerstKomponRegieAutor"));
            QVERIFY(composers->findText(QStringLiteral("Andersson")) >= 0);
            typeInto(editor.txtTitel, QStringLiteral("Waterloo"));
            typeInto(findControl<QLineEdit>(&editor, QStringLiteral("Text6")), QStringLiteral("02:47"));
            click(editor.cmdNeueintrag);
            QCOMPARE(editor.txtTitel->text(), QStringLiteral("Neuer CD Titel"));
            click(editor.cmdExit);
        });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdNeuerCDAVInhalt_1")));
        fx.dialogs().verifyDone();
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(Titel || '=' || ifnull(Spieldauer, '') || '=' || EintragTypNummer, ';') "
                                    "FROM (SELECT * FROM tblCDAVInhalte WHERE cdav_id = %1 ORDER BY InhaltID)").arg(cd)),
             QStringLiteral("Waterloo=02:47=0;Neuer CD Titel==0"));
}

void TestMediaForm::contentsOfEachKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("row");   // Titel/Dateiname/EintragTypNummer of the new row
    QTest::newRow("DVD") << 2 << "cmdNeuerCDAVInhalt_0" << "Neuer DVD Titel//2";
    QTest::newRow("carrier") << 3 << "cmdNeuerCDAVInhalt_2" << "/Neuer Dateiname/3";
}

// A DVD's and a carrier's new contents row; neither opens the track editor;
// "Löschen" asks and deletes it.
void TestMediaForm::contentsOfEachKind()
{
    QFETCH(int, kind);
    QFETCH(QString, button);
    QFETCH(QString, row);
    MediaFixture fx;
    const qint64 medium = fx.addMedium(kind, QStringLiteral("Medium"));
    const QString rows = QStringLiteral("SELECT group_concat(ifnull(Titel, '') || '/' || ifnull(Dateiname, '') || '/' || "
                                        "EintragTypNummer) FROM tblCDAVInhalte WHERE cdav_id = %1").arg(medium);
    fx.onForm(kind, 1, [&](QWidget& form) {
        click(findControl<QPushButton>(&form, button));
        QCOMPARE(fx.text(rows), row);
        QString remove = button;
        remove.replace(QStringLiteral("Neuer"), QStringLiteral("Loesche"));
        fx.dialogs().answerMsgBox(Msg::No);
        click(findControl<QPushButton>(&form, remove));
        QCOMPARE(fx.text(rows), row);
        fx.dialogs().answerMsgBox(Msg::Yes);
        click(findControl<QPushButton>(&form, remove));
        QCOMPARE(fx.text(rows), QString());
    });
}

// Lending the shown book: a row with its title, kind and today's date;
// borrower typed and taken over; "Zurückerhalten" fills today's date; the
// "Nur verliehene" list then no longer holds it.
void TestMediaForm::lendingAndReturn()
{
    MediaFixture fx;
    fx.addMedium(4, QStringLiteral("Der Zauberberg"));
    fx.db.Execute(QStringLiteral("INSERT INTO tblVerleihDaten (Titel, EintragTypNummer, Ausleiher) VALUES ('Eine CD', 0, 'Max')"));
    const QString lending = QStringLiteral("SELECT Titel || '/' || EintragTypNummer || '/' || ifnull(Ausleiher, '') || '/' || "
                                           "(Datum IS NOT NULL) || '/' || (ZurueckDatum IS NOT NULL) FROM tblVerleihDaten "
                                           "WHERE EintragTypNummer = 4");
    fx.onForm(4, 1, [&](QWidget& form) {
        click(findControl<QPushButton>(&form, QStringLiteral("SoftBttn1")));   // the lend button of the bar
        QCOMPARE(module(form).SSTab1()->Tab(), 2);
        QCOMPARE(fx.text(lending), QStringLiteral("Der Zauberberg/4//1/0"));
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtVerleihTitel"))->text(), QStringLiteral("Der Zauberberg"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtVerleihAusleiher")), QStringLiteral("Anna"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdVerleihungUebernehmen")));
        QCOMPARE(fx.text(lending), QStringLiteral("Der Zauberberg/4/Anna/1/0"));
        click(findControl<QRadioButton>(&form, QStringLiteral("optVerleihanzeige_0")));
        QCOMPARE(ctl<DataControl>(form, "datVerleihDaten")->Recordset().RecordCount(), 1);   // the CD's lending is not listed
        click(findControl<QPushButton>(&form, QStringLiteral("cmdZurueckerhalten")));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdVerleihungUebernehmen")));
        QCOMPARE(fx.text(lending), QStringLiteral("Der Zauberberg/4/Anna/1/1"));
        click(findControl<QRadioButton>(&form, QStringLiteral("optVerleihanzeige_0")));
        QCOMPARE(ctl<DataControl>(form, "datVerleihDaten")->Recordset().RecordCount(), 0);
    });
}

// A lending keeps its medium's key: renaming the medium renames its lending.
void TestMediaForm::lendingFollowsRenamedMedium()
{
    MediaFixture fx;
    const qint64 book = fx.addMedium(4, QStringLiteral("Zauberberg"));
    fx.onForm(4, 2, [&](QWidget& form) {
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDiesenTitelVerleihen")));
        showPage(form, 1);
        module(form).txtDefaultFeld(4)->selectAll();
        typeInto(module(form).txtDefaultFeld(4), QStringLiteral("Der Zauberberg"));
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT Titel || '/' || cdav_id FROM tblVerleihDaten")),
             QStringLiteral("Der Zauberberg/%1").arg(book));
}

// "Löschen" on the list page deletes the shown media with their tracks, and
// the form's contents list no longer lists the deleted tracks; the tracks of
// media not shown stay.
void TestMediaForm::deletingMediaDeletesTheirContents()
{
    MediaFixture fx;
    const qint64 abba = fx.addMedium(0, QStringLiteral("Abba Gold"));
    const qint64 train = fx.addMedium(0, QStringLiteral("Blue Train"));
    const qint64 film = fx.addMedium(1, QStringLiteral("Ein Film"));
    for (const qint64 medium : {abba, abba, train, film})
        fx.addTrack(medium, QStringLiteral("Titel"));
    fx.onForm(0, 1, [&](QWidget& form) {
        showPage(form, 0);
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        QCOMPARE(ctl<DataControl>(form, "datCDAVInhalte")->Recordset().RecordCount(), 2);   // Abba Gold's tracks
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKillRecordset")));
        QCOMPARE(fx.count(QStringLiteral("tblCDAV WHERE EintragTypNummer = 0")), 0);
        QCOMPARE(ctl<DataControl>(form, "datCDAVInhalte")->Recordset().RecordCount(), 0);
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(cdav_id) FROM tblCDAVInhalte")), QString::number(film));
}

// The kind option lists every medium of the kind again; the selection lists
// keep the kind's names, none of them chosen.
void TestMediaForm::kindOptionForgetsChoices()
{
    MediaFixture fx;
    fx.addMedium(0, QStringLiteral("Abba Gold"), QStringLiteral("VerlagInterpretDarsteller"), QStringLiteral("'ABBA'"));
    fx.addMedium(0, QStringLiteral("Blue Train"), QStringLiteral("VerlagInterpretDarsteller"),
                 QStringLiteral("'John Coltrane'"));
    fx.onForm(0, 1, [&](QWidget& form) {
        ComboBox* performers = ctl<ComboBox>(form, "cboAuswahlInterpretTitelTypenVerlage");
        showPage(form, 0);
        chooseItem(performers, QStringLiteral("John Coltrane"));
        QCOMPARE(shownTitles(form), QStringList{QStringLiteral("Blue Train")});
        click(findControl<QRadioButton>(&form, QStringLiteral("optCDAudioVideo_3")));
        QCOMPARE(shownTitles(form), (QStringList{QStringLiteral("Abba Gold"), QStringLiteral("Blue Train")}));
        QCOMPARE(performers->ListIndex(), -1);
        QCOMPARE(performers->ListCount(), 2);
        QCOMPARE(performers->List(0), QStringLiteral("ABBA"));
        QCOMPARE(performers->List(1), QStringLiteral("John Coltrane"));
    });
}

// A performer that is a single blank is an entry of the performer list, as
// in the main window's filter list, and chooses the media that carry it.
void TestMediaForm::blankPerformerChosen()
{
    MediaFixture fx;
    fx.addMedium(0, QStringLiteral("Abba Gold"), QStringLiteral("VerlagInterpretDarsteller"), QStringLiteral("' '"));
    fx.addMedium(0, QStringLiteral("Blue Train"), QStringLiteral("VerlagInterpretDarsteller"),
                 QStringLiteral("'John Coltrane'"));
    fx.addMedium(0, QStringLiteral("Ohne"));
    fx.onForm(0, 1, [&](QWidget& form) {
        ComboBox* performers = ctl<ComboBox>(form, "cboAuswahlInterpretTitelTypenVerlage");
        showPage(form, 0);
        QCOMPARE(performers->ListCount(), 2);
        chooseItem(performers, QStringLiteral(" "));
        QCOMPARE(shownTitles(form), QStringList{QStringLiteral("Abba Gold")});
        QCOMPARE(performers->currentText(), QStringLiteral(" "));
    });
}

// The title search finds the text as typed: "%", "_" and "\" are
// characters, not wildcards.
void TestMediaForm::freeTextFindsTextAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("percent") << QStringLiteral("50%") << QStringList{QStringLiteral("50% Jazz")};
    QTest::newRow("percent alone") << QStringLiteral("%") << QStringList{QStringLiteral("50% Jazz")};
    QTest::newRow("underscore") << QStringLiteral("a_b") << QStringList{QStringLiteral("Live a_b")};
    QTest::newRow("backslash") << QStringLiteral("\\") << QStringList{QStringLiteral("Pfad\\Datei")};
    QTest::newRow("letters") << QStringLiteral("jazz") << QStringList{QStringLiteral("50% Jazz"), QStringLiteral("50er Jazz")};
}

void TestMediaForm::freeTextFindsTextAsTyped()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    MediaFixture fx;
    for (const char* title : {"50% Jazz", "50er Jazz", "Live a_b", "Live axb", "Pfad\\Datei", "Pfad-Datei"})
        fx.addMedium(0, QString::fromUtf8(title));
    fx.onForm(0, 1, [&](QWidget& form) {
        showPage(form, 0);
        typeInto(ctl<QLineEdit>(form, "txtAuswahlFreitextSuche"), text);
        click(ctl<QPushButton>(form, "cmdAuswahlFreitextSuche"));
        QStringList shown = shownTitles(form);
        shown.sort();
        found.sort();
        QCOMPARE(shown, found);
    });
}

// The lending's title takes at most 50 typed characters.
void TestMediaForm::lendingTitleStopsAtFifty()
{
    MediaFixture fx;
    fx.addMedium(4, QStringLiteral("Der Zauberberg"));
    fx.onForm(4, 1, [&](QWidget& form) {
        click(findControl<QPushButton>(&form, QStringLiteral("SoftBttn1")));
        auto* title = findControl<QLineEdit>(&form, QStringLiteral("txtVerleihTitel"));
        typeInto(title, QString(60, QLatin1Char('x')));
        QCOMPARE(title->text().size(), 50);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdVerleihungUebernehmen")));
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT Titel FROM tblVerleihDaten")), QString(50, QLatin1Char('x')));
}
