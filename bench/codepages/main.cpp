// Tables that name no code page: how the guess reads texts written in 850
// and in 1252, each text alone in a table (as written, and in capitals)
// and two neighbouring texts in one table; only texts with a byte beyond
// ASCII in that code page count. `corpus.sh` makes the word lists it was
// run on.
// With --speed, it times the guess over the texts of each file written in
// 850 (all texts one after the other, repeated to about 4 MB), beside
// decoding the same texts once: the median of 7 runs after one to warm up.
//
//   codepage_corpus [--wrong] [--speed] FILE...   (UTF-8, one text a line)
//
// With --cases FILE (see CaseTables.h; cases.tsv holds the cases of the
// tests and of earlier rounds), it says for each table the code page
// taken, whether every text reads back as written there, and the
// protocol's note.
//
// With --memos COUNT, it weighs that many long memos (see Memos).
//
// With --tables FILE (a corpus of tables, JSON, gzip'd or not: each with
// its texts' bytes in reading order as hex, the texts as written, and what
// two earlier builds took and whether they read it right), it counts the
// tables read right, and those an earlier build read right that read
// wrong now; --wrong lists each table read wrong.

#include "CaseTables.h"
#include "exchange/CodePages.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringEncoder>
#include <QTextStream>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using exchange::UnnamedCodePage;

namespace {

// The text in that code page; nothing where it holds a character the code
// page lacks.
QByteArray Encoded(const char* codec, const QString& text)
{
    QStringEncoder encode(codec);
    const QByteArray bytes = encode(text);
    if (encode.hasError() || std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return QByteArray();
    return bytes;
}

// The text in capitals as German writes them: ß stays ß.
QString Capitals(const QString& text)
{
    QString upper;
    for (const QChar c : text)
        upper += c == QChar(0x00DF) ? c : c.toUpper();
    return upper;
}

int Taken(const QList<QByteArray>& texts)
{
    UnnamedCodePage seen;
    for (const QByteArray& bytes : texts)
        seen.see(bytes);
    return seen.number();
}

struct Count {
    int of = 0;
    int right = 0;
    QStringList wrong;
    void add(bool ok, const QString& text)
    {
        ++of;
        right += ok;
        if (!ok)
            wrong << text;
    }
    QString said() const
    {
        return QStringLiteral("%1 of %2 (%3 %)").arg(right).arg(of).arg(of ? 100.0 * right / of : 100.0, 0, 'f', 2);
    }
};

// The median of seven runs of work after one to warm up, in nanoseconds.
template <typename Work>
double Median(Work work)
{
    work();
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()));
    }
    std::sort(times.begin(), times.end());
    return times[3];
}

void Speed(QTextStream& out, const QStringList& texts)
{
    QList<QByteArray> bytes;
    qint64 size = 0;
    while (size < 4'000'000) {
        for (const QString& text : texts) {
            const QByteArray b = Encoded("IBM850", text);
            if (b.isEmpty())
                continue;
            bytes << b;
            size += b.size();
        }
        if (bytes.isEmpty())
            return;
    }
    int taken = 0;
    const double guess = Median([&] {
        UnnamedCodePage seen;
        for (const QByteArray& b : bytes)
            seen.see(b);
        taken = seen.number();
    });
    const exchange::CodePage page = *exchange::CodePage::Of(850);
    qsizetype decoded = 0;
    const double decode = Median([&] {
        for (const QByteArray& b : bytes)
            decoded += page.decode(b).size();
    });
    out << "  speed: " << bytes.size() << " texts, " << size << " bytes: the guess " << QString::number(guess / size, 'f', 2)
        << " ns a byte, decoding " << QString::number(decode / size, 'f', 2) << " ns a byte (" << QString::number(guess / decode, 'f', 2)
        << "x), taken " << taken << "\n";
}

int Cases(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QTextStream out(stdout);
    int wrong = 0;
    const QList<codepagecases::CaseTable> tables = codepagecases::CaseTables(file.readAll());
    for (const codepagecases::CaseTable& table : tables) {
        QList<QByteArray> bytes;
        for (const QString& text : table.texts)
            bytes << codepagecases::Written(table.number, text);
        if (std::any_of(bytes.begin(), bytes.end(), [](const QByteArray& b) { return b.isEmpty(); })) {
            out << "UNWRITTEN " << table.name << "\n";
            ++wrong;
            continue;
        }
        UnnamedCodePage seen;
        for (const QByteArray& b : bytes)
            seen.see(b);
        const int taken = seen.number();
        const exchange::CodePage page = *exchange::CodePage::Of(taken);
        bool right = true;
        for (qsizetype i = 0; i < table.texts.size() && right; ++i)
            right = page.decode(bytes.at(i)) == table.texts.at(i);
        wrong += !right;
        out << (right ? "ok   " : "WRONG") << " " << taken << " " << table.name << " | " << (seen.matters() ? seen.note() : QString()) << "\n";
    }
    out << wrong << " wrong of " << tables.size() << "\n";
    return 0;
}

