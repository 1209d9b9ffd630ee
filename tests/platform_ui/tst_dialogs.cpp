/*
 * Checks message boxes, input boxes, file dialogs and modal forms against a script instead of a
 * user. A test queues the answers in the fixture's dialogs(), makes the call, then compares the
 * result with what the script recorded. Steps are used up in the order they were queued, so they
 * must be queued before the call. Dialogs that do not fit the script, and steps left over, must be
 * reported as failures while the call still returns. The last test needs no dialog: it converts
 * filter strings into name filters.
 */
#include "tst_ui.h"

#include "ProbeForm.h"
#include "TestFixture.h"

#include "platform/AppError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"

#include <QFile>
#include <QTest>

#include <functional>

using Trigger = std::function<int(TestFixture&)>;
// Test table cells are stored as QVariant, which can hold a Trigger only once it is a declared
// metatype.
Q_DECLARE_METATYPE(Trigger)

void tst_ui::msgBoxRecord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("expected");

    QTest::newRow("information with title")
        << "Anwendung wurde bereits gestartet. Ein erneuter Aufruf ist nicht erforderlich !"
        << Msg::Information << "VELUNDA" << Msg::OK
        << "MsgBox [Information, OKOnly, Default1] \"VELUNDA\": Anwendung wurde bereits gestartet. "
           "Ein erneuter Aufruf ist nicht erforderlich !";
    // An empty title is recorded as the default one, "Velunda".
    QTest::newRow("question, no preselected, default title")
        << "Wollen sie die aktuell in der Übersicht angezeigten Datensätze wirklich löschen ?"
        << (Msg::YesNo | Msg::Question | Msg::DefaultButton2) << "" << Msg::No
        << "MsgBox [Question, YesNo, Default2] \"Velunda\": Wollen sie die aktuell in der Übersicht "
           "angezeigten Datensätze wirklich löschen ?";
    // The text holds a real carriage return, but the expected log line holds a backslash and an r:
    // the log escapes it, while texts() must return it unchanged.
    QTest::newRow("carriage returns kept")
        << "Es werden keine Sätze angezeigt.\rLöschen ist nicht möglich" << Msg::Exclamation << ""
        << Msg::OK
        << "MsgBox [Exclamation, OKOnly, Default1] \"Velunda\": Es werden keine Sätze angezeigt.\\rLöschen "
           "ist nicht möglich";
    QTest::newRow("critical ok cancel")
        << "Fehler" << (Msg::OKCancel | Msg::Critical | Msg::DefaultButton2) << "VELUNDA - Depot"
        << Msg::Cancel << "MsgBox [Critical, OKCancel, Default2] \"VELUNDA - Depot\": Fehler";
    // YesNo has two buttons, so a third cannot be preselected: the record says Default1, not
    // Default3.
    QTest::newRow("default beyond the buttons falls back to the first")
        << "?" << (Msg::YesNo | Msg::DefaultButton3) << "" << Msg::Yes
        << "MsgBox [NoIcon, YesNo, Default1] \"Velunda\": ?";
    QTest::newRow("three buttons, third preselected")
        << "Weiter?" << (Msg::AbortRetryIgnore | Msg::DefaultButton3) << "" << Msg::Ignore
        << "MsgBox [NoIcon, AbortRetryIgnore, Default3] \"Velunda\": Weiter?";
}

void tst_ui::msgBoxRecord()
{
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(QString, title);
    QFETCH(int, answer);
    QFETCH(QString, expected);
    TestFixture fx;
    fx.dialogs().answerMsgBox(answer);

    QCOMPARE(Dialogs::MsgBox(text, flags, title), answer);
    QCOMPARE(fx.dialogs().log(), QStringList{expected});
    QCOMPARE(fx.dialogs().texts(), QStringList{text});
}

