/*
 * Drives the import assistant through its window with source files written for the purpose, and
 * compares the controls, messages, protocols, file bytes and row counts that result. A test
 * prepares its source, hands WithAssistant a function that works the controls, and checks the
 * database once that call has returned. Answers to dialogs are queued in the fixture before the
 * click that brings the dialog up, because the click comes back after the dialog is over. The
 * database path, the current schema, the program hooks and the engine's error list outlive a
 * single test, so the tests set or clear what they depend on.
 */
#include "ExchangeFixture.h"
#include "OverviewMain.h"
#include "SourceFiles.h"
#include "Suites.h"

#include "LogCapture.h"

#include "exchange/ExchangeHooks.h"
#include "exchange/ExchangeRegistration.h"
#include "exchange/SourceTypes.h"
#include "exchange/frmImportDialog.h"
#include "exchange/frmImportErrors.h"
#include "platform/db/EngineErrors.h"
#include "platform/ui/ListBox.h"
#include "launch/FormOpeners.h"
#include "platform/ui/Msg.h"
#include "services/settings/basConstants.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

#include <functional>

namespace {

// before: steps for the dialogs the assistant's load shows
void WithAssistant(ExchangeFixture& fx, const std::function<void(frmImportDialog&)>& action,
                   const std::function<void()>& before = {})
{
    // The path and the current schema are shared by the whole process: without these two lines the
    // assistant would start with what an earlier test left in them.
    basConstants::gsDBPath = fx.dbPath();
    exchange::SchemaFile().clear();
    exchange::RegisterForms();
    OverviewMain main(fx.dbPath(), QStringLiteral("Velunda"));
    // Runs after the main window exists and before the assistant opens, so that answers queued
    // here are ready for messages shown while the form loads, when action has not yet been called.
    if (before)
        before();
    // Registered before the form is opened, as the handler is called from within OpenImportDialog.
    // It captures action by reference, which holds because that call ends before this function
    // does.
    fx.dialogs().handleForm(QStringLiteral("frmImportDialog"), [&](QWidget& form) {
        auto& dialog = static_cast<frmImportDialog&>(form);
        action(dialog);
        // A failed check inside action returns from action alone, so the form may still be open
        // here and has to be closed for OpenImportDialog to come back. An action that closed the
        // form itself is left alone.
        if (dialog.isVisible())
            click(dialog.cmdExit);
    });
    basVelunda::OpenImportDialog(main);
}

// Clicks the button and returns the text of the protocol window it brings up. The handler stores
// the text and then closes the window with OK, so the string is filled by the time the click
// returns; it stays empty when no such window appears.
QString ProtocolOf(ExchangeFixture& fx, QPushButton* button)
{
    QString protocol;
    fx.dialogs().handleForm(QStringLiteral("frmImportProtocol"), [&](QWidget& form) {
        protocol = findControl<QPlainTextEdit>(&form, QStringLiteral("txtProtocol"))->toPlainText();
        click(findControl<QPushButton>(&form, QStringLiteral("cmdOk")));
    });
    click(button);
    return protocol;
}

// The salutations as a source of the kind; the file written, what the
// assistant then shows as its source and the table it lists first.
struct SourceFile {
    // Path of the file written; empty when writing failed, which is how Write reports failure.
    QString file;
    // Text expected in txtSourceDB after loading: the file itself or its folder, depending on the
    // type.
    QString shown;
    // Entry expected to be selected in cboSourceTables: a sheet's name or a file's name.
    QString table;
};

// The type is looked at first and the name's ending second: "Paradox 4.X;" writes a Paradox table
// whatever the name, "Excel 5.0;" with anrede.xlsx writes an .xlsx workbook, and other
// combinations write an .xls workbook.
SourceFile Write(const ExchangeFixture& fx, const QString& type, const QString& name)
{
    const QString file = fx.sourceFolder() + QLatin1Char('/') + name;
    // The second sheet is empty and comes after the salutations, so "Anreden" has to be the entry
    // selected first although the workbook holds more than one sheet.
    const QList<QPair<QString, Sheet>> book = {{QStringLiteral("Anreden"), SalutationSheet()},
                                               {QStringLiteral("Leer"), Sheet()}};
    bool ok = false;
    if (type.startsWith(QLatin1String("Paradox")))
        ok = WriteParadox(file, SalutationSheet());
    else if (name.endsWith(QLatin1String(".xlsx")))
        ok = WriteXlsx(file, book);
    else
        ok = WriteXls(file, book);
    if (!ok)
        return {};
    // For "Excel 5.0;" the workbook counts as the database and its sheets as the tables. For the
    // other types the folder is the database and the file a table in it: "Excel 4.0;" with
    // anrede.xls gives the source folder and the table "anrede.xls".
    if (type == QLatin1String("Excel 5.0;"))
        return {file, file, QStringLiteral("Anreden")};
    return {file, fx.sourceFolder(), name};
}

// A database file of the program's own format: "Klein" with two rows, then
// "Anreden" with 300 rows (Nummer 1000 to 1299) spread over many pages.
// damage: "" none, "data page" a page of rows in the middle of "Anreden"
// overwritten, "page count" the header's count of pages too small, "table
// list" the first page (all but the file header) overwritten.
QString WriteOwnDatabase(const ExchangeFixture& fx, const QString& name, const QString& damage)
{
    const QString path = fx.sourceFolder() + QLatin1Char('/') + name;
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    // The page size must come before the first CREATE TABLE, since SQLite settles it when the
    // database is first written, and the damage below counts in pages of 4096 bytes. The recursion
    // stops at i = 299, giving Nummer 1000 to 1299. Notes of 400 characters let fewer than eleven
    // rows fit on a page, so "Anreden" takes about thirty pages or more.
    sqlite3_exec(db, "PRAGMA page_size=4096; CREATE TABLE Klein(x); INSERT INTO Klein VALUES(1),(2);"
                     "CREATE TABLE Anreden(Nummer INTEGER, Anrede TEXT, Notiz TEXT);"
                     "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
                     "INSERT INTO Anreden SELECT 1000 + i, 'Anrede ' || i, printf('%.400c', 'x') FROM n;",
                 nullptr, nullptr, nullptr);
    // Closed before the file is opened again below, so that SQLite has no hold on the file whose
    // bytes are overwritten.
    sqlite3_close(db);
    QFile file(path);
    if (damage.isEmpty() || !file.open(QIODevice::ReadWrite))
        return path;
    // A whole number, as an SQLite file is made up of full pages.
    const qint64 pages = file.size() / 4096;
    if (damage == QLatin1String("data page")) {
        // Pages count from 1, so page n begins at (n - 1) * 4096. With 36 pages this is page 18 at
        // offset 69632: far from the table list and the small table at the front, and from the
        // first and last rows of "Anreden", which repairThroughWindow looks for afterwards.
        file.seek((pages / 2 - 1) * 4096);
        file.write(QByteArray(4096, '\xFF'));
    } else if (damage == QLatin1String("page count")) {
        // SQLite's header keeps the number of pages here as four bytes, highest first, so the file
        // now claims 2 pages. The rows of "Anreden" lie behind that claimed end, though their
        // bytes are intact.
        file.seek(28);
        file.write(QByteArray::fromHex("00000002"));
    } else {
        // The first 100 bytes stay, so the file is still recognised as an SQLite database; the
        // 3996 bytes after them hold the list of tables, without which no table can be found by
        // name.
        file.seek(100);
        file.write(QByteArray(4096 - 100, '\xFF'));
    }
    return path;
}

} // namespace

