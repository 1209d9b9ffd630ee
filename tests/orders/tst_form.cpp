#include "tst_orders.h"
#include "RequestsOf.h"

#include "OrdersFixture.h"
#include "UiDriver.h"

#include "app/basStartup.h"
#include "app/frmMain.h"

#include "launch/FormOpeners.h"

#include "services/kit/ActivationCommand.h"
#include "services/kit/SelectionPage.h"
#include "services/settings/basConstants.h"

#include "platform/instance/Instance.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

namespace {

void showPage(QWidget& form, int page)
{
    SSTab* tabs = module(form).SSTab1();
    tabs->setTabVisible(page, true);   // page 0 is hidden from the user
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
}

// A stand-in for a window the form opens by name: it records the hand-over
// value when it is made and closes when shown.
void standInTool(const QString& name, std::function<void(const basVelunda::FormRequest&)> made = {})
{
    StandInWindow(name, std::move(made));
}

QStringList shownTitles(QWidget& form)
{
    QStringList titles;
    db::Recordset rs = module(form).datPando()->Recordset().Clone();
    if (rs.IsBOF() && rs.IsEOF())
        return titles;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        titles << rs.value(QStringLiteral("Bezeichnung")).toString();
    return titles;
}

// Files dropped on the middle of the widget, as a file manager drops them.
void dropFiles(QWidget* target, const QStringList& files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    const QPointF at = QPointF(target->rect().center());
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

QString typeId(const char* type)
{
    return QStringLiteral("(SELECT TypID FROM tblAuktionsTyp WHERE Typ = '%1')").arg(QString::fromUtf8(type));
}

} // namespace

// A user's day with the orders: an order edited and stored by moving on, a
// new order typed in, a selection by type, a header sort, the shown orders
// exported and deleted, and the order list into a file; the rows checked
// after each step.
void TestOrderForm::usersPath()
{
    OrdersFixture fx;
    OrdersFixture::setting("DoNotShowPrintHintHint", QStringLiteral("1"));
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/Aukt_alle.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/Aukt_alle.rpt")));
    const qint64 lamp = fx.addOrder(QStringLiteral("Lampe"), QStringLiteral("TypID"), typeId("Auktion"));
    fx.addOrder(QStringLiteral("Zelt"), QStringLiteral("TypID"), typeId("Anfrage"));
    fx.addProvider(QStringLiteral("Gartenwelt"));
    const QString exported = fx.programFolder() + QStringLiteral("/anfragen.txt");
    auto sql = [&](const QString& text) { return fx.text(text); };

    fx.onForm(1, [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Bestellungen / Anfragen / Auktionen"));
        QCOMPARE(module(form).SSTab1()->Tab(), 1);
        QVERIFY(!module(form).SSTab1()->TabVisible(0));
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Lampe"));
        QCOMPARE(findControl<DBCombo>(&form, QStringLiteral("cboTyp"))->currentText(), QStringLiteral("Auktion"));

        // 1. A transaction number and a provider; moving on stores them.
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtVorgangsnummer")), QStringLiteral("V-1"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboAnbieter")), QStringLiteral("Gartenwelt"));
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Zelt"));
        QCOMPARE(sql(QStringLiteral("SELECT Vorgangsnummer || '/' || Anbieter FROM qryAuktionen WHERE AuktionID = %1")
                         .arg(lamp)),
                 QStringLiteral("V-1/Gartenwelt"));

