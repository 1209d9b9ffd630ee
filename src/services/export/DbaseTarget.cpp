// The export into dBase and FoxPro tables, their long texts in the memo
// file beside them (DbaseMemoFile.h).

#include "services/export/DbaseMemoFile.h"
#include "services/export/TargetWriting.h"

#include "services/settings/AnsiCodePage.h"

#include "platform/AppError.h"
#include "platform/formats/Dbase.h"
#include "platform/vb/Clock.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace exporting::detail {

namespace {

// Writes the value's exact decimal digits into out: a whole number's own,
// a double's shortest text that reads back as the same double (2.675, not
// the 2.67499999… the binary value is), a single's own shortest. Answers
// their length, 0 for no finite number.
int exactDecimal(const QVariant& v, char* out, int size)
{
    std::to_chars_result r{};
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Bool:
        r = std::to_chars(out, out + size, v.toLongLong());
        break;
    case QMetaType::ULongLong:
        r = std::to_chars(out, out + size, v.toULongLong());
        break;
    case QMetaType::Float: {
        const float f = v.toFloat();
        if (!std::isfinite(f))
            return 0;
        r = std::to_chars(out, out + size, f, std::chars_format::fixed);
        break;
    }
    default: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return 0;
        r = std::to_chars(out, out + size, d, std::chars_format::fixed);
    }
    }
    return r.ec == std::errc() ? int(r.ptr - out) : 0;
}

// A dBase number field's text, written into field (width characters and a
// terminating zero): the value with places decimal places, rounded from
// its exact decimal value half away from zero (2.675 to two places is
// 2.68, -2.675 is -2.68), right-aligned. rounded tells whether digits were
// dropped. False when it does not fit.
bool dbfNumber(const QVariant& v, int width, int places, char* field, bool& rounded)
{
    rounded = false;
    char text[512];
    const int length = exactDecimal(v, text, int(sizeof text));
    if (length == 0)
        return false;
    const bool negative = text[0] == '-';
    int point = negative ? 1 : 0;
    while (point < length && text[point] != '.')
        ++point;
    const char* fraction = text + point + 1;
    const int fractionLength = point < length ? length - point - 1 : 0;
    // The digits kept, without sign and point: the whole part, then places.
    char digits[sizeof text + 16];
    int count = 0;
    for (int i = negative ? 1 : 0; i < point; ++i)
        digits[count++] = text[i];
    for (int i = 0; i < places; ++i)
        digits[count++] = i < fractionLength ? fraction[i] : '0';
    if (fractionLength > places) {
        for (int i = places; i < fractionLength && !rounded; ++i)
            rounded = fraction[i] != '0';
        if (fraction[places] >= '5') {
            int i = count - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                std::memmove(digits + 1, digits, size_t(count));
                digits[0] = '1';
                ++count;
            }
        }
    }
    const int wholeDigits = count - places;
    bool zero = true;
    for (int i = 0; i < count && zero; ++i)
        zero = digits[i] == '0';
    const bool sign = negative && !zero;
    const int shown = int(sign) + (wholeDigits > 0 ? wholeDigits : 1) + (places > 0 ? places + 1 : 0);
    if (shown > width)
        return false;
    char* at = field;
    for (int i = shown; i < width; ++i)
        *at++ = ' ';
    if (sign)
        *at++ = '-';
    if (wholeDigits > 0) {
        std::memcpy(at, digits, size_t(wholeDigits));
        at += wholeDigits;
    } else {
        *at++ = '0';
    }
    if (places > 0) {
        *at++ = '.';
        std::memcpy(at, digits + wholeDigits, size_t(places));
        at += places;
    }
    *at = '\0';
    return true;
}

// Field names of at most ten plain letters, digits or underscores, unique.
QStringList dbfFieldNames(const QList<Column>& columns)
{
    QStringList names;
    for (const Column& c : columns) {
        QString n = c.name;
        n.replace(QStringLiteral("ä"), QStringLiteral("ae")).replace(QStringLiteral("ö"), QStringLiteral("oe"))
            .replace(QStringLiteral("ü"), QStringLiteral("ue")).replace(QStringLiteral("Ä"), QStringLiteral("Ae"))
            .replace(QStringLiteral("Ö"), QStringLiteral("Oe")).replace(QStringLiteral("Ü"), QStringLiteral("Ue"))
            .replace(QStringLiteral("ß"), QStringLiteral("ss"));
        QString plain;
        for (const QChar ch : n)
            plain += (ch.unicode() < 128 && (ch.isLetterOrNumber() || ch == QLatin1Char('_'))) ? ch : QLatin1Char('_');
        if (plain.isEmpty())
            plain = QStringLiteral("FELD");
        plain = plain.left(10);
        QString unique = plain;
        for (int k = 2; names.contains(unique, Qt::CaseInsensitive); ++k) {
            const QString tail = QString::number(k);
            unique = plain.left(10 - tail.size()) + tail;
        }
        names.append(unique);
    }
    return names;
}

