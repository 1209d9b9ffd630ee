#include "ExchangeFixture.h"
#include "BoundedChild.h"
#include "Suites.h"

#include "OverviewMain.h"

#include "app/FormRegistrations.h"
#include "app/basStartup.h"
#include "exchange/DatabaseUpdate.h"
#include "exchange/frmVelundaUpgrade.h"
#include "launch/FormOpeners.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"
#include "services/settings/basConstants.h"

#include "DbTestHelpers.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

using namespace exchange;

namespace {

const QString Success = QStringLiteral("Das VELUNDA Update wurde erfolgreich durchgeführt.\rBitte starten Sie die Anwendung neu.");

// The update file beside the program: the link tables of the first schema
// step with two links, an index of its own on tblModuln and a description.
QString MakeUpdateFile(const QString& programFolder)
{
    const QString path = UpdateFilePath(programFolder);
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)), 1);
    db::Database file = db::OpenDatabase(path);
    file.Execute(QStringLiteral("CREATE TABLE _UpdateDescription (Date TEXT, Description TEXT, DevDescription TEXT, NewForms TEXT, "
                                "NewQueries TEXT, NewTables TEXT, Silent INTEGER)"));
    file.Execute(QStringLiteral("INSERT INTO _UpdateDescription VALUES ('01.03.2004', 'Link Manager', 'intern', '', "
                                "'qryLinkManagerAndModulNames', 'tblLinkManager, tblModuln', 0)"));
    file.Execute(QStringLiteral("INSERT INTO tblLinkManager (URL, Anbieter, ModulID) VALUES ('https://example.org/rezepte', 'Koch''s', 8)"));
    file.Execute(QStringLiteral("INSERT INTO tblLinkManager (URL, Anbieter, ModulID) VALUES ('https://example.org/wein', 'Winzer', 2)"));
    file.Execute(QStringLiteral("CREATE INDEX idx_Modulname_upd ON tblModuln (ModulName)"));
    file.Close();
    return path;
}

// Runs the action on the update window as the link manager opens it when
// its tables are missing; the program's ending is counted, not done.
void WithUpdate(ExchangeFixture& fx, int& ended, const std::function<void(frmVelundaUpgrade&)>& action)
{
    basStartup::RegisterForms();
    basStartup::SetProgramFolder(fx.programFolder());
    basConstants::gsDBPath = fx.dbPath();
    basStartup::SetEndProgram([&] { ++ended; });
    OverviewMain main(fx.dbPath(), QStringLiteral("Velunda"));
    // The link manager closes itself while it activates and hands over.
    fx.dialogs().handleForm(QStringLiteral("frmLinkManager"), [](QWidget&) {});
    fx.dialogs().answerMsgBox(Msg::OK);   // "Sie haben ein erforderliches VELUNDA Update noch nicht durchgeführt. ..."
    fx.dialogs().handleForm(QStringLiteral("frmVelundaUpgrade"), [&](QWidget& form) {
        auto& window = static_cast<frmVelundaUpgrade&>(form);
        action(window);
        if (window.isVisible())
            click(window.cmdCancel);
    });
    basVelunda::OpenLinkManager(main, {3});
    basStartup::SetEndProgram({});
    basStartup::SetProgramFolder(QString());
}

