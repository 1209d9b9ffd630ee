/*
 * Drives the cash book window through its buttons, drop area and report page, then checks the
 * result in the voucher table, the status bar and the recorded sound and shell calls. The usual
 * sequence is to add vouchers, open the overview, open the cash book on a page, queue the dialog
 * answers, and only then click. Answers must be queued first because the click itself brings up
 * the file dialog or message box. pathOf reads a voucher column back, and makeFile supplies a real
 * file to choose or drop.
 */
#include "tst_cashbook.h"
#include "RequestsOf.h"

#include "CashbookFixture.h"


#include "services/kit/FormRegistry.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/report/ReportControl.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/StatusBar.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// The query has no WHERE clause, so the result is meaningful only while tblBeleg holds one
// voucher. IFNULL turns a missing path into an empty text, which compares equal to QString(). The
// column name is pasted into the SQL, so it must be a real column of the table.
QString pathOf(CashbookFixture& f, const char* field)
{
    return f.value(QStringLiteral("SELECT IFNULL(%1, '') FROM tblBeleg").arg(QLatin1String(field))).toString();
}

// Writes PNG data whatever the name says, so "kommentar.wav" also holds a picture. That is enough
// for the sound test, which compares the path handed to the recorded sound call.
QString makeFile(CashbookFixture& f, const QString& name)
{
    // A real picture: a dropped file is stored only when it opens as one.
    const QString path = f.programFolder() + QLatin1Char('/') + name;
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(path, "PNG");
    return path;
}

} // namespace

void CashbookTest::pictureChosenStoredAndCancelAsks()
{
    CashbookFixture f;
    f.addVoucher(1, 10, QDate(2024, 1, 1));
    f.openOverview();
    const KasseForm form = f.openKasse(4);
    // The voucher starts without a picture, so the show button must be off. This is the state that
    // the last step has to reach again.
    QVERIFY(!findControl<QPushButton>(form, QStringLiteral("cmdZeigeBild"))->isEnabled());
    // Cancelling without a picture changes nothing and asks nothing.
    f.dialogs().cancelFileDialog();
    click(findControl<QPushButton>(form, QStringLiteral("cmdBildvonPlatte")));
    QCOMPARE(pathOf(f, "PfadZumBild"), QString());

    // With a file chosen, the path is stored exactly as given and the file stays where it is. Both
    // the show and the print button come on.
    const QString picture = makeFile(f, QStringLiteral("beleg.png"));
    f.dialogs().chooseFile(picture);
    click(findControl<QPushButton>(form, QStringLiteral("cmdBildvonPlatte")));
    QCOMPARE(pathOf(f, "PfadZumBild"), picture);
    QVERIFY(QFile::exists(picture));
    QVERIFY(findControl<QPushButton>(form, QStringLiteral("cmdZeigeBild"))->isEnabled());
    QVERIFY(findControl<QPushButton>(form, QStringLiteral("cmdDruckeBild"))->isEnabled());

    // Cancelling now means something different from the first cancel, because there is a picture
    // to lose. The question follows the file dialog, so the two answers are queued in that order.
    // No keeps the path, while Yes in the next step empties it.
    f.dialogs().cancelFileDialog().answerMsgBox(Msg::No);
    click(findControl<QPushButton>(form, QStringLiteral("cmdBildvonPlatte")));
    QCOMPARE(f.dialogs().shown().last().text,
             QStringLiteral("Sie haben nichts ausgewählt. Soll der bisherige Eintrag entfernt werden ?"));
    QCOMPARE(pathOf(f, "PfadZumBild"), picture);
    f.dialogs().cancelFileDialog().answerMsgBox(Msg::Yes);
    click(findControl<QPushButton>(form, QStringLiteral("cmdBildvonPlatte")));
    QCOMPARE(pathOf(f, "PfadZumBild"), QString());
    QVERIFY(!findControl<QPushButton>(form, QStringLiteral("cmdZeigeBild"))->isEnabled());   // no picture left to show
    form->Unload();
}

