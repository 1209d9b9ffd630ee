/*
 * Unpacks one zip member to memory by reading the output of a bounded unzip process.
 */
#include "ZipMember.h"

#include "BoundedChild.h"

#include <QProcess>

QByteArray ZipMember(const QString& zip, const QString& member)
{
    QProcess p;
    if (!RunBounded(p, QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member}) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}