        // 2. A new order, named by typing over "Neueintrag".
        click(ctl<QPushButton>(form, "sftBtnNew"));
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        typeInto(module(form).txtDefaultFeld(), QStringLiteral("Ärmelschoner"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboTyp")), QStringLiteral("Anfrage"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtBetrag")), QStringLiteral("12,5"));
        typeInto(findControl<QWidget>(&form, QStringLiteral("cboZahlungsbedingungen")), QStringLiteral("30 Tage netto"));
        click(ctl<QPushButton>(form, "sftBtnMovePrev"));
        QCOMPARE(sql(QStringLiteral("SELECT Typ || '/' || Betrag || '/' || Zahlungsbedingungen FROM qryAuktionen "
                                    "WHERE Bezeichnung = 'Ärmelschoner'")),
                 QStringLiteral("Anfrage/12.5/30 Tage netto"));

        // 3. The enquiries, sorted by title one way and the other.
        showPage(form, 0);
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlTyp")), QStringLiteral("Anfrage"));
        QVERIFY(!findControl<QCheckBox>(&form, QStringLiteral("chkAuswahlAlle"))->isChecked());
        QCOMPARE(shownTitles(form), (QStringList{QStringLiteral("Ärmelschoner"), QStringLiteral("Zelt")}));
        auto* grid = findControl<DBGrid>(&form, QStringLiteral("dbgrdUebersicht"));
        clickHeader(grid, 0);
        QCOMPARE(shownTitles(form), (QStringList{QStringLiteral("Ärmelschoner"), QStringLiteral("Zelt")}));
        clickHeader(grid, 0);
        QCOMPARE(shownTitles(form), (QStringList{QStringLiteral("Zelt"), QStringLiteral("Ärmelschoner")}));

        // 4. The shown enquiries exported as text, then deleted.
        fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& types) {
            clickCell(findControl<QListWidget>(&types, QStringLiteral("lstTypes")), 12);
            click(findControl<QPushButton>(&types, QStringLiteral("cmdOK")));
        });
        fx.dialogs().chooseFile(exported).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExportRecordset")));
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKillRecordset")));
        QCOMPARE(sql(QStringLiteral("SELECT group_concat(Bezeichnung) FROM tblAuktionen")), QStringLiteral("Lampe"));

        // 5. All orders again, and their list into a file.
        click(findControl<QCheckBox>(&form, QStringLiteral("chkAuswahlAlle")));
        QCOMPARE(shownTitles(form), QStringList{QStringLiteral("Lampe")});
        showPage(form, 5);
        report::ReportControl& rep = ReportLaunch::MainControl();
        const QString out = fx.programFolder() + QStringLiteral("/auktionen.csv");
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::CommaSeparated);
        rep.setPrintFileName(out);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
        rep.setDestination(report::ReportControl::ToWindow);
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString rows = QString::fromUtf8(written.readAll());
        QVERIFY2(rows.contains(QStringLiteral("Lampe")) && rows.contains(QStringLiteral("Gartenwelt")), qPrintable(rows));
    });
    QFile text(exported);
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(text.readAll());
    QVERIFY2(lines.contains(QStringLiteral("Ärmelschoner")) && lines.contains(QStringLiteral("Zelt"))
                 && !lines.contains(QStringLiteral("Lampe")),
             qPrintable(lines));
}

void TestOrderForm::editsKeptAfterModalWindow_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("picture viewer") << 4 << "cmdZeigeBild" << "frmLeadEdit";
    QTest::newRow("print hint") << 5 << "cmdDruckVorschau" << "frmDruckHinweis";
    QTest::newRow("link manager") << 2 << "cmdLinkManagerWirtschaft" << "frmLinkManager";
}

