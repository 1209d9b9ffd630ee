/*
 * Drives the vehicle dialog through its own widgets and then checks by SQL what reached
 * tblDriveBookKfz. The tests first queue a form handler and, where a message is due, its answer on
 * fx.dialogs(), then open the dialog with ShowFor, and end with verifyDone before they look at the
 * table. The queue must be filled before ShowFor, as the handler does its typing and clicking
 * while the dialog is up. Each test builds its own DriveFixture, so no rows pass from one to the
 * next.
 */
#include "tst_drivebook.h"

#include "DriveFixture.h"
#include "TextFit.h"

#include "modules/drivebook/frmDriveBookKfz.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

namespace {

QLineEdit* box(QWidget& form, const char* name)
{
    return findControl<QLineEdit>(&form, QLatin1String(name));
}

QPushButton* button(QWidget& form, const char* name)
{
    return findControl<QPushButton>(&form, QLatin1String(name));
}

// Returns the new row's KfzID by taking the highest one, which holds as long as new rows get
// rising keys. The plate is pasted into the SQL text, so it must hold no apostrophe.
qint64 addVehicle(DriveFixture& fx, const QString& plate)
{
    fx.exec(QStringLiteral("INSERT INTO tblDriveBookKfz (KfzZeichen, KfzTyp, SteuerBetrag, KfzBeschreibung) "
                           "VALUES ('%1', 'PKW', 120, 'Familienauto')").arg(plate));
    return fx.value(QStringLiteral("SELECT max(KfzID) FROM tblDriveBookKfz")).toLongLong();
}

qint64 vehicles(DriveFixture& fx)
{
    return fx.value(QStringLiteral("SELECT count(*) FROM tblDriveBookKfz")).toLongLong();
}

} // namespace

void TestDriveVehicles::vehicleShowsAndStoresFields()
{
    DriveFixture fx;
    const qint64 id = addVehicle(fx, QStringLiteral("HH-AB 1"));
    // A failed QCOMPARE returns from the lambda only, so the click on OK is then skipped while the
    // test itself goes on after ShowFor.
    fx.dialogs().handleForm(QStringLiteral("frmDriveBookKfz"), [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Fahrtenbuch - KFZ-Daten"));
        QCOMPARE(box(form, "txtKfzZeichen")->text(), QStringLiteral("HH-AB 1"));
        QVERIFY(box(form, "txtKfzZeichen")->isReadOnly());
        // A locked plate wears the button colour. It is compared with the form's palette and not
        // with a fixed colour, so the check holds under every colour scheme.
        QCOMPARE(box(form, "txtKfzZeichen")->palette().color(QPalette::Base), form.palette().color(QPalette::Button));
        QCOMPARE(box(form, "txtKfzSteuerBetrag")->text(), QStringLiteral("120,00"));
        QCOMPARE(findControl<ComboBox>(&form, QStringLiteral("cboKfzTyp"))->currentText(), QStringLiteral("PKW"));
        // Amounts are typed with a decimal comma and dates day first: "130,5" must arrive as 130.5
        // and "01.02.2019" as 2019-02-01.
        typeInto(box(form, "txtKfzSteuerBetrag"), QStringLiteral("130,5"));
        typeInto(box(form, "txtLeistung"), QStringLiteral("90 kW"));
        typeInto(box(form, "txtInspektion"), QStringLiteral("05/2025"));
        typeInto(box(form, "txtTagDer1tenZulassung"), QStringLiteral("01.02.2019"));
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboKfzTyp")), QStringLiteral("Kombi"));
        click(button(form, "cmdKfzOK"));
    });
    frmDriveBookKfz::ShowFor(QStringLiteral("HH-AB 1"));
    fx.dialogs().verifyDone();
    // All columns are joined into one string. In SQL a NULL in any part makes the whole result
    // NULL, so a field that was not stored fails the comparison too. KfzBeschreibung was not
    // touched in the dialog and must come back as inserted.
    QCOMPARE(fx.value(QStringLiteral("SELECT SteuerBetrag || '|' || Leistung || '|' || Inspektion || '|' || "
                                     "date(Tagder1tenZulassung) || '|' || KfzTyp || '|' || KfzBeschreibung "
                                     "FROM tblDriveBookKfz WHERE KfzID = %1").arg(id))
                 .toString(),
             QStringLiteral("130.5|90 kW|05/2025|2019-02-01|Kombi|Familienauto"));
}

