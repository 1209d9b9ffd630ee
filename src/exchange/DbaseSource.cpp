// dBase and FoxPro tables: a folder of .dbf files, each a table, read-only.

#include "exchange/ImportSource.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "services/settings/AnsiCodePage.h"
#include "platform/formats/Dbase.h"
#include "exchange/SourceFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace exchange {

namespace {

QString Damaged(const QString& name)
{
    return QStringLiteral("Die Datei „%1“ ist beschädigt oder keine dBase-Tabelle.").arg(name);
}

quint32 Le(const QByteArray& b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | uchar(b.at(at + i));
    return v;
}

quint64 Le64(const QByteArray& b, qsizetype at)
{
    return quint64(Le(b, at + 4, 4)) << 32 | Le(b, at, 4);
}

// The field types dBase and FoxPro write. A byte dropped or inserted among
// the field descriptors shifts the type into another byte, mostly a zero.
bool KnownFieldType(char type)
{
    return type != '\0' && QByteArrayLiteral("CNFDLMBGPIYTO@+0VWQ").contains(type);
}

// The version bytes of the FoxPro tables from version 3.0 on: 263 bytes of
// a link to their database follow the field list, numbers and times are
// stored as binary values, and a hidden field holds the null flags.
bool IsFoxPro3(char version)
{
    return version == '\x30' || version == '\x31' || version == '\x32';
}

// The bytes the binary types of those tables take; 0 for a type of text.
int BinaryWidth(char type)
{
    switch (type) {
    case 'I': return 4;
    case 'Y': case 'B': case 'T': return 8;
    default: return 0;
    }
}

struct DbaseField {
    QString name;
    char type = 'C';
    int width = 0;
    int offset = 0;          // in the record, the deletion mark at 0
    int nullBit = -1;        // its bit among the null flags, -1: none
};

// A table's header as the checks below read it.
struct DbaseLayout {
    bool foxPro3 = false;
    QList<DbaseField> fields;   // in the order of the file, the hidden field of null flags too
    int nullFlags = -1;         // that field's index, -1: none
    qint64 recordSize = 0;
};

// The null flags' field is a system field no user sees.
bool Hidden(const DbaseField& field)
{
    return field.type == '0';
}

// shapelib trusts the header: a field that reaches past the record is read
// past its buffer, a record count the file cannot hold reads missing
// records as empty ones, or takes minutes on a count in the millions, and
// a field list or records shifted by a byte read every record as garbage.
// So the header is checked here first: every field has a name, a known type
// and a width, the widths and the deletion mark make the record exactly,
// and the field list ends just before the records (or before the link of a
// FoxPro 3.0 table). The records must fill the rest of the file, at most
// an end mark after them, and each begin with its deletion mark.
// "" when it is sound, else why not; layout: the header read.
QString HeaderFault(const QString& path, const QString& name, DbaseLayout* layout)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(name);
    const qint64 size = file.size();
    const QByteArray head = file.read(32);
    if (head.size() < 32)
        return Damaged(name);
    DbaseLayout found;
    found.foxPro3 = IsFoxPro3(head.at(0));
    const qint64 records = Le(head, 4, 4);
    const qint64 headerSize = Le(head, 8, 2);
    const qint64 recordSize = Le(head, 10, 2);
    // where the field list's end mark lies, counted from the first field
    const qint64 end = headerSize - 32 - 1 - (found.foxPro3 ? 263 : 0);
    if (end < 0 || end % 32 != 0 || headerSize > size || recordSize < 1)
        return Damaged(name);
    const QByteArray fields = file.read(headerSize - 32);
    if (fields.size() < headerSize - 32 || fields.at(end) != '\x0D')
        return Damaged(name);
    qint64 used = 1;   // the deletion mark
    int nullable = 0;
    for (qint64 at = 0; at < end; at += 32) {
        DbaseField field;
        field.name = AnsiCodePage::Decode(fields.mid(at, 11).split('\0').first()).trimmed();
        field.type = fields.at(at + 11);
        field.width = uchar(fields.at(at + 16));   // the width shapelib reads
        field.offset = int(used);
        if (field.name.isEmpty() || fields.at(at) == '\x0D' || !KnownFieldType(field.type) || field.width == 0)
            return Damaged(name);
        if (found.foxPro3) {
            if (BinaryWidth(field.type) != 0 && field.width != BinaryWidth(field.type))
                return Damaged(name);
            if (Hidden(field)) {
                if (found.nullFlags >= 0)
                    return Damaged(name);
                found.nullFlags = int(found.fields.size());
            } else if (uchar(fields.at(at + 18)) & 0x02) {   // may hold Null
                field.nullBit = nullable++;
            }
        }
        used += field.width;
        found.fields << field;
    }
    if (used != recordSize)
        return Damaged(name);
    if (nullable > 0 && (found.nullFlags < 0 || nullable > 8 * found.fields.at(found.nullFlags).width))
        return Damaged(name);
    const qint64 present = (size - headerSize) / recordSize;
    if (records > present)
        return QStringLiteral("Die Datei „%1“ ist beschädigt: sie enthält nur %2 der %3 Datensätze, die ihr Kopf nennt.")
            .arg(name, GermanCount(present), GermanCount(records));
    const qint64 filled = headerSize + records * recordSize;
    if (size > filled + 1)
        return Damaged(name);
    // After the records at most the end mark. Without it the last record
    // ends the file; a record of text never ends in the end mark, so when
    // one does, a byte of the records is missing.
    const bool endMark = size > headerSize && file.seek(size - 1) && file.read(1) == QByteArrayLiteral("\x1A");
    if ((size == filled + 1 && !endMark) || (size == filled && endMark && !found.foxPro3))
        return Damaged(name);
    // A record that does not begin with its deletion mark lies elsewhere
    // than the header says: bytes were dropped or inserted before it.
    if (!file.seek(headerSize))
        return Damaged(name);
    const qint64 perChunk = qMax<qint64>(1, (1 << 16) / recordSize);
    for (qint64 first = 0; first < records; first += perChunk) {
        const qint64 count = qMin(perChunk, records - first);
        const QByteArray chunk = file.read(count * recordSize);
        if (chunk.size() != count * recordSize)
            return Damaged(name);
        for (qint64 r = 0; r < count; ++r) {
            const char mark = chunk.at(r * recordSize);
            if (mark != ' ' && mark != '*')
                return Damaged(name);
        }
    }
    found.recordSize = recordSize;
    if (layout)
        *layout = found;
    return {};
}

