#include "exchange/ImportSource.h"

#include "exchange/ExchangeHooks.h"
#include "exchange/SheetSource.h"
#include "exchange/SourceFile.h"
#include "exchange/SourceReader.h"
#include "exchange/SourceTypes.h"
#include "exchange/TargetWriter.h"
#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "platform/db/StoredValue.h"
#include "services/settings/AnsiCodePage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace exchange {

QStringList ImportSource::ReadNotes() const
{
    QStringList lines;
    for (const ReadNote& note : m_notes)
        lines << note.text;
    return lines;
}

QString ImportSource::CheckedTable(const QStringList& tables, const QString& name)
{
    if (tables.contains(name))
        return name;
    QStringList alike;
    for (const QString& table : tables) {
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            alike << table;
    }
    if (alike.size() == 1)
        return alike.first();
    throw AppError(db::err::UnknownTable,
                   QStringLiteral("Die Quelltabelle „%1“ gibt es nicht.").arg(name.left(64)));
}

QStringList ImportSource::CheckedFields(const QStringList& known, const QStringList& names, const QString& table)
{
    QStringList checked;
    for (const QString& name : names) {
        QString found;
        for (const QString& field : known) {
            if (field == name || (found.isEmpty() && field.compare(name, Qt::CaseInsensitive) == 0))
                found = field;
        }
        if (found.isEmpty())
            throw AppError(db::err::UnknownField, QStringLiteral("Das Feld „%1“ gibt es in der Quelltabelle „%2“ nicht.")
                                                      .arg(name.left(64), table));
        checked << found;
    }
    return checked;
}

namespace {

QString Quoted(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// A database file of the program's own format, opened read-only.
class OwnDatabaseSource : public ImportSource {
public:
    // Once cancel is set, opening ends soon with db::err::ActionCancelled.
    explicit OwnDatabaseSource(const QString& path, const std::atomic_bool* cancel = nullptr)
    {
        RequireSourceFile(path, path, QStringLiteral("Die Quelldatenbank „%1“ wurde nicht gefunden."));
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        // The check of every page takes seconds on a large file.
        if (m_db && cancel)
            sqlite3_progress_handler(m_db, 1000, [](void* flag) { return static_cast<const std::atomic_bool*>(flag)->load() ? 1 : 0; },
                                     const_cast<std::atomic_bool*>(cancel));
        const bool read = rc == SQLITE_OK && readCatalogue() && pagesReadable();
        if (m_db)
            sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        if (cancel && cancel->load()) {
            sqlite3_close(m_db);
            m_db = nullptr;
            throw AppError(db::err::ActionCancelled, QStringLiteral("Das Lesen von „%1“ wurde abgebrochen.").arg(path));
        }
        if (!read) {
            const QString detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
            sqlite3_close(m_db);
            m_db = nullptr;
            throw AppError(db::err::NotADatabase,
                           QStringLiteral("Die Quelldatenbank „%1“ ist beschädigt oder keine Datenbank.").arg(path),
                           QString(), detail);
        }
    }
    ~OwnDatabaseSource() override { sqlite3_close(m_db); }

    // Keeps the folder of a repaired copy for as long as the copy is read.
    void KeepFolder(std::shared_ptr<QTemporaryDir> folder) { m_folder = std::move(folder); }

    QStringList Tables() const override { return m_tables; }

    QStringList Fields(const QString& table) const override
    {
        const QString name = CheckedTable(m_tables, table);
        QStringList fields;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT name FROM pragma_table_info(?1)", -1, &stmt, nullptr);
        const QByteArray utf8 = name.toUtf8();
        sqlite3_bind_text(stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            fields << NameFromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return fields;
    }

    void ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const override
    {
        const QString name = CheckedTable(m_tables, table);
        const QStringList checked = CheckedFields(Fields(name), fields, name);
        QStringList columns;
        for (const QString& field : checked)
            columns << Quoted(field);
        const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.isEmpty() ? QStringLiteral("1") : columns.join(QLatin1Char(',')), Quoted(name));
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw AppError(db::err::NotADatabase, QStringLiteral("Die Quelltabelle „%1“ kann nicht gelesen werden.").arg(name),
                           QString(), QString::fromUtf8(sqlite3_errmsg(m_db)));
        QVariantList values;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            values.clear();
            for (int i = 0; i < checked.size(); ++i)
                values << columnValue(stmt, i);
            if (!reader(values))
                break;
        }
        const QString error = rc == SQLITE_ROW || rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(stmt);
        if (!error.isEmpty())
            throw AppError(db::err::NotADatabase, QStringLiteral("Die Quelltabelle „%1“ ist beschädigt.").arg(name), QString(), error);
    }

private:
    bool readCatalogue()
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name COLLATE NOCASE",
                               -1, &stmt, nullptr) != SQLITE_OK)
            return false;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            m_tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE;
    }

    // A damaged page would otherwise show only halfway through an import.
    bool pagesReadable()
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check(1)", -1, &stmt, nullptr) != SQLITE_OK)
            return false;
        const bool ok = sqlite3_step(stmt) == SQLITE_ROW
                        && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0;
        sqlite3_finalize(stmt);
        return ok;
    }

    static QVariant columnValue(sqlite3_stmt* stmt, int i)
    {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, i));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
        case SQLITE_NULL: return QVariant();
        default:
            return QVariant(db::StoredText(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                           sqlite3_column_bytes(stmt, i)));
        }
    }

    sqlite3* m_db = nullptr;
    QStringList m_tables;
    std::shared_ptr<QTemporaryDir> m_folder;
};

// Closes an SQLite handle and its statements on every way out.
struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

AppError NotRepairable(const QString& path, const QString& detail = {})
{
    return AppError(db::err::NotADatabase, QStringLiteral("Die Quelldatenbank „%1“ ist beschädigt und konnte nicht repariert werden.").arg(path),
                    QString(), detail);
}

// Ends the repair of path once "Abbrechen" was pressed.
void StopWhenCancelled(const std::atomic_bool& cancel, const QString& path)
{
    if (cancel.load())
        throw AppError(db::err::ActionCancelled, QStringLiteral("Das Lesen von „%1“ wurde abgebrochen.").arg(path));
}

