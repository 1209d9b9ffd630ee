#include "tst_travelcost.h"
#include "ExportWatch.h"
#include "services/export/ExportProgress.h"
#include "RequestsOf.h"

#include "TravelFixture.h"
#include "PageSizes.h"
#include "TextFit.h"

#include "modules/travelcost/TravelCostRegistration.h"

#include "travel/basTravelCost.h"

#include "launch/FormOpeners.h"

#include "services/kit/ActivationCommand.h"
#include "services/kit/RecordCommands.h"
#include "services/kit/FormRegistry.h"
#include "services/records/ModuleForm.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/report/ReportControl.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

namespace {

void showPage(QWidget& form, int page)
{
    QTabBar* tabs = findControl<SSTab>(&form, QStringLiteral("SSTab1"))->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

void hidePrintHint()
{
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
}

QString receiptsOf(TravelFixture& fx, qint64 trip)
{
    return fx.value(QStringLiteral("SELECT group_concat(printf('%.2f:%d', Betrag, ifnull(Gebucht, 0) <> 0), ' ') FROM "
                                   "(SELECT * FROM tblTravelCostKosten WHERE ReiseID = %1 ORDER BY KostenID)")
                        .arg(trip))
        .toString();
}

} // namespace

// A new trip, its title, a receipt typed in the receipt dialog, one left
// empty, one booked into the cash book, one deleted, a trip list to a file,
// and the trip deleted with its receipts: on the form the main window opens.
void TestTravelForm::usersPath()
{
    TravelFixture fx;
    travelcost::RegisterForms();
    hidePrintHint();
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/tclialal.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/tclialal.rpt")));
    fx.addTrip(QStringLiteral("Messe Hannover"), QStringLiteral("2024-04-22"), QStringLiteral("2024-04-24"));
    const qint64 germany = fx.country(QStringLiteral("Deutschland"));
    TravelMain& main = fx.main();
    // Counting the stations of a trip that has none: moving to the first and the
    // last row of the empty set are both skipped.
    for (int i = 0; i < 2; ++i)
        fx.expectSkippedError(3021, QStringLiteral("basVelunda::RunParameterQuery"));
    auto sql = [&](const QString& text) { return fx.value(text).toString(); };

    fx.dialogs().handleForm(QStringLiteral("frmTravelCost"), [&](QWidget& shown) {
        QWidget& form = shown;
        ModuleForm& module = moduleOf(&form);
        QCOMPARE(module.SSTab1()->Tab(), 1);
        QCOMPARE(module.txtDefaultFeld()->text(), QStringLiteral("Messe Hannover"));

        // 1. A new trip, titled by typing over "Neueintrag".
        click(ctl<QPushButton>(&form, "sftBtnNew"));
        QCOMPARE(module.txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        const qint64 trip = fx.value(QStringLiteral("SELECT max(ReiseID) FROM tblTravelCostReisen")).toLongLong();
        QCOMPARE(fx.value(QStringLiteral("SELECT LandID FROM tblTravelCostReisen WHERE ReiseID = %1").arg(trip)).toLongLong(),
                 germany);
        typeInto(module.txtDefaultFeld(), QStringLiteral("Kunde Wien"));
        QCOMPARE(ctl<QLineEdit>(&form, "txtKostenTitel")->text(), QStringLiteral("Kunde Wien"));
        // The new trip stands first (it has no departure yet): forth and back.
        click(ctl<QPushButton>(&form, "sftBtnMoveNext"));
        QCOMPARE(module.txtDefaultFeld()->text(), QStringLiteral("Messe Hannover"));
        click(ctl<QPushButton>(&form, "sftBtnMovePrev"));
        QCOMPARE(module.txtDefaultFeld()->text(), QStringLiteral("Kunde Wien"));
        QCOMPARE(sql(QStringLiteral("SELECT Titel FROM tblTravelCostReisen WHERE ReiseID = %1").arg(trip)),
                 QStringLiteral("Kunde Wien"));

        // 2. A receipt of 100,00 typed in the receipt dialog.
        showPage(form, 2);
        fx.dialogs().handleForm(QStringLiteral("frmTravelCostCosts"), [&](QWidget& dialog) {
            typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtCostsBetrag")), QStringLiteral("100"));
            typeInto(findControl<QLineEdit>(&dialog, QStringLiteral("txtEmpfaenger")), QStringLiteral("Hotel Sacher"));
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdCostsZurueck")));
        });
        click(ctl<QPushButton>(&form, "cmdKostenNeu"));
        QCOMPARE(receiptsOf(fx, trip), QStringLiteral("100.00:0"));
        QCOMPARE(fx.value(QStringLiteral("SELECT tempKosten FROM tblTravelCostReisen WHERE ReiseID = %1").arg(trip))
                     .toDouble(),
                 100.0);

        // 3. "Neu" closed without input leaves no empty receipt behind.
        fx.dialogs().handleForm(QStringLiteral("frmTravelCostCosts"), [&](QWidget& dialog) {
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdCostsZurueck")));
        });
        click(ctl<QPushButton>(&form, "cmdKostenNeu"));
        QCOMPARE(receiptsOf(fx, trip), QStringLiteral("100.00:0"));

        // 4. Booked into the cash book: a voucher of -100 and the receipt marked.
        fx.exec(QStringLiteral("UPDATE tblTravelCostKosten SET KontoID = 1, AusgabenartID = 1 WHERE ReiseID = %1").arg(trip));
        ctl<DataControl>(&form, "datTravelCost")->Requery();   // the receipts read again
        fx.dialogs().handleForm(QStringLiteral("frmFreeBeleg"), [&](QWidget& dialog) {
            QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtVonAn"))->text(), QStringLiteral("Hotel Sacher"));
            QCOMPARE(findControl<QLineEdit>(&dialog, QStringLiteral("txtBelegNummer"))->text(), QString());
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdBuchen")));
        });
        click(ctl<QPushButton>(&form, "cmdKostenBuchen"));
        QCOMPARE(sql(QStringLiteral("SELECT VonAn || '/' || printf('%.2f', Betrag) || '/' || BelegTyp FROM tblBeleg")),
                 QStringLiteral("Hotel Sacher/-100.00/1"));
        QCOMPARE(receiptsOf(fx, trip), QStringLiteral("100.00:1"));
        QCOMPARE(findControl<DBGrid>(&form, QStringLiteral("grdReiseKosten"))->model()->index(0, 3).data().toString(), QStringLiteral("Ja"));

        // Booking it again asks first; No books nothing.
        fx.dialogs().answerMsgBox(Msg::No);
        click(ctl<QPushButton>(&form, "cmdKostenBuchen"));
        QCOMPARE(fx.dialogs().shown().last().text, basTravelCost::BookAgainText());
        QCOMPARE(fx.count(QStringLiteral("tblBeleg")), 1);

        // 5. A second receipt, deleted only after Yes.
        fx.addReceipt(trip, QStringLiteral("20"), false);
        ctl<DataControl>(&form, "datTravelCost")->Requery();   // the receipts read again
        // The trip has no departure: the new receipt has no date and comes first.
        clickCell(findControl<DBGrid>(&form, QStringLiteral("grdReiseKosten")), 0);
        fx.dialogs().answerMsgBox(Msg::No);
        click(ctl<QPushButton>(&form, "cmdKostenLoeschen"));
        QCOMPARE(receiptsOf(fx, trip), QStringLiteral("100.00:1 20.00:0"));
        clickCell(findControl<DBGrid>(&form, QStringLiteral("grdReiseKosten")), 0);
        fx.dialogs().answerMsgBox(Msg::Yes);
        click(ctl<QPushButton>(&form, "cmdKostenLoeschen"));
        QCOMPARE(receiptsOf(fx, trip), QStringLiteral("100.00:1"));

        // 6. All trips listed into a file.
        showPage(form, 5);
        report::ReportControl& rep = ReportLaunch::MainControl();
        const QString out = fx.programFolder() + QStringLiteral("/reisen.csv");
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::CommaSeparated);
        rep.setPrintFileName(out);
        click(ctl<QPushButton>(&form, "cmdDruckvorschau"));
        rep.setDestination(report::ReportControl::ToWindow);
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString rows = QString::fromUtf8(written.readAll());
        QVERIFY2(rows.contains(QStringLiteral("Kunde Wien")), qPrintable(rows));
        QVERIFY(rows.contains(QStringLiteral("Messe Hannover")));

        // 7. The trip deleted as the main window's command does it: one
        // question about its receipt, then trip and receipt are gone.
        showPage(form, 1);
        fx.dialogs().answerMsgBox(Msg::OK);
        module.datPando()->Delete();
        fx.dialogs().verifyDone();
        QCOMPARE(fx.count(QStringLiteral("tblTravelCostReisen")), 1);
        QCOMPARE(receiptsOf(fx, trip), QString());
        click(ctl<QPushButton>(&form, "cmdEscape"));
    });
    basVelunda::OpenModuleForm(modules::Area::TravelCost, 1, main);
    fx.dialogs().verifyDone();
}

void TestTravelForm::deletingATripAsksBothFirst_data()
{
    QTest::addColumn<int>("stationAnswer");
    QTest::addColumn<int>("receiptAnswer");   // 0: not asked
    QTest::addColumn<int>("tripsLeft");
    QTest::addColumn<int>("stationsLeft");
    QTest::addColumn<int>("receiptsLeft");
    QTest::newRow("both agreed") << int(Msg::OK) << int(Msg::OK) << 0 << 0 << 0;
    QTest::newRow("stations refused") << int(Msg::Cancel) << 0 << 1 << 2 << 3;
    // Agreeing to the stations alone deletes nothing yet.
    QTest::newRow("receipts refused") << int(Msg::OK) << int(Msg::Cancel) << 1 << 2 << 3;
}

void TestTravelForm::deletingATripAsksBothFirst()
{
    QFETCH(int, stationAnswer);
    QFETCH(int, receiptAnswer);
    QFETCH(int, tripsLeft);
    QFETCH(int, stationsLeft);
    QFETCH(int, receiptsLeft);
    TravelFixture fx;
    const qint64 trip = fx.addTrip(QStringLiteral("Rundreise"), QStringLiteral("2024-06-01"), QStringLiteral("2024-06-09"));
    fx.addStation(trip, QStringLiteral("2024-06-02"), QStringLiteral("Lyon"));
    fx.addStation(trip, QStringLiteral("2024-06-05"), QStringLiteral("Nizza"));
    for (const char* amount : {"10", "20", "30"})
        fx.addReceipt(trip, QString::fromLatin1(amount), true);
    Form* form = fx.openForm();
    fx.dialogs().answerMsgBox(stationAnswer);
    if (receiptAnswer)
        fx.dialogs().answerMsgBox(receiptAnswer);
    bool cancelled = false;
    try {
        moduleOf(form).datPando()->Delete();
    } catch (const AppError& e) {
        QCOMPARE(e.number(), 3426);
        cancelled = true;
    }
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().texts().first(), QStringLiteral("Diesen Eintrag und 2 Station(en) löschen ?"));
    if (receiptAnswer)
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Diesen Eintrag und 3 Beleg(e) löschen ?"));
    QCOMPARE(cancelled, tripsLeft == 1);
    QCOMPARE(RecordCommands::DeleteRefused(moduleOf(form).datPando()), tripsLeft == 1);
    QCOMPARE(fx.count(QStringLiteral("tblTravelCostReisen")), qint64(tripsLeft));
    QCOMPARE(fx.count(QStringLiteral("tblTravelCostStationen")), qint64(stationsLeft));
    QCOMPARE(fx.count(QStringLiteral("tblTravelCostKosten")), qint64(receiptsLeft));
    form->Unload();
}

