/*
 * Makes the source files that import tests read: Paradox, xlsx, xls, dBase with and without memos,
 * and Jet database files. Some are written by libraries, some by Python scripts run as child
 * processes, and some are put together byte by byte, so that a test can have details a library
 * would not offer. In a Sheet the first row holds the column names and the later rows the values,
 * whose QVariant types decide how a cell is written. The Jet and memo builders return bytes and
 * leave the writing to the caller. ReadAllRows goes the other way and turns what an import source
 * delivers into plain strings to compare.
 */
#include "SourceFiles.h"
#include "BoundedChild.h"
#include "exchange/ImportSource.h"

#include <QDate>
#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <xlsxwriter.h>
#include <shapefil.h>

#include <sys/resource.h>

#include <cmath>
#include <cstring>
#include <utility>

extern "C" {
#include <paradox.h>
}

namespace {

// Text, but also a null or any type not listed, becomes an alpha field.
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

// Field width in bytes. WriteParadox uses it both to define the field and to step through the
// record, so the two cannot drift apart. Alpha fields have 40 bytes whatever their text.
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
    // One column each of number, text, date and yes/no, with an umlaut among the texts.
    return {
        {QStringLiteral("Nummer"), QStringLiteral("Anrede"), QStringLiteral("Seit"), QStringLiteral("Aktiv")},
        {90, QStringLiteral("Doktor"), QDate(2024, 3, 1), true},
        {91, QStringLiteral("Pater Ägidius"), QDate(1999, 12, 31), false},
        {1, QStringLiteral("Herr"), QDate(2000, 1, 1), true},
    };
}

// Needs the names and at least one row of values, because the field types are taken from the first
// row of values. That row should have no null in a column that is not text, or the column becomes
// alpha.
bool WriteParadox(const QString& path, const Sheet& sheet)
{
    if (sheet.size() < 2)
        return false;
    pxdoc_t* doc = PX_new();
    const QVariantList& names = sheet.first();
    // The array and the names in it are allocated through the document, and nothing here frees
    // them separately.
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
        // The buffer is used again for each record. Clearing it keeps the last record's bytes out,
        // and a null cell stays all zero, which Paradox reads as an empty field.
        record.fill('\0');
        char* at = record.data();
        for (int i = 0; i < names.size(); ++i) {
            const QVariant v = sheet.at(r).value(i);
            const int len = ParadoxLength(kinds.at(i));
            if (!v.isNull()) {
                switch (kinds.at(i)) {
                case pxfLong: PX_put_data_long(doc, at, len, int(v.toLongLong())); break;
                case pxfNumber: PX_put_data_double(doc, at, len, v.toDouble()); break;
                // Paradox counts days with 1 January of year 1 as day 1, hence the + 1: 1 January
                // 2000 lies 730119 days later and is stored as 730120.
                case pxfDate: PX_put_data_long(doc, at, len, int(QDate(1, 1, 1).daysTo(v.toDate()) + 1)); break;
                case pxfLogical: PX_put_data_byte(doc, at, len, v.toBool() ? 1 : 0); break;
                default: {
                    QByteArray text = v.toString().toLatin1();
                    PX_put_data_alpha(doc, at, len, text.data());
                }
                }
            }
            // Moves on after a null cell too, or every later field of the record would shift.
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
    // A workbook stores a date as a plain number; only this format makes it a date for whoever
    // reads the cell.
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
                    // A null writes nothing at all, so the cell is absent and not an empty text.
                    if (!v.isNull())
                        worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
                }
            }
        }
    }
    // Closing is what writes the file and frees the workbook, so a path that cannot be written
    // shows up only here.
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
                // JSON has no infinity or NaN, so such a number travels as text, for example
                // {"number": "inf"}, which float() in the script turns back.
                if (v.typeId() == QMetaType::QDate)
                    cells.append(QJsonObject{{QStringLiteral("date"), v.toDate().toString(Qt::ISODate)}});
                else if (v.typeId() == QMetaType::Double && !std::isfinite(v.toDouble()))
                    cells.append(QJsonObject{{QStringLiteral("number"), QString::number(v.toDouble())}});
                else
                    cells.append(QJsonValue::fromVariant(v));
            }
            rows.append(cells);
        }
        books.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("rows"), rows}});
    }
    // Takes the path as its first argument and the JSON as its second. The 'number' key is looked
    // for first, as every other object is read as a date. None, a null cell, is skipped.
    static const char* script = R"(