// Copies the rows of table that can be read from one database into the
// other's table of that name. A damaged page ends a scan; reading goes on
// behind it at ever larger steps of the row number until rows come again,
// so the rows of the damaged page (and some of the steps) are lost.
qint64 SalvageRows(sqlite3* from, sqlite3* to, const QString& table, int columns, const std::atomic_bool& cancel)
{
    qint64 saved = 0;
    QStringList marks;
    for (int i = 0; i < columns; ++i)
        marks << QStringLiteral("?");
    Statement insert;
    if (sqlite3_prepare_v2(to, QStringLiteral("INSERT INTO %1 VALUES(%2)").arg(Quoted(table), marks.join(QLatin1Char(','))).toUtf8().constData(),
                           -1, &insert.stmt, nullptr) != SQLITE_OK)
        return 0;
    Statement read;
    const bool byRow = sqlite3_prepare_v2(from, QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid > ?1 ORDER BY rowid").arg(Quoted(table)).toUtf8().constData(),
                                          -1, &read.stmt, nullptr) == SQLITE_OK;
    if (!byRow && sqlite3_prepare_v2(from, QStringLiteral("SELECT 0, * FROM %1").arg(Quoted(table)).toUtf8().constData(),
                                     -1, &read.stmt, nullptr) != SQLITE_OK)
        return 0;
    qint64 last = std::numeric_limits<qint64>::min();
    qint64 next = last;
    qint64 step = 1;
    for (int probes = 0; probes < 64;) {
        if (byRow)
            sqlite3_bind_int64(read.stmt, 1, next);
        int rc;
        bool any = false;
        while ((rc = sqlite3_step(read.stmt)) == SQLITE_ROW) {
            StopWhenCancelled(cancel, table);
            any = true;
            last = sqlite3_column_int64(read.stmt, 0);
            for (int i = 0; i < columns; ++i)
                sqlite3_bind_value(insert.stmt, i + 1, sqlite3_column_value(read.stmt, i + 1));
            if (sqlite3_step(insert.stmt) == SQLITE_DONE)
                ++saved;
            sqlite3_reset(insert.stmt);
        }
        sqlite3_reset(read.stmt);
        if (rc == SQLITE_DONE || !byRow)
            return saved;
        if (any) {
            step = 1;
            probes = 0;
        } else {
            ++probes;
        }
        if (last > std::numeric_limits<qint64>::max() - step)
            return saved;
        next = last + step;
        step = step > std::numeric_limits<qint64>::max() / 2 ? std::numeric_limits<qint64>::max() : step * 2;
    }
    return saved;
}

// The pages of a database file of the program's own format as they lie in
// the file, for the repair to read what SQLite no longer reaches.
class PageFile {
public:
    explicit PageFile(const QString& path) : m_file(path)
    {
        if (!m_file.open(QIODevice::ReadOnly) || m_file.size() < 512)
            return;
        m_data = m_file.map(0, m_file.size());
        if (!m_data)
            return;
        m_size = m_file.size();
        int pageSize = (m_data[16] << 8) | m_data[17];
        if (pageSize == 1)
            pageSize = 65536;
        if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
            return;
        m_pageSize = pageSize;
        m_usable = pageSize - m_data[20];
        m_utf16 = be32(m_data + 56) == 2 ? 2 : be32(m_data + 56) == 3 ? 3 : 1;
        m_pages = quint32(qMin<qint64>(m_size / pageSize, 0xFFFFFFFFLL));
    }
    bool valid() const { return m_pages > 0 && m_usable >= 480; }
    quint32 pages() const { return m_pages; }
    int usable() const { return m_usable; }
    int textEncoding() const { return m_utf16; }
    const uchar* page(quint32 n) const { return n >= 1 && n <= m_pages ? m_data + qint64(n - 1) * m_pageSize : nullptr; }

    static quint32 be32(const uchar* p) { return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]; }
    static int be16(const uchar* p) { return p[0] << 8 | p[1]; }

private:
    QFile m_file;
    uchar* m_data = nullptr;
    qint64 m_size = 0;
    int m_pageSize = 0;
    int m_usable = 0;
    int m_utf16 = 1;
    quint32 m_pages = 0;
};

// A variable-length integer of the file format at p (at most 9 bytes, not
// past end); false when it runs past end.
bool ReadVarint(const uchar*& p, const uchar* end, qint64& value)
{
    quint64 v = 0;
    for (int i = 0; i < 9; ++i) {
        if (p >= end)
            return false;
        const uchar b = *p++;
        if (i == 8) {
            v = (v << 8) | b;
            break;
        }
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80))
            break;
    }
    value = qint64(v);
    return true;
}

// The values of one record (a row's payload); false when it is damaged.
bool ReadRecord(const QByteArray& payload, int encoding, QVariantList& values)
{
    const auto* begin = reinterpret_cast<const uchar*>(payload.constData());
    const uchar* end = begin + payload.size();
    const uchar* p = begin;
    qint64 headerSize = 0;
    if (!ReadVarint(p, end, headerSize) || headerSize < 1 || headerSize > payload.size())
        return false;
    const uchar* headerEnd = begin + headerSize;
    const uchar* body = headerEnd;
    values.clear();
    while (p < headerEnd) {
        qint64 type = 0;
        if (!ReadVarint(p, headerEnd, type) || type < 0 || type == 10 || type == 11)
            return false;
        static const int sizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
        const qint64 size = type < 10 ? sizes[type] : (type - 12 - (type & 1)) / 2;
        if (size < 0 || body + size > end)
            return false;
        if (type == 0) {
            values << QVariant();
        } else if (type >= 1 && type <= 6) {
            qint64 v = qint8(body[0]);
            for (qint64 i = 1; i < size; ++i)
                v = (v << 8) | body[i];
            values << QVariant(v);
        } else if (type == 7) {
            quint64 bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = (bits << 8) | body[i];
            double d;
            memcpy(&d, &bits, sizeof d);
            values << QVariant(d);
        } else if (type == 8 || type == 9) {
            values << QVariant(qint64(type - 8));
        } else if (type & 1) {
            const QByteArray bytes(reinterpret_cast<const char*>(body), size);
            if (encoding == 1)
                values << QVariant(db::StoredText(bytes.constData(), bytes.size()));
            else {
                QString text(size / 2, Qt::Uninitialized);
                for (qint64 i = 0; i + 1 < size; i += 2)
                    text[i / 2] = encoding == 2 ? QChar(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8)
                                                : QChar(uchar(bytes[i]) << 8 | uchar(bytes[i + 1]));
                values << QVariant(text);
            }
        } else {
            values << QVariant(QByteArray(reinterpret_cast<const char*>(body), size));
        }
        body += size;
    }
    return true;
}

// What walking a table's pages came to.
struct WalkCount {
    qint64 rows = 0;
    qint64 damagedPages = 0;
};