void tst_ui::scriptFailures_data()
{
    // Every trigger returns an int so that one column fits all dialogs: the button pressed, the
    // length of a returned text, or whether a form is still visible.
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("failure");

    // Without a usable step the box still returns a button it offers: Cancel here, No for YesNo
    // and OK for a box with OK alone.
    QTest::newRow("message box nobody expected")
        << Trigger([](TestFixture&) { return Dialogs::MsgBox(QStringLiteral("Löschen?"), Msg::YesNoCancel); })
        << Msg::Cancel << "Unexpected dialog: MsgBox [NoIcon, YesNoCancel, Default1] \"Velunda\": Löschen?";
    QTest::newRow("message box where an input box was expected")
        << Trigger([](TestFixture& fx) {
               fx.dialogs().answerInputBox(QStringLiteral("x"));
               return Dialogs::MsgBox(QStringLiteral("Wirklich?"), Msg::YesNo);
           })
        << Msg::No << "(script expected input box answered \"x\")";
    QTest::newRow("answer that the box does not offer")
        << Trigger([](TestFixture& fx) {
               fx.dialogs().answerMsgBox(Msg::Yes);
               return Dialogs::MsgBox(QStringLiteral("Fertig."));
           })
        << Msg::OK << "Answer Yes does not fit MsgBox [NoIcon, OKOnly, Default1] \"Velunda\": Fertig.";
    // The preset "vorher" has six characters, so a result of 0 shows that it is not handed back as
    // if it had been typed.
    QTest::newRow("input box nobody expected")
        << Trigger([](TestFixture&) {
               return int(Dialogs::InputBox(QStringLiteral("Name:"), {}, QStringLiteral("vorher")).size());
           })
        << 0 << "Unexpected dialog: InputBox \"Velunda\": Name: [vorher]";
    // Flags keep their initial value here, which allows one file; with two chosen, FileName stays
    // empty.
    QTest::newRow("several files for a one-file dialog")
        << Trigger([](TestFixture& fx) {
               fx.dialogs().chooseFiles({fx.programFolder() + "/a", fx.programFolder() + "/b"});
               FileDialog dlg;
               dlg.ShowOpen();
               return int(dlg.FileName.size());
           })
        << 0 << "Several files chosen in a dialog for one";
    // Nothing creates fehlt.wav in the program folder, and FileMustExist turns that into a
    // failure.
    QTest::newRow("missing file where one must exist")
        << Trigger([](TestFixture& fx) {
               fx.dialogs().chooseFile(fx.programFolder() + "/fehlt.wav");
               FileDialog dlg;
               dlg.Flags = FileDialog::FileMustExist;
               dlg.ShowOpen();
               return int(dlg.FileName.size());
           })
        << 0 << "Chosen file does not exist";
    // ShowModal may end with the form deleted, so a QPointer is tested before the form is asked;
    // deleted and hidden both give 0.
    QTest::newRow("form of another name")
        << Trigger([](TestFixture& fx) {
               fx.dialogs().handleForm(QStringLiteral("frmAndere"), [](QWidget&) {});
               QPointer<ProbeForm> form = new ProbeForm(QStringLiteral("frmDruckHinweis"));
               Dialogs::ShowModal(form);
               return int(form && form->isVisible());
           })
        << 0 << "Unexpected dialog: Form frmDruckHinweis \"\" (script expected form frmAndere)";
    // The step matches by name but its handler does nothing. ShowModal must return all the same,
    // with the form no longer visible.
    QTest::newRow("form left open by its step")
        << Trigger([](TestFixture& fx) {
               fx.dialogs().handleForm(QStringLiteral("frmDruckHinweis"), [](QWidget&) {});
               QPointer<ProbeForm> form = new ProbeForm(QStringLiteral("frmDruckHinweis"));
               Dialogs::ShowModal(form);
               return int(form && form->isVisible());
           })
        << 0 << "Form frmDruckHinweis is still open after its script step";
}

void tst_ui::scriptFailures()
{
    QFETCH(Trigger, trigger);
    QFETCH(int, result);
    QFETCH(QString, failure);
    TestFixture fx;

    // Takes up the failure that the script raises inside the trigger, so no other check may come
    // between. If the script raised none, the passing comparison of the result would count as an
    // unexpected pass and fail the test.
    QEXPECT_FAIL("", "the script reports the stray dialog", Continue);
    const int got = trigger(fx);
    QCOMPARE(got, result);
    QCOMPARE(fx.dialogs().failures().size(), 1);
    QVERIFY2(fx.dialogs().failures().first().contains(failure), qPrintable(fx.dialogs().failures().first()));
    fx.dialogs().clear();
}

void tst_ui::unusedStepsFailAtTheEnd()
{
    TestFixture fx;
    fx.dialogs().answerMsgBox(Msg::OK);
    QCOMPARE(fx.dialogs().pending(), 1);
    QEXPECT_FAIL("", "the unused step is reported", Continue);
    fx.dialogs().verifyDone();
    QCOMPARE(fx.dialogs().failures(),
             QStringList{QStringLiteral("Dialog script step never used: message box answered OK")});
    // verifyDone not only reports the unused step but also drops it: pending goes from 1 to 0.
    QCOMPARE(fx.dialogs().pending(), 0);
    fx.dialogs().clear();
}

void tst_ui::inputBox_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("typed") << false << "Urlaub 2004" << "Urlaub 2004";
    // Emptied and cancelled give the same result here, as QString compares null and empty as
    // equal.
    QTest::newRow("emptied") << false << "" << "";
    QTest::newRow("cancelled") << true << "" << "";
}

void tst_ui::inputBox()
{
    QFETCH(bool, cancel);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    TestFixture fx;
    if (cancel)
        fx.dialogs().cancelInputBox();
    else
        fx.dialogs().answerInputBox(typed);
    QCOMPARE(Dialogs::InputBox(QStringLiteral("Name der Tabelle:"), QStringLiteral("Export"),
                               QStringLiteral("VelundaExport")),
             result);
    // The record shows the title, the prompt and the preset in brackets, not the answer, so it is
    // the same for all rows.
    QCOMPARE(fx.dialogs().log(),
             QStringList{QStringLiteral("InputBox \"Export\": Name der Tabelle: [VelundaExport]")});
}

