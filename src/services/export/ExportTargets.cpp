#include "services/export/ExportTargets.h"

#include "services/settings/AnsiCodePage.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/formats/Dbase.h"
#include "platform/formats/Odbc.h"
#include "platform/formats/Paradox.h"
#include "platform/formats/Xlsx.h"
#include "platform/vb/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtEndian>

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>
#include <sqlite3.h>
#include <zlib.h>

namespace exporting {

namespace {

const QString kSource = QStringLiteral("Velunda.Export");

[[noreturn]] void cannotWrite(const QString& path, const QString& detail = QString())
{
    throw AppError(ErrCannotWrite,
                   QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(path)),
                   kSource, detail);
}

// A file beside the target, written first and moved over it at the end.
QString tempBeside(const QString& path, const QString& suffix)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.~") + info.completeBaseName() + QLatin1Char('-')
           + QUuid::createUuid().toString(QUuid::Id128).left(8) + suffix;
}

void moveOver(const QString& temp, const QString& target)
{
    // rename(2) replaces the target in one step; a failure leaves it as it was.
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        const int e = errno;
        QFile::remove(temp);
        cannotWrite(target, QString::fromLocal8Bit(strerror(e)));
    }
}

// The date of a date or date-and-time value, without a local-time look-up.
QDate dateOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
}

QTime timeOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? QTime(0, 0) : v.toDateTime().time();
}

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// --- database file of the program's own format ---------------------------

class SqliteTarget {
public:
    explicit SqliteTarget(sqlite3* h) : m_h(h) {}

    void exec(const QString& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_h, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = message ? QString::fromUtf8(message) : QString();
            sqlite3_free(message);
            fail(text);
        }
    }
    [[noreturn]] void fail(const QString& detail)
    {
        throw AppError(3026, QStringLiteral("Die Exportdatenbank konnte nicht geschrieben werden."), kSource, detail);
    }
    bool hasTable(const QString& table)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_h, "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE",
                           -1, &st, nullptr);
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        const bool found = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        return found;
    }

private:
    sqlite3* m_h;
};

void bindValue(sqlite3_stmt* st, int index, const QVariant& stored)
{
    if (isNull(stored)) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (stored.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        sqlite3_bind_int64(st, index, stored.toLongLong());
        break;
    case QMetaType::Double: case QMetaType::Float:
        sqlite3_bind_double(st, index, stored.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = stored.toByteArray();
        sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray t = stored.toString().toUtf8();
        sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

bool writeDatabase(const Target& target, const Rows& rows, const AskReplace& ask)
{
    // 3024 for a missing file, 3049 for one that is no database: the user is
    // offered a new empty one before the file is chosen.
    db::Database database = db::OpenDatabase(target.file);
    SqliteTarget out(database.handle());
    if (out.hasTable(target.table) && !ask(target.table)) {
        database.Close();
        return false;
    }
    const QString table = db::sql::QuoteIdentifier(target.table);
    QStringList defs, marks;
    for (const Column& c : rows.columns) {
        defs.append(db::sql::QuoteIdentifier(c.name) + QLatin1Char(' ') + db::DeclarationForType(c.type, c.size));
        marks.append(QStringLiteral("?"));
    }
    out.exec(QStringLiteral("BEGIN IMMEDIATE"));
    sqlite3_stmt* insert = nullptr;
    try {
        out.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
        out.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", "))));
        const QByteArray sql = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(QLatin1Char(','))).toUtf8();
        if (sqlite3_prepare_v2(database.handle(), sql.constData(), -1, &insert, nullptr) != SQLITE_OK)
            out.fail(QString::fromUtf8(sqlite3_errmsg(database.handle())));
        rows.read([&](const QVariantList& values) {
            for (int i = 0; i < rows.columns.size(); ++i)
                bindValue(insert, i + 1, db::ToStorage(values.value(i), rows.columns.at(i).type));
            if (sqlite3_step(insert) != SQLITE_DONE)
                out.fail(QString::fromUtf8(sqlite3_errmsg(database.handle())));
            sqlite3_reset(insert);
        });
        sqlite3_finalize(insert);
        insert = nullptr;
        out.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        if (insert)
            sqlite3_finalize(insert);
        sqlite3_exec(database.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        database.Close();
        throw;
    }
    database.Close();
    return true;
}

// The text in the tables' code page 1252; a text with characters the code
// page lacks (written as "?") is counted.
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

// A text cut to a field of width characters.
void noteCut(WriteNotes& notes, int width)
{
    if (notes.cutTexts == 0)
        notes.cutWidth = width;
    else if (notes.cutWidth != width)
        notes.cutWidth = 0;
    ++notes.cutTexts;
}

// A number rounded to places decimal places.
void noteRounded(WriteNotes& notes, int places)
{
    if (notes.roundedNumbers == 0)
        notes.roundedPlaces = places;
    else if (notes.roundedPlaces != places)
        notes.roundedPlaces = -1;
    ++notes.roundedNumbers;
}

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

// --- dBase and FoxPro ------------------------------------------------------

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

enum class MemoLayout { DbaseIII, DbaseIV, FoxPro };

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

