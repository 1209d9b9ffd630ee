// Import of 100,000 rows from delimited text and from a dBase table into a
// fresh program database, and of 200,000 vouchers into the cash book's
// table with its indexes; prints the median of five runs after a warm-up.
// "--fuzz SECONDS" instead feeds random files to the schema reader and writer.
// "--workbook FILE" reads a workbook as the import assistant's "Laden" does
// and prints how long the windows did not answer meanwhile.
// "--peak ROWS" imports that many vouchers with long notes from a dBase IV
// table with its memo file and prints the program's memory before, at its
// peak and after, and how long the fields and the rows took; "--peak ROWS
// CHARS" gives every voucher a note of CHARS characters instead, and
// compares every note stored with the one written; "--peak ROWS CHARS
// --same" writes one such note that every voucher names (a damaged memo
// file, refused by the limit of the helper's answer).
// "--text-export ROWS" writes that many vouchers with notes of 120-300
// words into the cash book, exports them with the program's text export,
// imports the file back into a fresh database, checks every row and note
// and prints the reading helper's peak memory and the times.
// "--text-rows ROWS" imports that many vouchers from delimited text and
// prints the reading helper's peak memory; "--dbase-rows ROWS" from a dBase
// table (one run each, for a profiler); "--shell-rows ROWS" SQLite's shell
// importing that many vouchers from the text file, as the baseline does.
// "--session IMPORTS ROWS [THREADS]" imports that many vouchers from
// delimited text into one database again and again in one process, as a
// session of the program does, with THREADS threads at once between two
// imports (as the program's lists make their rows), and prints the resident
// memory before and after each, with what the C library holds in its pools.
// The vouchers are imported by turns with SQLite's own shell importing the
// same rows from the text file with the same page cache (sqlite3 must be
// on the path).

#include "exchange/SchemaFile.h"
#include "exchange/SchemaRun.h"
#include "exchange/SourceReader.h"
#include "exchange/SourceTypes.h"
#include "exchange/ImportSource.h"
#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/schema/Schema.h"
#include "services/export/ExportSource.h"
#include "services/export/ExportTargets.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QWidget>

#include <shapefil.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <latch>
#include <thread>
#include <vector>

#include <sys/resource.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace exchange;

namespace {

constexpr int Rows = 100000;

int argc_ = 0;
char** argv_ = nullptr;

void WriteText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("Titel;Nummer\r\n");
    for (int i = 0; i < Rows; ++i)
        file.write(QStringLiteral("Titel Nummer %1;%1\r\n").arg(i).toUtf8());
}

void WriteDbase(const QString& path)
{
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/3");
    DBFAddField(h, "TITEL", FTString, 40, 0);
    DBFAddField(h, "NUMMER", FTInteger, 9, 0);
    for (int i = 0; i < Rows; ++i) {
        DBFWriteStringAttribute(h, i, 0, QStringLiteral("Titel Nummer %1").arg(i).toLatin1().constData());
        DBFWriteIntegerAttribute(h, i, 1, i);
    }
    DBFClose(h);
}

// The vouchers of twenty years: dates, amounts, counterparts and subjects
// spread over the cash book's indexes as a household's are.
constexpr int Vouchers = 200000;

struct Voucher {
    QString date;      // ISO
    QString amount;    // plain, as exports write it
    int type;
    QString number, party, subject;
};

Voucher VoucherAt(QRandomGenerator& random, int i)
{
    const QDate day = QDate(2006, 1, 1).addDays(random.bounded(7300));
    const int cents = random.bounded(1, 250000);
    const int type = random.bounded(4) == 0 ? 1 : 0;
    return {day.toString(Qt::ISODate), QString::number((type ? cents : -cents) / 100.0, 'f', 2), type,
            QStringLiteral("B-%1").arg(i), QStringLiteral("Partner %1").arg(random.bounded(3000)),
            QStringLiteral("Betreff %1").arg(random.bounded(800))};
}

void WriteVoucherText(const QString& path, int rows = Vouchers)
{
    QRandomGenerator random(20261216);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("Belegdatum;Betrag;BelegTyp;BelegNummer;VonAn;Betreff\r\n");
    for (int i = 0; i < rows; ++i) {
        const Voucher v = VoucherAt(random, i);
        file.write(QStringLiteral("%1;%2;%3;%4;%5;%6\r\n").arg(v.date, v.amount).arg(v.type).arg(v.number, v.party, v.subject).toUtf8());
    }
}

