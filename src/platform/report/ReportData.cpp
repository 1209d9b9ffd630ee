#include "platform/report/ReportData.h"

#include "platform/AppError.h"
#include "platform/db/FreshMemory.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Sql.h"
#include "platform/db/TextOrder.h"
#include "platform/report/SelectionFormula.h"

#include <QDate>
#include <QThread>

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>

namespace report {

namespace {

// The place of a row among those its source gives, when the database sorts.
const QString kSourceRow = QStringLiteral("\"Velunda.Quellzeile\"");

QString findColumn(const QStringList& columns, const QString& name)
{
    for (const QString& c : columns)
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

[[noreturn]] void invalidTemplate(const QString& text)
{
    throw AppError(kErrTemplateInvalid, text);
}

QString parameterType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return QStringLiteral("DateTime");
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QStringLiteral("Double");
    case QMetaType::Bool:
        return QStringLiteral("Bit");
    default:
        return QStringLiteral("Text");
    }
}

// The types a saved query declares for its computed columns ("BetragAbsolut
// Currency"): an amount its expression makes (ABS(Betrag)) stays an amount
// where every value read is a whole number. None for a table.
QString declaredColumnTypes(const db::Database& database, const QString& source)
{
    const std::optional<db::QueryDef> saved = database.FindQueryDef(source);
    return saved ? saved->ColumnTypes() : QString();
}

} // namespace

int ReportRows::indexOf(const QString& field) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

RowTable::RowTable(const QList<QVariantList>& rows)
{
    int width = 0;
    for (const QVariantList& row : rows)
        width = qMax(width, int(row.size()));
    for (QVariantList row : rows) {
        row.resize(width);
        append(row);
    }
    setWidth(width);
}

namespace {

// A block's values are made together, their memory written once, so the
// rows are set by index without a list growing value by value.
void makeBlock(QList<QVariant>& block, qsizetype size)
{
    block.reserve(size);
    db::detail::MakePagesPresent(block.data(), size_t(size) * sizeof(QVariant));
    block.resize(size);
}

} // namespace

void RowTable::addBlock()
{
    m_blocks.append(QList<QVariant>());
    makeBlock(m_blocks.last(), kBlockSize);
}

void RowTable::append(QVariantList& row)
{
    for (QVariant& v : row) {
        if ((m_values & (kBlockSize - 1)) == 0 && (m_values >> kBlockBits) == m_blocks.size())
            addBlock();
        m_blocks[m_values >> kBlockBits][m_values & (kBlockSize - 1)].swap(v);
        ++m_values;
    }
}

void RowTable::setWidth(int width)
{
    m_width = width;
    m_count = width > 0 ? m_values / width : 0;
    m_places.clear();
}

void RowTable::setRowCount(qsizetype rows, int width)
{
    m_blocks.clear();
    m_places.clear();
    m_values = rows * width;
    // The blocks of many rows are made on a few threads, each its own blocks.
    const qsizetype blocks = (m_values + kBlockSize - 1) / kBlockSize;
    m_blocks.resize(blocks);
    QList<QVariant>* all = m_blocks.data();
    std::exception_ptr failed;
    std::mutex lock;
    const auto make = [&](qsizetype from, qsizetype step) {
        try {
            for (qsizetype b = from; b < blocks; b += step)
                makeBlock(all[b], kBlockSize);
        } catch (...) {
            const std::lock_guard<std::mutex> l(lock);
            failed = std::current_exception();
        }
    };
    const qsizetype threads = std::min<qsizetype>({blocks, 4, qMax(1, QThread::idealThreadCount())});
    {
        std::vector<std::thread> others;
        qsizetype started = 1;
        try {
            for (; started < threads; ++started)
                others.emplace_back(make, started, threads);
        } catch (...) {
            // Fewer threads: the blocks of those not started are made here.
        }
        for (qsizetype t = 0; t < threads; ++t)
            if (t == 0 || t >= started)
                make(t, threads);
        for (std::thread& t : others)
            t.join();
    }
    if (failed) {
        m_blocks.clear();
        m_values = 0;
        std::rethrow_exception(failed);
    }
    setWidth(width);
    for (QList<QVariant>& block : m_blocks)
        m_places.push_back(block.data());
}

void RowTable::setRow(qsizetype row, QVariant* values)
{
    // A row may reach over into the next block.
    qsizetype at = row * m_width;
    for (int c = 0; c < m_width; ++c, ++at)
        m_places[size_t(at >> kBlockBits)][at & (kBlockSize - 1)].swap(values[c]);
}

const QVariant& RowTable::null()
{
    static const QVariant none;
    return none;
}

QVariant ReportRows::value(int row, const QString& field) const
{
    return rows.value(row, indexOf(field));
}

BoundCondition FormulaCondition(const ReportTemplate& tpl, const QStringList& columns, const QString& formula)
{
    const ColumnResolver resolve = [&](const QString& table, const QString& field) -> QString {
        bool known = table.compare(tpl.source, Qt::CaseInsensitive) == 0;
        for (const QString& alias : tpl.formulaTables)
            known = known || table.compare(alias, Qt::CaseInsensitive) == 0;
        if (!known)
            throw FormulaError{QStringLiteral("Die Tabelle „%1“ gehört nicht zu diesem Bericht").arg(table)};
        // {a.b.Feld} names the column "b.Feld" of a; the source may call it "Feld".
        QString column = findColumn(columns, field);
        if (column.isEmpty() && field.contains(QLatin1Char('.')))
            column = findColumn(columns, field.section(QLatin1Char('.'), -1).trimmed());
        if (column.isEmpty())
            throw FormulaError{QStringLiteral("Das Feld „%1“ gibt es in „%2“ nicht").arg(field, table)};
        return db::sql::QuoteIdentifier(column);
    };
    try {
        const SqlCondition c = TranslateFormula(formula, resolve);
        return {c.sql, c.values};
    } catch (const FormulaError& e) {
        throw AppError(kErrFormulaRefused, QStringLiteral("Die Auswahlformel ist ungültig: %1.").arg(e.message));
    }
}

