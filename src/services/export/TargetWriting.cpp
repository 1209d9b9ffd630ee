/*
 * Probes an export target before the run, puts finished files in place and turns failures into an
 * AppError with a reason the user can read. A writer fills a file named by tempBeside and then
 * hands it to moveOver, so the target changes only at the end. The cannotWrite functions all end
 * in a throw and look for the cause in steps: a known system error, then a guess from the state of
 * the disk, then the bare detail. Losses that do not stop an export are counted in WriteNotes and
 * put into words by WriteNotesText.
 */
#include "services/export/TargetWriting.h"

#include "services/settings/AnsiCodePage.h"

#include "platform/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace exporting {

namespace detail {

// Runs a writer's closing step. A rows.finish that is set has to call step itself, because nothing
// here does so in that case.
void finishFile(const Rows& rows, const std::function<void()>& step)
{
    if (rows.finish)
        rows.finish(step);
    else
        step();
}

void cannotWrite(const QString& path, const QString& detail)
{
    throw AppError(ErrCannotWrite,
                   QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(path)),
                   kSource, detail);
}

// The user reads the sentence from WriteFailureReason; the system's own text goes along as the
// detail.
void cannotWriteBecause(const QString& path, int error)
{
    throw AppError(ErrCannotWrite,
                   QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden. %2")
                       .arg(QDir::toNativeSeparators(path), WriteFailureReason(error)),
                   kSource, QString::fromLocal8Bit(strerror(error)));
}

namespace {

// The same numbers have a sentence of their own in WriteFailureReason, so the two lists should
// change together. A number absent here is dropped by callers that filter through IsDiskError.
const int kKnownErrors[] = {ENOSPC, EDQUOT, EFBIG, EACCES, EPERM, EROFS, ENOENT, ENOTDIR, ENAMETOOLONG, EIO};

} // namespace

bool IsDiskError(int error)
{
    for (const int known : kKnownErrors) {
        if (error == known)
            return true;
    }
    return false;
}

// A guess for failures that left no usable error number, made from the present state of the
// folder's file system and the process limits. 0 means that nothing stands out.
int LikelyWriteError(const QString& folder)
{
    struct statvfs room {};
    if (::statvfs(QFile::encodeName(folder).constData(), &room) == 0) {
        if (room.f_flag & ST_RDONLY)
            return EROFS;
        // The test of f_blocks keeps a file system that reports no sizes at all from looking full.
        if (room.f_blocks > 0 && room.f_bavail == 0)
            return ENOSPC;
    }
    rlimit size {};
    // Any finite limit counts as the likely cause; the size the file had reached is not known
    // here.
    if (::getrlimit(RLIMIT_FSIZE, &size) == 0 && size.rlim_cur != RLIM_INFINITY)
        return EFBIG;
    return 0;
}

void cannotWriteFile(const QString& path, const QFileDevice& file, int error)
{
    // Qt keeps the system's text of the failure, not its number: the
    // number is found by its text.
    const QString said = file.errorString();
    for (const int known : kKnownErrors) {
        // Both texts come from the system in the current language, so they can be compared. The
        // call throws, which makes the first match end the search.
        if (said.contains(QString::fromLocal8Bit(strerror(known))))
            cannotWriteBecause(path, known);
    }
    if (file.error() == QFileDevice::ResourceError)
        cannotWriteBecause(path, ENOSPC);
    // The caller's errno may stem from some other call, so it is used only if it is one of the
    // known numbers.
    cannotWriteAfter(path, IsDiskError(error) ? error : 0, said);
}

void cannotWriteAfter(const QString& path, int error, const QString& detail)
{
    if (error != 0)
        cannotWriteBecause(path, error);
    if (const int likely = LikelyWriteError(QFileInfo(path).absolutePath()))
        cannotWriteBecause(path, likely);
    cannotWrite(path, detail);
}

