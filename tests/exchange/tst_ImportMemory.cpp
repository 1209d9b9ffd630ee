// What an import holds of its rows: the program's memory at the peak of a
// run and after it, measured in a child process of this test program, so
// that nothing the tests before left behind counts; rows over the limits of
// the helper's answer and of the queue between the helper and the database.

#include "ExchangeFixture.h"
#include "BoundedChild.h"
#include "ProcessorClock.h"
#include "SourceFiles.h"
#include "Suites.h"

#include "exchange/SchemaFile.h"
#include "exchange/SchemaRun.h"
#include "exchange/SourceTypes.h"
#include "exchange/TargetWriter.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <latch>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace exchange;

namespace {

// Resident memory of this process now (VmRSS) or at its peak (VmHWM), in KB.
qint64 ResidentKilobytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// The note of a row: words with umlauts (Windows-1252), that many characters.
QByteArray NoteOf(int row, int chars)
{
    static const QByteArray words = QByteArray("\xc4pfel f\xfcr die K\xfc" "che; Rechnung bezahlt, Gr\xf6\xdf" "e M\xe4rz; ");
    QByteArray note = "Notiz " + QByteArray::number(row) + ": ";
    note.reserve(chars);
    while (note.size() < chars)
        note += words;
    note.truncate(chars);
    return note;
}

// A dBase IV table "notizen.dbf" with its memo file: a row for each entry
// of chars, fields TITEL ("Posten 1", …) and NOTIZ (NoteOf the row, of that
// many characters), in code page 1252; written as it goes.
void WriteNotes(const QString& folder, const QList<int>& chars)
{
    QFile dbf(folder + QStringLiteral("/notizen.dbf"));
    QFile dbt(folder + QStringLiteral("/notizen.dbt"));
    if (!dbf.open(QIODevice::WriteOnly) || !dbt.open(QIODevice::WriteOnly))
        return;
    const int recordSize = 1 + 20 + 10;
    const int headerSize = 32 + 2 * 32 + 1;
    QByteArray head(32, '\0');
    head[0] = char(0x8B);
    head[1] = char(124), head[2] = 3, head[3] = 1;
    qToLittleEndian<quint32>(quint32(chars.size()), head.data() + 4);
    qToLittleEndian<quint16>(quint16(headerSize), head.data() + 8);
    qToLittleEndian<quint16>(quint16(recordSize), head.data() + 10);
    head[29] = 0x03;
    QByteArray titel(32, '\0'), notiz(32, '\0');
    titel.replace(0, 5, "TITEL");
    titel[11] = 'C';
    titel[16] = 20;
    notiz.replace(0, 5, "NOTIZ");
    notiz[11] = 'M';
    notiz[16] = 10;
    dbf.write(head + titel + notiz + '\r');
    dbt.write(QByteArray(512, '\0'));
    quint32 block = 1;
    for (int r = 0; r < chars.size(); ++r) {
        const QByteArray note = NoteOf(r + 1, chars.at(r));
        QByteArray memo("\xFF\xFF\x08\x00", 4);
        memo += QByteArray(4, '\0');
        qToLittleEndian<quint32>(quint32(note.size() + 8), memo.data() + 4);
        dbt.write(memo);
        dbt.write(note);
        const qint64 written = memo.size() + note.size();
        dbt.write(QByteArray((512 - written % 512) % 512, '\0'));
        dbf.write(' ' + QByteArray("Posten " + QByteArray::number(r + 1)).leftJustified(20, ' ')
                  + QByteArray::number(block).rightJustified(10, ' '));
        block += quint32((written + 511) / 512);
    }
    dbf.write("\x1A");
    QByteArray memoHead(512, '\0');
    qToLittleEndian<quint32>(block, memoHead.data());
    qToLittleEndian<quint16>(512, memoHead.data() + 20);
    dbt.seek(0);
    dbt.write(memoHead);
}

// The program database's table the notes go to, and the schema that takes them there.
void PrepareNotesImport(const ExchangeFixture& fx)
{
    fx.database().Execute(QStringLiteral("CREATE TABLE tblNotizen (Titel TEXT(20), Notiz MEMO TEXT)"));
    QFile::remove(fx.schemaPath());
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("Dbase IV;")}, QStringLiteral("tblNotizen"),
                            QStringLiteral("Test"), QStringLiteral("notizen.dbf"),
                            {FieldPair(QStringLiteral("Titel"), QStringLiteral("TITEL")),
                             FieldPair(QStringLiteral("Notiz"), QStringLiteral("NOTIZ"))}));
}

