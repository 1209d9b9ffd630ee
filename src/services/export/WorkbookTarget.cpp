// The export into a workbook (.xlsx).

#include "services/export/TargetWriting.h"

#include "platform/AppError.h"
#include "platform/formats/Xlsx.h"
#include "platform/formats/XlsxDates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <zlib.h>

#include <cerrno>
#include <cstdio>

namespace exporting::detail {

namespace {

QString sheetName(const QString& table)
{
    QString name = table;
    name.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral(" "));
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("VelundaExport") : name;
}

// The number of rows in the first sheet of the written workbook, read back
// from the file; -1 when the file is no complete workbook. A full disk can
// cut the library's own temporary sheet data short without it noticing.
qint64 sheetRowsWritten(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray zip = f.readAll();
    auto u16 = [&](qsizetype at) { return at + 2 <= zip.size() ? qFromLittleEndian<quint16>(zip.constData() + at) : 0u; };
    auto u32 = [&](qsizetype at) { return at + 4 <= zip.size() ? qFromLittleEndian<quint32>(zip.constData() + at) : 0u; };
    const qsizetype end = zip.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    if (end < 0)
        return -1;
    qsizetype entry = u32(end + 16);
    const int entries = int(u16(end + 10));
    for (int i = 0; i < entries && u32(entry) == 0x02014b50; ++i) {
        const quint16 method = u16(entry + 10);
        const quint32 packed = u32(entry + 20);
        const quint16 nameLength = u16(entry + 28);
        const QByteArray name = zip.mid(entry + 46, nameLength);
        const quint32 local = u32(entry + 42);
        entry += 46 + nameLength + u16(entry + 30) + u16(entry + 32);
        if (name != "xl/worksheets/sheet1.xml")
            continue;
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        if (data + packed > zip.size())
            return -1;
        const QByteArray marker = QByteArrayLiteral("<row ");
        QByteArray tail;   // the end of what was inflated so far, for markers across chunks
        qint64 rows = 0;
        auto scan = [&](const char* bytes, qsizetype n) {
            tail.append(bytes, n);
            for (qsizetype at = tail.indexOf(marker); at >= 0; at = tail.indexOf(marker, at + 1))
                ++rows;
            // Kept for a marker cut in two by the chunk's end; too short to hold a whole one.
            tail = tail.right(marker.size() - 1);
        };
        if (method == 0) {
            scan(zip.constData() + data, packed);
            return rows;
        }
        z_stream z {};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return -1;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
        z.avail_in = packed;
        char out[1 << 16];
        QByteArray last;
        int result = Z_OK;
        while (result == Z_OK) {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            result = inflate(&z, Z_NO_FLUSH);
            const qsizetype n = qsizetype(sizeof out - z.avail_out);
            scan(out, n);
            last = (last + QByteArray(out, n)).right(32);
        }
        inflateEnd(&z);
        if (result != Z_STREAM_END || !last.contains("</worksheet>"))
            return -1;
        return rows;
    }
    return -1;
}

// A workbook's texts write a character XML cannot hold as "_xHHHH_" (the
// library does so for the control characters); a text that holds such a
// sequence itself keeps it by escaping its underscore as "_x005F_".
QString sheetText(const QString& text)
{
    static const QRegularExpression escape(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString kept = text;
    return kept.replace(escape, QStringLiteral("_x005F_"));
}

// Whether the sheet's rows, which go to a temporary file of the library's
// as they come, could not be written there (a full disk): the library
// would find out only on closing, after the last row.
bool sheetDataFailed(lxw_worksheet* sheet)
{
    return sheet && sheet->optimize_tmpfile && std::ferror(sheet->optimize_tmpfile);
}

// Lets the workbook go without writing its file: closing it would pack
// every row written so far first.
void dropWorkbook(lxw_workbook* book, lxw_worksheet* sheet)
{
    if (sheet && sheet->optimize_tmpfile) {
        std::fclose(sheet->optimize_tmpfile);
        sheet->optimize_tmpfile = nullptr;
        sheet->file = nullptr;
    }
    formats::Xlsx().lxw_workbook_free(book);
}

} // namespace

bool writeXlsx(const Target& target, const Rows& rows, const AskReplace& ask)
{
    const QString path = FileWritten(target);
    if (QFileInfo::exists(path) && !ask(target.table))
        return false;
    const QString temp = tempBeside(path, QStringLiteral(".xlsx"));
    // Rows go to the file as they come: memory stays small for any number.
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    const QByteArray tempDir = QFile::encodeName(QFileInfo(path).absolutePath());
    options.tmpdir = const_cast<char*>(tempDir.constData());
    lxw_workbook* book = formats::Xlsx().workbook_new_opt(QFile::encodeName(temp).constData(), &options);
    if (!book)
        cannotWriteAfter(path, IsDiskError(errno) ? errno : 0);
    const QByteArray sheetUtf8 = sheetName(target.table).toUtf8();
    errno = 0;
    lxw_worksheet* sheet = formats::Xlsx().workbook_add_worksheet(book, sheetUtf8.constData());
    if (!sheet)
        sheet = formats::Xlsx().workbook_add_worksheet(book, nullptr);
    if (!sheet) {
        // No sheet: its temporary file could not be made in the folder.
        const int error = errno;
        formats::Xlsx().lxw_workbook_free(book);
        cannotWriteAfter(path, IsDiskError(error) ? error : 0, QStringLiteral("Tabellenblatt"));
    }
    lxw_format* head = formats::Xlsx().workbook_add_format(book);
    formats::Xlsx().format_set_bold(head);
    lxw_format* date = formats::Xlsx().workbook_add_format(book);
    formats::Xlsx().format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* dateTime = formats::Xlsx().workbook_add_format(book);
    formats::Xlsx().format_set_num_format(dateTime, "dd.mm.yyyy hh:mm");
    lxw_format* currency = formats::Xlsx().workbook_add_format(book);
    formats::Xlsx().format_set_num_format(currency, "#,##0.00 \"€\"");
    bool ok = sheet != nullptr;
    for (int c = 0; ok && c < rows.columns.size(); ++c)
        ok = formats::Xlsx().worksheet_write_string(sheet, 0, lxw_col_t(c), rows.columns.at(c).name.toUtf8().constData(), head) == LXW_NO_ERROR;
    lxw_row_t row = 0;
    try {
        rows.read([&](const QVariantList& values) {
            ++row;
            for (int c = 0; ok && c < rows.columns.size(); ++c) {
                const QVariant v = values.value(c);
                if (isNull(v))
                    continue;
                const Column& col = rows.columns.at(c);
                lxw_error e = LXW_NO_ERROR;
                if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                    const QTime t = timeOf(v);
                    e = formats::WriteWorkbookDate(sheet, row, lxw_col_t(c), dateOf(v), t, t == QTime(0, 0) ? date : dateTime);
                } else if (v.typeId() == QMetaType::Bool) {
                    e = formats::Xlsx().worksheet_write_boolean(sheet, row, lxw_col_t(c), v.toBool(), nullptr);
                } else if (isNonFinite(v)) {
                    e = formats::Xlsx().worksheet_write_string(sheet, row, lxw_col_t(c), nonFiniteText(v).toUtf8().constData(), nullptr);
                } else if (col.type == db::dbCurrency) {
                    e = formats::Xlsx().worksheet_write_number(sheet, row, lxw_col_t(c), v.toDouble(), currency);
                } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double) {
                    e = formats::Xlsx().worksheet_write_number(sheet, row, lxw_col_t(c), v.toDouble(), nullptr);
                } else if (v.typeId() == QMetaType::QByteArray) {
                    continue;
                } else {
                    e = formats::Xlsx().worksheet_write_string(sheet, row, lxw_col_t(c), sheetText(v.toString()).toUtf8().constData(), nullptr);
                }
                ok = e == LXW_NO_ERROR;
            }
            // The disk is full when the rows written so far no longer fit:
            // said now, not after the last row.
            if (sheetDataFailed(sheet)) {
                const int error = errno;
                cannotWriteAfter(path, IsDiskError(error) ? error : 0, QStringLiteral("Zeile %1").arg(row + 1));
            }
            if (!ok)
                cannotWriteAfter(path, 0, QStringLiteral("Zeile %1").arg(row + 1));
        });
    } catch (...) {
        dropWorkbook(book, sheet);
        QFile::remove(temp);
        throw;
    }
    // Closing the workbook writes its parts and packs them: seconds for many
    // rows. From here on only the finishing thread touches the workbook.
    finishFile(rows, [&] {
        errno = 0;
        const lxw_error closed = formats::Xlsx().workbook_close(book);
        // The library names no reason of the system's; the last one it met
        // is kept where it is one a disk gives.
        const int error = errno;
        if (!ok || closed != LXW_NO_ERROR || sheetRowsWritten(temp) != qint64(row) + 1) {   // + the header row
            QFile::remove(temp);
            const bool fromDisk = error == ENOSPC || error == EDQUOT || error == EFBIG || error == EIO || error == EROFS;
            cannotWriteAfter(path, fromDisk ? error : 0, QString::fromUtf8(formats::Xlsx().lxw_strerror(closed)));
        }
        moveOver(temp, path);
    });
    return true;
}

} // namespace exporting::detail
