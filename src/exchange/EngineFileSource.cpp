// Database files of the engine the earlier program versions were built on,
// read read-only with libmdb (mdbtools). Its system tables are not listed.

#include "exchange/ImportSource.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "platform/formats/Mdb.h"
#include "exchange/SourceFile.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace exchange {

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
        for (unsigned int i = 0; i < t.def->num_cols; ++i)
            fields << QString::fromUtf8(column(t.def, i)->name);
        return fields;
    }

    void ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const override
    {
        const QStringList known = Fields(table);
        const QStringList checked = CheckedFields(known, fields, table);
        TableHandle t(open(table));
        const size_t size = MDB_BIND_SIZE;
        std::vector<std::vector<char>> buffers(t.def->num_cols, std::vector<char>(size + 1, '\0'));
        std::vector<int> lengths(t.def->num_cols, 0);
        for (unsigned int i = 0; i < t.def->num_cols; ++i)
            formats::Mdb().mdb_bind_column(t.def, int(i) + 1, buffers[i].data(), &lengths[i]);
        QList<int> at;
        for (const QString& field : checked)
            at << int(known.indexOf(field));
        formats::Mdb().mdb_rewind_table(t.def);
        QVariantList values;
        while (formats::Mdb().mdb_fetch_row(t.def)) {
            values.clear();
            for (int i : at) {
                const int len = qBound(0, lengths[size_t(i)], int(size));
                values << value(column(t.def, unsigned(i))->col_type, QByteArray(buffers[size_t(i)].data(), len));
            }
            if (!reader(values))
                return;
        }
    }

private:
    struct TableHandle {
        explicit TableHandle(MdbTableDef* t) : def(t) {}
        ~TableHandle() { formats::Mdb().mdb_free_tabledef(def); }
        MdbTableDef* def;
    };

    static MdbColumn* column(MdbTableDef* t, unsigned int i)
    {
        return static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
    }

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

    static QVariant value(int type, const QByteArray& raw)
    {
        if (raw.isEmpty())
            return {};
        const QString text = QString::fromUtf8(raw);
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

std::unique_ptr<ImportSource> OpenEngineFileSource(const QString& path)
{
    return std::make_unique<EngineFileSource>(path);
}

} // namespace exchange