void CashbookTest::soundCancelKeepsCommentUnlessConfirmed()
{
    CashbookFixture f;
    f.addVoucher(1, 10, QDate(2024, 1, 1));
    f.openOverview();
    const KasseForm form = f.openKasse(4);
    const QString wave = makeFile(f, QStringLiteral("kommentar.wav"));
    f.dialogs().chooseFile(wave);
    click(findControl<QPushButton>(form, QStringLiteral("cmdKlangVonPlatte")));
    QCOMPARE(pathOf(f, "PfadZurWav"), wave);
    QVERIFY(findControl<QPushButton>(form, QStringLiteral("cmdKlangAbspielen"))->isEnabled());
    // The fixture records the playback, so one click must leave exactly one call carrying the
    // stored path.
    click(findControl<QPushButton>(form, QStringLiteral("cmdKlangAbspielen")));
    QCOMPARE(f.sound().calls.size(), 1);
    QCOMPARE(f.sound().calls[0].path, wave);

    // A cancelled choice keeps the comment unless the user says to remove it.
    f.dialogs().cancelFileDialog().answerMsgBox(Msg::No);
    click(findControl<QPushButton>(form, QStringLiteral("cmdKlangVonPlatte")));
    QCOMPARE(pathOf(f, "PfadZurWav"), wave);
    f.dialogs().cancelFileDialog().answerMsgBox(Msg::Yes);
    click(findControl<QPushButton>(form, QStringLiteral("cmdKlangVonPlatte")));
    QCOMPARE(pathOf(f, "PfadZurWav"), QString());
    QVERIFY(!findControl<QPushButton>(form, QStringLiteral("cmdKlangAbspielen"))->isEnabled());

    // The recorder and an unset scanner.
    click(findControl<QPushButton>(form, QStringLiteral("cmdKlangAufnehmen")));
    // Starting the recorder is the first shell call. The scanner click after it leaves the count
    // at 1, because no scanner program is stored yet and nothing is started.
    QCOMPARE(f.shell().calls.size(), 1);
    QCOMPARE(f.shell().calls.first().target, QStringLiteral("Sndrec32.exe"));
    click(findControl<QPushButton>(form, QStringLiteral("cmdBildVomScanner")));
    QCOMPARE(f.shell().calls.size(), 1);
    // The setting has blanks around it and a switch behind the program name. The recorded target
    // must be "scanprog" alone, so the outer blanks are trimmed and the text is split at the blank
    // before "--gross".
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("ExternalApps"), QStringLiteral("PathToScannerApp"),
                          QStringLiteral("  scanprog --gross "));
    click(findControl<QPushButton>(form, QStringLiteral("cmdBildVomScanner")));
    QCOMPARE(f.shell().calls.size(), 2);
    QCOMPARE(f.shell().calls.last().target, QStringLiteral("scanprog"));
    form->Unload();
}

void CashbookTest::droppedPictureAsksFirst()
{
    CashbookFixture f;
    f.addVoucher(1, 10, QDate(2024, 1, 1));
    f.openOverview();
    const KasseForm form = f.openKasse(4);
    const QString first = makeFile(f, QStringLiteral("a.png"));
    const QString second = makeFile(f, QStringLiteral("b.png"));
    // A drop raises two boxes: the question whether to take the picture, then a closing message.
    // After No the path stays empty and the status bar says that nothing was added.
    f.dialogs().answerMsgBox(Msg::No).answerMsgBox(Msg::OK);
    emit form.module->SSTab1()->OLEDragDrop({first});
    QCOMPARE(pathOf(f, "PfadZumBild"), QString());
    QCOMPARE(f.main->statusBar->Panels(1).Text(), QStringLiteral("Es wurde kein Bild zugefügt."));
    f.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
    // Three files are dropped but a voucher holds one picture, so the first in the list wins. The
    // first drop showed boxes 0 and 1, which makes box 2 the question of this drop, and that
    // question must mention the limit of one picture.
    emit form.module->SSTab1()->OLEDragDrop({first, second, second});
    QVERIFY(f.dialogs().shown().at(2).text.contains(QStringLiteral("nur 1 Bild")));
    QCOMPARE(pathOf(f, "PfadZumBild"), first);
    QCOMPARE(f.main->statusBar->Panels(1).Text(), QStringLiteral("Es wurde 1 Bild zugefügt."));
    QVERIFY(findControl<QPushButton>(form, QStringLiteral("cmdZeigeBild"))->isEnabled());
    form->Unload();
}

void CashbookTest::tableEditorKeyAndClose()
{
    CashbookFixture f;
    f.addVoucher(1, 10, QDate(2024, 1, 1));
    f.openOverview();
    const KasseForm form = f.openKasse(3);
    QPointer<QWidget> alive = form.window;
    click(form.ctl<QRadioButton>("optTabellenVerwaltung_2"));
    // A stand-in editor that only notes the list it was asked for.
    QString key;
    // Returning nullptr opens no editor window. The key is captured by reference, so this factory
    // may be called only while the local variable exists.
    basVelunda::RegisterForm(QStringLiteral("frmTabellenEditor"),
                             [&key](OverviewSource&, const basVelunda::FormRequest& request) -> QWidget* {
                                 key = TableEditorKeyOf(request);
                                 return nullptr;
                             });
    click(form.ctl("cmdTabellenEditor"));
    // Registering the name again replaces the factory above, so no later opening can write to the
    // key after this function has returned.
    basVelunda::RegisterForm(QStringLiteral("frmTabellenEditor"), basVelunda::RequestFormFactory());
    // The chosen option decides which list the editor is asked for. The cash book closes itself
    // when it opens the editor, so the test has no window of its own left to unload.
    QCOMPARE(key, QStringLiteral("tblKonten Konto"));
    QVERIFY(!form->IsLoaded());
    f.dialogs().clear();
}