struct DbfField {
    char kind;
    int width;
    int decimals;
};

DbfField dbfFieldFor(const Column& c)
{
    switch (c.type) {
    case db::dbBoolean: return {'L', 1, 0};
    case db::dbByte: return {'N', 4, 0};
    case db::dbInteger: return {'N', 6, 0};
    case db::dbLong: return {'N', 11, 0};
    case db::dbCurrency: return {'N', 20, 4};
    case db::dbSingle: case db::dbDouble: return {'N', 20, 6};
    case db::dbDate: return {'D', 8, 0};
    case db::dbMemo: return {'M', 10, 0};   // the number of its first block in the memo file
    default: return {'C', c.size > 0 ? qMin(c.size, 254) : 254, 0};
    }
}

// What a table of the format with a memo field is written as.
struct DbfVariant {
    char version;         // the header's first byte: a table with a memo file
    MemoLayout layout;
    const char* suffix;   // of its memo file
};

DbfVariant dbfVariant(int format)
{
    switch (format) {
    case DbaseIII: return {'\x83', MemoLayout::DbaseIII, ".dbt"};
    case DbaseIV: return {'\x8B', MemoLayout::DbaseIV, ".dbt"};
    default: return {'\xF5', MemoLayout::FoxPro, ".fpt"};
    }
}

// The suffix of the memo file the table at path has by its header (".dbt",
// ".fpt"); "" for a table without one, or no table.
QString memoSuffixOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = f.read(32);
    if (head.size() < 32)
        return {};
    switch (quint8(head.at(0))) {
    case 0x83: case 0x8B: case 0xCB: return QStringLiteral(".dbt");
    case 0xF5: case 0xFB: return QStringLiteral(".fpt");
    case 0x30: case 0x31: case 0x32: return (head.at(28) & 0x02) ? QStringLiteral(".fpt") : QString();
    default: return {};
    }
}

// What the table's file met while the library wrote it: the system's error
// of the first write, seek, flush or close that failed (the library tells
// only that a record could not be written) and the library's complaint.
// The library's file functions take no pointer of the caller's: kept per
// thread, for the one table a thread writes at a time.
struct DbfFailure {
    int error = 0;
    QString complaint;
};
thread_local DbfFailure* dbfFailure = nullptr;

void noteDbfFailure()
{
    if (dbfFailure && dbfFailure->error == 0)
        dbfFailure->error = errno != 0 ? errno : ENOSPC;   // a short write without a word: no room
}

SAOffset dbfWrite(void* p, SAOffset size, SAOffset count, SAFile file)
{
    errno = 0;
    const size_t done = std::fwrite(p, size, count, reinterpret_cast<FILE*>(file));
    if (done < count)
        noteDbfFailure();
    return done;
}

SAOffset dbfSeek(SAFile file, SAOffset offset, int whence)
{
    // A seek writes out what the stream holds.
    errno = 0;
    const int result = std::fseek(reinterpret_cast<FILE*>(file), long(offset), whence);
    if (result != 0)
        noteDbfFailure();
    return SAOffset(result);
}

int dbfFlush(SAFile file)
{
    errno = 0;
    const int result = std::fflush(reinterpret_cast<FILE*>(file));
    if (result != 0)
        noteDbfFailure();
    return result;
}

int dbfClose(SAFile file)
{
    errno = 0;
    const int result = std::fclose(reinterpret_cast<FILE*>(file));
    if (result != 0)
        noteDbfFailure();
    return result;
}

void dbfComplaint(const char* message)
{
    if (dbfFailure && dbfFailure->complaint.isEmpty())
        dbfFailure->complaint = QString::fromLocal8Bit(message);
}

// The library's file functions, with the failures kept in failure while
// the object lives.
class DbfHooks {
public:
    explicit DbfHooks(DbfFailure& failure) : m_before(dbfFailure)
    {
        formats::Dbase().SASetupDefaultHooks(&hooks);
        hooks.FWrite = dbfWrite;
        hooks.FSeek = dbfSeek;
        hooks.FFlush = dbfFlush;
        hooks.FClose = dbfClose;
        hooks.Error = dbfComplaint;
        dbfFailure = &failure;
    }
    ~DbfHooks() { dbfFailure = m_before; }
    DbfHooks(const DbfHooks&) = delete;
    DbfHooks& operator=(const DbfHooks&) = delete;

