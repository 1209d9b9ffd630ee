// The depot's module form driven as a user drives it.
#include "tst_depot.h"
#include "ExportWatch.h"
#include "services/export/ExportProgress.h"
#include "RequestsOf.h"

#include "DepotFixture.h"
#include "PageSizes.h"
#include "TextFit.h"

#include "modules/depot/DepotRegistration.h"

#include "launch/FormOpeners.h"
#include "media/MediaForms.h"
#include "media/PictureCanvas.h"

#include "services/kit/ActivationCommand.h"
#include "services/kit/AmountBox.h"
#include "services/export/ExportTargets.h"
#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/records/ModuleForm.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/report/ReportControl.h"
#include "platform/db/TextOrder.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <source_location>

namespace {

// A control of the form by its name.
template <class T = QPushButton>
T* control(QWidget& form, const char* name, std::source_location where = std::source_location::current())
{
    // The default argument is evaluated where control is called, so findControl receives the place
    // in the test and not this helper's.
    return findControl<T>(&form, QString::fromLatin1(name), where);
}

ModuleForm& module(QWidget& form)
{
    // A cast to a reference throws std::bad_cast when the window is no ModuleForm, so callers have
    // no null pointer to check.
    return dynamic_cast<ModuleForm&>(form);
}

SSTab* tabs(QWidget& form)
{
    return control<SSTab>(form, "SSTab1");
}

// The record navigators (first, previous, next, last) the user sees on
// the page in front, by their buttons' names.
QStringList navigatorsInView(QWidget& form)
{
    QStringList seen;
    for (QToolButton* button : form.findChildren<QToolButton*>()) {
        const QString name = button->objectName();
        // A button on a page behind the front one has a hidden parent, for which isVisible is
        // false, so only the page in front is searched. The parent's name is put before the
        // button's to tell several navigators apart.
        if (button->isVisible()
            && (name == QLatin1String("cmdFirst") || name == QLatin1String("cmdPrevious")
                || name == QLatin1String("cmdNext") || name == QLatin1String("cmdLast")))
            seen << button->parentWidget()->objectName() + QLatin1Char(' ') + name;
    }
    return seen;
}

// Changes the page by a mouse click on the tab itself, so whatever the form does on a page change
// runs as it does for the user. The page number is the tab's index and counts the hidden page 0 as
// well.
void showPage(QWidget& form, int page)
{
    QTabBar* bar = tabs(form)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

// The hidden overview page, shown for the tests of its controls.
void showOverviewPage(QWidget& form)
{
    // A hidden tab has no area that could be clicked, so it must be made visible before showPage.
    tabs(form)->setTabVisible(0, true);
    showPage(form, 0);
}

QLineEdit* titleBox(QWidget& form)
{
    return control<QLineEdit>(form, "txtDefaultFeld");
}

QString shownTitle(QWidget& form)
{
    return titleBox(form)->text();
}

QStringList titlesHeld(QWidget& form)
{
    QStringList titles;
    // A clone has its own current record. Walking through the form's own recordset would move the
    // form to another security and could store pending edits.
    db::Recordset rs = module(form).datPando()->Recordset().Clone();
    // MoveFirst needs a record to go to, so an empty selection returns the empty list before it.
    if (rs.RecordCount() == 0)
        return titles;
    rs.MoveFirst();
    while (!rs.IsEOF()) {
        titles << rs.value(QStringLiteral("Titel")).toString();
        rs.MoveNext();
    }
    return titles;
}

// The statement the form's rows were read with.
QString shownStatement(QWidget& form)
{
    return module(form).datPando()->Recordset().SQL();
}

// What the rows are sorted by: the statement's ORDER BY term, "" without one.
QString shownSort(QWidget& form)
{
    const QString sql = shownStatement(form);
    // The last ORDER BY is the one that sorts the whole statement; an earlier one could belong to
    // a subquery. The 10 below is the length of " ORDER BY " with both blanks, so a statement
    // ending in " ORDER BY Titel DESC;" gives "Titel DESC".
    const qsizetype at = sql.lastIndexOf(QStringLiteral(" ORDER BY "), -1, Qt::CaseInsensitive);
    return at < 0 ? QString() : sql.mid(at + 10).remove(QLatin1Char(';')).trimmed();
}

void noPrintHint()
{
    // Stored before the form opens: the tests that call this queue no answer for a print hint.
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
}

} // namespace

// New security, edit, selection, delete of the shown ones and a report to a
// file, on the form as the overview's tab button opens it; the database is
// checked after each step.
void TestDepotForm::usersPath()
{
    DepotFixture fx;
    // The tests that open the depot through OpenModuleForm register the module's forms first, as
    // the main window's way of opening goes by the area and not by the class.
    depot::RegisterForms();
    noPrintHint();
    // The report is looked up in the rpt folder of the fixture's program folder, so the template
    // has to be copied there. The copy is checked because QFile::copy only returns false when the
    // source is missing or the target exists.
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/Depot_alle.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/Depot_alle.rpt")));
    // Alpha gains 12,50 and Beta loses 10, which decides who is among the winners in step 3. The
    // different depot numbers, 12 and 7, serve the report in step 4.
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("100"), QStringLiteral("112.5"), QStringLiteral("NULL"),
                   QStringLiteral("12"));
    fx.addSecurity(QStringLiteral("Beta KGaA"), QStringLiteral("50"), QStringLiteral("40"), QStringLiteral("NULL"),
                   QStringLiteral("7"));
    fx.openOverview();
    auto sql = [&](const QString& text) { return fx.value(text).toString(); };

