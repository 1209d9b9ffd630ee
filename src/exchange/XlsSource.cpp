// .xls workbooks (BIFF in a compound file), read with freexl: a workbook file
// whose worksheets are the tables, or a folder whose workbook files are the
// tables (their first worksheet each). Opened read-only.

#include "exchange/SheetSource.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "platform/db/StoredValue.h"
#include "platform/formats/Freexl.h"
#include "exchange/SourceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace exchange {

namespace {

QString Damaged(const QString& path)
{
    return DamagedWorkbookText(path);
}

// Owns one freexl handle from construction to destruction. Copying is disabled because two copies
// would close the same handle. The sheet names are read once at opening, and sheet() then
// addresses a worksheet by its position in that list.
class Workbook {
public:
    // shown: how messages name the workbook (its path, or a folder's table name)
    explicit Workbook(const QString& path, const QString& shown = QString()) : m_path(shown.isEmpty() ? path : shown)
    {
        RequireSourceFile(path, m_path, QStringLiteral("Die Arbeitsmappe „%1“ wurde nicht gefunden."));
        const int rc = formats::Freexl().freexl_open(QFile::encodeName(path).constData(), &m_handle);
        // Each throw in this constructor needs its own close() first: the destructor does not run
        // for an object whose constructor throws, so the handle would leak.
        if (rc != FREEXL_OK) {
            close();
            throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), QStringLiteral("freexl %1").arg(rc));
        }
        unsigned int password = FREEXL_BIFF_PLAIN;
        formats::Freexl().freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &password);
        if (password == FREEXL_BIFF_OBFUSCATED) {
            close();
            throw AppError(db::err::CannotOpen,
                           QStringLiteral("Die Arbeitsmappe „%1“ ist verschlüsselt und kann nicht gelesen werden.").arg(m_path));
        }
        unsigned int count = 0;
        formats::Freexl().freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count);
        unsigned int mode = FREEXL_BIFF_DATEMODE_1900;
        formats::Freexl().freexl_get_info(m_handle, FREEXL_BIFF_DATEMODE, &mode);
        for (unsigned short i = 0; i < count; ++i) {
            const char* name = nullptr;
            // Every worksheet gets an entry, even when its name cannot be read, so that a position
            // in m_sheets stays the worksheet's index. The substitute counts from 1: index 2
            // becomes "Tabelle3".
            if (formats::Freexl().freexl_get_worksheet_name(m_handle, i, &name) == FREEXL_OK && name)
                m_sheets << QString::fromUtf8(name);
            else
                m_sheets << QStringLiteral("Tabelle%1").arg(i + 1);
        }
    }
    ~Workbook() { close(); }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    const QStringList& sheets() const { return m_sheets; }

    // rows: the first rows only, where not negative
    SheetGrid sheet(int index, int first = -1) const
    {
        // Selecting makes the worksheet the handle's active one, and the dimension and cell calls
        // below refer to that one, so it has to come first.
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (formats::Freexl().freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK
            || formats::Freexl().freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
            throw AppError(db::err::NotADatabase, Damaged(m_path), QString(), m_sheets.value(index));
        // The limits are tested on the sheet's full size, before first cuts the rows and before
        // memory is reserved. A sheet that is too large is therefore refused even for a preview of
        // a few rows.
        if (rows > MaxSheetRows)
            throw AppError(db::err::InvalidOperation, TooLargeText(m_sheets.value(index), SheetLimit::Rows));
        if (columns > MaxSheetColumns)
            throw AppError(db::err::InvalidOperation, TooLargeText(m_sheets.value(index), SheetLimit::Columns));
        // Multiplied in 64 bits, since a 32-bit product would wrap from 4294967296 cells on.
        if (qint64(rows) * columns > MaxSheetCells)
            throw AppError(db::err::InvalidOperation, TooLargeText(m_sheets.value(index)));
        // A first of 0 gives an empty grid, and one beyond the sheet's end gives the rows there
        // are.
        if (first >= 0)
            rows = qMin(rows, unsigned(first));
        SheetGrid grid;
        grid.reserve(rows);
        for (unsigned int r = 0; r < rows; ++r) {
            QVariantList row;
            row.reserve(columns);
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell{};
                // One unreadable cell fails the whole sheet. The detail counts from 1: r = 0, c =
                // 2 is reported as "1/3" after the sheet's name.
                if (formats::Freexl().freexl_get_cell_value(m_handle, r, c, &cell) != FREEXL_OK)
                    throw AppError(db::err::NotADatabase, Damaged(m_path), QString(),
                                   QStringLiteral("%1 %2/%3").arg(m_sheets.value(index)).arg(r + 1).arg(c + 1));
                row << value(cell);
            }
            grid << row;
        }
        return grid;
    }

