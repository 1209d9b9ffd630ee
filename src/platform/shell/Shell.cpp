/*
 * Passes requests to open or start something to one replaceable backend, by default the desktop's
 * opener and detached processes. Both entry paths trim their text, refuse an empty one, then
 * decide between address, program and file before the backend is called. The backend pointer is
 * looked up for each request, so a replacement counts from the next one on; it is not owned here
 * and must outlive its use.
 */
#include "platform/shell/Shell.h"
#include "platform/shell/UnguardedOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace shell {

namespace {

class RealShell : public ShellBackend {
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
};

ShellBackend*& current()
{
    static ShellBackend* backend = nullptr;
    return backend;
}

ShellBackend& backend()
{
    if (current())
        return *current();
    static RealShell real;
    return real;
}

// A scheme of two letters or more; "C:" is a drive, not a scheme.
bool looksLikeAddress(const QString& text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

} // namespace

ShellBackend* SetBackend(ShellBackend* b)
{
    ShellBackend* previous = current();
    current() = b;
    return previous;
}

bool unguarded::ShellOpen(const QString& pathOrUrl)
{
    const QString target = pathOrUrl.trimmed();
    if (target.isEmpty())
        return false;
    if (looksLikeAddress(target))
        return backend().openUrl(QUrl(target));
    const QFileInfo info(target);
    // A bare name is searched for as a program only when the current folder holds nothing of that
    // name: with a file "notes" there, "notes" opens the file.
    if (!target.contains(QLatin1Char('/')) && !info.exists()) {
        const QString program = QStandardPaths::findExecutable(target);
        if (!program.isEmpty())
            return backend().startDetached(program, {});
    }
    return backend().openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool StartProgram(const QString& commandLine)
{
    const QString line = commandLine.trimmed();
    if (line.isEmpty())
        return false;
    // Must come before the splitting, which would turn the existing file "/opt/my tool/run" into
    // the program "/opt/my" with the argument "tool/run".
    if (QFileInfo(line).isFile())
        return backend().startDetached(line, {});
    QStringList parts = QProcess::splitCommand(line);
    if (parts.isEmpty())
        return false;
    const QString program = parts.takeFirst();
    return backend().startDetached(program, parts);
}

bool StartProgram(const QString& program, const QStringList& arguments)
{
    if (program.trimmed().isEmpty())
        return false;
    return backend().startDetached(program, arguments);
}

} // namespace shell