void CashbookTest::reportRunsToFileWithFormula()
{
    CashbookFixture f;
    // Both vouchers are expenses on the same account and differ in year and amount. Only the date
    // range can therefore keep the 99 of 2002 out of the file.
    f.addVoucher(1, 10, QDate(2001, 3, 1), 3);
    f.addVoucher(1, 99, QDate(2002, 3, 1), 3);
    // The report reads its template from the rpt folder below the program folder, so the file has
    // to be there before the preview is started.
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/kass_chart_ausg.rpt"),
                        f.programFolder() + QStringLiteral("/rpt/kass_chart_ausg.rpt")));
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
    f.openOverview();
    const KasseForm form = f.openKasse(5);
    // The control comes from a static accessor and not from the fixture, so the file destination
    // set here would outlast this test. It is put back to the window at the end.
    report::ReportControl& rep = ReportLaunch::MainControl();
    const QString out = f.programFolder() + QStringLiteral("/liste.csv");
    rep.setDestination(report::ReportControl::ToFile);
    rep.setPrintFileType(report::ReportControl::CommaSeparated);
    rep.setPrintFileName(out);
    click(form.ctl<QRadioButton>("optListeNummer_7"));
    chooseItem(form.ctl<ComboBox>("cboReportKonto"), QStringLiteral("Bargeld"));
    typeInto(form.ctl<QLineEdit>("txtReportFROM"), QStringLiteral("31.12.2001"));
    typeInto(form.ctl<QLineEdit>("txtReportTo"), QStringLiteral("1.1.2001"));
    click(form.ctl("cmdDruckVorschau"));
    // The range was given backwards: the boxes are exchanged.
    QCOMPARE(form.ctl<QLineEdit>("txtReportFROM")->text(), QStringLiteral("1.1.2001"));
    // List 7 puts its own condition on the voucher type first, then come the account and the two
    // dates, joined by AND. The dates appear in ascending order although they were typed as
    // 31.12.2001 to 1.1.2001.
    QCOMPARE(rep.SelectionFormula(),
             QStringLiteral("{qryBeleg_RPT.BelegTyp} = 1 AND {qryBeleg_RPT.Konto}='Bargeld' AND "
                            "{qryBeleg_RPT.Belegdatum} >= Date (2001,1,1) AND "
                            "{qryBeleg_RPT.Belegdatum} <= Date (2001,12,31)"));
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString rows = QString::fromUtf8(written.readAll());
    // The search covers the whole file, so no other value in it may contain the digits 99. The
    // voucher inside the range has the amount 10 for that reason to hold.
    QVERIFY(!rows.contains(QStringLiteral("99")));
    rep.setDestination(report::ReportControl::ToWindow);
    form->Unload();
}

void CashbookTest::deleteShownVouchersOnly()
{
    CashbookFixture f;
    // One voucher lies on account 1 and two on account 2, so deleting what the filter shows must
    // remove two and leave one.
    f.addVoucher(1, 10, QDate(2024, 1, 1), 1);
    f.addVoucher(1, 20, QDate(2024, 1, 2), 2);
    f.addVoucher(1, 30, QDate(2024, 1, 3), 2);
    f.openOverview();
    const KasseForm form = f.openKasse();
    form.module->SSTab1()->setTabVisible(0, true);
    form.module->SSTab1()->setTab(0);
    chooseItem(form.ctl<ComboBox>("cboAuswahlKonten"), QStringLiteral("Sparkonto"));
    // The first click is answered with No and must leave all three vouchers. A second box follows
    // in either case, hence the extra OK.
    f.dialogs().answerMsgBox(Msg::No).answerMsgBox(Msg::OK);
    click(form.ctl("cmdKillRecordset"));
    QCOMPARE(f.count(QStringLiteral("tblBeleg")), 3);
    f.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
    click(form.ctl("cmdKillRecordset"));
    // The message counts the deleted rows. The remaining account numbers join to "1", which proves
    // that the voucher hidden by the filter survived, and the form's own recordset is empty
    // afterwards.
    QCOMPARE(f.dialogs().shown().last().text, QStringLiteral("Es wurden 2 Einträge gelöscht."));
    QCOMPARE(f.value(QStringLiteral("SELECT GROUP_CONCAT(KontoID) FROM tblBeleg")).toString(), QStringLiteral("1"));
    QCOMPARE(form.module->datPando()->Recordset().RecordCount(), 0);
    form->Unload();
}