private:
    static QVariant value(const FreeXL_CellValue& cell)
    {
        switch (cell.type) {
        case FREEXL_CELL_INT: return QVariant(qint64(cell.value.int_value));
        // A whole number held as a double becomes an integer, so 1200.0 is passed on as 1200,
        // while 2.5 stays a double, as does 1e15 itself. Below that bound a double holds every
        // whole number exactly.
        case FREEXL_CELL_DOUBLE: {
            const double d = cell.value.double_value;
            if (d == double(qint64(d)) && qAbs(d) < 1e15)
                return QVariant(qint64(d));
            return QVariant(d);
        }
        // freexl hands over dates and times as text too, so they share the path of the strings.
        case FREEXL_CELL_TEXT: case FREEXL_CELL_SST_TEXT: case FREEXL_CELL_DATE: case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            if (!cell.value.text_value)
                return {};
            return QVariant(db::StoredText(cell.value.text_value, qsizetype(std::strlen(cell.value.text_value))));
        default: return {};
        }
    }

    void close()
    {
        // Clearing the handle afterwards makes a second call do nothing.
        if (m_handle)
            formats::Freexl().freexl_close(m_handle);
        m_handle = nullptr;
    }

    // For messages only: in a folder source it holds the bare file name, which could not be opened
    // as a path.
    QString m_path;
    const void* m_handle = nullptr;
    QStringList m_sheets;
};

// One workbook file: its worksheets are the tables.
class XlsFileSource : public SheetSource {
public:
    explicit XlsFileSource(const QString& path) : m_book(path) { m_tables = m_book.sheets(); }

protected:
    SheetGrid LoadSheet(const QString& table, int rows) const override { return m_book.sheet(int(m_tables.indexOf(table)), rows); }

private:
    // Stays open as long as the source, so loading several tables does not reopen the file.
    Workbook m_book;
};

// A folder of workbook files, each a table through its first worksheet.
class XlsFolderSource : public SheetSource {
public:
    explicit XlsFolderSource(const QString& folder) : m_folder(folder)
    {
        const QDir dir(folder);
        // A blank folder is tested separately because QDir takes an empty path as the current
        // directory, which exists.
        if (folder.trimmed().isEmpty() || !dir.exists())
            throw AppError(db::err::InvalidPath, QStringLiteral("Der Ordner „%1“ wurde nicht gefunden.").arg(folder));
        // The filter ignores case, so "A.XLS" is listed as well, but it must match the whole name,
        // which leaves out "a.xlsx".
        m_tables = dir.entryList({QStringLiteral("*.xls")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        m_tables.removeIf([&](const QString& name) { return KindOfFile(dir.filePath(name)) == FileKind::Other; });
    }

protected:
    SheetGrid LoadSheet(const QString& table, int rows) const override
    {
        // Opened anew for each load and closed on return. A damaged or encrypted workbook is thus
        // reported when its table is loaded, not when the folder is listed.
        const Workbook book(QDir(m_folder).filePath(table), table);
        if (book.sheets().isEmpty())
            throw AppError(db::err::NotADatabase, Damaged(table));
        return book.sheet(0, rows);
    }

private:
    QString m_folder;
};

} // namespace

std::unique_ptr<ImportSource> OpenXlsSource(const QString& path)
{
    return std::make_unique<XlsFileSource>(path);
}

std::unique_ptr<ImportSource> OpenXlsFolderSource(const QString& folder)
{
    return std::make_unique<XlsFolderSource>(folder);
}

} // namespace exchange
