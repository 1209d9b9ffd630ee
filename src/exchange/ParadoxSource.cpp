// Paradox tables, read with pxlib: a folder of .db files, each a table, read
// only. Memo texts come from the .mb file beside a table when there is one.

#include "exchange/ImportSource.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "platform/formats/Paradox.h"
#include "exchange/CodePages.h"
#include "exchange/SourceFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace exchange {

namespace {

QString Damaged(const QString& name)
{
    return QStringLiteral("Die Datei „%1“ ist beschädigt oder keine Paradox-Tabelle.").arg(name);
}

// A record whose bytes cannot be the values of its fields.
QString DamagedRecord(const QString& name, qint64 record, const QString& field)
{
    return QStringLiteral("Die Datei „%1“ ist beschädigt: Datensatz %2 enthält im Feld „%3“ Bytes, die kein Wert dieses Feldes "
                          "sein können.")
        .arg(name, GermanCount(record), field);
}

// Days and milliseconds of the tables count from 1 January of the year 1.
constexpr qint64 JulianDayBefore = 1721425;
// The last day of the year 9999 so counted.
constexpr qint64 LastDay = 3652059;
constexpr qint64 DayMs = 86400000;

// pxlib may report the same fault over and over on a damaged file: only the
// first message is kept, the rest are merely counted.
struct PxErrors {
    QString first;
    qint64 more = 0;
    QString text() const
    {
        return more ? QStringLiteral("%1 (+%2)").arg(first).arg(more) : first;
    }
};

void NoteError(pxdoc_t*, int, const char* message, void* data)
{
    auto* errors = static_cast<PxErrors*>(data);
    if (!errors || !message)
        return;
    if (errors->first.isEmpty())
        errors->first = QString::fromLocal8Bit(message).trimmed();
    else
        ++errors->more;
}

quint32 Le(const QByteArray& b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | uchar(b.at(at + i));
    return v;
}

// The fields' numbers stand big-endian with the sign bit flipped, so that
// their bytes sort as their values; all zeros are Null.
quint32 Be32(const char* data)
{
    return quint32(uchar(data[0])) << 24 | quint32(uchar(data[1])) << 16 | quint32(uchar(data[2])) << 8 | uchar(data[3]);
}

double StoredDouble(const char* data)
{
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = bits << 8 | uchar(data[i]);
    bits = bits & (quint64(1) << 63) ? bits & ~(quint64(1) << 63) : ~bits;   // a negative one has every bit flipped
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// A date field's day of any year as "YYYY-MM-DD", the year as long as it is
// ("10000-01-01", "-5-03-01" for a year before the first).
QString DayText(const char* data)
{
    const qint64 days = qint32(Be32(data) ^ 0x80000000u);
    const QDate day = QDate::fromJulianDay(JulianDayBefore + days);
    return QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month(), 2, 10, QLatin1Char('0')).arg(day.day(), 2, 10, QLatin1Char('0'));
}

// Whether a field's bytes (not all zero) are a value its type can hold.
// Whole numbers, numbers, amounts and bytes can be any (a number of no
// finite value, ±Inf or NaN, is read as it is and refuses its row, as the
// same number of any other source does); a text ends at its first zero
// byte and only zeros follow it; a day lies in the years 1 to 9999, a time
// within the day, a logical value is 0x80 or 0x81. A record read from where
// its bytes do not start shows it in most of its texts, days and logical
// values.
bool Holds(const pxfield_t& field, const char* data)
{
    const int len = field.px_flen;
    switch (field.px_ftype) {
    case pxfAlpha: {
        const char* end = std::find(data, data + len, '\0');
        return std::all_of(end, data + len, [](char b) { return b == 0; });
    }
    case pxfDate: case pxfTime: {
        const quint32 v = Be32(data);
        const qint64 n = v & 0x7fffffffu;
        return (v & 0x80000000u) && (field.px_ftype == pxfDate ? n >= 1 && n <= LastDay : n < DayMs);
    }
    case pxfLogical: return uchar(data[0]) == 0x80 || uchar(data[0]) == 0x81;
    case pxfTimestamp: {
        const double ms = StoredDouble(data);
        return std::isfinite(ms) && ms >= double(DayMs) && ms < double(LastDay + 1) * DayMs;
    }
    default: return true;
    }
}

// The bytes a field of that type and declared length takes in a record; 0
// for a length the type cannot have. pxlib copies a field's bytes into a
// buffer of its type's size, so a longer one would overrun it. A BCD
// field declares its decimal places; it always takes 17 bytes.
int FieldBytes(int type, int length)
{
    switch (type) {
    case pxfAlpha: case pxfBytes: return length >= 1 && length <= 255 ? length : 0;
    case pxfShort: return length == 2 ? 2 : 0;
    case pxfDate: case pxfLong: case pxfAutoInc: case pxfTime: return length == 4 ? 4 : 0;
    case pxfCurrency: case pxfNumber: case pxfTimestamp: return length == 8 ? 8 : 0;
    case pxfLogical: return length == 1 ? 1 : 0;
    case pxfBCD: return length <= 32 ? 17 : 0;
    case pxfMemoBLOb: case pxfBLOb: case pxfFmtMemoBLOb: case pxfOLE: case pxfGraphic:
        return length >= 10 && length <= 250 ? length : 0;   // a leader of up to 240 bytes and the blob's reference
    default: return 0;
    }
}

// pxlib trusts the header and the data blocks' chain: a wrong field count,
// block size or next-block number sends it seeking and reading for ever.
// So the header is checked and the chain followed here first; the file
// must be whole blocks after the header, every block must lie in it and
// hold the records it counts, none may come twice and the blocks must hold
// just the records the header counts. Every field must have a length its type
// can have, and together they must fill the record exactly. Encrypted
// headers and blocks cannot be checked this way and are refused.
// codePage: the code page the longer header names (at 0x6A), 0 for none.
bool Sound(const QString& path, int* codePage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    const QByteArray head = file.read(0x78);
    if (head.size() < 0x58)
        return false;
    const qint64 recordSize = Le(head, 0x00, 2);
    const qint64 headerSize = Le(head, 0x02, 2);
    const int blockKiB = uchar(head.at(0x05));
    const qint64 records = Le(head, 0x06, 4);
    const qint64 fileBlocks = Le(head, 0x0C, 2);
    const qint64 firstBlock = Le(head, 0x0E, 2);
    const qint64 lastBlock = Le(head, 0x10, 2);
    const qint64 fieldCount = Le(head, 0x21, 2);
    const quint32 encryption = Le(head, 0x25, 4);
    const bool extended = uchar(head.at(0x39)) >= 5;   // version 4 and later: a longer header
    const qint64 blockSize = qint64(blockKiB) * 1024;
    if (blockKiB < 1 || blockKiB > 32 || recordSize <= 0 || recordSize > blockSize - 6 || fieldCount <= 0
        || headerSize < (extended ? 0x78 : 0x58) + 2 * fieldCount || headerSize > size)
        return false;
    if ((encryption != 0 && encryption != 0xff00ff00u) || (extended && (head.size() < 0x78 || Le(head, 0x5C, 4) != 0)))
        return false;
    *codePage = extended ? int(Le(head, 0x6A, 2)) : 0;
    // The blocks fill the file after the header: a byte dropped or inserted
    // in a block moves every record after it.
    if ((size - headerSize) % blockSize != 0 || headerSize + fileBlocks * blockSize > size)
        return false;
    const qint64 fieldsAt = extended ? 0x78 : 0x58;
    if (!file.seek(fieldsAt))
        return false;
    const QByteArray fields = file.read(2 * fieldCount);
    if (fields.size() < 2 * fieldCount)
        return false;
    qint64 used = 0;
    for (qint64 i = 0; i < fieldCount; ++i) {
        const int bytes = FieldBytes(uchar(fields.at(2 * i)), uchar(fields.at(2 * i + 1)));
        if (bytes == 0)
            return false;
        used += bytes;
    }
    if (used != recordSize)
        return false;
    QSet<qint64> seen;
    qint64 counted = 0;
    qint64 block = firstBlock;
    qint64 last = 0;
    while (block != 0) {
        if (block > fileBlocks || seen.contains(block))
            return false;
        seen.insert(block);
        const qint64 at = headerSize + (block - 1) * blockSize;
        if (!file.seek(at))
            return false;
        const QByteArray blockHead = file.read(6);
        if (blockHead.size() < 6)
            return false;
        const qint64 added = qint16(Le(blockHead, 4, 2));
        if (added < -recordSize || added % recordSize != 0)
            return false;
        const qint64 inBlock = added / recordSize + 1;
        if (6 + inBlock * recordSize > blockSize || at + 6 + inBlock * recordSize > size)
            return false;
        counted += inBlock;
        last = block;
        block = Le(blockHead, 0, 2);
    }
    return counted == records && (records == 0 || last == lastBlock);
}

class Table {
public:
    Table(const QString& path, const QString& name) : m_name(name)
    {
        RequireSourceFile(path, name, QStringLiteral("Die Quelltabelle „%1“ gibt es nicht."));
        int codePage = 0;
        if (!Sound(path, &codePage))
            fail();
        if (const std::optional<CodePage> page = CodePage::Of(codePage))
            m_codePage = *page;
        else
            throw AppError(db::err::InvalidOperation, UnreadableCodePageText(name, codePage));
        m_doc = formats::Paradox().PX_new3(NoteError, nullptr, nullptr, nullptr, &m_error);
        if (!m_doc || formats::Paradox().PX_open_file(m_doc, QFile::encodeName(path).constData()) < 0)
            fail();
        m_open = true;
        if (formats::Paradox().PX_get_num_fields(m_doc) <= 0 || formats::Paradox().PX_get_recordsize(m_doc) <= 0 || !formats::Paradox().PX_get_fields(m_doc))
            fail();
        // A header that counts more records than the file can hold is damaged.
        if (formats::Paradox().PX_get_num_records(m_doc) < 0 || qint64(formats::Paradox().PX_get_num_records(m_doc)) * formats::Paradox().PX_get_recordsize(m_doc) > QFileInfo(path).size())
            fail();
        const QFileInfo info(path);
        const QString blobs = info.dir().filePath(info.completeBaseName() + QStringLiteral(".mb"));
        if (QFileInfo(blobs).isFile())
            m_blobs = formats::Paradox().PX_set_blob_file(m_doc, QFile::encodeName(blobs).constData()) == 0;
    }
    ~Table()
    {
        if (m_doc) {
            if (m_open)
                formats::Paradox().PX_close(m_doc);
            formats::Paradox().PX_delete(m_doc);
        }
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    QStringList fields() const
    {
        QStringList names;
        pxfield_t* f = formats::Paradox().PX_get_fields(m_doc);
        for (int i = 0; i < formats::Paradox().PX_get_num_fields(m_doc); ++i) {
            names << fieldName(f[i]);
            // A field without a name is no field a table could have: its
            // list of names is damaged.
            if (names.last().isEmpty())
                fail();
        }
        return DistinctFieldNames(names);
    }

    void read(const QList<int>& at, const RowReader& reader) const
    {
        pxfield_t* f = formats::Paradox().PX_get_fields(m_doc);
        const int count = formats::Paradox().PX_get_num_fields(m_doc);
        QList<int> offsets;
        int offset = 0;
        for (int i = 0; i < count; ++i) {
            offsets << offset;
            offset += f[i].px_flen;
        }
        QByteArray record(qMax(offset, formats::Paradox().PX_get_recordsize(m_doc)), '\0');
        QVariantList values;
        const int rows = formats::Paradox().PX_get_num_records(m_doc);
        for (int r = 0; r < rows; ++r) {
            if (!formats::Paradox().PX_get_record(m_doc, r, record.data()))
                fail();
            // Every field of the record, those not read too: a record that
            // lies elsewhere than the blocks say shows in any of them. A
            // day outside the years 1 to 9999 alone is that value's own:
            // it is handed on as its text and refuses its row where its
            // field is imported and cannot take it.
            int odd = -1;
            for (int i = 0; i < count; ++i) {
                const char* data = record.constData() + offsets.at(i);
                if (std::all_of(data, data + f[i].px_flen, [](char b) { return b == 0; }) || Holds(f[i], data))
                    continue;
                if (odd >= 0 || f[i].px_ftype != pxfDate)
                    throw AppError(db::err::NotADatabase, DamagedRecord(m_name, r + 1, fieldName(f[odd >= 0 ? odd : i])));
                odd = i;
            }
            values.clear();
            for (int i : at)
                values << (i == odd ? QVariant(DayText(record.constData() + offsets.at(i))) : value(f[i], record.data() + offsets.at(i)));
            if (!reader(values))
                return;
        }
    }

private:
    QString fieldName(const pxfield_t& field) const
    {
        return m_codePage.decode(QByteArray(field.px_fname ? field.px_fname : "")).trimmed();
    }

    [[noreturn]] void fail() const
    {
        throw AppError(db::err::NotADatabase, Damaged(m_name), QString(), m_error.text());
    }

    QString text(char* raw) const
    {
        const QString t = WithoutPadding(m_codePage.decode(QByteArray(raw)));
        m_doc->free(m_doc, raw);
        return t;
    }

    QVariant value(const pxfield_t& field, char* data) const
    {
        const int len = field.px_flen;
        // A field of zero bytes is empty, whatever its kind. pxlib's own
        // test reads past a short field into the next one on this platform,
        // so an empty date before a filled field came back as a date.
        if (std::all_of(data, data + len, [](char b) { return b == 0; }))
            return {};
        switch (field.px_ftype) {
        case pxfAlpha: {
            char* raw = nullptr;
            return formats::Paradox().PX_get_data_alpha(m_doc, data, len, &raw) > 0 && raw ? QVariant(text(raw)) : QVariant();
        }
        case pxfShort: {
            short v = 0;
            return formats::Paradox().PX_get_data_short(m_doc, data, len, &v) > 0 ? QVariant(qint64(v)) : QVariant();
        }
        case pxfLong: case pxfAutoInc: {
            long v = 0;
            return formats::Paradox().PX_get_data_long(m_doc, data, len, &v) > 0 ? QVariant(qint64(v)) : QVariant();
        }
        case pxfNumber: case pxfCurrency: {
            double v = 0;
            return formats::Paradox().PX_get_data_double(m_doc, data, len, &v) > 0 ? QVariant(v) : QVariant();
        }
        case pxfLogical: {
            char v = 0;
            return formats::Paradox().PX_get_data_byte(m_doc, data, len, &v) > 0 ? QVariant(v ? -1 : 0) : QVariant();
        }
        case pxfDate: {
            long v = 0;
            if (formats::Paradox().PX_get_data_long(m_doc, data, len, &v) <= 0)
                return {};
            return QDate::fromJulianDay(JulianDayBefore + v).toString(Qt::ISODate);
        }
        case pxfTime: {
            long v = 0;
            if (formats::Paradox().PX_get_data_long(m_doc, data, len, &v) <= 0 || v < 0)
                return {};
            return QTime(0, 0).addMSecs(int(v % 86400000)).toString(QStringLiteral("HH:mm:ss"));
        }
        case pxfTimestamp: {
            double v = 0;
            if (formats::Paradox().PX_get_data_double(m_doc, data, len, &v) <= 0 || v < 0)
                return {};
            const qint64 ms = qint64(v);
            const QDate day = QDate::fromJulianDay(JulianDayBefore + ms / 86400000);
            return day.toString(Qt::ISODate) + QLatin1Char(' ')
                + QTime(0, 0).addMSecs(int(ms % 86400000)).toString(QStringLiteral("HH:mm:ss"));
        }
        case pxfBCD: {
            char* raw = nullptr;
            if (formats::Paradox().PX_get_data_bcd(m_doc, reinterpret_cast<unsigned char*>(data), field.px_fdc, &raw) <= 0 || !raw)
                return {};
            const QString number = text(raw);
            bool ok = false;
            const double v = number.toDouble(&ok);
            return ok ? QVariant(v) : QVariant(number);
        }
        case pxfMemoBLOb: case pxfFmtMemoBLOb: {
            if (!m_blobs)
                return {};
            int mod = 0, size = 0;
            char* raw = nullptr;
            if (formats::Paradox().PX_get_data_blob(m_doc, data, len, &mod, &size, &raw) <= 0 || !raw)
                return {};
            const QString t = WithoutPadding(m_codePage.decode(QByteArray(raw, size)));
            m_doc->free(m_doc, raw);
            return t;
        }
        case pxfBytes: {
            char* raw = nullptr;
            if (formats::Paradox().PX_get_data_bytes(m_doc, data, len, &raw) <= 0 || !raw)
                return {};
            const QByteArray bytes(raw, len);
            m_doc->free(m_doc, raw);
            return bytes;
        }
        default:
            return {};   // pictures and OLE objects are not taken over
        }
    }

    QString m_name;
    CodePage m_codePage;   // of the names and texts
    PxErrors m_error;
    pxdoc_t* m_doc = nullptr;
    bool m_open = false;
    bool m_blobs = false;
};

class ParadoxFolderSource : public ImportSource {
public:
    explicit ParadoxFolderSource(const QString& folder) : m_folder(folder)
    {
        const QDir dir(folder);
        if (folder.trimmed().isEmpty() || !dir.exists())
            throw AppError(db::err::InvalidPath, QStringLiteral("Der Ordner „%1“ wurde nicht gefunden.").arg(folder));
        m_tables = dir.entryList({QStringLiteral("*.db")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        m_tables.removeIf([&](const QString& name) { return KindOfFile(dir.filePath(name)) == FileKind::Other; });
    }

    QStringList Tables() const override { return m_tables; }

    QStringList Fields(const QString& table) const override
    {
        const QString name = CheckedTable(m_tables, table);
        return Table(QDir(m_folder).filePath(name), name).fields();
    }

    void ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const override
    {
        const QString name = CheckedTable(m_tables, table);
        const Table t(QDir(m_folder).filePath(name), name);
        const QStringList known = t.fields();
        QList<int> at;
        for (const QString& field : CheckedFields(known, fields, name))
            at << int(known.indexOf(field));
        t.read(at, reader);
    }

private:
    QString m_folder;
    QStringList m_tables;
};

} // namespace

std::unique_ptr<ImportSource> OpenParadoxSource(const QString& folder)
{
    return std::make_unique<ParadoxFolderSource>(folder);
}

} // namespace exchange