void TestTravelForm::receiptButtonsWithoutReceipt()
{
    TravelFixture fx;
    fx.addTrip(QStringLiteral("Leer"), QStringLiteral("2024-01-10"), QStringLiteral("2024-01-11"));
    Form* form = fx.openForm(2);
    for (QPushButton* b : {ctl<QPushButton>(form, "cmdKostenLoeschen"), ctl<QPushButton>(form, "cmdKostenBeleg"),
                           ctl<QPushButton>(form, "cmdKostenBuchen")}) {
        fx.dialogs().answerMsgBox(Msg::OK);
        click(b);
        QCOMPARE(fx.dialogs().shown().last().text, traveltexts::NoReceipt());
    }
    fx.dialogs().answerMsgBox(Msg::OK);
    click(ctl<QPushButton>(form, "cmdKostenSummen"));
    QCOMPARE(fx.dialogs().shown().last().text, basTravelCost::TotalsMessageText({}));
    fx.dialogs().verifyDone();
    form->Unload();
}

void TestTravelForm::navigationStopsAtTheEnds()
{
    TravelFixture fx;
    fx.addTrip(QStringLiteral("Erste"), QStringLiteral("2024-01-10"), QStringLiteral("2024-01-11"));
    fx.addTrip(QStringLiteral("Zweite"), QStringLiteral("2024-02-10"), QStringLiteral("2024-02-11"), false);
    Form* form = fx.openForm();
    QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Erste"));
    QVERIFY(ctl<QRadioButton>(form, "optDetailsGeschaeftlich_1")->isChecked());
    click(ctl<QPushButton>(form, "sftBtnMovePrev"));
    QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Erste"));
    click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Zweite"));
    QVERIFY(ctl<QRadioButton>(form, "optDetailsGeschaeftlich_0")->isChecked());
    click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Zweite"));
    // "privat" chosen for the first trip is there again after moving away and back.
    click(ctl<QPushButton>(form, "sftBtnMovePrev"));
    click(ctl<QRadioButton>(form, "optDetailsGeschaeftlich_0"));
    click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    click(ctl<QPushButton>(form, "sftBtnMovePrev"));
    QVERIFY(ctl<QRadioButton>(form, "optDetailsGeschaeftlich_0")->isChecked());
    QCOMPARE(fx.value(QStringLiteral("SELECT Geschaeftlich FROM tblTravelCostReisen WHERE Titel = 'Erste'")).toInt(), 0);
    form->Unload();
}