    // The steps run inside the handler because OpenModuleForm at the end does not return before
    // the form has closed.
    fx.dialogs().handleForm(QStringLiteral("frmDepot"), [&](QWidget& shown) {
        QWidget& form = shown;
        QCOMPARE(form.windowTitle(), QStringLiteral("Depotverwaltung"));
        // The form is asked for page 0, but that page is hidden, so it comes up on page 1.
        QCOMPARE(tabs(form)->Tab(), 1);
        QVERIFY(!tabs(form)->TabVisible(0));
        QCOMPARE(shownTitle(form), QStringLiteral("Alpha AG"));
        QCOMPARE(control<AmountBox>(form, "txtKaufpreis")->text(), QStringLiteral("100,00 €"));
        QCOMPARE(control<QLineEdit>(form, "txtGewinnVerlust")->text(), QStringLiteral("12,50 €"));

        // 1. A new security, stored when the user moves on.
        click(control(form, "sftBtnNew"));
        QCOMPARE(shownTitle(form), QStringLiteral("Neueintrag"));
        // The placeholder title is selected as a whole, so the first typed letter replaces it and
        // "Gamma SE" is not appended to it.
        QCOMPARE(titleBox(form)->selectedText(), QStringLiteral("Neueintrag"));
        typeInto(titleBox(form), QStringLiteral("Gamma SE"));
        typeInto(control<AmountBox>(form, "txtKaufpreis"), QStringLiteral("20"));
        typeInto(control<AmountBox>(form, "txtAktuellerKurs"), QStringLiteral("25,5"));
        // 25,50 less 20,00. The result follows the typing, before the security is stored.
        QCOMPARE(control<QLineEdit>(form, "txtGewinnVerlust")->text(), QStringLiteral("5,50 €"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtDepotNr")), QStringLiteral("12"));
        // Nothing has been confirmed so far; leaving the record is what writes it. The three typed
        // values are then read as one joined text.
        click(control(form, "sftBtnMovePrev"));
        QCOMPARE(sql(QStringLiteral("SELECT KaufPreis || '/' || AktuellerKurs || '/' || DepotNr FROM tblDepot "
                                    "WHERE Titel = 'Gamma SE'")),
                 QStringLiteral("20/25.5/12"));
        QVERIFY(fx.value(QStringLiteral("SELECT Verkaufsdatum FROM tblDepot WHERE Titel = 'Gamma SE'")).isNull());

        // 2. An edit of the shown security.
        const QString editedTitle = shownTitle(form);
        // The title was read from the form, so the check finds whichever row was edited. It has to
        // be Beta: at 30 against 50 it stays a loser, while Alpha at 30 against 100 would drop out
        // of the winners expected below.
        typeInto(control<AmountBox>(form, "txtAktuellerKurs"), QStringLiteral("30"));
        click(control(form, "sftBtnMoveNext"));
        QCOMPARE(sql(QStringLiteral("SELECT AktuellerKurs FROM tblDepot WHERE Titel = '%1'").arg(editedTitle)),
                 QStringLiteral("30"));

        // 3. The winners, then all of them deleted.
        showOverviewPage(form);
        click(control<QCheckBox>(form, "chkAuswahlGewinner"));
        // Alpha stands at 112,50 against 100 and Gamma at 25,50 against 20. Beta, below its
        // purchase price, is not shown and must therefore survive the deletion.
        QCOMPARE(titlesHeld(form), (QStringList{QStringLiteral("Alpha AG"), QStringLiteral("Gamma SE")}));
        QVERIFY(!control<QCheckBox>(form, "chkAuswahlAlle")->isChecked());
        // Two boxes belong to the deletion: the question, and a message after it. Both answers
        // have to be queued before the click.
        fx.dialogs().answerMsgBox(Msg::Yes);
        fx.dialogs().answerMsgBox(Msg::OK);
        click(control(form, "cmdKillRecordset"));
        QCOMPARE(sql(QStringLiteral("SELECT GROUP_CONCAT(Titel) FROM tblDepot")), QStringLiteral("Beta KGaA"));

        // 4. "Meine Wertpapiere" of depot 7 to a file.
        click(control<QCheckBox>(form, "chkAuswahlAlle"));
        showPage(form, 6);
        typeInto(control<DBCombo>(form, "cboDepot"), QStringLiteral("7"));
        click(control<DBCombo>(form, "cboDepot"));
        QVERIFY(!control<QCheckBox>(form, "chkDepots")->isChecked());
        report::ReportControl& rep = ReportLaunch::MainControl();
        const QString out = fx.programFolder() + QStringLiteral("/depot.csv");
        // The page's button prints through this same control. Setting the destination from outside
        // makes the click write a file that can be read, instead of opening a preview window.
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::CommaSeparated);
        rep.setPrintFileName(out);
        click(control(form, "cmdDruckVorschau"));
        // The control outlives this test, so the destination is set back for whoever prints next.
        rep.setDestination(report::ReportControl::ToWindow);
        // The depot number is a text in the query, hence the quotes around the 7.
        QCOMPARE(rep.SelectionFormula(), QStringLiteral("{qryDepot.DepotNr}='7'"));
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY2(QString::fromUtf8(written.readAll()).contains(QStringLiteral("Beta KGaA")), qPrintable(out));

        // Closes the form and so lets OpenModuleForm return.
        click(control(form, "cmdEscape"));
    });
    basVelunda::OpenModuleForm(modules::Area::Depot, 0, fx.main());
    fx.dialogs().verifyDone();
    QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) FROM tblDepot")).toInt(), 1);
}

// The picture and comment buttons follow the paths of the shown security;
// whether the files exist plays no part.
void TestDepotForm::mediaButtons_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<bool>("pictureOn");
    QTest::addColumn<bool>("soundOn");
    // Both path columns hold SQL literals, quotes included, because they are put straight into the
    // UPDATE. "NULL" and "''" are thus two different cases, a missing path and an empty one, and
    // both must switch the buttons off.
    QTest::newRow("none") << "NULL" << "NULL" << false << false;
    QTest::newRow("empty texts") << "''" << "''" << false << false;
    QTest::newRow("missing files") << "'/nirgends/bild.bmp'" << "NULL" << true << false;
    QTest::newRow("comment only") << "NULL" << "'/nirgends/notiz.wav'" << false << true;
}

void TestDepotForm::mediaButtons()
{
    QFETCH(QString, picture);
    QFETCH(QString, sound);
    QFETCH(bool, pictureOn);
    QFETCH(bool, soundOn);
    DepotFixture fx;
    fx.addSecurity(QStringLiteral("Mit Pfad"), QStringLiteral("1"), QStringLiteral("2"));
    fx.addSecurity(QStringLiteral("Zweiter"), QStringLiteral("1"), QStringLiteral("2"));
    fx.exec(QStringLiteral("UPDATE tblDepot SET PfadZumBild = %1, PfadZurWav = %2 WHERE Titel = 'Mit Pfad'")
                .arg(picture, sound));
    // The second security has both paths, so moving to it must change the buttons whenever the
    // first one lacks a picture.
    fx.exec(QStringLiteral("UPDATE tblDepot SET PfadZumBild = 'x.bmp', PfadZurWav = 'x.wav' WHERE Titel = 'Zweiter'"));
    fx.openOverview();
    // Declared after the fixture, the form is destroyed before it, while the database it works on
    // still exists.
    std::unique_ptr<Form> form(fx.openDepot(5));
    QCOMPARE(control<QLineEdit>(*form, "txtName2")->text(), QStringLiteral("Mit Pfad"));
    QCOMPARE(findControl<QPushButton>(form.get(), QStringLiteral("cmdZeigeBild"))->isEnabled(), pictureOn);
    QCOMPARE(findControl<QPushButton>(form.get(), QStringLiteral("cmdDruckeBild"))->isEnabled(), pictureOn);
    QCOMPARE(findControl<QPushButton>(form.get(), QStringLiteral("cmdKlangAbspielen"))->isEnabled(), soundOn);
    // The buttons that choose a file stay enabled in every case; a security without paths could
    // not get one otherwise.
    QVERIFY(findControl<QPushButton>(form.get(), QStringLiteral("cmdBildvonPlatte"))->isEnabled());
    QVERIFY(findControl<QPushButton>(form.get(), QStringLiteral("cmdKlangVonPlatte"))->isEnabled());
    // Applies to three of the four rows. In the row with a picture the show button is enabled from
    // the start, and the move would prove nothing.
    if (!pictureOn) {
        // The other security has both: moving on enables them.
        click(control(*form, "sftBtnMoveNext"));
        QVERIFY(findControl<QPushButton>(form.get(), QStringLiteral("cmdZeigeBild"))->isEnabled());
        QVERIFY(findControl<QPushButton>(form.get(), QStringLiteral("cmdKlangAbspielen"))->isEnabled());
    }
}