void TestImportSources::importThroughWindow_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("Paradox table") << "Paradox 4.X;" << "anrede.db";
    QTest::newRow(".xls workbook") << "Excel 5.0;" << "anrede.xls";
    QTest::newRow(".xlsx workbook") << "Excel 5.0;" << "anrede.xlsx";
    // Same file contents as the ".xls workbook" row; the type alone makes the folder the source
    // and the file name the table.
    QTest::newRow("folder of .xls workbooks") << "Excel 4.0;" << "anrede.xls";
}

void TestImportSources::importThroughWindow()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const SourceFile source = Write(fx, type, name);
    QVERIFY2(!source.file.isEmpty(), "the source could not be written");
    // Taken before the assistant touches the file, to prove at the end that testing and importing
    // merely read it.
    const QByteArray sourceBytes = FileBytes(source.file);
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    WithAssistant(fx, [&](frmImportDialog& form) {
        // The first file dialog gets the schema's path, the second the source. The source type
        // must be chosen between the two, because it decides how the chosen file is taken.
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        chooseItem(form.cboSourceDataType, type);
        fx.dialogs().chooseFile(source.file);
        click(form.cmdSourceLoad);
        QCOMPARE(form.txtSourceDB->text(), source.shown);
        QCOMPARE(form.cboSourceTables->currentText(), source.table);
        QCOMPARE(form.cboSource[0]->count(), 5);   // "-" and the four fields
        chooseItem(form.cboTargetModules, QStringLiteral("Adressen"));
        chooseItem(form.cboTargetTables, QStringLiteral("tblAnrede"));
        // The index stands for a field of the target table: slot 0 feeds Anrede and slot 1 feeds
        // AnredeID, which is why the queries after the import find the source's Nummer values 90
        // and 91 in AnredeID.
        chooseItem(form.cboSource[0], QStringLiteral("Anrede"));
        chooseItem(form.cboSource[1], QStringLiteral("Nummer"));
        click(form.cmdSave);

        // The trial run counts all three rows of the source and names the third as refused, yet
        // leaves the table's row count as it was.
        const QString tested = ProtocolOf(fx, form.cmdTest);
        QVERIFY2(tested.startsWith(QStringLiteral("Quelle: %1\nZiel: tblAnrede\n  Anzahl getesteter Datensätze:   3 \n"
                                                  "  Datensatz 3 abgewiesen: ").arg(source.table)), qPrintable(tested));
        QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before);

        // The same assignment run for real: three rows less the refused one make two, matching the
        // growth of the table checked after the window has closed.
        const QString imported = ProtocolOf(fx, form.cmdImport);
        QVERIFY2(imported.startsWith(QStringLiteral("Quelle: %1\nZiel: tblAnrede\n  Anzahl importierter Datensätze:   2 \n")
                                         .arg(source.table)), qPrintable(imported));
    });
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before + 2);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 90")).toString(), QStringLiteral("Doktor"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 91")).toString(),
             QStringLiteral("Pater Ägidius"));
    QCOMPARE(FileBytes(source.file), sourceBytes);
    // Sections 0 to 2 are the first three lines of the schema that cmdSave wrote, so the source
    // must be stored there as the window showed it, along with its type.
    QCOMPARE(QString::fromUtf8(FileBytes(fx.schemaPath())).section(QStringLiteral("\r\n"), 0, 2),
             QStringLiteral("[VelundaSchemaHeader]\r\nSourceDB = %1\r\nSourceDBType = %2").arg(source.shown, type));
}