void TestTravelForm::odometerFollowsThePlate_data()
{
    QTest::addColumn<QString>("plate");
    QTest::addColumn<bool>("shown");
    QTest::newRow("none") << QString() << false;
    QTest::newRow("placeholder") << QStringLiteral("?") << false;
    QTest::newRow("vehicle") << QStringLiteral("K-AB 123") << true;
}

void TestTravelForm::odometerFollowsThePlate()
{
    QFETCH(QString, plate);
    QFETCH(bool, shown);
    TravelFixture fx;
    fx.exec(QStringLiteral("INSERT INTO tblTravelCostKfz (KfzZeichen, KfzTyp) VALUES ('K-AB 123', 'Kombi')"));
    fx.addTrip(QStringLiteral("Fahrt"), QStringLiteral("2024-01-10"), QStringLiteral("2024-01-11"), true,
               QStringLiteral("KfzZeichen"), plate.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + plate + QLatin1Char('\''));
    Form* form = fx.openForm();
    QCOMPARE(ctl<QLineEdit>(form, "txtDetailsKmStandAbreise")->isVisible(), shown);
    QCOMPARE(ctl<QLabel>(form, "lblKmStandAnkunft")->isVisible(), shown);
    if (!shown) {
        chooseItem(ctl<DBCombo>(form, "cboKfz"), QStringLiteral("K-AB 123"));
        QVERIFY(ctl<QLineEdit>(form, "txtDetailsKmStandAnkunft")->isVisible());
    }
    form->Unload();
}

// The print hint activates the form again when it closes; the trip list,
// its value and the trip of the cost report chosen before still count.
void TestTravelForm::reportChoicesSurviveThePrintHint()
{
    TravelFixture fx;
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("0"));
    const qint64 trip = fx.addTrip(QStringLiteral("Kongress"), QStringLiteral("2024-03-01"), QStringLiteral("2024-03-03"));
    Form* form = fx.openForm(5);
    const QString kind = findControl<ComboBox>(form, QStringLiteral("cboAuswReiseart"))->List(0);
    const qint32 key = findControl<ComboBox>(form, QStringLiteral("cboAuswReiseart"))->ItemData(0);
    click(findControl<QRadioButton>(form, QStringLiteral("optReiseuebersicht_1")));
    QVERIFY(findControl<QCheckBox>(form, QStringLiteral("chkReiseuebersicht_1"))->isChecked());
    click(findControl<QCheckBox>(form, QStringLiteral("chkReiseuebersicht_1")));
    QVERIFY(findControl<ComboBox>(form, QStringLiteral("cboAuswReiseart"))->isEnabled());
    chooseItem(findControl<ComboBox>(form, QStringLiteral("cboAuswReiseart")), kind);

    report::ReportControl& rep = ReportLaunch::MainControl();
    rep.setDestination(report::ReportControl::ToFile);
    rep.setPrintFileType(report::ReportControl::CommaSeparated);
    rep.setPrintFileName(fx.programFolder() + QStringLiteral("/liste.csv"));
    for (const char* file : {"tclialar.rpt", "tccobuov.rpt"})
        QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + QLatin1String(file),
                            fx.programFolder() + QStringLiteral("/rpt/") + QLatin1String(file)));
    auto closeHint = [&](QWidget& hint) { hint.close(); };
    fx.dialogs().handleForm(QStringLiteral("frmDruckHinweis"), closeHint);
    click(ctl<QPushButton>(form, "cmdDruckvorschau"));
    QCOMPARE(rep.SelectionFormula(), QStringLiteral("{qryTravelCostReisenReport.ReiseArtID} = %1").arg(key));

    chooseItem(ctl<ComboBox>(form, "cboAuswTitel"), QStringLiteral("Kongress"));
    fx.dialogs().handleForm(QStringLiteral("frmDruckHinweis"), closeHint);
    click(ctl<QPushButton>(form, "cmdDruckvorschauKosten"));
    fx.dialogs().verifyDone();
    QCOMPARE(rep.SelectionFormula(),
             QStringLiteral("{qryTravelCostReisenReportStationen.qryTravelCostReisenReport.ReiseID}= %1").arg(trip));
    rep.setDestination(report::ReportControl::ToWindow);
    form->Unload();
}


