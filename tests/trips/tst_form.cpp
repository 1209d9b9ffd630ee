/*
 * Drives the trip form through its widgets with clicks, typed text and focus changes, then queries
 * the database to see what was stored. Each test builds its own TripFixture, adds the trips it
 * needs and opens the form, mostly through the fixture and once through the main window's opener.
 * Control texts are compared while the form is open, table contents also after a move to another
 * trip or after Unload, since those are the points where edits are saved. Handlers and answers for
 * dialogs have to be set up before the action that brings the dialog. The data-driven tests take
 * their inputs from the matching _data method.
 */
#include "tst_trips.h"

#include "TripFixture.h"
#include "PageSizes.h"
#include "TextFit.h"

#include "modules/cashbook/CashbookRegistration.h"
#include "modules/trips/TripsRegistration.h"

#include "launch/FormOpeners.h"

#include "services/kit/AmountBox.h"
#include "services/kit/FormRegistry.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/report/ReportControl.h"
#include "platform/settings/Settings.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

// Changes the page with a mouse click in the middle of its tab, so the form goes through the same
// events as with a user. The page number is the zero-based tab index.
void showPage(QWidget& form, int page)
{
    QTabBar* tabs = findControl<SSTab>(&form, QStringLiteral("SSTab1"))->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

// Has to run before the preview button is clicked: usersPath registers no handler for a hint at
// that point.
void hidePrintHint()
{
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
}

// Produces the list by clicking the form's own preview button while the shared report control
// points at a CSV file. The result is the file's text, or an empty string when no file could be
// opened, which makes the caller's search for an expected title fail.
QString listToFile(TripFixture& fx, ModuleForm& form)
{
    // A reference to the shared control, so what is set here outlasts this call.
    report::ReportControl& rep = ReportLaunch::MainControl();
    const QString out = fx.programFolder() + QStringLiteral("/reisen.csv");
    // An older file must not be left behind, or a run that writes nothing would be read as a
    // success.
    QFile::remove(out);
    rep.setDestination(report::ReportControl::ToFile);
    rep.setPrintFileType(report::ReportControl::CommaSeparated);
    rep.setPrintFileName(out);
    click(ctl(&form, "cmdDruckVorschau"));
    // Back to the window for whoever uses the shared control next; file type and file name stay as
    // set here.
    rep.setDestination(report::ReportControl::ToWindow);
    QFile written(out);
    if (!written.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(written.readAll());
}

// Puts the two templates used by usersPath where the program looks for them. QFile::copy does not
// overwrite, so a template already in the target folder fails the check. A failed QVERIFY returns
// from this helper only, not from the calling test.
void copyTemplates(TripFixture& fx)
{
    for (const char* name : {"ReisAlle.rpt", "ReisLand.rpt"})
        QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + QString::fromLatin1(name),
                            fx.programFolder() + QStringLiteral("/rpt/") + QString::fromLatin1(name)));
}

} // namespace

