/*
 * Both overrides append one ShellCall and return succeed, so a test can script a failing shell.
 */
#include "ShellDouble.h"

bool ShellDouble::openUrl(const QUrl& url)
{
    calls.append({ShellCall::Open, url.isLocalFile() ? url.toLocalFile() : url.toString(), {}});
    return succeed;
}

bool ShellDouble::startDetached(const QString& program, const QStringList& arguments)
{
    calls.append({ShellCall::Start, program, arguments});
    return succeed;
}
