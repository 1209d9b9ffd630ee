#pragma once
// Runs the start procedure in a test's program folder and ends the program
// again as its timer would, so the next test starts afresh.

#include <QString>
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
ChildRun RunProgramInChild(TestFixture& fx, const QString& programFolder);

// The child's side, called first in main(): when the arguments ask for a
// child run, runs the program and returns its exit code.
std::optional<int> RunChildProgram(const QStringList& arguments);