void TestDriveVehicles::newVehicleStoredOnlyWhenKept_data()
{
    QTest::addColumn<QString>("plate");
    QTest::addColumn<qint64>("added");
    QTest::newRow("plate typed") << "HH-XY 9" << qint64(1);
    // An empty plate tells the handler to type none, so the placeholder stays in the box and no
    // row may be added.
    QTest::newRow("placeholder left") << QString() << qint64(0);
}

void TestDriveVehicles::newVehicleStoredOnlyWhenKept()
{
    QFETCH(QString, plate);
    QFETCH(qint64, added);
    DriveFixture fx;
    // Counted first because the database does not start empty: the row with the plate '?' is there
    // without any test adding it.
    const qint64 before = vehicles(fx);
    fx.dialogs().handleForm(QStringLiteral("frmDriveBookKfz"), [&](QWidget& form) {
        auto* plateBox = box(form, "txtKfzZeichen");
        QCOMPARE(plateBox->text(), QStringLiteral("Neueintrag"));
        QVERIFY(!plateBox->isReadOnly());
        QCOMPARE(plateBox->palette().color(QPalette::Base), form.palette().color(QPalette::Base));
        // The placeholder comes up selected, so that the first key typed replaces it.
        QCOMPARE(plateBox->selectedText(), QStringLiteral("Neueintrag"));
        if (!plate.isEmpty())
            typeInto(plateBox, plate);
        // Typed in both cases: with the placeholder left, even a filled description must not lead
        // to a stored row.
        typeInto(box(form, "txtKfzBeschreibung"), QStringLiteral("Zweitwagen"));
        click(button(form, "cmdKfzOK"));
    });
    frmDriveBookKfz::ShowFor(QString());
    fx.dialogs().verifyDone();
    QCOMPARE(vehicles(fx), before + added);
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblDriveBookKfz WHERE KfzZeichen = 'Neueintrag'")).toInt(), 0);
    if (added)
        QCOMPARE(fx.value(QStringLiteral("SELECT KfzBeschreibung FROM tblDriveBookKfz WHERE KfzZeichen = '%1'").arg(plate))
                     .toString(),
                 QStringLiteral("Zweitwagen"));
}

// A plate that another vehicle has is refused as soon as the next box is filled, not only on OK.
// The refusal must lose nothing: after a free plate is typed, the row is stored with the
// description entered before.
void TestDriveVehicles::duplicatePlateRefusedWhenTyped()
{
    DriveFixture fx;
    addVehicle(fx, QStringLiteral("HH-AB 1"));
    const qint64 before = vehicles(fx);
    fx.dialogs().handleForm(QStringLiteral("frmDriveBookKfz"), [&](QWidget& form) {
        auto* plateBox = box(form, "txtKfzZeichen");
        // Lower case on purpose: "hh-ab 1" has to count as the same plate as "HH-AB 1".
        typeInto(plateBox, QStringLiteral("hh-ab 1"));
        typeInto(box(form, "txtKfzBeschreibung"), QStringLiteral("Zweitwagen"));
        // Index 0 belongs to the form and index 1 to the message. value() gives an empty string
        // when no message came, so the comparison fails instead of running past the end.
        QCOMPARE(fx.dialogs().texts().value(1), frmDriveBookKfz::DuplicateText());
        // Closing with the refused plate keeps the dialog and what was typed.
        click(button(form, "cmdKfzOK"));
        QVERIFY(form.isVisible());
        QCOMPARE(plateBox->text(), QStringLiteral("hh-ab 1"));
        typeInto(plateBox, QStringLiteral("HH-AB 2"));
        click(button(form, "cmdKfzOK"));
    });
    fx.dialogs().answerMsgBox(Msg::OK);
    frmDriveBookKfz::ShowFor(QString());
    fx.dialogs().verifyDone();
    // The form and one message make two. The click on OK with the refused plate therefore must not
    // bring the message a second time.
    QCOMPARE(fx.dialogs().texts().size(), 2);
    QCOMPARE(vehicles(fx), before + 1);
    QCOMPARE(fx.value(QStringLiteral("SELECT KfzBeschreibung FROM tblDriveBookKfz WHERE KfzZeichen = 'HH-AB 2'"))
                 .toString(),
             QStringLiteral("Zweitwagen"));
}