void TestImportSources::damagedSourceThroughWindow_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");   // %1: the file's path
    QTest::addColumn<QByteArray>("content"); // empty: a page of noise behind the format's mark
    QByteArray jet(4096, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    // a real file of the engine whose catalogue's usage map names a row its page lacks: it crashed libmdb
    QByteArray crashing = EngineFileBytes();
    crashing[0x1023] = 0x06;
    QTest::newRow(".xls workbook") << "Excel 5.0;" << "kaputt.xls"
                                   << "Die Arbeitsmappe „%1“ ist beschädigt oder keine Excel-Datei." << QByteArray();
    QTest::newRow(".xlsx workbook") << "Excel 5.0;" << "kaputt.xlsx"
                                    << "Die Arbeitsmappe „%1“ ist beschädigt oder keine Excel-Datei." << QByteArray();
    QTest::newRow("engine's database file") << "Microsoft Access" << "alt.mdb"
                                            << "Die Quelldatenbank „%1“ ist beschädigt oder kann nicht gelesen werden." << QByteArray();
    QTest::newRow("engine's file crashing its library") << "Microsoft Access" << "alt.mdb"
                                                        << "Die Quelldatenbank „%1“ ist beschädigt oder kann nicht gelesen werden." << crashing;
    QTest::newRow("empty file as a database") << "Microsoft Access" << "leer.mdb" << "Die Datei „%1“ ist leer." << QByteArray("-");
}

