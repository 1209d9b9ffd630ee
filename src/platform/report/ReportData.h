#pragma once
// The rows of a report: the fields the template uses, read from its record
// source through the database layer, narrowed by the selection formula
// (values bound as parameters) and ordered by its groups and sort keys.

#include "platform/db/Database.h"
#include "platform/db/FieldTypes.h"
#include "platform/report/ReportTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace report {

// The values of all rows one after another, row after row, every row as
// wide as the widest, in blocks of a fixed size: a large source is read
// without an allocation per row and without moving the values read so far
// as it grows, and a value is found by row and column without a look-up.
class RowTable : public db::RowTarget {
public:
    RowTable() = default;
    // Rows made by hand; a shorter row reads as null in its missing columns.
    RowTable(const QList<QVariantList>& rows);

    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    int width() const { return m_width; }
    // A null value for a column of -1 or past the row's end.
    const QVariant& value(qsizetype row, int column) const
    {
        if (column < 0 || column >= m_width)
            return null();
        const qsizetype at = row * m_width + column;
        return m_blocks.at(at >> kBlockBits).at(at & (kBlockSize - 1));
    }

    // Filled as the rows are read: the values are swapped out of the row
    // (which is left to be filled again), appended after those before.
    void append(QVariantList& row);
    void setWidth(int width);   // after the values were appended; the row count follows

    // Filled in place (the database layer's rows read in order): the
    // room for every value made at once, then each row's values swapped
    // into their places, on several threads for different rows.
    void setRowCount(qsizetype rows, int width) override;
    void setRow(qsizetype row, QVariant* values) override;

private:
    static constexpr int kBlockBits = 16;
    static constexpr qsizetype kBlockSize = qsizetype(1) << kBlockBits;
    static const QVariant& null();
    void addBlock();
    QList<QList<QVariant>> m_blocks;   // each of kBlockSize values, made when the block is
    std::vector<QVariant*> m_places;   // the blocks' values, while they are filled in place
    qsizetype m_values = 0;
    int m_width = 0;
    qsizetype m_count = 0;
};

struct ReportRows {
    QStringList fields;                 // the template's fields, as the source names them
    QList<db::FieldType> types;
    RowTable rows;                      // values in the program's form (QDate, bool, double, text)

    int indexOf(const QString& field) const;   // case-insensitive; -1 when missing
    QVariant value(int row, const QString& field) const;
};

// AppError 20515 when the formula is refused (the parser's message), 20507
// when the template's source or one of its fields is not in the database.
ReportRows LoadRows(const db::Database& database, const ReportTemplate& tpl, const QString& formula);

// The SQL condition of a formula over the given columns of the template's
// source; AppError 20515 when refused. Exposed for tests.
struct BoundCondition {
    QString sql;
    QVariantList values;
};
BoundCondition FormulaCondition(const ReportTemplate& tpl, const QStringList& columns, const QString& formula);

} // namespace report