// Past either end the form stays on the last or first security; the record
// buttons take the overview along.
void TestDepotForm::movingAtTheEnds()
{
    DepotFixture fx;
    fx.addSecurity(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("2"));
    fx.addSecurity(QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("2"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(1));
    click(control(*form, "sftBtnMoveNext"));
    QCOMPARE(shownTitle(*form), QStringLiteral("B2"));
    // The overview has its own recordset, so it is asked separately whether it went along with the
    // form.
    QCOMPARE(fx.main().datPando->Recordset().value(QStringLiteral("Titel")).toString(), QStringLiteral("B2"));
    click(control(*form, "sftBtnMoveNext"));
    QCOMPARE(shownTitle(*form), QStringLiteral("B2"));
    click(control(*form, "sftBtnMovePrev"));
    // The first step back reaches A1; this second one meets the beginning and must leave the form
    // there.
    click(control(*form, "sftBtnMovePrev"));
    QCOMPARE(shownTitle(*form), QStringLiteral("A1"));
    QCOMPARE(fx.main().datPando->Recordset().value(QStringLiteral("Titel")).toString(), QStringLiteral("A1"));
}

// The form's data control is no control the user sees: no page shows a
// record navigator of it, "Stammdaten" and the pages with tables included.
void TestDepotForm::noRecordNavigatorInView()
{
    DepotFixture fx;
    fx.addSecurity(QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("2"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(1));
    // Without this check a form that was never shown would pass, since isVisible is then false for
    // all of its buttons.
    QVERIFY(form->isVisible());
    // Starts at 1 because the overview page 0 is hidden and has no tab to click.
    for (int page = 1; page < tabs(*form)->count(); ++page) {
        showPage(*form, page);
        // Proves that the click really changed the page; otherwise one page might be searched
        // again and again.
        QCOMPARE(tabs(*form)->Tab(), page);
        QCOMPARE(navigatorsInView(*form), QStringList());
    }
}

// The results of the page as the prices give them, on opening and while
// typing; the empty sale date stays empty.
void TestDepotForm::resultsOnThePage()
{
    DepotFixture fx;
    // Sold for 0 is a sale, and without a sale price there is none. With a purchase price of 80
    // the results are 60 - 80 = -20 and 0 - 80 = -80.
    fx.addSecurity(QStringLiteral("Verkauft zu null"), QStringLiteral("80"), QStringLiteral("60"), QStringLiteral("0"));
    fx.addSecurity(QStringLiteral("Ohne Kaufpreis"), QStringLiteral("NULL"), QStringLiteral("60"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(1));
    // Added second but shown first, since the form goes through the securities by title.
    QCOMPARE(shownTitle(*form), QStringLiteral("Ohne Kaufpreis"));
    // Without a purchase price there is nothing to subtract from, so the result stays empty.
    // Treating the missing price as 0 would show a gain of 60.
    QCOMPARE(control<QLineEdit>(*form, "txtGewinnVerlust")->text(), QString());
    typeInto(control<AmountBox>(*form, "txtVerkaufspreis"), QStringLiteral("70"));
    QCOMPARE(control<QLineEdit>(*form, "txtErzielterSaldo")->text(), QString());
    // The letter is dropped and the digit kept, so the box ends up with "5" and not empty.
    typeInto(findControl<QLineEdit>(form.get(), QStringLiteral("txtAnzahl")), QStringLiteral("x5"));
    QCOMPARE(findControl<QLineEdit>(form.get(), QStringLiteral("txtAnzahl"))->text(), QStringLiteral("5"));
    typeInto(findControl<QLineEdit>(form.get(), QStringLiteral("txtKurszeit")), QStringLiteral("17:35"));
    QCOMPARE(findControl<QLineEdit>(form.get(), QStringLiteral("txtKurszeit"))->text(), QStringLiteral("17:35"));

    // Moving on also stores the sale price of 70 typed above, which the last check of this test
    // reads back.
    click(control(*form, "sftBtnMoveNext"));
    QCOMPARE(shownTitle(*form), QStringLiteral("Verkauft zu null"));
    QCOMPARE(control<QLineEdit>(*form, "txtGewinnVerlust")->text(), QStringLiteral("-20,00 €"));
    QCOMPARE(control<QLineEdit>(*form, "txtErzielterSaldo")->text(), QStringLiteral("-80,00 €"));   // a sale at 0 counts
    // The missing date must show as an unticked box with a Null value, not as today's date, or
    // moving on could store a sale date nobody entered.
    QVERIFY(findControl<DTPicker>(form.get(), QStringLiteral("DTPicker5"))->Value().isNull());
    QVERIFY(!findControl<DTPicker>(form.get(), QStringLiteral("DTPicker5"))->checkBoxWidget()->isChecked());
    QCOMPARE(fx.value(QStringLiteral("SELECT Verkaufspreis FROM tblDepot WHERE Titel = 'Ohne Kaufpreis'")).toInt(), 70);
}

// The selection of the overview page: one control decides, the others are
// reset, typed texts are parameters; the header sort keeps the selection.
void TestDepotForm::selectionAndSort()
{
    DepotFixture fx;
    // Purchase and current price make O'Neil (30 to 45) and Zeta (20 to 25) winners and Obelix (10
    // to 5) a loser. The purchase prices also differ from the order of the titles, so a sort by
    // price can be told from one by title.
    fx.addSecurity(QStringLiteral("O'Neil Holding"), QStringLiteral("30"), QStringLiteral("45"));
    fx.addSecurity(QStringLiteral("Obelix Steine"), QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("NULL"),
                   QString(), QStringLiteral("Anleihe"));
    fx.addSecurity(QStringLiteral("Zeta Werke"), QStringLiteral("20"), QStringLiteral("25"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(1));
    showOverviewPage(*form);

    typeInto(control<DBCombo>(*form, "cboAuswahlTitel"), QStringLiteral("O'"));
    // The typed text selects by the beginning of the title. "O'" leaves out Obelix and would break
    // a statement that had the text pasted in.
    QCOMPARE(titlesHeld(*form), QStringList{QStringLiteral("O'Neil Holding")});
    // The typed text is the title query's parameter, never part of its SQL.
    QVERIFY2(shownStatement(*form).contains(QStringLiteral(":SelectedParameter")), qPrintable(shownStatement(*form)));
    QVERIFY2(!shownStatement(*form).contains(QStringLiteral("O'")), qPrintable(shownStatement(*form)));
    QVERIFY(!control<QCheckBox>(*form, "chkAuswahlAlle")->isChecked());

    // A kind after a title empties the title and selects once.
    chooseItem(control<DBCombo>(*form, "cboAuswahlArt"), QStringLiteral("Anleihe"));
    // The title box is emptied by the program here. If that counted as a new title selection, the
    // rows of the kind just chosen would be replaced at once.
    QCOMPARE(control<DBCombo>(*form, "cboAuswahlTitel")->Text(), QString());
    QCOMPARE(titlesHeld(*form), QStringList{QStringLiteral("Obelix Steine")});

    // The ticked "Gewinner" unticked still shows the winners.
    click(control<QCheckBox>(*form, "chkAuswahlGewinner"));
    QCOMPARE(control<DBCombo>(*form, "cboAuswahlArt")->Text(), QString());
    click(control<QCheckBox>(*form, "chkAuswahlGewinner"));
    QVERIFY(!control<QCheckBox>(*form, "chkAuswahlGewinner")->isChecked());
    QCOMPARE(titlesHeld(*form), (QStringList{QStringLiteral("O'Neil Holding"), QStringLiteral("Zeta Werke")}));
    // The winners need no typed text, so the statement has to be the one without a parameter; a
    // left-over parameter would have no value.
    QVERIFY(!shownStatement(*form).contains(QStringLiteral(":SelectedParameter")));

    // "EK-Preis" twice: ascending, then descending; "Titel" starts again.
    clickHeader(control<DBGrid>(*form, "dbgrdUebersicht"), 1);
    // Ascending by purchase price: 20 before 30. Obelix with 10 is missing, which shows that the
    // sort keeps the selection of the winners.
    QCOMPARE(titlesHeld(*form), (QStringList{QStringLiteral("Zeta Werke"), QStringLiteral("O'Neil Holding")}));
    clickHeader(control<DBGrid>(*form, "dbgrdUebersicht"), 1);
    QCOMPARE(titlesHeld(*form), (QStringList{QStringLiteral("O'Neil Holding"), QStringLiteral("Zeta Werke")}));
    QVERIFY2(shownSort(*form).endsWith(QStringLiteral(" DESC")), qPrintable(shownSort(*form)));
    clickHeader(control<DBGrid>(*form, "dbgrdUebersicht"), 0);
    // Going back to another column starts ascending again. The expected term comes from SortTerm,
    // as titles are sorted by a rule for texts and not by the bare column name.
    QCOMPARE(shownSort(*form), db::SortTerm(QStringLiteral("Titel"), db::dbText));

    // A title selection sorted keeps its parameter.
    typeInto(control<DBCombo>(*form, "cboAuswahlTitel"), QStringLiteral("O"));
    clickHeader(control<DBGrid>(*form, "dbgrdUebersicht"), 1);
    // "O" matches both titles, and the purchase prices 10 and 30 put Obelix first. The sorted
    // statement is a new one, and without the typed text handed on it could not select these two.
    QCOMPARE(titlesHeld(*form), (QStringList{QStringLiteral("Obelix Steine"), QStringLiteral("O'Neil Holding")}));

    // "Alle zeigen" shows every security again and clears the combos.
    click(control<QCheckBox>(*form, "chkAuswahlAlle"));
    QCOMPARE(titlesHeld(*form).size(), 3);
    QCOMPARE(control<DBCombo>(*form, "cboAuswahlTitel")->Text(), QString());
    QVERIFY(!shownStatement(*form).contains(QStringLiteral(":SelectedParameter")));
}

// "Währungsberechnung..." stores the converted prices, and the page shows
// them with the results recomputed.
void TestDepotForm::currencyButtonShowsConvertedPrices()
{
    DepotFixture fx;
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("10"), QStringLiteral("12"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(1));
    typeInto(findControl<QLineEdit>(form.get(), QStringLiteral("txtWKN")), QStringLiteral("NEU123"));   // stored before the dialog opens
    fx.dialogs().handleForm(QStringLiteral("frmDepotCurrency"), [&](QWidget& dialog) {
        // The dialog reads the security from the database, so it can show the new WKN only because
        // the form stored its edit before opening it.
        QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtWKN"))->text(), QStringLiteral("NEU123"));
        // With the factor 2 the typed 10 and 15 become 20 and 30, and the form then has to show a
        // result of 30 - 20 = 10.
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtConvert")), QStringLiteral("2"));
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtKaufpreis")), QStringLiteral("10"));
        typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtAktuellerKurs")), QStringLiteral("15"));
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdAccept")));
    });
    click(control(*form, "cmdCurrencyInput"));
    fx.dialogs().verifyDone();
    // The WKN is read along with the prices to show that the dialog and the form do not overwrite
    // each other's values in the same row.
    QCOMPARE(fx.value(QStringLiteral("SELECT KaufPreis || '/' || AktuellerKurs || '/' || WKN FROM tblDepot")).toString(),
             QStringLiteral("20/30/NEU123"));
    QCOMPARE(control<AmountBox>(*form, "txtKaufpreis")->text(), QStringLiteral("20,00 €"));
    QCOMPARE(control<AmountBox>(*form, "txtAktuellerKurs")->text(), QStringLiteral("30,00 €"));
    QCOMPARE(control<QLineEdit>(*form, "txtGewinnVerlust")->text(), QStringLiteral("10,00 €"));
    // Moving on does not write the old prices back.
    click(control(*form, "sftBtnMoveNext"));
    QCOMPARE(fx.value(QStringLiteral("SELECT KaufPreis FROM tblDepot")).toInt(), 20);
}

// "Löschen" on a list page deletes the chosen entry, the middle one of
// three here, and no other.
void TestDepotForm::listDeleteTakesOnlyTheChosen_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    // Table, name and key column are put into the SQL of the test, and grid and button are object
    // names, so one test body serves both list pages.
    QTest::newRow("managers") << 3 << "dbgrdBroker" << "cmdKillBroker" << "tblDepotVerwalter" << "Depotverwalter"
                              << "DepotverwalterID";
    QTest::newRow("companies") << 2 << "dbgrdUnternehmen" << "cmdUnternehmenLoeschen" << "tblDepotUnternehmen"
                               << "Unternehmen" << "UnternehmenID";
}

// Runs once for each list page. Three entries are needed because a deletion that took the first or
// the last one, or all of them, would differ from taking the middle one.
void TestDepotForm::listDeleteTakesOnlyTheChosen()
{
    QFETCH(int, page);
    QFETCH(QString, grid);
    QFETCH(QString, button);
    QFETCH(QString, table);
    QFETCH(QString, name);
    QFETCH(QString, key);
    DepotFixture fx;
    // The first arg call fills the three names and leaves %4 open, which the second call then
    // fills in both places: key 1 goes with "Eintrag 1", and so on. The fixed keys let the final
    // check name the survivors.
    for (int i = 1; i <= 3; ++i)
        fx.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, 'Eintrag %4')").arg(table, key, name).arg(i));
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("10"), QStringLiteral("12"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(page));
    showPage(*form, page);
    // Rows count from 0, so this picks the second entry, the one with key 2.
    clickCell(findControl<DBGrid>(form.get(), grid), 1);
    fx.dialogs().answerMsgBox(Msg::Yes);
    click(findControl<QPushButton>(form.get(), button));
    // The inner SELECT orders the keys, because GROUP_CONCAT by itself promises no order.
    QCOMPARE(fx.value(QStringLiteral("SELECT GROUP_CONCAT(%1, ',') FROM (SELECT %1 FROM %2 ORDER BY %1)").arg(key, table))
                 .toString(),
             QStringLiteral("1,3"));
}

// Managers: "Neu" stores at once, "Löschen" asks, the address button
// follows the address; only web addresses are opened.
void TestDepotForm::managersPage()
{
    DepotFixture fx;
    fx.openOverview();
    fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    std::unique_ptr<Form> form(fx.openDepot(3));
    // With no manager stored, the delete button must not ask whether to delete but only say that
    // there is nothing, so a single OK is enough.
    fx.dialogs().answerMsgBox(Msg::OK);
    click(control(*form, "cmdKillBroker"));
    QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Keine Eintragungen gefunden."));

    click(control(*form, "cmdNeuBroker"));
    QCOMPARE(control<QLineEdit>(*form, "txtBroker")->text(), QStringLiteral("Neuer Verwalter"));
    QCOMPARE(control<QLineEdit>(*form, "txtBroker")->selectedText(), QStringLiteral("Neuer Verwalter"));
    // The second click comes without any typing in between. Two stored rows show that each click
    // stores its entry at once and does not reuse the untouched one.
    click(control(*form, "cmdNeuBroker"));
    QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) FROM tblDepotVerwalter WHERE Depotverwalter = 'Neuer Verwalter'"))
                 .toInt(),
             2);
    QVERIFY(!control(*form, "cmdURLAufruf")->isEnabled());
    typeInto(control<QLineEdit>(*form, "txtBroker"), QStringLiteral("Bankhaus"));
    typeInto(findControl<QLineEdit>(form.get(), QStringLiteral("txtURL")), QStringLiteral("https://bank.example/depot"));
    QVERIFY(!control(*form, "cmdURLAufruf")->isEnabled());   // it follows the stored address
    // Clicking another row is what stores the typed name and address. The edited manager is the
    // second entry and stays in row 1 after its new name.
    clickCell(findControl<DBGrid>(form.get(), QStringLiteral("dbgrdBroker")), 0);
    QCOMPARE(control<QLineEdit>(*form, "txtBroker")->text(), QStringLiteral("Neuer Verwalter"));
    QVERIFY(!control(*form, "cmdURLAufruf")->isEnabled());
    clickCell(findControl<DBGrid>(form.get(), QStringLiteral("dbgrdBroker")), 1);
    QCOMPARE(control<QLineEdit>(*form, "txtBroker")->text(), QStringLiteral("Bankhaus"));
    // Row 1 now has a stored address, so the button is enabled; for row 0, without one, it was
    // not.
    QVERIFY(control(*form, "cmdURLAufruf")->isEnabled());
    click(control(*form, "cmdURLAufruf"));
    // The fixture's shell records what would be opened, so no browser starts and the target can be
    // compared.
    QCOMPARE(fx.shell().calls.size(), 1);
    QCOMPARE(fx.shell().calls.first().target, QStringLiteral("https://bank.example/depot"));
    QCOMPARE(fx.value(QStringLiteral("SELECT Internet FROM tblDepotVerwalter WHERE Depotverwalter = 'Bankhaus'")).toString(),
             QStringLiteral("https://bank.example/depot"));

    // No keeps the entry; Yes deletes it.
    const int before = fx.value(QStringLiteral("SELECT COUNT(*) FROM tblDepotVerwalter")).toInt();
    // The same button is clicked twice with different answers, and the count is read after each,
    // so a deletion that ignored the answer would show at No.
    fx.dialogs().answerMsgBox(Msg::No);
    click(control(*form, "cmdKillBroker"));
    QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) FROM tblDepotVerwalter")).toInt(), before);
    fx.dialogs().answerMsgBox(Msg::Yes);
    click(control(*form, "cmdKillBroker"));
    QCOMPARE(fx.value(QStringLiteral("SELECT COUNT(*) FROM tblDepotVerwalter")).toInt(), before - 1);

    // Companies alike.
    showPage(*form, 2);
    click(control(*form, "cmdUnternehmenNeu"));
    QCOMPARE(control<QLineEdit>(*form, "txtUnternehmen")->text(), QStringLiteral("Neues Unternehmen"));
    typeInto(control<AmountBox>(*form, "txtUmsatz"), QStringLiteral("1500"));
    typeInto(control<QLineEdit>(*form, "txtUnternehmen"), QStringLiteral("Werke AG"));
    // Starting another new company stores the one being edited, here with its turnover of 1500 and
    // its new name.
    click(control(*form, "cmdUnternehmenNeu"));
    QCOMPARE(fx.value(QStringLiteral("SELECT Umsatz FROM tblDepotUnternehmen WHERE Unternehmen = 'Werke AG'")).toInt(),
             1500);
    clickCell(findControl<DBGrid>(form.get(), QStringLiteral("dbgrdUnternehmen")), 0);
    QCOMPARE(control<QLineEdit>(*form, "txtUnternehmen")->text(), QStringLiteral("Werke AG"));
    // The amount comes back from the database as a formatted text, with thousands separator, two
    // decimals and currency sign.
    QCOMPARE(control<AmountBox>(*form, "txtUmsatz")->text(), QStringLiteral("1.500,00 €"));
    QVERIFY(findControl<DTPicker>(form.get(), QStringLiteral("DTPicker6"))->Value().isNull());
    QVERIFY(!findControl<DTPicker>(form.get(), QStringLiteral("DTPicker6"))->checkBoxWidget()->isChecked());
}

