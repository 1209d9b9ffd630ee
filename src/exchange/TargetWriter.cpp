#include "exchange/TargetWriter.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "platform/vb/Vb.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>

namespace exchange {

namespace {

// The number as exports and other programs write it: a point before the
// decimals, no thousands separator.
bool IsPlainNumber(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    return plain.match(text).hasMatch();
}

bool IsWhole(db::FieldType type)
{
    return type == db::dbByte || type == db::dbInteger || type == db::dbLong;
}

} // namespace

std::optional<QVariant> ConvertedText(const QVariant& value, db::FieldType type, const QString& field, QString* why)
{
    if (value.typeId() != QMetaType::QString || type == db::dbText || type == db::dbMemo || type == db::dbBinary
        || type == db::dbLongBinary)
        return value;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QVariant();
    const QString shown = text.size() > 64 ? text.left(64) + QStringLiteral("…") : text;
    auto refuse = [&](const QString& reason) -> std::optional<QVariant> {
        if (why)
            *why = reason.arg(shown, field);
        return std::nullopt;
    };
    QVariant given = text;
    if (type != db::dbDate && type != db::dbBoolean) {
        // German first: "1.234" is one thousand two hundred and thirty-four.
        if (!vb::IsNumeric(text)) {
            bool ok = false;
            const double number = IsPlainNumber(text) ? text.toDouble(&ok) : 0.0;
            if (!ok || !std::isfinite(number))
                return refuse(QStringLiteral("„%1“ im Feld „%2“ ist keine Zahl."));
            given = number;
        }
        if (IsWhole(type)) {
            const double number = given.typeId() == QMetaType::Double ? given.toDouble() : vb::CDbl(given);
            if (std::isfinite(number) && number != std::trunc(number))
                return refuse(QStringLiteral("„%1“ im Feld „%2“ ist keine ganze Zahl."));
        }
    }
    try {
        return db::ToStorage(given, type);
    } catch (const AppError& e) {
        if (type == db::dbDate)
            return refuse(QStringLiteral("„%1“ im Feld „%2“ ist kein gültiges Datum."));
        if (type == db::dbBoolean)
            return refuse(QStringLiteral("„%1“ im Feld „%2“ ist weder Ja noch Nein."));
        if (e.number() == 6)
            return refuse(QStringLiteral("„%1“ ist zu groß für das Feld „%2“."));
        return refuse(QStringLiteral("„%1“ im Feld „%2“ ist keine Zahl."));
    }
}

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

TargetWriter::TargetWriter(const db::Database& target, const QString& table, const QStringList& fields, Texts texts)
    : m_target(target)
{
    m_table = CatalogueTable(target, table);
    if (m_table.isEmpty() || m_table.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)
        || m_table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        throw AppError(db::err::UnknownTable, QStringLiteral("Die Zieltabelle „%1“ gibt es nicht.").arg(table.left(64)));
    const QList<db::FieldDef> known = target.TableDefs(m_table).Fields();
    QStringList columns;
    QStringList marks;
    for (const QString& field : fields) {
        const db::FieldDef* found = nullptr;
        for (const db::FieldDef& def : known) {
            if (def.Name.compare(field, Qt::CaseInsensitive) == 0)
                found = &def;
        }
        if (!found)
            throw AppError(db::err::UnknownField, QStringLiteral("Das Feld „%1“ gibt es in der Zieltabelle „%2“ nicht.")
                                                      .arg(field.left(64), m_table));
        m_fields << found->Name;
        if (texts == Texts::Converted)
            m_types << found->Type;
        columns << QuotedName(found->Name);
        marks << QStringLiteral("?");
    }
    const QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuotedName(m_table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuotedName(m_table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    if (sqlite3_prepare_v2(target.handle(), sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
        throw AppError(db::err::InvalidStatement, QStringLiteral("In die Zieltabelle „%1“ kann nicht geschrieben werden.").arg(m_table),
                       QString(), QString::fromUtf8(sqlite3_errmsg(target.handle())));
}

void BindValue(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(stmt, index);
        break;
    case QMetaType::LongLong: case QMetaType::Int: case QMetaType::Bool: case QMetaType::UInt:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(stmt, index, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        if (v.isNull()) {
            sqlite3_bind_null(stmt, index);
            break;
        }
        const QByteArray utf8 = v.toString().toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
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
        QVariant v = values.at(i);
        if (i < m_types.size()) {
            QString why;
            const std::optional<QVariant> converted = ConvertedText(v, m_types.at(i), m_fields.at(i), &why);
            if (!converted)
                return why;
            v = *converted;
        }
        BindValue(m_stmt, i + 1, v);
    }
    const int rc = sqlite3_step(m_stmt);
    const QString error = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(m_target.handle()));
    sqlite3_reset(m_stmt);
    return error;
}

} // namespace exchange
