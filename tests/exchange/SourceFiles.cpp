#include "SourceFiles.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <xlsxwriter.h>

extern "C" {
#include <paradox.h>
}

namespace {

int ParadoxKind(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: return pxfLong;
    case QMetaType::Double: return pxfNumber;
    case QMetaType::QDate: return pxfDate;
    case QMetaType::Bool: return pxfLogical;
    default: return pxfAlpha;
    }
}

int ParadoxLength(int kind)
{
    switch (kind) {
    case pxfLong: case pxfDate: return 4;
    case pxfNumber: return 8;
    case pxfLogical: return 1;
    default: return 40;
    }
}

} // namespace

Sheet SalutationSheet()
{
    return {
        {QStringLiteral("Nummer"), QStringLiteral("Anrede"), QStringLiteral("Seit"), QStringLiteral("Aktiv")},
        {90, QStringLiteral("Doktor"), QDate(2024, 3, 1), true},
        {91, QStringLiteral("Pater Ägidius"), QDate(1999, 12, 31), false},
        {1, QStringLiteral("Herr"), QDate(2000, 1, 1), true},
    };
}

bool WriteParadox(const QString& path, const Sheet& sheet)
{
    if (sheet.size() < 2)
        return false;
    pxdoc_t* doc = PX_new();
    const QVariantList& names = sheet.first();
    auto* fields = static_cast<pxfield_t*>(doc->malloc(doc, sizeof(pxfield_t) * size_t(names.size()), "test fields"));
    QList<int> kinds;
    for (int i = 0; i < names.size(); ++i) {
        const int kind = ParadoxKind(sheet.at(1).value(i));
        kinds << kind;
        fields[i].px_fname = PX_strdup(doc, names.at(i).toString().toLatin1().constData());
        fields[i].px_ftype = char(kind);
        fields[i].px_flen = ParadoxLength(kind);
        fields[i].px_fdc = 0;
    }
    if (PX_create_file(doc, fields, int(names.size()), QFile::encodeName(path).constData(), pxfFileTypNonIndexDB) < 0) {
        PX_delete(doc);
        return false;
    }
    QByteArray record(PX_get_recordsize(doc), '\0');
    for (qsizetype r = 1; r < sheet.size(); ++r) {
        record.fill('\0');
        char* at = record.data();
        for (int i = 0; i < names.size(); ++i) {
            const QVariant v = sheet.at(r).value(i);
            const int len = ParadoxLength(kinds.at(i));
            if (!v.isNull()) {
                switch (kinds.at(i)) {
                case pxfLong: PX_put_data_long(doc, at, len, int(v.toLongLong())); break;
                case pxfNumber: PX_put_data_double(doc, at, len, v.toDouble()); break;
                case pxfDate: PX_put_data_long(doc, at, len, int(QDate(1, 1, 1).daysTo(v.toDate()) + 1)); break;
                case pxfLogical: PX_put_data_byte(doc, at, len, v.toBool() ? 1 : 0); break;
                default: {
                    QByteArray text = v.toString().toLatin1();
                    PX_put_data_alpha(doc, at, len, text.data());
                }
                }
            }
            at += len;
        }
        if (PX_put_record(doc, record.data()) < 0) {
            PX_delete(doc);
            return false;
        }
    }
    PX_close(doc);
    PX_delete(doc);
    return true;
}

bool WriteXlsx(const QString& path, const QList<QPair<QString, Sheet>>& sheets)
{
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    for (const auto& [name, sheet] : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(book, name.toUtf8().constData());
        for (int r = 0; r < sheet.size(); ++r) {
            for (int c = 0; c < sheet.at(r).size(); ++c) {
                const QVariant v = sheet.at(r).at(c);
                switch (v.typeId()) {
                case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double:
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), v.toDouble(), nullptr);
                    break;
                case QMetaType::Bool:
                    worksheet_write_boolean(ws, lxw_row_t(r), lxw_col_t(c), v.toBool(), nullptr);
                    break;
                case QMetaType::QDate: {
                    const QDate d = v.toDate();
                    lxw_datetime when = {d.year(), d.month(), d.day(), 0, 0, 0};
                    worksheet_write_datetime(ws, lxw_row_t(r), lxw_col_t(c), &when, date);
                    break;
                }
                default:
                    if (!v.isNull())
                        worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
                }
            }
        }
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

bool WriteXls(const QString& path, const QList<QPair<QString, Sheet>>& sheets)
{
    // Cells go over as JSON; a date as {"date": "YYYY-MM-DD"}.
    QJsonArray books;
    for (const auto& [name, sheet] : sheets) {
        QJsonArray rows;
        for (const QVariantList& row : sheet) {
            QJsonArray cells;
            for (const QVariant& v : row) {
                if (v.typeId() == QMetaType::QDate)
                    cells.append(QJsonObject{{QStringLiteral("date"), v.toDate().toString(Qt::ISODate)}});
                else
                    cells.append(QJsonValue::fromVariant(v));
            }
            rows.append(cells);
        }
        books.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("rows"), rows}});
    }
    static const char* script = R"(
import datetime, json, sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
date = xlwt.easyxf(num_format_str='DD.MM.YYYY')
for sheet in json.loads(sys.argv[2]):
    ws = book.add_sheet(sheet['name'])
    for r, row in enumerate(sheet['rows']):
        for c, v in enumerate(row):
            if isinstance(v, dict):
                ws.write(r, c, datetime.datetime.strptime(v['date'], '%Y-%m-%d'), date)
            elif v is not None:
                ws.write(r, c, v)
book.save(sys.argv[1])
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(script), path, QString::fromUtf8(QJsonDocument(books).toJson())});
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}