// A damaged source file is named in German; nothing is opened and the
// program database is not touched.
void TestImportSources::damagedSourceThroughWindow()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QByteArray, content);
    ExchangeFixture fx;
    // The noise covers a whole page and the replacements below are as long as what they replace,
    // so the file keeps its 4096 bytes with nothing valid behind the mark.
    QByteArray bytes(4096, '\x55');
    // The name's ending picks the mark: the ZIP signature for .xlsx, the engine's name at offset 4
    // for .mdb, the compound file signature for .xls. The damage thus has to be noticed behind a
    // correct beginning.
    if (name.endsWith(QLatin1String(".xlsx")))
        bytes.replace(0, 4, "PK\x03\x04");
    else if (name.endsWith(QLatin1String(".mdb")))
        bytes.replace(4, 15, "Standard Jet DB");
    else
        bytes.replace(0, 8, QByteArray::fromHex("D0CF11E0A1B11AE1"));
    // An empty content already means the noise above, so a file of no bytes needs a sign of its
    // own: "-". It has to be tested first, or the dash itself would be written as the file.
    if (content == "-")
        bytes.clear();
    else if (!content.isEmpty())
        bytes = content;
    const QString path = fx.writeFile(name, bytes);
    const QByteArray database = FileBytes(fx.dbPath());
    WithAssistant(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        chooseItem(form.cboSourceDataType, type);
        fx.dialogs().chooseFile(path);
        // The error message comes up during the click on cmdSourceLoad, so its answer is queued
        // ahead of it.
        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdSourceLoad);
        QCOMPARE(fx.dialogs().texts().last(), message.arg(path));
        // A refused source leaves neither a path nor tables behind in the window.
        QCOMPARE(form.txtSourceDB->text(), QString());
        QCOMPARE(form.cboSourceTables->count(), 0);
    });
    // Both files are compared byte for byte, which also catches a change that a count of rows
    // would miss.
    QCOMPARE(FileBytes(path), bytes);
    QCOMPARE(FileBytes(fx.dbPath()), database);
}

void TestImportSources::repairThroughWindow_data()
{
    QTest::addColumn<QString>("damage");
    // The number of answers is also the number of questions expected, since the test compares the
    // two counts.
    QTest::addColumn<QList<int>>("answers");   // to each question to repair
    QTest::addColumn<bool>("repaired");
    QTest::addColumn<int>("mostLost");   // of the 300 rows of "Anreden"
    // One overwritten page can take at most ten rows with it (4096 / 400), so a limit of 30 leaves
    // room while still noticing the loss of several pages.
    QTest::newRow("damaged rows, repaired") << "data page" << QList<int>{Msg::Yes} << true << 30;
    QTest::newRow("damaged rows, declined") << "data page" << QList<int>{Msg::No} << false << 0;
    QTest::newRow("wrong page count, repaired") << "page count" << QList<int>{Msg::Yes} << true << 0;
    // After a repair that fails the question is put again, so two attempts need two times Yes, and
    // the closing No ends the sequence.
    QTest::newRow("damaged table list, failing twice") << "table list" << QList<int>{Msg::Yes, Msg::Yes, Msg::No} << false << 0;
}