// The online quote opens only web addresses; a missing one asks first.
void TestDepotForm::onlineQuote_data()
{
    QTest::addColumn<QString>("link");
    // The answers are listed in the order in which the boxes appear; an empty list means that no
    // box may come up.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("opened");
    QTest::newRow("web address") << "https://kurse.example/a0b1c2" << QList<int>{} << "https://kurse.example/a0b1c2";
    // A scheme without an address, blanks around it included, counts as missing, so the form asks
    // first. No ends it there, and Yes leads to one more message; nothing is opened in either
    // case.
    QTest::newRow("scheme only, answered No") << "  http://  " << QList<int>{Msg::No} << "";
    QTest::newRow("scheme only, answered Yes") << "  http://  " << QList<int>{Msg::Yes, Msg::OK} << "";
    // There is a text, so nothing is asked. It is no web address, however, and one message takes
    // the place of opening it.
    QTest::newRow("a local file") << "file:///etc/passwd" << QList<int>{Msg::OK} << "";
    QTest::newRow("a command") << "calc.exe" << QList<int>{Msg::OK} << "";
}

void TestDepotForm::onlineQuote()
{
    QFETCH(QString, link);
    QFETCH(QList<int>, answers);
    QFETCH(QString, opened);
    DepotFixture fx;
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("10"), QStringLiteral("12"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(1));
    typeInto(findControl<QLineEdit>(form.get(), QStringLiteral("txtOnlineKursabfrage")), link);
    // All answers must be queued before the click, because the boxes come up while the click is
    // still being handled.
    for (int answer : answers)
        fx.dialogs().answerMsgBox(answer);
    click(control(*form, "cmdOnlineKursabfrage"));
    fx.dialogs().verifyDone();
    // The number of calls is compared also when nothing should open, which catches a target passed
    // on in spite of the message.
    QCOMPARE(fx.shell().calls.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(fx.shell().calls.first().target, opened);
}

// The table page hands the chosen key to the table editor; the depot form
// closes when the editor has closed.
void TestDepotForm::tableEditorClosesTheForm()
{
    DepotFixture fx;
    depot::RegisterForms();
    QString key;
    StandInWindow(QStringLiteral("frmTabellenEditor"),
                  [&key](const basVelunda::FormRequest& request) { key = TableEditorKeyOf(request); });
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("10"), QStringLiteral("12"));
    fx.openOverview();
    QPointer<QWidget> depotForm;
    fx.dialogs().handleForm(QStringLiteral("frmDepot"), [&](QWidget& shown) {
        QWidget& form = shown;
        depotForm = &form;
        QCOMPARE(tabs(form)->Tab(), 4);
        click(findControl<QRadioButton>(&form, QStringLiteral("optTabellenVerwaltung_2")));
        // Queued inside the outer handler and before the click that opens the editor, since that
        // click returns only when the editor has closed.
        fx.dialogs().handleForm(QStringLiteral("frmTabellenEditor"), [&](QWidget& editor) {
            QCOMPARE(key, QStringLiteral("qryLaenderAttribute_Waehrung Land DEPOT Waehrung Land"));
            editor.close();
        });
        click(control(form, "cmdTabellenEditor"));
        // By now the editor is closed and the click has returned, so the depot form must have
        // closed itself; nothing in this handler closes it.
        QVERIFY(!form.isVisible());
    });
    basVelunda::OpenModuleForm(modules::Area::Depot, 4, fx.main());
    fx.dialogs().verifyDone();
}