// Every row of the table whose b-tree begins at root, page by page: a page
// that is no page of a table's b-tree (zeroed, overwritten) is skipped with
// the rows below it, the others are read, however SQLite fares with them.
// False when the root itself is no such page (an index-organised table).
bool WalkTable(const PageFile& file, quint32 root, const std::function<void(qint64, const QVariantList&)>& take, WalkCount& count)
{
    const int usable = file.usable();
    const uchar* rootPage = file.page(root);
    if (!rootPage || (rootPage[root == 1 ? 100 : 0] != 0x05 && rootPage[root == 1 ? 100 : 0] != 0x0D))
        return false;
    QList<quint32> stack{root};
    QSet<quint32> seen;
    QVariantList values;
    while (!stack.isEmpty()) {
        const quint32 n = stack.takeLast();
        const uchar* page = file.page(n);
        if (!page || seen.contains(n)) {
            ++count.damagedPages;
            continue;
        }
        seen.insert(n);
        const int at = n == 1 ? 100 : 0;
        const uchar type = page[at];
        const int header = type == 0x05 ? 12 : 8;
        const int cells = PageFile::be16(page + at + 3);
        if ((type != 0x05 && type != 0x0D) || at + header + 2 * cells > usable) {
            ++count.damagedPages;
            continue;
        }
        const uchar* pointers = page + at + header;
        if (type == 0x05) {
            // Children pushed from the right, so the rows come in key order.
            stack << PageFile::be32(page + at + 8);
            for (int i = cells - 1; i >= 0; --i) {
                const int cell = PageFile::be16(pointers + 2 * i);
                if (cell < at + header || cell + 4 > usable)
                    continue;
                stack << PageFile::be32(page + cell);
            }
            continue;
        }
        for (int i = 0; i < cells; ++i) {
            const int cell = PageFile::be16(pointers + 2 * i);
            if (cell < at + header || cell >= usable)
                continue;
            const uchar* p = page + cell;
            const uchar* end = page + usable;
            qint64 size = 0, rowid = 0;
            if (!ReadVarint(p, end, size) || !ReadVarint(p, end, rowid) || size < 0 || size > 1000000000)
                continue;
            // The part of the payload on this page; the rest on overflow pages.
            const qint64 most = usable - 35;
            const qint64 least = (qint64(usable - 12) * 32 / 255) - 23;
            qint64 local = size;
            if (size > most) {
                const qint64 k = least + ((size - least) % (usable - 4));
                local = k <= most ? k : least;
            }
            if (p + local + (local < size ? 4 : 0) > end)
                continue;
            QByteArray payload(reinterpret_cast<const char*>(p), local);
            if (local < size) {
                quint32 next = PageFile::be32(p + local);
                QSet<quint32> chain;
                while (payload.size() < size && next && !chain.contains(next)) {
                    chain.insert(next);
                    const uchar* overflow = file.page(next);
                    if (!overflow)
                        break;
                    const qint64 piece = qMin<qint64>(usable - 4, size - payload.size());
                    payload.append(reinterpret_cast<const char*>(overflow + 4), piece);
                    next = PageFile::be32(overflow);
                }
                if (payload.size() < size)
                    continue;
            }
            if (!ReadRecord(payload, file.textEncoding(), values))
                continue;
            take(rowid, values);
            ++count.rows;
        }
    }
    return true;
}

// The file header counts the pages of the file; a count that does not fit
// the file's length hides pages or names missing ones, so the copy is given
// the count its length says.
void MendPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return;
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        return;
    qint64 pageSize = (quint8(header.at(16)) << 8) | quint8(header.at(17));
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || file.size() % pageSize != 0)
        return;
    const qint64 pages = file.size() / pageSize;
    if (pages > 0xFFFFFFFFLL)
        return;
    QByteArray count(4, '\0');
    for (int i = 0; i < 4; ++i)
        count[i] = char((pages >> (8 * (3 - i))) & 0xFF);
    if (header.mid(28, 4) != count && file.seek(28))
        file.write(count);
}

