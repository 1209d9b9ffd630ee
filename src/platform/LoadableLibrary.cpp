/*
 * Finds the program's own shared libraries and helper programs, and loads a library at its first
 * use. Resolve, IsInProcess and ProgramFile search the same folder list in the same order, so the
 * program folder comes before the build's. Resolve reports failure by throwing, the other two by
 * false or an empty path.
 */
#include "platform/LoadableLibrary.h"

#include "platform/AppError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QStringList>

#include <dlfcn.h>

namespace loadable {

namespace {

// VB's "error in loading DLL".
constexpr int kLoadError = 48;

QStringList folders()
{
    // Without an application object the program folder is not known and is left out.
    QStringList out;
    if (QCoreApplication::instance())
        out << QCoreApplication::applicationDirPath();
#ifdef VELUNDA_BUILD_PROGRAM_DIR
    out << QStringLiteral(VELUNDA_BUILD_PROGRAM_DIR);
#endif
    out.removeDuplicates();
    return out;
}

// The lock is held while loading, so two threads asking for one name load it once. Only successes
// are stored; a failed name is searched again next time. Stored libraries are never deleted, which
// keeps resolved function pointers valid.
QLibrary* load(const QString& name)
{
    static QMutex mutex;
    static QHash<QString, QLibrary*> loaded;
    const QMutexLocker lock(&mutex);
    if (QLibrary* library = loaded.value(name))
        return library;
    const QString file = QStringLiteral("lib%1.so").arg(name);
    QString why = QStringLiteral("nicht gefunden");
    for (const QString& folder : folders()) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path))
            continue;
        auto* library = new QLibrary(path);
        if (library->load()) {
            loaded.insert(name, library);
            return library;
        }
        // A file that exists but fails to load replaces "nicht gefunden", and the search goes on
        // with the next folder.
        why = library->errorString();
        delete library;
    }
    throw AppError(kLoadError,
                   QStringLiteral("Die Programmbibliothek '%1' kann nicht geladen werden.").arg(file), QString(), why);
}

} // namespace

QFunctionPointer Resolve(const char* name, const char* symbol)
{
    QLibrary* library = load(QString::fromLatin1(name));
    if (const QFunctionPointer f = library->resolve(symbol))
        return f;
    throw AppError(kLoadError,
                   QStringLiteral("Die Programmbibliothek '%1' ist unvollständig.").arg(library->fileName()), QString(),
                   library->errorString());
}

bool IsInProcess(const char* name)
{
    const QString file = QStringLiteral("lib%1.so").arg(QString::fromLatin1(name));
    for (const QString& folder : folders()) {
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(file));
        // RTLD_NOLOAD maps nothing: it only answers for a library already there.
        if (void* handle = dlopen(path.constData(), RTLD_LAZY | RTLD_NOLOAD)) {
            // A successful dlopen adds a reference even with RTLD_NOLOAD; this gives it back.
            dlclose(handle);
            return true;
        }
    }
    return false;
}

QString ProgramFile(const char* name)
{
    for (const QString& folder : folders()) {
        const QFileInfo program(QDir(folder).filePath(QString::fromLatin1(name)));
        // Folders can carry the execute permission too, hence the test for a file.
        if (program.isFile() && program.isExecutable())
            return program.absoluteFilePath();
    }
    return {};
}

} // namespace loadable