// Each text of the file alone in a table, written in 850, in capitals in
// 850, in 1252 and in capitals in 1252: the code page taken and its costs,
// a line each (tab-separated; "-" where the text does not fit that code
// page).
int Verdicts(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QTextStream out(stdout);
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.isEmpty())
            continue;
        out << text;
        for (const QString& t : {text, Capitals(text)}) {
            for (const char* codec : {"IBM850", "windows-1252"}) {
                const QByteArray bytes = Encoded(codec, t);
                if (bytes.isEmpty()) {
                    out << "\t-";
                    continue;
                }
                UnnamedCodePage seen;
                seen.see(bytes);
                out << "\t" << seen.number();
#ifndef CODEPAGE_NO_COSTS
                const auto& p = seen.placed();
                out << "," << seen.cost(437) << "," << seen.cost(850) << "," << seen.cost(1252) << "," << p.dos << "," << p.windows;
                out << "," << p.dosGerman << "," << p.windowsGerman << "," << p.drawing << "," << p.letters << "," << seen.votes().first
                    << "," << seen.votes().second;
#endif
            }
        }
        out << "\n";
    }
    return 0;
}

// A table of that many rows written in 850, as the import hands its text
// fields to the guess: a name, a street and a town, each padded with
// blanks to its field's width (30, 40, 30), every one holding a German
// letter; the names differ, the streets repeat every 97 rows and the town
// is the same in each, or with distinct, no text is met twice (the row's
// number after the street and the town too). What the guess costs is
// counted under callgrind:
//   valgrind --tool=callgrind --toggle-collect='*UnnamedCodePage::see*' codepage_corpus --table 200000 [--distinct]
int Table(int rows, bool distinct)
{
    QStringEncoder encode("IBM850");
    const auto field = [&](const QString& text, int width) { return QByteArray(encode(text.leftJustified(width, QLatin1Char(' ')))); };
    const QStringList names{"Müller", "Schäfer", "Bäcker", "Jürgens", "Öztürk"};
    UnnamedCodePage seen;
    for (int r = 1; r <= rows; ++r) {
        seen.see(field(QStringLiteral("%1 %2").arg(names.at(r % names.size())).arg(r), 30));
        seen.see(field(QStringLiteral("Hauptstraße %1").arg(distinct ? r : r % 97), 40));
        seen.see(field(distinct ? QStringLiteral("Köln %1").arg(r) : QStringLiteral("Köln"), 30));
    }
    std::printf("%d\n", seen.number());
    return 0;
}