ReportRows LoadRows(const db::Database& database, const ReportTemplate& tpl, const QString& formula)
{
    const QString from = db::sql::QuoteIdentifier(tpl.source);
    ReportRows out;
    const QString declaredTypes = declaredColumnTypes(database, tpl.source);
    db::Recordset probe;
    try {
        db::QueryDef columnsOf = database.CreateQueryDef(QString(), QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(from));
        columnsOf.setColumnTypes(declaredTypes);
        probe = columnsOf.OpenRecordset(db::dbOpenSnapshot);
    } catch (const AppError&) {
        invalidTemplate(QStringLiteral("Die Datenquelle „%1“ des Berichts gibt es in der Datenbank nicht.").arg(tpl.source));
    }
    QStringList columns;
    QList<db::FieldType> columnTypes;
    for (int i = 0; i < probe.FieldCount(); ++i) {
        columns.append(probe.Fields(i).Name());
        columnTypes.append(probe.Fields(i).Type());
    }
    probe.Close();
    // Only the fields the report shows are read; the formula may name any.
    QStringList selected;
    for (const QString& f : tpl.fieldsUsed()) {
        const QString column = findColumn(columns, f);
        if (column.isEmpty())
            invalidTemplate(QStringLiteral("Das Feld „%1“ des Berichts gibt es in „%2“ nicht.").arg(f, tpl.source));
        out.fields.append(column);
        selected.append(db::sql::QuoteIdentifier(column));
    }

    const BoundCondition cond = FormulaCondition(tpl, columns, formula);
    // Groups and sorts order text as the database layer does (German, case
    // aside), not by character codes.
    // A group's field sorts by its value without blanks at either end, so a
    // value typed with a blank before or after it joins its group; one
    // without a value (Null, an empty text, blanks) sorts as Null, those rows
    // together, also where a sort key names the group's field again.
    QStringList groupColumns;
    for (const Group& g : tpl.groups)
        groupColumns.append(findColumn(columns, g.field));
    QStringList order;
    QList<db::RowOrderTerm> orderTerms;
    const auto addOrder = [&](const QString& field, bool descending) {
        const QString column = findColumn(columns, field);
        const db::FieldType type = columnTypes.value(columns.indexOf(column), db::dbText);
        const bool groupValue = groupColumns.contains(column);
        const QString quoted = db::sql::QuoteIdentifier(column);
        order.append(db::SortTerm(groupValue ? db::GroupValue(quoted) : quoted, type, descending));
        orderTerms.append({int(out.fields.indexOf(column)), db::SortsAsText(type), descending, groupValue});
    };
    for (const Group& g : tpl.groups)
        addOrder(g.field, false);
    for (const SortKey& s : tpl.sort)
        addOrder(s.field, s.descending);
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(selected.join(QStringLiteral(", ")), from, cond.sql);

    QStringList declarations;
    for (int i = 0; i < cond.values.size(); ++i)
        declarations.append(QStringLiteral("p%1 %2").arg(i + 1).arg(parameterType(cond.values.at(i))));
    const auto read = [&](const QString& statement, bool sorted) {
        db::QueryDef query = database.CreateQueryDef(QString(), statement);
        query.setColumnTypes(declaredTypes);
        if (!declarations.isEmpty())
            query.setParameterDeclarations(declarations.join(QLatin1Char(';')));
        for (int i = 0; i < cond.values.size(); ++i)
            query.Parameters(QStringLiteral("p%1").arg(i + 1)) = cond.values.at(i);
        // Straight into the report's own rows: no second copy while they are
        // read. Rows put in order go to their places in the table as their
        // values are made; others are swapped out of the row's list, which
        // the database layer then fills again for the next row.
        out.rows = RowTable();
        out.types.clear();
        RowTable& rows = out.rows;
        const auto take = [&rows](QVariantList&& row) { rows.append(row); };
        bool ordered = true;
        if (sorted)
            ordered = query.ReadRows(rows, &out.types, orderTerms);
        else
            query.ReadRows(take, &out.types);
        out.rows.setWidth(int(out.fields.size()));
        query.Close();
        return ordered;
    };
    // The rows are read as the source gives them and put in order here: the
    // database's sorter would write and merge them all, their texts
    // included, before the first came, and compare every pair of texts
    // through the collation. A text the German order has no place for (a
    // NUL character) leaves the sorting to the database.
    // The database's sort keeps rows alike in every term in no set order:
    // the source's rows are numbered as it gives them and that number
    // orders them last, as they come when sorted here.
    if (!read(sql, !orderTerms.isEmpty())) {
        const QString numbered = QStringLiteral("(SELECT *, row_number() OVER () AS %1 FROM %2)").arg(kSourceRow, from);
        read(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4, %5")
                 .arg(selected.join(QStringLiteral(", ")), numbered, cond.sql, order.join(QStringLiteral(", ")), kSourceRow),
             false);
    }
    return out;
}

} // namespace report
