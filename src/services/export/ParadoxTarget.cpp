// The export into Paradox tables.

#include "services/export/TargetWriting.h"

#include "services/settings/AnsiCodePage.h"

#include "platform/AppError.h"
#include "platform/formats/Paradox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace exporting::detail {

namespace {

// The table file seen through pages held in memory. The library reads and
// writes through seeks and small reads: it writes each new data block
// byte by byte and rereads the header for every record, some hundreds of
// system calls per record on a plain file. Here these stay in memory and
// the file sees whole pages, written when they leave the cache and at the end.
class PagedFile {
public:
    explicit PagedFile(int fd, qint64 size) : m_fd(fd), m_size(size) {}

    size_t read(size_t n, void* buffer)
    {
        const qint64 wanted = qMin<qint64>(qint64(n), qMax<qint64>(0, m_size - m_pos));
        qint64 done = 0;
        while (done < wanted && !m_failed) {
            const qint64 at = m_pos % kPage;
            const qint64 k = qMin(wanted - done, kPage - at);
            memcpy(static_cast<char*>(buffer) + done, page(m_pos / kPage).bytes.data() + at, size_t(k));
            done += k;
            m_pos += k;
        }
        return size_t(done);
    }
    size_t write(size_t n, const void* buffer)
    {
        qint64 done = 0;
        while (done < qint64(n) && !m_failed) {
            const qint64 at = m_pos % kPage;
            const qint64 k = qMin(qint64(n) - done, kPage - at);
            Page& p = page(m_pos / kPage);
            memcpy(p.bytes.data() + at, static_cast<const char*>(buffer) + done, size_t(k));
            p.dirty = true;
            done += k;
            m_pos += k;
        }
        m_size = qMax(m_size, m_pos);
        return m_failed ? 0 : n;
    }
    int seek(long offset, int whence)
    {
        const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m_pos : m_size;
        if (base + offset < 0)
            return -1;
        m_pos = base + offset;
        return 0;
    }
    long tell() const { return long(m_pos); }
    // Writes what is left and cuts the file to its length; false on any failure.
    bool finish()
    {
        for (auto& [index, p] : m_pages)
            store(index, p);
        if (!m_failed && ::ftruncate(m_fd, m_size) != 0)
            fail(errno);
        return !m_failed;
    }
    bool failed() const { return m_failed; }
    // The system's error of the first read or write that failed; 0 when none.
    int error() const { return m_error; }

private:
    static constexpr qint64 kPage = 1 << 16;
    static constexpr size_t kPages = 16;
    struct Page {
        std::vector<char> bytes;
        bool dirty = false;
        quint64 used = 0;
    };

    Page& page(qint64 index)
    {
        auto found = m_pages.find(index);
        if (found != m_pages.end()) {
            found->second.used = ++m_tick;
            return found->second;
        }
        if (m_pages.size() >= kPages) {
            auto oldest = m_pages.begin();
            for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
                if (it->second.used < oldest->second.used)
                    oldest = it;
            store(oldest->first, oldest->second);
            m_pages.erase(oldest);
        }
        Page& p = m_pages[index];
        p.bytes.assign(size_t(kPage), 0);
        p.used = ++m_tick;
        if (::pread(m_fd, p.bytes.data(), size_t(kPage), off_t(index * kPage)) < 0)
            fail(errno);
        return p;
    }
    void store(qint64 index, Page& p)
    {
        if (!p.dirty)
            return;
        const qint64 length = qMin(kPage, m_size - index * kPage);
        // A write cut short is taken up again: the next one tells why.
        for (qint64 done = 0; done < length;) {
            const ssize_t n = ::pwrite(m_fd, p.bytes.data() + done, size_t(length - done), off_t(index * kPage + done));
            if (n <= 0) {
                fail(n < 0 ? errno : ENOSPC);
                break;
            }
            done += n;
        }
        p.dirty = false;
    }
    void fail(int error)
    {
        if (!m_failed)
            m_error = error;
        m_failed = true;
    }