// A new trip typed in, its costs, a country list to a file, and the trip
// deleted with its picture links: on the form the main window opens.
void TestTripForm::usersPath()
{
    TripFixture fx;
    // This test opens the form through the main window's opener instead of fx.openForm, so the
    // module's forms are registered first.
    trips::RegisterForms();
    hidePrintHint();
    copyTemplates(fx);
    // The key is kept to compare with the stored LandID later; min() settles on one key should the
    // name occur more than once.
    const qint64 italy =
        fx.value(QStringLiteral("SELECT min(ReiselandID) FROM tblReiseland WHERE Reiseland = 'Italien'")).toLongLong();
    // Sorts after "Neueintrag" and "Toskana": the new trip must be found by its key.
    fx.addTrip(QStringLiteral("Zypern"));
    OverviewMain& main = fx.main();
    auto sql = [&](const QString& text) { return fx.value(text).toString(); };

    // Only registered here: the body runs when OpenModuleForm below brings up frmReise. The steps
    // build on each other, each starting from the record and page the one before left.
    fx.dialogs().handleForm(QStringLiteral("frmReise"), [&](QWidget& shown) {
        // Casting to a reference throws std::bad_cast if another kind of window turns up, so no
        // null check is needed.
        auto& form = dynamic_cast<ModuleForm&>(shown);
        QCOMPARE(form.SSTab1()->Tab(), 1);
        QCOMPARE(form.txtDefaultFeld()->text(), QStringLiteral("Zypern"));

        // 1. A new trip, titled by typing over "Neueintrag", with a country and dates.
        click(ctl(&form, "sftBtnNew"));
        QCOMPARE(form.txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        // The button has already inserted the row, and the newest row has the highest key. Later
        // queries use this key because the title is about to change.
        const qint64 trip = fx.value(QStringLiteral("SELECT max(ReiseZielID) FROM tblReiseziel")).toLongLong();
        typeInto(form.txtDefaultFeld(), QStringLiteral("Toskana"));
        chooseItem(ctl<DBCombo>(&form, "DBCombo2"), QStringLiteral("Italien"));
        ctl<DTPicker>(&form, "DTPicker2")->setValue(QDate(2024, 7, 1));
        ctl<DTPicker>(&form, "DTPicker3")->setValue(QDate(2024, 7, 15));
        // The duration is the difference of the two dates, 15 minus 1, so the arrival and
        // departure days are not both counted.
        QCOMPARE(ctl<QLineEdit>(&form, "txtDauer")->text(), QStringLiteral("14"));

        // 2. Costs: 0,10 and 0,20 make exactly 0,30.
        showPage(*form.form().Widget(), 2);
        typeInto(ctl<AmountBox>(&form, "txtPauschalpreis"), QStringLiteral("0,10"));
        typeInto(ctl<AmountBox>(&form, "txtFahrtkosten"), QStringLiteral("0,20"));
        // Moves the focus out of txtFahrtkosten, so the total is read after the second amount has
        // been left as a user would leave it.
        ctl<AmountBox>(&form, "txtVergnuegen")->setFocus();
        QCOMPARE(ctl<QLineEdit>(&form, "txtGesamtkosten")->text(), vb::Format(0.30, QStringLiteral("Currency")));
        // Going to the next trip and back saves the new trip and loads it again. Zypern is the
        // neighbour because the trips are ordered by title and Toskana now sorts just before it.
        click(ctl(&form, "sftBtnMoveNext"));
        QCOMPARE(form.txtDefaultFeld()->text(), QStringLiteral("Zypern"));
        click(ctl(&form, "sftBtnMovePrev"));
        QCOMPARE(form.txtDefaultFeld()->text(), QStringLiteral("Toskana"));
        // Joins the saved fields into one text, so a single comparison covers title, country key,
        // duration and cost. The two amounts add up to 0.30 after rounding to two decimals.
        QCOMPARE(sql(QStringLiteral("SELECT Titel || '/' || LandID || '/' || Dauer || '/' || printf('%.2f', "
                                    "Pauschalpreis + Fahrtkosten) FROM tblReiseziel WHERE ReiseZielID = %1")
                         .arg(trip)),
                 QStringLiteral("Toskana/%1/14/0.30").arg(italy));

        // 3. The country list restricted to Italy, written to a file.
        showPage(*form.form().Widget(), 6);
        click(ctl(&form, "optListeNummer_1"));
        QVERIFY(ctl<DBCombo>(&form, "cboLaenderReport")->isEnabled());
        chooseItem(ctl<DBCombo>(&form, "cboLaenderReport"), QStringLiteral("Italien"));
        // Picking a country has to untick the box for all countries by itself; the test never
        // touches that box.
        QVERIFY(!ctl<QCheckBox>(&form, "chkAlleLaender")->isChecked());
        const QString rows = listToFile(fx, form);
        QVERIFY2(rows.contains(QStringLiteral("Toskana")), qPrintable(rows));
        // Zypern was added with a title only, so it has no country and must drop out of the
        // restricted list.
        QVERIFY2(!rows.contains(QStringLiteral("Zypern")), qPrintable(rows));

        // 4. The trip deleted as the main window's command does it: its
        // picture links go with it, another trip's stay.
        fx.exec(QStringLiteral("INSERT INTO tblReiseBildArchiv (ReiseZielID, PfadZumBild) VALUES (%1, '/b.jpg')").arg(trip));
        // Zypern was inserted directly before the new trip, so its key is trip - 1. This link is
        // the one that has to survive.
        fx.exec(QStringLiteral("INSERT INTO tblReiseBildArchiv (ReiseZielID, PfadZumBild) VALUES (%1, '/c.jpg')").arg(trip - 1));
        showPage(*form.form().Widget(), 1);
        // Acts on the current record, which is still Toskana after the move back in step 2.
        form.datPando()->Delete();
        QCOMPARE(fx.count(QStringLiteral("tblReiseziel")), qint64(1));
        // Exactly one link may remain: a second one would turn the result into a comma-separated
        // list and fail the comparison.
        QCOMPARE(sql(QStringLiteral("SELECT group_concat(ReiseZielID) FROM tblReiseBildArchiv")), QString::number(trip - 1));
        click(ctl(&form, "cmdEscape"));
    });
    basVelunda::OpenModuleForm(modules::Area::Reise, 1, main);
    // Without this check a form that never opened would leave the whole handler unrun and the test
    // still green.
    fx.dialogs().verifyDone();
}

// Looking at trips writes nothing: the amounts are only shown formatted.
void TestTripForm::viewingNeverRewrites()
{
    TripFixture fx;
    // The second and third arguments are SQL text: column names, then their values in the same
    // order.
    fx.addTrip(QStringLiteral("Erste"), QStringLiteral("Pauschalpreis, Sonstiges"), QStringLiteral("0.1, 0.2"));
    fx.addTrip(QStringLiteral("Zweite"));
    // quote() writes a value as an SQL literal, so a change of type or from NULL to 0 shows up as
    // well as a changed number. It also turns NULL into the word NULL; joining a bare NULL with ||
    // would make the whole row's text NULL.
    const QString before = fx.value(QStringLiteral("SELECT group_concat(quote(Pauschalpreis) || quote(Sonstiges) "
                                                   "|| quote(Dauer), ';') FROM tblReiseziel")).toString();
    ModuleForm* form = fx.openForm(2);
    QCOMPARE(ctl<QLineEdit>(form, "txtGesamtkosten")->text(), vb::Format(0.30, QStringLiteral("Currency")));
    QCOMPARE(ctl<AmountBox>(form, "txtPauschalpreis")->text(), vb::Format(0.1, QStringLiteral("Currency")));
    click(ctl(form, "sftBtnMovePrev"));
    QCOMPARE(form->txtDefaultFeld()->text(), QStringLiteral("Erste"));
    click(ctl(form, "sftBtnMoveNext"));
    QCOMPARE(form->txtDefaultFeld()->text(), QStringLiteral("Zweite"));
    // Already on the last trip: moving on has to stay there and not run past the end or add a
    // record.
    click(ctl(form, "sftBtnMoveNext"));
    QCOMPARE(form->txtDefaultFeld()->text(), QStringLiteral("Zweite"));
    click(ctl(form, "sftBtnMovePrev"));
    // Both trips have been shown and left by now, and closing is the last chance for an unwanted
    // save, so the comparison comes after it.
    form->form().Unload();
    QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(quote(Pauschalpreis) || quote(Sonstiges) || quote(Dauer), "
                                     "';') FROM tblReiseziel")).toString(),
             before);
}