// The file lies in the target's folder because rename works only within one file system. The
// random part keeps runs apart: liste.db with the suffix .db becomes something like
// .~liste-1f2e3d4c.db.
QString tempBeside(const QString& path, const QString& suffix)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.~") + info.completeBaseName() + QLatin1Char('-')
           + QUuid::createUuid().toString(QUuid::Id128).left(8) + suffix;
}

// Expects temp to be completely written, and to lie on the target's file system.
void moveOver(const QString& temp, const QString& target)
{
    // rename(2) replaces the target in one step; a failure leaves it as it was.
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        // Kept before the removal, which may change errno.
        const int e = errno;
        QFile::remove(temp);
        cannotWriteBecause(target, e);
    }
}

// Counts texts, not characters: a text with three characters outside the code page adds one, hence
// the break.
QByteArray encodeCounting(const QString& text, WriteNotes& notes)
{
    for (const QChar ch : text) {
        if (AnsiCodePage::CodeOf(ch) < 0) {
            ++notes.replacedTexts;
            break;
        }
    }
    return AnsiCodePage::Encode(text);
}

// cutWidth holds the width all cuts so far have in common, or 0 once they differ. Cuts at 25, 25
// and 40 leave cutTexts at 3 and cutWidth at 0. The count must go up last, since 0 marks the first
// cut.
void noteCut(WriteNotes& notes, int width)
{
    if (notes.cutTexts == 0)
        notes.cutWidth = width;
    else if (notes.cutWidth != width)
        notes.cutWidth = 0;
    ++notes.cutTexts;
}

void noteLeftEmpty(WriteNotes& notes)
{
    ++notes.emptiedNumbers;
}

// Works like noteCut, but mixed places are marked by -1, because 0 is a real value here: rounding
// to whole numbers. Rounding to 2 places and then to 0 gives -1.
void noteRounded(WriteNotes& notes, int places)
{
    if (notes.roundedNumbers == 0)
        notes.roundedPlaces = places;
    else if (notes.roundedPlaces != places)
        notes.roundedPlaces = -1;
    ++notes.roundedNumbers;
}

} // namespace detail

QString WriteFailureReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr.");
    case EFBIG:
        return QStringLiteral("Die Datei wird größer, als der Datenträger oder das System eine Datei werden lässt.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung, in diesen Ordner zu schreiben.");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case ENOENT:
        return QStringLiteral("Den Ordner gibt es nicht.");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner.");
    case ENAMETOOLONG:
        return QStringLiteral("Der Name der Datei ist zu lang.");
    case EIO:
        return QStringLiteral("Der Datenträger meldet einen Fehler beim Schreiben.");
    default:
        return QStringLiteral("Das System meldet: %1").arg(QString::fromLocal8Bit(strerror(error)));
    }
}

// Returns quietly when a file can be made and written beside path, and throws the reason
// otherwise. The target itself is not touched.
void CheckFolderOf(const QString& path)
{
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0)
        detail::cannotWriteBecause(path, errno);
    if (!S_ISDIR(st.st_mode))
        detail::cannotWriteBecause(path, ENOTDIR);
    // A file made beside the target and a block written to it, as each
    // writer does first: what stops the file stops this.
    const QByteArray probe = QFile::encodeName(detail::tempBeside(path, QStringLiteral(".probe")));
    // O_EXCL makes the call fail rather than open a file that already exists.
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        detail::cannotWriteBecause(path, errno);
    static const char block[4096] = {};
    int error = 0;
    const ssize_t n = ::write(fd, block, sizeof block);
    // A short write sets no errno, so it is taken as a full disk.
    if (n < 0)
        error = errno;
    else if (size_t(n) != sizeof block)
        error = ENOSPC;
    ::close(fd);
    ::unlink(probe.constData());
    // Thrown only now, so that the probe is closed and removed in either case. The number was
    // saved before those calls could change it.
    if (error)
        detail::cannotWriteBecause(path, error);
    // The probe block may be written although nothing is left for ordinary users, for instance
    // from the reserve open to root.
    struct statvfs room {};
    if (::statvfs(folder.constData(), &room) == 0 && room.f_bavail == 0 && room.f_blocks > 0)
        detail::cannotWriteBecause(path, ENOSPC);
}