    int m_fd;
    qint64 m_size;
    qint64 m_pos = 0;
    bool m_failed = false;
    int m_error = 0;
    quint64 m_tick = 0;
    std::map<qint64, Page> m_pages;
};

struct ParadoxOut {
    PagedFile* file = nullptr;
    QString error;   // the library's last complaint
};

ParadoxOut* paradoxOut(pxdoc_t* doc)
{
    return static_cast<ParadoxOut*>(doc->errorhandler_user_data);
}

void paradoxError(pxdoc_t*, int, const char* message, void* data)
{
    static_cast<ParadoxOut*>(data)->error = QString::fromLocal8Bit(message);
}

size_t paradoxRead(pxdoc_t* doc, pxstream_t*, size_t n, void* buffer) { return paradoxOut(doc)->file->read(n, buffer); }
size_t paradoxWrite(pxdoc_t* doc, pxstream_t*, size_t n, void* buffer) { return paradoxOut(doc)->file->write(n, buffer); }
int paradoxSeek(pxdoc_t* doc, pxstream_t*, long offset, int whence) { return paradoxOut(doc)->file->seek(offset, whence); }
long paradoxTell(pxdoc_t* doc, pxstream_t*) { return paradoxOut(doc)->file->tell(); }

// Field kinds of the 3.x and 4.x tables: text, date, number and currency.
struct ParadoxField {
    char kind;
    int length;
};

ParadoxField paradoxFieldFor(const Column& c)
{
    switch (c.type) {
    case db::dbBoolean: return {pxfAlpha, 4};   // "Ja" / "Nein": these versions know no logical field
    case db::dbByte: case db::dbInteger: case db::dbLong: case db::dbSingle: case db::dbDouble:
        return {pxfNumber, 8};
    case db::dbCurrency: return {pxfCurrency, 8};
    case db::dbDate: return {pxfDate, 4};
    case db::dbText: return {pxfAlpha, c.size > 0 ? qMin(c.size, 255) : 255};
    default: return {pxfAlpha, 255};
    }
}

// Field names of at most 25 characters, unique without regard to case.
QStringList paradoxFieldNames(const QList<Column>& columns)
{
    QStringList names;
    for (const Column& c : columns) {
        QString plain = c.name.trimmed().left(25);
        if (plain.isEmpty())
            plain = QStringLiteral("Feld");
        QString unique = plain;
        for (int k = 2; names.contains(unique, Qt::CaseInsensitive); ++k) {
            const QString tail = QString::number(k);
            unique = plain.left(25 - tail.size()) + tail;
        }
        names.append(unique);
    }
    return names;
}

// Days since 1 January of the year 1, the first day counting 1.
long paradoxDate(const QDate& d)
{
    return long(QDate(1, 1, 1).daysTo(d) + 1);
}

} // namespace