import datetime, json, sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
date = xlwt.easyxf(num_format_str='DD.MM.YYYY')
for sheet in json.loads(sys.argv[2]):
    ws = book.add_sheet(sheet['name'])
    for r, row in enumerate(sheet['rows']):
        for c, v in enumerate(row):
            if isinstance(v, dict) and 'number' in v:
                ws.write(r, c, float(v['number']))
            elif isinstance(v, dict):
                ws.write(r, c, datetime.datetime.strptime(v['date'], '%Y-%m-%d'), date)
            elif v is not None:
                ws.write(r, c, v)
book.save(sys.argv[1])
)";
    QProcess python;
    // True only when the child ended within its bounds and also reported success.
    return RunBounded(python, QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-c"), QString::fromUtf8(script), path, QString::fromUtf8(QJsonDocument(books).toJson())})
           && python.exitCode() == 0;
}

namespace {

constexpr int JetPage = 2048;

// Writes the lowest byte first: 1252 is 0x04E4 and becomes E4 04. The bytes must lie within b.
void PutLe(QByteArray& b, int at, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = char((value >> (8 * i)) & 0xFF);
}

// RC4 is its own inverse, so the same call hides and reveals. The key must not be empty, as its
// size is a divisor below.
QByteArray Rc4(const QByteArray& key, const QByteArray& data)
{
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = uchar(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + uchar(key.at(i % key.size()))) & 255;
        std::swap(s[i], s[j]);
    }
    QByteArray out(data.size(), '\0');
    for (int n = 0, i = 0, j = 0; n < data.size(); ++n) {
        i = (i + 1) & 255;
        j = (j + s[i]) & 255;
        std::swap(s[i], s[j]);
        out[n] = char(uchar(data.at(n)) ^ s[(s[i] + s[j]) & 255]);
    }
    return out;
}

// Page 0: the file's header; its settings (code page 1252) lie obfuscated.
QByteArray JetHeader()
{
    QByteArray p(JetPage, '\0');
    p.replace(0, 4, QByteArray::fromHex("00010000"));
    p.replace(4, 15, "Standard Jet DB");
    // Holds the 126 bytes that start at 0x18 in the page. Offsets are therefore file offsets less
    // 0x18; the code page at 0x3c goes to byte 36.
    QByteArray plain(126, '\0');
    PutLe(plain, 0x3a - 0x18, 0x409, 2);
    PutLe(plain, 0x3c - 0x18, 1252, 2);
    QByteArray key(4, '\0');
    PutLe(key, 0, 0x6b39dac7u, 4);
    // Only this stretch is enciphered; the signature before it stays readable.
    p.replace(0x18, 126, Rc4(key, plain));
    return p;
}

// A data page of the table whose definition lies on page owner.
QByteArray JetDataPage(quint32 owner, const QList<QByteArray>& rows)
{
    QByteArray p(JetPage, '\0');
    p[0] = 1;
    p[1] = 1;
    PutLe(p, 4, owner, 4);
    PutLe(p, 8, quint32(rows.size()), 2);
    // Rows are stacked from the page's end downwards while their offsets grow upwards from byte
    // 10. Two rows of 20 bytes start at 2028 and 2008, noted at bytes 10 and 12. Rows and offsets
    // together must fit into the page, since nothing runs over to a next one.
    int end = JetPage;
    for (int i = 0; i < rows.size(); ++i) {
        const int start = end - int(rows.at(i).size());
        p.replace(start, rows.at(i).size(), rows.at(i));
        PutLe(p, 10 + 2 * i, quint32(start), 2);
        end = start;
    }
    // The free space lies between the last offset and the lowest row: 2008 - 14 = 1994 for those
    // two rows.
    PutLe(p, 2, quint32(end - (10 + 2 * rows.size())), 2);
    return p;
}

