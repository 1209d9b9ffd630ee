/*
 * Runs the program for tests in three ways: inside the test process, as a copied executable with
 * folders of its own, and as a second run of the test program in a child mode. In the test process
 * StartProgram comes first and FinishProgram closes what it opened; between them OnEveryModuleForm
 * can walk the module forms. RunProgramInChild and RunChildProgram are the two ends of one
 * agreement: the first passes folders as arguments and a kill mark in the environment, the second
 * reads them, and dialogs travel back as lines of standard output.
 */
#include "ProgramRun.h"

#include "BoundedChild.h"
#include "ProgramDatabase.h"
#include "TestFixture.h"
#include "app/basStartup.h"
#include "app/frmMain.h"
#include "frame/frmMDIMain.h"
#include "platform/instance/Instance.h"
#include "platform/settings/Settings.h"
#include "platform/db/Recordset.h"
#include "platform/schema/Schema.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"
#include "services/kit/ModuleCatalogue.h"

#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <csignal>
#include <cstdio>

#include <sys/resource.h>

namespace {

const QString kChildMode = QStringLiteral("--run-program");
const QString kEndAtBackupByte = QStringLiteral("VELUNDA_TEST_END_AT_BACKUP_BYTE");

// Dialogs of a child run: none waits, each is written to standard output.
class ChildDialogs : public DialogBackend {
public:
    int messageBox(const MessageRequest& request) override
    {
        ShownDialog d;
        d.text = request.text;
        d.title = request.title;
        d.buttons = request.buttons;
        d.icon = request.icon;
        d.defaultButton = request.defaultButton;
        write(d);
        switch (request.buttons) {
        case Msg::OKCancel:
        case Msg::YesNoCancel:
        case Msg::RetryCancel:
            return Msg::Cancel;
        case Msg::YesNo:
            return Msg::No;
        case Msg::AbortRetryIgnore:
            return Msg::Abort;
        default:
            return Msg::OK;
        }
    }
    std::optional<QString> inputBox(const InputRequest& request) override
    {
        ShownDialog d;
        d.kind = ShownDialog::Input;
        d.text = request.prompt;
        d.title = request.title;
        d.defaultText = request.defaultText;
        write(d);
        return std::nullopt;
    }
    std::optional<FileAnswer> fileDialog(const FileRequest& request) override
    {
        ShownDialog d;
        d.kind = request.save ? ShownDialog::Save : ShownDialog::Open;
        d.title = request.title;
        d.filter = request.filter;
        d.filterIndex = request.filterIndex;
        d.flags = request.flags;
        d.defaultText = request.fileName;
        write(d);
        return std::nullopt;
    }
    void runModal(QWidget* form, const std::function<void()>&) override
    {
        ShownDialog d;
        d.kind = ShownDialog::ModalForm;
        d.text = form->objectName();
        d.title = form->windowTitle();
        write(d);
        form->close();
    }

private:
    // One line for each dialog, since the parent splits the output at line ends. The flush hands
    // the line over at once: a child ended by SIGKILL would lose whatever still lay in its output
    // buffer.
    static void write(const ShownDialog& d)
    {
        const QByteArray line = d.describe().toUtf8() + '\n';
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
        std::fflush(stdout);
    }
};

} // namespace

bool MakeSmallHousehold(const QString& dbPath, double scale)
{
    if (!CopyProgramDatabase(dbPath)) {
        QTest::qFail("the program database could not be copied", __FILE__, __LINE__);
        return false;
    }
    QProcess maker;
    maker.setProcessChannelMode(QProcess::MergedChannels);
    if (!RunBounded(maker, QStringLiteral(VELUNDA_HOUSEHOLD_MAKER), {dbPath, QStringLiteral("--scale"), QString::number(scale)})
        || maker.exitCode() != 0) {
        const QString why = QStringLiteral("the household generator failed: ") + QString::fromLocal8Bit(maker.readAll());
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        return false;
    }
    return true;
}