// The memo file of a table, written beside it as its records are: each
// text in whole blocks of its own after a header of 512 bytes, the record
// holding the number of the text's first block. dBase III ends a text with
// two 0x1A, dBase IV heads it with FF FF 08 00 and its length (the head's
// eight bytes included), FoxPro with its type (1, text) and length,
// big-endian. The header holds the next free block.
class MemoFile {
public:
    // temp is written; shown, the memo file's real name, is named when it fails.
    MemoFile(MemoLayout layout, const QString& temp, const QString& shown, const QByteArray& tableName)
        : m_layout(layout), m_temp(temp), m_shown(shown), m_tableName(tableName),
          m_blockSize(layout == MemoLayout::FoxPro ? 64 : 512), m_next(kHeader / m_blockSize)
    {
        m_fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0)
            cannotWrite(m_shown, QString::fromLocal8Bit(strerror(errno)));
        m_buffer.reserve((1 << 16) + 4096);
        m_buffer.append(kHeader, '\0');   // written again at the end, with the next free block
    }
    ~MemoFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    MemoFile(const MemoFile&) = delete;
    MemoFile& operator=(const MemoFile&) = delete;

    // Appends the text (not empty); answers the number of its first block.
    quint64 add(const QByteArray& text)
    {
        const quint64 first = m_next;
        const qsizetype start = m_buffer.size();
        char head[8];
        switch (m_layout) {
        case MemoLayout::DbaseIII:
            m_buffer += text;
            m_buffer += "\x1A\x1A";
            break;
        case MemoLayout::DbaseIV:
            head[0] = '\xFF';
            head[1] = '\xFF';
            head[2] = '\x08';
            head[3] = '\x00';
            qToLittleEndian<quint32>(quint32(text.size() + 8), head + 4);
            m_buffer.append(head, 8);
            m_buffer += text;
            break;
        case MemoLayout::FoxPro:
            qToBigEndian<quint32>(1, head);
            qToBigEndian<quint32>(quint32(text.size()), head + 4);
            m_buffer.append(head, 8);
            m_buffer += text;
            break;
        }
        const qint64 used = m_buffer.size() - start;
        const qint64 blocks = (used + m_blockSize - 1) / m_blockSize;
        m_buffer.append(qsizetype(blocks * m_blockSize - used), '\0');
        m_next += quint64(blocks);
        // The header holds the next free block in four bytes.
        if (m_next > 0xFFFFFFFFu)
            cannotWrite(m_shown, QStringLiteral("zu groß"));
        if (m_buffer.size() >= (1 << 16))
            flush();
        return first;
    }

    // Writes the rest and the header and closes the file. A full disk may
    // let writes fail unseen: the file's size tells.
    void finish()
    {
        flush();
        const QByteArray head = header();
        if (::pwrite(m_fd, head.constData(), size_t(head.size()), 0) != head.size())
            cannotWrite(m_shown, QString::fromLocal8Bit(strerror(errno)));
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            cannotWrite(m_shown, QString::fromLocal8Bit(strerror(errno)));
        if (QFileInfo(m_temp).size() != qint64(m_next) * m_blockSize)
            cannotWrite(m_shown, QStringLiteral("unvollständig"));
    }