// On the report page a move to another trip leaves every list without a
// choice, and so does showing the page again; the lists keep their entries,
// and while no data changed none of them is filled again.
void TestTravelForm::reportListsLoseTheirChoiceOnAMove()
{
    TravelFixture fx;
    fx.addTrip(QStringLiteral("Erste"), QStringLiteral("2024-01-10"), QStringLiteral("2024-01-11"));
    fx.addTrip(QStringLiteral("Zweite"), QStringLiteral("2024-02-10"), QStringLiteral("2024-02-11"));
    fx.addTrip(QStringLiteral("Urlaub"), QStringLiteral("2024-03-10"), QStringLiteral("2024-03-11"), false);
    for (const char* table : {"ReiseArt", "Verkehrsmittel", "Reiseziel", "Reisezweck"})
        fx.exec(QStringLiteral("INSERT INTO tblTravelCost%1 (%1) VALUES ('Eintrag')").arg(QLatin1String(table)));
    Form* form = fx.openForm(5);
    auto* trips = ctl<ComboBox>(form, "cboAuswTitel");
    const QList<ComboBox*> lookups = {ctl<ComboBox>(form, "cboAuswReiseart"), ctl<ComboBox>(form, "cboAuswVerkehrsmittel"),
                                      ctl<ComboBox>(form, "cboAuswReiseziel"), ctl<ComboBox>(form, "cboAuswReisezweck")};
    QCOMPARE(trips->ListCount(), 2);   // the business trips
    QList<int> entries;
    for (ComboBox* list : lookups) {
        QVERIFY(list->ListCount() > 0);
        entries << list->ListCount();
    }
    auto chooseAll = [&] {
        chooseItem(trips, QStringLiteral("Zweite"));
        for (int i = 0; i < lookups.size(); ++i) {
            click(findControl<QRadioButton>(form, QStringLiteral("optReiseuebersicht_%1").arg(i + 1)));
            click(findControl<QCheckBox>(form, QStringLiteral("chkReiseuebersicht_%1").arg(i + 1)));
            chooseItem(lookups[i], lookups[i]->List(0));
            QCOMPARE(lookups[i]->ListIndex(), 0);
        }
    };
    QList<QSignalSpy*> fills;
    for (ComboBox* list : QList<ComboBox*>{trips} + lookups)
        fills << new QSignalSpy(list->model(), &QAbstractItemModel::rowsInserted);
    auto checkCleared = [&] {
        QCOMPARE(trips->ListIndex(), -1);
        QCOMPARE(trips->ListCount(), 2);
        for (int i = 0; i < lookups.size(); ++i) {
            QCOMPARE(lookups[i]->ListIndex(), -1);
            QCOMPARE(lookups[i]->ListCount(), entries[i]);
        }
        for (QSignalSpy* spy : fills)
            QCOMPARE(spy->count(), 0);
    };

    chooseAll();
    click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Zweite"));
    checkCleared();
    chooseAll();
    showPage(*form, 1);
    showPage(*form, 5);
    checkCleared();
    // The last list chosen stays on; the "Alle" box of the others is off.
    QVERIFY(ctl<QRadioButton>(form, "optReiseuebersicht_4")->isChecked());
    QVERIFY(lookups[3]->isEnabled());
    qDeleteAll(fills);
    fx.dialogs().verifyDone();
    form->Unload();
}

// The report page's trip list holds every business trip with a title
// whenever the page shows, however it is reached. A list short enough for
// its entries to size its box is filled when the form loads; a longer one
// waits for the page.
void TestTravelForm::reportTripListFilledBeforeItsPageShows_data()
{
    QTest::addColumn<int>("titled");
    QTest::addColumn<int>("untitled");
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<bool>("filledAtLoad");
    QTest::newRow("3 trips") << 3 << 0 << false << true;
    QTest::newRow("40 trips") << 40 << 0 << false << true;
    QTest::newRow("41 trips") << 41 << 0 << false << false;
    QTest::newRow("41 trips, page by Ctrl+Tab") << 41 << 0 << true << false;
    QTest::newRow("40 titled of 45") << 40 << 5 << false << true;
}