// What was typed into the shown order and not yet stored is still there
// when the form comes back from a modal window, and is stored afterwards.
void TestOrderForm::editsKeptAfterModalWindow()
{
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(QString, window);
    OrdersFixture fx;
    OrdersFixture::setting("DoNotShowPrintHintHint", QStringLiteral("0"));
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/Aukt_alle.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/Aukt_alle.rpt")));
    const qint64 id = fx.addOrder(QStringLiteral("Lampe"), QStringLiteral("PfadZumBild, Zahlungsmethode"),
                                  QStringLiteral("'/tmp/lampe.png', 'Überweisung'"));
    if (window != QLatin1String("frmDruckHinweis"))
        standInTool(window);
    fx.onForm(1, [&](QWidget& form) {
        // Modal as the program shows it: a tool opened from it goes over it
        // and activates it again when it closes.
        form.hide();
        form.setWindowModality(Qt::ApplicationModal);
        form.show();
        QApplication::processEvents();
        QCOMPARE(QApplication::activeModalWidget(), &form);
        typeInto(findControl<QPlainTextEdit>(&form, QStringLiteral("txtBemerkungen")), QStringLiteral("Glas fehlt"));
        typeInto(findControl<QWidget>(&form, QStringLiteral("cboZahlungsmethode")), QStringLiteral("Bar"));
        showPage(form, page);
        fx.dialogs().handleForm(window, [](QWidget& shown) { shown.close(); });
        if (window == QLatin1String("frmDruckHinweis")) {
            // The report itself goes to a file.
            report::ReportControl& rep = ReportLaunch::MainControl();
            rep.setDestination(report::ReportControl::ToFile);
            rep.setPrintFileType(report::ReportControl::CommaSeparated);
            rep.setPrintFileName(fx.programFolder() + QStringLiteral("/liste.csv"));
        }
        click(findControl<QPushButton>(&form, button));
        ReportLaunch::MainControl().setDestination(report::ReportControl::ToWindow);
        QCOMPARE(findControl<QPlainTextEdit>(&form, QStringLiteral("txtBemerkungen"))->toPlainText(),
                 QStringLiteral("Glas fehlt"));
        QCOMPARE(findControl<DBCombo>(&form, QStringLiteral("cboZahlungsmethode"))->currentText(), QStringLiteral("Bar"));
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT Bemerkungen || '/' || Zahlungsmethode FROM tblAuktionen WHERE AuktionID = %1")
                         .arg(id)),
             QStringLiteral("Glas fehlt/Bar"));
}

// A provider's turnover that is no amount: moving to the next provider is
// refused with one message naming the field; closing the form then drops
// the text with that message once more, and the stored turnover stays.
void TestOrderForm::providerTurnoverThatIsNoAmount()
{
    OrdersFixture fx;
    fx.addProvider(QStringLiteral("Baumarkt"), QStringLiteral("Umsatz"), QStringLiteral("7"));
    fx.addProvider(QStringLiteral("Gartenwelt"));
    fx.addOrder(QStringLiteral("Lampe"));
    fx.expectSkippedError(3426, QStringLiteral("DataControlBar::DataControlBar"));   // the refused move
    const QString refusal = QStringLiteral("Ungültigen Währungswert eingegeben: 1-2\rGeben Sie im Feld „Umsatz“ einen "
                                           "Betrag ein, z.B. 12,50.");
    fx.onForm(2, [&](QWidget& form) {
        auto* turnover = findControl<QLineEdit>(&form, QStringLiteral("txtUmsatz"));
        typeInto(turnover, QStringLiteral("1-2"));
        fx.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QToolButton>(findControl<QWidget>(&form, QStringLiteral("datAnbieterBar")),
                                       QStringLiteral("cmdNext")));
        QCOMPARE(fx.dialogs().texts().mid(1), QStringList{refusal});
        QCOMPARE(ctl<QLineEdit>(form, "txtAnbieter")->text(), QStringLiteral("Baumarkt"));
        QCOMPARE(turnover->text(), QStringLiteral("1-2"));
        fx.dialogs().answerMsgBox(Msg::OK);
        pressKey(turnover, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    });
    QCOMPARE(fx.dialogs().texts().mid(1),
             (QStringList{refusal, refusal + QStringLiteral("\rDer gespeicherte Wert bleibt erhalten.")}));
    QCOMPARE(fx.value(QStringLiteral("SELECT Umsatz FROM tblAuktionsAnbieter WHERE Anbieter = 'Baumarkt'")).toDouble(),
             7.0);
}

