/*
 * Drives the insurance form through its own controls and checks what reaches the screen, the
 * database and the report files. Each test builds its own InsuranceFixture and fills it with the
 * rows it needs. The form then runs inside the function given to onForm, whose first argument is
 * the page asked for. Checks placed after onForm see what is stored once the form is done with.
 * Answers to dialogs are queued before the click that opens them. The report control is shared
 * through ReportLaunch::MainControl(), so a test that sends its output to a file sets it back to
 * the window.
 */
#include "tst_insurance.h"
#include "RequestsOf.h"

#include "InsuranceFixture.h"

#include "services/kit/ActivationCommand.h"
#include "services/kit/FormRegistry.h"
#include "services/kit/SelectionPage.h"

#include "platform/report/ReportControl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/Msg.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Puts the named templates into the rpt folder below the fixture's program folder, where the
// form's reports look for them. QFile::copy never overwrites, so a file may be named only once per
// fixture.
void copyTemplates(const InsuranceFixture& fx, const QStringList& files)
{
    // QFile::copy creates no folders, so rpt must exist before the first copy.
    QDir(fx.programFolder()).mkpath(QStringLiteral("rpt"));
    for (const QString& f : files)
        QVERIFY(QFile::copy(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt/") + f,
                            fx.programFolder() + QStringLiteral("/rpt/") + f));
}

// Runs the chosen report of the form into a CSV file; its text.
QString reportToFile(QWidget& form, const QString& out)
{
    // The form prints through this same shared control, so the settings made here apply to the
    // click below. They have to be made before it.
    report::ReportControl& rep = ReportLaunch::MainControl();
    rep.setDestination(report::ReportControl::ToFile);
    rep.setPrintFileType(report::ReportControl::CommaSeparated);
    rep.setPrintFileName(out);
    click(findControl<QPushButton>(&form, QStringLiteral("cmdDruckVorschau")));
    // Set back before the file is looked at, so that the early return below also leaves the shared
    // control printing to the window.
    rep.setDestination(report::ReportControl::ToWindow);
    QFile written(out);
    // The marker text holds none of the policy names the callers look for, and they print the
    // returned text when a check fails, so a report that never ran shows up as "no file".
    if (!written.open(QIODevice::ReadOnly))
        return QStringLiteral("no file");
    const QString text = QString::fromUtf8(written.readAll());
    written.close();
    // Removed after reading, so that a later run cannot pass on the rows of an earlier one.
    QFile::remove(out);
    return text;
}

// Files dropped on the middle of the widget, as a file manager drops them.
void dropFiles(QWidget* target, const QStringList& files)
{
    // The events keep only a pointer to the data. It can live on the stack because sendEvent
    // returns after the widget has handled the event.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    const QPointF at = QPointF(target->rect().center());
    // A drop target accepts or refuses in the enter event, so that event goes first, with the same
    // data, position and action as the drop.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

// A stand-in for a tool window the form opens by name: made() runs when it
// is made.
void standInTool(const QString& name, std::function<void(const basVelunda::FormRequest&)> made)
{
    // Has to be called before the click that opens the tool. The callers' functions write into
    // local variables of the test, which therefore must outlive the form.
    StandInWindow(name, std::move(made));
}

// The selection of the form's list page (page 0), its only selection page.
SelectionState& listSelection(QWidget& form)
{
    return findControl<SelectionPage>(&form, QString())->state();
}

// Names of the policies in the form's current selection, in recordset order, so comparing the list
// checks the filter and the sort together.
QStringList shownNames(QWidget& form)
{
    QStringList names;
    // Walks a clone, so that reading the names does not move the recordset the form itself is
    // bound to.
    db::Recordset rs = Module(&form).datPando()->Recordset().Clone();
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        names << rs.value(QStringLiteral("Beschreibung")).toString();
    return names;
}

} // namespace