void TestTravelForm::reportTripListFilledBeforeItsPageShows()
{
    QFETCH(int, titled);
    QFETCH(int, untitled);
    QFETCH(bool, byKeys);
    QFETCH(bool, filledAtLoad);
    TravelFixture fx;
    QStringList titles;
    for (int i = 0; i < titled; ++i) {
        titles << QStringLiteral("Reise %1").arg(i + 1, 2, 10, QLatin1Char('0'));
        fx.addTrip(titles.last(), QStringLiteral("2024-01-10"), QStringLiteral("2024-01-11"));
    }
    for (int i = 0; i < untitled; ++i)
        fx.exec(QStringLiteral("INSERT INTO tblTravelCostReisen (Abreise, Geschaeftlich) VALUES ('2024-02-01', -1)"));
    fx.addTrip(QStringLiteral("Urlaub"), QStringLiteral("2024-03-10"), QStringLiteral("2024-03-11"), false);
    Form* form = fx.openForm(1);
    auto* trips = ctl<ComboBox>(form, "cboAuswTitel");
    QCOMPARE(trips->ListCount(), filledAtLoad ? titled : 0);
    // A long list's trips are not even read before the page shows.
    const db::Recordset read = ctl<DataControl>(form, "datTravelCostAuswTitel")->Recordset();
    QCOMPARE(bool(read), filledAtLoad);
    if (byKeys) {
        for (int page = 2; page <= 5; ++page)
            pressKey(findControl<SSTab>(form, QStringLiteral("SSTab1")), Qt::Key_Tab, Qt::ControlModifier);
    } else {
        showPage(*form, 5);
    }
    QCOMPARE(moduleOf(form).SSTab1()->Tab(), 5);
    QStringList shown;
    for (int i = 0; i < trips->ListCount(); ++i)
        shown << trips->List(i);
    QCOMPARE(shown, titles);
    QCOMPARE(trips->ListIndex(), -1);
    form->Unload();
}

// A long trip list left for its page is read when the page first shows:
// trips added, removed or turned private after the form loaded are as the
// database has them then, and the other kind reads its own trips.
void TestTravelForm::reportTripListWaitingTakesInChangedData()
{
    TravelFixture fx;
    QStringList titles;
    for (int i = 0; i < 41; ++i) {
        titles << QStringLiteral("Reise %1").arg(i + 1, 2, 10, QLatin1Char('0'));
        fx.addTrip(titles.last(), QStringLiteral("2024-01-10"), QStringLiteral("2024-01-11"));
    }
    fx.addTrip(QStringLiteral("Urlaub"), QStringLiteral("2024-03-10"), QStringLiteral("2024-03-11"), false);
    Form* form = fx.openForm(1);
    auto* trips = ctl<ComboBox>(form, "cboAuswTitel");
    QCOMPARE(trips->ListCount(), 0);
    auto entries = [trips] {
        QStringList shown;
        for (int i = 0; i < trips->ListCount(); ++i)
            shown << trips->List(i);
        return shown;
    };

    // Through another connection before the page shows; a move on the form between.
    fx.addTrip(QStringLiteral("Zuletzt"), QStringLiteral("2024-05-10"), QStringLiteral("2024-05-11"));
    fx.addTrip(QStringLiteral("Nachzügler"), QStringLiteral("2024-06-10"), QStringLiteral("2024-06-11"));
    fx.exec(QStringLiteral("DELETE FROM tblTravelCostReisen WHERE Titel = 'Reise 30'"));
    fx.exec(QStringLiteral("UPDATE tblTravelCostReisen SET Geschaeftlich = 0 WHERE Titel = 'Reise 31'"));
    click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    QCOMPARE(trips->ListCount(), 0);
    showPage(*form, 5);
    QStringList business = titles;
    business.removeAll(QStringLiteral("Reise 30"));
    business.removeAll(QStringLiteral("Reise 31"));
    business << QStringLiteral("Zuletzt") << QStringLiteral("Nachzügler");
    QCOMPARE(entries(), business);
    QCOMPARE(trips->ListIndex(), -1);
    click(ctl<QRadioButton>(form, "optKostenGeschaeftlich_1"));
    QCOMPARE(entries(), (QStringList{"Reise 31", "Urlaub"}));
    click(ctl<QRadioButton>(form, "optKostenGeschaeftlich_0"));
    QCOMPARE(entries(), business);
    form->Unload();
}

// Data changed since the report lists were read reaches them: a title typed
// on the form, a trip and a trip kind, destination and purpose added by
// another connection, and a trip turned private.
void TestTravelForm::reportListsTakeInChangedData()
{
    TravelFixture fx;
    fx.addTrip(QStringLiteral("Erste"), QStringLiteral("2024-01-10"), QStringLiteral("2024-01-11"));
    fx.addTrip(QStringLiteral("Zweite"), QStringLiteral("2024-02-10"), QStringLiteral("2024-02-11"));
    Form* form = fx.openForm(1);
    auto* trips = ctl<ComboBox>(form, "cboAuswTitel");
    auto entries = [](const ComboBox* list) {
        QStringList shown;
        for (int i = 0; i < list->ListCount(); ++i)
            shown << list->List(i);
        return shown;
    };
    typeInto(ctl<QLineEdit>(form, "txtDefaultFeld"), QStringLiteral("Messe"));
    click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    showPage(*form, 5);
    QCOMPARE(entries(trips), (QStringList{"Messe", "Zweite"}));

    // Through another connection, while the page shows; the next move takes them in.
    fx.addTrip(QStringLiteral("Dritte"), QStringLiteral("2024-03-10"), QStringLiteral("2024-03-11"));
    fx.exec(QStringLiteral("UPDATE tblTravelCostReisen SET Geschaeftlich = 0 WHERE Titel = 'Zweite'"));
    click(ctl<QPushButton>(form, "sftBtnMovePrev"));
    QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Messe"));
    QCOMPARE(entries(trips), (QStringList{"Messe", "Dritte"}));
    click(ctl<QRadioButton>(form, "optKostenGeschaeftlich_1"));
    QCOMPARE(entries(trips), (QStringList{"Zweite"}));
    click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    QCOMPARE(entries(trips), (QStringList{"Zweite"}));   // still the private trips
    click(ctl<QRadioButton>(form, "optKostenGeschaeftlich_0"));
    QCOMPARE(entries(trips), (QStringList{"Messe", "Dritte"}));
    form->Unload();

    // A kind, a destination and a purpose added to their tables reach the
    // lists of a form opened afterwards.
    fx.exec(QStringLiteral("INSERT INTO tblTravelCostReiseArt (ReiseArt) VALUES ('Klausurtagung')"));
    fx.exec(QStringLiteral("INSERT INTO tblTravelCostReiseziel (Reiseziel) VALUES ('Lissabon')"));
    fx.exec(QStringLiteral("INSERT INTO tblTravelCostReisezweck (Reisezweck) VALUES ('Schulung')"));
    form = fx.openForm(5);
    QVERIFY(entries(ctl<ComboBox>(form, "cboAuswReiseart")).contains(QStringLiteral("Klausurtagung")));
    QVERIFY(entries(ctl<ComboBox>(form, "cboAuswReiseziel")).contains(QStringLiteral("Lissabon")));
    QVERIFY(entries(ctl<ComboBox>(form, "cboAuswReisezweck")).contains(QStringLiteral("Schulung")));
    fx.dialogs().verifyDone();
    form->Unload();
}