QStringList OnEveryModuleForm(TestFixture& fx, frmMain* main,
                              const std::function<void(const QString& formName, QWidget& form)>& action)
{
    QStringList opened;
    for (const modules::ModuleDescriptor& module : modules::Catalogue()) {
        if (module.shows != modules::Shows::Overview || module.area == modules::Area::UserData)
            continue;
        const QString formName = QString::fromLatin1(module.formName);
        click(main->lblZORUIModulCaption(modules::Number(module.area)));
        // Without a row there is nothing to double-click. The check stands before the form step is
        // queued, so skipping the module leaves no step behind.
        if (main->datPando->Recordset().RecordCount() == 0) {
            QTest::qFail(qPrintable(formName + QStringLiteral(": the overview lists no records")), __FILE__, __LINE__);
            continue;
        }
        // Queued before the double-click, because the form comes up and is handled while that
        // click is still running.
        fx.dialogs().handleForm(formName, [&](QWidget& form) {
            opened << formName;
            action(formName, form);
        });
        if (module.area == modules::Area::Adressen)
            fx.dialogs().answerMsgBox(Msg::No);   // the household's due tasks: not now
        doubleClickCell(main->grdUebersicht, 0, 0);
        // The steps queued above belong to this one double-click: a rest here means that the form
        // or the address book's question did not come.
        if (fx.dialogs().pending() != 0)
            QTest::qFail(qPrintable(formName + QStringLiteral(": a dialog step was not used")), __FILE__, __LINE__);
    }
    return opened;
}

frmMain* StartProgram(TestFixture& fx, const QString& commandLine, bool hint)
{
    basStartup::SetProgramFolder(fx.programFolder());
    basStartup::SetCommandLine(commandLine);
    // A test that brings no database of its own starts on the shipped one.
    if (!QFileInfo::exists(fx.dbPath()) && !CopyProgramDatabase(fx.dbPath()))
        return nullptr;
    // The stored value says "do not show", so it is the reverse of hint: true writes 0, false
    // writes 1.
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowSnapInHint"), hint ? QStringLiteral("0") : QStringLiteral("1"));
    if (!basStartup::Main())
        return nullptr;
    return frmMainForm.loaded();
}

void FinishProgram(frmMain* main)
{
    int ended = 0;
    // While the counter is installed, the end of the program only adds to ended and the test
    // process runs on.
    basStartup::SetEndProgram([&] { ++ended; });
    main->close();
    // A busy machine may hold the 100 ms timer back, or let it tick more than
    // once before the count is looked at: the program ended at its first tick.
    QTRY_VERIFY_WITH_TIMEOUT(ended >= 1, 10000);
    basStartup::SetEndProgram({});
    main->Timer1->stop();
    // The frame window the module manager may have loaded (hidden) ends
    // with the program.
    if (frmMDIMain* frame = frmMDIMainForm.loaded()) {
        frame->Timer1.stop();
        frame->deleteLater();
    }
    main->deleteLater();
    // deleteLater() only posts an event. Sending the deferred deletes here, for all receivers,
    // destroys the windows before the lock is released, without going back to an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    instance::ReleaseInstanceLock();
}

namespace {
QString builtProgram()
{
    // ctest names the folder of the build's program; run by hand, the test
    // lies beside it.
    QString folder = qEnvironmentVariable("VELUNDA_PROGRAM_DIR");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    return folder + QStringLiteral("/velunda");
}
} // namespace