// Master data edited, a new policy, a selection by company, a header sort,
// the shown set exported and reported into a file, then deleted: on the form
// the main window opens, with the rows checked after each step.
void TestInsuranceForm::usersPath()
{
    InsuranceFixture fx;
    InsuranceFixture::setting("DoNotShowPrintHintHint", QStringLiteral("1"));
    // Only the template of the complete list is needed, as step 5 leaves the report option at its
    // first entry.
    copyTemplates(fx, {QStringLiteral("VersAlle.rpt")});
    const qint64 allianz = fx.addCompany(QStringLiteral("Allianz"));
    const qint64 huk = fx.addCompany(QStringLiteral("HUK"));
    // Two policies of different companies: the selection by Allianz in step 3 must leave this one
    // out, and the deletion in step 6 must leave it in the table.
    const qint64 liability = fx.addPolicy(QStringLiteral("Haftpflicht"), QStringLiteral("GesellschaftID"),
                                          QString::number(huk));
    const qint64 contents = fx.addPolicy(QStringLiteral("Hausrat"), QStringLiteral("GesellschaftID, Summe"),
                                         QStringLiteral("%1, 50000").arg(allianz));
    auto sql = [&](const QString& text) { return fx.text(text); };
    // The overview does not hold the policy added on the form, nor its
    // position in a selection.
    fx.allowSkippedError(3159, QStringLiteral("basVelunda::{anonymous}::overviewFollows"));
    // Both results are declared outside the form's function because they are examined after it has
    // returned.
    const QString exported = fx.programFolder() + QStringLiteral("/allianz.txt");
    QString reported;

    fx.onForm(1, [&](QWidget& form) {
        QCOMPARE(Module(&form).SSTab1()->Tab(), 1);
        // The list page is hidden when the form opens on a policy. The later steps reach it
        // through showPage.
        QVERIFY(!Module(&form).SSTab1()->TabVisible(0));
        QCOMPARE(Module(&form).form().Caption(), QStringLiteral("Versicherungen"));
        QCOMPARE(Module(&form).txtDefaultFeld()->text(), QStringLiteral("Haftpflicht"));
        QCOMPARE(findControl<DBCombo>(&form, QStringLiteral("cboVersicherungsgesellschaft"))->currentText(),
                 QStringLiteral("HUK"));

        // 1. The tariff typed; moving on stores it.
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtTarif")), QStringLiteral("Basis"));
        // No save button is involved: leaving the record writes the typed tariff, which the query
        // below reads straight from the table.
        click(Ctl<QPushButton>(&form, "sftBtnMoveNext"));
        QCOMPARE(Module(&form).txtDefaultFeld()->text(), QStringLiteral("Hausrat"));
        QCOMPARE(sql(QStringLiteral("SELECT Tarif FROM tblVersicherungen WHERE VersichID = %1").arg(liability)),
                 QStringLiteral("Basis"));
        // The stored 50000 appears in German currency format, with a point for thousands and a
        // comma for decimals.
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtVersicherungssumme"))->text(),
                 QStringLiteral("50.000,00 €"));
        // Typed with a decimal comma and stored as a number: "12,5" must come back as 12.5. The
        // check compares doubles, so it does not depend on how the database would write the number
        // as text.
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtBeitrag")), QStringLiteral("12,5"));
        click(Ctl<QPushButton>(&form, "sftBtnMoveNext"));   // past the last: stays there, the premium stored
        QCOMPARE(Module(&form).txtDefaultFeld()->text(), QStringLiteral("Hausrat"));
        QCOMPARE(fx.value(QStringLiteral("SELECT Beitrag FROM tblVersicherungen WHERE VersichID = %1").arg(contents))
                     .toDouble(),
                 12.5);

        // 2. A new policy of Allianz, named by typing over "Neueintrag".
        click(Ctl<QPushButton>(&form, "sftBtnNew"));
        QCOMPARE(Module(&form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        typeInto(Module(&form).txtDefaultFeld(), QStringLiteral("Ärger-Schutz"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboVersicherungsgesellschaft")), QStringLiteral("Allianz"));
        chooseItem(Ctl<DBCombo>(&form, "cboVersichArt"), QStringLiteral("Rechtsschutzversicherung"));
        click(Ctl<QPushButton>(&form, "sftBtnMovePrev"));
        // Joins both ids into one text, so a single comparison covers them: company 1 and kind 7
        // would read "1 7".
        QCOMPARE(sql(QStringLiteral("SELECT GesellschaftID || ' ' || VersicherungsartID FROM tblVersicherungen "
                                    "WHERE Beschreibung = 'Ärger-Schutz'")),
                 QStringLiteral("%1 %2").arg(allianz).arg(fx.kind(QStringLiteral("Rechtsschutzversicherung"))));

        // 3. Allianz's policies, sorted by name down and up.
        showPage(form, 0);
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlGesellschaft")), QStringLiteral("Allianz"));
        QVERIFY(!findControl<QCheckBox>(&form, QStringLiteral("chkImmerAlleZeigen"))->isChecked());
        // The company is handed to the selection as its id, in the first parameter, and not as the
        // name shown in the combo box.
        QCOMPARE(listSelection(form).parameters().value(0).value.toLongLong(), allianz);
        // Hausrat came from the fixture and Ärger-Schutz from step 2. Ä has to sort before H here,
        // although its character code is the higher one, so a plain comparison of codes would give
        // the reverse order.
        QCOMPARE(shownNames(form), (QStringList{"Ärger-Schutz", "Hausrat"}));
        auto* grid = findControl<DBGrid>(&form, QStringLiteral("dbgrdUebersicht"));
        // The first click sorts upwards, which is the order already shown. Only the second click,
        // on the same column, changes the list.
        clickHeader(grid, 0);
        QCOMPARE(shownNames(form), (QStringList{"Ärger-Schutz", "Hausrat"}));
        clickHeader(grid, 0);
        QCOMPARE(shownNames(form), (QStringList{"Hausrat", "Ärger-Schutz"}));

        // 4. The shown set exported as text.
        fx.dialogs().handleForm(QStringLiteral("frmDataType"), [](QWidget& types) {
            clickCell(findControl<QListWidget>(&types, QStringLiteral("lstTypes")), 12);
            click(findControl<QPushButton>(&types, QStringLiteral("cmdOK")));
        });
        fx.dialogs().chooseFile(exported).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExportRecordset")));

        // 5. Every policy into a report file.
        showPage(form, 5);
        // The first option is already chosen, so no click is needed. It lists every policy,
        // although the list page is still narrowed to Allianz.
        QVERIFY(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_0"))->isChecked());
        reported = reportToFile(form, fx.programFolder() + QStringLiteral("/alle.csv"));

        // 6. The shown set deleted, after the question.
        showPage(form, 0);
        // Two replies in order: Yes to the question whether to delete, then OK to the message
        // after it.
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdKillRecordset")));
        // The two Allianz policies made up the shown set, so only the HUK policy is left in the
        // table.
        QCOMPARE(sql(QStringLiteral("SELECT group_concat(Beschreibung) FROM tblVersicherungen")),
                 QStringLiteral("Haftpflicht"));
    });
    // The export follows the selection and must lack Haftpflicht, while the report read further
    // down must hold all three policies.
    QFile text(exported);
    QVERIFY(text.open(QIODevice::ReadOnly));
    const QString rows = QString::fromUtf8(text.readAll());
    QVERIFY2(rows.contains(QStringLiteral("Hausrat")) && rows.contains(QStringLiteral("Ärger-Schutz")), qPrintable(rows));
    QVERIFY(!rows.contains(QStringLiteral("Haftpflicht")));
    for (const char* name : {"Haftpflicht", "Hausrat", "Ärger-Schutz"})
        QVERIFY2(reported.contains(QString::fromUtf8(name)), qPrintable(reported));
}

// Kinds that differ from "Lebensversicherung" by one detail: the case of the first letter, a
// trailing blank, a longer ending. Only the exact name may switch the button on, so a comparison
// that ignores case, trims or looks at the beginning alone would fail a row.
void TestInsuranceForm::detailsButtonFollowsKind_data()
{
    QTest::addColumn<QString>("kind");   // empty: the policy has no kind
    QTest::addColumn<bool>("enabled");
    QTest::newRow("life insurance") << "Lebensversicherung" << true;
    QTest::newRow("small initial") << "lebensversicherung" << false;
    QTest::newRow("trailing blank") << "Lebensversicherung " << false;
    QTest::newRow("longer name") << "Lebensversicherungen" << false;
    QTest::newRow("another kind") << "Haftpflichtversicherung" << false;
    QTest::newRow("no kind") << "" << false;
}

// The details are offered exactly for the kind "Lebensversicherung", also
// after moving from one policy to the next.
void TestInsuranceForm::detailsButtonFollowsKind()
{
    QFETCH(QString, kind);
    QFETCH(bool, enabled);
    InsuranceFixture fx;
    // The first policy is always a life insurance, so the button starts enabled and the move to
    // the second policy has to switch it off in all rows but the first.
    fx.addPolicy(QStringLiteral("A Leben"), QStringLiteral("VersicherungsartID"),
                 QString::number(fx.kind(QStringLiteral("Lebensversicherung"))));
    // An empty kind in the row is written as SQL NULL, any other name as the id of that kind.
    fx.addPolicy(QStringLiteral("B Police"), QStringLiteral("VersicherungsartID"),
                 kind.isEmpty() ? QStringLiteral("NULL") : QString::number(fx.kind(kind)));
    fx.onForm(1, [&](QWidget& form) {
        QVERIFY(Ctl<QPushButton>(&form, "cmdLeben")->isEnabled());
        click(Ctl<QPushButton>(&form, "sftBtnMoveNext"));
        QCOMPARE(Module(&form).txtDefaultFeld()->text(), QStringLiteral("B Police"));
        QCOMPARE(Ctl<QPushButton>(&form, "cmdLeben")->isEnabled(), enabled);
    });
    // Opens the form directly on the second policy, the last argument counting from 0. This shows
    // that the button is set on loading and not only by moving between records.
    fx.onForm(1, [&](QWidget& form) { QCOMPARE(Ctl<QPushButton>(&form, "cmdLeben")->isEnabled(), enabled); }, 1);
}

// Choosing a kind switches the details at once, before the policy is stored.
void TestInsuranceForm::kindChosenSwitchesDetailsAtOnce()
{
    InsuranceFixture fx;
    const qint64 liability = fx.kind(QStringLiteral("Haftpflichtversicherung"));
    // Starts with a kind that has no details, so that the first choice below has to change the
    // button.
    fx.addPolicy(QStringLiteral("Police"), QStringLiteral("VersicherungsartID"), QString::number(liability));
    fx.onForm(1, [&](QWidget& form) {
        QVERIFY(!Ctl<QPushButton>(&form, "cmdLeben")->isEnabled());
        chooseItem(Ctl<DBCombo>(&form, "cboVersichArt"), QStringLiteral("Lebensversicherung"));
        QVERIFY(Ctl<QPushButton>(&form, "cmdLeben")->isEnabled());
        // The table still holds the old kind while the button has already changed, which proves
        // that the button follows the combo box and not the stored record.
        QCOMPARE(fx.value(QStringLiteral("SELECT VersicherungsartID FROM tblVersicherungen")).toLongLong(), liability);
        chooseItem(Ctl<DBCombo>(&form, "cboVersichArt"), QStringLiteral("Hausratversicherung"));
        QVERIFY(!Ctl<QPushButton>(&form, "cmdLeben")->isEnabled());
        // Switches the details on once more, so that the new policy has something to switch off.
        // Starting the new policy also stores this choice, as the last check shows.
        chooseItem(Ctl<DBCombo>(&form, "cboVersichArt"), QStringLiteral("Lebensversicherung"));
        // A new policy has no kind yet.
        click(Ctl<QPushButton>(&form, "sftBtnNew"));
        QCOMPARE(Module(&form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        QVERIFY(!Ctl<QPushButton>(&form, "cmdLeben")->isEnabled());
    });
    // ifnull is needed because joining a text with NULL gives NULL, and group_concat skips NULL:
    // without it the new policy would vanish from the result instead of showing as "Neueintrag:-".
    QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(Beschreibung || ':' || ifnull(VersicherungsartID, '-')) "
                                    "FROM tblVersicherungen")),
             QStringLiteral("Police:%1,Neueintrag:-").arg(fx.kind(QStringLiteral("Lebensversicherung"))));
}

// The list of one company from the report page: the company list works only
// with that option; a company with apostrophes selects its own policies; the
// next list has no company filter.
void TestInsuranceForm::companyReportFromForm()
{
    InsuranceFixture fx;
    InsuranceFixture::setting("DoNotShowPrintHintHint", QStringLiteral("1"));
    copyTemplates(fx, {QStringLiteral("VersAlle.rpt"), QStringLiteral("VersGesl.rpt")});
    const qint64 oneil = fx.addCompany(QStringLiteral("Kunden' Hilfe O'Neil"));
    // This name is the part of the other company's name before its first apostrophe. A filter that
    // ended there would pick this company and list Kfz instead of Hausrat.
    const qint64 other = fx.addCompany(QStringLiteral("Kunden"));
    fx.addPolicy(QStringLiteral("Hausrat"), QStringLiteral("GesellschaftID"), QString::number(oneil));
    fx.addPolicy(QStringLiteral("Kfz"), QStringLiteral("GesellschaftID"), QString::number(other));
    fx.onForm(5, [&](QWidget& form) {
        QCOMPARE(Module(&form).SSTab1()->Tab(), 5);
        // The form starts with the list of all policies chosen, for which a company has no
        // meaning.
        QVERIFY(!Ctl<DBCombo>(&form, "cboVersichGesellschaften")->isEnabled());
        click(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_1")));
        QVERIFY(Ctl<DBCombo>(&form, "cboVersichGesellschaften")->isEnabled());
        chooseItem(Ctl<DBCombo>(&form, "cboVersichGesellschaften"), QStringLiteral("Kunden' Hilfe O'Neil"));
        const QString one = reportToFile(form, fx.programFolder() + QStringLiteral("/eine.csv"));
        QVERIFY2(one.contains(QStringLiteral("Hausrat")) && !one.contains(QStringLiteral("Kfz")), qPrintable(one));

        click(findControl<QRadioButton>(&form, QStringLiteral("optListeNummer_0")));
        QVERIFY(!Ctl<DBCombo>(&form, "cboVersichGesellschaften")->isEnabled());
        // Going back to all policies disables the company list but keeps its text, so the next
        // report must ignore a company that is still on display.
        QCOMPARE(Ctl<DBCombo>(&form, "cboVersichGesellschaften")->currentText(),
                 QStringLiteral("Kunden' Hilfe O'Neil"));
        const QString all = reportToFile(form, fx.programFolder() + QStringLiteral("/alle.csv"));
        QVERIFY2(all.contains(QStringLiteral("Hausrat")) && all.contains(QStringLiteral("Kfz")), qPrintable(all));
        // The formula belongs to the shared control and would stay in force for the next report,
        // so the unfiltered list has to clear it.
        QCOMPARE(ReportLaunch::MainControl().SelectionFormula(), QString());
    });
}

// Show and edit follow the picture path, play the comment path; an empty
// text counts as no file, one character as a file.
void TestInsuranceForm::pictureButtonsFollowPaths()
{
    InsuranceFixture fx;
    // A and C exchange the empty text and NULL between the two columns, so both columns meet both
    // ways of having no file. B holds a single character in each.
    fx.addPolicy(QStringLiteral("A"), QStringLiteral("PfadZumBild, PfadZurWav"), QStringLiteral("'', NULL"));
    fx.addPolicy(QStringLiteral("B"), QStringLiteral("PfadZumBild, PfadZurWav"), QStringLiteral("'x', 'y'"));
    fx.addPolicy(QStringLiteral("C"), QStringLiteral("PfadZumBild, PfadZurWav"), QStringLiteral("NULL, ''"));
    fx.onForm(4, [&](QWidget& form) {
        // One digit per button, in the order show, edit, play: the first two belong to
        // PfadZumBild, the last to PfadZurWav. B gives "111".
        auto buttons = [&] {
            QString states;
            for (const char* name : {"cmdZeigeBild", "cmdDruckeBild", "cmdKlangAbspielen"})
                states += findControl<QPushButton>(&form, QString::fromLatin1(name))->isEnabled() ? u'1' : u'0';
            return states;
        };
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtName2"))->text(), QStringLiteral("A"));
        QCOMPARE(buttons(), QStringLiteral("000"));
        click(Ctl<QPushButton>(&form, "sftBtnMoveNext"));
        QCOMPARE(buttons(), QStringLiteral("111"));
        // Moving on from B must switch all three buttons off again, which A alone could not show
        // because they were off from the start.
        click(Ctl<QPushButton>(&form, "sftBtnMoveNext"));
        QCOMPARE(buttons(), QStringLiteral("000"));
    });
}

// Name, tariff and certificate number take 50 typed characters; amounts
// take no letters.
void TestInsuranceForm::typedRulesOfMasterData()
{
    InsuranceFixture fx;
    fx.addPolicy(QStringLiteral("Police"));
    // The limit itself as a text. Typing it with "yz" added makes 52 characters, of which the last
    // two have to be dropped.
    const QString fifty(50, QLatin1Char('x'));
    fx.onForm(1, [&](QWidget& form) {
        for (const char* name : {"txtDefaultFeld", "txtTarif", "txtVersichScheinNummer"}) {
            auto* box = findControl<QLineEdit>(&form, QString::fromLatin1(name));
            typeInto(box, fifty + QStringLiteral("yz"));
            QCOMPARE(box->text(), fifty);
        }
        auto* premium = findControl<QLineEdit>(&form, QStringLiteral("txtBeitrag"));
        // The letters and the blank are refused one by one while the digits and the comma pass, so
        // "1a2 b,5" leaves "12,5".
        typeInto(premium, QStringLiteral("1a2 b,5"));
        QCOMPARE(premium->text(), QStringLiteral("12,5"));
    });
    // Read after the form is done, so the cut text and the filtered amount are also what gets
    // stored.
    QCOMPARE(fx.text(QStringLiteral("SELECT Tarif FROM tblVersicherungen")), fifty);
    QCOMPARE(fx.value(QStringLiteral("SELECT Beitrag FROM tblVersicherungen")).toDouble(), 12.5);
}

// The toolbar's new entry: the form opens on a new policy "Neueintrag";
// its print preview: the chosen list runs at once, without a formula. Each
// request is taken once.
void TestInsuranceForm::pendingNewEntryAndPreview()
{
    InsuranceFixture fx;
    InsuranceFixture::setting("DoNotShowPrintHintHint", QStringLiteral("1"));
    copyTemplates(fx, {QStringLiteral("VersAlle.rpt")});
    fx.addPolicy(QStringLiteral("Police"));
    // The request has to be made before the form opens, because its activation picks it up.
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::NewRecord);
    fx.onForm(3, [&](QWidget& form) {
        QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None);
        // Page 3 was asked for, but the new entry brings the form to page 1, where the name is
        // typed.
        QCOMPARE(Module(&form).SSTab1()->Tab(), 1);
        QCOMPARE(Module(&form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        typeInto(Module(&form).txtDefaultFeld(), QStringLiteral("Zahn"));
        // A second activation must not start another policy. If the request were still pending,
        // the list below would hold a third name.
        Module(&form).form().Activate();
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(Beschreibung) FROM tblVersicherungen")),
             QStringLiteral("Police,Zahn"));

    // The report runs while the form opens, before the function given to onForm, so the control is
    // prepared here and not through reportToFile.
    report::ReportControl& rep = ReportLaunch::MainControl();
    const QString out = fx.programFolder() + QStringLiteral("/vorschau.csv");
    // Stands for the formula of an earlier report. The preview has to clear it, as checked inside
    // the form.
    rep.setSelectionFormula(QStringLiteral("alt"));
    rep.setDestination(report::ReportControl::ToFile);
    rep.setPrintFileType(report::ReportControl::CommaSeparated);
    rep.setPrintFileName(out);
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::PrintPreview);
    fx.onForm(1, [&](QWidget& form) {
        QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None);
        QVERIFY(rep.ReportFileName().endsWith(QStringLiteral("/rpt/VersAlle.rpt")));
        QCOMPARE(rep.SelectionFormula(), QString());
        // Does two things: it fails if no report was written, and it clears the path so that a
        // second report would be noticed.
        QVERIFY(QFile::remove(out));
        Module(&form).form().Activate();
    });
    rep.setDestination(report::ReportControl::ToWindow);
    // The file was removed before the second activation, so its absence shows that the preview did
    // not run again.
    QVERIFY(!QFile::exists(out));
}

// Without any policy the name takes no key and shows the no-entry hint;
// the details stay off and closing stores nothing.
void TestInsuranceForm::emptyModuleRefusesNames()
{
    InsuranceFixture fx;
    fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // no policy to bind to
    int hints = 0;
    fx.onForm(1, [&](QWidget& form) {
        // The hint comes up while the key is being handled, so the reply must be ready before the
        // typing. It closes the hint and counts it.
        fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), [&](QWidget& hint) {
            ++hints;
            click(findControl<QPushButton>(&hint, QStringLiteral("cmdExit")));
        });
        typeInto(Module(&form).txtDefaultFeld(), QStringLiteral("M"));
        QCOMPARE(Module(&form).txtDefaultFeld()->text(), QString());
        QVERIFY(!Ctl<QPushButton>(&form, "cmdLeben")->isEnabled());
    });
    // One typed key gives exactly one hint. A count of 0 would mean that the key was swallowed
    // without a word.
    QCOMPARE(hints, 1);
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblVersicherungen")).toInt(), 0);
}

// "Tabelle verwalten..." opens the editor at the chosen table, then the
// form closes, storing what was typed.
void TestInsuranceForm::tableEditorThenClosed()
{
    InsuranceFixture fx;
    QString handedOver;
    standInTool(QStringLiteral("frmTabellenEditor"), [&](const basVelunda::FormRequest& r) { handedOver = TableEditorKeyOf(r); });
    fx.addPolicy(QStringLiteral("Police"));
    fx.onForm(1, [&](QWidget& form) {
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtTarif")), QStringLiteral("Komfort"));
        showPage(form, 3);
        // The option decides which table the editor is given: this one must hand over the key
        // compared at the end of the test.
        click(findControl<QRadioButton>(&form, QStringLiteral("optTabellenVerwaltung_2")));
        // Closes the editor as soon as it appears, so that the button's click can carry on and
        // close the form.
        fx.dialogs().handleForm(QStringLiteral("frmTabellenEditor"), [](QWidget& editor) { editor.close(); });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdTabellenEditor")));
        QVERIFY(!form.isVisible());
    });
    QCOMPARE(handedOver, QStringLiteral("tblVersichArt Versicherungsart"));
    // The tariff was typed without moving to another record, so it can only have been stored on
    // the way to the editor or on closing.
    QCOMPARE(fx.text(QStringLiteral("SELECT Tarif FROM tblVersicherungen")), QStringLiteral("Komfort"));
}

// Three files dropped on the form: after the question the first becomes
// the certificate's picture, the others are left; show and edit follow.
void TestInsuranceForm::droppedFilesGiveOnePicture()
{
    InsuranceFixture fx;
    QStringList files;
    for (const char* name : {"schein.png", "b.png", "c.png"}) {
        // Real image files are written, not just names, so the form can load what is dropped on
        // it.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        files << fx.programFolder() + QLatin1Char('/') + QString::fromLatin1(name);
        QVERIFY(image.save(files.last(), "PNG"));
    }
    fx.addPolicy(QStringLiteral("Hausrat"));
    fx.onForm(4, [&](QWidget& form) {
        QVERIFY(!findControl<QPushButton>(&form, QStringLiteral("cmdZeigeBild"))->isEnabled());
        // Yes to taking the picture, then OK to the message that only one is possible. Both must
        // be queued before the drop, which is handled in full inside dropFiles.
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        dropFiles(Module(&form).SSTab1(), files);
        QVERIFY(findControl<QPushButton>(&form, QStringLiteral("cmdZeigeBild"))->isEnabled());
        QVERIFY(findControl<QPushButton>(&form, QStringLiteral("cmdDruckeBild"))->isEnabled());
    });
    QVERIFY(fx.dialogs().texts().join(QLatin1Char('|')).contains(QStringLiteral("nur 1 Bild")));
    // The full path of the first file is stored unchanged, and neither of the other two replaces
    // it.
    QCOMPARE(fx.text(QStringLiteral("SELECT PfadZumBild FROM tblVersicherungen")), files.first());
}

// "Internet Links" opens the link manager on the insurance links; the form
// stays open.
void TestInsuranceForm::linkManagerOnInsuranceLinks()
{
    InsuranceFixture fx;
    // Starts with a value the check does not accept, so the test fails if the link manager is
    // never made.
    qint16 area = -1;
    standInTool(QStringLiteral("frmLinkManager"), [&](const basVelunda::FormRequest& r) { area = LinkAreaOf(r); });
    fx.addPolicy(QStringLiteral("Hausrat"));
    fx.onForm(1, [&](QWidget& form) {
        showPage(form, 0);
        fx.dialogs().handleForm(QStringLiteral("frmLinkManager"), [](QWidget& manager) { manager.close(); });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdLinkMananger")));
        QCOMPARE(area, qint16(3));
        QVERIFY(form.isVisible());
    });
}

// One row for each slot, since every slot has a column and a combo box of its own, told apart only
// by the number in their names.
void TestInsuranceForm::riskSelectionSearchesEverySlot_data()
{
    QTest::addColumn<int>("slot");
    for (int slot = 1; slot <= 6; ++slot)
        QTest::addRow("slot %d", slot) << slot;
}

// A risk chosen on "Umfang" in any of the six slots is stored in that slot,
// and the list page's risk selection finds the policy by it; a policy with
// another risk in the same slot is left out.
void TestInsuranceForm::riskSelectionSearchesEverySlot()
{
    QFETCH(int, slot);
    InsuranceFixture fx;
    // Adds a risk and returns its id. The highest id is the new row's because ids grow and nothing
    // is deleted from this table in the test.
    const auto addRisk = [&](const QString& name) {
        fx.db.Execute(QStringLiteral("INSERT INTO tblStandardrisiko (Standardrisiko) VALUES (%1)")
                          .arg(db::sql::QuoteText(name)));
        return fx.value(QStringLiteral("SELECT max(StandardrisikoID) FROM tblStandardrisiko")).toLongLong();
    };
    const qint64 flood = addRisk(QStringLiteral("Sturmflut"));
    const qint64 hail = addRisk(QStringLiteral("Hagelschlag"));
    const QString column = QStringLiteral("Standardrisiko%1ID").arg(slot);
    // The form below opens on the second policy. A stays without any risk, and C carries the other
    // risk in the slot under test.
    fx.addPolicy(QStringLiteral("A Hausrat"));
    const qint64 building = fx.addPolicy(QStringLiteral("B Wohngebäude"));
    fx.addPolicy(QStringLiteral("C Kfz"), column, QString::number(hail));
    fx.onForm(2, [&](QWidget& form) {
        QCOMPARE(Module(&form).txtDefaultFeld()->text(), QStringLiteral("B Wohngebäude"));
        chooseItem(findControl<DBCombo>(&form, QStringLiteral("cboStandardRisiko%1").arg(slot)),
                   QStringLiteral("Sturmflut"));
        click(Ctl<QPushButton>(&form, "sftBtnMoveNext"));
        // The expected row, with a dash for an empty slot. Slots count from 1 and the list from 0:
        // for slot 3 and a risk with id 9 it reads "-,-,9,-,-,-", so a risk stored in a wrong or
        // an additional slot is noticed.
        QStringList stored(6, QStringLiteral("-"));
        stored[slot - 1] = QString::number(flood);
        QStringList read;
        // Builds the matching query over all six columns. ifnull keeps one empty slot from turning
        // the whole joined text into NULL.
        for (int i = 1; i <= 6; ++i)
            read << QStringLiteral("ifnull(Standardrisiko%1ID, '-')").arg(i);
        QCOMPARE(fx.text(QStringLiteral("SELECT %1 FROM tblVersicherungen WHERE VersichID = %2")
                             .arg(read.join(QStringLiteral(" || ',' || ")))
                             .arg(building)),
                 stored.join(QLatin1Char(',')));

        showPage(form, 0);
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlRisiko")), QStringLiteral("Sturmflut"));
        QCOMPARE(shownNames(form), QStringList{QStringLiteral("B Wohngebäude")});
        // The second choice replaces the first. It must find C alone, which proves that the risk
        // itself is compared and not merely whether the slot is filled.
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlRisiko")), QStringLiteral("Hagelschlag"));
        QCOMPARE(shownNames(form), QStringList{QStringLiteral("C Kfz")});
    }, 1);
}