void WriteVoucherDbase(const QString& path, int rows = Vouchers)
{
    QRandomGenerator random(20261216);
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/3");
    DBFAddNativeFieldType(h, "DATUM", 'D', 8, 0);
    DBFAddField(h, "BETRAG", FTDouble, 12, 2);
    DBFAddField(h, "TYP", FTInteger, 2, 0);
    DBFAddField(h, "NUMMER", FTString, 20, 0);
    DBFAddField(h, "VONAN", FTString, 50, 0);
    DBFAddField(h, "BETREFF", FTString, 50, 0);
    for (int i = 0; i < rows; ++i) {
        const Voucher v = VoucherAt(random, i);
        QByteArray day = QString(v.date).remove(QLatin1Char('-')).toLatin1();   // the field's eight digits
        DBFWriteAttributeDirectly(h, i, 0, day.data());
        DBFWriteDoubleAttribute(h, i, 1, v.amount.toDouble());
        DBFWriteIntegerAttribute(h, i, 2, v.type);
        DBFWriteStringAttribute(h, i, 3, v.number.toLatin1().constData());
        DBFWriteStringAttribute(h, i, 4, v.party.toLatin1().constData());
        DBFWriteStringAttribute(h, i, 5, v.subject.toLatin1().constData());
    }
    DBFClose(h);
}

double Median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

double Measure(const QTemporaryDir& dir, const QString& type, const QString& table, const QString& target = QStringLiteral("tblTitel"),
               const QList<FieldPair>& fields = {FieldPair(QStringLiteral("Titel"), QStringLiteral("Titel"))})
{
    const QString schema = dir.filePath(table + QStringLiteral(".scm"));
    SaveSchemaTable(schema, {dir.filePath(QStringLiteral("src")), type}, target, QStringLiteral("Adressen"), table, fields);
    QList<double> times;
    for (int run = 0; run < 6; ++run) {
        const QString dbPath = dir.filePath(QStringLiteral("run%1-%2.mdb").arg(table).arg(run));
        QFile::copy(dir.filePath(QStringLiteral("base.mdb")), dbPath);
        const db::Database target = db::OpenDatabase(dbPath);
        QElapsedTimer timer;
        timer.start();
        const RunResult result = RunSchemaImport(target, schema, false);
        const double ms = double(timer.elapsed());
        if (!result.done)
            std::fprintf(stderr, "%s\n", qPrintable(result.message));
        else if (result.rejectedRows > 0)
            std::fprintf(stderr, "%lld rows refused: %s\n", result.rejectedRows, qPrintable(result.protocol.left(400)));
        if (run > 0)
            times << ms;
    }
    return Median(times);
}

// The vouchers' columns in the text file and in the cash book's table.
const QStringList VoucherColumns{"Belegdatum", "Betrag", "BelegTyp", "BelegNummer", "VonAn", "Betreff"};