// A cost too large for its field is refused once on leaving the box, which
// gets its text from before; moving to another trip then stores the trip.
void TestTripForm::tooLargeCostRefusedOnce()
{
    TripFixture fx;
    fx.addTrip(QStringLiteral("Erste"), QStringLiteral("Pauschalpreis"), QStringLiteral("1"));
    fx.addTrip(QStringLiteral("Zweite"));
    ModuleForm* form = fx.openForm(2);
    QCOMPARE(form->txtDefaultFeld()->text(), QStringLiteral("Erste"));
    // A valid amount entered first. It has to survive the refusal of the other box and counts in
    // the total below.
    typeInto(ctl<AmountBox>(form, "txtFahrtkosten"), QStringLiteral("5"));
    // Prepared before the Tab key, because leaving the box is what brings the message.
    fx.dialogs().answerMsgBox(Msg::OK);
    typeInto(ctl<AmountBox>(form, "txtPauschalpreis"), QStringLiteral("1234567890123456"));
    pressKey(ctl<AmountBox>(form, "txtPauschalpreis"), Qt::Key_Tab);
    // The box returns to the 1 the trip was created with, and the total is 1 + 5 = 6, with no
    // trace of the refused number.
    QCOMPARE(ctl<AmountBox>(form, "txtPauschalpreis")->text(), vb::Format(1.0, QStringLiteral("Currency")));
    QCOMPARE(ctl<QLineEdit>(form, "txtGesamtkosten")->text(), vb::Format(6.0, QStringLiteral("Currency")));
    click(ctl(form, "sftBtnMoveNext"));
    QCOMPARE(form->txtDefaultFeld()->text(), QStringLiteral("Zweite"));
    fx.dialogs().verifyDone();
    // The list holds every message shown so far, so comparing it with one entry also proves that
    // moving to the next trip did not repeat the refusal.
    QCOMPARE(fx.dialogs().texts(),
             QStringList{QStringLiteral("Der Betrag im Feld „Pauschalpreis“ ist zu groß: das Feld fasst höchstens "
                                        "99.999.999.999,99 €.")});
    // Read before Unload, so the save must have come from the move to Zweite.
    QCOMPARE(fx.value(QStringLiteral("SELECT printf('%.2f/%.2f', Pauschalpreis, Fahrtkosten) FROM tblReiseziel "
                                     "WHERE Titel = 'Erste'")).toString(),
             QStringLiteral("1.00/5.00"));
    form->form().Unload();
}