class DbaseFolderSource : public ImportSource {
public:
    explicit DbaseFolderSource(const QString& folder) : m_folder(folder)
    {
        const QDir dir(folder);
        if (folder.trimmed().isEmpty() || !dir.exists())
            throw AppError(db::err::InvalidPath, QStringLiteral("Der Ordner „%1“ wurde nicht gefunden.").arg(folder));
        m_tables = dir.entryList({QStringLiteral("*.dbf")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        m_tables.removeIf([&](const QString& name) { return KindOfFile(dir.filePath(name)) == FileKind::Other; });
    }

    QStringList Tables() const override { return m_tables; }

    QStringList Fields(const QString& table) const override
    {
        const std::unique_ptr<Handle> h = open(table);
        QStringList fields;
        for (const DbaseField& field : h->layout.fields) {
            if (!Hidden(field))
                fields << field.name;
        }
        return fields;
    }

    void ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const override
    {
        m_notes.clear();
        const std::unique_ptr<Handle> h = open(table);
        QStringList known;
        QList<int> indexes;   // of the fields shown, in the file's list
        for (int i = 0; i < h->layout.fields.size(); ++i) {
            if (!Hidden(h->layout.fields.at(i))) {
                known << h->layout.fields.at(i).name;
                indexes << i;
            }
        }
        QList<int> at;
        for (const QString& field : CheckedFields(known, fields, table))
            at << indexes.at(known.indexOf(field));
        QVariantList values;
        for (int row = 0; row < formats::Dbase().DBFGetRecordCount(h->dbf); ++row) {
            const char* tuple = formats::Dbase().DBFReadTuple(h->dbf, row);
            if (!tuple)
                throw AppError(db::err::NotADatabase, Damaged(CheckedTable(m_tables, table)));
            const QByteArray record(tuple, h->layout.recordSize);
            if (record.at(0) == '*')
                continue;
            values.clear();
            for (int i : at)
                values << fieldValue(*h, record, row, i);
            if (!reader(values))
                return;
        }
    }

private:
    struct Handle {
        Handle(DBFHandle h, const DbaseLayout& l) : dbf(h), layout(l) {}
        ~Handle() { formats::Dbase().DBFClose(dbf); }
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        DBFHandle dbf;
        DbaseLayout layout;
    };

    std::unique_ptr<Handle> open(const QString& table) const
    {
        const QString name = CheckedTable(m_tables, table);
        const QString path = QDir(m_folder).filePath(name);
        RequireSourceFile(path, name, QStringLiteral("Die Quelltabelle „%1“ gibt es nicht."));
        DbaseLayout layout;
        const QString fault = HeaderFault(path, name, &layout);
        if (!fault.isEmpty())
            throw AppError(db::err::NotADatabase, fault);
        DBFHandle h = formats::Dbase().DBFOpen(QFile::encodeName(path).constData(), "rb");
        if (!h)
            throw AppError(db::err::NotADatabase, Damaged(name));
        auto handle = std::make_unique<Handle>(h, layout);
        if (formats::Dbase().DBFGetFieldCount(h) != layout.fields.size())
            throw AppError(db::err::NotADatabase, Damaged(name));
        return handle;
    }

    // The value of field i in the row's record: the binary numbers and times
    // of a FoxPro 3.0 table from its bytes, the fields of text, numbers,
    // days and logical values as shapelib reads them.
    QVariant fieldValue(const Handle& h, const QByteArray& record, int row, int i) const
    {
        const DbaseField& field = h.layout.fields.at(i);
        if (h.layout.foxPro3) {
            if (field.nullBit >= 0) {
                const int flags = h.layout.fields.at(h.layout.nullFlags).offset;
                if (uchar(record.at(flags + field.nullBit / 8)) & (1 << (field.nullBit % 8)))
                    return {};
            }
            switch (field.type) {
            case 'I': return QVariant(qint64(qint32(Le(record, field.offset, 4))));
            case 'Y': return QVariant(double(qint64(Le64(record, field.offset))) / 10000.0);
            case 'B': {
                const quint64 bits = Le64(record, field.offset);
                double v = 0;
                std::memcpy(&v, &bits, sizeof v);
                return std::isfinite(v) ? QVariant(v) : QVariant();
            }
            case 'T': return dateTime(record.mid(field.offset, 8), row, field.name);
            default: break;
            }
        }
        return value(h.dbf, row, i);
    }

    // A FoxPro date and time: the Julian day and the milliseconds since
    // midnight, as "YYYY-MM-DD HH:MM:SS", a time of midnight as the day
    // alone; Null for an empty field, and with a remark for no day of the
    // years 100 to 9999.
    QVariant dateTime(const QByteArray& bytes, int row, const QString& name) const
    {
        if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return b == '\0' || b == ' '; }))
            return {};
        const qint64 day = qint32(Le(bytes, 0, 4));
        const qint64 ms = qint32(Le(bytes, 4, 4));
        QDate date = QDate::fromJulianDay(day);
        qint64 seconds = (ms + 500) / 1000;
        if (seconds == 86400) {
            date = date.addDays(1);
            seconds = 0;
        }
        if (ms < 0 || ms >= 86400000 || !date.isValid() || date.year() < 100 || date.year() > 9999) {
            m_notes << ReadNote{name, QStringLiteral("Datensatz %1: das Datum im Feld „%2“ ist kein Tag zwischen den Jahren "
                                                     "100 und 9999 und wurde leer übernommen.")
                                          .arg(row + 1)
                                          .arg(name)};
            return {};
        }
        const QString text = date.toString(Qt::ISODate);
        if (seconds == 0)
            return text;
        return text + QLatin1Char(' ') + QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("HH:mm:ss"));
    }

    static QVariant value(DBFHandle h, int row, int field)
    {
        if (formats::Dbase().DBFIsAttributeNULL(h, row, field))
            return {};
        const char* raw = formats::Dbase().DBFReadStringAttribute(h, row, field);
        const QString text = AnsiCodePage::Decode(QByteArray(raw ? raw : "")).trimmed();
        switch (formats::Dbase().DBFGetFieldInfo(h, field, nullptr, nullptr, nullptr)) {
        case FTInteger: return QVariant(text.toLongLong());
        case FTDouble: return QVariant(text.toDouble());
        case FTLogical: return QVariant(text.startsWith(QLatin1Char('T'), Qt::CaseInsensitive) || text.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive) ? -1 : 0);
        case FTDate:
            // Blanks are an empty date, as other programs write one.
            if (text.isEmpty())
                return {};
            return text.size() == 8 ? QVariant(text.left(4) + QLatin1Char('-') + text.mid(4, 2) + QLatin1Char('-') + text.mid(6, 2))
                                    : QVariant(text);
        default: return QVariant(text);
        }
    }

    QString m_folder;
    QStringList m_tables;
};

} // namespace

std::unique_ptr<ImportSource> OpenDbaseSource(const QString& folder)
{
    return std::make_unique<DbaseFolderSource>(folder);
}

} // namespace exchange