private:
    static constexpr int kHeader = 512;

    QByteArray header() const
    {
        QByteArray head(kHeader, '\0');
        char* at = head.data();
        switch (m_layout) {
        case MemoLayout::DbaseIII:
            qToLittleEndian<quint32>(quint32(m_next), at);
            break;
        case MemoLayout::DbaseIV:
            qToLittleEndian<quint32>(quint32(m_next), at);
            std::memcpy(at + 8, m_tableName.constData(), size_t(qMin<qsizetype>(8, m_tableName.size())));
            qToLittleEndian<quint16>(quint16(m_blockSize), at + 20);
            break;
        case MemoLayout::FoxPro:
            qToBigEndian<quint32>(quint32(m_next), at);
            qToBigEndian<quint16>(quint16(m_blockSize), at + 6);
            break;
        }
        return head;
    }

    void flush()
    {
        const char* at = m_buffer.constData();
        qsizetype left = m_buffer.size();
        while (left > 0) {
            const ssize_t n = ::write(m_fd, at, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                cannotWrite(m_shown, QString::fromLocal8Bit(strerror(n < 0 ? errno : ENOSPC)));
            at += n;
            left -= n;
        }
        m_buffer.resize(0);   // keeps its room
    }

    MemoLayout m_layout;
    QString m_temp;
    QString m_shown;
    QByteArray m_tableName;
    int m_blockSize;
    quint64 m_next;
    int m_fd = -1;
    QByteArray m_buffer;
};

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
    // Code page 1252, the one German Windows programs read dBase files in.
    DBFHandle h = formats::Dbase().DBFCreateEx(QFile::encodeName(temp).constData(), "LDID/3");
    if (!h)
        cannotWrite(path);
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
            cannotWrite(path);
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
                    ok = dbfNumber(v, kinds.at(i).width, kinds.at(i).decimals, number, rounded)
                        && formats::Dbase().DBFWriteAttributeDirectly(h, record, field, number);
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
            if (!ok)
                cannotWrite(path, QStringLiteral("Datensatz %1").arg(record + 1));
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
    if (QFileInfo(temp).size() < qint64(headerLength) + qint64(record) * recordLength) {
        dropTemp();
        cannotWrite(path, QStringLiteral("unvollständig"));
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
            cannotWrite(path, QString::fromLocal8Bit(strerror(error)));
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

// --- Paradox -----------------------------------------------------------------

// The table file seen through pages held in memory. The library reads and
// writes through seeks and small reads: it writes each new data block
// byte by byte and rereads the header for every record, some hundreds of
// system calls per record on a plain file. Here these stay in memory and
// the file sees whole pages, written when they leave the cache and at the end.
class PagedFile {
public:
    explicit PagedFile(int fd, qint64 size) : m_fd(fd), m_size(size) {}

    size_t read(size_t n, void* buffer)
    {
        const qint64 wanted = qMin<qint64>(qint64(n), qMax<qint64>(0, m_size - m_pos));
        qint64 done = 0;
        while (done < wanted && !m_failed) {
            const qint64 at = m_pos % kPage;
            const qint64 k = qMin(wanted - done, kPage - at);
            memcpy(static_cast<char*>(buffer) + done, page(m_pos / kPage).bytes.data() + at, size_t(k));
            done += k;
            m_pos += k;
        }
        return size_t(done);
    }
    size_t write(size_t n, const void* buffer)
    {
        qint64 done = 0;
        while (done < qint64(n) && !m_failed) {
            const qint64 at = m_pos % kPage;
            const qint64 k = qMin(qint64(n) - done, kPage - at);
            Page& p = page(m_pos / kPage);
            memcpy(p.bytes.data() + at, static_cast<const char*>(buffer) + done, size_t(k));
            p.dirty = true;
            done += k;
            m_pos += k;
        }
        m_size = qMax(m_size, m_pos);
        return m_failed ? 0 : n;
    }
    int seek(long offset, int whence)
    {
        const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m_pos : m_size;
        if (base + offset < 0)
            return -1;
        m_pos = base + offset;
        return 0;
    }
    long tell() const { return long(m_pos); }
    // Writes what is left and cuts the file to its length; false on any failure.
    bool finish()
    {
        for (auto& [index, p] : m_pages)
            store(index, p);
        return !m_failed && ::ftruncate(m_fd, m_size) == 0;
    }
    bool failed() const { return m_failed; }

private:
    static constexpr qint64 kPage = 1 << 16;
    static constexpr size_t kPages = 16;
    struct Page {
        std::vector<char> bytes;
        bool dirty = false;
        quint64 used = 0;
    };

    Page& page(qint64 index)
    {
        auto found = m_pages.find(index);
        if (found != m_pages.end()) {
            found->second.used = ++m_tick;
            return found->second;
        }
        if (m_pages.size() >= kPages) {
            auto oldest = m_pages.begin();
            for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
                if (it->second.used < oldest->second.used)
                    oldest = it;
            store(oldest->first, oldest->second);
            m_pages.erase(oldest);
        }
        Page& p = m_pages[index];
        p.bytes.assign(size_t(kPage), 0);
        p.used = ++m_tick;
        if (::pread(m_fd, p.bytes.data(), size_t(kPage), off_t(index * kPage)) < 0)
            m_failed = true;
        return p;
    }
    void store(qint64 index, Page& p)
    {
        if (!p.dirty)
            return;
        const qint64 length = qMin(kPage, m_size - index * kPage);
        if (length > 0 && ::pwrite(m_fd, p.bytes.data(), size_t(length), off_t(index * kPage)) != length)
            m_failed = true;
        p.dirty = false;
    }

    int m_fd;
    qint64 m_size;
    qint64 m_pos = 0;
    bool m_failed = false;
    quint64 m_tick = 0;
    std::map<qint64, Page> m_pages;
};

struct ParadoxOut {
    PagedFile* file = nullptr;
    QString error;   // the library's last complaint
};

ParadoxOut* paradoxOut(pxdoc_t* doc)
{
    return static_cast<ParadoxOut*>(doc->errorhandler_user_data);
}

void paradoxError(pxdoc_t*, int, const char* message, void* data)
{
    static_cast<ParadoxOut*>(data)->error = QString::fromLocal8Bit(message);
}

size_t paradoxRead(pxdoc_t* doc, pxstream_t*, size_t n, void* buffer) { return paradoxOut(doc)->file->read(n, buffer); }
size_t paradoxWrite(pxdoc_t* doc, pxstream_t*, size_t n, void* buffer) { return paradoxOut(doc)->file->write(n, buffer); }
int paradoxSeek(pxdoc_t* doc, pxstream_t*, long offset, int whence) { return paradoxOut(doc)->file->seek(offset, whence); }
long paradoxTell(pxdoc_t* doc, pxstream_t*) { return paradoxOut(doc)->file->tell(); }

// Field kinds of the 3.x and 4.x tables: text, date, number and currency.
struct ParadoxField {
    char kind;
    int length;
};

ParadoxField paradoxFieldFor(const Column& c)
{
    switch (c.type) {
    case db::dbBoolean: return {pxfAlpha, 4};   // "Ja" / "Nein": these versions know no logical field
    case db::dbByte: case db::dbInteger: case db::dbLong: case db::dbSingle: case db::dbDouble:
        return {pxfNumber, 8};
    case db::dbCurrency: return {pxfCurrency, 8};
    case db::dbDate: return {pxfDate, 4};
    case db::dbText: return {pxfAlpha, c.size > 0 ? qMin(c.size, 255) : 255};
    default: return {pxfAlpha, 255};
    }
}

// Field names of at most 25 characters, unique without regard to case.
QStringList paradoxFieldNames(const QList<Column>& columns)
{
    QStringList names;
    for (const Column& c : columns) {
        QString plain = c.name.trimmed().left(25);
        if (plain.isEmpty())
            plain = QStringLiteral("Feld");
        QString unique = plain;
        for (int k = 2; names.contains(unique, Qt::CaseInsensitive); ++k) {
            const QString tail = QString::number(k);
            unique = plain.left(25 - tail.size()) + tail;
        }
        names.append(unique);
    }
    return names;
}

// Days since 1 January of the year 1, the first day counting 1.
long paradoxDate(const QDate& d)
{
    return long(QDate(1, 1, 1).daysTo(d) + 1);
}

bool writeParadox(const Target& target, const Rows& rows, const AskReplace& ask, WriteNotes& notes)
{
    const QString path = FileWritten(target);
    if (QFileInfo::exists(path) && !ask(target.table))
        return false;
    const QString temp = tempBeside(path, QStringLiteral(".db"));
    FILE* fp = ::fopen(QFile::encodeName(temp).constData(), "w+");
    if (!fp)
        cannotWrite(path, QString::fromLocal8Bit(strerror(errno)));
    ParadoxOut out;
    pxdoc_t* doc = formats::Paradox().PX_new3(paradoxError, nullptr, nullptr, nullptr, &out);
    auto fail = [&](const QString& detail) -> void {
        if (doc)
            formats::Paradox().PX_delete(doc);
        ::fclose(fp);
        QFile::remove(temp);
        cannotWrite(path, detail);
    };
    if (!doc)
        fail(QStringLiteral("pxlib"));

    QList<int> used;   // columns written; pictures have no field here
    QList<ParadoxField> kinds;
    for (int i = 0; i < rows.columns.size(); ++i) {
        if (rows.columns.at(i).type != db::dbLongBinary)
            used.append(i);
        kinds.append(paradoxFieldFor(rows.columns.at(i)));
    }
    const QStringList names = paradoxFieldNames(rows.columns);
    // Handed over to the library, which frees them with the document.
    auto* fields = static_cast<pxfield_t*>(doc->malloc(doc, sizeof(pxfield_t) * size_t(qMax<qsizetype>(1, used.size())),
                                                       "export fields"));
    for (int k = 0; k < used.size(); ++k) {
        const QByteArray name = AnsiCodePage::Encode(names.at(used.at(k)));
        fields[k].px_fname = formats::Paradox().PX_strdup(doc, name.constData());
        fields[k].px_ftype = kinds.at(used.at(k)).kind;
        fields[k].px_flen = kinds.at(used.at(k)).length;
        fields[k].px_fdc = 0;
    }
    if (formats::Paradox().PX_create_fp(doc, fields, int(used.size()), fp, pxfFileTypNonIndexDB) < 0)
        fail(out.error);
    // The header is written again on closing: in the layout of 4.x and 5.x
    // (the library's 7.x header names the table in a longer field).
    doc->px_head->px_fileversion = 50;
    ::fflush(fp);
    PagedFile paged(::fileno(fp), QFileInfo(temp).size());
    out.file = &paged;
    doc->px_stream->read = paradoxRead;
    doc->px_stream->write = paradoxWrite;
    doc->px_stream->seek = paradoxSeek;
    doc->px_stream->tell = paradoxTell;
    // The table name in the header; texts go in as they are given, already
    // in the header's code page 1252.
    formats::Paradox().PX_set_tablename(doc, AnsiCodePage::Encode(target.table).constData());

    const int recordSize = formats::Paradox().PX_get_recordsize(doc);
    QByteArray record(recordSize, '\0');
    qint64 written = 0;
    try {
        rows.read([&](const QVariantList& values) {
            record.fill('\0');   // all zeros: every field empty
            char* at = record.data();
            for (const int i : used) {
                const QVariant v = values.value(i);
                const ParadoxField f = kinds.at(i);
                if (!isNull(v)) {
                    switch (f.kind) {
                    case pxfNumber: case pxfCurrency:
                        formats::Paradox().PX_put_data_double(doc, at, f.length, v.toDouble());
                        break;
                    case pxfDate:
                        // An empty text or no date stays an empty field.
                        if (dateOf(v).isValid())
                            formats::Paradox().PX_put_data_long(doc, at, f.length, int(paradoxDate(dateOf(v))));
                        break;
                    default: {
                        QByteArray bytes = rows.columns.at(i).type == db::dbBoolean
                                               ? QByteArray(v.toBool() ? "Ja" : "Nein")
                                               : encodeCounting(v.toString(), notes);
                        if (bytes.size() > f.length) {
                            bytes.truncate(f.length);
                            noteCut(notes, f.length);
                        }
                        formats::Paradox().PX_put_data_alpha(doc, at, f.length, bytes.data());
                    }
                    }
                }
                at += f.length;
            }
            if (formats::Paradox().PX_put_record(doc, record.data()) < 0 || paged.failed())
                throw AppError(ErrCannotWrite, QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden.")
                                                   .arg(QDir::toNativeSeparators(path)),
                               kSource, QStringLiteral("Datensatz %1 %2").arg(written + 1).arg(out.error));
            ++written;
        });
    } catch (...) {
        formats::Paradox().PX_delete(doc);
        ::fclose(fp);
        QFile::remove(temp);
        throw;
    }
    const bool allCounted = formats::Paradox().PX_get_num_records(doc) == written;
    formats::Paradox().PX_close(doc);   // writes the header with the record count
    const bool complete = paged.finish() && allCounted;
    formats::Paradox().PX_delete(doc);
    doc = nullptr;
    if (!complete)
        fail(QStringLiteral("unvollständig"));
    // The library marks the header as 5.x; the fields used are those of
    // 4.x, whose header has the same layout.
    const char version4 = 0x09;
    if (::pwrite(::fileno(fp), &version4, 1, 0x39) != 1 || ::fsync(::fileno(fp)) != 0)
        fail(QString::fromLocal8Bit(strerror(errno)));
    if (::fclose(fp) != 0) {
        QFile::remove(temp);
        cannotWrite(path, QString::fromLocal8Bit(strerror(errno)));
    }
    moveOver(temp, path);
    return true;
}

// --- spreadsheet -----------------------------------------------------------

QString sheetName(const QString& table)
{
    QString name = table;
    name.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral(" "));
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("VelundaExport") : name;
}