// Opened by the toolbar's print preview, the form runs the report page's
// button once, with the page's first choices.
void TestDepotForm::pendingPrintPreview()
{
    DepotFixture fx;
    depot::RegisterForms();
    noPrintHint();
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/Depot_alle.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/Depot_alle.rpt")));
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("10"), QStringLiteral("12"));
    fx.openOverview();
    report::ReportControl& rep = ReportLaunch::MainControl();
    // A left-over formula from an earlier report. The page's first choices select everything, so
    // the run has to replace it with an empty one, not merely leave it alone.
    rep.setSelectionFormula(QStringLiteral("alt"));
    rep.setDestination(report::ReportControl::ToFile);
    rep.setPrintFileType(report::ReportControl::CommaSeparated);
    rep.setPrintFileName(fx.programFolder() + QStringLiteral("/vorschau.csv"));
    // The request is kept outside the form and has to be set before the form opens, because the
    // form's first activation picks it up.
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::PrintPreview);
    fx.dialogs().handleForm(QStringLiteral("frmDepot"), [&](QWidget& shown) {
        // The request is already taken back when the handler runs, so a later activation of the
        // form cannot print again.
        QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None);
        QVERIFY(rep.ReportFileName().endsWith(QStringLiteral("/rpt/Depot_alle.rpt")));
        QCOMPARE(rep.SelectionFormula(), QString());
        QVERIFY(QFile::exists(fx.programFolder() + QStringLiteral("/vorschau.csv")));
        // The file exists, so the report has run before the handler. Removing it here turns the
        // last check of the test into proof that no second run wrote it again.
        QFile::remove(fx.programFolder() + QStringLiteral("/vorschau.csv"));
        shown.close();
    });
    basVelunda::OpenModuleForm(modules::Area::Depot, 0, fx.main());
    rep.setDestination(report::ReportControl::ToWindow);
    fx.dialogs().verifyDone();
    QVERIFY(!QFile::exists(fx.programFolder() + QStringLiteral("/vorschau.csv")));   // ran once
}