// A row: the column count, the fixed columns, the variable ones, their
// offsets backwards, their count and the mask of present columns.
QByteArray JetRow(const QByteArray& fixed, const QList<QByteArray>& variable, const QList<bool>& present)
{
    QByteArray body;
    body += char(present.size());
    body += fixed;
    QList<int> offsets;
    for (const QByteArray& v : variable) {
        // Offsets count from the start of the row, so the leading count byte is included.
        offsets << int(body.size());
        body += v;
    }
    QByteArray tail;
    // First the end of the variable data, then the offsets from last to first. For number 90 and
    // "Doktor" the body has 1 + 4 + 6 = 11 bytes and the tail is 11, 5, 1; with a mask of 3 the
    // row takes 15 bytes. Each offset has a single byte, so a body may not exceed 255.
    tail += char(body.size());
    for (qsizetype i = offsets.size() - 1; i >= 0; --i)
        tail += char(offsets.at(i));
    tail += char(variable.size());
    // One bit for each column, lowest first, rounded up to whole bytes. Four present columns and a
    // missing fifth give 0x0F.
    QByteArray mask((present.size() + 7) / 8, '\0');
    for (int i = 0; i < present.size(); ++i) {
        if (present.at(i))
            mask[i / 8] = char(mask.at(i / 8) | (1 << (i % 8)));
    }
    return body + tail + mask;
}

// number is the column's place in the table and its bit in the row's mask. variableNumber counts
// the variable columns alone, and fixedOffset is the place within the fixed bytes; the one that
// does not apply to a column is 0.
struct JetColumn {
    const char* name;
    int type;
    int number;
    int variableNumber;
    bool fixed;
    int fixedOffset;
    int size;
};

// A table definition page; usage and free map as (page << 8 | row).
QByteArray JetTableDef(const QList<JetColumn>& columns, quint32 rows, quint32 usage, quint32 free, int variable)
{
    QByteArray p(JetPage, '\0');
    p[0] = 2;
    p[1] = 1;
    p.replace(2, 2, "VC");
    PutLe(p, 12, rows, 4);
    PutLe(p, 23, quint32(variable), 2);
    PutLe(p, 25, quint32(columns.size()), 2);
    PutLe(p, 35, usage, 4);
    PutLe(p, 39, free, 4);
    // Entries of 18 bytes each come first, then all names in the same order, each led by its
    // length. Reading one column thus needs both loops to keep the order of the list.
    int at = 43;
    for (const JetColumn& c : columns) {
        QByteArray e(18, '\0');
        e[0] = char(c.type);
        e[1] = char(c.number);
        PutLe(e, 3, quint32(c.variableNumber), 2);
        PutLe(e, 5, quint32(c.number), 2);
        e[13] = c.fixed ? 1 : 2;
        PutLe(e, 14, quint32(c.fixedOffset), 2);
        PutLe(e, 16, quint32(c.size), 2);
        p.replace(at, 18, e);
        at += 18;
    }
    for (const JetColumn& c : columns) {
        const QByteArray name(c.name);
        p[at] = char(name.size());
        p.replace(at + 1, name.size(), name);
        at += 1 + int(name.size());
    }
    // The used length is known only after the last name: two columns named "Nummer" and "Anrede"
    // give 43 + 2 * 18 + 2 * 7 = 93.
    PutLe(p, 8, quint32(at), 4);
    return p;
}

