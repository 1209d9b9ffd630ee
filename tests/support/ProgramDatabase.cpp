/*
 * Builds a database from the schema steps in VELUNDA_SCHEMA_DIR, or copies a master that the first
 * successful call built that way.
 */
#include "ProgramDatabase.h"

#include "platform/AppError.h"
#include "platform/schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

bool MakeProgramDatabase(const QString& path)
{
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)));
        return true;
    } catch (const AppError& e) {
        // qFail records the failure but doesn't leave the function, so callers must heed the
        // false.
        QTest::qFail(qPrintable(QStringLiteral("schema: error %1: %2").arg(e.number()).arg(e.description())),
                     __FILE__, __LINE__);
        return false;
    }
}

bool CopyProgramDatabase(const QString& path)
{
    // Static, so the master lasts across test classes and its directory is removed at program end.
    static QTemporaryDir master;
    const QString original = master.filePath(QStringLiteral("vl8.mdb"));
    if (!QFileInfo::exists(original)) {
        // Built under another name first, so a schema that fails to apply
        // leaves no half-made master behind for the next call to copy.
        const QString partial = master.filePath(QStringLiteral("partial.mdb"));
        QFile::remove(partial);
        if (!MakeProgramDatabase(partial) || !QFile::rename(partial, original))
            return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QFile::copy refuses to overwrite, so an older file at path has to go first.
    QFile::remove(path);
    return QFile::copy(original, path);
}