// A manager and a company being edited are stored when the form closes.
void TestDepotForm::closingStoresListEdits()
{
    DepotFixture fx;
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("10"), QStringLiteral("12"));
    fx.exec(QStringLiteral("INSERT INTO tblDepotVerwalter (Depotverwalter) VALUES ('Bankhaus')"));
    fx.exec(QStringLiteral("INSERT INTO tblDepotUnternehmen (Unternehmen) VALUES ('Werke AG')"));
    fx.openOverview();
    // Opened on the managers' page; the company page follows without leaving the edited manager
    // for another entry. Both edits are therefore still open when Unload is called.
    Form* form = fx.openDepot(3);
    typeInto(findControl<QLineEdit>(form, QStringLiteral("Text18")), QStringLiteral("Frau Roth"));
    showPage(*form, 2);
    typeInto(findControl<QLineEdit>(form, QStringLiteral("Text11")), QStringLiteral("Stahl"));
    // Unload has to store the entries of both lists, not only the one of the page in front.
    form->Unload();
    QCOMPARE(fx.value(QStringLiteral("SELECT Ansprechpartner FROM tblDepotVerwalter")).toString(),
             QStringLiteral("Frau Roth"));
    QCOMPARE(fx.value(QStringLiteral("SELECT Produkte FROM tblDepotUnternehmen")).toString(), QStringLiteral("Stahl"));
}

// The security's picture: chosen from disk, or the first of three dropped
// files after the question.
void TestDepotForm::pictureChosenOrDropped()
{
    DepotFixture fx;
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("10"), QStringLiteral("12"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(5));
    auto makeFile = [&](const char* name) {
        // A real picture: a dropped file is stored only when it opens as one.
        const QString path = fx.programFolder() + QLatin1Char('/') + QLatin1String(name);
        // Four by three pixels are enough to open as a picture; the contents play no part here.
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        picture.save(path, "PNG");
        return path;
    };
    const QString chosen = makeFile("chart.png");
    // The file dialog's answer is queued first, as the dialog opens during the click.
    fx.dialogs().chooseFile(chosen);
    click(findControl<QPushButton>(form.get(), QStringLiteral("cmdBildvonPlatte")));
    QCOMPARE(fx.dialogs().shown().last().title, QStringLiteral("Wählen Sie das Bild aus:"));
    // The path is in the database without a move to another security, so choosing a picture stores
    // it at once.
    QCOMPARE(fx.value(QStringLiteral("SELECT PfadZumBild FROM tblDepot")).toString(), chosen);
    QVERIFY(findControl<QPushButton>(form.get(), QStringLiteral("cmdZeigeBild"))->isEnabled());

    showPage(*form, 1);
    const QString first = makeFile("a.png");
    const QString second = makeFile("b.png");
    fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
    // The signal is sent directly in place of a real drag with the mouse. Three files, one of them
    // twice, must still end in one picture, the first.
    emit tabs(*form)->OLEDragDrop({first, second, second});
    QVERIFY(fx.dialogs().shown().last().text.contains(QStringLiteral("Es wurde 1 Bild zugefügt.")));
    QCOMPARE(fx.value(QStringLiteral("SELECT PfadZumBild FROM tblDepot")).toString(), first);
}

// A valid picture too large for the image reader's default limit: the
// viewer shows it scaled to what the screen shows, without a message.
void TestDepotForm::largePictureShownScaled()
{
    DepotFixture fx;
    // The viewer belongs to the media forms, so these have to be registered before the show button
    // can open it.
    media::RegisterForms();
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("10"), QStringLiteral("12"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(5));
    // 12000 x 9000 of one colour with a dark block: quick to write and read.
    const QString path = fx.programFolder() + QStringLiteral("/scan.png");
    {
        // One byte per pixel keeps this at 108 million bytes, where 32 bits per pixel would take
        // 432 million. The inner block also frees the picture and closes the writer before the
        // form reads the file.
        QImage picture(12000, 9000, QImage::Format_Indexed8);
        picture.setColorTable({qRgb(230, 230, 210), qRgb(20, 40, 90)});
        picture.fill(0);
        // Rows 3000 to 5999 and columns 4000 to 7999 get colour 1: the middle third in both
        // directions, which the checks on the scaled picture rely on.
        for (int y = 3000; y < 6000; ++y)
            memset(picture.scanLine(y) + 4000, 1, 4000);
        QImageWriter writer(path, "png");
        QVERIFY(writer.write(picture));
    }
    fx.dialogs().chooseFile(path);
    click(findControl<QPushButton>(form.get(), QStringLiteral("cmdBildvonPlatte")));
    QCOMPARE(fx.value(QStringLiteral("SELECT PfadZumBild FROM tblDepot")).toString(), path);
    fx.dialogs().handleForm(QStringLiteral("frmLeadEdit"), [&](QWidget& viewer) {
        QCOMPARE(findControl<QLineEdit>(&viewer, QStringLiteral("txtPfadZumBild"))->text(), path);
        const QImage shown = findControl<media::PictureCanvas>(&viewer, QStringLiteral("Lead1"))->picture();
        QVERIFY(!shown.isNull());
        // The available size is given in device-independent units. Multiplied by the pixel ratio
        // it becomes real pixels, the unit of the picture's width and height.
        const QSize screen = viewer.screen()->availableSize() * viewer.screen()->devicePixelRatio();
        QVERIFY2(shown.width() <= screen.width() && shown.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
        // The picture is 4 to 3, so three widths equal four heights. The tolerance of 4 allows for
        // rounding: one pixel more or less in height changes the difference by 4, one in width by
        // 3.
        QVERIFY(qAbs(shown.width() * 3 - shown.height() * 4) <= 4);
        // The dark block sits in the middle, as in the file.
        QCOMPARE(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(20, 40, 90));
        // Close to the corner lies the light ground. Together with the dark centre this rules out
        // a picture of one colour or a cut-out of the block.
        QCOMPARE(QColor(shown.pixel(2, 2)), QColor(230, 230, 210));
        click(findControl<QPushButton>(&viewer, QStringLiteral("cmdExit")));
    });
    click(findControl<QPushButton>(form.get(), QStringLiteral("cmdZeigeBild")));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().shown().size(), 2); // the file dialog and the viewer, no message
}

// After the form became active again the header sort starts from all
// securities, whatever the last selection was.
void TestDepotForm::sortAfterActivationShowsAll()
{
    DepotFixture fx;
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("10"), QStringLiteral("12"));
    fx.addSecurity(QStringLiteral("Beta KGaA"), QStringLiteral("20"), QStringLiteral("12"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(1));
    showOverviewPage(*form);
    typeInto(control<DBCombo>(*form, "cboAuswahlTitel"), QStringLiteral("B"));
    // Only Beta is left before the dialog opens, so Alpha can come back below only if the
    // selection was given up.
    QCOMPARE(titlesHeld(*form), QStringList{QStringLiteral("Beta KGaA")});
    fx.dialogs().handleForm(QStringLiteral("frmDepotCurrency"), [&](QWidget& dialog) {
        // Nothing is typed, so no price changes; the dialog is needed only because its closing
        // activates the form again.
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdAccept")));
    });
    showPage(*form, 1);   // the button is on the details page
    click(control(*form, "cmdCurrencyInput"));   // the form becomes active again when it closes
    showPage(*form, 0);
    // The first click on this header sorts ascending, 10 before 20. Two titles also show that the
    // search text "B" no longer applies.
    clickHeader(control<DBGrid>(*form, "dbgrdUebersicht"), 1);
    QCOMPARE(titlesHeld(*form), (QStringList{QStringLiteral("Alpha AG"), QStringLiteral("Beta KGaA")}));
    clickHeader(control<DBGrid>(*form, "dbgrdUebersicht"), 1);
    QCOMPARE(titlesHeld(*form), (QStringList{QStringLiteral("Beta KGaA"), QStringLiteral("Alpha AG")}));
}

