// Database files of the engine the earlier program versions were built on,
// read read-only with libmdb (mdbtools). Its system tables are not listed.

#include "exchange/ImportSource.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "platform/db/StoredValue.h"
#include "platform/formats/Mdb.h"
#include "exchange/SourceFile.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <cmath>
#include <cstring>
#include <vector>

namespace exchange {

// Reads an engine database through one library handle, which stays open for the life of the source
// object. Opening collects the table names; after that, listing fields and reading rows each look
// the table up in the catalogue, load its definition and free it again. Rows are fetched into
// bound text buffers and turned into typed values, except dates, which are computed from the raw
// day number in the library's page buffer. A date that cannot be read becomes Null and leaves a
// note, and the next reading drops the notes of the last.
QString EngineFileDamagedText(const QString& path)
{
    return QStringLiteral("Die Quelldatenbank „%1“ ist beschädigt oder kann nicht gelesen werden.").arg(path);
}

namespace {

QString Damaged(const QString& path)
{
    return EngineFileDamagedText(path);
}

class EngineFileSource : public ImportSource {
public:
    explicit EngineFileSource(const QString& path) : m_path(path)
    {
        RequireSourceFile(path, path, QStringLiteral("Die Quelldatenbank „%1“ wurde nicht gefunden."));
        m_mdb = formats::Mdb().mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
        if (!m_mdb)
            throw AppError(db::err::NotADatabase, Damaged(path));
        formats::Mdb().mdb_set_date_fmt(m_mdb, "%Y-%m-%d %H:%M:%S");
        if (!formats::Mdb().mdb_read_catalog(m_mdb, MDB_TABLE)) {
            // The destructor does not run when a constructor throws, so the handle is closed by
            // hand here.
            formats::Mdb().mdb_close(m_mdb);
            m_mdb = nullptr;
            throw AppError(db::err::NotADatabase, Damaged(path));
        }
        for (unsigned int i = 0; i < m_mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && !formats::Mdb().mdb_is_system_table(entry))
                m_tables << QString::fromUtf8(entry->object_name);
        }
    }
    ~EngineFileSource() override
    {
        if (m_mdb)
            formats::Mdb().mdb_close(m_mdb);
    }

    QStringList Tables() const override { return m_tables; }

    QStringList Fields(const QString& table) const override
    {
        TableHandle t(open(table));
        QStringList fields;
        for (unsigned int i = 0; i < t.def->num_cols; ++i) {
            fields << QString::fromUtf8(column(t.def, i)->name);
            // A column without a name is no column a table could have: the
            // table's definition is damaged.
            if (fields.last().trimmed().isEmpty())
                throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), table);
        }
        return fields;
    }

    void ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const override
    {
        // Fields gives one name per column in column order, so a position in this list is also the
        // column's index. CheckedFields returns a spelling from it or throws, so indexOf below
        // cannot give -1.
        const QStringList known = Fields(table);
        const QStringList checked = CheckedFields(known, fields, table);
        TableHandle t(open(table));
        const size_t size = MDB_BIND_SIZE;
        // Every column is bound, not just the wanted ones, so buffers and lengths share the
        // column's index. The library keeps pointers into both vectors: neither may be resized
        // while rows are fetched.
        std::vector<std::vector<char>> buffers(t.def->num_cols, std::vector<char>(size + 1, '\0'));
        std::vector<int> lengths(t.def->num_cols, 0);
        for (unsigned int i = 0; i < t.def->num_cols; ++i)
            formats::Mdb().mdb_bind_column(t.def, int(i) + 1, buffers[i].data(), &lengths[i]);
        QList<int> at;
        for (const QString& field : checked)
            at << int(known.indexOf(field));
        formats::Mdb().mdb_rewind_table(t.def);
        m_notes.clear();
        QVariantList values;
        qint64 row = 0;
        while (formats::Mdb().mdb_fetch_row(t.def)) {
            ++row;
            values.clear();
            for (int i : at) {
                MdbColumn* col = column(t.def, unsigned(i));
                // The length is held between 0 and the buffer size before bytes are copied; 0
                // makes the value Null.
                const int len = qBound(0, lengths[size_t(i)], int(size));
                if (col->col_type == MDB_DATETIME && len > 0) {
                    // The library's own text of a date before 1900 or after its
                    // range is "1900-01-00": the day number is read here.
                    values << date(t.def, col, row);
                    continue;
                }
                values << value(col->col_type, QByteArray(buffers[size_t(i)].data(), len));
            }
            if (!reader(values))
                return;
        }
    }