// The rows of tblNotizen whose note is not the one written (read one at a
// time), and how many rows there are.
QPair<QStringList, qint64> NotesNotAsWritten(const ExchangeFixture& fx, const QList<int>& chars)
{
    QStringList wrong;
    qint64 rows = 0;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(fx.dbPath()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT Titel, Notiz FROM tblNotizen", -1, &stmt, nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        const QString title = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        const int row = title.section(QLatin1Char(' '), 1).toInt();
        const QByteArray stored(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), sqlite3_column_bytes(stmt, 1));
        const QByteArray written = row >= 1 && row <= chars.size() ? QString::fromLatin1(NoteOf(row, chars.at(row - 1))).toUtf8() : QByteArray();
        if (stored != written)
            wrong << title;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return {wrong, rows};
}

struct Resident {
    double before = 0, peak = 0, after = 0;   // MB
    QList<double> afterEach;                  // after each run
    QList<double> pools;                      // the C library's, before the first run and after each; negative: not told
    QStringList threads;                      // the ids of the threads before the first run and after each
    QString protocol;
};

// The schema run in a child process of this test program, held to its
// processor time: its resident memory before the run, at its peak and after.
Resident ImportInChild(const ExchangeFixture& fx, int runs = 1)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    Resident r;
    if (!RunBounded(child, QCoreApplication::applicationFilePath(),
                    {ImportMemoryChildArgument(), fx.dbPath(), fx.schemaPath(), QString::number(runs)})
        || child.exitCode() != 0) {
        r.protocol = QStringLiteral("child failed: ") + QString::fromUtf8(child.readAllStandardError());
        return r;
    }
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const QStringList figures = out.section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
    r.before = figures.value(0).toDouble() / 1024;
    r.peak = figures.value(1).toDouble() / 1024;
    r.after = figures.value(2).toDouble() / 1024;
    for (qsizetype run = 2; run < figures.size(); ++run)
        r.afterEach << figures.at(run).toDouble() / 1024;
    for (const QString& kb : out.section(QLatin1Char('\n'), 1, 1).split(QLatin1Char(' ')))
        r.pools << kb.toDouble() / 1024;
    r.threads = out.section(QLatin1Char('\n'), 2, 2).split(QLatin1Char(' '));
    r.protocol = out.section(QLatin1Char('\n'), 3);
    return r;
}

QString Figures(const Resident& r)
{
    return QStringLiteral("before %1 MB, peak %2 MB, after %3 MB; %4")
        .arg(r.before, 0, 'f', 1)
        .arg(r.peak, 0, 'f', 1)
        .arg(r.after, 0, 'f', 1)
        .arg(QString(r.protocol).replace(QStringLiteral("\r\n"), QStringLiteral(" / ")));
}

} // namespace

QString ImportMemoryChildArgument()
{
    return QStringLiteral("--import-memory");
}

// The memory the C library holds for the program in its pools (in use or
// free, resident or not), in KB; -1 where it does not tell.
qint64 PoolKilobytes()
{
#if defined(__GLIBC__)
    return qint64(mallinfo2().arena / 1024);
#else
    return -1;
#endif
}

// Between the imports of a session, what the program's lists and reports
// do: make their rows on a few threads at once, each of which starts,
// takes a little memory and ends.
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