// The report page: each combo pairs with the box above it, and only the
// chosen report reads its pair.
void TestDepotForm::reportPage_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("depot");      // typed and clicked, "" for none
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("tickTitlesAgain");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");
    QTest::newRow("all depots") << 0 << "" << "" << false << "Depot_alle.rpt" << "";
    QTest::newRow("depot 12") << 0 << "12" << "" << false << "Depot_alle.rpt" << "{qryDepot.DepotNr}='12'";
    // The apostrophe is doubled inside the quotes of the formula; a single one would end the text
    // after the O.
    QTest::newRow("title with apostrophe") << 2 << "" << "O'Neil" << false << "Depot_Wert.rpt"
                                           << "{qryDepot.Titel}='O''Neil'";
    // Ticking all titles again has to empty the choice, so the formula is empty although a title
    // was typed before.
    QTest::newRow("all titles ticked again") << 2 << "" << "O'Neil" << true << "Depot_Wert.rpt" << "";
    // The depot number is chosen, but this report does not read that pair, so its formula must
    // stay empty.
    QTest::newRow("depot choice, other report") << 3 << "12" << "" << false << "Depot_Zu_Verkaufe.rpt" << "";
}

void TestDepotForm::reportPage()
{
    QFETCH(int, report);
    QFETCH(QString, depot);
    QFETCH(QString, title);
    QFETCH(bool, tickTitlesAgain);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    DepotFixture fx;
    noPrintHint();
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("10"), QStringLiteral("12"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(6));
    if (!depot.isEmpty()) {
        typeInto(control<DBCombo>(*form, "cboDepot"), depot);
        click(control<DBCombo>(*form, "cboDepot"));
        QVERIFY(!control<QCheckBox>(*form, "chkDepots")->isChecked());
    }
    if (!title.isEmpty()) {
        typeInto(control<DBCombo>(*form, "cboTitel"), title);
        click(control<DBCombo>(*form, "cboTitel"));
        QVERIFY(!control<QCheckBox>(*form, "chkTitel")->isChecked());
    }
    if (tickTitlesAgain) {
        // The box was unticked by the choice of a title, so this click ticks it, and the title
        // beside it has to disappear.
        click(control<QCheckBox>(*form, "chkTitel"));
        QCOMPARE(control<DBCombo>(*form, "cboTitel")->Text(), QString());
    }
    click(findControl<QRadioButton>(form.get(), QStringLiteral("optListeNummer_%1").arg(report)));
    report::ReportControl& rep = ReportLaunch::MainControl();
    // Without this old formula, the rows that expect an empty one would also pass if the button
    // never set it.
    rep.setSelectionFormula(QStringLiteral("alt"));
    // No template in the fixture's folder: the run fails after the request is set.
    fx.dialogs().answerMsgBox(Msg::OK);
    click(control(*form, "cmdDruckVorschau"));
    fx.dialogs().clear();
    // The control still holds the file and the formula of the failed run, so both can be checked
    // without printing anything.
    QVERIFY2(rep.ReportFileName().endsWith(QStringLiteral("/rpt/") + file), qPrintable(rep.ReportFileName()));
    QCOMPARE(rep.SelectionFormula(), formula);
}

// Opened by the toolbar's new-entry button, the form starts a new security
// titled "Neueintrag" on "Stammdaten", stored when the form closes.
void TestDepotForm::pendingNewEntry()
{
    DepotFixture fx;
    depot::RegisterForms();
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("10"), QStringLiteral("12"));
    fx.openOverview();
    // Set before the form opens, as with the print preview; the form's activation starts the new
    // entry and takes the request back.
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::NewRecord);
    fx.dialogs().handleForm(QStringLiteral("frmDepot"), [&](QWidget& shown) {
        QWidget& form = shown;
        QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None);
        QCOMPARE(tabs(form)->Tab(), 1);
        QCOMPARE(shownTitle(form), QStringLiteral("Neueintrag"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtWKN")), QStringLiteral("NEU001"));
        // Escape closes the form with the new entry still unsaved. The check after it finds the
        // row by its untouched placeholder title, so closing must store the entry and not drop it.
        pressKey(&form, Qt::Key_Escape);
    });
    basVelunda::OpenModuleForm(modules::Area::Depot, 0, fx.main());
    fx.dialogs().verifyDone();
    QCOMPARE(fx.value(QStringLiteral("SELECT WKN FROM tblDepot WHERE Titel = 'Neueintrag'")).toString(),
             QStringLiteral("NEU001"));
}

// Enter moves on in the page's order and never reaches a box.
void TestDepotForm::enterMovesOn_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("WKN") << "txtWKN" << "txtAnzahl";
    QTest::newRow("purchase price") << "txtKaufpreis" << "txtAktuellerKurs";
    // The next stop can be a result box or, as in the row below, a button; the order is that of
    // the page, not only of the boxes for typing.
    QTest::newRow("sale price") << "txtVerkaufspreis" << "txtErzielterSaldo";
    QTest::newRow("link") << "txtOnlineKursabfrage" << "cmdOnlineKursabfrage";
}

void TestDepotForm::enterMovesOn()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    DepotFixture fx;
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("10"), QStringLiteral("12"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(1));
    auto* box = findControl<QLineEdit>(form.get(), from);
    // The box is edited first, so Enter has to move on from a changed text and not only from an
    // untouched one.
    typeInto(box, QStringLiteral("7"));
    pressKey(box, Qt::Key_Return);
    // Lets events that are still queued run, so a focus change posted by the key press has
    // happened before it is checked.
    QCoreApplication::processEvents();
    // No widget may have the focus at all. The empty name then makes the comparison fail with a
    // message instead of reading through a null pointer.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), to);
    QVERIFY(!box->text().contains(QLatin1Char('\n')));
}

// The link manager opens on the depot's area from the overview page and on
// "Wirtschaft" from the company page.
void TestDepotForm::linkManagerAreas()
{
    DepotFixture fx;
    // Starts at a value that neither button passes, so a manager that was never asked for cannot
    // look like a match.
    qint16 area = -1;
    StandInWindow(QStringLiteral("frmLinkManager"),
                  [&area](const basVelunda::FormRequest& request) { area = LinkAreaOf(request); });
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("10"), QStringLiteral("12"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(2));
    fx.dialogs().handleForm(QStringLiteral("frmLinkManager"), [](QWidget& manager) { manager.close(); });
    click(control(*form, "cmdLinkManagerWirtschaft"));
    QCOMPARE(area, qint16(19));
    showOverviewPage(*form);
    // Queued again, since the first handler was used up by the first opening.
    fx.dialogs().handleForm(QStringLiteral("frmLinkManager"), [](QWidget& manager) { manager.close(); });
    click(control(*form, "cmdLinkMananger"));
    QCOMPARE(area, qint16(15));
    fx.dialogs().verifyDone();
    // Unlike the table editor, the link manager leaves the depot form open.
    QVERIFY(form->isVisible());
}

// "Exportieren" writes the securities of the current selection, its typed
// text handed over as the query's parameter.
void TestDepotForm::exportOfTheSelection()
{
    DepotFixture fx;
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("10"), QStringLiteral("12"));
    fx.addSecurity(QStringLiteral("Beta KGaA"), QStringLiteral("20"), QStringLiteral("12"));
    fx.addSecurity(QStringLiteral("Bern's Mühle"), QStringLiteral("30"), QStringLiteral("12"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(1));
    showOverviewPage(*form);
    // "Be" matches Beta and Bern's Mühle but not Alpha. The apostrophe stands in one of the
    // exported titles, not in the typed text.
    typeInto(control<DBCombo>(*form, "cboAuswahlTitel"), QStringLiteral("Be"));
    const QString out = fx.programFolder() + QStringLiteral("/auswahl.txt");
    fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& dialog) {
        // The value of exporting::Text serves as the row number in the list of types, so the list
        // has to keep the order of these values.
        clickCell(findControl<QListWidget>(&dialog, QStringLiteral("lstTypes")), exporting::Text);
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdOK")));
    });
    // The export asks for the type, then for the file, and ends with a message; all three are
    // prepared before the click.
    fx.dialogs().chooseFile(out);
    fx.dialogs().answerMsgBox(Msg::OK);
    {
        // The form stays through a close while the securities are written.
        const ExportWatch watch(form.get(), basVelunda::ExportProgress::SetFinishingStarts);
        // The whole export runs within this click, so the watch has to exist before it and be
        // examined right after it.
        click(control(*form, "cmdExportRecordset"));
        CheckExportHeld(watch, form.get(), true);
    }
    fx.dialogs().verifyDone();
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    QVERIFY2(text.contains(QStringLiteral("Beta KGaA")) && text.contains(QStringLiteral("Bern's Mühle")), qPrintable(text));
    // Alpha is in the same table but outside the selection, so its absence shows that the
    // selection was exported and not all securities.
    QVERIFY(!text.contains(QStringLiteral("Alpha AG")));
}