// SQLite's shell importing the text file into a temporary table, then into
// the cash book's table in one statement, with the import's page cache and
// the program's foreign keys; milliseconds, or -1 when it failed.
double ShellImport(const QString& dbPath, const QString& csv)
{
    const QString columns = VoucherColumns.join(QLatin1Char(','));
    const QString script = QStringLiteral(
        "PRAGMA foreign_keys=ON;\nPRAGMA cache_size=-32768;\n.mode csv\n.separator \";\"\n"
        "CREATE TEMP TABLE quelle(%1);\n.import --skip 1 '%2' quelle\n"
        "BEGIN;\nINSERT INTO tblBeleg(%1) SELECT %1 FROM quelle;\nCOMMIT;\n").arg(columns, csv);
    QProcess shell;
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), dbPath});
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    const double ms = double(timer.elapsed());
    if (shell.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3: %s\n", shell.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

// The program's import of the vouchers and the shell's of the same rows,
// by turns: a warm-up of each, then five of each; the medians.
std::pair<double, double> VouchersByTurns(const QTemporaryDir& dir, const QString& type, const QString& table,
                                          const QStringList& sourceFields)
{
    QList<FieldPair> fields;
    for (int i = 0; i < VoucherColumns.size(); ++i)
        fields << FieldPair(VoucherColumns.at(i), sourceFields.at(i));
    const QString schema = dir.filePath(table + QStringLiteral(".scm"));
    SaveSchemaTable(schema, {dir.filePath(QStringLiteral("src")), type}, QStringLiteral("tblBeleg"), QStringLiteral("Haushaltsbuch"),
                    table, fields);
    QList<double> program, shell;
    for (int run = 0; run < 6; ++run) {
        const QString ours = dir.filePath(QStringLiteral("turn%1-%2.mdb").arg(table).arg(run));
        const QString theirs = dir.filePath(QStringLiteral("shell%1-%2.mdb").arg(table).arg(run));
        QFile::copy(dir.filePath(QStringLiteral("base.mdb")), ours);
        QFile::copy(dir.filePath(QStringLiteral("base.mdb")), theirs);
        double ms = 0;
        {
            const db::Database target = db::OpenDatabase(ours);
            QElapsedTimer timer;
            timer.start();
            const RunResult result = RunSchemaImport(target, schema, false);
            ms = double(timer.elapsed());
            if (!result.done || result.rejectedRows > 0)
                std::fprintf(stderr, "%s %s\n", qPrintable(result.message), qPrintable(result.protocol.left(400)));
        }
        const double baseline = ShellImport(theirs, dir.filePath(QStringLiteral("src/belege.csv")));
        if (run > 0) {
            program << ms;
            shell << baseline;
        }
        QFile::remove(ours);
        QFile::remove(theirs);
    }
    return {Median(program), Median(shell)};
}

// Resident memory of this process now, and its peak so far, in MB.
double ResidentMegabytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// A dBase IV table of vouchers with notes of 120 to 300 words in its memo
// file, as the program's export writes them; with noteChars, notes of that
// many characters, or (sameNote) one such note that every record names.
// The hash of each note goes to hashes, 20 bytes a row.
void WriteNotedVouchers(const QString& folder, int rows, int noteChars = 0, QByteArray* hashes = nullptr, bool sameNote = false)
{
    QRandomGenerator random(20261215);
    const QList<std::pair<QByteArray, int>> fields{{"DATUM", 8}, {"BETRAG", 12}, {"NUMMER", 20}, {"BETREFF", 50}, {"NOTIZEN", 10}};
    const QByteArray types("DNCCM");
    int recordSize = 1;
    QByteArray head(32, '\0');
    head[0] = char(0x8B);
    QByteArray descriptors;
    for (int i = 0; i < fields.size(); ++i) {
        QByteArray d(32, '\0');
        d.replace(0, fields.at(i).first.size(), fields.at(i).first);
        d[11] = types.at(i);
        d[16] = char(fields.at(i).second);
        d[17] = char(types.at(i) == 'N' ? 2 : 0);
        descriptors += d;
        recordSize += fields.at(i).second;
    }
    const int headerSize = 32 + int(descriptors.size()) + 1;
    qToLittleEndian<quint32>(quint32(rows), head.data() + 4);
    qToLittleEndian<quint16>(quint16(headerSize), head.data() + 8);
    qToLittleEndian<quint16>(quint16(recordSize), head.data() + 10);
    QFile dbf(folder + QStringLiteral("/notiert.dbf"));
    QFile dbt(folder + QStringLiteral("/notiert.dbt"));
    dbf.open(QIODevice::WriteOnly);
    dbt.open(QIODevice::WriteOnly);
    dbf.write(head + descriptors + '\r');
    dbt.write(QByteArray(512, '\0'));
    quint32 block = 1;
    const QList<QByteArray> words{"Rechnung", "Garantie", "bezahlt", "Überweisung", "Kassenbon", "Quittung", "Händler", "Lieferung",
                                  "Rückgabe", "Notiz", "Kontoauszug", "März", "Größe", "Zahlung", "Wohnung", "Versicherung"};
    for (int r = 0; r < rows; ++r) {
        if (sameNote && r > 0) {
            if (hashes)
                *hashes += hashes->left(20);
            QByteArray record(" ");
            record += QByteArray("20240229") + QByteArray("1.00").rightJustified(12, ' ');
            record += QByteArray("B-" + QByteArray::number(r)).leftJustified(20, ' ') + QByteArray("Betreff").leftJustified(50, ' ');
            record += QByteArray("1").rightJustified(10, ' ');
            dbf.write(record);
            continue;
        }
        QByteArray text;
        const int count = random.bounded(120, 301);
        for (int w = 0; noteChars > 0 ? text.size() < noteChars : w < count; ++w)
            text += QString::fromUtf8(words.at(random.bounded(words.size()))).toLatin1() + ' ';
        if (noteChars > 0)
            text.truncate(noteChars - 1), text += '.';
        if (hashes)
            *hashes += QCryptographicHash::hash(QString::fromLatin1(text).toUtf8(), QCryptographicHash::Sha1);
        QByteArray memo("\xFF\xFF\x08\x00", 4);
        memo += QByteArray(4, '\0');
        qToLittleEndian<quint32>(quint32(text.size() + 8), memo.data() + 4);
        memo += text;
        memo += QByteArray((512 - memo.size() % 512) % 512, '\0');
        dbt.write(memo);
        const QByteArray day = QDate(2006, 1, 1).addDays(random.bounded(7300)).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        QByteArray record(" ");
        record += day;
        record += QByteArray::number(random.bounded(1, 250000) / 100.0, 'f', 2).rightJustified(12, ' ');
        record += QByteArray("B-" + QByteArray::number(r)).leftJustified(20, ' ');
        record += QByteArray("Betreff " + QByteArray::number(random.bounded(800))).leftJustified(50, ' ');
        record += QByteArray::number(block).rightJustified(10, ' ');
        dbf.write(record);
        block += quint32(memo.size() / 512);
    }
    dbf.write("\x1A");
    dbt.seek(0);
    QByteArray memoHead(512, '\0');
    qToLittleEndian<quint32>(block, memoHead.data());
    qToLittleEndian<quint16>(512, memoHead.data() + 20);
    dbt.write(memoHead);
}

int Peak(int rows, int noteChars, bool sameNote)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("src")));
    schema::CreateDatabaseFromSteps(dir.filePath(QStringLiteral("base.mdb")), schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)));
    QByteArray hashes;
    WriteNotedVouchers(dir.filePath(QStringLiteral("src")), rows, noteChars, &hashes, sameNote);
    const double bytes = double(QFileInfo(dir.filePath(QStringLiteral("src/notiert.dbf"))).size()
                                + QFileInfo(dir.filePath(QStringLiteral("src/notiert.dbt"))).size());
    const db::Database target = db::OpenDatabase(dir.filePath(QStringLiteral("base.mdb")));
    const double before = ResidentMegabytes("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    {
        const auto source = OpenImportSource(QStringLiteral("Dbase IV;"), dir.filePath(QStringLiteral("src")));
        source->Fields(QStringLiteral("notiert.dbf"));
    }
    const double fields = double(timer.elapsed());
    const QString schema = dir.filePath(QStringLiteral("notiert.scm"));
    SaveSchemaTable(schema, {dir.filePath(QStringLiteral("src")), QStringLiteral("Dbase IV;")}, QStringLiteral("tblBeleg"),
                    QStringLiteral("Haushaltsbuch"), QStringLiteral("notiert.dbf"),
                    {FieldPair("Belegdatum", "DATUM"), FieldPair("Betrag", "BETRAG"), FieldPair("BelegNummer", "NUMMER"),
                     FieldPair("Betreff", "BETREFF"), FieldPair("Notizen", "NOTIZEN")});
    timer.restart();
    const RunResult result = RunSchemaImport(target, schema, false);
    const double imported = double(timer.elapsed());
    const double peak = ResidentMegabytes("VmHWM:");
    const double after = ResidentMegabytes("VmRSS:");
    // Every note as it was written (read after the figures are taken).
    qint64 equal = 0;
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(target.handle(), "SELECT BelegNummer, Notizen FROM tblBeleg WHERE BelegNummer LIKE 'B-%'", -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            bool ok = false;
            const int r = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).mid(2).toInt(&ok);
            const QByteArray note(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), sqlite3_column_bytes(stmt, 1));
            if (ok && r >= 0 && r < rows && hashes.mid(20 * r, 20) == QCryptographicHash::hash(note, QCryptographicHash::Sha1))
                ++equal;
        }
        sqlite3_finalize(stmt);
    }
    if (!result.done || result.rejectedRows > 0 || equal != rows)
        std::fprintf(stderr, "%s %s\n", qPrintable(result.message), qPrintable(result.protocol.left(400)));
    std::printf("%d vouchers with notes%s (%.1f MB of table and memo file): fields in %.0f ms, rows in %.0f ms; "
                "resident %.1f MB before, peak %.1f MB, %.1f MB after; %lld of %d notes equal\n",
                rows, noteChars > 0 ? qPrintable(QStringLiteral(" of %1 characters").arg(noteChars)) : "", bytes / (1024 * 1024),
                fields, imported, before, peak, after, equal, rows);
    return result.done && equal == rows ? 0 : 1;
}