// The number of rows in the first sheet of the written workbook, read back
// from the file; -1 when the file is no complete workbook. A full disk can
// cut the library's own temporary sheet data short without it noticing.
qint64 sheetRowsWritten(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray zip = f.readAll();
    auto u16 = [&](qsizetype at) { return at + 2 <= zip.size() ? qFromLittleEndian<quint16>(zip.constData() + at) : 0u; };
    auto u32 = [&](qsizetype at) { return at + 4 <= zip.size() ? qFromLittleEndian<quint32>(zip.constData() + at) : 0u; };
    const qsizetype end = zip.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    if (end < 0)
        return -1;
    qsizetype entry = u32(end + 16);
    const int entries = int(u16(end + 10));
    for (int i = 0; i < entries && u32(entry) == 0x02014b50; ++i) {
        const quint16 method = u16(entry + 10);
        const quint32 packed = u32(entry + 20);
        const quint16 nameLength = u16(entry + 28);
        const QByteArray name = zip.mid(entry + 46, nameLength);
        const quint32 local = u32(entry + 42);
        entry += 46 + nameLength + u16(entry + 30) + u16(entry + 32);
        if (name != "xl/worksheets/sheet1.xml")
            continue;
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        if (data + packed > zip.size())
            return -1;
        const QByteArray marker = QByteArrayLiteral("<row ");
        QByteArray tail;   // the end of what was inflated so far, for markers across chunks
        qint64 rows = 0;
        auto scan = [&](const char* bytes, qsizetype n) {
            tail.append(bytes, n);
            for (qsizetype at = tail.indexOf(marker); at >= 0; at = tail.indexOf(marker, at + 1))
                ++rows;
            // Kept for a marker cut in two by the chunk's end; too short to hold a whole one.
            tail = tail.right(marker.size() - 1);
        };
        if (method == 0) {
            scan(zip.constData() + data, packed);
            return rows;
        }
        z_stream z {};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return -1;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
        z.avail_in = packed;
        char out[1 << 16];
        QByteArray last;
        int result = Z_OK;
        while (result == Z_OK) {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            result = inflate(&z, Z_NO_FLUSH);
            const qsizetype n = qsizetype(sizeof out - z.avail_out);
            scan(out, n);
            last = (last + QByteArray(out, n)).right(32);
        }
        inflateEnd(&z);
        if (result != Z_STREAM_END || !last.contains("</worksheet>"))
            return -1;
        return rows;
    }
    return -1;
}