// A damaged database file of the program's own format is offered for repair;
// the repair works on a copy and the rows it can read are imported. The file
// itself is never written.
void TestImportSources::repairThroughWindow()
{
    QFETCH(QString, damage);
    QFETCH(QList<int>, answers);
    QFETCH(bool, repaired);
    QFETCH(int, mostLost);
    ExchangeFixture fx;
    const QString path = WriteOwnDatabase(fx, QStringLiteral("alt.vlx"), damage);
    const QByteArray bytes = FileBytes(path);
    const QByteArray database = FileBytes(fx.dbPath());
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    WithAssistant(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        chooseItem(form.cboSourceDataType, QStringLiteral("Microsoft Access"));
        fx.dialogs().chooseFile(path);
        for (int answer : answers)
            fx.dialogs().answerMsgBox(answer);
        // Entries are counted before the click so that earlier dialogs don't matter: with 2 shown
        // so far, entry 2 is the file dialog and the questions start at entry 3.
        const qsizetype shown = fx.dialogs().shown().size();
        click(form.cmdSourceLoad);
        const QList<ShownDialog> questions = fx.dialogs().shown().mid(shown + 1);   // after the file dialog
        // Guards the access to first() and last() below: when the counts differ the check leaves
        // the lambda, and the data rows have at least one answer each.
        QCOMPARE(questions.size(), answers.size());
        QCOMPARE(questions.first().text,
                 QStringLiteral("Die Quelldatenbank „%1“ ist beschädigt oder keine Datenbank.\n\nReparieren versuchen?").arg(path));
        for (const ShownDialog& question : questions) {
            QCOMPARE(question.buttons, Msg::YesNo);
            QCOMPARE(question.icon, Msg::Exclamation);
        }
        // From the second question on the text changes: it says that the repair failed, where the
        // first one merely reports the damage.
        if (answers.size() > 1)
            QCOMPARE(questions.last().text,
                     QStringLiteral("Die Quelldatenbank „%1“ ist beschädigt und konnte nicht repariert werden.\n\nReparieren versuchen?").arg(path));
        // This return leaves just the lambda; WithAssistant then closes the form, and the checks
        // on both files still follow.
        if (!repaired) {
            QCOMPARE(form.txtSourceDB->text(), QString());
            QCOMPARE(form.cboSourceTables->count(), 0);
            return;
        }
        QCOMPARE(form.txtSourceDB->text(), path);
        // The status line says what the repair saved.
        QVERIFY2(form.txtStatus->text().startsWith(QStringLiteral("Reparatur: ")) &&
                     form.txtStatus->text().contains(QStringLiteral(" Datensätze in 2 Tabellen gerettet")),
                 qPrintable(form.txtStatus->text()));
        // "Klein" was created first, yet "Anreden" has to head the list: the order in the file
        // does not decide.
        QCOMPARE(form.cboSourceTables->itemText(0), QStringLiteral("Anreden"));
        QCOMPARE(form.cboSourceTables->itemText(1), QStringLiteral("Klein"));
        chooseItem(form.cboTargetModules, QStringLiteral("Adressen"));
        chooseItem(form.cboTargetTables, QStringLiteral("tblAnrede"));
        chooseItem(form.cboSourceTables, QStringLiteral("Anreden"));
        chooseItem(form.cboSource[0], QStringLiteral("Anrede"));
        chooseItem(form.cboSource[1], QStringLiteral("Nummer"));
        click(form.cmdSave);
        // The protocol's number is left out of the comparison because it depends on how many rows
        // the damaged page held; the table's growth is checked below instead.
        const QString imported = ProtocolOf(fx, form.cmdImport);
        QVERIFY2(imported.startsWith(QStringLiteral("Quelle: Anreden\nZiel: tblAnrede\n  Anzahl importierter Datensätze:   ")),
                 qPrintable(imported));
    });
    // Holds for all the data rows, whether the repair was declined, failed or succeeded.
    QCOMPARE(FileBytes(path), bytes);
    if (!repaired) {
        QCOMPARE(FileBytes(fx.dbPath()), database);
        return;
    }
    // The rows of a damaged page are lost, the others arrive.
    const qint64 added = fx.count(QStringLiteral("tblAnrede")) - before;
    // With mostLost 30 between 270 and 299 rows must arrive: at least one has to be missing, or
    // the damage would have hit no row. With mostLost 0 all 300 are required.
    QVERIFY2(added >= 300 - mostLost && (mostLost == 0 || added < 300), qPrintable(QString::number(added)));
    // First and last row of "Anreden": rows from both sides of a damaged middle page must get
    // through, not just those before it.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 1000")).toString(), QStringLiteral("Anrede 0"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anrede FROM tblAnrede WHERE AnredeID = 1299")).toString(), QStringLiteral("Anrede 299"));
}