// The largest resident memory of a child process that has ended (the
// reading helpers), in MB.
double ChildPeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// tblBeleg's fields but the key.
const QStringList VoucherFields{"BelegTyp", "Betrag", "Belegdatum", "BelegNummer", "VonAn", "Betreff", "KontoID", "EinnahmenartID",
                                "AusgabenartID", "Notizen", "OrdnerArchiv", "Verwahrungsort", "PfadZumBild", "PfadZurWav"};

// Imports the text file table of folder into tblBeleg of a fresh database
// at path; prints how long it took and the helper's peak.
bool ImportVoucherText(const QString& dir, const QString& folder, const QString& table, const QStringList& sourceFields,
                       const QString& path)
{
    schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)));
    const QString schema = dir + QStringLiteral("/zurueck.scm");
    QList<FieldPair> pairs;
    for (int i = 0; i < sourceFields.size(); ++i)
        pairs << FieldPair(VoucherFields.at(i), sourceFields.at(i));
    SaveSchemaTable(schema, {folder, QStringLiteral("Text;")}, QStringLiteral("tblBeleg"), QStringLiteral("Haushaltsbuch"), table, pairs);
    const db::Database target = db::OpenDatabase(path);
    QElapsedTimer timer;
    timer.start();
    // the field list, as choosing the table in the window asks for it
    OpenImportSource(QStringLiteral("Text;"), folder)->Fields(table);
    std::printf("%s: the field list in %lld ms\n", qPrintable(table), timer.elapsed());
    timer.restart();
    const RunResult result = RunSchemaImport(target, schema, false);
    const double imported = double(timer.elapsed());
    const double bytes = double(QFileInfo(folder + QLatin1Char('/') + table).size());
    std::printf("%s (%.1f MB) imported in %.0f ms; the reading helper's peak %.1f MB; the program's peak %.1f MB\n",
                qPrintable(table), bytes / (1024 * 1024), imported, ChildPeakMegabytes(), ResidentMegabytes("VmHWM:"));
    if (!result.done || result.rejectedRows > 0 || result.protocol.contains(QStringLiteral("Fehler")))
        std::fprintf(stderr, "%s %s\n", qPrintable(result.message), qPrintable(result.protocol.left(600)));
    return result.done;
}

