// pxmutate seed <file.db>                 writes a table of several blocks
// pxmutate mutate <in> <out> <seed>       copies in with a few bytes changed
// pxmutate read <folder>                  reads every table; 0 read, 1 refused

#include "exchange/ImportSource.h"
#include "platform/AppError.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

extern "C" {
#include <paradox.h>
}

namespace {

// Writes 200 records of 38 bytes: the number at offset 0, the text at 4 and the date at 34. These
// offsets follow from the field lengths 4, 30 and 4, so a changed length means changed offsets
// below.
bool Seed(const QString& path)
{
    pxdoc_t* doc = PX_new();
    auto* fields = static_cast<pxfield_t*>(doc->malloc(doc, sizeof(pxfield_t) * 3, "fields"));
    const char* names[] = {"Nummer", "Anrede", "Seit"};
    const char types[] = {pxfLong, pxfAlpha, pxfDate};
    const int lens[] = {4, 30, 4};
    for (int i = 0; i < 3; ++i) {
        fields[i].px_fname = PX_strdup(doc, names[i]);
        fields[i].px_ftype = types[i];
        fields[i].px_flen = lens[i];
        fields[i].px_fdc = 0;
    }
    if (PX_create_file(doc, fields, 3, QFile::encodeName(path).constData(), pxfFileTypNonIndexDB) < 0)
        return false;
    QByteArray record(PX_get_recordsize(doc), '\0');
    for (int r = 0; r < 200; ++r) {
        // The buffer is used again for each record; clearing it keeps bytes of the previous one
        // out of the next.
        record.fill('\0');
        PX_put_data_long(doc, record.data(), 4, r + 1);
        QByteArray text = QByteArray("Titel ") + QByteArray::number(r);
        PX_put_data_alpha(doc, record.data() + 4, 30, text.data());
        // The date field takes its value as a four-byte day number, so each record is one day
        // later than the one before.
        PX_put_data_long(doc, record.data() + 34, 4, 730000 + r);
        if (PX_put_record(doc, record.data()) < 0)
            return false;
    }
    PX_close(doc);
    PX_delete(doc);
    return true;
}

// The random numbers depend only on the seed, so the same input and seed give the same output and
// a result can be repeated. The input has to be a whole table such as Seed writes, since its sizes
// are read from its own header.
bool Mutate(const QString& in, const QString& out, quint32 seed)
{
    QFile f(in);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = f.readAll();
    QRandomGenerator rng(seed);
    // One to four changes; fewer bytes may really differ, as a draw can hit the same place twice
    // or pick the value already there.
    const int changes = 1 + int(rng.bounded(4));
    // Bytes 2 and 3 hold the header size, low byte first: 0 and 8 give 2048. Byte 5 holds the
    // block size in units of 1024.
    const int headerSize = (uchar(bytes[2]) | uchar(bytes[3]) << 8);
    const int blockSize = uchar(bytes[5]) * 1024;
    for (int i = 0; i < changes; ++i) {
        qsizetype at = 0;
        switch (rng.bounded(3)) {
        case 0: at = rng.bounded(0x80); break;                        // file header
        // Picks a whole block, then one of its first six bytes. With a header and blocks of 2048
        // and a file of 10240 bytes there are four blocks, so block 3 and byte 5 give 2048 + 6144
        // + 5 = 8197.
        case 1: at = headerSize + qsizetype(rng.bounded(quint32(bytes.size() - headerSize) / quint32(blockSize))) * blockSize
                    + rng.bounded(6); break;                           // a block's header
        default: at = rng.bounded(quint32(bytes.size())); break;       // anywhere
        }
        if (at < bytes.size())
            bytes[at] = char(rng.bounded(256));
    }
    QFile o(out);
    return o.open(QIODevice::WriteOnly) && o.write(bytes) == bytes.size();
}

// A refusal by AppError is an expected outcome for a changed file, so it is reported with its own
// exit code, 1. The rows are only counted; returning true asks for the next one.
int Read(const QString& folder)
{
    try {
        const auto source = exchange::OpenImportSource(QStringLiteral("Paradox 4.X;"), folder);
        qint64 rows = 0;
        for (const QString& table : source->Tables())
            source->ReadRows(table, source->Fields(table), [&](const QVariantList&) { ++rows; return true; });
        QTextStream(stdout) << "read " << rows << "\n";
        return 0;
    } catch (const AppError& e) {
        QTextStream(stdout) << "refused: " << e.text() << "\n";
        return 1;
    }
}

} // namespace

// A failed seed or mutate returns 3, to stay apart from 1 for a refused table and 2 for a wrong
// call. A seed that is no number is read as 0.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 3 && a[1] == QLatin1String("seed"))
        return Seed(a[2]) ? 0 : 3;
    if (a.size() == 5 && a[1] == QLatin1String("mutate"))
        return Mutate(a[2], a[3], a[4].toUInt()) ? 0 : 3;
    if (a.size() == 3 && a[1] == QLatin1String("read"))
        return Read(a[2]);
    QTextStream(stderr) << "usage: pxmutate seed <file> | mutate <in> <out> <seed> | read <folder>\n";
    return 2;
}