// The tables of a corpus (see --tables) read by a fresh guess each.
// With features, a line a table instead: its number, whether an earlier
// build read it right and in which page it is right (0: none of them),
// and the sums the verdict is made of.
int Tables(const QString& path, bool showWrong, bool features)
{
    QByteArray json;
    if (path.endsWith(QLatin1String(".gz"))) {
        QProcess gunzip;
        gunzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
        if (!gunzip.waitForFinished(-1) || gunzip.exitCode() != 0)
            return 1;
        json = gunzip.readAllStandardOutput();
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        json = file.readAll();
    }
    const QJsonArray tables = QJsonDocument::fromJson(json).array();
    QTextStream out(stdout);
    const QStringList builds{QStringLiteral("25f246ba"), QStringLiteral("24eeeff7")};
    int right = 0;
    QList<int> rightBefore(builds.size()), lost(builds.size()), gained(builds.size());
    int eitherRight = 0, lostEither = 0;
    for (const QJsonValue& value : tables) {
        const QJsonObject table = value.toObject();
        QList<QByteArray> bytes;
        for (const QJsonValue& hex : table.value(QLatin1String("bytes")).toArray())
            bytes << QByteArray::fromHex(hex.toString().toLatin1());
        const QJsonArray texts = table.value(QLatin1String("texts")).toArray();
        UnnamedCodePage seen;
        for (const QByteArray& b : bytes)
            seen.see(b);
        const int taken = seen.number();
        const auto readsRight = [&](int number) {
            const exchange::CodePage page = *exchange::CodePage::Of(number);
            for (qsizetype i = 0; i < bytes.size(); ++i) {
                if (page.decode(bytes.at(i)) != texts.at(i).toString())
                    return false;
            }
            return true;
        };
        const bool ok = readsRight(taken);
        right += ok;
        const QJsonObject before = table.value(QLatin1String("before")).toObject();
        bool anyBefore = false;
        QString said;
        for (qsizetype b = 0; b < builds.size(); ++b) {
            const bool was = before.value(QStringLiteral("right_") + builds.at(b)).toBool();
            anyBefore = anyBefore || was;
            rightBefore[b] += was;
            lost[b] += was && !ok;
            gained[b] += !was && ok;
            said += QStringLiteral(" %1 %2%3").arg(builds.at(b)).arg(before.value(QStringLiteral("page_") + builds.at(b)).toInt()).arg(was ? "+" : "-");
        }
        eitherRight += anyBefore;
        lostEither += anyBefore && !ok;
#ifndef CODEPAGE_NO_COSTS
        if (features) {
            const int rightPage = readsRight(850) ? 850 : readsRight(437) ? 437 : readsRight(1252) ? 1252 : 0;
            const auto& p = seen.placed();
            out << "T" << table.value(QLatin1String("table")).toInt() << " " << int(anyBefore) << " " << rightPage << " "
                << (readsRight(437) ? 1 : 0) << (readsRight(850) ? 1 : 0) << (readsRight(1252) ? 1 : 0) << " " << seen.cost(437) << " "
                << seen.cost(850) << " " << seen.cost(1252) << " " << p.dos << " " << p.windows << " " << p.dosGerman << " "
                << p.windowsGerman << " " << p.drawing << " " << p.letters << " " << seen.votes().first << " " << seen.votes().second << "\n";
        }
#else
        Q_UNUSED(features);
#endif
        if (showWrong && !ok) {
            QStringList shown;
            for (qsizetype i = 0; i < texts.size() && shown.size() < 6; ++i) {
                if (std::any_of(bytes.at(i).begin(), bytes.at(i).end(), [](char c) { return uchar(c) >= 0x80; }))
                    shown << texts.at(i).toString().left(60).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
            }
            out << (anyBefore ? "LOST " : "wrong") << " #" << table.value(QLatin1String("table")).toInt() << " rows "
                << table.value(QLatin1String("rows")).toInt() << " took " << taken;
#ifndef CODEPAGE_NO_COSTS
            out << " (437 " << seen.cost(437) << ", 850 " << seen.cost(850) << ", 1252 " << seen.cost(1252) << ")";
#endif
            out << said << " | " << shown.join(QStringLiteral(" / ")) << "\n";
        }
    }
    out << tables.size() << " tables: " << right << " right; " << eitherRight << " right before, " << lostEither << " of them wrong now";
    for (qsizetype b = 0; b < builds.size(); ++b)
        out << "; " << builds.at(b) << " right " << rightBefore[b] << ", wrong now " << lost[b] << ", right now only " << gained[b];
    out << "\n";
    return 0;
}

