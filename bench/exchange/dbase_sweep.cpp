// dBase and FoxPro tables damaged byte by byte, and sound tables holding
// values their fields' types cannot hold, read as the reading helper reads
// them. Prints per group the tables refused, read right, read with a value
// the file does not hold in that place, and sound tables lost whole; run it
// once with this build's libraries and once with another build's first on
// LD_LIBRARY_PATH to set the two side by side.
//
// A table read counts right where every row holds the sound table's values
// in that place but for values the import refuses going into a field of
// their source field's type (a number field's text that no number reads, a
// day's text that is no day, a logical field's text), whichever of its
// fields are imported; of a table with odd values, its rows as without
// them, each odd value refused. A damage that leaves every field a value
// of its type in its place and the file its size is counted apart as
// unseen: no reader can tell it.
//
// Usage: bench_dbase_sweep [--group NAME] [--verbose]

#include "exchange/ImportSource.h"
#include "exchange/SourceReader.h"
#include "platform/AppError.h"
#include "platform/vb/Vb.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <functional>

using namespace exchange;

namespace {

// Builds small dBase and FoxPro tables in memory, stores each as w.dbf in one temporary folder,
// reads it back through the import source and sorts the outcome into named groups. DamageSweep
// goes through each format and layout and hands changed copies of the table to Damaged; OddSweep
// writes well-formed tables with unfitting values and hands them to OddTable. Both judge by the
// reader's own rows from an intact table, not by the records written, so that intact table must be
// stored and read first. The sweeps share the one file name and the global counters, so cases run
// one after the other. main prints the counters when the sweeps are done.
struct Column {
    QByteArray name;
    char type;
    // Goes into a single byte of the field's descriptor, so it must stay at 255 or less.
    int width;
    int decimals = 0;
};

using Record = QList<QByteArray>;   // each field's bytes as written, before padding

// A table's formats: the version byte, its memo file, the end mark.
struct Format {
    const char* name;
    uchar version;
    // Handed to OpenSourceHere, so it must be spelled as the import knows it, semicolon included.
    const char* type;   // the import's name of it
    char memo;          // 'd' .dbt of dBase III, 'f' .fpt, 0 none
    bool endMark;
};

// OddSweep picks entries 0, 2, 3 and 5 by position, so a format put in before them changes which
// ones it tests.
const QList<Format>& Formats()
{
    static const QList<Format> formats{
        {"dBase III", 0x03, "Dbase III;", 0, true},
        {"dBase III with memo", 0x83, "Dbase III;", 'd', true},
        {"FoxPro 2 with memo", 0xF5, "FoxPro 2.6;", 'f', true},
        {"FoxPro 3.0", 0x30, "FoxPro 3.0;", 0, true},
        {"FoxPro 3.0 without end mark", 0x30, "FoxPro 3.0;", 0, false},
        {"dBase IV", 0x04, "Dbase IV;", 0, true},
    };
    return formats;
}

int RecordSize(const QList<Column>& columns)
{
    // The deletion mark takes one byte before the first field: the layout "number first" has 1 + 6
    // + 10 + 20 + 8 + 1 = 46 bytes a record.
    int size = 1;
    for (const Column& c : columns)
        size += c.width;
    return size;
}

int HeaderSize(uchar version, const QList<Column>& columns)
{
    // A 32-byte head, 32 bytes a field and the 0x0D that ends the list; version 0x30 adds 263
    // bytes. Five fields give 193, or 456 for version 0x30. TableBytes must write just as many,
    // since the records are looked for at this offset.
    return 32 + 32 * int(columns.size()) + 1 + (version == 0x30 ? 263 : 0);
}

QByteArray TableBytes(uchar version, const QList<Column>& columns, const QList<Record>& records, bool endMark)
{
    QByteArray bytes(32, '\0');
    bytes[0] = char(version);
    // Bytes 1 to 3 are the date of the last change, with the year counted from 1900: 1 March 2024.
    // Being fixed, it leaves the table's bytes the same from run to run.
    bytes[1] = char(124);
    bytes[2] = 3;
    bytes[3] = 1;
    // The record count at byte 4, the header's length at 8 and the record's length at 10, all
    // little-endian. DamageSweep overwrites the count and the record length at these same offsets.
    qToLittleEndian<quint32>(quint32(records.size()), bytes.data() + 4);
    qToLittleEndian<quint16>(quint16(HeaderSize(version, columns)), bytes.data() + 8);
    qToLittleEndian<quint16>(quint16(RecordSize(columns)), bytes.data() + 10);
    bytes[29] = 0x03;
    // Counts from the deletion mark at byte 0, so the first field is at 1; in "number first" NR
    // follows the 6 bytes of MENGE at 7.
    int offset = 1;
    for (const Column& c : columns) {
        QByteArray field(32, '\0');
        // The name has 11 bytes in the descriptor; copying 10 at most leaves the last one zero as
        // its end.
        std::memcpy(field.data(), c.name.constData(), size_t(qMin<qsizetype>(10, c.name.size())));
        field[11] = c.type;
        qToLittleEndian<quint32>(quint32(offset), field.data() + 12);
        field[16] = char(c.width);
        field[17] = char(c.decimals);
        bytes += field;
        offset += c.width;
    }
    bytes += '\x0D';
    // These bytes belong to the header and are counted in HeaderSize; the two places have to
    // change together.
    if (version == 0x30)
        bytes += QByteArray(263, '\0');
    for (const Record& record : records) {
        // A blank here marks the record as not deleted; a deleted one would carry an asterisk.
        bytes += ' ';
        for (int i = 0; i < columns.size(); ++i) {
            const Column& c = columns.at(i);
            // A value longer than its field is cut, so the fields after it keep their places. Each
            // record needs a value for every column, an empty one being written as blanks.
            const QByteArray value = record.at(i).left(c.width);
            // Numbers and memo block numbers stand at the right of their field, the other types at
            // the left: "8" in a field of 6 becomes five blanks and the digit.
            bytes += c.type == 'N' || c.type == 'F' || c.type == 'M' ? value.rightJustified(c.width, ' ') : value.leftJustified(c.width, ' ');
        }
    }
    if (endMark)
        bytes += '\x1A';
    return bytes;
}

// The memo file of texts, one per block from block 1 on; the block numbers.
QByteArray MemoBytes(char form, const QList<QByteArray>& texts, QList<int>* blocks)
{
    // The dBase III memo file has fixed blocks of 512 bytes; the .fpt names its block size in its
    // head, here 64.
    const int blockSize = form == 'd' ? 512 : 64;
    QByteArray bytes(form == 'd' ? 512 : 512, '\0');
    // The head takes the first 512 bytes in both forms, so the first text lies in block 1 of a
    // .dbt but in block 512 / 64 = 8 of an .fpt.
    int next = form == 'd' ? 1 : 512 / blockSize;
    for (const QByteArray& text : texts) {
        *blocks << next;
        QByteArray block;
        if (form == 'd') {
            // A dBase III memo carries no length; the two 0x1A bytes are what ends the text.
            block = text + "\x1A\x1A";
        } else {
            // An .fpt block starts with a type, 1 for text, and the length of the text without
            // these 8 bytes, both big-endian.
            block = QByteArray(8, '\0');
            qToBigEndian<quint32>(1, block.data());
            qToBigEndian<quint32>(quint32(text.size()), block.data() + 4);
            block += text;
        }
        // Rounds up to whole blocks: 16 characters and the 8-byte head make 24 bytes, (24 + 63) /
        // 64 = 1 block; 57 characters make 65 bytes and so 2 blocks. The next text's number
        // depends on it.
        const int used = int((block.size() + blockSize - 1) / blockSize);
        block = block.leftJustified(used * blockSize, '\0');
        bytes += block;
        next += used;
    }
    // The head can be filled in only now that the next free block is known: after four one-block
    // texts it is 5 in a .dbt and 12 in an .fpt. The byte order differs between the two forms.
    if (form == 'd') {
        qToLittleEndian<quint32>(quint32(next), bytes.data());
    } else {
        qToBigEndian<quint32>(quint32(next), bytes.data());
        qToBigEndian<quint16>(quint16(blockSize), bytes.data() + 6);
    }
    return bytes;
}

// A layout of fields and its records.
struct Layout {
    const char* name;
    QList<Column> columns;
    QList<Record> records;
};

// Within a layout the rows differ by a running number, so a row read in another's place shows up
// in the comparison. The exception is "2-byte records", whose values run T, T, F, T, T, F, T, T.
QList<Layout> Layouts()
{
    QList<Layout> layouts;
    {
        Layout l{"number first", {{"MENGE", 'N', 6}, {"NR", 'C', 10}, {"TEXT", 'C', 20}, {"DATUM", 'D', 8}, {"OK", 'L', 1}}, {}};
        // The days run from 20240311 to 20240318; more than 21 records would run past the end of
        // March and give a text that is no day.
        for (int i = 1; i <= 8; ++i)
            l.records << Record{QByteArray::number(i * 7 % 23 + 1), "K" + QByteArray::number(i), "Text Nummer " + QByteArray::number(i),
                                "202403" + QByteArray::number(10 + i), i % 2 ? "T" : "F"};
        layouts << l;
        // With a single record there is no following one to take up a shift, so DamageSweep leaves
        // out the cases that need a later record.
        Layout one{"one record", l.columns, {l.records.first()}};
        layouts << one;
    }
    {
        const QList<QByteArray> towns{"K\xf6ln", "Bonn", "D\xfcsseldorf", "Aachen"};
        Layout l{"text first", {{"NAME", 'C', 30}, {"ORT", 'C', 20}, {"PLZ", 'C', 5}, {"ID", 'N', 6}, {"BETRAG", 'N', 9, 2}}, {}};
        // The literal is split after \xdf because a hex escape takes every hex digit that follows,
        // and the "e" of the street would be read as part of it.
        for (int i = 1; i <= 8; ++i)
            l.records << Record{"M\xfcller-" + QByteArray::number(i) + " Stra\xdf" "e", towns.at(i % 4), "5067" + QByteArray::number(i),
                                QByteArray::number(i), QByteArray::number(i * 12.5, 'f', 2)};
        layouts << l;
        Layout texts{"only texts", {{"NAME", 'C', 12}, {"ORT", 'C', 10}, {"PLZ", 'C', 5}}, {}};
        for (int i = 1; i <= 8; ++i)
            texts.records << Record{"Meier " + QByteArray::number(i), towns.at(i % 4), "5067" + QByteArray::number(i)};
        layouts << texts;
    }
    {
        Layout l{"one field", {{"MENGE", 'N', 8, 2}}, {}};
        for (int i = 1; i <= 8; ++i)
            l.records << Record{QByteArray::number(i * 3.25, 'f', 2)};
        layouts << l;
        Layout two{"2-byte records", {{"OK", 'L', 1}}, {}};
        for (int i = 1; i <= 8; ++i)
            two.records << Record{i % 3 ? "T" : "F"};
        layouts << two;
    }
    {
        Layout l{"a 254-character text", {{"NR", 'N', 4}, {"TEXT", 'C', 254}, {"DATUM", 'D', 8}}, {}};
        // The phrase has 24 characters, so the texts grow from 96 to 168 and then shrink to 94 as
        // the cut takes over: row 4 has 7 * 24 = 168, row 5 has 254 - 100 = 154. All stay shorter
        // than the field and are padded.
        for (int i = 1; i <= 8; ++i)
            l.records << Record{QByteArray::number(i), QByteArray("Eine lange Beschreibung ").repeated(i + 3).left(254 - i * 20),
                                "2024041" + QByteArray::number(i)};
        layouts << l;
    }
    {
        Layout l{"short fields", {{"DATUM", 'D', 8}, {"BETRAG", 'N', 20, 4}, {"TYP", 'N', 11}, {"NUMMER", 'C', 20}}, {}};
        for (int i = 1; i <= 8; ++i)
            l.records << Record{"2024010" + QByteArray::number(i), QByteArray::number(i * 17.25, 'f', 4), QByteArray::number(i % 3 + 1),
                                "A-" + QByteArray::number(1000 + i)};
        layouts << l;
    }
    return layouts;
}

// A table written out: the bytes of the table and of its memo file.
struct Files {
    QByteArray table;
    QByteArray memo;
    // The columns as written, NOTIZ included where there is a memo file. Comparisons go by this
    // list, since the layout's own would be one field short of the record.
    QList<Column> columns;
    int headerSize = 0;
    int recordSize = 0;
    int records = 0;
};

Files Write(const Format& format, const Layout& layout)
{
    Files files;
    files.columns = layout.columns;
    // A copy, because the memo column is added to the records here while the layout is used again
    // for the next format.
    QList<Record> records = layout.records;
    if (format.memo) {
        files.columns << Column{"NOTIZ", 'M', 10};
        QList<QByteArray> texts;
        for (int r = 0; r < records.size(); r += 2)
            texts << "Notiz zu Zeile " + QByteArray::number(r + 1);
        QList<int> blocks;
        files.memo = MemoBytes(format.memo, texts, &blocks);
        // Notes belong to the rows with an even index, and the others get a blank memo field. Row
        // index 4 takes the third block number, 3 in a .dbt and 10 in an .fpt.
        for (int r = 0; r < records.size(); ++r)
            records[r] << (r % 2 == 0 ? QByteArray::number(blocks.at(r / 2)) : QByteArray());
    }
    files.table = TableBytes(format.version, files.columns, records, format.endMark);
    files.headerSize = HeaderSize(format.version, files.columns);
    files.recordSize = RecordSize(files.columns);
    files.records = int(records.size());
    return files;
}

struct ReadTable {
    QList<QVariantList> rows;
    // Empty when the table was read; callers tell the two outcomes apart by this alone.
    QString refusal;
};

ReadTable Read(const QString& folder, const Format& format)
{
    ReadTable read;
    // Only an AppError counts as a refusal; an exception of another type leaves Read and is not
    // caught further up either.
    try {
        const std::unique_ptr<ImportSource> source = OpenSourceHere(QString::fromLatin1(format.type), folder);
        source->ReadRows(QStringLiteral("w.dbf"), source->Fields(QStringLiteral("w.dbf")), [&](const QVariantList& values) {
            read.rows << values;
            return true;
        });
    } catch (const AppError& e) {
        read.refusal = e.text();
        // Rows delivered before the error are dropped, so a table counts as either read whole or
        // refused, never as read in part.
        read.rows.clear();
    }
    return read;
}

// Whether the import refuses the value going into a field of its source
// field's type: a number field's text that no number reads, a day's text
// that is no day, a logical field's text.
bool ValueRefused(const Column& column, const QVariant& v)
{
    // A value that arrives as a number, a date or a truth value is never counted as refused; only
    // text can be.
    if (v.typeId() != QMetaType::QString)
        return false;
    const QString text = v.toString();
    switch (column.type) {
    case 'N': case 'F': return !vb::IsNumeric(text);
    // Text in a day field is a day only in the ISO form with hyphens, so eight bare digits left as
    // text count as refused.
    case 'D': return !QDate::fromString(text, Qt::ISODate).isValid();
    case 'L': return true;
    // Text and memo fields take whatever text comes, so a differing text there is a wrong value.
    default: return false;
    }
}

// Whether a row read holds a value not written there: a value other than
// the sound row's that the import would store (imported alone, or beside
// fields that take their values).
bool NotWritten(const QList<Column>& columns, const QVariantList& row, const QVariantList& sound)
{
    // Without this the loop below could reach past the end of the sound row.
    if (row.size() != sound.size())
        return true;
    for (int i = 0; i < row.size(); ++i) {
        // If the sound MENGE is 8, a 9 read there counts as not written, while the text "K1" is
        // let through because no number field would store it. In NR the same difference in text
        // counts.
        if (row.at(i) != sound.at(i) && !ValueRefused(columns.at(i), row.at(i)))
            return true;
    }
    return false;
}

// Whether every field of every record reads as a value of its type in its
// place and the records fill the file as the header says.
bool Unseen(const Files& files, const QByteArray& bytes)
{
    // Everything behind the header: 8 records of 46 bytes must leave 368 bytes, or 369 with the
    // end mark.
    const qsizetype held = bytes.size() - files.headerSize;
    const bool mark = bytes.endsWith('\x1A');
    if (held - (mark ? 1 : 0) != qsizetype(files.records) * files.recordSize)
        return false;
    // The comparison is with the header as written, so a changed count or record length is never
    // classed as unseen.
    if (bytes.left(files.headerSize) != files.table.left(files.headerSize))
        return false;
    for (int r = 0; r < files.records; ++r) {
        const char* record = bytes.constData() + files.headerSize + r * files.recordSize;
        if (record[0] != ' ' && record[0] != '*')
            return false;
        int offset = 1;
        for (const Column& c : files.columns) {
            // Blanks around the value are ignored, so a number or text that only slid within its
            // padding still passes.
            const QByteArray value = QByteArray(record + offset, c.width).trimmed();
            offset += c.width;
            bool ok = true;
            switch (c.type) {
            case 'N': case 'F': case 'M':
                // A blank number is a valid empty value; anything else must parse whole, so "1 2"
                // fails.
                if (!value.isEmpty()) {
                    value.toDouble(&ok);
                    ok = ok && !value.contains(' ');
                }
                break;
            case 'D': ok = value.isEmpty() || QDate::fromString(QString::fromLatin1(value), QStringLiteral("yyyyMMdd")).isValid(); break;
            case 'L': ok = value.size() <= 1 && (value.isEmpty() || QByteArray("TFYNJtfynj?10").contains(value.at(0))); break;
            // Text has no form to check beyond these two bytes, so letters moved from one text
            // field into the next go unnoticed here.
            default: ok = !value.contains('\0') && !value.contains('\x1A');
            }
            if (!ok)
                return false;
        }
    }
    return true;
}

// A judged case raises exactly one of refused, right and wrong; lost is a part of refused and
// unseen a part of wrong. An OddTable case whose comparison table is refused raises cases alone,
// so the sums can fall short of it.
struct Counts {
    int cases = 0;
    int refused = 0;
    int right = 0;
    int wrong = 0;
    int lost = 0;     // sound tables refused whole
    int unseen = 0;   // of the wrong: no reader can tell
};

QMap<QString, Counts> g_counts;
// The groups in the order they first appear, for printing; the map by itself would sort them by
// name.
QStringList g_order;
bool g_verbose = false;

Counts& Group(const QString& name)
{
    // Has to be asked before the subscript below, which creates the entry with zero counts.
    if (!g_counts.contains(name))
        g_order << name;
    return g_counts[name];
}

void Store(const QString& folder, const QByteArray& table, const QByteArray& memo, char form)
{
    QFile file(folder + QStringLiteral("/w.dbf"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(table);
    // Closing flushes the buffer, so that Read finds the whole table on disk; the memo file is
    // closed when its object goes out of scope.
    file.close();
    // Both names are cleared first, as the folder is used again: a memo file from the format
    // before would otherwise lie beside a table that has none.
    QFile::remove(folder + QStringLiteral("/w.dbt"));
    QFile::remove(folder + QStringLiteral("/w.fpt"));
    if (form) {
        QFile m(folder + (form == 'd' ? QStringLiteral("/w.dbt") : QStringLiteral("/w.fpt")));
        m.open(QIODevice::WriteOnly | QIODevice::Truncate);
        m.write(memo);
    }
}

// A damaged table: refused, or each row stored the sound one; the row of
// `own` (a record with a byte replaced) as the file now holds it, any.
void Damaged(const QString& group, const QString& what, const QString& folder, const Format& format, const Files& files,
             const QByteArray& bytes, const QList<QVariantList>& sound, int own = -1)
{
    Counts& c = Group(group);
    ++c.cases;
    // The memo file is stored undamaged; only the table's bytes vary.
    Store(folder, bytes, files.memo, format.memo);
    const ReadTable read = Read(folder, format);
    if (!read.refusal.isEmpty()) {
        ++c.refused;
        return;
    }
    // A different number of rows is wrong at once. It also keeps the loop from running, so
    // sound.at(r) stays in range.
    bool wrong = read.rows.size() != sound.size();
    for (int r = 0; r < read.rows.size() && !wrong; ++r)
        wrong = r != own && NotWritten(files.columns, read.rows.at(r), sound.at(r));
    if (!wrong) {
        ++c.right;
        return;
    }
    ++c.wrong;
    // An unseen case stays in the count of wrong ones; it is only noted besides and left out of
    // the verbose list.
    const bool unseen = Unseen(files, bytes);
    if (unseen)
        ++c.unseen;
    if (g_verbose && !unseen)
        std::printf("  wrong: %s: %s\n", qPrintable(group), qPrintable(what));
}

void DamageSweep(const QString& folder, const QString& only)
{
    for (const Format& format : Formats()) {
        for (const Layout& layout : Layouts()) {
            const Files files = Write(format, layout);
            Store(folder, files.table, files.memo, format.memo);
            // The yardstick for all damages of this format and layout. If the intact table is
            // refused there is nothing to compare with, and the combination is skipped without
            // raising any count.
            const ReadTable sound = Read(folder, format);
            if (!sound.refusal.isEmpty()) {
                std::printf("sound table refused: %s, %s: %s\n", format.name, layout.name, qPrintable(sound.refusal));
                continue;
            }
            const int R = files.recordSize;
            const int n = files.records;
            const int begin = files.headerSize;
            const int end = begin + n * R;   // the records' end
            const QString where = QStringLiteral("%1, %2").arg(QString::fromLatin1(format.name), QString::fromLatin1(layout.name));
            // The first, the fourth and the last record: indexes 0, 3 and 7 of eight, and only 0
            // when there is one.
            QList<int> damaged{0};
            if (n > 4)
                damaged << 3;
            if (n > 1)
                damaged << n - 1;
            // The group filter matches by beginning, so "a byte" runs the dropped, added and
            // replaced bytes alike. With no own row given, -1 matches no index and all rows are
            // compared.
            const auto run = [&](const QString& group, const QString& what, const QByteArray& bytes, int own = -1) {
                if (only.isEmpty() || group.startsWith(only))
                    Damaged(group, where + QStringLiteral(": ") + what, folder, format, files, bytes, sound.rows, own);
            };
            for (const int record : damaged) {
                for (int at = 0; at < R; ++at) {
                    // With a header of 193 bytes and records of 46, byte 0 of record index 3 is at
                    // 193 + 3 * 46 = 331.
                    const int p = begin + record * R + at;
                    const QString spot = QStringLiteral("byte %1 of record %2").arg(at).arg(record + 1);
                    run(QStringLiteral("a byte dropped"), spot, QByteArray(files.table).remove(p, 1));
                    // At the last byte of the last record a second dropped byte would be the end
                    // mark or lie past the file's end.
                    if (p + 2 <= end)
                        run(QStringLiteral("two bytes dropped"), spot, QByteArray(files.table).remove(p, 2));
                    run(QStringLiteral("a byte added"), spot + QStringLiteral(" (blank)"), QByteArray(files.table).insert(p, ' '));
                    run(QStringLiteral("a byte added"), spot + QStringLiteral(" (digit)"), QByteArray(files.table).insert(p, '7'));
                    {
                        QByteArray b = files.table;
                        // The length is unchanged and only this record differs, so its index is
                        // passed as the own row and left out of the comparison. The second
                        // replacement overwrites the first at the same place.
                        b[p] = '\0';
                        run(QStringLiteral("a byte replaced by 0x00"), spot, b, record);
                        b[p] = '\x1A';
                        run(QStringLiteral("a byte replaced by 0x1A"), spot, b, record);
                    }
                    // a drop made good by a blank added later, the file's size as written
                    const QList<QPair<QString, int>> made{
                        {QStringLiteral("in the same record"), begin + record * R + R - 1},
                        {QStringLiteral("in the next record"), record + 1 < n ? begin + (record + 1) * R + R / 2 : -1},
                        {QStringLiteral("in a later record"), record + 3 < n - 1 ? begin + (record + 3) * R + R / 2 : -1},
                        {QStringLiteral("in the last record"), record + 1 < n ? begin + (n - 1) * R + R / 2 : -1},
                        {QStringLiteral("after the last record"), end},
                    };
                    for (const auto& [name, to] : made) {
                        // Skips the places set to -1, which this table does not have, and a repair
                        // that would not come after the drop, as for the last byte of a record "in
                        // the same record".
                        if (to <= p)
                            continue;
                        QByteArray b = files.table;
                        // Inserting first keeps both positions valid, since p lies before to. With
                        // p = 100 and to = 105, bytes 101 to 104 move down by one, the blank ends
                        // up at 104 and byte 105 stays where it was.
                        b.insert(to, ' ');
                        b.remove(p, 1);
                        run(QStringLiteral("a drop made good ") + name, spot, b);
                    }
                }
            }
            // the header's count and record length one off, the last record cut
            for (const int delta : {-1, 1}) {
                // The records stay as they are; for eight of them the header claims 7 or 9.
                QByteArray b = files.table;
                qToLittleEndian<quint32>(quint32(n + delta), b.data() + 4);
                run(QStringLiteral("header count or length one off"), QStringLiteral("count %1").arg(delta), b);
                // Starts again from the intact table, so that the wrong length is tested with the
                // right count.
                b = files.table;
                qToLittleEndian<quint16>(quint16(R + delta), b.data() + 10);
                run(QStringLiteral("header count or length one off"), QStringLiteral("length %1").arg(delta), b);
            }
            for (const int cut : {1, (R + 1) / 2}) {
                QByteArray b = files.table;
                // Takes the bytes from the end of the last record and leaves the end mark, where
                // there is one, right behind the shortened record. For records of 46 bytes the
                // cuts are 1 and 23.
                b.remove(end - cut, cut);
                run(QStringLiteral("last record cut"), QStringLiteral("%1 bytes").arg(cut), b);
            }
        }
    }
}

// Sound tables with odd values: every row without one stored as in the
// table without them, each row with one refused.
void OddTable(const QString& group, const QString& folder, const Format& format, const QList<Column>& columns, const QList<Record>& plain,
              const QList<Record>& odd, const QList<int>& oddRows)
{
    Counts& c = Group(group);
    ++c.cases;
    // Here plain is the table with the odd fields left blank, and its rows as read are what the
    // odd table is held against.
    Store(folder, TableBytes(format.version, columns, plain, format.endMark), {}, 0);
    const ReadTable sound = Read(folder, format);
    if (!sound.refusal.isEmpty()) {
        std::printf("sound table refused: %s\n", qPrintable(sound.refusal));
        return;
    }
    const QByteArray bytes = TableBytes(format.version, columns, odd, format.endMark);
    Store(folder, bytes, {}, 0);
    const ReadTable read = Read(folder, format);
    if (!read.refusal.isEmpty()) {
        // Raised together with refused, because this table is well-formed and its good rows are
        // gone too.
        ++c.lost;
        ++c.refused;
        if (g_verbose)
            std::printf("  lost: %s, %s: %s\n", qPrintable(group), format.name, qPrintable(read.refusal));
        return;
    }
    bool wrong = read.rows.size() != plain.size();
    for (int r = 0; r < read.rows.size() && !wrong; ++r) {
        // Two rules for a row: any difference must be a text the import refuses, and a row must
        // differ from the blank one exactly when it holds an odd value. An odd value read as blank
        // is therefore wrong, and so is a refused text in a row that had none.
        wrong = NotWritten(columns, read.rows.at(r), sound.rows.at(r))
                || (oddRows.contains(r) == (read.rows.at(r) == sound.rows.at(r)));
    }
    ++(wrong ? c.wrong : c.right);
}

void OddSweep(const QString& folder)
{
    // The FoxPro 2 entry is used for its version byte only: these tables have no memo column, and
    // OddTable stores no memo file.
    const QList<Format> formats{Formats().at(0), Formats().at(2), Formats().at(3), Formats().at(5)};
    const QMap<char, QList<QByteArray>> values{
        {'N', {"12 EUR", "ca. 5", "12abc", "3 St", "1 2", "--1", "1-", "0x10", "1..2", "7abc", "ca 3", "5 St", "12ab"}},
        {'D', {"20240230", "2024-3-1", "2024030", "20241301", "01.03.24"}},
        {'L', {"X", "5", "x"}},
    };
    // Row indexes into the 20 rows below: single rows at the start, middle and end, neighbours,
    // and rows spread apart. None may reach 20.
    const QList<QList<int>> patterns{{0}, {7}, {19}, {0, 1}, {7, 8}, {18, 19}, {3, 4, 5}, {2, 9}, {1, 10, 17}, {0, 2, 4, 6}};
    // every type: the odd value in the field of its type in each row of the pattern
    const QList<Column> every{{"NR", 'N', 5}, {"MENGE", 'N', 8, 2}, {"NAME", 'C', 15}, {"DATUM", 'D', 8}, {"OK", 'L', 1},
                              {"PREIS", 'F', 12, 2}, {"EXTRA", 'N', 6}};
    QList<Record> plain;
    for (int r = 0; r < 20; ++r)
        plain << Record{QByteArray::number(r + 1), QByteArray::number(r * 1.25 + 2, 'f', 2), "Posten " + QByteArray::number(r + 1),
                        "2024031" + QByteArray::number(r % 10), r % 2 ? "T" : "F", QByteArray::number(r * 7.5 + 1, 'f', 2),
                        QByteArray::number(r * 3)};
    for (const Format& format : formats) {
        // The indexes of MENGE, DATUM, OK, PREIS and EXTRA; NR and NAME keep their values. An 'F'
        // field takes its odd values from the 'N' list.
        for (const int field : {1, 3, 4, 5, 6}) {
            const char type = every.at(field).type == 'F' ? 'N' : every.at(field).type;
            for (const QByteArray& value : values.value(type)) {
                // TableBytes would cut a wider value into another one: "12 EUR" cut to three bytes
                // would read as the number 12 and no longer be odd.
                if (value.size() > every.at(field).width)
                    continue;
                for (const QList<int>& rows : patterns) {
                    QList<Record> odd = plain;
                    QList<Record> blank = plain;
                    for (int r : rows) {
                        odd[r][field] = value;
                        // Emptied in the same places, so that the two tables differ in nothing but
                        // the odd values.
                        blank[r][field] = QByteArray();
                    }
                    OddTable(QStringLiteral("odd values, every type, one field"), folder, format, every, blank, odd, rows);
                }
            }
            // two fields of a row, next to each other or apart
            for (const int second : {1, 3, 4, 5, 6}) {
                if (second == field)
                    continue;
                for (const QList<int>& rows : patterns) {
                    QList<Record> odd = plain;
                    QList<Record> blank = plain;
                    for (int r : rows) {
                        for (int f : {field, second}) {
                            const char t = every.at(f).type == 'F' ? 'N' : every.at(f).type;
                            // Row and field together choose the value, so neighbouring rows get
                            // different ones: in row 7, MENGE takes number (7 + 1) % 13 = 8,
                            // "1..2", and DATUM number (7 + 3) % 5 = 0, "20240230".
                            odd[r][f] = values.value(t).at((r + f) % values.value(t).size()).left(every.at(f).width);
                            blank[r][f] = QByteArray();
                        }
                    }
                    OddTable(QStringLiteral("odd values, every type, two fields of a row"), folder, format, every, blank, odd, rows);
                }
            }
        }
        // the short fields: an odd pair in rows 1+2 and 8+9, BETRAG N10 ... N20
        for (int width = 10; width <= 20; ++width) {
          // NUMMER is written once with letters in front, as "RE-100", and once as bare digits,
          // "100", which look like a number in a text field.
          for (const QByteArray& number : {QByteArray("RE-%1"), QByteArray("%1")}) {
            const QList<Column> columns{{"DATUM", 'D', 8}, {"BETRAG", 'N', width, 4}, {"TYP", 'N', 11}, {"NUMMER", 'C', 20}};
            QList<Record> rows;
            for (int r = 0; r < 20; ++r)
                rows << Record{QDate(2024, 1, 1).addDays(r * 9).toString(QStringLiteral("yyyyMMdd")).toLatin1(),
                               QByteArray::number(r * 17.25 + 3, 'f', 4).right(width), QByteArray::number(r % 4 + 1),
                               QString::fromLatin1(number).arg(r % 2 ? 2024000 + r : 100 + r).toLatin1()};
            for (const QList<int>& pair : QList<QList<int>>{{0, 1}, {7, 8}}) {
                // 13 first values with 3 second ones, for 2 pairs, 2 forms of NUMMER, 11 widths
                // and 4 formats, make 6864 cases in this group.
                for (const QByteArray& a : values.value('N')) {
                    for (const QByteArray& b : {QByteArray("ca. 5"), QByteArray("12 EUR"), QByteArray("7abc")}) {
                        QList<Record> odd = rows;
                        QList<Record> blank = rows;
                        odd[pair.at(0)][1] = a;
                        odd[pair.at(1)][1] = b;
                        blank[pair.at(0)][1] = QByteArray();
                        blank[pair.at(1)][1] = QByteArray();
                        OddTable(QStringLiteral("odd values, short fields, pairs"), folder, format, columns, blank, odd, pair);
                    }
                }
            }
          }
        }
        // a count and an article; a name, a count and a town
        for (const QList<Column>& columns : {QList<Column>{{"ANZ", 'N', 5}, {"ARTIKEL", 'C', 10}},
                                             QList<Column>{{"NAME", 'C', 10}, {"ANZ", 'N', 4}, {"ORT", 'C', 10}}}) {
            // The count is the first field of one layout and the second of the other, and the odd
            // values go in by this index.
            const int anz = columns.first().name == "ANZ" ? 0 : 1;
            QList<Record> rows;
            for (int r = 0; r < 8; ++r) {
                Record record;
                for (const Column& c : columns)
                    record << (c.name == "ANZ" ? QByteArray::number(r + 2) : c.name == "ORT" ? QByteArray("Bonn") : "Artikel " + QByteArray::number(r + 1));
                rows << record;
            }
            for (const QList<int>& odds : QList<QList<int>>{{3, 4}, {3, 4, 5}, {0, 1}, {6, 7}, {2, 5}}) {
                for (const QList<QByteArray>& written : QList<QList<QByteArray>>{{"3 St", "5 St", "7 St"}, {"12abc", "7abc", "1abc"},
                                                                              {"ca 3", "ca 5", "ca 7"}, {"12ab", "7ab", "3ab"}}) {
                    QList<Record> odd = rows;
                    QList<Record> blank = rows;
                    // Each odd row takes the text of the same position, so a list of rows may not
                    // be longer than the three texts written.
                    for (int i = 0; i < odds.size(); ++i) {
                        // ANZ is 5 wide in one layout and 4 in the other, where "12abc" becomes
                        // "12ab", which is still no number.
                        odd[odds.at(i)][anz] = written.at(i).left(columns.at(anz).width);
                        blank[odds.at(i)][anz] = QByteArray();
                    }
                    OddTable(QStringLiteral("odd values, a count beside texts"), folder, format, columns, blank, odd, odds);
                }
            }
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString only;
    const QStringList args = app.arguments();
    // Arguments it does not know are passed over, and so is a --group with no name after it.
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QStringLiteral("--verbose"))
            g_verbose = true;
        else if (args.at(i) == QStringLiteral("--group") && i + 1 < args.size())
            only = args.at(++i);
    }
    QTemporaryDir dir;
    // The names of OddSweep's groups begin with "odd" and those of DamageSweep do not, so the
    // beginning decides which sweep runs. OddSweep does not get the filter: a longer name such as
    // "odd values, short" still runs all its groups.
    if (only.isEmpty() || only.startsWith(QStringLiteral("odd")))
        OddSweep(dir.path());
    if (!only.startsWith(QStringLiteral("odd")))
        DamageSweep(dir.path(), only);
    Counts total;
    std::printf("%-50s %7s %8s %7s %7s %5s %7s\n", "group", "cases", "refused", "right", "wrong", "lost", "unseen");
    for (const QString& name : g_order) {
        const Counts& c = g_counts.value(name);
        std::printf("%-50s %7d %8d %7d %7d %5d %7d\n", qPrintable(name), c.cases, c.refused, c.right, c.wrong, c.lost, c.unseen);
        total.cases += c.cases;
        total.refused += c.refused;
        total.right += c.right;
        total.wrong += c.wrong;
        total.lost += c.lost;
        total.unseen += c.unseen;
    }
    std::printf("%-50s %7d %8d %7d %7d %5d %7d\n", "all", total.cases, total.refused, total.right, total.wrong, total.lost, total.unseen);
    // The exit code does not depend on the counts; the result is the printed table.
    return 0;
}
