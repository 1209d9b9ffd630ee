/*
 * Maps a format number to its caption, its output path and the writer that produces it. The
 * functions share no state beyond a constant caption list, and the numeric order of the Format
 * enum carries meaning in several of them. WriteTarget is the single dispatch point: it refuses
 * unsupported formats first, then hands target, rows and the replace question to one writer and
 * passes its result back.
 */
#include "services/export/ExportTargets.h"

#include "services/export/TargetWriting.h"

#include "platform/AppError.h"

#include <QFileInfo>

namespace exporting {

using namespace detail;

const QStringList& FormatCaptions()
{
    // Indexed by format number, so the order must match enum Format and the length FormatCount.
    static const QStringList captions = {
        QStringLiteral("Access MDB (als SQLite-Datei)"),
        QStringLiteral("Dbase IV"),
        QStringLiteral("Dbase III"),
        QStringLiteral("FoxPro 2.6"),
        QStringLiteral("FoxPro 2.5"),
        QStringLiteral("FoxPro 2.0"),
        QStringLiteral("Paradox 4.X"),
        QStringLiteral("Paradox 3.X (als 4.X)"),
        QStringLiteral("Btrieve"),
        QStringLiteral("Excel 5.0 (als .xlsx)"),
        QStringLiteral("Excel 4.0 (als .xlsx)"),
        QStringLiteral("Excel 3.0 (als .xlsx)"),
        QStringLiteral("Text"),
        QStringLiteral("ODBC"),
    };
    return captions;
}

bool IsWritable(int format)
{
    return format >= 0 && format < FormatCount && format != Btrieve;
}

QString NotWritableText(int format)
{
    // A number outside the list is shown as digits, since at() must not be called with it.
    const QString name = format >= 0 && format < FormatCount ? FormatCaptions().at(format) : QString::number(format);
    return QStringLiteral("Das Format „%1“ kann auf diesem System nicht geschrieben werden.\r"
                          "Bitte wählen Sie ein anderes Exportformat.")
        .arg(name);
}

bool TableNamedAfterFile(int format)
{
    // The range covers 1 to 7 and relies on the dBase, FoxPro and Paradox values staying
    // contiguous.
    return (format >= DbaseIV && format <= Paradox3) || format == Text;
}

QString BaseName(const QString& path)
{
    QString name = path;
    // Without a separator both searches give -1, so mid(0) keeps the whole name.
    const int slash = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(slash + 1);
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString FileWritten(const Target& target)
{
    if (target.format == Odbc || target.file.isEmpty())
        return {};
    const QFileInfo info(target.file);
    const QString folder = info.absolutePath() + QLatin1Char('/');
    switch (target.format) {
    case DbaseIV: case DbaseIII: case FoxPro26: case FoxPro25: case FoxPro20:
        return folder + BaseName(target.file) + QStringLiteral(".dbf");
    case Paradox4: case Paradox3:
        return folder + BaseName(target.file) + QStringLiteral(".db");
    case Excel5: case Excel4: case Excel3:
        // An xlsx suffix in any letter case keeps the path; otherwise only the last suffix is
        // replaced, so "a.b.xls" becomes "a.b.xlsx", whereas BaseName would cut it to "a".
        return info.suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0
                   ? info.absoluteFilePath()
                   : folder + (info.suffix().isEmpty() ? info.fileName() : info.completeBaseName()) + QStringLiteral(".xlsx");
    case Text:
        return info.suffix().isEmpty() ? info.absoluteFilePath() + QStringLiteral(".txt") : info.absoluteFilePath();
    default:
        return info.absoluteFilePath();
    }
}

bool WriteTarget(const Target& target, const Rows& rows, const AskReplace& askReplace, WriteNotes* notes)
{
    WriteNotes ignored;
    WriteNotes& out = notes ? *notes : ignored;
    // Must precede the switch, whose default would otherwise send Btrieve and unknown numbers to
    // the dBase writer.
    if (!IsWritable(target.format))
        throw AppError(ErrNotWritable, NotWritableText(target.format), kSource);
    switch (target.format) {
    case AccessMdb: return writeDatabase(target, rows, askReplace);
    case Excel5: case Excel4: case Excel3: return writeXlsx(target, rows, askReplace);
    case Text: return writeCsv(target, rows, askReplace);
    case Odbc: return writeOdbc(target, rows, askReplace);
    case Paradox4: case Paradox3: return writeParadox(target, rows, askReplace, out);
    default: return writeDbf(target, rows, askReplace, out);
    }
}

} // namespace exporting