// That many memos written in 850, each of about 400 bytes of words that
// hold a letter beyond ASCII (picked in a fixed order that does not
// repeat), the memo's number first: what the guess costs on long texts
// dense with such letters, counted under callgrind like --table.
int Memos(int count)
{
    static const char* const words[] = {"Grüße", "Müller", "Bäckerei", "Öffnungszeiten", "Übertrag", "Gebühr", "Stückzahl", "Größe",
                                        "schön", "Käse", "Zuständigkeit", "Rückfrage", "Lösung", "Gemüse", "Äpfel", "Überweisung",
                                        "Fußweg", "Kündigung", "Änderung", "Bürgschaft", "Nachlässe", "Töpferei", "Wärme", "Führung"};
    constexpr int wordCount = int(sizeof words / sizeof *words);
    QStringEncoder encode("IBM850");
    UnnamedCodePage seen;
    quint32 state = 12345;
    for (int m = 1; m <= count; ++m) {
        QString memo = QString::number(m);
        while (memo.size() < 400) {
            state = state * 1664525u + 1013904223u;
            memo += QLatin1Char(' ') + QString::fromUtf8(words[(state >> 16) % wordCount]);
        }
        seen.see(QByteArray(encode(memo)));
    }
    std::printf("%d\n", seen.number());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList files = app.arguments().mid(1);
    const bool showWrong = files.removeAll(QStringLiteral("--wrong")) > 0;
    const bool speed = files.removeAll(QStringLiteral("--speed")) > 0;
    if (files.value(0) == QLatin1String("--table"))
        return Table(files.value(1).toInt(), files.value(2) == QLatin1String("--distinct"));
    if (files.value(0) == QLatin1String("--verdicts"))
        return Verdicts(files.value(1));
    if (files.value(0) == QLatin1String("--memos"))
        return Memos(files.value(1).toInt());
    if (files.value(0) == QLatin1String("--tables"))
        return Tables(files.value(1), showWrong, files.value(2) == QLatin1String("--features"));
    if (files.value(0) == QLatin1String("--cases"))
        return Cases(files.value(1));
    // --explain CODEC TEXT...: the costs of those texts in one table
#ifndef CODEPAGE_NO_COSTS
    if (files.value(0) == QLatin1String("--explain")) {
        UnnamedCodePage seen;
        for (const QString& text : files.mid(2))
            seen.see(Encoded(files.at(1).toLatin1().constData(), text));
        std::printf("437 %lld, 850 %lld, 1252 %lld; with triples %lld, %lld, %lld; placed 850 %lld, 1252 %lld: %d\n", seen.cost(437),
                    seen.cost(850), seen.cost(1252), seen.costWithTriples(437), seen.costWithTriples(850), seen.costWithTriples(1252),
                    seen.placed().dos, seen.placed().windows, seen.number());
        return 0;
    }
#endif
    QTextStream out(stdout);
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        QStringList texts;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line).trimmed();
            if (!text.isEmpty())
                texts << text;
        }
        Count dos, capitals, windows, windowsCapitals, dosPairs, windowsPairs;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QString& text = texts.at(i);
            const QByteArray in850 = Encoded("IBM850", text);
            const QByteArray in1252 = Encoded("windows-1252", text);
            if (!in850.isEmpty())
                dos.add(Taken({in850}) == 850, text);
            const QByteArray upper = Encoded("IBM850", Capitals(text));
            if (!upper.isEmpty())
                capitals.add(Taken({upper}) == 850, Capitals(text));
            if (!in1252.isEmpty())
                windows.add(Taken({in1252}) == 1252, text);
            const QByteArray upper1252 = Encoded("windows-1252", Capitals(text));
            if (!upper1252.isEmpty())
                windowsCapitals.add(Taken({upper1252}) == 1252, Capitals(text));
            if (i + 1 < texts.size()) {
                const QString& next = texts.at(i + 1);
                const QByteArray next850 = Encoded("IBM850", next);
                const QByteArray next1252 = Encoded("windows-1252", next);
                if (!in850.isEmpty() && !next850.isEmpty())
                    dosPairs.add(Taken({in850, next850}) == 850, text + QStringLiteral(" / ") + next);
                if (!in1252.isEmpty() && !next1252.isEmpty())
                    windowsPairs.add(Taken({in1252, next1252}) == 1252, text + QStringLiteral(" / ") + next);
            }
        }
        out << path << ": " << texts.size() << " texts\n"
            << "  alone: 850 right " << dos.said() << ", capitals in 850 " << capitals.said() << ", 1252 " << windows.said()
            << ", capitals in 1252 " << windowsCapitals.said() << "\n"
            << "  two in a table: 850 " << dosPairs.said() << ", 1252 " << windowsPairs.said() << "\n";
        if (showWrong) {
            out << "  wrong in 850: " << dos.wrong.join(QStringLiteral(", ")) << "\n"
                << "  wrong in capitals: " << capitals.wrong.join(QStringLiteral(", ")) << "\n"
                << "  wrong in 1252: " << windows.wrong.join(QStringLiteral(", ")) << "\n"
                << "  wrong in capitals in 1252: " << windowsCapitals.wrong.join(QStringLiteral(", ")) << "\n"
                << "  wrong pairs in 850: " << dosPairs.wrong.join(QStringLiteral(", ")) << "\n"
                << "  wrong pairs in 1252: " << windowsPairs.wrong.join(QStringLiteral(", ")) << "\n";
        }
        if (speed)
            Speed(out, texts);
    }
    return 0;
}
