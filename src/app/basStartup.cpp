#include "app/basStartup.h"

#include "app/ErrTrap.h"
#include "app/FormRegistrations.h"
#include "app/basOpeners.h"
#include "app/frmMain.h"
#include "launch/ModuleSwitches.h"
#include "services/dialogs/ProgressWindow.h"
#include "services/settings/basConstants.h"
#include "platform/AppError.h"
#include "platform/ErrorTrace.h"
#include "platform/db/Database.h"
#include "platform/db/EngineErrors.h"
#include "platform/instance/Instance.h"
#include "platform/schema/Schema.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/Msg.h"
#include "platform/ui/QtTranslations.h"
#include "platform/vb/BooleanText.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>

#include <sqlite3.h>

#include <cstdio>
#include <ctime>

namespace {
// Tests of the whole program close it right after its start, as a user
// would: VELUNDA_CLOSE_AFTER_START=window (the close box) or =menu
// ("Beenden"). A line on the log marks the moment of the close request.
void closeAfterStartWhenAsked()
{
    const QString how = qEnvironmentVariable("VELUNDA_CLOSE_AFTER_START");
    frmMain* main = frmMainForm.loaded();
    if (how.isEmpty() || !main)
        return;
    QTimer::singleShot(0, main, [main, how] {
        qInfo("Close request after start (%s)", qPrintable(how));
        if (how == QLatin1String("menu"))
            main->mnuExit->trigger();
        else
            main->close();
    });
}

// The start benchmark asks with VELUNDA_REPORT_IDLE=1 for the moment the
// program first waits for the user: the main window is on screen and a whole
// round of the event queue delivered nothing but this probe. Then one line on
// stdout gives the monotonic clock, the processor time used so far and the
// resident memory; once stdin has a
// line or ends (the benchmark reads the process's maps meanwhile) the
// program ends.
class IdleReport : public QObject {
public:
    explicit IdleReport(QObject* parent) : QObject(parent)
    {
        QCoreApplication::instance()->installEventFilter(this);
        post();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != this)
            ++m_others;
        return QObject::eventFilter(watched, e);
    }

    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        frmMain* main = frmMainForm.loaded();
        const bool shown = !main || (main->windowHandle() && main->windowHandle()->isExposed());
        if (m_others > 0 || !shown) {
            m_others = 0;
            post();
            return true;
        }
        QCoreApplication::instance()->removeEventFilter(this);
        report();
        std::getchar();
        deleteLater();
        basStartup::EndProgram();
        return true;
    }

private:
    // Low priority: after the ordinary events already waiting.
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority); }

    static void report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        QByteArray rss = "-1";
        QByteArray hwm = "-1";
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("VmRSS:"))
                    rss = line.mid(6).trimmed().split(' ').value(0);
                else if (line.startsWith("VmHWM:"))
                    hwm = line.mid(6).trimmed().split(' ').value(0);
            }
        }
        std::printf("idle at %lld ns, processor %lld ns, VmRSS %s kB, VmHWM %s kB\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                    static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec, rss.constData(), hwm.constData());
        std::fflush(stdout);
    }

    int m_others = 0;
};

void reportIdleWhenAsked()
{
    if (qEnvironmentVariable("VELUNDA_REPORT_IDLE") == QLatin1String("1"))
        new IdleReport(QCoreApplication::instance());
}
} // namespace

namespace basStartup {

namespace {
QString& programFolderOverride()
{
    static QString folder;
    return folder;
}

std::optional<QString>& commandLineOverride()
{
    static std::optional<QString> line;
    return line;
}

std::function<void()>& endProgram()
{
    static std::function<void()> end;
    return end;
}

int& startExitCode()
{
    static int code = 0;
    return code;
}

// The connection the schema check opened, kept while the start goes on when
// the schema was already current: the main window then reads through it
// instead of opening the file again (reading its schema and setting up the
// German order of its views a second time). After an upgrade the main window
// opens a fresh one, set up for the new schema.
db::Database& startDatabase()
{
    static db::Database database;
    return database;
}
} // namespace

QString ProgramFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder)
{
    programFolderOverride() = folder;
}

QString CommandLine()
{
    if (commandLineOverride())
        return *commandLineOverride();
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

void SetCommandLine(const QString& commandLine)
{
    commandLineOverride() = commandLine;
}

bool BricksWanted(const QString& commandLine)
{
    return commandLine.toUpper().contains(QLatin1String("VLXBRICKS"));
}

bool SnapInHintWanted()
{
    const QString stored = settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                                                QStringLiteral("DoNotShowSnapInHint"), QStringLiteral("0"));
    // A value that is no Boolean is taken as False.
    return !vb::BooleanFromText(stored).value_or(false);
}

void EndProgram()
{
    // Work under way in a window (its loop lets the events run, so the tick
    // that ends the program can come in the middle of it) is asked to end:
    // once the event loops are left, it finishes as its "Ende" would, and
    // nothing is stored half.
    FormWork::EndAll();
    if (endProgram()) {
        endProgram()();
        return;
    }
    // exit(), not quit(): quit() first asks every window to close, and the
    // main window always refuses. Leaving the event loops runs no other
    // window's unload handler and saves nothing.
    QCoreApplication::exit(0);
}

void SetEndProgram(std::function<void()> end)
{
    endProgram() = std::move(end);
}