// A usage map (type 0) naming one page.
QByteArray JetUsageMap(int page)
{
    // Five bytes of head, here all zero, then 4 bytes with one bit for each page. Page 5 sets 0x20
    // in byte 5; pages from 32 on would not fit.
    QByteArray m(9, '\0');
    m[5 + page / 8] = char(1 << (page % 8));
    return m;
}

QByteArray Le32(quint32 v)
{
    QByteArray b(4, '\0');
    PutLe(b, 0, v, 4);
    return b;
}

// A file of the catalogue and one table: its definition on page 4, its rows
// on page 5; variable: how many of its columns are of variable length.
QByteArray EngineFile(const QByteArray& name, const QList<JetColumn>& columns, const QList<QByteArray>& rows, int variable)
{
    // Page 1 holds the usage maps, 2 the catalogue's definition, 3 its row.
    const QByteArray maps = JetDataPage(0, {JetUsageMap(3), JetUsageMap(3), JetUsageMap(5), JetUsageMap(5)});
    const QByteArray catalogue = JetTableDef({{"Id", 4, 0, 0, true, 0, 4}, {"Name", 10, 1, 0, false, 0, 255},
                                              {"Type", 3, 2, 0, true, 4, 2}, {"Flags", 4, 3, 0, true, 6, 4},
                                              {"LvProp", 11, 4, 1, false, 0, 0}},
                                             1, 1 << 8 | 0, 1 << 8 | 1, 2);
    // The Id of 4 is also the page of the table's definition. The fixed bytes follow the
    // catalogue's offsets 0, 4 and 6, and LvProp is marked as missing.
    const QByteArray entry = JetRow(Le32(4) + QByteArray::fromHex("0100") + Le32(0), {name, QByteArray()},
                                    {true, true, true, true, false});
    const QByteArray table = JetTableDef(columns, quint32(rows.size()), 1 << 8 | 2, 1 << 8 | 3, variable);
    // A page's number is simply its place in this sum, so the order must match the owners 2 and 4
    // and the Id of 4. Each part is exactly one page, which makes 6 * 2048 = 12288 bytes.
    return JetHeader() + maps + catalogue + JetDataPage(2, {entry}) + table + JetDataPage(4, rows);
}

// A date field's 8 bytes: the day number as a little-endian double.
QByteArray JetDate(double serial)
{
    QByteArray b(8, '\0');
    quint64 bits = 0;
    // Copies the double's bits into an integer, so that the shifts below give the same byte order
    // on every machine.
    std::memcpy(&bits, &serial, sizeof bits);
    for (int i = 0; i < 8; ++i)
        b[i] = char((bits >> (8 * i)) & 0xFF);
    return b;
}

} // namespace

QByteArray EngineFileBytes()
{
    // The same two entries as the first rows of SalutationSheet, without date and flag. The umlaut
    // is one byte of code page 1252, which JetHeader declares.
    return EngineFile("Anreden", {{"Nummer", 4, 0, 0, true, 0, 4}, {"Anrede", 10, 1, 0, false, 0, 50}},
                      {JetRow(Le32(90), {"Doktor"}, {true, true}), JetRow(Le32(91), {"Pater \xc4gidius"}, {true, true})}, 1);
}

QList<EngineDate> EngineDates()
{
    // Day 0 is 30 December 1899, so earlier dates have negative numbers.
    const auto day = [](int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); };
    // The fraction is the time of day and counts away from zero, also before day 0: 46015.75 is
    // 18:00 on 24 December 2025, and -18197.5 is noon on 5 March 1850, not on the day before. An
    // empty text is expected for the missing date and for the days just outside the years 100 to
    // 9999.
    return {
        {1, day(2025, 12, 24), QStringLiteral("2025-12-24")},
        {2, day(2025, 12, 24) + 0.75, QStringLiteral("2025-12-24 18:00:00")},
        {3, day(1850, 3, 5), QStringLiteral("1850-03-05")},
        {4, day(1850, 3, 5) - 0.5, QStringLiteral("1850-03-05 12:00:00")},
        {5, std::nan(""), QString()},
        {6, day(9999, 12, 31) + 1, QString()},
        {7, day(100, 1, 1) - 1, QString()},
    };
}