// The providers page: "Neu" adds "Neuer Anbieter" with its name selected,
// the upper "Löschen" asks and deletes the shown provider (its orders keep
// their key), the lower one deletes every shown provider.
void TestOrderForm::providers()
{
    OrdersFixture fx;
    const qint64 garden = fx.addProvider(QStringLiteral("Gartenwelt"), QStringLiteral("Umsatz"), QStringLiteral("1500"));
    fx.addOrder(QStringLiteral("Lampe"), QStringLiteral("AnbieterID"), QString::number(garden));
    auto names = [&] { return fx.text(QStringLiteral("SELECT group_concat(Anbieter) FROM "
                                                     "(SELECT Anbieter FROM tblAuktionsAnbieter ORDER BY AnbieterID)")); };
    fx.onForm(2, [&](QWidget& form) {
        auto* provider = ctl<QLineEdit>(form, "txtAnbieter");
        QCOMPARE(provider->text(), QStringLiteral("Gartenwelt"));
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtUmsatz"))->text(),
                 vb::Format(1500, QStringLiteral("Currency")));
        click(ctl<QPushButton>(form, "cmdUnternehmenNeu"));
        QCOMPARE(provider->text(), QStringLiteral("Neuer Anbieter"));
        QCOMPARE(provider->selectedText(), QStringLiteral("Neuer Anbieter"));
        QCOMPARE(names(), QStringLiteral("Gartenwelt,Neuer Anbieter"));
        QTest::keyClicks(provider, QStringLiteral("Baumarkt"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboBranche")), QStringLiteral("Handel"));
        click(ctl<QPushButton>(form, "cmdUnternehmenNeu"));   // stores the one typed before
        QCOMPARE(names(), QStringLiteral("Gartenwelt,Baumarkt,Neuer Anbieter"));
        QCOMPARE(fx.text(QStringLiteral("SELECT Branche FROM qryAuktionsAnbieter WHERE Anbieter = 'Baumarkt'")),
                 QStringLiteral("Handel"));

        fx.dialogs().answerMsgBox(Msg::No);
        click(ctl<QPushButton>(form, "cmdUnternehmenLoeschen"));
        QCOMPARE(names(), QStringLiteral("Gartenwelt,Baumarkt,Neuer Anbieter"));
        fx.dialogs().answerMsgBox(Msg::Yes);
        click(ctl<QPushButton>(form, "cmdUnternehmenLoeschen"));
        QCOMPARE(names(), QStringLiteral("Gartenwelt,Baumarkt"));
        QCOMPARE(provider->text(), QStringLiteral("Gartenwelt"));   // the first again

        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdKillAnbieterRecordset"));
        QCOMPARE(names(), QString());
        fx.dialogs().answerMsgBox(Msg::OK);
        click(ctl<QPushButton>(form, "cmdUnternehmenLoeschen"));
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Keine Eintragungen gefunden."));
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT AnbieterID || '/' || COALESCE(Anbieter, '') FROM qryAuktionen")),
             QString::number(garden) + QStringLiteral("/"));
}

// The delivery range selects by its own dates; it and the date range empty
// each other, and a missing end is refused.
void TestOrderForm::deliveryRange()
{
    OrdersFixture fx;
    fx.addOrder(QStringLiteral("Lampe"), QStringLiteral("Datum, ZielTermin"), QStringLiteral("'2026-01-05', '2026-02-10'"));
    fx.addOrder(QStringLiteral("Zelt"), QStringLiteral("Datum, ZielTermin"), QStringLiteral("'2026-02-10', '2026-03-01'"));
    fx.onForm(1, [&](QWidget& form) {
        showPage(form, 0);
        auto* from = findControl<QLineEdit>(&form, QStringLiteral("txtAuswahlLieferterminVon"));
        auto* to = findControl<QLineEdit>(&form, QStringLiteral("txtAuswahlLieferterminBis"));
        auto* dateFrom = findControl<QLineEdit>(&form, QStringLiteral("txtAuswahlVon"));
        typeInto(from, QStringLiteral("1.2.2026"));
        fx.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdLieferterminAuswahl")));
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Bitte Datum angeben."));
        QCOMPARE(QApplication::focusWidget(), to);
        QCOMPARE(shownTitles(form), (QStringList{QStringLiteral("Lampe"), QStringLiteral("Zelt")}));

        typeInto(to, QStringLiteral("15.2.2026"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdLieferterminAuswahl")));
        QCOMPARE(shownTitles(form), QStringList{QStringLiteral("Lampe")});
        QVERIFY(!findControl<QCheckBox>(&form, QStringLiteral("chkAuswahlAlle"))->isChecked());

        typeInto(dateFrom, QStringLiteral("1.2.2026"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtAuswahlBis")), QStringLiteral("28.2.2026"));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdZeitraumAuswahl")));
        QCOMPARE(shownTitles(form), QStringList{QStringLiteral("Zelt")});
        QVERIFY(from->text().isEmpty() && to->text().isEmpty());

        click(findControl<QCheckBox>(&form, QStringLiteral("chkAuswahlFaellig")));
        QVERIFY(dateFrom->text().isEmpty());
        QCOMPARE(shownTitles(form), QStringList());
    });
}

// The shown order: the picture and sound buttons follow its paths, an
// empty date shows today in its picker, and the record buttons stop at
// either end while the overview follows.
void TestOrderForm::recordDisplay()
{
    OrdersFixture fx;
    fx.addOrder(QStringLiteral("Lampe"), QStringLiteral("PfadZumBild, Faellig"), QStringLiteral("'x', '2026-04-01'"));
    fx.addOrder(QStringLiteral("Zelt"), QStringLiteral("PfadZurWav"), QStringLiteral("'/tmp/zelt.wav'"));
    fx.onForm(4, [&](QWidget& form) {
        auto* show = findControl<QPushButton>(&form, QStringLiteral("cmdZeigeBild"));
        auto* edit = findControl<QPushButton>(&form, QStringLiteral("cmdDruckeBild"));
        auto* play = findControl<QPushButton>(&form, QStringLiteral("cmdKlangAbspielen"));
        auto* due = findControl<DTPicker>(&form, QStringLiteral("DTPicker3"));
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtName2"))->text(), QStringLiteral("Lampe"));
        QVERIFY(show->isEnabled() && edit->isEnabled() && !play->isEnabled());
        QCOMPARE(due->Value().toDate(), QDate(2026, 4, 1));
        click(ctl<QPushButton>(form, "sftBtnMovePrev"));   // before the first: stays there
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Lampe"));
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
        QVERIFY(!show->isEnabled() && !edit->isEnabled() && play->isEnabled());
        QVERIFY(!due->Value().isValid());
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));   // past the last: stays there
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Zelt"));
        QCOMPARE(module(form).overview()->OverviewData()->Recordset().value(QStringLiteral("Bezeichnung")).toString(),
                 QStringLiteral("Zelt"));
    });
}

// "Tabelle verwalten..." opens the editor on the chosen table; the form
// closes when the editor has closed.
void TestOrderForm::tableEditorThenClosed()
{
    OrdersFixture fx;
    fx.addOrder(QStringLiteral("Lampe"));
    QString key;
    standInTool(QStringLiteral("frmTabellenEditor"), [&](const basVelunda::FormRequest& r) { key = TableEditorKeyOf(r); });
    fx.onForm(3, [&](QWidget& form) {
        QVERIFY(findControl<QRadioButton>(&form, QStringLiteral("optTabellenVerwaltung_0"))->isChecked());
        click(findControl<QRadioButton>(&form, QStringLiteral("optTabellenVerwaltung_3")));
        fx.dialogs().handleForm(QStringLiteral("frmTabellenEditor"), [](QWidget& editor) { editor.close(); });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdTabellenEditor")));
        QVERIFY(!form.isVisible());
    });
    QCOMPARE(key, QStringLiteral("tblBranche Branche"));
}

// The Today page lists the orders due within a week that are not done, the
// nearest first; its button "Gebotfälligkeit" switches to the orders and
// opens their form on its first page.
void TestOrderForm::dueOrdersOnToday()
{
    OrdersFixture fx;
    auto day = [](int offset) { return QDate::currentDate().addDays(offset).toString(Qt::ISODate); };
    fx.addOrder(QStringLiteral("Zelt"), QStringLiteral("Faellig"), QStringLiteral("'%1'").arg(day(3)));
    fx.addOrder(QStringLiteral("Lampe"), QStringLiteral("Faellig"), QStringLiteral("'%1'").arg(day(-1)));
    fx.addOrder(QStringLiteral("Uhr"), QStringLiteral("Faellig, erledigt"), QStringLiteral("'%1', -1").arg(day(0)));
    fx.addOrder(QStringLiteral("Tisch"), QStringLiteral("Faellig"), QStringLiteral("'%1'").arg(day(30)));
    fx.db.Close();
    basStartup::SetProgramFolder(fx.programFolder());
    basStartup::SetCommandLine(QString());
    OrdersFixture::setting("DoNotShowSnapInHint", QStringLiteral("1"));
    QVERIFY(basStartup::Main());
    frmMain* main = frmMainForm.loaded();
    QVERIFY(main);
    auto finish = qScopeGuard([main] {
        main->Timer1->stop();
        basStartup::SetEndProgram([] {});
        main->close();
        QTest::qWait(150);
        basStartup::SetEndProgram({});
        main->Timer1->stop();
        delete main;
        instance::ReleaseInstanceLock();
    });
    click(findControl<QWidget>(main, QStringLiteral("lblZORUIModulCaption_0")));
    QStringList listed;
    db::Recordset rs = main->datGebot->Recordset();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        listed << rs.value(QStringLiteral("Name")).toString();
    const QString shortDay = QStringLiteral("dd.MM.yyyy");
    QCOMPARE(listed, (QStringList{QDate::currentDate().addDays(-1).toString(shortDay) + QStringLiteral(" Lampe"),
                                  QDate::currentDate().addDays(3).toString(shortDay) + QStringLiteral(" Zelt")}));

    bool opened = false;
    fx.dialogs().handleForm(QStringLiteral("frmAuktionen"), [&](QWidget& form) {
        opened = true;
        QCOMPARE(module(form).SSTab1()->Tab(), 1);
        click(ctl<QPushButton>(form, "cmdEscape"));
    });
    click(main->cmdGebot);
    QVERIFY(opened);
    QCOMPARE(main->iActiveModule, qint16(2));
    fx.dialogs().verifyDone();
}

void TestOrderForm::linkAreas_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("area");
    QTest::newRow("order list") << 0 << "cmdLinkMananger" << 17;
    QTest::newRow("providers") << 2 << "cmdLinkManagerWirtschaft" << 19;
}