// A fresh database at to with every table of from that can still be found
// and the rows of it that can still be read; the fields keep their names,
// the values their kinds. The rows are read from the table's pages as they
// lie, so a damaged page costs its own rows only.
RepairReport Salvage(const QString& source, const QString& from, const QString& to, const std::atomic_bool& cancel)
{
    Handle in, out;
    if (sqlite3_open_v2(QFile::encodeName(from).constData(), &in.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw NotRepairable(source, QString::fromUtf8(sqlite3_errmsg(in.db)));
    QList<QPair<QString, quint32>> tables;
    {
        Statement list;
        if (sqlite3_prepare_v2(in.db, "SELECT name, rootpage FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                               -1, &list.stmt, nullptr) != SQLITE_OK)
            throw NotRepairable(source, QString::fromUtf8(sqlite3_errmsg(in.db)));
        while (sqlite3_step(list.stmt) == SQLITE_ROW)
            tables.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list.stmt, 0))),
                           quint32(sqlite3_column_int64(list.stmt, 1))});
    }
    if (tables.isEmpty())
        throw NotRepairable(source);
    if (sqlite3_open_v2(QFile::encodeName(to).constData(), &out.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw NotRepairable(source, QString::fromUtf8(sqlite3_errmsg(out.db)));
    const PageFile pages(from);
    RepairReport report;
    sqlite3_exec(out.db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [table, root] : tables) {
        QStringList columns;
        int rowidColumn = -1;   // the column that is the row's key itself
        {
            Statement info;
            sqlite3_prepare_v2(in.db, "SELECT name, type, pk FROM pragma_table_info(?1)", -1, &info.stmt, nullptr);
            const QByteArray utf8 = table.toUtf8();
            sqlite3_bind_text(info.stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            int keys = 0;
            while (sqlite3_step(info.stmt) == SQLITE_ROW) {
                if (sqlite3_column_int(info.stmt, 2) > 0) {
                    ++keys;
                    if (QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.stmt, 1))).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                        rowidColumn = int(columns.size());
                }
                columns << Quoted(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.stmt, 0))));
            }
            if (keys != 1)
                rowidColumn = -1;
        }
        if (columns.isEmpty())
            continue;
        const QString create = QStringLiteral("CREATE TABLE %1(%2)").arg(Quoted(table), columns.join(QLatin1Char(',')));
        if (sqlite3_exec(out.db, create.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            continue;
        ++report.tables;
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        Statement insert;
        if (sqlite3_prepare_v2(out.db, QStringLiteral("INSERT INTO %1 VALUES(%2)").arg(Quoted(table), marks.join(QLatin1Char(','))).toUtf8().constData(),
                               -1, &insert.stmt, nullptr) != SQLITE_OK)
            continue;
        WalkCount count;
        const bool walked = pages.valid() && WalkTable(pages, root, [&](qint64 rowid, const QVariantList& values) {
            StopWhenCancelled(cancel, source);
            for (int i = 0; i < columns.size(); ++i) {
                QVariant v = values.value(i);
                if (i == rowidColumn && v.isNull())
                    v = rowid;
                BindValue(insert.stmt, i + 1, v);
            }
            sqlite3_step(insert.stmt);
            sqlite3_reset(insert.stmt);
        }, count);
        if (walked) {
            report.rows += count.rows;
            report.damagedPages += count.damagedPages;
        } else {
            report.rows += SalvageRows(in.db, out.db, table, int(columns.size()), cancel);
        }
    }
    if (sqlite3_exec(out.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw NotRepairable(source, QString::fromUtf8(sqlite3_errmsg(out.db)));
    return report;
}

// A folder of delimited text files: each file a table named by its file name.
// A file is read in pieces, each row handed on as it is cut, so what is held
// at once is a piece and a row, however large the file.
class TextFolderSource : public ImportSource {
public:
    explicit TextFolderSource(const QString& folder) : m_folder(folder)
    {
        const QDir dir(folder);
        if (folder.trimmed().isEmpty() || !dir.exists())
            throw AppError(db::err::InvalidPath, QStringLiteral("Der Ordner „%1“ wurde nicht gefunden.").arg(folder));
        m_tables = dir.entryList({QStringLiteral("*.txt"), QStringLiteral("*.csv"), QStringLiteral("*.tab")},
                                 QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        m_tables.removeIf([&](const QString& name) { return KindOfFile(dir.filePath(name)) == FileKind::Other; });
    }

    QStringList Tables() const override { return m_tables; }

    // The header line alone, read as far as it reaches.
    QStringList Fields(const QString& table) const override
    {
        QFile file;
        const QString name = open(table, file);
        QStringList fields;
        ReadDelimitedText(file, name, [&](const QStringList& known) { fields = known; }, {}, [](const QString&) {});
        return fields;
    }

    void ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const override
    {
        QFile file;
        const QString name = open(table, file);
        m_notes.clear();
        QList<int> at;
        QVariantList values;
        ReadDelimitedText(
            file, name,
            [&](const QStringList& known) {
                for (const QString& field : CheckedFields(known, fields, table))
                    at << int(known.indexOf(field));
            },
            [&](const QStringList& row) {
                values.clear();
                for (int i : at)
                    values << (i < row.size() && !row.at(i).isEmpty() ? QVariant(row.at(i)) : QVariant());
                return reader(values);
            },
            [&](const QString& note) { m_notes << ReadNote{QString(), note}; });
        if (at.isEmpty() && !fields.isEmpty())
            CheckedFields({}, fields, table);   // a file of no header line knows no field
    }

private:
    // Opens the table's file; its name as the catalogue spells it.
    QString open(const QString& table, QFile& file) const
    {
        const QString name = CheckedTable(m_tables, table);
        const QString path = QDir(m_folder).filePath(name);
        RequireSourceFile(path, name, QStringLiteral("Die Quelltabelle „%1“ gibt es nicht."));
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly))
            throw AppError(db::err::CannotOpen, QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(name));
        return name;
    }

    QString m_folder;
    QStringList m_tables;
};

// The length of the UTF-8 sequence that begins at i of the size bytes at b,
// or 0 when the bytes there are none (a stray byte, a cut or overlong
// sequence, a surrogate).
int Utf8Length(const char* b, qsizetype size, qsizetype i)
{
    const uchar c = uchar(b[i]);
    if (c < 0x80)
        return 1;
    int n = 0;
    uchar low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + n > size)
        return 0;
    for (int k = 1; k < n; ++k) {
        const uchar d = uchar(b[i + k]);
        if (d < (k == 1 ? low : 0x80) || d > (k == 1 ? high : 0xBF))
            return 0;
    }
    return n;
}

// A byte at i that begins a sequence of several bytes is judged only with
// the bytes after it at hand: near the end of a piece it waits for the next.
bool WaitsForNextPiece(const char* b, qsizetype size, qsizetype i, bool last)
{
    return !last && uchar(b[i]) >= 0x80 && size - i < 4;
}

AppError UnreadableText(const QString& shown)
{
    return AppError(db::err::CannotOpen, QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(shown));
}

// Hands the file's bytes from its beginning on, a piece at a time; use gets
// the bytes it left over last time with the next piece before them, and
// last once the file has ended, and answers how many of the bytes it used,
// or -1 to stop.
void ForEachPiece(QIODevice& file, const QString& shown, qsizetype piece,
                  const std::function<qsizetype(const QByteArray& bytes, bool last)>& use)
{
    if (!file.seek(0))
        throw UnreadableText(shown);
    piece = qMax<qsizetype>(piece, 1);
    QByteArray bytes;
    for (;;) {
        const qsizetype kept = bytes.size();
        bytes.resize(kept + piece);
        const qint64 read = file.read(bytes.data() + kept, piece);
        if (read < 0)
            throw UnreadableText(shown);
        bytes.resize(kept + qsizetype(read));
        const bool last = read == 0;
        const qsizetype used = use(bytes, last);
        if (used < 0 || last)
            return;
        bytes.remove(0, used);
    }
}

// How a text file's characters are read: UTF-8 throughout; UTF-8 with
// stray bytes of the 8-bit code page among at least as many UTF-8
// characters, each read as the 8-bit code page and its row named; or the
// 8-bit code page throughout. Text of the 8-bit code page rarely holds a
// byte pair that is a UTF-8 character, so a file with fewer of those than
// stray bytes is the 8-bit code page throughout. A file that begins with
// the byte-order mark of UTF-8 is UTF-8, its stray bytes read as the 8-bit
// code page. UTF-16 (spreadsheets' "Unicode text"), little- or big-endian,
// is told by what the file's first bytes read as (Utf16Of).
enum class TextCoding { Utf8, Utf8WithStray, CodePage, Utf16LE, Utf16BE };

// How much of a text file is read to tell UTF-16 from 8-bit text.
constexpr qsizetype Utf16Head = 64 * 1024;

bool LineEnd(char16_t c)
{
    return c == u'\n' || c == u'\r';
}

// A control character that a text file does not hold (tab, line ends, form
// feed and DOS's end mark 0x1A are text).
bool OddControl(char16_t c)
{
    return (c < 0x20 && c != u'\t' && !LineEnd(c) && c != u'\f' && c != 0x1A) || (c >= 0x7F && c < 0xA0);
}

// How many bytes of a file's first bytes read as characters no text holds
// (zero bytes, controls) in 8-bit text.
qsizetype OddInEightBit(const QByteArray& head)
{
    return std::count_if(head.cbegin(), head.cend(), [](char b) { return uchar(b) < 0x20 && OddControl(uchar(b)); });
}