// The size the form opens with holds on every page and after the activation
// a closing dialog brings; every page's content fits it.
void TestDepotForm::sizeHoldsOnEveryPage()
{
    DepotFixture fx;
    // A long title widens what the pages have to show, which is when a page would ask for more
    // room than the form has.
    fx.addSecurity(QStringLiteral("Versicherungsgesellschaft Musterstadt Holding"), QStringLiteral("1"), QStringLiteral("2"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(1));
    // Returns one text for each thing found wrong, and an empty list means that all pages passed.
    // Joined by line breaks, the findings are all named in one failure.
    const QStringList found = pagesizes::PagesAndActivation(form.get(), *form);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    form->Unload();
}

// No text on any page is cut, long names and large amounts included.
void TestDepotForm::noTextCut()
{
    DepotFixture fx;
    fx.addSecurity(QStringLiteral("Versicherungsgesellschaft Holding"), QStringLiteral("1"), QStringLiteral("2"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(1));
    const QStringList cut = textfit::CutTextsOnEveryPage(form.get());
    // Unloaded before the check, because a failing QVERIFY2 leaves the function at once and would
    // skip it.
    form->Unload();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// The title choice of the overview page lists the titles edited in the form
// and those another program changed since the form opened, once the form
// has moved on.
// The titles and the depot numbers fill only lists of the reports page and
// of the hidden list page: a form opened on "Stammdaten" reads neither, and
// each list holds them all, in German order, once it is first needed.
void TestDepotForm::titleListsReadWhenFirstNeeded_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("reports page clicked") << QStringLiteral("click");
    QTest::newRow("reports page by Ctrl+Tab") << QStringLiteral("keys");
    QTest::newRow("list page by Ctrl+Shift+Tab") << QStringLiteral("back");
    QTest::newRow("Alt+A of the hidden list page") << QStringLiteral("alt");
}

void TestDepotForm::titleListsReadWhenFirstNeeded()
{
    QFETCH(QString, way);
    DepotFixture fx;
    // The three titles sort differently by character code, namely Zeta, alpha, Ärger, so the
    // expected German order cannot come about by chance. The third security has no depot number,
    // and the depot list must therefore hold two entries, not three.
    fx.addSecurity(QStringLiteral("Zeta AG"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("NULL"),
                   QStringLiteral("2000-1"));
    fx.addSecurity(QStringLiteral("Ärger KGaA"), QStringLiteral("50"), QStringLiteral("40"), QStringLiteral("NULL"),
                   QStringLiteral("1000-2"));
    fx.addSecurity(QStringLiteral("alpha SE"), QStringLiteral("5"), QStringLiteral("6"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(1));
    auto* titles = control<DataControl>(*form, "datTitel");
    auto* depots = control<DataControl>(*form, "datDepot_Nr_DISTINCT");
    // A data control without a recordset has read nothing yet. This has to be checked before any
    // page or list is touched, as each of the ways below may trigger the reading.
    QVERIFY(titles->Recordset().isNull());
    QVERIFY(depots->Recordset().isNull());
    // Reads the entries without opening the list, so that opening it cannot be what fills it.
    const auto entries = [](QComboBox* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    };
    const QStringList allTitles{QStringLiteral("alpha SE"), QStringLiteral("Ärger KGaA"), QStringLiteral("Zeta AG")};
    // Both of these ways lead to the list page and never reach the reports page, so they check the
    // title choice there and return early.
    if (way == QLatin1String("alt") || way == QLatin1String("back")) {
        if (way == QLatin1String("alt")) {
            // "&Alle zeigen" of the hidden page empties the title choice.
            pressKey(form.get(), Qt::Key_A, Qt::AltModifier);
            // The shortcut empties the title choice from another page, and that already counts as
            // needing the list.
            QVERIFY(!titles->Recordset().isNull());
        } else {
            pressKey(tabs(*form), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(tabs(*form)->Tab(), 0);
        }
        QCOMPARE(entries(control<DBCombo>(*form, "cboAuswahlTitel")), allTitles);
        return;
    }
    if (way == QLatin1String("click")) {
        QTabBar* bar = tabs(*form)->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(6).center());
    } else {
        // Five presses lead from page 1 over the pages between to page 6, while the click above
        // goes there directly.
        for (int page = 2; page <= 6; ++page)
            pressKey(tabs(*form), Qt::Key_Tab, Qt::ControlModifier);
    }
    QCOMPARE(tabs(*form)->Tab(), 6);
    QCOMPARE(entries(control<DBCombo>(*form, "cboTitel")), allTitles);
    // Sorted as text and without a line for the security that has no depot number.
    QCOMPARE(entries(control<DBCombo>(*form, "cboDepot")),
             (QStringList{QStringLiteral("1000-2"), QStringLiteral("2000-1")}));
}

// A title can change in two ways, by an edit in the form and by another statement on the database
// behind its back. In both cases the list has to show the new title after the form has moved to
// another security.
void TestDepotForm::titleChoiceTakesInChangedTitles()
{
    DepotFixture fx;
    noPrintHint();
    fx.addSecurity(QStringLiteral("Alpha AG"), QStringLiteral("10"), QStringLiteral("12"));
    fx.addSecurity(QStringLiteral("Beta KGaA"), QStringLiteral("50"), QStringLiteral("40"));
    fx.openOverview();
    std::unique_ptr<Form> form(fx.openDepot(6));
    auto* choice = control<DBCombo>(*form, "cboAuswahlTitel");
    // The titles the list shows when opened.
    const auto listed = [&] {
        // The popup is really opened, so the entries are read in the state in which the user would
        // see them, with whatever the list takes in on opening.
        choice->showPopup();
        QStringList titles;
        for (int i = 0; i < choice->count(); ++i)
            titles << choice->itemText(i);
        choice->hidePopup();
        return titles;
    };
    QVERIFY2(listed().contains(QStringLiteral("Alpha AG")), qPrintable(listed().join(QLatin1Char('|'))));
    const QString first = shownTitle(*form);
    typeInto(titleBox(*form), first + QStringLiteral(" neu"));
    // Moving on stores the edited title; until then the database still has the old one.
    click(control(*form, "sftBtnMoveNext"));
    QVERIFY2(listed().contains(first + QStringLiteral(" neu")), qPrintable(listed().join(QLatin1Char('|'))));
    // Back to the first security, so that Beta is not the one being shown while it is renamed
    // directly in the database. The next move then takes the form to it.
    click(control(*form, "sftBtnMovePrev"));
    fx.exec(QStringLiteral("UPDATE tblDepot SET Titel = 'Gamma SE' WHERE Titel = 'Beta KGaA'"));
    click(control(*form, "sftBtnMoveNext"));
    QVERIFY2(listed().contains(QStringLiteral("Gamma SE")), qPrintable(listed().join(QLatin1Char('|'))));
    // The list must have been read anew: adding the changed title alone would leave the old one
    // standing beside it.
    QVERIFY(!listed().contains(QStringLiteral("Beta KGaA")));
}