int TextExport(int rows)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("export"));
    QDir().mkpath(folder);
    const QString from = dir.filePath(QStringLiteral("hin.mdb"));
    schema::CreateDatabaseFromSteps(from, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)));
    {
        const db::Database db = db::OpenDatabase(from);
        db.Execute(QStringLiteral("DELETE FROM tblBeleg"));
        db.Execute(QStringLiteral("BEGIN"));
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db.handle(),
                           "INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, BelegNummer, VonAn, Betreff, KontoID, AusgabenartID, "
                           "Notizen, Verwahrungsort) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
                           -1, &insert, nullptr);
        QRandomGenerator random(20261216);
        const QList<QByteArray> words{"Rechnung", "Garantie", "bezahlt", "Überweisung", "Kassenbon", "Quittung", "Händler",
                                      "\"Lieferung\"", "Rückgabe,", "Notiz;", "Kontoauszug", "März", "Größe", "Zahlung\r\n",
                                      "Wohnung", "Versicherung"};
        for (int r = 0; r < rows; ++r) {
            const Voucher v = VoucherAt(random, r);
            QByteArray text;
            for (int w = random.bounded(120, 301); w > 0; --w)
                text += words.at(random.bounded(words.size())) + ' ';
            const QByteArray date = v.date.toUtf8(), number = v.number.toUtf8(), party = v.party.toUtf8(), subject = v.subject.toUtf8();
            sqlite3_bind_int(insert, 1, v.type);
            sqlite3_bind_double(insert, 2, v.amount.toDouble());
            sqlite3_bind_text(insert, 3, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, number.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 5, party.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 6, subject.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 7, 1 + r % 4);
            sqlite3_bind_int(insert, 8, 1 + r % 7);
            sqlite3_bind_text(insert, 9, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 10, r % 2 ? "Ordner" : "Schublade", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        db.Execute(QStringLiteral("COMMIT"));
        exporting::Target target{exporting::Text, folder + QStringLiteral("/belege.txt"), QStringLiteral("belege")};
        const db::Recordset all = db.OpenRecordset(QStringLiteral("tblBeleg"), db::dbOpenDynaset);
        QElapsedTimer timer;
        timer.start();
        exporting::WriteTarget(target, exporting::RowsOf(db, all, false), [](const QString&) { return true; });
        std::printf("%d vouchers with notes exported as text in %lld ms\n", rows, timer.elapsed());
    }
    const QString back = dir.filePath(QStringLiteral("zurueck.mdb"));
    if (!ImportVoucherText(dir.path(), folder, QStringLiteral("belege.txt"), VoucherFields, back))
        return 1;
    // every row and note equal, in the order of the keys
    const db::Database db = db::OpenDatabase(back);
    db.Execute(QStringLiteral("ATTACH DATABASE '%1' AS hin").arg(QString(from).replace(QLatin1Char('\''), QStringLiteral("''"))));
    const QString columns = VoucherFields.join(QLatin1Char(','));
    const qint64 count = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM main.tblBeleg"), db::dbOpenSnapshot).value(0).toLongLong();
    const qint64 unequal = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM (SELECT ROW_NUMBER() OVER (ORDER BY BelegID) AS n, %1 "
                                                           "FROM main.tblBeleg EXCEPT SELECT ROW_NUMBER() OVER (ORDER BY BelegID) AS n, %1 "
                                                           "FROM hin.tblBeleg)").arg(columns),
                                            db::dbOpenSnapshot).value(0).toLongLong();
    std::printf("%lld of %d rows back, %lld unequal\n", count, rows, unequal);
    return count == rows && unequal == 0 ? 0 : 1;
}