QByteArray EngineDateFileBytes()
{
    QList<QByteArray> rows;
    for (const EngineDate& d : EngineDates()) {
        // NaN stands for a missing date. Its 8 bytes are still written, as fixed columns keep
        // their place, and only the mask tells that the value is absent.
        const bool empty = std::isnan(d.serial);
        rows << JetRow(Le32(quint32(d.number)) + JetDate(empty ? 0.0 : d.serial), {}, {true, !empty});
    }
    return EngineFile("Termine", {{"Nummer", 4, 0, 0, true, 0, 4}, {"Datum", 8, 1, 0, true, 4, 8}}, rows, 0);
}

bool WriteDbase(const QString& path, int rows)
{
    // "LDID/3" sets the header's language mark to 3 for code page 1252, the same value
    // MemoTableBytes puts into byte 29.
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/3");
    if (!h)
        return false;
    DBFAddField(h, "NUMMER", FTInteger, 5, 0);
    DBFAddField(h, "ANREDE", FTString, 30, 0);
    // Counts from 0, so the first record is 100 with "Titel 0".
    for (int r = 0; r < rows; ++r) {
        DBFWriteIntegerAttribute(h, r, 0, 100 + r);
        DBFWriteStringAttribute(h, r, 1, QByteArray("Titel ").append(QByteArray::number(r)).constData());
    }
    DBFClose(h);
    return true;
}

namespace {

// 764 is 0x02FC and becomes FC 02 here, but 02 FC in BigEndian.
QByteArray LittleEndian(quint64 value, int bytes)
{
    QByteArray b(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        b[i] = char((value >> (8 * i)) & 0xFF);
    return b;
}

QByteArray BigEndian(quint64 value, int bytes)
{
    QByteArray b(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        b[bytes - 1 - i] = char((value >> (8 * i)) & 0xFF);
    return b;
}

} // namespace

bool WriteDbaseWithPython(const QString& folder, const QList<QPair<QString, QStringList>>& tables, const QString& codec)
{
    QJsonArray written;
    for (const auto& [name, notes] : tables)
        written.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("notes"), QJsonArray::fromStringList(notes)}});
    // Each note becomes one record, titled and numbered from 1: "Posten 1", the note, 1.
    static const char* script = R"(
import json, sys, dbf
folder, codec, tables = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])
for t in tables:
    table = dbf.Table(folder + '/' + t['name'] + '.dbf', 'TITEL C(20); NOTIZ M; ANZAHL N(5,0)', dbf_type='db3', codepage=codec)
    table.open(dbf.READ_WRITE)
    for i, note in enumerate(t['notes']):
        table.append(('Posten %d' % (i + 1), note, i + 1))
    table.close()
)";
    QString errors;
    const bool done = RunPython(script, {folder, codec, QString::fromUtf8(QJsonDocument(written).toJson(QJsonDocument::Compact))}, &errors);
    if (!done)
        qInfo().noquote() << "python3-dbf:" << errors;
    return done;
}

bool RunPython(const char* script, const QStringList& arguments, QString* errors)
{
    QProcess python;
    // A busy machine only slows it: it ends by its processor time, not the clock.
    python.setChildProcessModifier([] {
        // Set in the child before Python starts, so the 60 seconds of processor time do not bind
        // the test program.
        const rlimit processor{60, 60};
        setrlimit(RLIMIT_CPU, &processor);
    });
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral("-W"), QStringLiteral("ignore"), QStringLiteral("-c"), QString::fromUtf8(script)} + arguments);
    // Waits without an end of its own. A child stopped by the processor limit dies from a signal,
    // so the exit status has to be asked before the exit code means anything.
    const bool done = python.waitForFinished(-1) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    // The text is filled in on failure only, and a caller who does not want it may pass null.
    if (!done && errors)
        *errors = QString::fromLocal8Bit(python.readAllStandardError());
    return done;
}