// The ids of the process's threads, in order, with commas.
QByteArray ThreadIds()
{
    QList<qint64> ids;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ids << task.toLongLong();
    std::sort(ids.begin(), ids.end());
    QByteArrayList shown;
    for (const qint64 id : ids)
        shown << QByteArray::number(id);
    return shown.join(',');
}

// arguments: the program, the argument above, the program database, the
// schema, and how many times to run it (one when not given; four threads
// at once between two runs). Prints the resident memory in KB before the
// first run, at the peak and after each run on the first line, the C
// library's pools before the first run and after each on the second
// (PoolKilobytes), the process's threads before the first run and after
// each on the third (ThreadIds), then the last run's protocol or message.
int RunImportMemoryChild(const QStringList& arguments)
{
    const db::Database target = db::OpenDatabase(arguments.value(2));
    const int runs = qMax(1, arguments.value(4).toInt());
    const qint64 before = ResidentKilobytes("VmRSS:");
    QList<qint64> after{0};   // the peak, once the runs are over
    QList<qint64> pools{PoolKilobytes()};
    QByteArrayList threads{ThreadIds()};
    RunResult result;
    for (int run = 1; run <= runs; ++run) {
        if (run > 1)
            ThreadsAtOnce(4);
        result = RunSchemaImport(target, arguments.value(3), false);
        after << ResidentKilobytes("VmRSS:");
        pools << PoolKilobytes();
        threads << ThreadIds();
    }
    after[0] = ResidentKilobytes("VmHWM:");
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 3;
    QByteArrayList first{QByteArray::number(before)}, second;
    for (const qint64 kb : after)
        first << QByteArray::number(kb);
    for (const qint64 kb : pools)
        second << QByteArray::number(kb);
    out.write(first.join(' ') + '\n' + second.join(' ') + '\n' + threads.join(' ') + '\n');
    out.write((result.done ? result.protocol : result.message).toUtf8());
    return 0;
}

// Notes of 1,000,000 characters: a table twice as large adds less than
// a quarter of the smaller table's bytes to the peak, and every note
// comes back as it was written.
void TestImportMemory::largeNotesPeakBounded()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    PrepareNotesImport(fx);
    QList<Resident> runs;
    QList<double> megabytes;
    for (const int rows : {64, 128}) {
        const QList<int> chars(rows, 1000000);
        WriteNotes(fx.sourceFolder(), chars);
        megabytes << double(QFileInfo(fx.sourceFolder() + QStringLiteral("/notizen.dbf")).size()
                            + QFileInfo(fx.sourceFolder() + QStringLiteral("/notizen.dbt")).size()) / (1024 * 1024);
        fx.database().Execute(QStringLiteral("DELETE FROM tblNotizen"));
        const Resident r = ImportInChild(fx);
        QVERIFY2(r.protocol.contains(QStringLiteral("Anzahl importierter Datensätze:   %1 ").arg(rows)), qPrintable(Figures(r)));
        const auto [wrong, stored] = NotesNotAsWritten(fx, chars);
        QCOMPARE(stored, qint64(rows));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
        runs << r;
    }
    const QString figures = Figures(runs.at(0)) + QStringLiteral(" | ") + Figures(runs.at(1));
    if (qEnvironmentVariableIsSet("VELUNDA_SHOW_FIGURES"))
        qInfo("%s", qPrintable(figures));
    QVERIFY2(runs.at(1).peak - runs.at(0).peak < megabytes.at(0) / 4, qPrintable(figures));
    QVERIFY2(runs.at(1).peak - runs.at(1).before < 100, qPrintable(figures));
}