// The hidden trip list, shown as on a form that offers it: a trip kind
// chosen, the header sort in both directions, the date range and its check.
void TestTravelForm::selectionAndSort()
{
    TravelFixture fx;
    const QVariant kind = fx.value(QStringLiteral("SELECT min(ReiseArtID) FROM tblTravelCostReiseArt"));
    const QString kindText =
        fx.value(QStringLiteral("SELECT ReiseArt FROM tblTravelCostReiseArt WHERE ReiseArtID = %1").arg(kind.toInt()))
            .toString();
    fx.addTrip(QStringLiteral("Berlin"), QStringLiteral("2024-01-10"), QStringLiteral("2024-01-11"), true,
               QStringLiteral("ReiseArtID"), kind.toString());
    fx.addTrip(QStringLiteral("Aachen"), QStringLiteral("2024-02-10"), QStringLiteral("2024-02-11"), true,
               QStringLiteral("ReiseArtID"), kind.toString());
    fx.addTrip(QStringLiteral("Celle"), QStringLiteral("2024-03-10"), QStringLiteral("2024-03-11"));
    Form* form = fx.openForm();
    moduleOf(form).SSTab1()->setTabVisible(0, true);
    moduleOf(form).SSTab1()->setTab(0);
    // The statement the shown rows were read with: its parameters name the
    // choices that restrict them.
    auto shownSql = [&] { return moduleOf(form).datPando()->Recordset().SQL(); };
    auto titles = [&] {
        QStringList shown;
        db::Recordset rs = moduleOf(form).datPando()->Recordset().Clone();
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            shown << rs.value(QStringLiteral("Titel")).toString();
        return shown.join(QLatin1Char(' '));
    };

    // A "!" with one date missing asks for it and changes nothing.
    typeInto(ctl<QLineEdit>(form, "txtVon"), QStringLiteral("01.01.2024"));
    fx.dialogs().answerMsgBox(Msg::OK);
    click(ctl<QPushButton>(form, "cmdFindDate"));
    QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Bitte Datum angeben."));
    QCOMPARE(moduleOf(form).datPando()->Recordset().RecordCount(), 3);

    typeInto(ctl<QLineEdit>(form, "txtBis"), QStringLiteral("29.02.2024"));
    click(ctl<QPushButton>(form, "cmdFindDate"));
    QCOMPARE(moduleOf(form).datPando()->Recordset().RecordCount(), 2);
    QVERIFY(!titles().contains(QStringLiteral("Celle")));   // the March trip is outside the range
    QVERIFY(shownSql().contains(QStringLiteral("SelectedParameterID1")));

    // A trip kind after the date range: the dates and their pair go; the
    // sort keeps the kind.
    chooseItem(findControl<ComboBox>(form, QStringLiteral("cboAuswahlReiseArt")), kindText);
    QVERIFY(ctl<QLineEdit>(form, "txtVon")->text().isEmpty());
    QVERIFY(!ctl<QCheckBox>(form, "chkAuswahlAlle")->isChecked());
    QCOMPARE(moduleOf(form).datPando()->Recordset().RecordCount(), 2);
    QVERIFY(!titles().contains(QStringLiteral("Celle")));   // the trip of no kind
    QVERIFY(shownSql().contains(QStringLiteral("SelectedParameterID")));
    QVERIFY(!shownSql().contains(QStringLiteral("SelectedParameterID1")));   // the date pair went
    clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
    QCOMPARE(titles(), QStringLiteral("Aachen Berlin"));
    clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
    QCOMPARE(titles(), QStringLiteral("Berlin Aachen"));

    click(ctl<QCheckBox>(form, "chkAuswahlAlle"));
    QCOMPARE(moduleOf(form).datPando()->Recordset().RecordCount(), 3);
    clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
    QCOMPARE(moduleOf(form).datPando()->Recordset().RecordCount(), 3);   // no choice before is left in the sort
    QVERIFY(!shownSql().contains(QStringLiteral("SelectedParameter")));
    fx.dialogs().verifyDone();
    form->Unload();
}