QList<QByteArray> MemoNotes()
{
    QByteArray long764;
    // Adds lines until 764 bytes are reached and then cuts to exactly that, possibly within a
    // line. The note needs more than one block of 512 bytes. The literals are split after \xdf
    // because a following "e" would be read as part of the hex number.
    for (int line = 1; long764.size() < 764; ++line)
        long764 += "Zeile " + QByteArray::number(line) + ": Gr\xfc\xdf" "e aus K\xf6ln, Stra\xdf" "e am Gr\xfcng\xfcrtel\r\n";
    long764.truncate(764);
    return {QByteArray("Erste Notiz\r\nmit zwei Zeilen \xe4\xf6\xfc"), long764, QByteArray()};
}

MemoTable MemoTableBytes(int version, const QList<QByteArray>& notes, bool endMark, int blockSize, LastMemo lastMemo, char memoType)
{
    const bool fox = version == 0xF5 || version == 0x30;
    const bool fox3 = version == 0x30;
    // A size of 0 asks for the usual one. Version 0x83 has no place for a size in its header here,
    // so it gets 512 whatever the caller wants.
    if (blockSize == 0 || version == 0x83)
        blockSize = fox ? 64 : 512;
    MemoTable made;
    // the memo file: its header of 512 bytes, then the memos, each in whole blocks
    QByteArray memo(512, '\0');
    if (fox)
        memo.replace(6, 2, BigEndian(quint32(blockSize), 2));
    else if (version == 0x8B)
        memo.replace(20, 2, LittleEndian(quint32(blockSize), 2));
    else
        memo[16] = 0x03;
    // The header fills whole blocks, so that the first memo starts on a block boundary: 512 bytes
    // stay 512 with blocks of 64 but grow to 1024 with blocks of 1024.
    memo = memo.leftJustified(qMax<qsizetype>(512, ((512 + blockSize - 1) / blockSize) * blockSize), '\0');
    QList<qint64> blocks;
    for (int r = 0; r < notes.size(); ++r) {
        const QByteArray& note = notes.at(r);
        MemoSpan span;
        // An empty note takes no space and is noted as block 0, where the header lies and no memo
        // can. Its unset span is still added, so spans and notes keep the same index.
        if (note.isEmpty()) {
            blocks << 0;
            made.spans << span;
            continue;
        }
        const bool last = r == notes.size() - 1;
        span.start = memo.size();
        // Exact only because the file ends on a block boundary here, which the padding below
        // ensures for every memo but the last.
        blocks << memo.size() / blockSize;
        if (version == 0x83) {
            memo += note;
            span.text = span.start;
            // In version 0x83 the text has no length and ends at the two 0x1A marks;
            // LastMemo::Open leaves them off the last one.
            if (!(last && lastMemo == LastMemo::Open))
                memo += "\x1A\x1A";
        } else if (fox) {
            // Kind and length go big-endian, and the length is that of the text alone.
            memo += BigEndian(memoType == 'M' ? 1 : 2, 4) + BigEndian(quint32(note.size()), 4) + note;
            span.text = span.start + 8;
        } else {
            // Here the length is little-endian and includes the 8 bytes before the text: 772 for a
            // note of 764.
            memo += QByteArray("\xFF\xFF\x08\x00", 4) + LittleEndian(quint32(note.size() + 8), 4) + note;
            span.text = span.start + 8;
        }
        // Only the note at the last index can stay unpadded. When the list ends with an empty
        // note, as MemoNotes does, lastMemo changes nothing.
        if (!last || lastMemo == LastMemo::Padded)
            memo = memo.leftJustified((memo.size() + blockSize - 1) / blockSize * blockSize, '\0');
        span.end = memo.size();
        made.spans << span;
    }
    // Known only after all memos are in, and rounded up past an unpadded one. With MemoNotes and
    // version 0x83 the blocks are 0 for the header, 1 for the short note, 2 and 3 for the long
    // one, so 4 is next.
    const qint64 nextFree = (memo.size() + blockSize - 1) / blockSize;
    memo.replace(0, 4, fox ? BigEndian(quint64(nextFree), 4) : LittleEndian(quint64(nextFree), 4));
    made.memo = memo;

    // the table
    struct Field {
        const char* name;
        char type;
        int width;
        int decimals;
    };
    const int memoWidth = fox3 ? 4 : 10;
    const QList<Field> fields{{"TITEL", 'C', 20, 0}, {"NOTIZ", memoType, memoWidth, 0}, {"ANZAHL", 'N', 5, 0}, {"KAUFDATUM", 'D', 8, 0}};
    // The leading 1 is the deletion mark. A record has 44 bytes, or 38 in version 0x30 with its
    // binary block number of 4 bytes.
    const int recordSize = 1 + 20 + memoWidth + 5 + 8;
    // Four fields give 32 + 128 + 1 = 161 bytes; version 0x30 adds 263 more, for 424. Those bytes
    // are appended after the end mark below and must agree with this sum, or the records would be
    // looked for at the wrong place.
    const int headerSize = 32 + 32 * int(fields.size()) + 1 + (fox3 ? 263 : 0);
    QByteArray records;
    for (int r = 0; r < notes.size(); ++r) {
        // Version 0x30 stores the block as a binary number, the others as digits set to the right,
        // with blanks instead of 0 for an empty note.
        const QByteArray block = fox3 ? LittleEndian(quint64(blocks.at(r)), 4)
                                      : (blocks.at(r) == 0 ? QByteArray(10, ' ') : QByteArray::number(blocks.at(r)).rightJustified(10, ' '));
        // The leading blank marks a record that is not deleted. The second record reads "Posten
        // 2", its block, 5 and 20240302.
        records += ' ' + QByteArray("Posten ").append(QByteArray::number(r + 1)).leftJustified(20, ' ') + block
                   + QByteArray::number(3 + 2 * r).rightJustified(5, ' ') + QDate(2024, 3, 1).addDays(r).toString(QStringLiteral("yyyyMMdd")).toLatin1();
    }
    QByteArray head(32, '\0');
    head[0] = char(version);
    head.replace(1, 3, QByteArray::fromHex("7c0301"));   // last written
    head.replace(4, 4, LittleEndian(quint64(notes.size()), 4));
    head.replace(8, 2, LittleEndian(quint32(headerSize), 2));
    head.replace(10, 2, LittleEndian(quint32(recordSize), 2));
    if (fox3)
        head[28] = 0x02;   // with a memo file
    head[29] = 0x03;       // code page 1252
    // Starts at 1 because the deletion mark is byte 0 of each record.
    int offset = 1;
    for (const Field& f : fields) {
        QByteArray d(32, '\0');
        d.replace(0, int(qstrlen(f.name)), f.name);
        d[11] = f.type;
        if (fox)
            d.replace(12, 4, LittleEndian(quint32(offset), 4));
        d[16] = char(f.width);
        d[17] = char(f.decimals);
        head += d;
        offset += f.width;
    }
    head += '\x0D';
    if (fox3)
        head += QByteArray(263, '\0');
    made.table = head + records + (endMark ? QByteArray("\x1A") : QByteArray());
    return made;
}

QList<QStringList> ReadAllRows(const exchange::ImportSource& source, const QString& table, const QStringList& fields)
{
    QList<QStringList> rows;
    source.ReadRows(table, fields, [&](const QVariantList& values) {
        QStringList row;
        // A null gets a text of its own, so that a test can tell it from an empty string.
        for (const QVariant& v : values)
            row << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        rows << row;
        return true;
    });
    return rows;
}
