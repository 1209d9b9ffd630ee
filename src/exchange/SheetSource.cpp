/*
 * Makes field names and rows from the cell grid that a subclass's LoadSheet returns, and words
 * serial dates and refusals. Row 0 gives the names, the rows after it the data. ReadRows goes
 * through sheet(), which keeps one whole grid, so fields asked for afterwards need no second load.
 * That grid changes inside const methods, without a lock.
 */
#include "exchange/SheetSource.h"

#include "exchange/SourceFile.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace exchange {

QStringList SheetSource::FieldNames(const SheetGrid& grid)
{
    int width = 0;
    // The widest row counts, so columns beyond the header get a name too: a header of 2 cells over
    // a row of 4 passes 4 names on, the last two empty.
    for (const QVariantList& row : grid)
        width = qMax(width, int(row.size()));
    QStringList names;
    const QVariantList header = grid.isEmpty() ? QVariantList() : grid.first();
    for (int i = 0; i < width; ++i)
        names << (i < header.size() ? header.at(i).toString() : QString());
    return UniqueFieldNames(names);
}

// m_kept is set only once LoadSheet has returned, so after a load that throws the next call loads
// again. The reference returned holds until another sheet is loaded.
const SheetGrid& SheetSource::sheet(const QString& name) const
{
    if (m_kept.isNull() || m_kept != name) {
        // the sheet kept before goes first: two large sheets are never held at once
        m_kept.clear();
        m_keptGrid.clear();
        m_keptGrid = LoadSheet(name, -1);
        m_kept = name;
    }
    return m_keptGrid;
}

QStringList SheetSource::Fields(const QString& table) const
{
    // the header row alone, unless the whole sheet is at hand
    const QString name = CheckedTable(m_tables, table);
    if (m_kept == name)
        return FieldNames(m_keptGrid);
    // This one-row grid is not kept: ReadRows would take it for the whole sheet.
    return FieldNames(LoadSheet(name, 1));
}

void SheetSource::ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const
{
    const QString name = CheckedTable(m_tables, table);
    const SheetGrid& grid = sheet(name);
    const QStringList known = FieldNames(grid);
    const QStringList checked = CheckedFields(known, fields, name);
    QList<int> at;
    for (const QString& field : checked)
        at << int(known.indexOf(field));
    QVariantList values;
    for (qsizetype r = 1; r < grid.size(); ++r) {
        if (!PassSheetRow(grid.at(r), at, values, reader))
            return;
    }
}

bool PassSheetRow(const QVariantList& row, const QList<int>& at, QVariantList& values, const RowReader& reader)
{
    bool empty = true;
    for (const QVariant& cell : row)
        empty = empty && (cell.isNull() || cell.toString().isEmpty());
    // True, so that an empty row does not end the reading.
    if (empty)
        return true;
    values.clear();
    for (int i : at)
        values << (i < row.size() ? row.at(i) : QVariant());
    return reader(values);
}

QString TooLargeText(const QString& sheet, SheetLimit limit)
{
    const QString what = limit == SheetLimit::Rows      ? GermanCount(MaxSheetRows) + QStringLiteral(" Zeilen")
                         : limit == SheetLimit::Columns ? GermanCount(MaxSheetColumns) + QStringLiteral(" Spalten")
                                                        : GermanCount(MaxSheetCells) + QStringLiteral(" Zellen");
    return QStringLiteral("Das Tabellenblatt „%1“ ist zu groß für den Import (mehr als %2).").arg(sheet, what);
}

QString DamagedWorkbookText(const QString& path)
{
    return QStringLiteral("Die Arbeitsmappe „%1“ ist beschädigt oder keine Excel-Datei.").arg(path);
}

QString SerialDateText(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466)
        return QString::number(serial);
    double whole = std::floor(serial);
    qint64 seconds = qRound64((serial - whole) * 86400.0);
    // Rounding can fill the day: 1.999999 leaves 86399.9 seconds, rounded to 86400, and becomes
    // day 2 at midnight.
    if (seconds >= 86400) {
        whole += 1;
        seconds -= 86400;
    }
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    if (whole == 0 && !date1904)
        return time.toString(QStringLiteral("HH:mm:ss"));
    // Day 1 of the 1900 system is 1900-01-01, counted as if 1900 were a leap year.
    const QDate base = date1904 ? QDate(1904, 1, 1) : (whole < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30));
    // In the 1900 system 59 gives 1900-02-28 and 61 gives 1900-03-01; 60, the leap day that never
    // was, gives 1900-03-01 too.
    const QDate date = base.addDays(qint64(whole));
    const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
    return seconds == 0 ? day : day + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace exchange