// A workbook's texts write a character XML cannot hold as "_xHHHH_" (the
// library does so for the control characters); a text that holds such a
// sequence itself keeps it by escaping its underscore as "_x005F_".
QString sheetText(const QString& text)
{
    static const QRegularExpression escape(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString kept = text;
    return kept.replace(escape, QStringLiteral("_x005F_"));
}

bool writeXlsx(const Target& target, const Rows& rows, const AskReplace& ask)
{
    const QString path = FileWritten(target);
    if (QFileInfo::exists(path) && !ask(target.table))
        return false;
    const QString temp = tempBeside(path, QStringLiteral(".xlsx"));
    // Rows go to the file as they come: memory stays small for any number.
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    const QByteArray tempDir = QFile::encodeName(QFileInfo(path).absolutePath());
    options.tmpdir = const_cast<char*>(tempDir.constData());
    lxw_workbook* book = formats::Xlsx().workbook_new_opt(QFile::encodeName(temp).constData(), &options);
    if (!book)
        cannotWrite(path);
    const QByteArray sheetUtf8 = sheetName(target.table).toUtf8();
    lxw_worksheet* sheet = formats::Xlsx().workbook_add_worksheet(book, sheetUtf8.constData());
    if (!sheet)
        sheet = formats::Xlsx().workbook_add_worksheet(book, nullptr);
    lxw_format* head = formats::Xlsx().workbook_add_format(book);
    formats::Xlsx().format_set_bold(head);
    lxw_format* date = formats::Xlsx().workbook_add_format(book);
    formats::Xlsx().format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* dateTime = formats::Xlsx().workbook_add_format(book);
    formats::Xlsx().format_set_num_format(dateTime, "dd.mm.yyyy hh:mm");
    lxw_format* currency = formats::Xlsx().workbook_add_format(book);
    formats::Xlsx().format_set_num_format(currency, "#,##0.00 \"€\"");
    bool ok = sheet != nullptr;
    for (int c = 0; ok && c < rows.columns.size(); ++c)
        ok = formats::Xlsx().worksheet_write_string(sheet, 0, lxw_col_t(c), rows.columns.at(c).name.toUtf8().constData(), head) == LXW_NO_ERROR;
    lxw_row_t row = 0;
    try {
        rows.read([&](const QVariantList& values) {
            ++row;
            for (int c = 0; ok && c < rows.columns.size(); ++c) {
                const QVariant v = values.value(c);
                if (isNull(v))
                    continue;
                const Column& col = rows.columns.at(c);
                lxw_error e = LXW_NO_ERROR;
                if ((v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) && dateOf(v).year() < 1900) {
                    // A workbook counts its days from 1900: an earlier date goes in as the text the user reads.
                    const QTime t = timeOf(v);
                    const QString text = dateOf(v).toString(QStringLiteral("dd.MM.yyyy"))
                                         + (t == QTime(0, 0) ? QString() : t.toString(QStringLiteral(" HH:mm:ss")));
                    e = formats::Xlsx().worksheet_write_string(sheet, row, lxw_col_t(c), text.toUtf8().constData(), nullptr);
                } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                    const QDate d = dateOf(v);
                    const QTime t = timeOf(v);
                    lxw_datetime when = {d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
                    e = formats::Xlsx().worksheet_write_datetime(sheet, row, lxw_col_t(c), &when, t == QTime(0, 0) ? date : dateTime);
                } else if (v.typeId() == QMetaType::Bool) {
                    e = formats::Xlsx().worksheet_write_boolean(sheet, row, lxw_col_t(c), v.toBool(), nullptr);
                } else if (col.type == db::dbCurrency) {
                    e = formats::Xlsx().worksheet_write_number(sheet, row, lxw_col_t(c), v.toDouble(), currency);
                } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double) {
                    e = formats::Xlsx().worksheet_write_number(sheet, row, lxw_col_t(c), v.toDouble(), nullptr);
                } else if (v.typeId() == QMetaType::QByteArray) {
                    continue;
                } else {
                    e = formats::Xlsx().worksheet_write_string(sheet, row, lxw_col_t(c), sheetText(v.toString()).toUtf8().constData(), nullptr);
                }
                ok = e == LXW_NO_ERROR;
            }
            if (!ok)
                throw AppError(ErrCannotWrite, QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden.")
                                                   .arg(QDir::toNativeSeparators(path)), kSource,
                               QStringLiteral("Zeile %1").arg(row + 1));
        });
    } catch (...) {
        formats::Xlsx().workbook_close(book);
        QFile::remove(temp);
        throw;
    }
    const lxw_error closed = formats::Xlsx().workbook_close(book);
    if (!ok || closed != LXW_NO_ERROR || sheetRowsWritten(temp) != qint64(row) + 1) {   // + the header row
        QFile::remove(temp);
        cannotWrite(path, QString::fromUtf8(formats::Xlsx().lxw_strerror(closed)));
    }
    moveOver(temp, path);
    return true;
}