int TextRows(int rows)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("src"));
    QDir().mkpath(folder);
    WriteVoucherText(folder + QStringLiteral("/belege.csv"), rows);
    return ImportVoucherText(dir.path(), folder, QStringLiteral("belege.csv"),
                             {"BelegTyp", "Betrag", "Belegdatum", "BelegNummer", "VonAn", "Betreff"}, dir.filePath(QStringLiteral("zurueck.mdb")))
               ? 0 : 1;
}

// SQLite's shell importing that many vouchers from the text file into the
// cash book's table of a fresh program database, as the by-turns baseline
// does (one run, for a profiler: run it under callgrind with
// --trace-children=yes and count the sqlite3 process).
int ShellRows(int rows)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("belege.csv"));
    WriteVoucherText(csv, rows);
    const QString path = dir.filePath(QStringLiteral("shell.mdb"));
    schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)));
    const double ms = ShellImport(path, csv);
    std::printf("belege.csv (%d rows) imported by sqlite3 in %.0f ms\n", rows, ms);
    return ms < 0 ? 1 : 0;
}

// The C library's pools: how many (malloc_info's heaps), and the bytes in
// use and free in them, in MB; "" where the C library tells none of it.
QString Pools()
{
#if defined(__GLIBC__)
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    if (!stream)
        return {};
    malloc_info(0, stream);
    std::fclose(stream);
    const int heaps = QByteArray(text, qsizetype(size)).count("<heap nr=");
    std::free(text);
    const struct mallinfo2 info = mallinfo2();
    return QStringLiteral("; %1 pools, %2 MB in use, %3 MB free")
        .arg(heaps)
        .arg(double(info.uordblks) / (1024 * 1024), 0, 'f', 1)
        .arg(double(info.fordblks) / (1024 * 1024), 0, 'f', 1);
#else
    return {};
#endif
}

// Threads that start at once, take a little memory and end.
void ThreadsAtOnce(int count)
{
    std::latch started(count);
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t)
        threads.emplace_back([&started] {
            const QByteArray some(4096, 'x');
            started.arrive_and_wait();
        });
    for (std::thread& thread : threads)
        thread.join();
}