// The trip starts with a stored duration of 9, which makes a kept value distinguishable from a
// computed one. A departure before the arrival is not clamped: 4 July to 1 July gives -3. Without
// an arrival there is nothing to compute and the 9 stays.
void TestTripForm::durationFromThePickers_data()
{
    QTest::addColumn<QDate>("arrival");
    QTest::addColumn<QDate>("departure");
    QTest::addColumn<QString>("days");
    QTest::newRow("two weeks") << QDate(2024, 7, 1) << QDate(2024, 7, 15) << QStringLiteral("14");
    QTest::newRow("same day") << QDate(2024, 7, 1) << QDate(2024, 7, 1) << QStringLiteral("0");
    QTest::newRow("departure before") << QDate(2024, 7, 4) << QDate(2024, 7, 1) << QStringLiteral("-3");
    QTest::newRow("no arrival keeps it") << QDate() << QDate(2024, 7, 1) << QStringLiteral("9");
}

void TestTripForm::durationFromThePickers()
{
    QFETCH(QDate, arrival);
    QFETCH(QDate, departure);
    QFETCH(QString, days);
    TripFixture fx;
    fx.addTrip(QStringLiteral("Reise"), QStringLiteral("Dauer"), QStringLiteral("9"));
    ModuleForm* form = fx.openForm();
    // A missing date is passed as an empty QVariant; a QVariant built from an invalid QDate would
    // still carry the type QDate.
    ctl<DTPicker>(form, "DTPicker2")->setValue(arrival.isValid() ? QVariant(arrival) : QVariant());
    ctl<DTPicker>(form, "DTPicker3")->setValue(departure);
    QCOMPARE(ctl<QLineEdit>(form, "txtDauer")->text(), days);
    form->form().Unload();
    // The shown duration must also be the stored one, including the 9 that was left alone; closing
    // the form is what saves it.
    QCOMPARE(fx.value(QStringLiteral("SELECT Dauer FROM tblReiseziel")).toString(), days);
}

// Deleting through the data control takes the picture and video links of
// the trip in the same transaction; "Löschen" of page 0 is not this path.
void TestTripForm::deleteTakesTheArchiveLinks()
{
    TripFixture fx;
    const qint64 rom = fx.addTrip(QStringLiteral("Rom"));
    const qint64 wien = fx.addTrip(QStringLiteral("Wien"));
    // Both trips get links with the same paths, so only the trip key can tell which ones to
    // remove.
    for (qint64 trip : {rom, wien}) {
        fx.exec(QStringLiteral("INSERT INTO tblReiseBildArchiv (ReiseZielID, PfadZumBild) VALUES (%1, '/b.jpg')").arg(trip));
        fx.exec(QStringLiteral("INSERT INTO tblReiseVideoArchiv (ReiseZielID, PfadZumVideo) VALUES (%1, '/v.avi')").arg(trip));
    }
    ModuleForm* form = fx.openForm();
    // Delete works on the current record, so the test first makes sure that it is Rom.
    QCOMPARE(form->txtDefaultFeld()->text(), QStringLiteral("Rom"));
    form->datPando()->Delete();
    QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(Titel) FROM tblReiseziel")).toString(), QStringLiteral("Wien"));
    // With one link left the text is a plain number. If both links remained, the text would
    // contain a comma, toLongLong would return 0 and the comparison would fail; the same happens
    // when none is left.
    QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(ReiseZielID) FROM tblReiseBildArchiv")).toLongLong(), wien);
    QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(ReiseZielID) FROM tblReiseVideoArchiv")).toLongLong(), wien);
    form->form().Unload();
}

