#pragma once
// Opening documents and addresses with the desktop's associated program, and
// starting outside programs. Programs always start directly with their
// argument list, never through a command interpreter.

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

// A web or mail address ("https:", "mailto:" ...) opens as such; a bare program
// name found on the search path starts that program; anything else is taken
// as a local file or folder and opened with its associated program.
bool ShellOpen(const QString& pathOrUrl);

// A command line: the program, then its arguments, split like a shell would
// split them (quotes group blanks) but never run by one. A line that names an
// existing file as a whole (a path with blanks, unquoted) starts that file.
bool StartProgram(const QString& commandLine);
bool StartProgram(const QString& program, const QStringList& arguments);

} // namespace shell