// The link manager's own failing load, which hands over to the update.
void AllowLinkManagerFailure()
{
    // Once per opening of the link manager, which the update may repeat;
    // a database it can open at once reports no 3078.
    TestFixture::allowSkippedError(3426, QStringLiteral("tools::Skip"));
    TestFixture::allowSkippedError(3078, QStringLiteral("frmLinkManager::Form_Activate"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Write failed: 3078")));
}

// A window left open by the user that stores its record when it closes.
class RecordForm : public Form {
public:
    explicit RecordForm(QString dbPath) : m_dbPath(std::move(dbPath)) { resize(200, 100); }

protected:
    void Form_Unload(int&) override
    {
        db::OpenDatabase(m_dbPath).Execute(QStringLiteral("INSERT INTO tblAnrede (Anrede) VALUES ('Gespeichert')"));
    }

private:
    QString m_dbPath;
};

} // namespace

// The program database lacks tblLinkManager: it is copied with its rows,
// tblModuln is there already; the open window stores its record before the
// program ends.
void TestDatabaseUpdate::updateThroughWindow()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    MakeUpdateFile(fx.programFolder());
    fx.database().Execute(QStringLiteral("DROP TABLE tblLinkManager"));
    fx.database().QueryDefs().Delete(QStringLiteral("qryLinkManagerAndModulNames_ModulIDParameter"));
    AllowLinkManagerFailure();
    TestFixture::expectSkippedError(3265, QStringLiteral("frmLinkManager::Form_Activate"));
    auto* open = new RecordForm(fx.dbPath());
    open->show();
    int ended = 0;
    qint64 storedWhenEnded = -1;
    WithUpdate(fx, ended, [&](frmVelundaUpgrade& form) {
        QVERIFY(form.cmdOK->isEnabled());
        QCOMPARE(form.lblDescription->text(),
                 QStringLiteral("Eine VELUNDA Update Datei wurde gefunden. Klicken Sie auf 'Update durchführen'."));
        basStartup::SetEndProgram([&] {
            ++ended;
            storedWhenEnded = fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblAnrede WHERE Anrede = 'Gespeichert'")).toLongLong();
        });
        fx.dialogs().answerMsgBox(Msg::OK).answerMsgBox(Msg::OK);
        click(form.cmdOK);
        const QList<ShownDialog>& shown = fx.dialogs().shown();
        QCOMPARE(shown.at(shown.size() - 2).text, QStringLiteral("Dieses Upgdate (tblModuln) ist nicht mehr erforderlich."));
        QCOMPARE(shown.last().text, Success);
        QCOMPARE(shown.last().icon, Msg::Information);
    });
    QCOMPARE(ended, 1);
    QCOMPARE(storedWhenEnded, 1);
    QCOMPARE(fx.count(QStringLiteral("tblLinkManager")), 2);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Anbieter FROM tblLinkManager WHERE ModulID = 8")).toString(), QStringLiteral("Koch's"));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'idx_Modulname_upd'")).toInt(), 1);
    // The query made anew lists every area's links without a parameter, one area's with it.
    db::QueryDef query = fx.database().QueryDefs(QStringLiteral("qryLinkManagerAndModulNames_ModulIDParameter"));
    query.setParameter(QStringLiteral("SelectedParameterID"), QVariant());
    db::Recordset all = query.OpenRecordset();
    all.MoveLast();
    QCOMPARE(all.RecordCount(), 2);
    query.setParameter(QStringLiteral("SelectedParameterID"), 8);
    db::Recordset one = query.OpenRecordset();
    QVERIFY(!one.IsEOF());
    QCOMPARE(one.Fields(QStringLiteral("ModulName")).Value().toString(), QStringLiteral("Rezepte"));
    one.MoveNext();
    QVERIFY(one.IsEOF());
}

// Both tables there: one message for each, the queries stay, success.
void TestDatabaseUpdate::nothingToCopy()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    MakeUpdateFile(fx.programFolder());
    const QString before = fx.database().QueryDefs(QStringLiteral("qryLinkManagerAndModulNames")).SQL();
    // An own table of that name spelled otherwise counts as present.
    fx.database().Execute(QStringLiteral("ALTER TABLE tblModuln RENAME TO tblZwischen"));
    fx.database().Execute(QStringLiteral("ALTER TABLE tblZwischen RENAME TO tblmoduln"));
    fx.database().Execute(QStringLiteral("DROP TABLE tblLinkManager"));
    fx.database().Execute(QStringLiteral("CREATE TABLE tbllinkmanager (URL TEXT, Anbieter TEXT, Beschreibung TEXT, LastUpdate TEXT, "
                                         "ModulID INTEGER)"));
    // The link list then fails on the missing key column.
    TestFixture::expectSkippedError(3070, QStringLiteral("frmLinkManager::Form_Activate"));
    TestFixture::expectSkippedError(3426, QStringLiteral("tools::Skip"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Write failed: 3070")));
    int ended = 0;
    WithUpdate(fx, ended, [&](frmVelundaUpgrade& form) {
        fx.dialogs().answerMsgBox(Msg::OK).answerMsgBox(Msg::OK).answerMsgBox(Msg::OK);
        click(form.cmdOK);
        const QStringList texts = fx.dialogs().texts();
        QCOMPARE(texts.mid(texts.size() - 3),
                 QStringList({QStringLiteral("Dieses Update (tblLinkManager) ist nicht mehr erforderlich."),
                              QStringLiteral("Dieses Upgdate (tblModuln) ist nicht mehr erforderlich."), Success}));
    });
    QCOMPARE(ended, 1);
    QCOMPARE(fx.count(QStringLiteral("tbllinkmanager")), 0);
    QCOMPARE(fx.database().QueryDefs(QStringLiteral("qryLinkManagerAndModulNames")).SQL(), before);
}

// A failing update says so, writes nothing and does not end the program.
void TestDatabaseUpdate::failureReportedAsFailure_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("text");
    QTest::newRow("damaged after load") << QStringLiteral("file")
                                        << QStringLiteral("Die VELUNDA Update Datei „%1“ ist beschädigt oder keine VELUNDA Update Datei.");
    QTest::newRow("index on unknown field") << QStringLiteral("index")
                                            << QStringLiteral("Das Feld „Kuerzel“ des Index „idx_Kuerzel“ gibt es in der Tabelle „tblModuln“ nicht.");
    QTest::newRow("removed after load") << QStringLiteral("remove") << QStringLiteral("Die VELUNDA Update Datei „%1“ wurde nicht gefunden.");
}

