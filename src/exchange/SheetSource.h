#pragma once
// Workbook sources: every worksheet (or every workbook file of a folder) is
// a table whose first row holds the field names. The readers hand over the
// cells of a sheet as a grid; the fields and rows are made from it here.

#include "exchange/ImportSource.h"

#include <QList>
#include <QVariant>

namespace exchange {

// The cells of one sheet, row by row (a row may be shorter than the widest).
using SheetGrid = QList<QVariantList>;

class SheetSource : public ImportSource {
public:
    QStringList Tables() const override { return m_tables; }
    QStringList Fields(const QString& table) const override;
    void ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const override;

protected:
    // Reads the sheet of that catalogue name, its first rows only where
    // rows is not negative; AppError with a German text when it cannot.
    virtual SheetGrid LoadSheet(const QString& table, int rows) const = 0;

    QStringList m_tables;

private:
    // The header row's texts; an empty cell is named "F" and its column number.
    static QStringList FieldNames(const SheetGrid& grid);
    // The sheet loaded last is kept: its fields and then its rows are asked
    // for one after the other, and a large sheet takes seconds to load.
    const SheetGrid& sheet(const QString& name) const;

    mutable QString m_kept;
    mutable SheetGrid m_keptGrid;
};

// The most cells a sheet may hold in memory (about 256 MB), and the most
// rows and columns it may have (those of a worksheet of the newer format):
// a larger one is refused with TooLargeText rather than exhausting the
// memory. Rows and columns count on their own too, as a sheet of many
// rows and no column holds no cell and yet cannot be read.
inline constexpr qint64 MaxSheetCells = 8 * 1024 * 1024;
inline constexpr qint64 MaxSheetRows = 1048576;
inline constexpr qint64 MaxSheetColumns = 16384;
enum class SheetLimit { Cells, Rows, Columns };
// "Das Tabellenblatt „…“ ist zu groß für den Import (mehr als … Zellen)."
QString TooLargeText(const QString& sheet, SheetLimit limit = SheetLimit::Cells);
// "Die Arbeitsmappe „…“ ist beschädigt oder keine Excel-Datei."
QString DamagedWorkbookText(const QString& path);

// Hands a sheet's row on to reader with the columns at asks for (values is
// the caller's buffer); a row whose every cell is empty is left out. False
// when the reader wants no more rows.
bool PassSheetRow(const QVariantList& row, const QList<int>& at, QVariantList& values, const RowReader& reader);

// The text of a spreadsheet serial day number (1900 or 1904 date system), as
// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS".
QString SerialDateText(double serial, bool date1904);

} // namespace exchange