// --- CSV -------------------------------------------------------------------

// Every digit the value has. An amount with its two decimals ("12.50"), or
// the currency's four where it has more ("12.3456", "2.6750": with three,
// "2.675" would read as a German 2675).
QString csvNumber(double value, const Column& col)
{
    QString number = db::sql::QuoteNumber(value);
    if (col.type == db::dbCurrency && std::isfinite(value) && !number.contains(QLatin1Char('e'))) {
        qsizetype point = number.indexOf(QLatin1Char('.'));
        if (point < 0) {
            point = number.size();
            number += QLatin1Char('.');
        }
        const qsizetype decimals = number.size() - point - 1;
        number += QString((decimals <= 2 ? 2 : decimals <= 4 ? 4 : decimals) - decimals, QLatin1Char('0'));
    }
    return number;
}

QString csvText(const QVariant& v, const Column& col)
{
    if (isNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    case QMetaType::Double:
        return csvNumber(v.toDouble(), col);
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        return v.toString();
    }
}

// Appends a field's UTF-8 bytes: quoted when it holds a separator, a quote
// or a line break, its quotes doubled. Those characters are single bytes in
// UTF-8, so the bytes tell as the characters would.
void appendCsvField(QByteArray& out, const char* text, qsizetype length)
{
    bool quote = false;
    for (qsizetype i = 0; i < length && !quote; ++i) {
        const char c = text[i];
        quote = c == ',' || c == '"' || c == '\n' || c == '\r';
    }
    if (!quote) {
        out.append(text, length);
        return;
    }
    out.append('"');
    for (qsizetype i = 0; i < length; ++i) {
        if (text[i] == '"')
            out.append('"');
        out.append(text[i]);
    }
    out.append('"');
}

void appendCsvField(QByteArray& out, const QString& text)
{
    // Plain ASCII (most texts) goes over without a converted copy.
    const qsizetype at = out.size();
    const qsizetype n = text.size();
    const char16_t* u = reinterpret_cast<const char16_t*>(text.constData());
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i)
        ascii = u[i] < 0x80;
    if (!ascii) {
        const QByteArray utf8 = text.toUtf8();
        appendCsvField(out, utf8.constData(), utf8.size());
        return;
    }
    out.resize(at + n);
    char* to = out.data() + at;
    for (qsizetype i = 0; i < n; ++i)
        to[i] = char(u[i]);
    bool quote = false;
    for (qsizetype i = 0; i < n && !quote; ++i)
        quote = to[i] == ',' || to[i] == '"' || to[i] == '\n' || to[i] == '\r';
    if (quote) {
        const QByteArray plain(to, n);
        out.truncate(at);
        appendCsvField(out, plain.constData(), plain.size());
    }
}