// The link buttons open the link manager on the orders' links and on the
// economy links shared with the supplies; the form stays open.
void TestOrderForm::linkAreas()
{
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(int, area);
    OrdersFixture fx;
    fx.addOrder(QStringLiteral("Lampe"));
    qint16 shownArea = -1;
    standInTool(QStringLiteral("frmLinkManager"), [&](const basVelunda::FormRequest& r) { shownArea = LinkAreaOf(r); });
    fx.onForm(1, [&](QWidget& form) {
        showPage(form, page);
        fx.dialogs().handleForm(QStringLiteral("frmLinkManager"), [](QWidget& manager) { manager.close(); });
        click(findControl<QPushButton>(&form, button));
        QVERIFY(form.isVisible());
    });
    QCOMPARE(shownArea, qint16(area));
}

// The toolbar's requests: a new order as soon as the form shows, or the
// order overview of all types printed; either request is taken once.
void TestOrderForm::pendingActions()
{
    OrdersFixture fx;
    OrdersFixture::setting("DoNotShowPrintHintHint", QStringLiteral("1"));
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/Aukt_alle.rpt"),
                        fx.programFolder() + QStringLiteral("/rpt/Aukt_alle.rpt")));
    fx.addOrder(QStringLiteral("Lampe"));
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::NewRecord);
    fx.onForm(1, [&](QWidget& form) {
        QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None);
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(Bezeichnung) FROM tblAuktionen")), QStringLiteral("Lampe,Neueintrag"));

    report::ReportControl& rep = ReportLaunch::MainControl();
    const QString out = fx.programFolder() + QStringLiteral("/alle.csv");
    rep.setDestination(report::ReportControl::ToFile);
    rep.setPrintFileType(report::ReportControl::CommaSeparated);
    rep.setPrintFileName(out);
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::PrintPreview);
    fx.onForm(1, [&](QWidget&) { QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None); });
    rep.setDestination(report::ReportControl::ToWindow);
    QVERIFY(rep.ReportFileName().endsWith(QStringLiteral("Aukt_alle.rpt")));
    QVERIFY(rep.SelectionFormula().isEmpty());
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(written.readAll()).contains(QStringLiteral("Neueintrag")));
}