// With no trip, a key in the title brings the hint and is dropped; the
// archives answer with the hint too, and closing stores nothing.
void TestTripForm::emptyArchive()
{
    TripFixture fx;
    fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    ModuleForm* form = fx.openForm();
    // Registered before the key press that brings the hint; the handler just closes it.
    fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), [](QWidget& hint) { hint.close(); });
    QTest::keyClick(form->txtDefaultFeld(), Qt::Key_A);
    // The typed letter must not stay in the title, since there is no record it could belong to.
    QCOMPARE(form->txtDefaultFeld()->text(), QString());
    form->form().Unload();
    fx.dialogs().verifyDone();
    QCOMPARE(fx.count(QStringLiteral("tblReiseziel")), qint64(0));
}

// Each row pairs a notes button with the column it edits, the button that closes the editor and
// the text expected in the table after the form is closed. The cancelled row keeps the original
// "Flug".
void TestTripForm::zoomEditsAComment_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("closeWith");
    QTest::addColumn<QString>("stored");
    QTest::newRow("arrival, taken over") << "cmdReiseNotiz" << "AnUndAbreise" << "cmdAccept" << "Flug\nmit Umstieg";
    QTest::newRow("destination, taken over") << "cmdZielNotiz" << "ZielLandUmgebung" << "cmdAccept"
                                             << "Flug\nmit Umstieg";
    QTest::newRow("lodging, taken over") << "cmdUnterkunftNotiz" << "UnterkunftVerpflegung" << "cmdAccept"
                                         << "Flug\nmit Umstieg";
    QTest::newRow("other, cancelled") << "cmdSonst2Notiz" << "Sonstiges2" << "cmdCancel" << "Flug";
}

// "Zoom ..." hands the comment to the notes editor and takes back what it
// returns; the trip stores it with its next save, not before.
void TestTripForm::zoomEditsAComment()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, closeWith);
    QFETCH(QString, stored);
    TripFixture fx;
    // The column under test comes from the data row; the value carries its own quotes because it
    // goes into the SQL as written.
    fx.addTrip(QStringLiteral("Rom"), field, QStringLiteral("'Flug'"));
    ModuleForm* form = fx.openForm(3);
    fx.dialogs().handleForm(QStringLiteral("frmReiseNotizen"), [&](QWidget& editor) {
        auto* text = findControl<QPlainTextEdit>(&editor, QStringLiteral("txtNotizen"));
        QCOMPARE(text->toPlainText(), QStringLiteral("Flug"));
        // Text is appended behind "Flug": the Return key makes the line break expected in the
        // stored value.
        text->moveCursor(QTextCursor::End);
        pressKey(text, Qt::Key_Return);
        typeInto(text, QStringLiteral("mit Umstieg"));
        click(findControl<QPushButton>(&editor, closeWith));
    });
    click(ctl<QPushButton>(form, button));
    fx.dialogs().verifyDone();
    // Whichever button closed the editor, the table still holds the old text here; only the Unload
    // below saves the trip.
    QCOMPARE(fx.value(QStringLiteral("SELECT %1 FROM tblReiseziel").arg(field)).toString(), QStringLiteral("Flug"));
    form->form().Unload();
    QCOMPARE(fx.value(QStringLiteral("SELECT %1 FROM tblReiseziel").arg(field)).toString(), stored);
}