void tst_ui::fileDialogKeepsStateAndCancels()
{
    TestFixture fx;
    const QString target = fx.programFolder() + QStringLiteral("/Export Ziel.dbf");
    FileDialog dlgCMD1;
    dlgCMD1.DialogTitle = QStringLiteral("VELUNDA");
    dlgCMD1.Filter = QStringLiteral("Tabellen (*.dbf)|*.dbf");
    dlgCMD1.FilterIndex = 1;
    dlgCMD1.FileName.clear();
    dlgCMD1.CancelError = true;
    dlgCMD1.Flags = 6;
    // One step for each call below, in this order: a save with a file, a cancelled save, a
    // cancelled open.
    fx.dialogs().chooseFile(target).cancelFileDialog().cancelFileDialog();

    dlgCMD1.ShowSave();
    QCOMPARE(dlgCMD1.FileName, target);

    // The next caller sets only the title; the rest is left from before.
    dlgCMD1.DialogTitle = QStringLiteral("Geben Sie jetzt das Ziel dieses Exportlaufes an:");
    try {
        dlgCMD1.ShowSave();
        QFAIL("cancel with CancelError must raise");
    } catch (const AppError& e) {
        QCOMPARE(e.number(), 32755);
        QCOMPARE(e.description(), QStringLiteral("Abbrechen wurde ausgewählt."));
    }
    // The cancel has emptied FileName although the call was left by an exception; the target of
    // the first save is gone.
    QCOMPARE(dlgCMD1.FileName, QString());

    // From here on a cancel raises nothing and shows only as an empty FileName.
    dlgCMD1.CancelError = false;
    dlgCMD1.ShowOpen();
    QCOMPARE(dlgCMD1.FileName, QString());

    const QList<ShownDialog>& shown = fx.dialogs().shown();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[1].kind, ShownDialog::Save);
    QCOMPARE(shown[1].title, dlgCMD1.DialogTitle);
    QCOMPARE(shown[1].filter, QStringLiteral("Tabellen (*.dbf)|*.dbf"));
    QCOMPARE(shown[1].flags, 6);
    // The second save was offered the file name left by the first, and its folder as the starting
    // one. The record keeps what was set when the dialog opened, since FileName itself is empty by
    // now.
    QCOMPARE(shown[1].defaultText, target);
    QCOMPARE(shown[1].initDir, fx.programFolder());
    QCOMPARE(shown[2].kind, ShownDialog::Open);
}

void tst_ui::fileDialogMultiSelect()
{
    TestFixture fx;
    const QString folder = fx.programFolder() + QStringLiteral("/Bilder 2004");
    QDir().mkpath(folder);
    // The files are created empty so that they exist when chosen; one name has a blank and an
    // extension in capitals.
    for (const char* name : {"a.jpg", "b b.JPG"}) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    FileDialog dlg;
    dlg.Flags = 0x381200;
    fx.dialogs()
        .chooseFiles({folder + QStringLiteral("/a.jpg"), folder + QStringLiteral("/b b.JPG")})
        .chooseFile(folder + QStringLiteral("/a.jpg"));

    dlg.ShowOpen();
    // Several files come back as the folder followed by the bare names, separated by NUL
    // characters, so the blank in "b b.JPG" does not split it.
    QCOMPARE(dlg.FileName, folder + QChar(u'\0') + QStringLiteral("a.jpg") + QChar(u'\0')
                               + QStringLiteral("b b.JPG"));
    // FileNames puts the folder back in front of each name; for a single file it returns the path
    // as it is.
    QCOMPARE(dlg.FileNames(),
             (QStringList{folder + QStringLiteral("/a.jpg"), folder + QStringLiteral("/b b.JPG")}));

    dlg.ShowOpen(); // one file in a multi-select dialog: its full path
    QCOMPARE(dlg.FileName, folder + QStringLiteral("/a.jpg"));
    QCOMPARE(dlg.FileNames(), QStringList{folder + QStringLiteral("/a.jpg")});
}

void tst_ui::nameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    // Each pattern is listed in both cases, *.bmp as *.bmp *.BMP, so that it also matches where
    // file names are case-sensitive. *.* becomes *, which takes in names without a dot too.
    QTest::newRow("two entries, all files")
        << "Bilder|*.bmp;*.jpg|Alle Dateien|*.*"
        << QStringList{"Bilder (*.bmp *.BMP *.jpg *.JPG)", "Alle Dateien (*)"};
    // The spelling given comes first, then the other case. The pattern is appended even though the
    // description already names it.
    QTest::newRow("description with pattern, fixed name")
        << "Verzeichnis (LISTE.DAT)|LISTE.DAT" << QStringList{"Verzeichnis (LISTE.DAT) (LISTE.DAT liste.dat)"};
    // Split at the bars, this gives three pairs and an empty rest. Blanks at the end of a
    // description are cut, the empty description before *.cur is replaced by the pattern, and the
    // trailing bar adds no entry.
    QTest::newRow("blank description, trailing bar")
        << "Alle Dateien  |*.*|Cursor|*.ico||*.cur|"
        << QStringList{"Alle Dateien (*)", "Cursor (*.ico *.ICO)", "*.cur (*.cur *.CUR)"};
    QTest::newRow("empty") << "" << QStringList{};
}

void tst_ui::nameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(FileDialog::NameFilters(filter), expected);
}