// What a run of 20,000 rows with notes of a few thousand characters took
// goes back to the system at its end: the program keeps little more
// than before it.
void TestImportMemory::memoryGivenBackAfterRun()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    PrepareNotesImport(fx);
    QList<int> chars;
    for (int r = 0; r < 20000; ++r)
        chars << 200 + (r * 7919) % 2800;
    WriteNotes(fx.sourceFolder(), chars);
    const Resident r = ImportInChild(fx);
    QVERIFY2(r.protocol.contains(QStringLiteral("Anzahl importierter Datensätze:   20000 ")), qPrintable(Figures(r)));
    QVERIFY2(r.after - r.before < 25, qPrintable(Figures(r)));
    QVERIFY2(r.peak - r.after > 2 * (r.after - r.before), qPrintable(Figures(r)));
    const auto [wrong, stored] = NotesNotAsWritten(fx, chars);
    QCOMPARE(stored, qint64(20000));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 5).join(QStringLiteral(", "))));
}

// Ten imports of 40,000 vouchers from a text file into the cash book in
// one session, the program's threads at work between them: the program's
// memory levels off after the second import, resident and in the C
// library's pools (where it tells them), and after the tenth it holds less
// than 64 MB more than before the first.
void TestImportMemory::sessionOfImportsLevelsOff()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    QByteArray text("Belegdatum;Betrag;BelegTyp;BelegNummer;VonAn;Betreff\r\n");
    const QDate first(2006, 1, 1);
    for (int i = 0; i < 40000; ++i) {
        text += first.addDays((i * 7919) % 7300).toString(Qt::ISODate).toLatin1() + ';';
        text += QByteArray::number(double((i * 4729) % 250000) / 100, 'f', 2) + ';' + (i % 4 ? "0;" : "1;");
        text += "B-" + QByteArray::number(i) + ";Partner " + QByteArray::number((i * 31) % 3000);
        text += ";Betreff f\xc3\xbcr " + QByteArray::number((i * 17) % 800) + "\r\n";
    }
    fx.writeFile(QStringLiteral("belege.csv"), text);
    QList<FieldPair> pairs;
    for (const char* field : {"Belegdatum", "Betrag", "BelegTyp", "BelegNummer", "VonAn", "Betreff"})
        pairs << FieldPair(QString::fromLatin1(field), QString::fromLatin1(field));
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), TextType}, QStringLiteral("tblBeleg"),
                            QStringLiteral("Haushaltsbuch"), QStringLiteral("belege.csv"), pairs));
    const qint64 vouchers = fx.count(QStringLiteral("tblBeleg"));
    const int imports = 10;
    const Resident r = ImportInChild(fx, imports);
    QStringList shown;
    for (qsizetype i = 0; i < r.afterEach.size(); ++i)
        shown << QStringLiteral("%1: %2 MB, pools %3 MB").arg(i + 1).arg(r.afterEach.at(i), 0, 'f', 1).arg(r.pools.value(i + 1), 0, 'f', 1);
    const QString figures = QStringLiteral("before %1 MB, pools %2 MB; after each import: %3; %4")
                                .arg(r.before, 0, 'f', 1)
                                .arg(r.pools.value(0), 0, 'f', 1)
                                .arg(shown.join(QStringLiteral("; ")), r.protocol.left(200));
    if (qEnvironmentVariableIsSet("VELUNDA_SHOW_FIGURES"))
        qInfo("%s", qPrintable(figures));
    QVERIFY2(r.protocol.contains(QStringLiteral("Anzahl importierter Datensätze:   40000 ")), qPrintable(figures));
    QCOMPARE(fx.count(QStringLiteral("tblBeleg")), vouchers + imports * 40000);
    QCOMPARE(r.afterEach.size(), qsizetype(imports));
    QVERIFY2(r.afterEach.last() - r.before < 64, qPrintable(figures));
    // The reading thread the first import started reads for every import
    // after it: the program's threads after each import are those after
    // the first (which started that thread and the one folding the journal
    // of the database into it), none ended, none started.
    QCOMPARE(r.threads.size(), qsizetype(imports + 1));
    QVERIFY2(r.threads.at(1).split(QLatin1Char(',')).size() > r.threads.first().split(QLatin1Char(',')).size(),
             qPrintable(r.threads.join(QLatin1Char(' '))));
    for (qsizetype i = 2; i <= imports; ++i)
        QCOMPARE(r.threads.at(i), r.threads.at(1));
    // The pools show it where the resident memory does not yet: a thread
    // of its own for each import's rows left one more pool of its batches
    // behind every few imports (twice what they held after the second
    // import by the tenth); one reading thread keeps them level.
    const bool poolsTold = r.pools.value(0) >= 0;
    for (qsizetype i = 2; i < imports; ++i) {
        QVERIFY2(r.afterEach.at(i) - r.afterEach.at(1) < 16, qPrintable(figures));
        if (poolsTold)
            QVERIFY2(r.pools.at(i + 1) - r.pools.at(2) < 32, qPrintable(figures));
    }
}