// ODBC targets and empty paths have no file to test and pass unchecked.
void CheckTarget(const Target& target)
{
    const QString path = FileWritten(target);
    if (target.format == Odbc || path.isEmpty())
        return;
    CheckFolderOf(path);
    // The database format writes into the chosen file itself.
    if (target.format == AccessMdb && QFileInfo::exists(path)) {
        // Opened without O_CREAT or O_TRUNC, so the content stays as it is. The folder's probe
        // says nothing about the permissions of this file.
        const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
        if (file < 0) {
            const int e = errno;
            throw AppError(ErrCannotWrite,
                           QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden. %2")
                               .arg(QDir::toNativeSeparators(path),
                                    e == EACCES || e == EPERM ? QStringLiteral("Keine Berechtigung, diese Datei zu ändern.")
                                                              : WriteFailureReason(e)),
                           detail::kSource, QString::fromLocal8Bit(strerror(e)));
        }
        ::close(file);
    }
}

// Empty when nothing was lost. Each paragraph begins with its own blank line, so the result can be
// appended directly to a message.
QString WriteNotesText(const WriteNotes& notes)
{
    QString text;
    // A width is named only if all cuts shared it; the 0 left by noteCut for mixed widths leads to
    // the general sentence.
    if (notes.cutTexts > 0 && notes.cutWidth > 0)
        text += (notes.cutTexts == 1 ? QStringLiteral("\r\r%1 Text war länger als %2 Zeichen und wurde gekürzt.")
                                     : QStringLiteral("\r\r%1 Texte waren länger als %2 Zeichen und wurden gekürzt."))
                    .arg(notes.cutTexts)
                    .arg(notes.cutWidth);
    else if (notes.cutTexts > 0)
        text += QStringLiteral("\r\r%1 Text(e) waren länger als ihr Feld in diesem Format erlaubt und wurden gekürzt.")
                    .arg(notes.cutTexts);
    // Three cases follow roundedPlaces: above 0 names the places, 0 speaks of whole numbers, and
    // the -1 for mixed places falls through to the general sentence.
    if (notes.roundedNumbers > 0 && notes.roundedPlaces > 0)
        text += (notes.roundedNumbers == 1 ? QStringLiteral("\r\r%1 Zahl hatte mehr als %2 Nachkommastellen und wurde gerundet.")
                                           : QStringLiteral("\r\r%1 Zahlen hatten mehr als %2 Nachkommastellen und wurden gerundet."))
                    .arg(notes.roundedNumbers)
                    .arg(notes.roundedPlaces);
    else if (notes.roundedNumbers > 0 && notes.roundedPlaces == 0)
        text += (notes.roundedNumbers == 1 ? QStringLiteral("\r\r%1 Zahl war keine ganze Zahl und wurde gerundet.")
                                           : QStringLiteral("\r\r%1 Zahlen waren keine ganzen Zahlen und wurden gerundet."))
                    .arg(notes.roundedNumbers);
    else if (notes.roundedNumbers > 0)
        text += QStringLiteral("\r\r%1 Zahl(en) hatten mehr Nachkommastellen, als ihr Feld in diesem Format fasst, und wurden gerundet.")
                    .arg(notes.roundedNumbers);
    if (notes.emptiedNumbers > 0)
        text += (notes.emptiedNumbers == 1 ? QStringLiteral("\r\r%1 Zahl passte in kein Zahlenfeld dieses Formats; ihr Feld blieb leer.")
                                           : QStringLiteral("\r\r%1 Zahlen passten in kein Zahlenfeld dieses Formats; ihre Felder blieben leer."))
                    .arg(notes.emptiedNumbers);
    if (notes.replacedTexts > 0)
        text += QStringLiteral("\r\r%1 Text(e) enthielten Zeichen, die es in diesem Format nicht gibt; sie wurden durch „?“ ersetzt.")
                    .arg(notes.replacedTexts);
    return text;
}

} // namespace exporting
