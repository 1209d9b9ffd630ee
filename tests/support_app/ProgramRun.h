#pragma once
// Runs the start procedure in a test's program folder and ends the program
// again as its timer would, so the next test starts afresh.

#include <QString>

class TestFixture;
class frmMain;

// Allows the skips every run of the program makes on its normal course: the
// entry count's steps while the overview holds no recordset (91) or no rows
// (3021) and, in a program folder without a database, the data controls'
// failing to find it (3024). StartProgram allows them itself.
void AllowProgramRunSkips(const TestFixture& fx);

// Runs Main() with the given command line; the module-manager hint appears
// only when asked for. Returns the main window, or nullptr when the start
// ended the program.
frmMain* StartProgram(TestFixture& fx, const QString& commandLine = QString(), bool hint = false);

// The close request, the short tick that ends the program, and the window
// and instance lock released.
void FinishProgram(frmMain* main);