// Covers two rules: the '?' entry cannot be deleted at all, and an ordinary vehicle goes only
// after the question is answered with Yes.
void TestDriveVehicles::deleteAsksAndKeepsThePlaceholder()
{
    DriveFixture fx;
    addVehicle(fx, QStringLiteral("HH-AB 1"));
    fx.dialogs().handleForm(QStringLiteral("frmDriveBookKfz"), [&](QWidget& form) {
        click(button(form, "cmdKfzLoeschen"));
        click(button(form, "cmdKfzOK"));
    });
    fx.dialogs().answerMsgBox(Msg::OK);
    frmDriveBookKfz::ShowFor(QStringLiteral("?"));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().texts().value(1), frmDriveBookKfz::NotDeletableText());
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblDriveBookKfz WHERE KfzZeichen = '?'")).toInt(), 1);

    fx.dialogs().handleForm(QStringLiteral("frmDriveBookKfz"), [&](QWidget& form) {
        click(button(form, "cmdKfzLoeschen"));
        // Checked between the two clicks, while the dialog is still open: the No to the first
        // question must have left the row in place.
        QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblDriveBookKfz WHERE KfzZeichen = 'HH-AB 1'")).toInt(), 1);
        click(button(form, "cmdKfzLoeschen"));
    });
    // The answers are given out in this order over both clicks, with No before Yes.
    fx.dialogs().answerMsgBox(Msg::No).answerMsgBox(Msg::OK).answerMsgBox(Msg::Yes);
    frmDriveBookKfz::ShowFor(QStringLiteral("HH-AB 1"));
    fx.dialogs().verifyDone();
    QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblDriveBookKfz WHERE KfzZeichen = 'HH-AB 1'")).toInt(), 0);
}

// No text of the vehicle dialog or of the drive book's reminder grid is cut,
// with long German values in them.
void TestDriveVehicles::noTextCut()
{
    DriveFixture fx;
    fx.exec(QStringLiteral("INSERT INTO tblDriveBookKfz (KfzZeichen, KfzTyp, SteuerBetrag, KfzBeschreibung, Inspektion, "
                           "Oelwechsel, SteuerTermin, VersTermin) VALUES ('GAP-XY 9999', 'Wohnmobil', 1234.5, "
                           "'Familienauto', 'alle 30.000 km', 'alle 15.000 km', '31.12.2026', '31.12.2026')"));
    fx.addDrive(QStringLiteral("Garmisch"), QStringLiteral("2024-01-10"), QStringLiteral("GAP-XY 9999"));
    QStringList cut;
    fx.dialogs().handleForm(QStringLiteral("frmDriveBookKfz"), [&](QWidget& form) {
        cut << textfit::CutTexts(&form);
        click(button(form, "cmdKfzOK"));
    });
    frmDriveBookKfz::ShowFor(QStringLiteral("GAP-XY 9999"));
    fx.dialogs().verifyDone();
    Form* book = fx.openForm(1);
    QTabBar* bar = ctl<SSTab>(book, "SSTab1")->tabBar();
    for (int page = 0; page < bar->count(); ++page) {
        // A hidden tab has no place on the bar that a click could hit.
        if (!bar->isTabVisible(page))
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        // Lets the page change and its layout finish before the texts are measured.
        QCoreApplication::processEvents();
        for (const QString& found : textfit::CutTexts(book))
            cut << bar->tabText(page) + QStringLiteral(": ") + found;
    }
    // Unloaded before the check, since a failing QVERIFY2 returns at once and would leave the form
    // open.
    book->Unload();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}
