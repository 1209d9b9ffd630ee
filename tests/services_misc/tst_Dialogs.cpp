/*
 * Opens the print hint, error list and task notes dialogs as real widgets and checks what they
 * show, store and hand back. The modal tests register a form handler with TestFixture first and
 * open the dialog afterwards; the handler does the checks and ends with the step that closes the
 * form. The error list is reached through the shared frmErrorsForm and reads process-wide error
 * values, so its tests set or clear those values themselves.
 */
#include "Suites.h"

#include "TestFixture.h"

#include "services/dialogs/frmDruckHinweis.h"
#include "services/dialogs/frmErrors.h"
#include "services/dialogs/frmTaskNotes.h"

#include "services/settings/basConstants.h"
#include "platform/db/Connection.h"
#include "platform/db/EngineErrors.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kApp = QStringLiteral("VELUNDA");
const QString kSection = QStringLiteral("InternalKeys");
const QString kHintKey = QStringLiteral("DoNotShowPrintHintHint");

// A main window of a given size for the placement of the dialogs.
class MainWindowStub : public MainForm {
public:
    MainWindowStub(int width, int height)
    {
        SetWidth(width);
        SetHeight(height);
    }
};

// Unloads the shared form and delivers pending deferred deletions at once, because a test function
// does not return to an event loop that would do so before the next test.
void closeErrorList()
{
    frmErrorsForm.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void TestDialogs::printHintStoresChoice()
{
    TestFixture fx;
    // The handler must be in place before the form opens, because a modal call comes back only
    // after the form has been closed.
    fx.dialogs().handleForm("frmDruckHinweis", [](QWidget& form) {
        auto* chk = findControl<QCheckBox>(&form, "chkShowNoMore");
        QVERIFY(!chk->isChecked());
        click(chk);
        // The choice is stored by the click itself, while the form is still open, so leaving with
        // Escape does not lose it.
        QCOMPARE(settings::GetSetting(kApp, kSection, kHintKey), QStringLiteral("1"));
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    frmDruckHinweis::ShowBeforePreview();
    QCOMPARE(fx.dialogs().shown().size(), 1);
    QCOMPARE(fx.dialogs().shown().first().title, QStringLiteral("Druck Hinweis"));

    // Switched off: the next report goes straight to its preview.
    frmDruckHinweis::ShowBeforePreview();
    QCOMPARE(fx.dialogs().shown().size(), 1);
}

// A stored text that is no number counts as not ticked, and a number other than 0 counts as
// ticked. A click writes only "1" or "0": the stored "2" shows a tick and becomes "0", not some
// other form of 2.
void TestDialogs::printHintShowsStoredChoice_data()
{
    QTest::addColumn<QString>("stored");     // "-": missing
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("afterClick");

    QTest::newRow("missing") << "-" << false << "1";
    QTest::newRow("switched off") << "1" << true << "0";
    QTest::newRow("switched on") << "0" << false << "1";
    QTest::newRow("no number") << "ja" << false << "1";
    QTest::newRow("other number") << "2" << true << "0";
    QTest::newRow("True") << "True" << true << "0";
}

void TestDialogs::printHintShowsStoredChoice()
{
    QFETCH(QString, stored);
    QFETCH(bool, ticked);
    QFETCH(QString, afterClick);

    TestFixture fx;
    if (stored != "-")
        settings::SaveSetting(kApp, kSection, kHintKey, stored);
    // The menu command shows the hint whatever is stored.
    fx.dialogs().handleForm("frmDruckHinweis", [&](QWidget& form) {
        auto* chk = findControl<QCheckBox>(&form, "chkShowNoMore");
        QCOMPARE(chk->isChecked(), ticked);
        click(chk);
        QCOMPARE(settings::GetSetting(kApp, kSection, kHintKey), afterClick);
        click(findControl<QPushButton>(&form, "cmdOK"));
    });
    Dialogs::ShowModal(new frmDruckHinweis());
}

void TestDialogs::errorListShowsLastError()
{
    TestFixture fx;
    struct Case { qint32 number; QString text; QString shownNumber; };
    for (const Case& c : {Case{0, QString(), "0"}, Case{3021, "Kein aktueller Datensatz.", "3021"}}) {
        // Both values are globals that earlier tests may have changed, so each case sets the pair.
        // Number 0 has to appear as "0", not as an empty field.
        basConstants::giLastErrNumber = c.number;
        basConstants::gsLastErrText = c.text;
        fx.dialogs().handleForm("frmErrors", [&](QWidget& form) {
            QCOMPARE(findControl<QLineEdit>(&form, "txtErrors")->text(), c.shownNumber);
            QCOMPARE(findControl<QPlainTextEdit>(&form, "txtErrorText")->toPlainText(), c.text);
            QCOMPARE(findControl<ListBox>(&form, "lstErrors")->ListCount(), 0);
            click(findControl<QPushButton>(&form, "cmdClose"));
        });
        Dialogs::ShowModal(frmErrorsForm.get());
        // Closing must also unload the shared form, so that the second case starts from a new one.
        QVERIFY(!frmErrorsForm.isLoaded());
    }
}

void TestDialogs::showJetErrorsWithoutErrors()
{
    TestFixture fx;
    db::ClearEngineErrors();
    // "Aktualisieren" on the open list: the message, then the list closes.
    fx.dialogs().handleForm("frmErrors", [](QWidget& form) {
        click(findControl<QPushButton>(&form, "cmdRefresh"));
    });
    // The answer is queued up front because the message box opens inside the handler, during the
    // click on cmdRefresh. The shown dialogs are therefore the form at index 0 and the box at
    // index 1.
    fx.dialogs().answerMsgBox(Msg::OK);
    Dialogs::ShowModal(frmErrorsForm.get());
    QCOMPARE(fx.dialogs().shown().size(), 2);
    const ShownDialog& box = fx.dialogs().shown().at(1);
    QCOMPARE(box.text, QStringLiteral("Es liegen derzeit keine Fehler der Jet-Engine vor."));
    QCOMPARE(box.icon, Msg::Information);
    QCOMPARE(box.title, Dialogs::DefaultTitle);
    QVERIFY(!frmErrorsForm.isLoaded());
}

void TestDialogs::showJetErrorsListsEngineErrors()
{
    TestFixture fx;
    db::detail::SetEngineErrors({{3022, "Kasse", "Doppelter Schlüssel"},
                                 {3201, "Adressen", "Fremdschlüssel"},
                                 {3000, "", "Datei gesperrt"}});
    // This way of opening the list returns while the form is still visible, so the checks work on
    // the form directly instead of in a handler.
    basVelunda::ShowJetErrors();
    frmErrors* form = frmErrorsForm.loaded();
    QVERIFY(form);
    QVERIFY(form->isVisible());
    // The three fields are joined by tabs. An empty middle field keeps its tab, so "Datei
    // gesperrt" stays in the third column.
    const QStringList expected{"3022\tKasse\tDoppelter Schlüssel", "3201\tAdressen\tFremdschlüssel",
                               "3000\t\tDatei gesperrt"};
    // Lines added instead of replaced would make the count 6 in the second pass.
    for (int pass = 0; pass < 2; ++pass) { // refreshing replaces the lines
        QCOMPARE(form->lstErrors->ListCount(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(form->lstErrors->List(i), expected[i]);
        click(form->cmdRefresh);
    }
    // With errors present, refreshing keeps the same form open; only an empty list closes it.
    QCOMPARE(frmErrorsForm.loaded(), form);
    db::ClearEngineErrors();
    closeErrorList();
}

void TestDialogs::taskNotes_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("handedBack");

    QTest::newRow("Zurück keeps the text") << "Alt\r\nZeile" << "type, cancel" << "Alt\r\nZeile";
    QTest::newRow("Escape keeps the text") << "Alt" << "type, escape" << "Alt";
    QTest::newRow("type and delete, accept") << "Alt\r\nZeile" << "type, delete, accept" << "Alt\r\nZeile";
    QTest::newRow("empty note, type, accept") << "" << "type, accept" << "x";
}

void TestDialogs::taskNotes()
{
    QFETCH(QString, note);
    QFETCH(QString, action);
    QFETCH(QString, handedBack);

    TestFixture fx;
    fx.dialogs().handleForm("frmTaskNotes", [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Tätigkeiten - Notizen"));
        auto* text = findControl<QPlainTextEdit>(&form, "txtNotizen");
        auto* accept = findControl<QPushButton>(&form, "cmdAccept");
        QVERIFY(!accept->isEnabled());
        // QPlainTextEdit hands out plain line feeds, so a note with CR LF has to be normalized
        // before it can be compared.
        QCOMPARE(text->toPlainText(), Dialogs::NormalizeLineBreaks(note));
        QTest::keyClicks(text, "x");
        QVERIFY(accept->isEnabled());
        // Actions are matched by substring and can combine: "type, delete, accept" removes the
        // typed x and then accepts, which must give back the original CR LF. A row naming neither
        // accept nor escape ends with the cancel button.
        if (action.contains("delete"))
            QTest::keyClick(text, Qt::Key_Backspace);
        if (action.contains("accept"))
            click(accept);
        else if (action.contains("escape"))
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            click(findControl<QPushButton>(&form, "cmdCancel"));
    });
    QCOMPARE(frmTaskNotes::Edit(note), handedBack);
}

void TestDialogs::placementOverMainWindow()
{
    TestFixture fx;
    struct Case { int mainWidth; int mainHeight; int top; int left; };
    // frmTaskNotes is 6555 x 3780 twips: (9000 - 400 - 3780) / 2, 5445 / 2 rounded to even.
    for (const Case& c : {Case{12000, 9000, 2410, 2722}, Case{3000, 2000, 0, 0}}) {
        // The main window is not passed to the form, so it has to exist before Load() computes the
        // position.
        MainWindowStub main(c.mainWidth, c.mainHeight);
        auto* form = new frmTaskNotes();
        form->Load();
        // 15 twips are one pixel at 96 dpi (1440 / 96), which allows for rounding to whole pixels.
        // In the second case the formula gives (2000 - 400 - 3780) / 2 = -1090, and the expected 0
        // shows that negative positions are cut off.
        QVERIFY(qAbs(form->Top() - c.top) <= 15);
        QVERIFY(qAbs(form->Left() - c.left) <= 15);
        form->Unload();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