// The header remembers its last click when another choice is made: the new
// rows come in their query's order, and the next click on that column turns
// its direction round. The export writes the choice in that order, however
// it is sorted on the screen.
void TestTravelForm::sortOutlivesChoiceExportUnsorted()
{
    TravelFixture fx;
    const QVariant kind = fx.value(QStringLiteral("SELECT min(ReiseArtID) FROM tblTravelCostReiseArt"));
    const QString kindText =
        fx.value(QStringLiteral("SELECT ReiseArt FROM tblTravelCostReiseArt WHERE ReiseArtID = %1").arg(kind.toInt()))
            .toString();
    fx.addTrip(QStringLiteral("Berlin"), QStringLiteral("2024-01-10"), QStringLiteral("2024-01-11"), true,
               QStringLiteral("ReiseArtID"), kind.toString());
    fx.addTrip(QStringLiteral("Aachen"), QStringLiteral("2024-02-10"), QStringLiteral("2024-02-11"), true,
               QStringLiteral("ReiseArtID"), kind.toString());
    fx.addTrip(QStringLiteral("Celle"), QStringLiteral("2024-03-10"), QStringLiteral("2024-03-11"));
    Form* form = fx.openForm();
    moduleOf(form).SSTab1()->setTabVisible(0, true);
    moduleOf(form).SSTab1()->setTab(0);
    auto titles = [&] {
        QStringList shown;
        db::Recordset rs = moduleOf(form).datPando()->Recordset().Clone();
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            shown << rs.value(QStringLiteral("Titel")).toString();
        return shown;
    };

    clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
    QCOMPARE(titles(), (QStringList{"Aachen", "Berlin", "Celle"}));
    chooseItem(findControl<ComboBox>(form, QStringLiteral("cboAuswahlReiseArt")), kindText);
    const QStringList unsorted = titles();
    QCOMPARE(unsorted.size(), 2);
    clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
    QCOMPARE(titles(), (QStringList{"Berlin", "Aachen"}));   // the second click on "Titel": descending
    if (titles() == unsorted)
        clickHeader(ctl<DBGrid>(form, "dbgrdUebersicht"), 0);
    QVERIFY(titles() != unsorted);

    const QString target = fx.programFolder() + QStringLiteral("/reisen.csv");
    fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& dialog) {
        clickCell(findControl<QListWidget>(&dialog, QStringLiteral("lstTypes")), 12);   // text
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdOK")));
    });
    fx.dialogs().chooseFile(target).answerMsgBox(Msg::OK);
    {
        // The form stays through a close while the trips are written.
        const ExportWatch watch(form, basVelunda::ExportProgress::SetFinishingStarts);
        click(ctl<QPushButton>(form, "cmdExportRecordset"));
        CheckExportHeld(watch, form, true);
    }
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(!text.contains(QStringLiteral("Celle")));
    QVERIFY(text.indexOf(unsorted.first()) >= 0);
    QVERIFY(text.indexOf(unsorted.first()) < text.indexOf(unsorted.last()));
    fx.dialogs().verifyDone();
    form->Unload();
}

// The table editor gets the chosen table's key; the trip archives are not
// part of this version and say so.
void TestTravelForm::tablesAndArchives()
{
    TravelFixture fx;
    travelcost::RegisterForms();
    const qint64 trip = fx.addTrip(QStringLiteral("Ulm"), QStringLiteral("2024-01-10"), QStringLiteral("2024-01-11"));
    Form* form = fx.openForm(4);
    // The archive buttons open the shown trip's own archives, registered by
    // the media forms (tested there); no message comes between.
    QStringList opened;
    const QStringList archives{QStringLiteral("frmTravelCostBildArchiv"), QStringLiteral("frmTravelCostVideoArchiv")};
    for (const QString& name : archives) {
        QVERIFY(!basVelunda::IsFormRegistered(name));   // no stand-in of the module's own
        basVelunda::RegisterRecordWindow(name, [&opened, name](ModuleForm& parent) {
            opened << name + QLatin1Char(' ') + parent.datPando()->Recordset().value(QStringLiteral("ReiseID")).toString();
        });
    }
    click(ctl<QPushButton>(form, "cmdBildarchiv"));
    click(ctl<QPushButton>(form, "cmdVideoArchiv"));
    for (const QString& name : archives)
        basVelunda::RegisterRecordWindow(name, {});
    QCOMPARE(opened, (QStringList{archives[0] + QLatin1Char(' ') + QString::number(trip),
                                  archives[1] + QLatin1Char(' ') + QString::number(trip)}));
    QVERIFY(fx.dialogs().shown().isEmpty());

    showPage(*form, 3);
    click(ctl<QRadioButton>(form, "optTabellenVerwaltung_12"));
    // A stand-in editor: the tools are not part of this test program.
    QString key;
    StandInWindow(QStringLiteral("frmTabellenEditor"),
                  [&key](const basVelunda::FormRequest& request) { key = TableEditorKeyOf(request); });
    fx.dialogs().handleForm(QStringLiteral("frmTabellenEditor"), [](QWidget& editor) { editor.close(); });
    QPointer<QWidget> alive(form);
    click(ctl<QPushButton>(form, "cmdTabellenEditor"));
    QCOMPARE(key,
             QStringLiteral("qryLaenderAttribute_WaehrungFaktor Waehrung RK Faktor Währung"));
    // Closing the editor closes the trip form as well.
    QVERIFY(!alive || !alive->isVisible());
}

// Without any trip, a key in the notes or title opens the hint and types
// nothing; the archive buttons answer with the hint as well.
void TestTravelForm::emptyModuleAnswersWithTheHint()
{
    TravelFixture fx;
    fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // the form opens on an empty overview
    Form* form = fx.openForm();
    auto closeHint = [](QWidget& hint) { click(findControl<QPushButton>(&hint, QStringLiteral("cmdExit"))); };
    fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), closeHint);
    typeInto(ctl<QPlainTextEdit>(form, "txtDetailsNotizen"), QStringLiteral("x"));
    QVERIFY(ctl<QPlainTextEdit>(form, "txtDetailsNotizen")->toPlainText().isEmpty());
    showPage(*form, 4);
    fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), closeHint);
    click(ctl<QPushButton>(form, "cmdBildarchiv"));
    fx.dialogs().verifyDone();
    // Pictures dropped on the tabs have no trip to go to: the hint, no link.
    const QString picture = fx.programFolder() + QStringLiteral("/a.png");
    QVERIFY(QImage(4, 3, QImage::Format_RGB32).save(picture, "PNG"));
    fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), closeHint);
    emit moduleOf(form).SSTab1()->OLEDragDrop({picture});
    fx.dialogs().verifyDone();
    QCOMPARE(fx.count(QStringLiteral("tblParentBildArchivTravelCost")), 0);
    QCOMPARE(fx.count(QStringLiteral("tblTravelCostReisen")), 0);
    form->Unload();
}

