/*
 * Drives the cash-book form through its controls and checks what it shows: the voucher it opens
 * on, stepping, the empty case, focus, typed input, and page size and text fit. A test fills its
 * own CashbookFixture, opens the overview, then opens the form, and unloads it at the end. That
 * order matters, because the form starts on the record the overview stands on when the overview
 * lists vouchers. Dialog handlers and expected errors are registered on the fixture before the
 * step that raises them.
 */
#include "tst_cashbook.h"

#include "CashbookFixture.h"
#include "PageSizes.h"
#include "TextFit.h"

#include "modules/cashbook/CashbookRegistration.h"

#include "services/kit/ActivationCommand.h"
#include "services/kit/FormRegistry.h"
#include "services/settings/basConstants.h"

#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

// Tells the tests which voucher the form stands on, so the vouchers of one test need different
// names wherever position is checked.
QString shownName(const KasseForm& form)
{
    return form.module->txtDefaultFeld()->text();
}

// Reads the name at the overview's own position, to compare with shownName. An AppError from the
// read becomes an empty string, so the caller's QCOMPARE reports a mismatch instead of the
// exception ending the test.
QString overviewName(CashbookFixture& f)
{
    try {
        return f.main->datPando->Recordset().value(QStringLiteral("VonAn")).toString();
    } catch (const AppError&) {
        return QString();
    }
}

} // namespace

void CashbookTest::registeredAndOpensOnOverviewVoucher()
{
    CashbookFixture f;
    f.addVoucher(0, 100, QDate(2024, 1, 5), 1, 1, QStringLiteral("Arbeitgeber"));
    f.addVoucher(1, 40, QDate(2024, 1, 7), 1, 2, QStringLiteral("Bäcker"));
    f.openOverview();
    // Moves the overview off its first record. With "Arbeitgeber" first and "Bäcker" last, a form
    // that ignored the overview's position and opened on the first voucher would fail the name
    // check below.
    f.main->datPando->MoveLast();
    cashbook::RegisterForms();
    // Creates the form by its registered name alone, which works only after RegisterForms. This
    // instance is just inspected, and it is deleted before openKasse makes the one that is tested
    // further.
    QWidget* made = basVelunda::CreateForm(QStringLiteral("frmKasse"), *f.main);
    QVERIFY(dynamic_cast<ModuleForm*>(made));
    QCOMPARE(made->objectName(), QStringLiteral("frmKasse"));
    delete made;

    const KasseForm form = f.openKasse();
    QCOMPARE(form->Caption(), QStringLiteral("Haushaltsbuch"));
    QCOMPARE(shownName(form), QStringLiteral("Bäcker"));
    // Page 0 starts hidden, so page 1 is the one in front. Hidden or not, page 0 keeps its index,
    // and the loop below checks its caption too.
    QVERIFY(!form.module->SSTab1()->TabVisible(0));
    QCOMPARE(form.module->SSTab1()->Tab(), 1);
    for (int page = 0; page < 6; ++page)
        QVERIFY(!form.module->SSTab1()->TabCaption(page).isEmpty());
    form->Unload();
}

void CashbookTest::opensOwnVouchersFromAnotherModule()
{
    CashbookFixture f;
    f.addVoucher(1, 12.5, QDate(2024, 2, 1), 1, 1, QStringLiteral("Tankstelle"));
    // The overview shows another module's records (the accounts here).
    f.openOverview(QStringLiteral("qryKonten"));
    const KasseForm form = f.openKasse();
    QCOMPARE(shownName(form), QStringLiteral("Tankstelle"));
    // The count shows that the form reads a record set of its own: one voucher was added, whatever
    // the overview lists.
    QCOMPARE(form.module->datPando()->Recordset().RecordCount(), 1);
    form->Unload();
}

void CashbookTest::voucherViewShowsKind_data()
{
    // Both rows pass the same positive 12.5 to addVoucher, so the minus sign in "-12,50 €" has to
    // come from the kind (1, expense) and not from the input.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("amount");
    QTest::newRow("income") << 0 << "Einnahme" << "blue" << "12,50 €";
    QTest::newRow("expense") << 1 << "Ausgabe" << "red" << "-12,50 €";
}