void TestImportSources::passwordThroughWindow_data()
{
    // One entry for each prompt expected, so cancelling straight away is a list with a single
    // empty string rather than an empty list.
    QTest::addColumn<QStringList>("typed");   // into each prompt; "" cancels
    QTest::addColumn<bool>("opened");
    QTest::newRow("wrong, then right") << QStringList{QStringLiteral("falsch"), QStringLiteral("Ge heim!7")} << true;
    QTest::newRow("cancelled") << QStringList{QString()} << false;
}

// A source that asks for a password: the prompt comes again after a wrong
// one, cancelling ends without a message, and the password is neither
// logged nor written into the schema.
void TestImportSources::passwordThroughWindow()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, opened);
    ExchangeFixture fx;
    // The file itself is undamaged and not protected; the need for a password comes entirely from
    // the hook below.
    const QString path = WriteOwnDatabase(fx, QStringLiteral("geschuetzt.vlx"), QString());
    // The hooks belong to the whole process, and the new one refers to locals of this test, so the
    // old ones must be back before it returns. The checks between setting and restoring sit inside
    // lambdas, where a failure leaves the lambda alone and the restoring is still reached.
    const exchange::ProgramHooks previous = exchange::programHooks();
    exchange::ProgramHooks hooks = previous;
    QStringList tried;
    // Answers whether the password opens the named source. Other names are accepted without being
    // recorded, so tried holds just the attempts on this file, in their order.
    hooks.sourcePassword = [&](const QString&, const QString& name, const QString& password) {
        if (name == path)
            tried << password;
        return name != path || password == QLatin1String("Ge heim!7");
    };
    exchange::SetProgramHooks(hooks);
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    LogCapture log;
    WithAssistant(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        chooseItem(form.cboSourceDataType, QStringLiteral("Microsoft Access"));
        fx.dialogs().chooseFile(path);
        for (const QString& password : typed) {
            // One handler is queued for each prompt, in the order they will appear. The captured
            // password refers to the entry in typed, not to something that ends with the loop, so
            // it is still valid when the prompt comes up during the later click.
            fx.dialogs().handleForm(QStringLiteral("frmImportDBPWD"), [&](QWidget& prompt) {
                QCOMPARE(prompt.windowTitle(), QStringLiteral("Password Required"));
                QCOMPARE(findControl<QLabel>(&prompt, QStringLiteral("lblPWD"))->text(), QStringLiteral("&Enter database password:"));
                auto* box = findControl<QLineEdit>(&prompt, QStringLiteral("txtPWD"));
                QCOMPARE(box->echoMode(), QLineEdit::Password);
                // Checked at each prompt: after a wrong password the box must come up empty again,
                // not filled with the last attempt.
                QCOMPARE(box->text(), QString());
                if (password.isEmpty()) {
                    click(findControl<QPushButton>(&prompt, QStringLiteral("cmdCancel")));
                    return;
                }
                typeInto(box, password);
                pressKey(box, Qt::Key_Return);   // OK is the default button
            });
        }
        const qsizetype shown = fx.dialogs().shown().size();
        click(form.cmdSourceLoad);
        // For "wrong, then right" that makes three new entries, the file dialog and two prompts; a
        // message box about the wrong password or the cancelling would add another and fail here.
        QCOMPARE(fx.dialogs().shown().size(), shown + 1 + typed.size());   // the file dialog and the prompts, no message
        if (!opened) {
            QCOMPARE(form.txtSourceDB->text(), QString());
            return;
        }
        QCOMPARE(form.txtSourceDB->text(), path);
        chooseItem(form.cboTargetModules, QStringLiteral("Adressen"));
        chooseItem(form.cboTargetTables, QStringLiteral("tblAnrede"));
        chooseItem(form.cboSourceTables, QStringLiteral("Anreden"));
        chooseItem(form.cboSource[0], QStringLiteral("Anrede"));
        chooseItem(form.cboSource[1], QStringLiteral("Nummer"));
        click(form.cmdSave);
        const QString imported = ProtocolOf(fx, form.cmdImport);
        QVERIFY2(imported.startsWith(QStringLiteral("Quelle: Anreden\nZiel: tblAnrede\n  Anzahl importierter Datensätze:   300 \n")),
                 qPrintable(imported));
    });
    exchange::SetProgramHooks(previous);
    // The source is first tried without a password, then once with each one typed; cancelling adds
    // no attempt. The exact comparison also shows that the import after the successful opening
    // does not put the password to the hook again.
    QStringList expected{QString()};
    for (const QString& password : typed) {
        if (!password.isEmpty())
            expected << password;
    }
    QCOMPARE(tried, expected);
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")) - before, opened ? 300 : 0);
    // Fragments are searched for, so a line that holds only part of a password fails too. The
    // capture began before the assistant was opened and covers the prompts as well as the import.
    for (const LogCapture::Line& line : log.lines())
        QVERIFY2(!line.text.contains(QLatin1String("heim!")) && !line.text.contains(QLatin1String("falsch")), qPrintable(line.text));
    QVERIFY(!FileBytes(fx.schemaPath()).contains("heim!"));
}