void TestDatabaseUpdate::failureReportedAsFailure()
{
    QFETCH(QString, damage);
    QFETCH(QString, text);
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const QString file = MakeUpdateFile(fx.programFolder());
    if (damage == QLatin1String("index")) {
        db::Database update = db::OpenDatabase(file);
        update.Execute(QStringLiteral("ALTER TABLE tblModuln ADD COLUMN Kuerzel TEXT"));
        update.Execute(QStringLiteral("CREATE INDEX idx_Kuerzel ON tblModuln (Kuerzel)"));
        update.Close();
    }
    fx.database().Execute(QStringLiteral("DROP TABLE tblLinkManager"));
    AllowLinkManagerFailure();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Database update failed")));
    int ended = 0;
    WithUpdate(fx, ended, [&](frmVelundaUpgrade& form) {
        if (damage == QLatin1String("file")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, 'x'));
        } else if (damage == QLatin1String("remove")) {
            QVERIFY(QFile::remove(file));
        }
        if (damage == QLatin1String("index"))
            fx.dialogs().answerMsgBox(Msg::OK);   // tblModuln is there already
        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdOK);
        const ShownDialog& box = fx.dialogs().shown().last();
        QCOMPARE(box.icon, Msg::Exclamation);
        QVERIFY2(box.text.startsWith(QStringLiteral("Die folgende Situation ist aufgetreten: ")), qPrintable(box.text));
        QVERIFY2(box.text.contains(text.contains(QLatin1String("%1")) ? text.arg(file) : text), qPrintable(box.text));
        QVERIFY(box.text.endsWith(QStringLiteral("Die Funktion wurde abgebrochen; die Datenbank ist unverändert.")));
        QVERIFY(!fx.dialogs().texts().contains(Success));
        QVERIFY(form.isVisible());
    });
    QCOMPARE(ended, 0);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'tblLinkManager'")).toInt(), 0);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'idx_Modulname_upd'")).toInt(), 0);
}

// Without a usable update file the window says so and offers no update.
void TestDatabaseUpdate::withoutUpdateFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("start");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("Es wurde keine VELUNDA Update Datei gefunden. \r\r");
    QTest::newRow("damaged") << QByteArray("kein Update")
                             << QStringLiteral("Die VELUNDA Update Datei ist beschädigt und kann nicht gelesen werden. \r\r");
}