// "Haushaltsbuch" opens the cash book on its own vouchers, although the
// overview holds the trips; afterwards the trip form is back on its trip.
void TestTripForm::cashBookFromTheCostsPage()
{
    TripFixture fx;
    cashbook::RegisterForms();
    fx.addTrip(QStringLiteral("Rom"));
    // Two trips against one voucher: the differing counts show which records a form is working on.
    fx.addTrip(QStringLiteral("Wien"));
    fx.exec(QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, VonAn, Betreff, KontoID, "
                           "AusgabenartID) VALUES (1, -12.5, '2024-02-01', 'Tankstelle', 'Test', 1, 1)"));
    ModuleForm* form = fx.openForm(2);
    fx.dialogs().handleForm(QStringLiteral("frmKasse"), [&](QWidget& shown) {
        auto& kasse = dynamic_cast<ModuleForm&>(shown);
        QCOMPARE(kasse.txtDefaultFeld()->text(), QStringLiteral("Tankstelle"));
        // A count of 2 would mean the cash book had picked up the trips of the overview.
        QCOMPARE(kasse.datPando()->Recordset().RecordCount(), 1);
        click(ctl(&kasse, "cmdEscape"));
    });
    click(ctl(form, "cmdGeplanteZahlung"));
    fx.dialogs().verifyDone();
    // The status bar has to count the two trips again once the cash book is closed.
    QCOMPARE(fx.main().statusBar->Panels(2).Text(), QStringLiteral("2 Einträge"));
    QCOMPARE(form->txtDefaultFeld()->text(), QStringLiteral("Rom"));
    // Opening and leaving the cash book neither added nor removed a voucher.
    QCOMPARE(fx.count(QStringLiteral("tblBeleg")), qint64(1));
    form->form().Unload();
}

// Each row names the control to start from, the key, and the page and control expected afterwards.
// Enter has to behave like Tab in the duration field. From the title, Tab enters the page already
// showing, so the page number stays 1.
void TestTripForm::tabLeadsToTheNextPage_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focused");
    QTest::newRow("duration, Tab") << "txtDauer" << int(Qt::Key_Tab) << 2 << "txtPauschalpreis";
    QTest::newRow("duration, Enter") << "txtDauer" << int(Qt::Key_Return) << 2 << "txtPauschalpreis";
    QTest::newRow("cash book, Tab") << "cmdGeplanteZahlung" << int(Qt::Key_Tab) << 3 << "txtAnUndAbreise";
    QTest::newRow("title, Tab") << "txtDefaultFeld" << int(Qt::Key_Tab) << 1 << "cmdReiseDoku";
}

// The Tab key runs from the last control of a page onto the next page.
void TestTripForm::tabLeadsToTheNextPage()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, page);
    QFETCH(QString, focused);
    TripFixture fx;
    fx.addTrip(QStringLiteral("Rom"));
    ModuleForm* form = fx.openForm();
    QWidget* start = findControl(form->form().Widget(), from);
    // The start control's page has to be in front, since a hidden widget cannot take the focus.
    // Only the cash book button starts from page 2; the other rows start from page 1.
    form->SSTab1()->setTab(start == ctl(form, "cmdGeplanteZahlung") ? 2 : 1);
    start->setFocus(Qt::TabFocusReason);
    pressKey(start, Qt::Key(key));
    // QTRY_COMPARE keeps processing events until the value matches or time runs out, so a page or
    // focus change that arrives later is still seen.
    QTRY_COMPARE(form->SSTab1()->Tab(), page);
    // focusWidget() may be null while the focus is moving; the empty name then simply counts as no
    // match yet.
    QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focused);
    form->form().Unload();
}

// The size the form opens with holds on every page and after the activation
// a closing dialog brings; every page's content fits it.
void TestTripForm::sizeHoldsOnEveryPage()
{
    TripFixture fx;
    fx.addTrip(QStringLiteral("Versicherungsgesellschaft Musterstadt"));
    ModuleForm* form = fx.openForm(1);
    // Problems come back as a list of texts, so an empty list is the pass, and the joined lines
    // tell which ones failed.
    const QStringList found = pagesizes::PagesAndActivation(form->form().Widget(), form->form());
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    form->form().Unload();
}

// No text on any page is cut, long names and large amounts included.
void TestTripForm::noTextCut()
{
    TripFixture fx;
    fx.addTrip(QStringLiteral("Rundreise Toskana"), QStringLiteral("Pauschalpreis"),
               QStringLiteral("999999999.99"));
    ModuleForm* form = fx.openForm(1);
    const QStringList cut = textfit::CutTextsOnEveryPage(form->form().Widget());
    // Closed before the check, because a failing QVERIFY2 returns at once and would leave the form
    // open.
    form->form().Unload();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}
