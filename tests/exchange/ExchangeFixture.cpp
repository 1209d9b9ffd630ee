/*
 * Gives an exchange test its own copy of the program database, short SQL queries on it and a
 * "quellen" folder to put source files in. The constructor makes both; whether the copy worked is
 * kept in m_ready for the test to ask.
 */
#include "ExchangeFixture.h"

#include "DbTestHelpers.h"
#include "ProgramDatabase.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ExchangeFixture::ExchangeFixture()
{
    m_ready = CopyProgramDatabase(dbPath());
    QDir().mkpath(sourceFolder());
}

QVariant ExchangeFixture::scalar(const QString& sql) const
{
    return SqlScalar(database(), sql);
}

qint64 ExchangeFixture::count(const QString& table) const
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

QString ExchangeFixture::sourceFolder() const
{
    return programFolder() + QStringLiteral("/quellen");
}

QString ExchangeFixture::writeFile(const QString& relative, const QByteArray& bytes) const
{
    const QString path = sourceFolder() + QLatin1Char('/') + relative;
    // Makes folders named in relative as well, so "a/b.csv" needs no preparation.
    QDir().mkpath(QFileInfo(path).path());
    // Whole: some are marks that a stand-in of the helper waits for.
    WriteWhole(path, bytes);
    return path;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