// One record of the helper's answer may hold 64 MB: a text of 34
// million characters (68 MB as the answer holds it) refuses its table,
// which keeps none of its rows.
void TestImportMemory::rowOverItsLimitRefused()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    PrepareNotesImport(fx);
    WriteNotes(fx.sourceFolder(), {100, 34000000, 100});
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QVERIFY2(result.protocol.contains(QStringLiteral("  Anzahl importierter Datensätze:   0 \r\n"
                                                     "  Fehler: „notizen.dbf“ ist zu groß für den Import (ein Datensatz mit mehr als 64 MB).\r\n")),
             qPrintable(result.protocol));
    QCOMPARE(fx.count(QStringLiteral("tblNotizen")), qint64(0));
}

// A row larger than the queue between the helper and the database (a
// note of 5 million characters, 10 MB as the answer holds it) passes
// through it alone, between rows of short notes. A run that waited for
// it would wait for ever: it is cancelled once it has spent a minute of
// processor time, or a minute without rows while nothing runs.
void TestImportMemory::rowOverTheQueueArrives()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    PrepareNotesImport(fx);
    const QList<int> chars{300, 5000000, 300, 6000000, 300};
    WriteNotes(fx.sourceFolder(), chars);
    const ProcessorClock clock;
    QElapsedTimer idle;
    idle.start();
    qint64 seen = 0;
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false, [&](qint64 rows) {
        if (rows != seen) {
            seen = rows;
            idle.restart();
        }
        return clock.elapsedMs() < 60000 && idle.elapsed() < 60000;
    });
    QVERIFY2(result.done, qPrintable(result.message));
    QVERIFY2(result.protocol.contains(QStringLiteral("Anzahl importierter Datensätze:   5 ")), qPrintable(result.protocol));
    const auto [wrong, stored] = NotesNotAsWritten(fx, chars);
    QCOMPARE(stored, qint64(5));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
}

// A batch of rows ends once its values hold WriteBatchBytes, each text
// counted as it is held, two bytes a UTF-16 unit, whatever it takes in
// UTF-8: rows of one text each go to the table in statements of as many
// rows as first reach the bound, and the rest at the end.
void TestImportMemory::batchEndsAtItsBytes_data()
{
    QTest::addColumn<QString>("piece");   // repeated to make each row's text
    QTest::addColumn<int>("pieces");
    // 80,000 bytes held, 40,000 in UTF-8
    QTest::newRow("plain letters") << QStringLiteral("Kassenbon ") << 4000;
    // 60,000 bytes held and in UTF-8
    QTest::newRow("umlauts") << QStringLiteral("äöüß") << 7500;
    // two units and four bytes in UTF-8 each: 60,000 bytes held
    QTest::newRow("beyond the basic plane") << QStringLiteral("\U0001F4B6\U0001F9FE") << 7500;
}