// The schema's source table is gone by the time of the run: the protocol
// says so and no row is written.
void TestImportSources::missingTableThroughWindow()
{
    ExchangeFixture fx;
    const SourceFile source = Write(fx, QStringLiteral("Paradox 4.X;"), QStringLiteral("anrede.db"));
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    WithAssistant(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        chooseItem(form.cboSourceDataType, QStringLiteral("Paradox 4.X;"));
        fx.dialogs().chooseFile(source.file);
        click(form.cmdSourceLoad);
        chooseItem(form.cboTargetModules, QStringLiteral("Adressen"));
        chooseItem(form.cboTargetTables, QStringLiteral("tblAnrede"));
        chooseItem(form.cboSource[0], QStringLiteral("Anrede"));
        click(form.cmdSave);
        // Deleted after cmdSave, so that the saved schema still names the table and its absence
        // comes to light during the run, not while loading.
        QVERIFY(QFile::remove(source.file));
        const QString imported = ProtocolOf(fx, form.cmdImport);
        // Compared as a whole rather than by its beginning: nothing may follow the error, and the
        // count must be there even though it is 0.
        QCOMPARE(imported, QStringLiteral("Quelle: anrede.db\nZiel: tblAnrede\n  Anzahl importierter Datensätze:   0 \n"
                                          "  Fehler: Die Quelltabelle „anrede.db“ gibt es nicht.\n\n"));
    });
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before);
}