bool writeParadox(const Target& target, const Rows& rows, const AskReplace& ask, WriteNotes& notes)
{
    const QString path = FileWritten(target);
    if (QFileInfo::exists(path) && !ask(target.table))
        return false;
    const QString temp = tempBeside(path, QStringLiteral(".db"));
    FILE* fp = ::fopen(QFile::encodeName(temp).constData(), "w+");
    if (!fp)
        cannotWriteBecause(path, errno);
    ParadoxOut out;
    pxdoc_t* doc = formats::Paradox().PX_new3(paradoxError, nullptr, nullptr, nullptr, &out);
    // error: the system's reason, where one was kept (0: none).
    auto fail = [&](const QString& detail, int error) -> void {
        if (doc)
            formats::Paradox().PX_delete(doc);
        ::fclose(fp);
        QFile::remove(temp);
        cannotWriteAfter(path, IsDiskError(error) ? error : 0, detail);
    };
    if (!doc)
        fail(QStringLiteral("pxlib"), 0);

    QList<int> used;   // columns written; pictures have no field here
    QList<ParadoxField> kinds;
    for (int i = 0; i < rows.columns.size(); ++i) {
        if (rows.columns.at(i).type != db::dbLongBinary)
            used.append(i);
        kinds.append(paradoxFieldFor(rows.columns.at(i)));
    }
    const QStringList names = paradoxFieldNames(rows.columns);
    // Handed over to the library, which frees them with the document.
    auto* fields = static_cast<pxfield_t*>(doc->malloc(doc, sizeof(pxfield_t) * size_t(qMax<qsizetype>(1, used.size())),
                                                       "export fields"));
    for (int k = 0; k < used.size(); ++k) {
        const QByteArray name = AnsiCodePage::Encode(names.at(used.at(k)));
        fields[k].px_fname = formats::Paradox().PX_strdup(doc, name.constData());
        fields[k].px_ftype = kinds.at(used.at(k)).kind;
        fields[k].px_flen = kinds.at(used.at(k)).length;
        fields[k].px_fdc = 0;
    }
    errno = 0;
    if (formats::Paradox().PX_create_fp(doc, fields, int(used.size()), fp, pxfFileTypNonIndexDB) < 0)
        fail(out.error, errno);
    // The header is written again on closing: in the layout of 4.x and 5.x
    // (the library's 7.x header names the table in a longer field).
    doc->px_head->px_fileversion = 50;
    errno = 0;
    if (::fflush(fp) != 0 || ::ferror(fp))
        fail(QStringLiteral("Kopf"), errno != 0 ? errno : ENOSPC);
    PagedFile paged(::fileno(fp), QFileInfo(temp).size());
    out.file = &paged;
    doc->px_stream->read = paradoxRead;
    doc->px_stream->write = paradoxWrite;
    doc->px_stream->seek = paradoxSeek;
    doc->px_stream->tell = paradoxTell;
    // The table name in the header; texts go in as they are given, already
    // in the header's code page 1252.
    formats::Paradox().PX_set_tablename(doc, AnsiCodePage::Encode(target.table).constData());

    const int recordSize = formats::Paradox().PX_get_recordsize(doc);
    QByteArray record(recordSize, '\0');
    qint64 written = 0;
    try {
        rows.read([&](const QVariantList& values) {
            record.fill('\0');   // all zeros: every field empty
            char* at = record.data();
            for (const int i : used) {
                const QVariant v = values.value(i);
                const ParadoxField f = kinds.at(i);
                if (!isNull(v)) {
                    switch (f.kind) {
                    case pxfNumber: case pxfCurrency:
                        // a number field holds no text: one of no finite
                        // value stays empty, and the user is told
                        if (isNonFinite(v))
                            noteLeftEmpty(notes);
                        else
                            formats::Paradox().PX_put_data_double(doc, at, f.length, v.toDouble());
                        break;
                    case pxfDate:
                        // An empty text or no date stays an empty field.
                        if (dateOf(v).isValid())
                            formats::Paradox().PX_put_data_long(doc, at, f.length, int(paradoxDate(dateOf(v))));
                        break;
                    default: {
                        QByteArray bytes = rows.columns.at(i).type == db::dbBoolean
                                               ? QByteArray(v.toBool() ? "Ja" : "Nein")
                                               : encodeCounting(v.toString(), notes);
                        if (bytes.size() > f.length) {
                            bytes.truncate(f.length);
                            noteCut(notes, f.length);
                        }
                        formats::Paradox().PX_put_data_alpha(doc, at, f.length, bytes.data());
                    }
                    }
                }
                at += f.length;
            }
            if (formats::Paradox().PX_put_record(doc, record.data()) < 0 || paged.failed())
                cannotWriteAfter(path, paged.error(), QStringLiteral("Datensatz %1 %2").arg(written + 1).arg(out.error));
            ++written;
        });
    } catch (...) {
        formats::Paradox().PX_delete(doc);
        ::fclose(fp);
        QFile::remove(temp);
        throw;
    }
    const bool allCounted = formats::Paradox().PX_get_num_records(doc) == written;
    formats::Paradox().PX_close(doc);   // writes the header with the record count
    const bool complete = paged.finish() && allCounted;
    formats::Paradox().PX_delete(doc);
    doc = nullptr;
    if (!complete)
        fail(QStringLiteral("unvollständig"), paged.error());
    // The library marks the header as 5.x; the fields used are those of
    // 4.x, whose header has the same layout.
    const char version4 = 0x09;
    if (::pwrite(::fileno(fp), &version4, 1, 0x39) != 1 || ::fsync(::fileno(fp)) != 0) {
        const int error = errno;
        fail(QString::fromLocal8Bit(strerror(error)), error);
    }
    if (::fclose(fp) != 0) {
        const int error = errno;
        QFile::remove(temp);
        cannotWriteBecause(path, error);
    }
    moveOver(temp, path);
    return true;
}

} // namespace exporting::detail