int Session(int imports, int rows, int threads)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("src"));
    QDir().mkpath(folder);
    WriteVoucherText(folder + QStringLiteral("/belege.csv"), rows);
    const QString path = dir.filePath(QStringLiteral("sitzung.mdb"));
    schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)));
    const QString schema = dir.filePath(QStringLiteral("sitzung.scm"));
    QList<FieldPair> pairs;
    for (const QString& column : VoucherColumns)
        pairs << FieldPair(column, column);
    SaveSchemaTable(schema, {folder, QStringLiteral("Text;")}, QStringLiteral("tblBeleg"), QStringLiteral("Haushaltsbuch"),
                    QStringLiteral("belege.csv"), pairs);
    const db::Database target = db::OpenDatabase(path);
    const double idle = ResidentMegabytes("VmRSS:");
    std::printf("%d imports of %d vouchers in one session, %d threads at once between two; resident before: %.1f MB%s\n", imports,
                rows, threads, idle, qPrintable(Pools()));
    std::fflush(stdout);
    double first = 0;
    for (int i = 1; i <= imports; ++i) {
        if (i > 1 && threads > 0)
            ThreadsAtOnce(threads);
        QElapsedTimer timer;
        timer.start();
        const RunResult result = RunSchemaImport(target, schema, false);
        const double resident = ResidentMegabytes("VmRSS:");
        if (i == 1)
            first = resident;
        std::printf("import %d in %lld ms: resident %.1f MB (%+.1f MB on the idle before the first, %+.1f MB on the first)%s\n", i,
                    timer.elapsed(), resident, resident - idle, resident - first, qPrintable(Pools()));
        std::fflush(stdout);
        if (!result.done || result.rejectedRows > 0) {
            std::fprintf(stderr, "%s %s\n", qPrintable(result.message), qPrintable(result.protocol.left(400)));
            return 1;
        }
    }
    return 0;
}

int DbaseRows(int rows)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("src"));
    QDir().mkpath(folder);
    WriteVoucherDbase(folder + QStringLiteral("/belege.dbf"), rows);
    const QString path = dir.filePath(QStringLiteral("zurueck.mdb"));
    schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)));
    const QString schema = dir.filePath(QStringLiteral("zurueck.scm"));
    SaveSchemaTable(schema, {folder, QStringLiteral("Dbase IV;")}, QStringLiteral("tblBeleg"), QStringLiteral("Haushaltsbuch"),
                    QStringLiteral("belege.dbf"),
                    {FieldPair("Belegdatum", "DATUM"), FieldPair("Betrag", "BETRAG"), FieldPair("BelegTyp", "TYP"),
                     FieldPair("BelegNummer", "NUMMER"), FieldPair("VonAn", "VONAN"), FieldPair("Betreff", "BETREFF")});
    const db::Database target = db::OpenDatabase(path);
    QElapsedTimer timer;
    timer.start();
    const RunResult result = RunSchemaImport(target, schema, false);
    std::printf("belege.dbf (%d rows) imported in %lld ms\n", rows, timer.elapsed());
    if (!result.done || result.rejectedRows > 0)
        std::fprintf(stderr, "%s %s\n", qPrintable(result.message), qPrintable(result.protocol.left(600)));
    return result.done && result.rejectedRows == 0 ? 0 : 1;
}

// Random INI-like files through the schema reader and writer for the given
// seconds; a crash ends the process, so finishing at all is the result.
int Fuzz(int seconds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.scm"));
    QRandomGenerator random(20261213);
    const char pool[] = "[]= \r\n;\"\t(*)aZ\x80\xe4\xff\0VelundaSchemaHeaderSourceDB";
    QElapsedTimer timer;
    timer.start();
    qint64 files = 0;
    while (timer.elapsed() < seconds * 1000LL) {
        QByteArray bytes;
        const int size = random.bounded(4000);
        for (int i = 0; i < size; ++i)
            bytes += pool[random.bounded(int(sizeof pool))];
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        ReadSchemaHeader(path);
        const QList<SchemaSection> sections = ReadSchemaSections(path);
        const QString name = sections.isEmpty() ? QStringLiteral("t") : sections.first().targetTable;
        SaveSchemaTable(path, {QString::fromLatin1(bytes.left(20)), QStringLiteral("Text;")}, name, QStringLiteral("m"),
                        QStringLiteral("s"), {FieldPair(QStringLiteral("a"), QString::fromLatin1(bytes.mid(20, 10)))});
        ReadSchemaSections(path);
        ++files;
    }
    std::printf("fuzzed %lld schema files in %d s without a crash\n", files, seconds);
    return 0;
}