// The program database lacks the list of modules: the assistant reports the
// database's error and, on Yes, lists its errors beside itself; refreshing
// after the errors were cleared says so and closes the list.
void TestImportSources::errorListThroughAssistant()
{
    ExchangeFixture fx;
    // Must happen before the assistant opens, since the missing table is to be met while the form
    // loads.
    fx.database().Execute(QStringLiteral("DROP TABLE tblTableModuleName"));
    // Empties the list after the DROP, so that the errors checked below stem from the assistant's
    // loading and not from the preparation or an earlier test.
    db::ClearEngineErrors();
    WithAssistant(fx, [&](frmImportDialog& form) {
        QCOMPARE(form.cboTargetModules->count(), 0);
        // This message came up while the form was loading and was answered with Yes by the step
        // passed as the last argument. value(0) gives an empty text when there was none, so the
        // check fails with a message instead of reading past the end.
        const QString report = fx.dialogs().texts().value(0);
        QVERIFY2(report.startsWith(QStringLiteral("The following Error occurred:\r\n\r\n")), qPrintable(report));
        QVERIFY2(report.endsWith(QStringLiteral("\r\nNummer: 3078\r\n\r\nDaten Zugriffsfehler listen?")), qPrintable(report));
        QCOMPARE(fx.dialogs().shown().value(0).icon, int(Msg::Question));
        // Null unless the Yes opened the list, hence the check before the pointer is used.
        frmImportErrors* list = frmImportErrorsForm.loaded();
        QVERIFY(list);
        QVERIFY(list->isVisible());
        QCOMPARE(list->Caption(), QStringLiteral("Import Assistent"));
        QCOMPARE(list->cmdRefresh->text(), QStringLiteral("&Refresh"));
        QCOMPARE(list->cmdClose->text(), QStringLiteral("&Close"));
        QVERIFY(list->lstErrors->count() >= 1);
        QVERIFY2(list->lstErrors->item(0)->text().startsWith(QStringLiteral("3078\t")),
                 qPrintable(list->lstErrors->item(0)->text()));
        // Two tabs separate three columns, with the error's number in the first.
        QCOMPARE(list->lstErrors->item(0)->text().count(QLatin1Char('\t')), 2);
        // With errors still recorded, refreshing keeps the window open and lists them again, the
        // same number at the top.
        click(list->cmdRefresh);
        QCOMPARE(list->lstErrors->item(0)->text().left(5), QStringLiteral("3078\t"));
        // With the record empty the same button takes the other path: it shows a message, whose
        // answer is queued here, and the window closes. The pointer to the list is not used after
        // that click.
        db::ClearEngineErrors();
        fx.dialogs().answerMsgBox(Msg::OK);
        click(list->cmdRefresh);
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Keine aktuellen Zugriffsfehler vorhanden!"));
        QVERIFY(!frmImportErrorsForm.isLoaded());
    }, [&] { fx.dialogs().answerMsgBox(Msg::Yes); });
}

// The schema's and every source type's open dialog name their files in
// German, "Alle Dateien" last.
void TestImportSources::fileDialogsOfferGermanFilters()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    QStringList types;
    WithAssistant(fx, [&](frmImportDialog& form) {
        // Cancelling is enough: the fixture records the dialog with its filter even though no file
        // is chosen, and no source has to exist.
        fx.dialogs().cancelFileDialog();
        click(form.cmdSchemaLoad);
        for (const exchange::SourceType& type : exchange::SourceTypes()) {
            if (type.filter.isEmpty() || !exchange::IsReadable(type.text))
                continue;   // no dialog of its own
            types << type.text;
            chooseItem(form.cboSourceDataType, type.text);
            fx.dialogs().cancelFileDialog();
            click(form.cmdSourceLoad);
        }
    });
    QStringList filters;
    // Message boxes and other dialogs are passed over; what remains are the open dialogs in the
    // order of the clicks, the schema's first.
    for (const ShownDialog& shown : fx.dialogs().shown())
        if (shown.kind == ShownDialog::Open)
            filters << shown.filter;
    // A filter is a row of label and pattern pairs divided by "|"; appending this one makes "Alle
    // Dateien" the last choice.
    const QString all = QStringLiteral("|Alle Dateien (*.*)|*.*");
    const QString dbase = QStringLiteral("Dbase-Datenbanken (*.dbf)|*.dbf") + all;
    const QString foxpro = QStringLiteral("FoxPro-Datenbanken (*.dbf)|*.dbf") + all;
    const QString paradox = QStringLiteral("Paradox-Datenbanken (*.db)|*.db") + all;
    // Keeps the comparison below from shrinking unnoticed with the list of types: 13 types and the
    // schema's dialog make the 14 filters expected.
    QCOMPARE(types.size(), 13);
    QCOMPARE(filters, (QStringList{QStringLiteral("Schemas (*.scm)|*.scm") + all,
                                   QStringLiteral("Microsoft Access-Datenbanken (*.mdb)|*.mdb") + all,
                                   dbase, dbase, dbase, foxpro, foxpro, foxpro, foxpro, paradox, paradox, paradox,
                                   QStringLiteral("Excel-Dateien (*.xls)|*.xls") + all,
                                   QStringLiteral("Textdateien (*.txt)|*.txt") + all}));
}
