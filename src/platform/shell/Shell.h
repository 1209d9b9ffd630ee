#pragma once
// Starting outside programs, and the backend that opens documents and
// addresses with the desktop's associated program. Programs always start
// directly with their argument list, never through a command interpreter.
//
// Documents and addresses open through basVelunda::ShellOpen, which refuses
// anything that could run as a program; the open it guards is not offered
// here (platform/shell/UnguardedOpen.h).

#include <QString>
#include <QStringList>
#include <QUrl>

namespace shell {

class ShellBackend {
public:
    virtual ~ShellBackend() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

// nullptr restores the real backend. Returns the previous one.
ShellBackend* SetBackend(ShellBackend* backend);

// A command line: the program, then its arguments, split like a shell would
// split them (quotes group blanks) but never run by one. A line that names an
// existing file as a whole (a path with blanks, unquoted) starts that file.
bool StartProgram(const QString& commandLine);
bool StartProgram(const QString& program, const QStringList& arguments);

} // namespace shell