// Lays everything out but starts nothing. A failed copy returns early and leaves m_prepared false,
// so a test asks prepared() before start().
ProgramProcess::ProgramProcess()
{
    const QString program = m_program.filePath(QStringLiteral("velunda"));
    if (!QFile::copy(builtProgram(), program)) {
        QTest::qFail(qPrintable("cannot copy " + builtProgram()), __FILE__, __LINE__);
        return;
    }
    if (!CopyProgramDatabase(m_program.filePath(QStringLiteral("mdb/vl8.mdb"))))
        return;
    // The program's settings folder lies below XDG_CONFIG_HOME.
    const QString previous = settings::SettingsFolder();
    // The settings folder is one for the whole test process. It points into the child's
    // configuration folder for this single write and then goes back, so the test's own settings
    // stay as they were.
    settings::SetSettingsFolder(m_config.filePath(QStringLiteral("Velunda")));
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowSnapInHint"), QStringLiteral("1"));
    settings::SetSettingsFolder(previous);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_process.setProcessEnvironment(env);
    m_process.setProgram(program);
    m_process.setWorkingDirectory(m_program.path());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_prepared = true;
}

ProgramProcess::~ProgramProcess()
{
    // The process runs out of m_program, so it is ended before the temporary folders are removed
    // along with the members.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void ProgramProcess::start(const QString& closeBy)
{
    QProcessEnvironment env = m_process.processEnvironment();
    // insert() replaces an earlier value, so one object can be started again with another way of
    // closing; the cleared log keeps the last run's close request from counting for the new one.
    env.insert(QStringLiteral("VELUNDA_CLOSE_AFTER_START"), closeBy);
    m_process.setProcessEnvironment(env);
    m_log.clear();
    m_process.start();
}

bool ProgramProcess::waitForCloseRequest(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The output is collected in m_log, since the words may arrive in two pieces. The log is
    // searched before the state is looked at, so output read in the round in which the process
    // ends still counts.
    while (!m_log.contains("Close request after start")) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        m_log += m_process.readAll();
    }
    return true;
}

ChildRun RunProgramInChild(TestFixture& fx, const QString& programFolder, qint64 endAtBackupByte)
{
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                          QStringLiteral("DoNotShowSnapInHint"), QStringLiteral("1"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (endAtBackupByte >= 0)
        environment.insert(kEndAtBackupByte, QString::number(endAtBackupByte));
    child.setProcessEnvironment(environment);
    ChildRun run;
    if (RunBounded(child, QCoreApplication::applicationFilePath(),
                   {kChildMode, programFolder, fx.settingsFolder(), instance::LockFolder()}))
        run.exitCode = child.exitCode();
    run.dialogs = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

std::optional<int> RunChildProgram(const QStringList& arguments)
{
    // Five entries: the program itself, the mode word and the three folders, in the order
    // RunProgramInChild passes them. Anything else is an ordinary test run.
    if (arguments.size() != 5 || arguments.at(1) != kChildMode)
        return std::nullopt;
    // A child that hangs ends by its processor time, not by the clock.
    const rlimit processor{120, 120};
    setrlimit(RLIMIT_CPU, &processor);
    bool numbered = false;
    const qint64 endAt = qEnvironmentVariable(qPrintable(kEndAtBackupByte)).toLongLong(&numbered);
    if (numbered)
        schema::SetBackupWatcher([endAt](qint64 written) {
            // At least, not exactly: with a mark of 5000 and reports of 4096 and 8192 bytes the
            // child ends at 8192. SIGKILL cannot be caught, so no clean-up code runs.
            if (written >= endAt)
                ::raise(SIGKILL);
        });
    basStartup::SetProgramFolder(arguments.at(2));
    basStartup::SetCommandLine(QString());
    settings::SetSettingsFolder(arguments.at(3));
    instance::SetLockFolder(arguments.at(4));
    ChildDialogs dialogs;
    Dialogs::SetBackend(&dialogs);
    QTimer end;
    QObject::connect(&end, &QTimer::timeout, qApp, &QCoreApplication::quit);
    // The timer can only fire once events are handled. It repeats, because quit() has no effect
    // before the main event loop runs and a tick spent too early needs a successor.
    end.start(100);
    const int code = basStartup::Run();
    Dialogs::SetBackend(nullptr);
    return code;
}
