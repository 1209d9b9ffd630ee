#include "exchange/ImportSource.h"

#include "exchange/SourceTypes.h"
#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "services/AnsiCodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <sqlite3.h>

namespace exchange {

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
    explicit OwnDatabaseSource(const QString& path)
    {
        if (!QFileInfo(path).isFile())
            throw AppError(db::err::FileNotFound, QStringLiteral("Die Quelldatenbank „%1“ wurde nicht gefunden.").arg(path));
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK || !readCatalogue()) {
            const QString detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
            sqlite3_close(m_db);
            m_db = nullptr;
            throw AppError(db::err::NotADatabase,
                           QStringLiteral("Die Quelldatenbank „%1“ ist beschädigt oder keine Datenbank.").arg(path),
                           QString(), detail);
        }
    }
    ~OwnDatabaseSource() override { sqlite3_close(m_db); }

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
            fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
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

    static QVariant columnValue(sqlite3_stmt* stmt, int i)
    {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, i));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
        case SQLITE_NULL: return QVariant();
        default: return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))));
        }
    }

    sqlite3* m_db = nullptr;
    QStringList m_tables;
};

// A folder of delimited text files: each file a table named by its file name.
class TextFolderSource : public ImportSource {
public:
    explicit TextFolderSource(const QString& folder) : m_folder(folder)
    {
        const QDir dir(folder);
        if (folder.trimmed().isEmpty() || !dir.exists())
            throw AppError(db::err::InvalidPath, QStringLiteral("Der Ordner „%1“ wurde nicht gefunden.").arg(folder));
        m_tables = dir.entryList({QStringLiteral("*.txt"), QStringLiteral("*.csv"), QStringLiteral("*.tab")},
                                 QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    }

    QStringList Tables() const override { return m_tables; }
    QStringList Fields(const QString& table) const override { return load(table).fields; }

    void ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const override
    {
        const TextTable text = load(table);
        const QStringList checked = CheckedFields(text.fields, fields, table);
        QList<int> at;
        for (const QString& field : checked)
            at << int(text.fields.indexOf(field));
        QVariantList values;
        for (const QStringList& row : text.rows) {
            values.clear();
            for (int i : at)
                values << (i < row.size() && !row.at(i).isEmpty() ? QVariant(row.at(i)) : QVariant());
            if (!reader(values))
                return;
        }
    }

private:
    TextTable load(const QString& table) const
    {
        const QString name = CheckedTable(m_tables, table);
        QFile file(QDir(m_folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw AppError(db::err::CannotOpen, QStringLiteral("Die Datei „%1“ kann nicht gelesen werden.").arg(name));
        return ParseDelimitedText(file.readAll());
    }

    QString m_folder;
    QStringList m_tables;
};

QString DecodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = AnsiCodePage::Decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QChar Separator(const QString& header)
{
    QChar best = QLatin1Char(';');
    qsizetype most = 0;
    for (QChar candidate : {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')}) {
        const qsizetype n = header.count(candidate);
        if (n > most) {
            most = n;
            best = candidate;
        }
    }
    return best;
}

} // namespace

TextTable ParseDelimitedText(const QByteArray& bytes)
{
    const QString text = DecodeText(bytes);
    const QChar sep = Separator(text.section(QLatin1Char('\n'), 0, 0));
    QList<QStringList> records;
    QStringList record;
    QString value;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (quoted) {
            if (ch == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                value += ch;
                ++i;
            } else if (ch == QLatin1Char('"')) {
                quoted = false;
            } else {
                value += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
            any = true;
        } else if (ch == sep) {
            record << value;
            value.clear();
            any = true;
        } else if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (any || !value.isEmpty()) {
                record << value;
                records << record;
            }
            record.clear();
            value.clear();
            any = false;
        } else {
            value += ch;
        }
    }
    if (any || !value.isEmpty()) {
        record << value;
        records << record;
    }
    TextTable table;
    if (!records.isEmpty()) {
        for (const QString& name : records.takeFirst())
            table.fields << name.trimmed();
        table.rows = records;
    }
    return table;
}

std::unique_ptr<ImportSource> OpenDbaseSource(const QString& folder);
std::unique_ptr<ImportSource> OpenParadoxSource(const QString& folder);
std::unique_ptr<ImportSource> OpenXlsSource(const QString& path);
std::unique_ptr<ImportSource> OpenXlsFolderSource(const QString& folder);
std::unique_ptr<ImportSource> OpenXlsxSource(const QString& path);
std::unique_ptr<ImportSource> OpenEngineFileSource(const QString& path);

namespace {

QByteArray FileStart(const QString& path)
{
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

std::unique_ptr<ImportSource> OpenImportSource(const QString& type, const QString& name)
{
    if (!IsReadable(type))
        throw AppError(db::err::InvalidArgument, NotReadableText(type));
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
        if (!QFileInfo(name).isFile())
            throw AppError(db::err::FileNotFound, QStringLiteral("Die Arbeitsmappe „%1“ wurde nicht gefunden.").arg(name));
        if (FileStart(name).startsWith("PK\x03\x04"))
            return OpenXlsxSource(name);
        return OpenXlsSource(name);
    }
    if (type.startsWith(QLatin1String("Excel")))
        return OpenXlsFolderSource(name);
    return std::make_unique<TextFolderSource>(name);
}

} // namespace exchange