// What a file's first bytes read as in UTF-16 of one byte order.
struct Utf16Reading {
    qsizetype odd = 0;          // bytes read as characters no text holds
    qsizetype lineEnds = 0;
    qsizetype zeroHigh = 0;     // characters whose high byte is zero,
    qsizetype zeroLow = 0;      // and those whose low byte is
    qsizetype beyond = 0;       // characters beyond the first 256,
    qsizetype asciiPairs = 0;   // and those of them that are two ASCII characters side by side
};

// whole: the head is the whole file (an odd last byte is then no character).
Utf16Reading ReadAsUtf16(const QByteArray& head, bool littleEndian, bool whole)
{
    Utf16Reading reading;
    const auto unit = [&](qsizetype i) {
        const uchar a = uchar(head.at(2 * i));
        const uchar b = uchar(head.at(2 * i + 1));
        return char16_t(littleEndian ? a | b << 8 : a << 8 | b);
    };
    const auto printable = [](uchar b) { return b >= 0x20 && b < 0x7F; };
    const qsizetype units = head.size() / 2;
    bool paired = false;   // the unit before was a high surrogate with its pair
    for (qsizetype i = units > 0 && unit(0) == 0xFEFF ? 1 : 0; i < units; ++i) {
        const char16_t c = unit(i);
        const uchar low = uchar(c & 0xFF);
        const uchar high = uchar(c >> 8);
        reading.zeroHigh += high == 0 ? 1 : 0;
        reading.zeroLow += low == 0 ? 1 : 0;
        if (high != 0) {
            ++reading.beyond;
            reading.asciiPairs += printable(low) && printable(high) ? 1 : 0;
        }
        if (std::exchange(paired, false))
            continue;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < units && QChar::isLowSurrogate(unit(i + 1)))
                paired = true;
            else if (i + 1 < units || whole)
                reading.odd += 2;   // else its pair lies beyond the head
        } else if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF || OddControl(c) || c == 0x0A00 || c == 0x0D00) {
            reading.odd += 2;   // the last two: line ends of the other byte order
        }
        reading.lineEnds += LineEnd(c) ? 1 : 0;
    }
    if (whole && head.size() % 2 != 0)
        reading.odd += 1;
    return reading;
}

// UTF-16 where the file's first bytes read better so than as 8-bit text.
// 8-bit text (the code page, UTF-8) holds no zero byte, which every
// character of the first 256 has in UTF-16 and every line end too, so
// UTF-16 is looked for only where a zero byte is found. It is taken where
// it reads fewer bytes as characters no text holds (zero bytes, controls,
// surrogates without their pair) than 8-bit text does, the same number
// where the file begins with its mark, and holds a line end where the file
// holds the byte of one. Without its mark, the text must also read as
// UTF-16 does and 8-bit text read two bytes at a time does not: its zero
// bytes stand on the side of a character's high byte (at most one in
// eight on the other), and at most half of its characters beyond the first
// 256 are two ASCII characters side by side. A mark before 8-bit text,
// "ÿþ" as the first letters of 8-bit text, and the zero bytes of a damaged
// 8-bit text so read as 8-bit text.
std::optional<TextCoding> Utf16Of(const QByteArray& head, bool whole)
{
    if (!head.contains('\0'))
        return std::nullopt;
    const qsizetype eightBitOdd = OddInEightBit(head);
    const bool lines = head.contains('\n') || head.contains('\r');
    std::optional<TextCoding> best;
    Utf16Reading bestReading;
    for (const bool little : {true, false}) {
        const Utf16Reading reading = ReadAsUtf16(head, little, whole);
        const bool marked = head.startsWith(little ? "\xFF\xFE" : "\xFE\xFF");
        const bool readsBetter = reading.odd < eightBitOdd || (marked && reading.odd <= eightBitOdd);
        const bool holdsLines = reading.lineEnds > 0 || !lines;
        const bool readsAsText = marked || (8 * reading.zeroLow <= reading.zeroHigh && 2 * reading.asciiPairs <= reading.beyond);
        const bool better = !best || reading.odd < bestReading.odd
                            || (reading.odd == bestReading.odd && reading.lineEnds > bestReading.lineEnds);
        if (readsBetter && holdsLines && readsAsText && better) {
            best = little ? TextCoding::Utf16LE : TextCoding::Utf16BE;
            bestReading = reading;
        }
    }
    return best;
}

bool IsUtf16(TextCoding coding)
{
    return coding == TextCoding::Utf16LE || coding == TextCoding::Utf16BE;
}

QStringDecoder Utf16Decoder(TextCoding coding)
{
    return QStringDecoder(coding == TextCoding::Utf16BE ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                          QStringDecoder::Flag::ConvertInitialBom);
}

// Puts U+FFFD in place of each surrogate of a piece of UTF-16 text that
// lacks its pair, its place in stray; a high one that ends a piece but the
// last waits for the next (carried). oddByte: the file ends inside a
// character, which is read as U+FFFD too.
void ReplaceUnpaired(QString& text, QChar& carried, bool last, bool oddByte, QList<qsizetype>& stray)
{
    if (carried.isHighSurrogate())
        text.prepend(std::exchange(carried, QChar()));
    if (!last && !text.isEmpty() && text.back().isHighSurrogate()) {
        carried = text.back();
        text.chop(1);
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
            stray << i;
        }
    }
    if (oddByte) {
        stray << text.size();
        text += QChar::ReplacementCharacter;
    }
}

struct TextShape {
    TextCoding coding = TextCoding::Utf8;
    QChar separator = QLatin1Char(';');   // ";", tab or ",": the one the first line holds most
};