void CashbookTest::voucherViewShowsKind()
{
    QFETCH(int, kind);
    QFETCH(QString, heading);
    QFETCH(QString, colour);
    QFETCH(QString, amount);
    CashbookFixture f;
    f.addVoucher(kind, 12.5, QDate(2024, 3, 1));
    f.openOverview();
    const KasseForm form = f.openKasse();
    QCOMPARE(form.ctl<QLabel>("lblIstEinnahmeoderAusgabe")->text(), heading);
    // Looks for the colour name only, so other parts of the style sheet may change without
    // breaking the test.
    QVERIFY(form.ctl<QLabel>("lblIstEinnahmeoderAusgabe")->styleSheet().contains(colour));
    QCOMPARE(findControl<QLineEdit>(form, QStringLiteral("txtBetrag"))->text(), amount);
    // Exactly one of the two category boxes may show: for kind 0 the income box, otherwise the
    // expense box. isVisibleTo asks about visibility relative to the form, so the result does not
    // depend on the form's own window being on screen.
    QCOMPARE(form.ctl("cboEinnahmenArt")->isVisibleTo(form), kind == 0);
    QCOMPARE(form.ctl("cboAusgabenArt")->isVisibleTo(form), kind != 0);
    // Showing a voucher does not rewrite it.
    QCOMPARE(form.module->datPando()->EditMode(), 0);
    form->Unload();
}

void CashbookTest::movingPastEitherEndStaysOnTheSet()
{
    CashbookFixture f;
    f.addVoucher(0, 1, QDate(2024, 1, 1), 1, 1, QStringLiteral("Erster"));
    f.addVoucher(0, 2, QDate(2024, 1, 2), 1, 1, QStringLiteral("Zweiter"));
    f.openOverview();
    const KasseForm form = f.openKasse();
    QCOMPARE(shownName(form), QStringLiteral("Erster"));
    // Two vouchers and four clicks: the first "next" reaches "Zweiter" and the second has nowhere
    // to go; the first "previous" returns to "Erster" and the second again stays. Steps two and
    // four are the edge cases.
    const struct { bool next; const char* shown; } steps[] = {
        {true, "Zweiter"}, {true, "Zweiter"}, {false, "Erster"}, {false, "Erster"}};
    for (const auto& step : steps) {
        click(findControl<QPushButton>(form, step.next ? QStringLiteral("sftBtnMoveNext") : QStringLiteral("sftBtnMovePrev")));
        QCOMPARE(shownName(form), QString::fromUtf8(step.shown));
        // The overview has to move along with the form at each step, including the steps that stay
        // in place.
        QCOMPARE(overviewName(f), QString::fromUtf8(step.shown));
    }
    form->Unload();
}

void CashbookTest::emptyOverviewLeavesViewEmpty()
{
    CashbookFixture f;
    f.openOverview();
    // Registered before openKasse because the error is raised while the form opens.
    f.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));   // opened on an empty overview: no record to bind to
    const KasseForm form = f.openKasse();
    QCOMPARE(shownName(form), QString());
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlEinnahmen")->text(), QStringLiteral("0,00 €"));
    QCOMPARE(form.ctl<QLineEdit>("txtAuswahlVon")->text(), QString());
    QVERIFY(!findControl<QPushButton>(form, QStringLiteral("cmdZeigeBild"))->isEnabled());
    form->Unload();
    // Counted after the unload, so a blank voucher stored while closing would be noticed as well.
    QCOMPARE(f.count(QStringLiteral("tblBeleg")), 0);
}

void CashbookTest::pageFocusAndPendingIncome()
{
    CashbookFixture f;
    f.addVoucher(0, 1, QDate(2024, 1, 1));
    f.openOverview();
    // The request waits for the next activation, which openKasse brings about. Both it and the
    // dialog handler below must therefore be in place before the form opens.
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::NewRecord);
    bool opened = false;
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
        // The checks inside the handler run only if the dialog appears; the flag makes the test
        // fail when it never does.
        opened = true;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Neue Einnahme erfassen"));
        findControl<QPushButton>(&dialog, QStringLiteral("cmdExit"))->click();
    });
    const KasseForm form = f.openKasse();
    QVERIFY(opened);
    // The activation must use the request up. If it stayed pending, the next activation would open
    // the dialog again.
    QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None);
    f.dialogs().verifyDone();
    // The activation after the dialog closed opened nothing more.
    click(form.ctl("txtEinkaufsrechnung"));
    QTabBar* tabs = form.module->SSTab1()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QCOMPARE(QApplication::focusWidget(), form.ctl("cmdNeueZahlung"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(5).center());
    QCOMPARE(QApplication::focusWidget(), form.ctl("cmdDruckVorschau"));
    // Reaching a control of a page by the keyboard brings that page up.
    form.ctl("txtBelegdatum")->setFocus(Qt::TabFocusReason);
    QCOMPARE(form.module->SSTab1()->Tab(), 4);
    form->Unload();
}

