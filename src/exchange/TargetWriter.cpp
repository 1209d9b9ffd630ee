#include "exchange/TargetWriter.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"

#include <sqlite3.h>

namespace exchange {

QString QuotedName(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString TargetWriter::CatalogueTable(const db::Database& target, const QString& name)
{
    const QStringList tables = target.TableDefs().Names();
    if (tables.contains(name))
        return name;
    for (const QString& table : tables) {
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return {};
}

QStringList TargetWriter::CatalogueFields(const db::Database& target, const QString& table)
{
    QStringList fields;
    const db::TableDef def = target.TableDefs(table);
    for (const db::FieldDef& field : def.Fields())
        fields << field.Name;
    return fields;
}

TargetWriter::TargetWriter(const db::Database& target, const QString& table, const QStringList& fields)
    : m_target(target)
{
    m_table = CatalogueTable(target, table);
    if (m_table.isEmpty() || m_table.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)
        || m_table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        throw AppError(db::err::UnknownTable, QStringLiteral("Die Zieltabelle „%1“ gibt es nicht.").arg(table.left(64)));
    const QStringList known = CatalogueFields(target, m_table);
    QStringList columns;
    QStringList marks;
    for (const QString& field : fields) {
        QString found;
        for (const QString& name : known) {
            if (name.compare(field, Qt::CaseInsensitive) == 0)
                found = name;
        }
        if (found.isEmpty())
            throw AppError(db::err::UnknownField, QStringLiteral("Das Feld „%1“ gibt es in der Zieltabelle „%2“ nicht.")
                                                      .arg(field.left(64), m_table));
        columns << QuotedName(found);
        marks << QStringLiteral("?");
    }
    const QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuotedName(m_table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuotedName(m_table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    if (sqlite3_prepare_v2(target.handle(), sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
        throw AppError(db::err::InvalidStatement, QStringLiteral("In die Zieltabelle „%1“ kann nicht geschrieben werden.").arg(m_table),
                       QString(), QString::fromUtf8(sqlite3_errmsg(target.handle())));
}

TargetWriter::~TargetWriter()
{
    sqlite3_finalize(m_stmt);
}

QString TargetWriter::Append(const QVariantList& values)
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        switch (v.typeId()) {
        case QMetaType::UnknownType:
            break;
        case QMetaType::LongLong: case QMetaType::Int: case QMetaType::Bool: case QMetaType::UInt:
            sqlite3_bind_int64(m_stmt, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            sqlite3_bind_blob(m_stmt, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            if (v.isNull())
                break;
            const QByteArray utf8 = v.toString().toUtf8();
            sqlite3_bind_text(m_stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        }
    }
    const int rc = sqlite3_step(m_stmt);
    const QString error = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(m_target.handle()));
    sqlite3_reset(m_stmt);
    return error;
}

} // namespace exchange
