// dBase and FoxPro tables: a folder of .dbf files, each a table, read-only.

#include "exchange/ImportSource.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "services/settings/AnsiCodePage.h"
#include "platform/formats/Dbase.h"
#include "exchange/SourceFile.h"

#include <QDir>
#include <QFile>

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

// The field types dBase and FoxPro write. A byte dropped or inserted among
// the field descriptors shifts the type into another byte, mostly a zero.
bool KnownFieldType(char type)
{
    return type != '\0' && QByteArrayLiteral("CNFDLMBGPIYTO@+0VWQ").contains(type);
}

// shapelib trusts the header: a field that reaches past the record is read
// past its buffer, a record count the file cannot hold reads missing
// records as empty ones, or takes minutes on a count in the millions, and
// a field list shifted by a byte reads every record as garbage. So the
// header is checked here first: every field has a name, a known type and
// a width, and the widths and the deletion mark make the record exactly.
// "" when it is sound, else why not.
QString HeaderFault(const QString& path, const QString& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(name);
    const qint64 size = file.size();
    const QByteArray head = file.read(32);
    if (head.size() < 32)
        return Damaged(name);
    const qint64 records = Le(head, 4, 4);
    const qint64 headerSize = Le(head, 8, 2);
    const qint64 recordSize = Le(head, 10, 2);
    if (headerSize < 33 || headerSize > size || recordSize < 1)
        return Damaged(name);
    const QByteArray fields = file.read(headerSize - 32);
    if (fields.size() < headerSize - 32)
        return Damaged(name);
    qint64 used = 1;   // the deletion mark
    for (qint64 at = 0; at + 32 <= fields.size() && fields.at(at) != '\x0D'; at += 32) {
        if (AnsiCodePage::Decode(fields.mid(at, 11).split('\0').first()).trimmed().isEmpty())
            return Damaged(name);
        const int width = uchar(fields.at(at + 16));   // the width shapelib reads
        if (!KnownFieldType(fields.at(at + 11)) || width == 0)
            return Damaged(name);
        used += width;
    }
    if (used != recordSize)
        return Damaged(name);
    const qint64 present = (size - headerSize) / recordSize;
    if (records > present)
        return QStringLiteral("Die Datei „%1“ ist beschädigt: sie enthält nur %2 der %3 Datensätze, die ihr Kopf nennt.")
            .arg(name, GermanCount(present), GermanCount(records));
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
        Handle h(open(table));
        QStringList fields;
        for (int i = 0; i < formats::Dbase().DBFGetFieldCount(h.dbf); ++i) {
            char name[XBASE_FLDNAME_LEN_READ + 1] = {};
            formats::Dbase().DBFGetFieldInfo(h.dbf, i, name, nullptr, nullptr);
            fields << AnsiCodePage::Decode(QByteArray(name)).trimmed();
        }
        return fields;
    }

    void ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const override
    {
        const QStringList known = Fields(table);
        const QStringList checked = CheckedFields(known, fields, table);
        Handle h(open(table));
        QList<int> at;
        for (const QString& field : checked)
            at << int(known.indexOf(field));
        QVariantList values;
        for (int row = 0; row < formats::Dbase().DBFGetRecordCount(h.dbf); ++row) {
            if (formats::Dbase().DBFIsRecordDeleted(h.dbf, row))
                continue;
            values.clear();
            for (int i : at)
                values << value(h.dbf, row, i);
            if (!reader(values))
                return;
        }
    }

private:
    struct Handle {
        explicit Handle(DBFHandle h) : dbf(h) {}
        ~Handle() { formats::Dbase().DBFClose(dbf); }
        DBFHandle dbf;
    };

    DBFHandle open(const QString& table) const
    {
        const QString name = CheckedTable(m_tables, table);
        const QString path = QDir(m_folder).filePath(name);
        RequireSourceFile(path, name, QStringLiteral("Die Quelltabelle „%1“ gibt es nicht."));
        const QString fault = HeaderFault(path, name);
        if (!fault.isEmpty())
            throw AppError(db::err::NotADatabase, fault);
        DBFHandle h = formats::Dbase().DBFOpen(QFile::encodeName(path).constData(), "rb");
        if (!h)
            throw AppError(db::err::NotADatabase, Damaged(name));
        return h;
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