private:
    // Frees a definition on every way out, also when a check or a reader throws. It must not be
    // copied, since both copies would free the same definition.
    struct TableHandle {
        explicit TableHandle(MdbTableDef* t) : def(t) {}
        ~TableHandle() { formats::Mdb().mdb_free_tabledef(def); }
        MdbTableDef* def;
    };

    static MdbColumn* column(MdbTableDef* t, unsigned int i)
    {
        return static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
    }

    // Never returns null, and the caller owns the result. An unknown name throws in CheckedTable;
    // a known table whose definition or columns cannot be read is reported as a damaged file.
    MdbTableDef* open(const QString& table) const
    {
        const QString name = CheckedTable(m_tables, table);
        for (unsigned int i = 0; i < m_mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type != MDB_TABLE || QString::fromUtf8(entry->object_name) != name)
                continue;
            MdbTableDef* t = formats::Mdb().mdb_read_table(entry);
            if (!t)
                break;
            if (!formats::Mdb().mdb_read_columns(t)) {
                formats::Mdb().mdb_free_tabledef(t);
                break;
            }
            return t;
        }
        throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), name);
    }

    // The date of the current row's field, from its day number in the page
    // the library has read; Null with a protocol line when it is no date.
    QVariant date(MdbTableDef* t, MdbColumn* col, qint64 row) const
    {
        const MdbHandle* mdb = t->entry->mdb;
        // The position is checked against the page buffer before 8 bytes are copied: in a buffer
        // of 4096 bytes the last allowed start is 4088. It holds only until the next row is
        // fetched.
        if (col->cur_value_len == 8 && col->cur_value_start >= 0 && col->cur_value_start + 8 <= int(sizeof mdb->pg_buf)) {
            double serial = 0;
            std::memcpy(&serial, mdb->pg_buf + col->cur_value_start, sizeof serial);   // little-endian, as the file
            const QVariant v = EngineDateValue(serial);
            if (!v.isNull())
                return v;
        }
        const QString field = QString::fromUtf8(col->name);
        m_notes << ReadNote{field, QStringLiteral("Datensatz %1: das Datum im Feld „%2“ ist kein Tag zwischen den Jahren "
                                                  "100 und 9999 und wurde leer übernommen.")
                                       .arg(row)
                                       .arg(field)};
        return {};
    }

    // raw is the library's text of the value. Empty text and Null cannot be told apart here, so
    // both become Null.
    static QVariant value(int type, const QByteArray& raw)
    {
        if (raw.isEmpty())
            return {};
        const QString text = db::StoredText(raw.constData(), raw.size());
        switch (type) {
        case MDB_BOOL: return QVariant(text.trimmed() == QLatin1String("0") ? 0 : -1);
        case MDB_BYTE: case MDB_INT: case MDB_LONGINT: return QVariant(text.trimmed().toLongLong());
        case MDB_MONEY: case MDB_FLOAT: case MDB_DOUBLE: case MDB_NUMERIC: {
            QString number = text.trimmed();
            if (!number.contains(QLatin1Char('.')))
                number.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double v = number.toDouble(&ok);
            return ok ? QVariant(v) : QVariant(text);
        }
        case MDB_DATETIME:
            return text.endsWith(QLatin1String(" 00:00:00")) ? QVariant(text.left(text.size() - 9)) : QVariant(text);
        case MDB_OLE: case MDB_BINARY: case MDB_COMPLEX: return {};
        default: return text;
        }
    }

    QString m_path;
    MdbHandle* m_mdb = nullptr;
    QStringList m_tables;
};

} // namespace

QVariant EngineDateValue(double serial)
{
    // Rejects NaN and infinity, and bounds the number before it is cast to whole days. The limit
    // lies above 2958465, which is 31 December 9999, so the year check below still decides.
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6)
        return {};
    // The whole days count from 30 December 1899; the fraction is the time of
    // day, for a day before that too (-1.25 is 29 December 1899, 6 o'clock).
    const double whole = std::trunc(serial);
    qint64 seconds = qRound64(std::fabs(serial - whole) * 86400.0);
    qint64 days = qint64(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += serial < 0 ? -1 : 1;
    }
    const QDate day = QDate(1899, 12, 30).addDays(days);
    if (!day.isValid() || day.year() < 100 || day.year() > 9999)
        return {};
    const QString text = day.toString(QStringLiteral("yyyy-MM-dd"));
    // Midnight gives the date alone: 2.0 becomes "1900-01-01", 2.5 becomes "1900-01-01 12:00:00".
    return seconds == 0 ? text : text + QLatin1Char(' ') + QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("HH:mm:ss"));
}

// ImportSource.cpp declares this function and EngineFileDamagedText itself, so a changed signature
// must be changed there too.
std::unique_ptr<ImportSource> OpenEngineFileSource(const QString& path)
{
    return std::make_unique<EngineFileSource>(path);
}

} // namespace exchange