void TestTravelForm::advanceBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << QStringLiteral("0") << QString();
    QTest::newRow("whole number") << QStringLiteral("12") << QStringLiteral("12,00") << QString();
    QTest::newRow("no number") << QStringLiteral("1-2") << QStringLiteral("250,00")
                               << QStringLiteral("Ungültigen Währungswert eingegeben: 1-2\rGeben Sie im Feld „Erhaltener Vorschuß“ "
                                                 "einen Betrag ein, z.B. 12,50.");
}

// The advance is checked when it is left: blank becomes 0, a number is
// written with two decimals, anything else is refused and the old text
// comes back.
void TestTravelForm::advanceBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    TravelFixture fx;
    fx.addTrip(QStringLiteral("Vorschuss"), QStringLiteral("2024-01-10"), QStringLiteral("2024-01-11"), true,
               QStringLiteral("Vorschuss"), QStringLiteral("250"));
    Form* form = fx.openForm(2);
    QCOMPARE(ctl<QLineEdit>(form, "txtKostenVorschuss")->text(), QStringLiteral("250,00"));
    if (!message.isEmpty())
        fx.dialogs().answerMsgBox(Msg::OK);
    typeInto(ctl<QLineEdit>(form, "txtKostenVorschuss"), typed);
    if (typed.isEmpty())
        pressKey(ctl<QLineEdit>(form, "txtKostenVorschuss"), Qt::Key_Backspace);
    pressKey(ctl<QLineEdit>(form, "txtKostenVorschuss"), Qt::Key_Tab);
    fx.dialogs().verifyDone();
    QCOMPARE(ctl<QLineEdit>(form, "txtKostenVorschuss")->text(), shown);
    if (!message.isEmpty())
        QCOMPARE(fx.dialogs().texts().last(), message);
    form->Unload();
}

// The mileage and overnight allowances show their rates in the amount
// format, in the box and in the list.
void TestTravelForm::allowancesShownAsAmounts()
{
    TravelFixture fx;
    fx.addTrip(QStringLiteral("Pauschalen"), QStringLiteral("2024-01-10"), QStringLiteral("2024-01-11"), true,
               QStringLiteral("KmGeldPauschID, UebernachtPauschID"),
               QStringLiteral("(SELECT KmGeldPauschID FROM tblTravelCostKmGeldPausch WHERE KmGeldPausch = 0.3), "
                              "(SELECT UebernachtPauschID FROM tblTravelCostUebernachtPausch WHERE UebernachtPausch = 20)"));
    Form* form = fx.openForm(2);
    QCOMPARE(ctl<DBCombo>(form, "cboKostenKmGeldPausch")->currentText(), QStringLiteral("0,30"));
    QCOMPARE(ctl<DBCombo>(form, "cboKostenUebernachtPausch")->currentText(), QStringLiteral("20,00"));
    QVERIFY(ctl<DBCombo>(form, "cboKostenKmGeldPausch")->findText(QStringLiteral("0,20")) >= 0);
    chooseItem(ctl<DBCombo>(form, "cboKostenKmGeldPausch"), QStringLiteral("0,20"));
    QCOMPARE(ctl<DBCombo>(form, "cboKostenKmGeldPausch")->currentText(), QStringLiteral("0,20"));
    form->Unload();
}

// The toolbar's new-entry request: the form opens on a new trip titled
// "Neueintrag" with its title selected, and the request is used up.
void TestTravelForm::pendingNewEntry()
{
    TravelFixture fx;
    fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // the form opens on an empty overview
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::NewRecord);
    Form* form = fx.openForm();
    QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None);
    QCOMPARE(fx.count(QStringLiteral("tblTravelCostReisen")), 1);
    QCOMPARE(moduleOf(form).SSTab1()->Tab(), 1);
    QCOMPARE(moduleOf(form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
    QCOMPARE(moduleOf(form).txtDefaultFeld()->selectedText(), QStringLiteral("Neueintrag"));
    form->Unload();
}

// The size the form opens with holds on every page and after the activation
// a closing dialog brings; every page's content fits it.
void TestTravelForm::sizeHoldsOnEveryPage()
{
    TravelFixture fx;
    fx.addTrip(QStringLiteral("Versicherungsgesellschaft Musterstadt"), QStringLiteral("2024-01-10"), QStringLiteral("2024-01-11"));
    Form* form = fx.openForm(1);
    const QStringList found = pagesizes::PagesAndActivation(form, *form);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    form->Unload();
}

// No text on any page is cut, a twelve-digit total in the trip list included.
void TestTravelForm::noTextCut()
{
    TravelFixture fx;
    fx.addTrip(QStringLiteral("Kundenbesuch München"), QStringLiteral("2024-01-10"),
               QStringLiteral("2024-01-11"), true, QStringLiteral("tempKosten"), QStringLiteral("999999999999.99"));
    Form* form = fx.openForm(1);
    moduleOf(form).SSTab1()->setTabVisible(0, true);   // the trip list, as the overview shows it
    const QStringList cut = textfit::CutTextsOnEveryPage(form);
    form->Unload();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}