// Of ";", tab and "," (counted in that order), the one counted most; none
// counted leaves the separator as it was.
QChar MostCountedSeparator(const qsizetype (&counts)[3], QChar separator)
{
    qsizetype most = 0;
    const QChar candidates[3] = {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')};
    for (int k = 0; k < 3; ++k) {
        if (counts[k] > most) {
            most = counts[k];
            separator = candidates[k];
        }
    }
    return separator;
}

// Looks at every byte of the file once, before any is decoded, keeping no
// more than a piece: how its characters are read and what separates its
// values.
TextShape LookAtText(QIODevice& file, const QString& shown, qsizetype piece)
{
    if (!file.seek(0))
        throw UnreadableText(shown);
    const QByteArray head = file.read(Utf16Head);
    if (const std::optional<TextCoding> utf16 = Utf16Of(head, head.size() < Utf16Head || file.atEnd())) {
        // the separator from the first line's characters
        TextShape shape;
        shape.coding = *utf16;
        QStringDecoder decoder = Utf16Decoder(*utf16);
        qsizetype counts[3] = {};
        ForEachPiece(file, shown, piece, [&](const QByteArray& bytes, bool) -> qsizetype {
            const QString text = decoder.decode(bytes);
            for (const QChar c : text) {
                if (c == QLatin1Char('\n'))
                    return -1;
                counts[0] += c == QLatin1Char(';') ? 1 : 0;
                counts[1] += c == QLatin1Char('\t') ? 1 : 0;
                counts[2] += c == QLatin1Char(',') ? 1 : 0;
            }
            return bytes.size();
        });
        shape.separator = MostCountedSeparator(counts, shape.separator);
        return shape;
    }
    const bool utf8Mark = head.startsWith("\xEF\xBB\xBF");
    qsizetype wide = 0;
    qsizetype bad = 0;
    qsizetype counts[3] = {};   // ";", tab, "," before the first line feed
    bool lineSeen = false;
    ForEachPiece(file, shown, piece, [&](const QByteArray& bytes, bool last) {
        const char* b = bytes.constData();
        const qsizetype size = bytes.size();
        qsizetype i = 0;
        while (i < size) {
            if (lineSeen) {
                // runs of ASCII a word at a time
                while (i + 8 <= size) {
                    quint64 word;
                    memcpy(&word, b + i, sizeof word);
                    if (word & 0x8080808080808080ull)
                        break;
                    i += 8;
                }
                if (i >= size)
                    break;
            }
            const uchar c = uchar(b[i]);
            if (c < 0x80) {
                if (!lineSeen) {
                    if (c == ';')
                        ++counts[0];
                    else if (c == '\t')
                        ++counts[1];
                    else if (c == ',')
                        ++counts[2];
                    else if (c == '\n')
                        lineSeen = true;
                }
                ++i;
                continue;
            }
            if (WaitsForNextPiece(b, size, i, last))
                break;
            const int n = Utf8Length(b, size, i);
            if (n == 0)
                ++bad;
            else
                ++wide;
            i += qMax(n, 1);
        }
        return i;
    });
    TextShape shape;
    shape.coding = bad == 0 ? TextCoding::Utf8 : bad <= wide || utf8Mark ? TextCoding::Utf8WithStray : TextCoding::CodePage;
    shape.separator = MostCountedSeparator(counts, shape.separator);
    return shape;
}

// Decodes the file piece by piece as its shape says and hands each piece's
// text on with the places in it of characters read from stray bytes; use
// answers false to stop. A byte-order mark at the beginning is left out;
// every U+FEFF after it is a character of the text, however the file is read.
void DecodePieces(QIODevice& file, const QString& shown, qsizetype piece, TextCoding coding,
                  const std::function<bool(const QString& text, const QList<qsizetype>& stray)>& use)
{
    // Older versions read the whole file with QString::fromUtf8, which leaves
    // out a mark at its beginning, and then left out one more: a header
    // written with two marks still names its first field without them.
    static const bool fromUtf8LeavesMark = QString::fromUtf8("\xEF\xBB\xBF" "a").size() == 1;
    // (UTF-16 was read byte by byte then: its one mark is left out.)
    int marks = coding != TextCoding::CodePage && !IsUtf16(coding) && fromUtf8LeavesMark ? 2 : 1;
    // The decoders keep a U+FEFF at the beginning of what they decode.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QStringDecoder run(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    QStringDecoder utf16 = Utf16Decoder(coding);
    qint64 utf16Bytes = 0;
    QChar carried;   // a high surrogate that ended the last piece
    QString text;
    QList<qsizetype> stray;
    ForEachPiece(file, shown, piece, [&](const QByteArray& bytes, bool last) -> qsizetype {
        text.clear();
        stray.clear();
        qsizetype used = bytes.size();
        switch (coding) {
        case TextCoding::Utf8: text = utf8.decode(bytes); break;
        case TextCoding::CodePage: text = AnsiCodePage::Decode(bytes); break;
        case TextCoding::Utf16LE:
        case TextCoding::Utf16BE:
            utf16Bytes += bytes.size();
            text = utf16.decode(bytes);
            ReplaceUnpaired(text, carried, last, last && utf16Bytes % 2 != 0, stray);
            break;
        case TextCoding::Utf8WithStray: {
            // Runs of whole UTF-8 characters decoded at once, each stray
            // byte between them read as the 8-bit code page.
            const char* b = bytes.constData();
            const qsizetype size = bytes.size();
            text.reserve(size);
            qsizetype i = 0;
            qsizetype begun = 0;
            const auto endRun = [&] {
                if (i > begun)
                    text += run.decode(QByteArrayView(b + begun, i - begun));
            };
            while (i < size) {
                if (WaitsForNextPiece(b, size, i, last))
                    break;
                const int n = Utf8Length(b, size, i);
                if (n == 0) {
                    endRun();
                    stray << text.size();
                    text += AnsiCodePage::CharOf(uchar(b[i]));
                    begun = ++i;
                } else {
                    i += n;
                }
            }
            endRun();
            used = i;
            break;
        }
        }
        while (marks > 0 && !text.isEmpty()) {
            if (text.at(0) != QChar(0xFEFF)) {
                marks = 0;
                break;
            }
            text.remove(0, 1);
            --marks;
            for (qsizetype& at : stray)
                --at;
        }
        return use(text, stray) ? used : -1;
    });
}

// One record of the text, and whether it holds characters read from stray bytes.
struct Record {
    QStringList values;
    bool stray = false;
};

// Cuts the records out of the text as its pieces come: a quote opens a
// quoted value only where the value begins; anywhere else it is a character
// of the value, so an inch mark (5" Laufwerk) never swallows the rows after
// it. Line ends are CR LF, LF or CR; inside quotes they belong to the value,
// and two quotes there are one. A quote or a CR at the end of a piece is
// judged with the next piece's first character.
class TextRecords {
public:
    // take: one record; false stops.
    TextRecords(QChar separator, std::function<bool(Record&)> take) : m_separator(separator), m_take(std::move(take)) {}

    // false once take has stopped.
    bool feed(const QString& text, const QList<qsizetype>& stray)
    {
        auto next = stray.cbegin();
        const QChar* chars = text.constData();
        const qsizetype size = text.size();
        for (qsizetype i = 0; i < size && m_going;) {
            if (next != stray.cend() && *next == i) {
                m_record.stray = true;
                ++next;
            }
            // the characters up to the next that means more than itself go
            // into the value at once
            if (!m_afterCr && !m_quoteSeen) {
                const qsizetype end = next != stray.cend() ? *next : size;
                qsizetype j = i;
                while (j < end && !special(chars[j]))
                    ++j;
                if (j > i) {
                    m_value.append(chars + i, j - i);
                    if (!m_quoted)
                        m_valueStarts = false;
                    i = j;
                    continue;
                }
            }
            step(chars[i]);
            ++i;
        }
        return m_going;
    }

    // At the end of the text: the last record; false when a quoted value is
    // still open there.
    bool finish()
    {
        if (!m_going)
            return true;
        if (m_quoteSeen) {
            m_quoteSeen = false;
            m_quoted = false;
        }
        if (m_quoted)
            return false;
        close();
        return true;
    }

private:
    // A quote, and outside quotes a separator or a line end.
    bool special(QChar ch) const
    {
        if (ch == QLatin1Char('"'))
            return true;
        return !m_quoted && (ch == m_separator || ch == QLatin1Char('\n') || ch == QLatin1Char('\r'));
    }

    void step(QChar ch)
    {
        if (m_afterCr) {
            m_afterCr = false;
            if (ch == QLatin1Char('\n'))
                return;
        }
        if (m_quoted) {
            if (m_quoteSeen) {
                m_quoteSeen = false;
                if (ch == QLatin1Char('"')) {
                    m_value += ch;
                    return;
                }
                m_quoted = false;   // ch follows the closed value
            } else {
                if (ch == QLatin1Char('"'))
                    m_quoteSeen = true;
                else
                    m_value += ch;
                return;
            }
        }
        if (ch == QLatin1Char('"') && m_valueStarts) {
            m_quoted = true;
            m_any = true;
            m_valueStarts = false;
        } else if (ch == m_separator) {
            m_record.values << m_value;
            m_value.clear();
            m_any = true;
            m_valueStarts = true;
        } else if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
            close();
            m_valueStarts = true;
            m_afterCr = ch == QLatin1Char('\r');
        } else {
            m_value += ch;
            m_valueStarts = false;
        }
    }

    void close()
    {
        if (m_any || !m_value.isEmpty()) {
            m_record.values << m_value;
            m_going = m_take(m_record);
        }
        m_record.values.clear();   // keeps its room for the next record
        m_record.stray = false;
        m_value.clear();
        m_any = false;
    }

    QChar m_separator;
    std::function<bool(Record&)> m_take;
    Record m_record;
    QString m_value;
    bool m_going = true;
    bool m_quoted = false;
    bool m_quoteSeen = false;   // a quote inside a quoted value, the next character not yet seen
    bool m_afterCr = false;
    bool m_any = false;
    bool m_valueStarts = true;
};