void TestImportMemory::batchEndsAtItsBytes()
{
    QFETCH(QString, piece);
    QFETCH(int, pieces);
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const db::Database db = fx.database();
    db.Execute(QStringLiteral("CREATE TABLE tblStapel (Notiz MEMO TEXT)"));
    const QString text = piece.repeated(pieces);
    const qint64 held = 2 * text.size();
    const int perBatch = int((WriteBatchBytes + held - 1) / held);
    QVERIFY2(perBatch > 1 && 2 * perBatch < 256, "rows that a batch's bytes end, not its rows");
    const QList<int> expected{perBatch, perBatch, 3};
    const int rows = 2 * perBatch + 3;
    // the rows of each statement into the table, as SQLite runs them
    QList<int> statements;
    const auto traced = [](unsigned, void* context, void* p, void* x) -> int {
        auto* stmt = static_cast<sqlite3_stmt*>(p);
        if (!qstrncmp(static_cast<const char*>(x), "INSERT", 6))
            static_cast<QList<int>*>(context)->append(sqlite3_bind_parameter_count(stmt));
        return 0;
    };
    sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, traced, &statements);
    QStringList refused;
    {
        TargetWriter writer(db, QStringLiteral("tblStapel"), {QStringLiteral("Notiz")});
        const TargetWriter::Refused refuse = [&](qint64 row, const QString& why) { refused << QStringLiteral("%1: %2").arg(row).arg(why); };
        for (int row = 1; row <= rows; ++row)
            writer.Append({text}, row, refuse);
        writer.Finish(refuse);
    }
    sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join(QStringLiteral("; "))));
    const auto shown = [](const QList<int>& counts) {
        QStringList texts;
        for (const int count : counts)
            texts << QString::number(count);
        return texts.join(QStringLiteral(", "));
    };
    QCOMPARE(shown(statements), shown(expected));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblStapel WHERE Notiz = '%1'").arg(text)).toLongLong(), qint64(rows));
}

// The texts of a batch are bound as the UTF-8 Qt writes for them, each
// where it lies among the others: one, two, three and four bytes a
// character, half of a character beyond the first 65,536 alone, a text
// longer than a block of them, and an empty text, which stays a text
// (a null one too: it comes as a value, not as Null).
void TestImportMemory::batchTextsAsUtf8()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const db::Database db = fx.database();
    db.Execute(QStringLiteral("CREATE TABLE tblStapel (Nr LONG, Notiz MEMO TEXT)"));
    const QStringList texts{QString(), QStringLiteral(""), QStringLiteral("Müller"), QStringLiteral("5 € für Öl „gut“"),
                            QStringLiteral("\U0001F642 und ß"), QString(QChar(0xD83D)) + QStringLiteral("x"),
                            QStringLiteral("ä").repeated(40000), QStringLiteral("Ende \u07FF\u0800\uFFFD")};
    QStringList refused;
    {
        TargetWriter writer(db, QStringLiteral("tblStapel"), {QStringLiteral("Nr"), QStringLiteral("Notiz")});
        const TargetWriter::Refused refuse = [&](qint64 row, const QString& why) { refused << QStringLiteral("%1: %2").arg(row).arg(why); };
        for (int round = 0; round < 40; ++round) {
            for (int i = 0; i < texts.size(); ++i)
                writer.Append({round * 100 + i, texts.at(i)}, round * 100 + i, refuse);
        }
        writer.Finish(refuse);
    }
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join(QStringLiteral("; "))));
    for (int round : {0, 17, 39}) {
        for (int i = 0; i < texts.size(); ++i) {
            const QString where = QStringLiteral(" FROM tblStapel WHERE Nr = %1").arg(round * 100 + i);
            QCOMPARE(fx.scalar(QStringLiteral("SELECT typeof(Notiz)") + where).toString(), QStringLiteral("text"));
            QCOMPARE(fx.scalar(QStringLiteral("SELECT hex(Notiz)") + where).toString(), QString::fromLatin1(texts.at(i).toUtf8().toHex().toUpper()));
        }
    }
}