void CashbookTest::reportDateBoxesTakeDateCharacters()
{
    CashbookFixture f;
    f.addVoucher(0, 1, QDate(2024, 1, 1));
    f.openOverview();
    const KasseForm form = f.openKasse(5);
    typeInto(form.ctl<QLineEdit>("txtReportFROM"), QStringLiteral("3a1.b1-2/0,4x"));
    // Letters are dropped one by one as they are typed, while digits and the characters . - / ,
    // stay. The result is not a valid date: the box filters characters and does not check the date
    // here.
    QCOMPARE(form.ctl<QLineEdit>("txtReportFROM")->text(), QStringLiteral("31.1-2/0,4"));
    form->Unload();
}

void CashbookTest::voucherViewFocusOrder()
{
    CashbookFixture f;
    f.addVoucher(1, 12.5, QDate(2024, 3, 1));
    f.openOverview();
    const KasseForm form = f.openKasse();
    click(form.module->txtDefaultFeld());
    QStringList reached;
    // Tab steps through the picker's day, month and year before it leaves.
    for (int i = 0; i < 12 && reached.size() < 7; ++i) {
        pressKey(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // The focus may sit on an unnamed inner widget of a compound control, so the nearest named
        // ancestor stands for it.
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        const QString name = focus ? focus->objectName() : QString();
        // Repeated stops in the same control count once: day, month and year together add a single
        // "DTPicker1".
        if (reached.isEmpty() || reached.last() != name)
            reached << name;
    }
    QCOMPARE(reached, (QStringList{"txtEinkaufsrechnung", "DTPicker1", "txtBetrag", "Text2", "txtOrdnerArchiv",
                                   "txtVerwahrungsort", "txtNotizen"}));
    form->Unload();
}

// The size the form opens with holds on every page, after "Neue Ausgabe"
// has closed and on every page again; every page's content fits it.
void CashbookTest::sizeHoldsOnEveryPage()
{
    CashbookFixture f;
    // A long name and a seven-digit amount, here and in the planned payment, give the pages wide
    // content that could push the form larger.
    f.addVoucher(1, 1234567.89, QDate(2024, 1, 1), 1, 1, QStringLiteral("Versicherungsgesellschaft Musterstadt"));
    f.addPlanned(1, 1234567.89, QDate(2024, 2, 1), QStringLiteral("Versicherungsgesellschaft Musterstadt"));
    f.openOverview();
    const KasseForm form = f.openKasse();
    form.module->SSTab1()->setTabVisible(0, true);   // as the overview's list button shows it
    // Taken after page 0 is made visible, so that the reference size already includes its tab.
    const QSize opened = form->size();
    const QStringList resized = pagesizes::PagesThatResize(form, opened);
    QVERIFY2(resized.isEmpty(), qPrintable(resized.join(QLatin1Char('\n'))));
    QTabBar* bar = form.module->SSTab1()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    f.dialogs().handleForm(QStringLiteral("frmBeleg"), [&](QWidget& dialog) {
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
    });
    click(form.ctl("cmdNeueAusgabe"));
    f.dialogs().verifyDone();
    // The size is checked directly after the dialog and then page by page. Both results go into
    // one list, so a failure names all the deviations together.
    QStringList after = pagesizes::SizeChanged(form, opened, QStringLiteral("after 'Neue Ausgabe'"));
    after << pagesizes::PagesThatResize(form, opened);
    QVERIFY2(after.isEmpty(), qPrintable(after.join(QLatin1Char('\n'))));
    form->Unload();
}

// No text on any page is cut, long names and large amounts included.
void CashbookTest::noTextCut()
{
    CashbookFixture f;
    f.addVoucher(1, 1234567.89, QDate(2024, 1, 1), 1, 1, QStringLiteral("Stadtwerke Bonn"));
    f.openOverview();
    const KasseForm form = f.openKasse();
    form.module->SSTab1()->setTabVisible(0, true);   // as the overview's list button shows it
    const QStringList cut = textfit::CutTextsOnEveryPage(form);
    // QVERIFY2 leaves the test on failure, so the form is unloaded first and closes whether or not
    // a text was cut.
    form->Unload();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}