    SAHooks hooks {};

private:
    DbfFailure* m_before;
};

} // namespace

bool writeDbf(const Target& target, const Rows& rows, const AskReplace& ask, WriteNotes& notes)
{
    const QString path = FileWritten(target);
    const bool replacing = QFileInfo::exists(path);
    if (replacing && !ask(target.table))
        return false;
    // The memo file of the table replaced, which the user agreed to replace with it.
    const QString oldMemoSuffix = replacing ? memoSuffixOf(path) : QString();
    const QString temp = tempBeside(path, QStringLiteral(".dbf"));
    const QString tempCpg = temp.left(temp.size() - 4) + QStringLiteral(".cpg");
    const DbfVariant variant = dbfVariant(target.format);
    const QString memoPath = path.left(path.size() - 4) + QLatin1String(variant.suffix);
    const QString tempMemo = temp.left(temp.size() - 4) + QLatin1String(variant.suffix);
    DbfFailure failure;
    DbfHooks hooks(failure);
    // The reason the system gave, where a write of the table failed.
    const auto failed = [&](const QString& detail) {
        cannotWriteAfter(path, failure.error, failure.complaint.isEmpty() ? detail : detail + QLatin1Char(' ') + failure.complaint);
    };
    // Code page 1252, the one German Windows programs read dBase files in.
    DBFHandle h = formats::Dbase().DBFCreateLL(QFile::encodeName(temp).constData(), "LDID/3", &hooks.hooks);
    if (!h) {
        const int error = failure.error != 0 ? failure.error : errno;
        QFile::remove(temp);
        QFile::remove(tempCpg);
        cannotWriteAfter(path, IsDiskError(error) ? error : 0);
    }
    // The header's date of the last change is the export's.
    const QDate today = vb::Today();
    formats::Dbase().DBFSetLastModifiedDate(h, today.year() - 1900, today.month(), today.day());
    std::unique_ptr<MemoFile> memo;
    auto dropTemp = [&] {
        memo.reset();
        QFile::remove(temp);
        QFile::remove(tempCpg);
        QFile::remove(tempMemo);
    };
    const QStringList names = dbfFieldNames(rows.columns);
    QList<int> fieldOf;
    QList<DbfField> kinds;
    for (int i = 0; i < rows.columns.size(); ++i) {
        const DbfField f = dbfFieldFor(rows.columns.at(i));
        kinds.append(f);
        if (rows.columns.at(i).type == db::dbLongBinary) {   // no such field in these formats
            fieldOf.append(-1);
            continue;
        }
        const int field = formats::Dbase().DBFAddNativeFieldType(h, names.at(i).toLatin1().constData(), f.kind, f.width, f.decimals);
        if (field < 0) {
            formats::Dbase().DBFClose(h);
            dropTemp();
            failed(QStringLiteral("Feld %1").arg(names.at(i)));
        }
        fieldOf.append(field);
    }
    int record = 0;
    bool ok = true;
    try {
        for (const DbfField& f : kinds) {
            if (f.kind == 'M' && !memo)
                memo = std::make_unique<MemoFile>(variant.layout, tempMemo, memoPath, AnsiCodePage::Encode(BaseName(path).left(8)));
        }
        rows.read([&](const QVariantList& values) {
            for (int i = 0; i < fieldOf.size() && ok; ++i) {
                const int field = fieldOf.at(i);
                if (field < 0)
                    continue;
                const QVariant v = values.value(i);
                if (kinds.at(i).kind == 'D' && (isNull(v) || !dateOf(v).isValid())) {
                    // An empty date is blank, as dBase writes it and every reader takes it.
                    char blank[] = "        ";
                    ok = formats::Dbase().DBFWriteAttributeDirectly(h, record, field, blank);
                    continue;
                }
                if (isNull(v)) {
                    ok = formats::Dbase().DBFWriteNULLAttribute(h, record, field);
                    continue;
                }
                switch (kinds.at(i).kind) {
                case 'L':
                    ok = formats::Dbase().DBFWriteLogicalAttribute(h, record, field, v.toBool() ? 'T' : 'F');
                    break;
                case 'N': {
                    // Written as its digits: the library would round the binary value.
                    bool rounded = false;
                    char number[256];   // the widest number field and its end
                    if (!dbfNumber(v, kinds.at(i).width, kinds.at(i).decimals, number, rounded)) {
                        // no finite number, or more digits than the field
                        // holds: the field stays empty, and the user is told
                        ok = formats::Dbase().DBFWriteNULLAttribute(h, record, field);
                        noteLeftEmpty(notes);
                        break;
                    }
                    ok = formats::Dbase().DBFWriteAttributeDirectly(h, record, field, number);
                    if (rounded)
                        noteRounded(notes, kinds.at(i).decimals);
                    break;
                }
                case 'D': {
                    // Written as they are: the library would take the digits for a number.
                    const QByteArray digits = dateOf(v).toString(QStringLiteral("yyyyMMdd")).toLatin1();
                    ok = digits.size() == 8 && formats::Dbase().DBFWriteAttributeDirectly(h, record, field, const_cast<char*>(digits.constData()));
                    break;
                }
                case 'M': {
                    // The whole text, its line breaks kept; an empty one is a blank field, as Null.
                    const qint64 replacedBefore = notes.replacedTexts;
                    QByteArray bytes = encodeCounting(v.toString(), notes);
                    if (bytes.isEmpty()) {
                        ok = formats::Dbase().DBFWriteNULLAttribute(h, record, field);
                        break;
                    }
                    // A dBase III memo ends at the first 0x1A.
                    if (variant.layout == MemoLayout::DbaseIII && bytes.contains('\x1A')) {
                        bytes.replace('\x1A', '?');
                        if (notes.replacedTexts == replacedBefore)
                            ++notes.replacedTexts;
                    }
                    char number[16];
                    std::snprintf(number, sizeof number, "%10llu", static_cast<unsigned long long>(memo->add(bytes)));
                    ok = formats::Dbase().DBFWriteAttributeDirectly(h, record, field, number);
                    break;
                }
                default: {
                    // Line breaks are kept.
                    QByteArray bytes = encodeCounting(v.toString(), notes);
                    if (bytes.size() > kinds.at(i).width) {
                        bytes.truncate(kinds.at(i).width);
                        noteCut(notes, kinds.at(i).width);
                    }
                    ok = formats::Dbase().DBFWriteStringAttribute(h, record, field, bytes.constData());
                }
                }
            }
            if (!ok || failure.error != 0)
                failed(QStringLiteral("Datensatz %1").arg(record + 1));
            ++record;
        });
    } catch (...) {
        formats::Dbase().DBFClose(h);
        dropTemp();
        throw;
    }
    const int recordLength = h->nRecordLength;
    const int headerLength = h->nHeaderLength;
    formats::Dbase().DBFClose(h);
    // A full disk may let the last writes fail unseen: the size tells.
    if (failure.error != 0 || QFileInfo(temp).size() < qint64(headerLength) + qint64(record) * recordLength) {
        dropTemp();
        failed(QStringLiteral("unvollständig"));
    }
    if (memo) {
        try {
            memo->finish();
        } catch (...) {
            dropTemp();
            throw;
        }
        // The version byte tells readers that the table has a memo file.
        const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CLOEXEC);
        bool marked = fd >= 0 && ::pwrite(fd, &variant.version, 1, 0) == 1;
        const int error = errno;
        if (fd >= 0 && ::close(fd) != 0)
            marked = false;
        if (!marked) {
            dropTemp();
            cannotWriteBecause(path, error);
        }
    }
    // The memo file first, the table next. Should the table stay as it was,
    // so does its memo file: a link to it is kept until the table is in place.
    const bool memoExisted = memo && QFileInfo::exists(memoPath);
    const QString keptMemo = tempMemo.left(tempMemo.size() - 4) + QStringLiteral("-alt") + QLatin1String(variant.suffix);
    const bool kept = memoExisted
                      && ::link(QFile::encodeName(memoPath).constData(), QFile::encodeName(keptMemo).constData()) == 0;
    try {
        if (memo)
            moveOver(tempMemo, memoPath);
        moveOver(temp, path);
    } catch (...) {
        if (kept)
            ::rename(QFile::encodeName(keptMemo).constData(), QFile::encodeName(memoPath).constData());
        else if (memo && !memoExisted)
            QFile::remove(memoPath);
        dropTemp();
        throw;
    }
    if (kept)
        QFile::remove(keptMemo);
    const QString cpg = path.left(path.size() - 4) + QStringLiteral(".cpg");
    if (QFileInfo::exists(tempCpg))
        moveOver(tempCpg, cpg);
    // The replaced table's memo file, where the new one did not take its
    // place, would pass for the new table's.
    if (!oldMemoSuffix.isEmpty()) {
        for (const QString& suffix : {oldMemoSuffix, oldMemoSuffix.toUpper()}) {
            const QString stale = path.left(path.size() - 4) + suffix;
            if (!(memo && stale == memoPath))
                QFile::remove(stale);
        }
    }
    return true;
}

} // namespace exporting::detail