namespace {

// The start cannot go on: says why and ends the program with an error code.
bool refuseStart(const QString& text, const QString& detail = QString())
{
    if (!detail.isEmpty())
        qCWarning(lcApp, "Start refused: %s (%s)", qPrintable(text), qPrintable(detail));
    startExitCode() = 1;
    Dialogs::MsgBox(text + QStringLiteral("\r\rDas Programm wird beendet."), Msg::Critical, QStringLiteral("VELUNDA"));
    return false;
}

// Bringing the database up to date copies the whole file first and may
// build indexes over large tables: a window says what is happening
// meanwhile, the work runs beside it.
void upgradeBesideWindow(const QString& path, const schema::Steps& steps)
{
    const QString heading = QStringLiteral("Die Datenbank wird auf den Stand dieser Programmversion gebracht.\n"
                                           "Bitte warten Sie, das Programm startet danach von selbst.\n\n");
    const QString copying = heading + QStringLiteral("Sicherungskopie der Datenbank wird angelegt …");
    // No window of the program is open yet.
    basVelunda::RunWithProgress(
        nullptr, {QStringLiteral("frmDatenbankAktualisieren"), QStringLiteral("VELUNDA"), copying, QStringLiteral("prgAktualisieren")},
        [&](const basVelunda::ProgressReport& report) {
            schema::UpgradeDatabase(path, steps, [&](schema::UpgradePhase phase, qint64 done, qint64 total) {
                constexpr qint64 mb = 1024 * 1024;
                if (phase == schema::UpgradePhase::Backup)
                    report(copying + QStringLiteral(" (%1 von %2 MB)").arg((done + mb / 2) / mb).arg((total + mb / 2) / mb),
                           done, total);
                else if (done < total)
                    report(heading + QStringLiteral("Die Datenbank wird umgestellt (Schritt %1 von %2) …").arg(done + 1).arg(total),
                           0, 0);
            });
        });
}

} // namespace

bool UpgradeProgramDatabase()
{
    const QString path = basConstants::gsDBPath;
    const QFileInfo file(path);
    // Without the program database the modules would show an empty
    // household as if it were the user's data.
    if (!file.absoluteDir().exists())
        return refuseStart(QStringLiteral("Der Ordner '%1' der Programmdatenbank fehlt.\r"
                                          "Die Programmdatenbank '%2' kann daher nicht geöffnet werden.")
                               .arg(file.absolutePath(), path));
    if (!file.exists())
        return refuseStart(QStringLiteral("Die Programmdatenbank '%1' wurde nicht gefunden.").arg(path));
    db::Database database;
    try {
        database = db::OpenDatabase(path);
    } catch (const AppError& e) {
        // Most of these texts name the file already.
        const QString text = e.text().contains(path)
            ? e.text()
            : QStringLiteral("Die Programmdatenbank '%1' kann nicht geöffnet werden:\r%2").arg(path, e.text());
        return refuseStart(text, e.detail());
    }
    // A file that may be read but not written opens for reading alone: every
    // store, new record and close would then be refused. Refused here, as a
    // folder that takes no files is.
    if (sqlite3_db_readonly(database.handle(), "main") == 1)
        return refuseStart(db::err::Text(db::err::FolderReadOnly, {path}), QStringLiteral("read-only file"));
    try {
        const schema::Steps steps = schema::Steps::Load(QStringLiteral(":/schema"));
        if (schema::DatabaseVersion(database) < steps.LatestVersion()) {
            upgradeBesideWindow(path, steps);
            return true;
        }
        if (schema::UpgradeDatabase(path, steps) == schema::UpgradeResult::UpToDate)
            startDatabase() = database;
        return true;
    } catch (const AppError& e) {
        const QString text = e.number() == 3343
            ? e.text()
            : QStringLiteral("Die Datenbank '%1' konnte nicht auf den Stand dieser Programmversion gebracht werden:\r%2")
                  .arg(path, e.text());
        return refuseStart(text, e.detail());
    }
}

int StartExitCode()
{
    return startExitCode();
}

bool Main()
{
    using namespace basConstants;
    // What the start opened stays open only as long as the main window
    // does not hold it itself.
    const struct ReleaseStartDatabase {
        ~ReleaseStartDatabase() { startDatabase() = db::Database(); }
    } releaseStartDatabase;
    ErrTrap err;
    startExitCode() = 0;
    giLastErrNumber = 0;
    gsLastErrText.clear();
    QDir::setCurrent(ProgramFolder());
    gsDBPath = ProgramFolder() + QStringLiteral("/mdb/vl8.mdb");
    // The program database opens on another thread while the main window
    // is built, which needs no data yet.
    const db::OpeningAhead openingAhead(gsDBPath);
    // Qt's own dialogs and buttons speak German like the rest of the program.
    ui::LoadQtTranslations();
    if (instance::PrevInstance()) {
        Dialogs::MsgBox(QStringLiteral("Anwendung wurde bereits gestartet. Ein erneuter Aufruf ist nicht erforderlich !"),
                        Msg::Information, QStringLiteral("VELUNDA"));
        return false;
    }
    RegisterForms();
    err.run([] { basVelunda::ReadModuleSwitches(); });
    frmMain& main = *frmMainForm.get();
    if (!UpgradeProgramDatabase()) {
        delete &main;
        return false;
    }
    // No help file is attached to the program.
    main.show();
    QCoreApplication::processEvents();
    err.run([] {
        if (SnapInHintWanted())
            basOpeners::ShowSnapInHint();
    });
    // The module opened shows its page as the module bar shows it: the
    // filter area over an overview only, not over the options page's
    // buttons or the Today page.
    err.run([&] { basOpeners::OpenRecentModule(main); });
    giLastErrNumber = err.number();
    gsLastErrText = err.text();
    return true;
}

int Run()
{
    if (!Main())
        return StartExitCode();
    closeAfterStartWhenAsked();
    reportIdleWhenAsked();
    const int result = QCoreApplication::exec();
    // The main window's data controls hold the last recordsets: releasing
    // them closes the database file cleanly before the process ends.
    delete frmMainForm.loaded();
    return result;
}

} // namespace basStartup