// The workbook read as "Laden" reads it (beside the windows, with the
// progress window), its tables and first table's fields listed, the source
// read before let go; five runs after a warm-up. A timer of the windows'
// thread ticks every 10 ms meanwhile: the longest gap between its ticks is
// the longest time the windows did not answer.
int WorkbookStall(const QString& path)
{
    QApplication app(argc_, argv_);
    QWidget window;
    window.resize(400, 300);
    window.show();
    const SourceReadingWindow reading(&window);
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = qMax(longest, now - last);
        last = now;
    });
    std::unique_ptr<ImportSource> kept;
    QList<double> stalls, reads;
    for (int run = 0; run < 6; ++run) {
        QCoreApplication::processEvents();
        clock.start();
        last = 0;
        longest = 0;
        tick.start();
        try {
            std::unique_ptr<ImportSource> source = OpenImportSource(ExcelFileType, path);
            const QStringList tables = source->Tables();
            source->Fields(tables.value(0));
            kept = std::move(source);
        } catch (const AppError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.text()));
            return 1;
        }
        const qint64 read = clock.elapsed();
        longest = qMax(longest, read - last);
        tick.stop();
        std::printf("run %d: read in %lld ms, windows silent for at most %lld ms\n", run, read, longest);
        std::fflush(stdout);
        if (run > 0) {
            stalls << double(longest);
            reads << double(read);
        }
    }
    std::printf("workbook read in median %.0f ms; windows silent for at most median %.0f ms\n", Median(reads), Median(stalls));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--workbook") {
        argc_ = argc;
        argv_ = argv;
        return WorkbookStall(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--fuzz")
        return Fuzz(QByteArray(argv[2]).toInt());
    if ((argc == 3 || argc == 4 || argc == 5) && QByteArray(argv[1]) == "--peak")
        return Peak(QByteArray(argv[2]).toInt(), argc >= 4 ? QByteArray(argv[3]).toInt() : 0, argc == 5 && QByteArray(argv[4]) == "--same");
    if (argc == 3 && QByteArray(argv[1]) == "--text-export")
        return TextExport(QByteArray(argv[2]).toInt());
    if (argc == 3 && QByteArray(argv[1]) == "--text-rows")
        return TextRows(QByteArray(argv[2]).toInt());
    if ((argc == 4 || argc == 5) && QByteArray(argv[1]) == "--session")
        return Session(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt(), argc == 5 ? QByteArray(argv[4]).toInt() : 0);
    if (argc == 3 && QByteArray(argv[1]) == "--dbase-rows")
        return DbaseRows(QByteArray(argv[2]).toInt());
    if (argc == 3 && QByteArray(argv[1]) == "--shell-rows")
        return ShellRows(QByteArray(argv[2]).toInt());
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("src")));
    schema::CreateDatabaseFromSteps(dir.filePath(QStringLiteral("base.mdb")), schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)));
    if (!(argc == 2 && QByteArray(argv[1]) == "--vouchers-only")) {
        WriteText(dir.filePath(QStringLiteral("src/titel.csv")));
        WriteDbase(dir.filePath(QStringLiteral("src/titel.dbf")));
        std::printf("import of %d rows, CSV:   median %.0f ms\n", Rows, Measure(dir, QStringLiteral("Text;"), QStringLiteral("titel.csv")));
        std::printf("import of %d rows, dBase: median %.0f ms\n", Rows, Measure(dir, QStringLiteral("Dbase IV;"), QStringLiteral("titel.dbf")));
    }
    WriteVoucherText(dir.filePath(QStringLiteral("src/belege.csv")));
    WriteVoucherDbase(dir.filePath(QStringLiteral("src/belege.dbf")));
    for (const auto& [type, table, fields] :
         {std::tuple{QStringLiteral("Text;"), QStringLiteral("belege.csv"), VoucherColumns},
          std::tuple{QStringLiteral("Dbase IV;"), QStringLiteral("belege.dbf"),
                     QStringList{"DATUM", "BETRAG", "TYP", "NUMMER", "VONAN", "BETREFF"}}}) {
        const auto [program, shell] = VouchersByTurns(dir, type, table, fields);
        std::printf("import of %d vouchers (indexed) from %s: median %.0f ms; sqlite3 shell from the text: median %.0f ms (%.2f x)\n",
                    Vouchers, qPrintable(table), program, shell, program / shell);
    }
    return 0;
}