void TestDatabaseUpdate::withoutUpdateFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, start);
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    if (!bytes.isEmpty()) {
        QFile f(UpdateFilePath(fx.programFolder()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    fx.database().Execute(QStringLiteral("DROP TABLE tblLinkManager"));
    AllowLinkManagerFailure();
    int ended = 0;
    WithUpdate(fx, ended, [&](frmVelundaUpgrade& form) {
        QVERIFY(!form.cmdOK->isEnabled());
        QVERIFY2(form.lblDescription->text().startsWith(start), qPrintable(form.lblDescription->text()));
        QVERIFY(form.lblDescription->text().contains(
            QStringLiteral("Über den aktuellen Stand der VELUNDA Updates können Sie sich auf der VELUNDA Internetseite informieren: \r\r")));
        // The whole text is shown above the buttons.
        QVERIFY(form.lblDescription->height() >= form.lblDescription->heightForWidth(form.lblDescription->width()));
        QVERIFY(form.lblDescription->geometry().bottom() < form.cmdCancel->y());
        QVERIFY(form.cmdCancel->geometry().bottom() < form.height());
    });
    QCOMPARE(ended, 0);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'tblLinkManager'")).toInt(), 0);
}

// The third double-click on the title shows the update file's description.
void TestDatabaseUpdate::developerView()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    MakeUpdateFile(fx.programFolder());
    fx.database().Execute(QStringLiteral("DROP TABLE tblLinkManager"));
    AllowLinkManagerFailure();
    int ended = 0;
    WithUpdate(fx, ended, [&](frmVelundaUpgrade& form) {
        const int width = form.width();
        doubleClick(form.lblFormTitle);
        doubleClick(form.lblFormTitle);
        QVERIFY(!form.txt.at(0)->isVisible());
        QCOMPARE(form.width(), width);
        doubleClick(form.lblFormTitle);
        QVERIFY(form.txt.at(0)->isVisible());
        QVERIFY(form.width() > width);
        QCOMPARE(form.txt.at(0)->text(), QStringLiteral("Link Manager"));
        QCOMPARE(form.txt.at(1)->text(), QStringLiteral("tblLinkManager, tblModuln"));
        QCOMPARE(form.txt.at(6)->text(), QStringLiteral("01.03.2004"));
        QVERIFY(form.txt.at(0)->isReadOnly());
        QVERIFY(!form.Label8->isVisible());
    });
}

// Names, types and defaults of the update file never become statement text
// of their own: a hostile column is copied as a plain quoted column.
void TestDatabaseUpdate::hostileUpdateFile()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const QString file = MakeUpdateFile(fx.programFolder());
    {
        sqlite3* handle = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &handle), SQLITE_OK);
        const char* sql = "ALTER TABLE tblLinkManager ADD COLUMN \"x\"\"); DROP TABLE tblAdress; --\" "
                          "\"TEXT); DROP TABLE tblAdress; --\" DEFAULT 'a'');--'";
        char* error = nullptr;
        const int rc = sqlite3_exec(handle, sql, nullptr, nullptr, &error);
        const QString why = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        sqlite3_close(handle);
        QVERIFY2(rc == SQLITE_OK, qPrintable(why));
    }
    fx.database().Execute(QStringLiteral("DROP TABLE tblLinkManager"));
    const qint64 addresses = fx.count(QStringLiteral("tblAdress"));
    const UpdateResult result = RunDatabaseUpdate(fx.database(), file);
    QVERIFY2(result.done, qPrintable(result.errorText));
    QCOMPARE(result.copiedTables, QStringList{QStringLiteral("tblLinkManager")});
    QCOMPARE(fx.count(QStringLiteral("tblAdress")), addresses);
    QCOMPARE(fx.count(QStringLiteral("tblLinkManager")), 2);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('tblLinkManager') "
                                      "WHERE name = 'x\"); DROP TABLE tblAdress; --' AND type = '' AND dflt_value = '''a'''');--'''")).toInt(), 1);
    // The update file itself is only read.
    QCOMPARE(SqlScalar(db::OpenDatabase(file), QStringLiteral("SELECT COUNT(*) FROM tblLinkManager")).toInt(), 2);
}

// The real ending, in a process of its own: the update runs, the open
// window stores its record, and the program's event loop ends with code 0.
void TestDatabaseUpdate::realEndingInChild()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    MakeUpdateFile(fx.programFolder());
    fx.database().Execute(QStringLiteral("DROP TABLE tblLinkManager"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QVERIFY(RunBounded(child, QCoreApplication::applicationFilePath(), {UpdateChildArgument(), fx.programFolder(), fx.dbPath()}));
    const QString output = QString::fromUtf8(child.readAll());
    QVERIFY2(child.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("dialog: ") + Success), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("event loop ended")), qPrintable(output));
    QCOMPARE(fx.count(QStringLiteral("tblLinkManager")), 2);
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblAnrede WHERE Anrede = 'Gespeichert'")).toInt(), 1);
}

namespace {

// Dialogs of the child run: none waits; each is written to the output.
class ChildDialogs : public DialogBackend {
public:
    int messageBox(const MessageRequest& request) override
    {
        write(QStringLiteral("dialog: ") + request.text);
        return Msg::OK;
    }
    std::optional<QString> inputBox(const InputRequest&) override { return std::nullopt; }
    std::optional<FileAnswer> fileDialog(const FileRequest&) override { return std::nullopt; }
    void runModal(QWidget* form, const std::function<void()>& shown) override
    {
        form->show();
        if (shown)
            shown();
    }

    static void write(const QString& text)
    {
        const QByteArray line = text.toUtf8() + '\n';
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
        std::fflush(stdout);
    }
};

} // namespace

QString UpdateChildArgument()
{
    return QStringLiteral("--database-update-child");
}

int RunUpdateChild(const QStringList& arguments)
{
    const QString programFolder = arguments.value(2);
    ChildDialogs dialogs;
    Dialogs::SetBackend(&dialogs);
    basStartup::RegisterForms();
    basStartup::SetProgramFolder(programFolder);
    basConstants::gsDBPath = arguments.value(3);
    auto* open = new RecordForm(basConstants::gsDBPath);
    open->show();
    auto* update = new frmVelundaUpgrade();
    update->show();
    QTimer::singleShot(0, update, [update] { update->cmdOK->click(); });
    // A run that does not end on its own fails. Its event loop waits without
    // using processor time, so the clock on the wall ends it, well before
    // the test's own bound on the child.
    QTimer::singleShot(boundedchild::WallCeilingMs / 2, [] { QCoreApplication::exit(3); });
    const int code = QCoreApplication::exec();
    ChildDialogs::write(QStringLiteral("event loop ended"));
    return code;
}