// row: the data row in which a quoted value opens, 0 for the header line.
QString UnclosedQuoteText(const QString& shown, qint64 row)
{
    const QString where = row == 0 ? QStringLiteral("in der Kopfzeile") : QStringLiteral("in Datensatz %1").arg(row);
    return QStringLiteral("Die Datei „%1“ ist beschädigt: %2 beginnt ein Wert in Anführungszeichen, "
                          "der bis zum Ende der Datei nicht geschlossen wird.")
        .arg(shown, where);
}

} // namespace

QStringList UniqueFieldNames(const QStringList& names)
{
    QStringList unique;
    for (int i = 0; i < names.size(); ++i) {
        QString name = names.at(i).trimmed();
        if (name.isEmpty())
            name = QStringLiteral("F%1").arg(i + 1);
        // Two columns of one name would make the second unreachable.
        QString candidate = name;
        for (int k = 1; unique.contains(candidate, Qt::CaseInsensitive); ++k)
            candidate = name + QString::number(k);
        unique << candidate;
    }
    return unique;
}

QStringList DistinctFieldNames(const QStringList& names)
{
    QStringList distinct;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        if (!names.mid(0, i).contains(name)) {
            distinct << name;
            continue;
        }
        QString candidate;
        for (int k = 1;; ++k) {
            candidate = name + QString::number(k);
            if (!names.contains(candidate, Qt::CaseInsensitive) && !distinct.contains(candidate, Qt::CaseInsensitive))
                break;
        }
        distinct << candidate;
    }
    return distinct;
}

QString NameFromUtf8(QByteArrayView utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder.decode(utf8);
}

void ReadDelimitedText(QIODevice& file, const QString& shown, const std::function<void(const QStringList& fields)>& header,
                       const std::function<bool(const QStringList& values)>& row, const std::function<void(const QString& note)>& note,
                       qsizetype pieceBytes)
{
    const TextShape shape = LookAtText(file, shown, pieceBytes);
    const QString strayRead = IsUtf16(shape.coding)
        ? QStringLiteral("Zeichen, die kein gültiges UTF-16 sind, wurden durch „\uFFFD“ ersetzt.")
        : QStringLiteral("Zeichen, die kein gültiges UTF-8 sind, wurden als Windows-1252 gelesen.");
    qsizetype fields = -1;   // until the header is read
    qint64 number = 0;
    TextRecords records(shape.separator, [&](Record& record) {
        if (fields < 0) {
            const QStringList names = UniqueFieldNames(record.values);
            fields = names.size();
            if (record.stray)
                note(QStringLiteral("Kopfzeile: ") + strayRead);
            header(names);
            return bool(row);
        }
        ++number;
        if (record.stray)
            note(QStringLiteral("Datensatz %1: ").arg(number) + strayRead);
        if (record.values.size() > fields) {
            QStringList surplus = record.values.mid(fields);
            for (QString& value : surplus)
                value = QStringLiteral("„%1“").arg(value.size() > 40 ? value.left(40) + QStringLiteral("…") : value);
            note(QStringLiteral("Datensatz %1 hat %2 Felder, die Kopfzeile nur %3: nicht übernommen %4.")
                     .arg(number).arg(record.values.size()).arg(fields).arg(surplus.join(QStringLiteral(", "))));
            record.values = record.values.mid(0, fields);
        }
        return row(record.values);
    });
    DecodePieces(file, shown, pieceBytes, shape.coding,
                 [&](const QString& text, const QList<qsizetype>& stray) { return records.feed(text, stray); });
    // A quoted value that runs to the end of the file has swallowed the rows after its own.
    if (!records.finish())
        throw AppError(db::err::NotADatabase, UnclosedQuoteText(shown, fields < 0 ? 0 : number + 1));
}

TextTable ParseDelimitedText(const QByteArray& bytes, qsizetype pieceBytes)
{
    TextTable table;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    ReadDelimitedText(
        buffer, QStringLiteral("Text"), [&](const QStringList& fields) { table.fields = fields; },
        [&](const QStringList& values) {
            table.rows << values;
            return true;
        },
        [&](const QString& note) { table.notes << note; }, pieceBytes);
    return table;
}