// A value as csvText gives it, appended as a field: dates, whole numbers and
// texts are written without a text of their own in between.
void appendCsvValue(QByteArray& out, const QVariant& v, const Column& col)
{
    if (isNull(v))
        return;
    switch (v.typeId()) {
    case QMetaType::QString:
        appendCsvField(out, *static_cast<const QString*>(v.constData()));
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
        out.append(QByteArray::number(v.toLongLong()));
        return;
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (d.isValid() && d.year() >= 1 && d.year() <= 9999) {
            char text[11];
            const int y = d.year(), m = d.month(), day = d.day();
            text[0] = char('0' + y / 1000);
            text[1] = char('0' + y / 100 % 10);
            text[2] = char('0' + y / 10 % 10);
            text[3] = char('0' + y % 10);
            text[4] = '-';
            text[5] = char('0' + m / 10);
            text[6] = char('0' + m % 10);
            text[7] = '-';
            text[8] = char('0' + day / 10);
            text[9] = char('0' + day % 10);
            out.append(text, 10);
            return;
        }
        break;
    }
    default:
        break;
    }
    appendCsvField(out, csvText(v, col));
}

// A value as the database holds it, appended as appendCsvValue appends the
// value a read makes of it: whole numbers, amounts and texts in plain UTF-8
// go over without a value made in between.
void appendCsvStored(QByteArray& out, const db::StoredRow& row, int i, const Column& col)
{
    const db::StoredValue v = row.at(i);
    switch (v.kind) {
    case db::StoredValue::Null:
        return;
    case db::StoredValue::Int: {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, v.i).ptr;
        out.append(digits, end - digits);
        return;
    }
    case db::StoredValue::Real:
        appendCsvField(out, csvNumber(v.d, col));
        return;
    case db::StoredValue::Text: {
        // Bytes a text would be made of and written back as they are:
        // plain ASCII, or valid UTF-8 that does not start with a byte order
        // mark. Other bytes take the text's way (invalid ones replaced).
        bool ascii = true;
        for (qsizetype k = 0; k < v.size && ascii; ++k)
            ascii = quint8(v.bytes[k]) < 0x80;
        const QByteArrayView bytes(v.bytes, v.size);
        if (ascii || (bytes.isValidUtf8() && !bytes.startsWith("\xEF\xBB\xBF"))) {
            appendCsvField(out, v.bytes, v.size);
            return;
        }
        break;
    }
    case db::StoredValue::Made:
        break;
    }
    appendCsvValue(out, row.value(i), col);
}

bool writeCsv(const Target& target, const Rows& rows, const AskReplace& ask)
{
    const QString path = FileWritten(target);
    if (QFileInfo::exists(path) && !ask(target.table))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file.errorString());
    QByteArray buffer = QByteArrayLiteral("\xEF\xBB\xBF");   // UTF-8 mark: spreadsheets read umlauts right
    buffer.reserve((1 << 16) + 4096);
    auto endLine = [&] {
        buffer += "\r\n";
        if (buffer.size() > (1 << 16)) {
            if (file.write(buffer) != buffer.size())
                cannotWrite(path, file.errorString());
            buffer.resize(0);   // keeps its room
        }
    };
    for (qsizetype i = 0; i < rows.columns.size(); ++i) {
        if (i > 0)
            buffer += ',';
        appendCsvField(buffer, rows.columns.at(i).name);
    }
    endLine();
    const qsizetype n = rows.columns.size();
    if (rows.readStored) {
        rows.readStored([&](const db::StoredRow& row) {
            for (qsizetype i = 0; i < n; ++i) {
                if (i > 0)
                    buffer += ',';
                appendCsvStored(buffer, row, int(i), rows.columns.at(i));
            }
            endLine();
        });
    } else {
        rows.read([&](const QVariantList& values) {
            for (qsizetype i = 0; i < n; ++i) {
                if (i > 0)
                    buffer += ',';
                if (i < values.size())
                    appendCsvValue(buffer, values.at(i), rows.columns.at(i));
            }
            endLine();
        });
    }
    if (file.write(buffer) != buffer.size() || !file.commit())
        cannotWrite(path, file.errorString());
    return true;
}

// --- ODBC ------------------------------------------------------------------

QString odbcType(const Column& c)
{
    switch (c.type) {
    case db::dbBoolean: case db::dbByte: case db::dbInteger: return QStringLiteral("SMALLINT");
    case db::dbLong: return QStringLiteral("INTEGER");
    case db::dbCurrency: return QStringLiteral("DECIMAL(19,4)");
    case db::dbSingle: case db::dbDouble: return QStringLiteral("DOUBLE PRECISION");
    case db::dbDate: return QStringLiteral("TIMESTAMP");
    case db::dbMemo: return QStringLiteral("TEXT");
    default: return QStringLiteral("VARCHAR(%1)").arg(c.size > 0 ? c.size : 255);
    }
}

QVariant odbcValue(const QVariant& v, const Column& c)
{
    if (isNull(v))
        return QVariant(QMetaType(QMetaType::QString));
    if (c.type == db::dbBoolean)
        return v.toBool() ? -1 : 0;
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v;
}