void TestOrderForm::droppedPicture_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");   // "" keeps the path before, "first" the first file dropped
    QTest::newRow("confirmed") << int(Msg::Yes) << "first";
    QTest::newRow("refused") << int(Msg::No) << "";
}

// Two pictures dropped on the form: only the first can become the order's
// picture, and only when the user says so; the picture buttons follow.
void TestOrderForm::droppedPicture()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    OrdersFixture fx;
    QStringList files;
    for (const char* name : {"a.png", "b.png"}) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        files << fx.programFolder() + QLatin1Char('/') + QString::fromLatin1(name);
        QVERIFY(image.save(files.last(), "PNG"));
    }
    const qint64 id = fx.addOrder(QStringLiteral("Lampe"));
    fx.onForm(4, [&](QWidget& form) {
        fx.dialogs().answerMsgBox(answer).answerMsgBox(Msg::OK);
        dropFiles(module(form).SSTab1(), files);
        QCOMPARE(findControl<QPushButton>(&form, QStringLiteral("cmdZeigeBild"))->isEnabled(), !stored.isEmpty());
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT COALESCE(PfadZumBild, '') FROM tblAuktionen WHERE AuktionID = %1").arg(id)),
             stored.isEmpty() ? QString() : files.first());
}

// The list page stays hidden, yet its access keys work from a field of the
// page in front: Alt+A ticks and unticks "&Alle zeigen", Alt+E exports the
// shown orders. No Alt key types its letter into the field, one that no
// control takes included.
void TestOrderForm::accessKeysOfTheHiddenListPage()
{
    OrdersFixture fx;
    fx.addOrder(QStringLiteral("Lampe"));
    fx.addOrder(QStringLiteral("Zelt"));
    const QString exported = fx.programFolder() + QStringLiteral("/bestellungen.txt");
    fx.onForm(1, [&](QWidget& form) {
        QVERIFY(!module(form).SSTab1()->TabVisible(0));
        auto* field = findControl<QLineEdit>(&form, QStringLiteral("txtVorgangsnummer"));
        auto* all = findControl<QCheckBox>(&form, QStringLiteral("chkAuswahlAlle"));
        // Typed key by key, no text selected: what a key types stays.
        const auto keys = [field](const QString& typed) {
            for (const QChar c : typed)
                pressKey(field, Qt::Key(c.unicode()));
        };
        QVERIFY(all->isChecked());
        typeInto(field, QStringLiteral("B-77"));
        pressKey(field, Qt::Key_A, Qt::AltModifier);   // "&Alle zeigen" unticked
        QVERIFY(!all->isChecked());
        pressKey(field, Qt::Key_A, Qt::AltModifier);   // and ticked again: all shown
        QVERIFY(all->isChecked());
        fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& types) {
            clickCell(findControl<QListWidget>(&types, QStringLiteral("lstTypes")), 12);
            click(findControl<QPushButton>(&types, QStringLiteral("cmdOK")));
        });
        fx.dialogs().chooseFile(exported).answerMsgBox(Msg::OK);
        pressKey(field, Qt::Key_E, Qt::AltModifier);   // "&Exportieren"
        pressKey(field, Qt::Key_Q, Qt::AltModifier);   // no control's key
        // The selection shown anew put the cursor before the text.
        pressKey(field, Qt::Key_End);
        keys(QStringLiteral("-123"));
        QCOMPARE(field->text(), QStringLiteral("B-77-123"));
        QCOMPARE(module(form).SSTab1()->Tab(), 1);
        QVERIFY(!module(form).SSTab1()->TabVisible(0));
        click(ctl<QPushButton>(form, "sftBtnMoveNext"));
    });
    QFile written(exported);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(written.readAll()).contains(QStringLiteral("Zelt")));
    QCOMPARE(fx.text(QStringLiteral("SELECT Vorgangsnummer FROM tblAuktionen WHERE Bezeichnung = 'Lampe'")), QStringLiteral("B-77-123"));
}