std::unique_ptr<ImportSource> OpenDbaseSource(const QString& folder);
std::unique_ptr<ImportSource> OpenParadoxSource(const QString& folder);
std::unique_ptr<ImportSource> OpenXlsSource(const QString& path);
std::unique_ptr<ImportSource> OpenXlsFolderSource(const QString& folder);
std::unique_ptr<ImportSource> OpenXlsxSource(const QString& path);
std::unique_ptr<ImportSource> OpenEngineFileSource(const QString& path);
QString EngineFileDamagedText(const QString& path);

namespace {

QByteArray FileStart(const QString& path)
{
    if (KindOfFile(path) != FileKind::Regular)
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(32) : QByteArray();
}

// The engine's files name it in their first page; the program's own files
// begin with SQLite's header.
bool IsEngineFile(const QString& path)
{
    const QByteArray start = FileStart(path).mid(4, 15);
    return start == "Standard Jet DB" || start == "Standard ACE DB";
}

} // namespace

bool IsOwnDatabaseFile(const QString& path)
{
    return FileStart(path).startsWith(QByteArrayLiteral("SQLite format 3\0"));
}

namespace {

std::unique_ptr<ImportSource> RepairedSource(const QString& path, RepairReport* report, const std::atomic_bool& cancel)
{
    auto folder = std::make_shared<QTemporaryDir>();
    if (!folder->isValid())
        throw NotRepairable(path, folder->errorString());
    // The source itself is never written: a journal beside it belongs to
    // its last state, so it goes along with the copy.
    const QString copy = folder->filePath(QStringLiteral("quelle.db"));
    if (!QFile::copy(path, copy))
        throw NotRepairable(path);
    for (const QString& suffix : {QStringLiteral("-journal"), QStringLiteral("-wal")}) {
        if (QFileInfo::exists(path + suffix))
            QFile::copy(path + suffix, copy + suffix);
    }
    MendPageCount(copy);
    const QString repaired = folder->filePath(QStringLiteral("repariert.db"));
    const RepairReport salvaged = Salvage(path, copy, repaired, cancel);
    if (report)
        *report = salvaged;
    try {
        auto source = std::make_unique<OwnDatabaseSource>(repaired);
        source->KeepFolder(folder);
        return source;
    } catch (const AppError& e) {
        throw NotRepairable(path, e.detail());
    }
}

} // namespace

std::unique_ptr<ImportSource> OpenRepairedSource(const QString& path, RepairReport* report)
{
    std::unique_ptr<ImportSource> source;
    ReadBesideWindow(path, [&](const std::atomic_bool& cancel) { source = RepairedSource(path, report, cancel); });
    return source;
}

namespace {

// A damaged file of a source the helper program reads (exchange/SourceReader.h)
// is refused with these words when the helper does not come back with an
// answer; %1: the file's path, or the table's name where each table is a file
// of the folder.
QString DamagedTableText(const QString& type)
{
    if (type.startsWith(QLatin1String("Dbase")) || type.startsWith(QLatin1String("FoxPro")))
        return QStringLiteral("Die Datei „%1“ ist beschädigt oder keine dBase-Tabelle.");
    if (type.startsWith(QLatin1String("Paradox")))
        return QStringLiteral("Die Datei „%1“ ist beschädigt oder keine Paradox-Tabelle.");
    if (type.startsWith(QLatin1String("Excel")))
        return DamagedWorkbookText(QStringLiteral("%1"));
    return QStringLiteral("Die Datei „%1“ ist beschädigt oder kann nicht gelesen werden.");
}

// Every source but a database of the program's own format is read by the
// helper program; that one beside the window, here.
std::unique_ptr<ImportSource> openGuarded(const QString& type, const QString& name)
{
    if (type == OwnDatabaseType) {
        if (IsEngineFile(name))
            return OpenIsolatedSource(type, name, EngineFileDamagedText(QStringLiteral("%1")), false);
        std::unique_ptr<ImportSource> source;
        ReadBesideWindow(name, [&](const std::atomic_bool& cancel) { source = std::make_unique<OwnDatabaseSource>(name, &cancel); });
        return source;
    }
    if (type == ExcelFileType) {
        // what is no regular file is refused at once, without the helper
        if (KindOfFile(name) != FileKind::Regular)
            return OpenSourceHere(type, name);
        return OpenIsolatedSource(type, name, DamagedTableText(type), false);
    }
    return OpenIsolatedSource(type, name, DamagedTableText(type), true);
}

} // namespace

QString RepairReportText(const RepairReport& report)
{
    QString text = QStringLiteral("Reparatur: %1 %2 in %3 %4 gerettet")
                       .arg(report.rows)
                       .arg(report.rows == 1 ? QStringLiteral("Datensatz") : QStringLiteral("Datensätze"))
                       .arg(report.tables)
                       .arg(report.tables == 1 ? QStringLiteral("Tabelle") : QStringLiteral("Tabellen"));
    if (report.damagedPages > 0)
        text += QStringLiteral(", %1 %2 übersprungen")
                    .arg(report.damagedPages)
                    .arg(report.damagedPages == 1 ? QStringLiteral("beschädigte Seite") : QStringLiteral("beschädigte Seiten"));
    return text + QLatin1Char('.');
}

std::unique_ptr<ImportSource> OpenImportSource(const QString& type, const QString& name, const QString& password)
{
    if (!IsReadable(type))
        throw AppError(db::err::InvalidArgument, NotReadableText(type));
    std::unique_ptr<ImportSource> source = openGuarded(type, name);
    const auto& accepts = programHooks().sourcePassword;
    if (accepts && !accepts(type, name, password))
        throw AppError(PasswordRequired, QStringLiteral("Die Quelldatenbank „%1“ ist durch ein Kennwort geschützt.").arg(name));
    return source;
}

std::unique_ptr<ImportSource> OpenSourceHere(const QString& type, const QString& name)
{
    if (type == OwnDatabaseType) {
        if (IsEngineFile(name))
            return OpenEngineFileSource(name);
        return std::make_unique<OwnDatabaseSource>(name);
    }
    if (type.startsWith(QLatin1String("Dbase")) || type.startsWith(QLatin1String("FoxPro")))
        return OpenDbaseSource(name);
    if (type.startsWith(QLatin1String("Paradox")))
        return OpenParadoxSource(name);
    if (type == ExcelFileType) {
        RequireSourceFile(name, name, QStringLiteral("Die Arbeitsmappe „%1“ wurde nicht gefunden."));
        if (FileStart(name).startsWith("PK\x03\x04"))
            return OpenXlsxSource(name);
        return OpenXlsSource(name);
    }
    if (type.startsWith(QLatin1String("Excel")))
        return OpenXlsFolderSource(name);
    return std::make_unique<TextFolderSource>(name);
}

} // namespace exchange