bool writeOdbc(const Target& target, const Rows& rows, const AskReplace& ask)
{
    // The name goes into a connection string: nothing in it may end or add an attribute.
    static const QRegularExpression unsafe(QStringLiteral("[;={}\\[\\]]"));
    if (target.dataSource.trimmed().isEmpty() || target.dataSource.contains(unsafe))
        throw AppError(3151, QStringLiteral("Die ODBC-Datenquelle kann nicht geöffnet werden."), kSource, target.dataSource);
    const QString connection = QStringLiteral("velunda-export-") + QUuid::createUuid().toString(QUuid::Id128);
    bool result = true;
    {
        QSqlDatabase out = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connection);
        // A plain name: the driver makes "DSN=<name>" of it.
        out.setDatabaseName(target.dataSource);
        auto fail = [&](const QSqlError& error) {
            throw AppError(3146, QStringLiteral("Fehler beim Schreiben in die ODBC-Datenquelle „%1“.").arg(target.dataSource),
                           kSource, error.text());
        };
        try {
            if (!out.open())
                throw AppError(3151, QStringLiteral("Die ODBC-Datenquelle „%1“ kann nicht geöffnet werden.").arg(target.dataSource),
                               kSource, out.lastError().text());
            bool existed = false;
            for (const QString& t : out.tables())
                existed = existed || t.compare(target.table, Qt::CaseInsensitive) == 0;
            if (existed && !ask(target.table)) {
                result = false;
            } else {
                const QString table = out.driver()->escapeIdentifier(target.table, QSqlDriver::TableName);
                QStringList defs, marks;
                QList<int> used;
                for (int i = 0; i < rows.columns.size(); ++i) {
                    const Column& c = rows.columns.at(i);
                    if (c.type == db::dbLongBinary)
                        continue;
                    used.append(i);
                    defs.append(out.driver()->escapeIdentifier(c.name, QSqlDriver::FieldName) + QLatin1Char(' ') + odbcType(c));
                    marks.append(QStringLiteral("?"));
                }
                const bool transactions = out.transaction();
                bool created = false;
                try {
                    QSqlQuery q(out);
                    if (existed && !q.exec(QStringLiteral("DROP TABLE %1").arg(table)))
                        fail(q.lastError());
                    if (!q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", ")))))
                        fail(q.lastError());
                    created = true;
                    QSqlQuery insert(out);
                    if (!insert.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(QLatin1Char(',')))))
                        fail(insert.lastError());
                    rows.read([&](const QVariantList& values) {
                        for (int k = 0; k < used.size(); ++k)
                            insert.bindValue(k, odbcValue(values.value(used.at(k)), rows.columns.at(used.at(k))));
                        if (!insert.exec())
                            fail(insert.lastError());
                    });
                    insert.finish();
                    if (transactions && !out.commit())
                        fail(out.lastError());
                } catch (...) {
                    if (transactions)
                        out.rollback();
                    // Where table changes are not part of the transaction.
                    if (created && !existed && out.tables().contains(target.table, Qt::CaseInsensitive))
                        QSqlQuery(out).exec(QStringLiteral("DROP TABLE %1").arg(table));
                    throw;
                }
            }
        } catch (...) {
            out.close();
            out = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
            throw;
        }
        out.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

} // namespace

const QStringList& FormatCaptions()
{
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
    const QString name = format >= 0 && format < FormatCount ? FormatCaptions().at(format) : QString::number(format);
    return QStringLiteral("Das Format „%1“ kann auf diesem System nicht geschrieben werden.\r"
                          "Bitte wählen Sie ein anderes Exportformat.")
        .arg(name);
}

bool TableNamedAfterFile(int format)
{
    return (format >= DbaseIV && format <= Paradox3) || format == Text;
}

QString BaseName(const QString& path)
{
    QString name = path;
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
        return info.suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0
                   ? info.absoluteFilePath()
                   : folder + (info.suffix().isEmpty() ? info.fileName() : info.completeBaseName()) + QStringLiteral(".xlsx");
    case Text:
        return info.suffix().isEmpty() ? info.absoluteFilePath() + QStringLiteral(".txt") : info.absoluteFilePath();
    default:
        return info.absoluteFilePath();
    }
}

QString WriteNotesText(const WriteNotes& notes)
{
    QString text;
    if (notes.cutTexts > 0 && notes.cutWidth > 0)
        text += (notes.cutTexts == 1 ? QStringLiteral("\r\r%1 Text war länger als %2 Zeichen und wurde gekürzt.")
                                     : QStringLiteral("\r\r%1 Texte waren länger als %2 Zeichen und wurden gekürzt."))
                    .arg(notes.cutTexts)
                    .arg(notes.cutWidth);
    else if (notes.cutTexts > 0)
        text += QStringLiteral("\r\r%1 Text(e) waren länger als ihr Feld in diesem Format erlaubt und wurden gekürzt.")
                    .arg(notes.cutTexts);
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
    if (notes.replacedTexts > 0)
        text += QStringLiteral("\r\r%1 Text(e) enthielten Zeichen, die es in diesem Format nicht gibt; sie wurden durch „?“ ersetzt.")
                    .arg(notes.replacedTexts);
    return text;
}

bool WriteTarget(const Target& target, const Rows& rows, const AskReplace& askReplace, WriteNotes* notes)
{
    WriteNotes ignored;
    WriteNotes& out = notes ? *notes : ignored;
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

QStringList OdbcDataSources()
{
    QStringList names;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(formats::Odbc().SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return names;
    formats::Odbc().SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR description[512];
    SQLSMALLINT nameLength = 0, descriptionLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(formats::Odbc().SQLDataSources(env, direction, name, sizeof name, &nameLength, description,
                                        sizeof description, &descriptionLength))) {
        const QString n = QString::fromLocal8Bit(reinterpret_cast<const char*>(name));
        if (!names.contains(n))
            names.append(n);
        direction = SQL_FETCH_NEXT;
    }
    formats::Odbc().SQLFreeHandle(SQL_HANDLE_ENV, env);
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace exporting
