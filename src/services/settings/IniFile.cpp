/*
 * Reads and edits text files made of bracketed section headers and key lines, and adds small
 * helpers for paths, text replacement and list selection. Nothing is cached between calls: a query
 * or an edit reads the whole file into lines and walks them with a flag telling whether the
 * current line lies in the wanted section. An edit then writes the complete set of lines back, so
 * untouched lines pass through the same decoding and encoding as changed ones. Reading, matching
 * and writing share one trimming rule, in which only the space character counts as blank.
 */
#include "services/settings/IniFile.h"

#include "services/settings/AnsiCodePage.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QSaveFile>

namespace IniFile {

namespace {

// The two failures are kept apart because writing treats them differently: Missing lets a new file
// be created, while Unreadable must stop the edit before existing content is replaced.
enum class ReadResult { Missing, Read, Unreadable };

// The byte-order mark that makes a file UTF-8; without it a file is in the code page.
const QByteArray Utf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// Only the space character is trimmed; tabs belong to the text.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QString trimLeadingBlanks(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin) == QLatin1Char(' '))
        ++begin;
    return text.mid(begin);
}

// CR LF, a lone CR or a lone LF each end a line.
QStringList splitLines(const QString& text)
{
    // A line end as the last character adds no empty line after it, so repeated rewriting does not
    // lengthen the file. "a\r\nb\n" gives "a" and "b"; "a\n\nb" gives "a", "" and "b".
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// The file a path names: blanks around it are not part of it. Reading and
// rewriting must agree on this, or a rewrite would replace the file with
// the lines of another, missing one.
QString filePath(const QString& path)
{
    return trimBlanks(path);
}

ReadResult readLines(const QString& rawPath, QStringList& lines)
{
    lines.clear();
    const QString path = filePath(rawPath);
    // A path that exists but is no regular file, such as a folder, counts as Unreadable; an empty
    // path counts as Missing.
    if (!FileExists(path))
        return QFileInfo::exists(path) && !path.isEmpty() ? ReadResult::Unreadable : ReadResult::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::Unreadable;
    // The mark is cut off before decoding, otherwise it would stick to the first line and a header
    // there would no longer start with "[".
    const QByteArray bytes = file.readAll();
    lines = splitLines(bytes.startsWith(Utf8Mark) ? QString::fromUtf8(bytes.mid(Utf8Mark.size()))
                                                  : AnsiCodePage::Decode(bytes));
    return ReadResult::Read;
}

// Tests with the same lookup that Encode uses. Half of a surrogate pair has no code either, so one
// emoji is enough to make the whole file UTF-8.
bool fitsCodePage(const QStringList& lines)
{
    for (const QString& line : lines) {
        for (const QChar ch : line) {
            if (AnsiCodePage::CodeOf(ch) < 0)
                return false;
        }
    }
    return true;
}

// Lines that fit the code page are written in it, as other programs read
// them; a name beyond it would turn into "?", so such a file is UTF-8.
QByteArray fileBytes(const QStringList& lines)
{
    // The encoding is chosen anew at each write and not remembered from reading: a UTF-8 file
    // whose lines all fit the code page is written back in the code page, without the mark.
    const bool ansi = fitsCodePage(lines);
    QByteArray bytes = ansi ? QByteArray() : Utf8Mark;
    for (const QString& line : lines)
        bytes += (ansi ? AnsiCodePage::Encode(line) : line.toUtf8()) + "\r\n";
    return bytes;
}

bool writeLines(const QString& rawPath, const QStringList& lines)
{
    const QString path = filePath(rawPath);
    if (path.trimmed().isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so an early
    // return leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = fileBytes(lines);
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

// The opening bracket alone decides, so "[Main" without its closing bracket is a header too.
// Expects a line already trimmed, as an indented header would not be recognized.
bool isHeader(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char('['));
}

// Brackets are removed wherever they stand and the blanks inside them are trimmed: "[ Main ]"
// becomes "Main". Names are then compared with case.
QString headerName(const QString& trimmed)
{
    QString name = trimmed;
    name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return trimBlanks(name);
}

// Whether the trimmed line is a line of the key ("K=" or "K ="); value gets
// what follows, without leading blanks.
bool matchKey(const QString& trimmed, const QString& key, QString* value = nullptr)
{
    // Position just behind the "=", or -1 for no match. For key "K" and line "K = 5" the second
    // form matches, valueStart is 1 + 2 = 3, and the rest " 5" is trimmed to "5". The comparison
    // respects case and accepts at most one blank before the "=".
    qsizetype valueStart = -1;
    if (trimmed.startsWith(key + QLatin1Char('=')))
        valueStart = key.size() + 1;
    else if (trimmed.startsWith(key + QStringLiteral(" =")))
        valueStart = key.size() + 2;
    if (valueStart < 0)
        return false;
    if (value)
        *value = trimLeadingBlanks(trimmed.mid(valueStart));
    return true;
}

// Decides by the stored type, not by the content: the string "5" and a bool are not numbers and
// are written without the leading blank.
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Float: case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Numbers are written as the old files have them: a blank in place of the
// plus sign (reading drops it again).
QString valueText(const QVariant& value)
{
    if (!isNumber(value))
        return value.toString();
    // The double serves for the sign test and for floating-point output; integer digits come from
    // toString(), so large 64-bit values lose nothing. 5 gives " 5", -5 gives "-5".
    const double number = value.toDouble();
    const QString digits = (value.typeId() == QMetaType::Float || value.typeId() == QMetaType::Double)
        ? QString::number(number, 'g', 15)
        : value.toString();
    return number < 0 ? digits : QLatin1Char(' ') + digits;
}

// Names up to the first empty one, closed by one empty entry.
bool closeNameList(QStringList& names)
{
    // Taken before the cut and the closing entry, which would make the list non-empty in any case.
    // {"A", "", "B"} becomes {"A", ""}, and the result is true.
    const bool found = !names.isEmpty();
    const qsizetype firstEmpty = names.indexOf(QString());
    if (firstEmpty >= 0)
        names.resize(firstEmpty);
    names.append(QString());
    return found;
}

// Keeps every line that keep() accepts; blank lines go everywhere. A missing
// file has nothing to remove and stays missing.
template <class Keep>
bool rewriteDropping(const QString& path, const QString& section, Keep keep)
{
    QStringList lines;
    const ReadResult read = readLines(path, lines);
    if (read == ReadResult::Unreadable)
        return false;
    if (read == ReadResult::Missing)
        return !path.trimmed().isEmpty();
    const QString wanted = trimBlanks(section);
    QStringList out;
    bool inSection = false;
    // The flag is updated before keep() is asked, so a header already counts as part of the
    // section it opens. This is how deleting a section removes its header too.
    for (const QString& line : lines) {
        const QString trimmed = trimBlanks(line);
        if (isHeader(trimmed))
            inSection = headerName(trimmed) == wanted;
        if (trimmed.isEmpty() || !keep(trimmed, inSection))
            continue;
        out.append(line);
    }
    return writeLines(path, out);
}

} // namespace

// Sets the key in the section, adding the key, the section or the file itself where absent. Lines
// that are not replaced keep their own indentation and order.
bool IniWriteValue(const QString& path, const QString& section, const QString& key,
                   const QVariant& value)
{
    QStringList lines;
    if (readLines(path, lines) == ReadResult::Unreadable)
        return false; // never replace a file whose content we could not read
    const QString wanted = trimBlanks(section);
    const QString keyLine = key + QStringLiteral(" = ") + valueText(value);
    bool inSection = false;
    bool seen = false;
    bool written = false;
    QStringList out;
    for (const QString& line : lines) {
        const QString trimmed = trimBlanks(line);
        QString outLine = line;
        if (isHeader(trimmed)) {
            inSection = headerName(trimmed) == wanted;
            seen = seen || inSection;
        } else if (inSection && matchKey(trimmed, key)) {
            // Every line of the key in the section is replaced, not just the first, so a reader
            // that takes the last one also gets the new value.
            outLine = keyLine;
            written = true;
        }
        // A new key goes directly before the header that ends its section.
        if (!inSection && seen && !written) {
            out.append(keyLine);
            written = true;
        }
        out.append(outLine);
    }
    // Reached without the section having been seen, this adds its header, and the key line follows
    // below. If the section was the last one in the file, no later header triggered the insertion,
    // and only the key line is added here.
    if (!seen)
        out.append(QLatin1Char('[') + wanted + QLatin1Char(']'));
    if (!written)
        out.append(keyLine);
    return writeLines(path, out);
}

bool IniDeleteSection(const QString& path, const QString& section)
{
    return rewriteDropping(path, section,
                           [](const QString&, bool inSection) { return !inSection; });
}

// Headers are kept before the key is even compared, and lines of other sections pass because the
// same key may occur there.
bool IniDeleteKey(const QString& path, const QString& section, const QString& key)
{
    return rewriteDropping(path, section, [&key](const QString& trimmed, bool inSection) {
        return isHeader(trimmed) || !inSection || !matchKey(trimmed, key);
    });
}

// Each key removed is a full read and rewrite of the file. The list ends with an empty entry,
// where the loop stops; the final call drops the header and any lines still left. Failures are not
// reported.
void IniClearSection(const QString& path, const QString& section)
{
    QStringList keys;
    IniGetKeys(path, section, keys);
    for (const QString& key : keys) {
        if (key.isEmpty())
            break;
        IniDeleteKey(path, section, key);
    }
    IniDeleteSection(path, section);
}

// Names come in file order with duplicates kept. The list ends with an empty entry even on
// failure, so a caller can run up to that entry without checking the result.
bool IniGetSections(const QString& path, QStringList& names)
{
    names.clear();
    QStringList lines;
    if (readLines(path, lines) != ReadResult::Read) {
        names.append(QString());
        return false;
    }
    for (const QString& line : lines) {
        const QString trimmed = trimBlanks(line);
        if (isHeader(trimmed))
            names.append(headerName(trimmed));
    }
    return closeNameList(names);
}

bool IniGetKeys(const QString& path, const QString& section, QStringList& names)
{
    names.clear();
    QStringList lines;
    if (readLines(path, lines) != ReadResult::Read) {
        names.append(QString());
        return false;
    }
    const QString wanted = trimBlanks(section);
    bool inSection = false;
    for (const QString& line : lines) {
        const QString trimmed = trimBlanks(line);
        if (isHeader(trimmed))
            inSection = headerName(trimmed) == wanted;
        else if (inSection && trimmed.contains(QLatin1Char('=')))
            names.append(trimBlanks(trimmed.left(trimmed.indexOf(QLatin1Char('=')))));
    }
    return closeNameList(names);
}

// A file that cannot be read leaves value untouched; otherwise it is overwritten, with an empty
// text if the key is absent. An empty value and an absent key both return false.
bool IniReadValue(const QString& path, const QString& section, const QString& key,
                  QString& value)
{
    QStringList lines;
    const ReadResult read = readLines(path, lines);
    if (read != ReadResult::Read)
        return false;
    const QString wanted = trimBlanks(section);
    bool inSection = false;
    QString candidate;
    for (const QString& line : lines) {
        const QString trimmed = trimBlanks(line);
        if (isHeader(trimmed))
            inSection = headerName(trimmed) == wanted;
        else if (inSection)
            matchKey(trimmed, key, &candidate); // the last line of the key wins
    }
    value = candidate;
    return !value.isEmpty();
}

// Also trims the caller's search and replacement, even when nothing is replaced. A blank search
// must return early, because QString::replace would insert the replacement between all characters.
QString ReplaceAll(const QString& text, QString& search, QString& replacement)
{
    search = trimBlanks(search);
    replacement = trimBlanks(replacement);
    if (search.isEmpty())
        return text;
    QString result = text;
    return result.replace(search, replacement);
}

// True for files only, not folders. Blanks around the path are not trimmed here, so readLines does
// that first.
bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile();
}

// Both parts are filled as far as possible even when the result is false: "a/b.txt" gives "a/" and
// "b.txt", while "b.txt" gives only the file name and false.
bool SplitPath(const QString& path, QString& folder, QString& fileName)
{
    folder.clear();
    fileName.clear();
    if (path.isEmpty())
        return false;
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut < 0) {
        fileName = trimBlanks(path);
    } else {
        fileName = trimBlanks(path.mid(cut + 1));
        folder = AddBackslash(path.left(cut));
    }
    return !folder.isEmpty() && !fileName.isEmpty();
}

// The separator added is "/". A blank folder stays empty, since adding one would turn it into the
// root folder.
QString AddBackslash(const QString& folder)
{
    const QString trimmed = trimBlanks(folder);
    if (trimmed.isEmpty() || trimmed.endsWith(QLatin1Char('/')))
        return trimmed;
    return trimmed + QLatin1Char('/');
}

// Blanks around either text are ignored, case is not. The first match is selected, and without a
// match the current selection stays.
void SelectListText(QListWidget* list, const QString& text)
{
    if (!list)
        return;
    const QString wanted = trimBlanks(text);
    for (int i = 0; i < list->count(); ++i) {
        if (trimBlanks(list->item(i)->text()) == wanted) {
            list->setCurrentRow(i);
            return;
        }
    }
}

void SelectListText(QComboBox* list, const QString& text)
{
    if (!list)
        return;
    const QString wanted = trimBlanks(text);
    for (int i = 0; i < list->count(); ++i) {
        if (trimBlanks(list->itemText(i)) == wanted) {
            list->setCurrentIndex(i);
            return;
        }
    }
}

} // namespace IniFile
