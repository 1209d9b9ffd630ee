#pragma once
// Runs the start procedure in a test's program folder and ends the program
// again as its timer would, so the next test starts afresh. ProgramProcess
// runs the built program itself, as a child process.

#include <QProcess>
#include <QWidget>

#include <functional>
#include <QString>
#include <QTemporaryDir>
#include <QStringList>

#include <optional>

class TestFixture;
class frmMain;

// Runs Main() with the given command line, on a copy of the shipped program
// database unless the test put one in place; the module-manager hint appears
// only when asked for. Returns the main window, or nullptr when the start
// ended the program.
frmMain* StartProgram(TestFixture& fx, const QString& commandLine = QString(), bool hint = false);

// The close request, the short tick that ends the program, and the window
// and instance lock released.
void FinishProgram(frmMain* main);

// Makes the program database at dbPath a small household: a copy of the
// shipped database filled by the benchmarks' household generator at a small
// scale, so every module holds a few records of realistic values. False
// (and the test failed) when the generator failed.
bool MakeSmallHousehold(const QString& dbPath, double scale = 0.001);

// Opens every module form whose records the overview lists (the personal
// data aside) as the user does: the module chosen in the module bar, its
// overview's first row double-clicked. action runs on the shown form and
// closes it; the address book's question about due tasks is answered "No".
// Returns the names of the forms opened.
QStringList OnEveryModuleForm(TestFixture& fx, frmMain* main,
                              const std::function<void(const QString& formName, QWidget& form)>& action);

// The built program in a program folder of its own: a copy of the executable
// beside a fresh database, with its own settings and lock folder, headless,
// without the module-manager hint. Each start has the program closed right
// after its start: closeBy "window" as by the close box, "menu" by "Beenden".
class ProgramProcess {
public:
    ProgramProcess();
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // False (and the test failed) when the folder could not be laid out.
    bool prepared() const { return m_prepared; }
    QString lockFolder() const { return m_runtime.path(); }

    void start(const QString& closeBy);
    // Until the program has logged its close request; false after timeoutMs.
    bool waitForCloseRequest(int timeoutMs);
    QProcess& process() { return m_process; }

private:
    QTemporaryDir m_program;
    QTemporaryDir m_config;
    QTemporaryDir m_runtime;
    QProcess m_process;
    QByteArray m_log;
    bool m_prepared = false;
};

// How a run of the real program in a process of its own ended.
struct ChildRun {
    int exitCode = -1;      // -1: it crashed or did not end
    QStringList dialogs;    // every dialog it showed, as DialogScript describes them
};

// Starts this test program again in its child mode, which runs the program
// as main() does, in programFolder with the fixture's settings and lock
// folder. The child answers every dialog at once with the answer that
// leaves it (OK, Cancel, No) and writes it down; a program that gets as far
// as its event loop is ended at once with exit code 0.
// endAtBackupByte >= 0: the child is killed (SIGKILL) as soon as the
// database's backup copy holds that many bytes, as a user's kill would end it.
ChildRun RunProgramInChild(TestFixture& fx, const QString& programFolder, qint64 endAtBackupByte = -1);

// The child's side, called first in main(): when the arguments ask for a
// child run, runs the program and returns its exit code.
std::optional<int> RunChildProgram(const QStringList& arguments);
