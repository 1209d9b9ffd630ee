#include "exchange/SourceReader.h"

#include "platform/AppError.h"
#include "platform/LoadableLibrary.h"
#include "platform/db/EngineErrors.h"
#include "services/dialogs/ProgressWindow.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace exchange {

namespace {

// The answer is a stream of records, each its tag, the length of its
// content (four bytes, least significant first) and the content: the
// tables, then for the table asked for its fields, its rows, its remarks
// (ReadNoteList) and its end (or why it could not be read), and the end of
// the answer; or why the source could not be opened. The length lets the
// program take the answer record by record as it comes. A row's content is
// written by AppendRowValues below, every other record's by QDataStream.
enum Tag : quint8 {
    TablesTag = 'T', FieldsTag = 'F', RowTag = 'R', NotesTag = 'N', TableEndTag = 'D', TableErrorTag = 'X', ErrorTag = 'E',
    EndTag = 'Z'
};

// The fields a request names stand on the helper's command line, each
// as its UTF-8 in percent-encoding: a name of any characters, a zero among
// them, arrives whole (a command line ends each argument at a zero byte).
QStringList FieldArguments(const QStringList& fields)
{
    QStringList encoded;
    encoded.reserve(fields.size());
    for (const QString& field : fields)
        encoded << QString::fromLatin1(field.toUtf8().toPercentEncoding());
    return encoded;
}

QStringList FieldsOfArguments(const QStringList& arguments)
{
    QStringList fields;
    fields.reserve(arguments.size());
    for (const QString& argument : arguments)
        fields << NameFromUtf8(QByteArray::fromPercentEncoding(argument.toLatin1()));
    return fields;
}

constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;
constexpr qsizetype RecordHead = 5;

// The most one record of the answer may hold: a row with its memo texts,
// each character in two bytes. Only this much of the answer is ever held
// at once beside the rows on their way to the database.
constexpr qint64 MaxRecordBytes = 64ll * 1024 * 1024;

// A row's content: the number of its values (four bytes), then each value
// as a kind and what it holds, numbers least significant byte first: a
// text as the length of its UTF-16 and the UTF-16 itself, two bytes a
// character, so that either side copies it whole instead of going through
// it character by character; a whole number or a double in eight bytes;
// bytes as their length and themselves (a length of all ones: a null text
// or null bytes); any other kind of value as QDataStream writes a QVariant.
enum ValueKind : quint8 {
    NoValue = 'n', TextValue = 's', LongValue = 'l', IntValue = 'i', DoubleValue = 'd', BytesValue = 'b', OtherValue = 'v'
};
constexpr quint32 NullLength = 0xFFFFFFFFu;

void AppendNumber(QByteArray& out, quint64 bits, int size)
{
    char bytes[8];
    qToLittleEndian<quint64>(bits, bytes);
    out.append(bytes, size);
}

void AppendRowValuesByParts(QByteArray& out, const QVariantList& values)
{
    AppendNumber(out, quint32(values.size()), 4);
    for (const QVariant& v : values) {
        switch (v.typeId()) {
        case QMetaType::UnknownType: out.append(char(NoValue)); break;
        case QMetaType::QString: {
            const QString text = v.toString();
            out.append(char(TextValue));
            if (text.isNull()) {
                AppendNumber(out, NullLength, 4);
                break;
            }
            AppendNumber(out, quint32(text.size()), 4);
            const qsizetype at = out.size();
            out.resize(at + 2 * text.size());
            qToLittleEndian<char16_t>(text.utf16(), text.size(), out.data() + at);
            break;
        }
        case QMetaType::LongLong: {
            out.append(char(LongValue));
            AppendNumber(out, quint64(v.toLongLong()), 8);
            break;
        }
        case QMetaType::Int: {
            out.append(char(IntValue));
            AppendNumber(out, quint32(v.toInt()), 4);
            break;
        }
        case QMetaType::Double: {
            const double d = v.toDouble();
            quint64 bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            out.append(char(DoubleValue));
            AppendNumber(out, bits, 8);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            out.append(char(BytesValue));
            AppendNumber(out, bytes.isNull() ? NullLength : quint32(bytes.size()), 4);
            out.append(bytes);
            break;
        }
        default: {
            QByteArray other;
            {
                QDataStream stream(&other, QIODevice::WriteOnly);
                stream.setVersion(StreamVersion);
                stream << v;
            }
            out.append(char(OtherValue));
            AppendNumber(out, quint32(other.size()), 4);
            out.append(other);
        }
        }
    }
}

// Appends a row's content as AppendRowValuesByParts does, its bytes
// counted first and then written in place: out grows once a row, and no
// value is copied on the way. A row with a value of any other kind goes
// by parts.
void AppendRowValues(QByteArray& out, const QVariantList& values)
{
    qsizetype size = 4;
    for (const QVariant& v : values) {
        switch (v.typeId()) {
        case QMetaType::UnknownType: size += 1; break;
        case QMetaType::QString: {
            const QString& text = *static_cast<const QString*>(v.constData());
            size += 5 + (text.isNull() ? 0 : 2 * text.size());
            break;
        }
        case QMetaType::LongLong: case QMetaType::Double: size += 9; break;
        case QMetaType::Int: size += 5; break;
        case QMetaType::QByteArray: size += 5 + static_cast<const QByteArray*>(v.constData())->size(); break;
        default: AppendRowValuesByParts(out, values); return;
        }
    }
    const qsizetype at = out.size();
    out.resize(at + size);
    char* p = out.data() + at;
    qToLittleEndian<quint32>(quint32(values.size()), p);
    p += 4;
    for (const QVariant& v : values) {
        switch (v.typeId()) {
        case QMetaType::UnknownType: *p++ = char(NoValue); break;
        case QMetaType::QString: {
            const QString& text = *static_cast<const QString*>(v.constData());
            *p++ = char(TextValue);
            if (text.isNull()) {
                qToLittleEndian<quint32>(NullLength, p);
                p += 4;
                break;
            }
            qToLittleEndian<quint32>(quint32(text.size()), p);
            p += 4;
            qToLittleEndian<char16_t>(text.utf16(), text.size(), p);
            p += 2 * text.size();
            break;
        }
        case QMetaType::LongLong:
            *p++ = char(LongValue);
            qToLittleEndian<quint64>(quint64(*static_cast<const qlonglong*>(v.constData())), p);
            p += 8;
            break;
        case QMetaType::Int:
            *p++ = char(IntValue);
            qToLittleEndian<quint32>(quint32(*static_cast<const int*>(v.constData())), p);
            p += 4;
            break;
        case QMetaType::Double: {
            quint64 bits = 0;
            std::memcpy(&bits, v.constData(), sizeof bits);
            *p++ = char(DoubleValue);
            qToLittleEndian<quint64>(bits, p);
            p += 8;
            break;
        }
        default: {   // QByteArray
            const QByteArray& bytes = *static_cast<const QByteArray*>(v.constData());
            *p++ = char(BytesValue);
            qToLittleEndian<quint32>(bytes.isNull() ? NullLength : quint32(bytes.size()), p);
            p += 4;
            if (!bytes.isEmpty())
                std::memcpy(p, bytes.constData(), size_t(bytes.size()));
            p += bytes.size();
        }
        }
    }
}

// Reads a row's content into values; false when it is not of that form.
bool ReadRowValues(const QByteArray& content, QVariantList& values)
{
    const char* at = content.constData();
    const char* const end = at + content.size();
    const auto number = [&](int size, quint64& n) {
        if (end - at < size)
            return false;
        char bytes[8] = {};
        std::memcpy(bytes, at, size_t(size));
        n = qFromLittleEndian<quint64>(bytes);
        at += size;
        return true;
    };
    quint64 count = 0;
    if (!number(4, count) || count > quint64(end - at))
        return false;
    values.clear();
    values.reserve(qsizetype(count));
    for (quint64 k = 0; k < count; ++k) {
        if (at == end)
            return false;
        const quint8 kind = quint8(*at++);
        quint64 n = 0;
        switch (kind) {
        case NoValue: values.append(QVariant()); break;
        case TextValue: {
            if (!number(4, n))
                return false;
            if (n == NullLength) {
                values.append(QVariant(QString()));
                break;
            }
            if (quint64(end - at) / 2 < n)
                return false;
            QString text(qsizetype(n), Qt::Uninitialized);
            qFromLittleEndian<char16_t>(at, qsizetype(n), text.data());
            at += 2 * n;
            values.append(QVariant(std::move(text)));
            break;
        }
        case LongValue:
            if (!number(8, n))
                return false;
            values.append(QVariant(qint64(n)));
            break;
        case IntValue:
            if (!number(4, n))
                return false;
            values.append(QVariant(int(qint32(quint32(n)))));
            break;
        case DoubleValue: {
            if (!number(8, n))
                return false;
            double d = 0;
            std::memcpy(&d, &n, sizeof d);
            values.append(QVariant(d));
            break;
        }
        case BytesValue:
            if (!number(4, n))
                return false;
            if (n == NullLength) {
                values.append(QVariant(QByteArray()));
                break;
            }
            if (quint64(end - at) < n)
                return false;
            values.append(QVariant(QByteArray(at, qsizetype(n))));
            at += n;
            break;
        case OtherValue: {
            if (!number(4, n) || quint64(end - at) < n)
                return false;
            QDataStream in(QByteArray::fromRawData(at, qsizetype(n)));
            in.setVersion(StreamVersion);
            QVariant v;
            in >> v;
            if (in.status() != QDataStream::Ok)
                return false;
            values.append(std::move(v));
            at += n;
            break;
        }
        default: return false;
        }
    }
    return at == end;
}

// Rows go to the database in batches of about this size; the queue between
// the helper and the database holds a few of them.
constexpr qsizetype BatchRows = 1024;
constexpr qint64 BatchBytes = 1024 * 1024;
constexpr qint64 QueuedBytes = 8 * 1024 * 1024;

// How many bytes of answer a byte of the source may give (SourceReaderLimits).
constexpr qint64 AnswerBytesPerSourceByte = 4;

shell::ProcessLimits& Limits()
{
    // Far above what a household's workbook or database needs: 2 GB of
    // memory, five minutes of processor time, ten minutes in all; an answer
    // of 512 MB, more for a larger file (SourceReaderLimits).
    static shell::ProcessLimits limits{2048ll * 1024 * 1024, 300, 600000, 512ll * 1024 * 1024};
    return limits;
}

struct Command {
    QString program;
    QStringList leading;
};

Command& StandIn()
{
    static Command command;
    return command;
}

// The reading windows living, the latest last.
std::vector<const SourceReadingWindow*> g_readingWindows;

// Whether the helper runs beside the windows now.
bool BesideWindows()
{
    return !g_readingWindows.empty() && qobject_cast<QApplication*>(QCoreApplication::instance())
           && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The bytes the helper reads for a request: the source file, or a table's
// file of the folder with the files of the same name beside it (a memo
// file); nothing for the list of a folder's files.
qint64 RequestBytes(const QString& name, bool tablesAreFiles, const QString& table)
{
    if (!tablesAreFiles)
        return QFileInfo(name).size();
    if (table.isEmpty())
        return 0;
    const QString base = QFileInfo(table).completeBaseName();
    qint64 bytes = QFileInfo(QDir(name).filePath(table)).size();
    const QFileInfoList beside = QDir(name).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : beside) {
        if (file.fileName() != table && file.completeBaseName().compare(base, Qt::CaseInsensitive) == 0)
            bytes += file.size();
    }
    return bytes;
}

// Cuts the answer into its records as its pieces come; a record is handed
// on once it is whole. Fails on a record longer than MaxRecordBytes.
class RecordCutter {
public:
    enum class State { Going, Stopped, TooLong };

    // take: one record's tag and content; false stops the cutting.
    State feed(const QByteArray& piece, const std::function<bool(quint8 tag, const QByteArray& content)>& take)
    {
        if (m_at > 0 && m_at >= m_pending.size() / 2) {
            m_pending.remove(0, m_at);
            m_at = 0;
        }
        m_pending.append(piece);
        while (m_pending.size() - m_at >= RecordHead) {
            const uchar* head = reinterpret_cast<const uchar*>(m_pending.constData() + m_at);
            const quint32 length = qFromLittleEndian<quint32>(head + 1);
            if (length > MaxRecordBytes)
                return State::TooLong;
            if (m_pending.size() - m_at - RecordHead < qsizetype(length))
                break;
            const QByteArray content = QByteArray::fromRawData(m_pending.constData() + m_at + RecordHead, qsizetype(length));
            m_at += RecordHead + qsizetype(length);
            if (!take(head[0], content))
                return State::Stopped;
        }
        return State::Going;
    }

    bool empty() const { return m_pending.size() == m_at; }

private:
    QByteArray m_pending;
    qsizetype m_at = 0;
};

// What one request of the helper answered.
struct Answer {
    QStringList tables;
    QStringList fields;                     // of the table asked for
    QList<ImportSource::ReadNote> notes;    // on the rows read
    std::optional<AppError> error;          // why the source could not be opened
    std::optional<AppError> tableError;     // why the table could not be read
    bool tableEnded = false;
    bool whole = false;                     // the end mark came after well-formed records
    bool malformed = false;
    bool tooLong = false;                   // a record over MaxRecordBytes

    // Takes one record but the rows; false for one that does not belong.
    bool take(quint8 tag, QDataStream& in)
    {
        switch (tag) {
        case TablesTag: in >> tables; return true;
        case FieldsTag: {
            QString table;
            in >> table >> fields;
            return true;
        }
        case NotesTag: {
            QStringList noteFields, texts;
            in >> noteFields >> texts;
            if (noteFields.size() != texts.size())
                return false;
            for (qsizetype i = 0; i < texts.size(); ++i)
                notes << ImportSource::ReadNote{noteFields.at(i), texts.at(i)};
            return true;
        }
        case TableEndTag: tableEnded = true; return true;
        case ErrorTag:
        case TableErrorTag: {
            QString table;
            if (tag == TableErrorTag)
                in >> table;
            qint32 number = 0;
            QString text, detail;
            in >> number >> text >> detail;
            (tag == ErrorTag ? error : tableError) = AppError(number, text, QString(), detail);
            return true;
        }
        case EndTag: whole = true; return true;
        default: return false;
        }
    }

    // Takes the answer's records from a piece of it; false once it cannot go on.
    // row: one row's content (AppendRowValues).
    bool feed(RecordCutter& cutter, const QByteArray& piece, const std::function<bool(const QByteArray& content)>& row)
    {
        const RecordCutter::State state = cutter.feed(piece, [&](quint8 tag, const QByteArray& content) {
            if (whole)
                return false;   // nothing may follow the end
            if (tag == RowTag)
                return row ? row(content) : false;
            QDataStream in(content);
            in.setVersion(StreamVersion);
            return take(tag, in) && in.status() == QDataStream::Ok;
        });
        tooLong = state == RecordCutter::State::TooLong;
        malformed = state == RecordCutter::State::Stopped;
        return state == RecordCutter::State::Going;
    }
};

// The threads that read the rows of the tables from the helper, kept for
// the program's life and used again for every table: one for each table
// read at the same time, one in all as a rule. The C library gives each
// thread a pool of its own, and the batches a reading thread makes stay in
// its pool once the storing thread has freed them. A thread of its own for
// each table left that pool behind when it ended, for the next thread to
// start to take over: the threads that make a list's rows, a few at once,
// take the pools by turns, so each import filled one more of them with the
// megabytes of its batches, and the program grew with every import. A
// reading thread that stays keeps its one pool, and each import uses it
// again.
class ReadingThreads {
public:
    // work runs on a reading thread; over runs there after it, once the
    // thread counts as waiting again: a table read after over has told its
    // end finds the thread waiting and takes it, never another one.
    static void Run(std::function<void()> work, std::function<void()> over)
    {
        static ReadingThreads* const threads = new ReadingThreads;   // never ended: they wait at the program's exit
        threads->run({std::move(work), std::move(over)});
    }

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> over;
    };

    void run(Job job)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_work.push_back(std::move(job));
        if (qsizetype(m_work.size()) <= m_idle) {
            m_wake.notify_one();
            return;
        }
        try {
            std::thread([this] { serve(); }).detach();
        } catch (...) {
            m_work.pop_back();   // no thread for it: the caller learns so
            throw;
        }
    }

    void serve()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        std::function<void()> over;
        for (;;) {
            ++m_idle;
            if (over) {
                lock.unlock();
                over();
                over = nullptr;
                lock.lock();
            }
            m_wake.wait(lock, [this] { return !m_work.empty(); });
            --m_idle;
            Job job = std::move(m_work.front());
            m_work.pop_front();
            lock.unlock();
            job.work();
            job.work = nullptr;   // its captures go here, not once the lock is held again
            over = std::move(job.over);
            lock.lock();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_work;
    qsizetype m_idle = 0;   // threads waiting for work, or telling the end of the last
};

// The rows of one table on their way from the helper, read on a reading
// thread, to the thread that stores them: in batches through a queue
// of a few megabytes, so the program holds no more of a table than that
// however large it is. The helper waits at its pipe while the queue is full.
class RowStream {
public:
    using Batch = QList<QVariantList>;

    RowStream(const QString& program, const QStringList& arguments, const shell::ProcessLimits& limits)
    {
        ReadingThreads::Run([this, program, arguments, limits] { pump(program, arguments, limits); },
                            [this] {
                                const std::lock_guard<std::mutex> guard(m_lock);
                                m_pumped = true;   // nothing of this stream is touched after it
                                m_over.notify_all();
                            });
    }

    ~RowStream() { stop(); }
    RowStream(const RowStream&) = delete;
    RowStream& operator=(const RowStream&) = delete;

    // The next batch; false once the answer is over. waiting runs every
    // twentieth of a second while none has come (it may throw).
    bool next(Batch& batch, const std::function<void()>& waiting)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        while (m_queue.empty() && !m_done) {
            if (m_ready.wait_for(lock, std::chrono::milliseconds(50)) == std::cv_status::timeout && waiting) {
                lock.unlock();
                waiting();
                lock.lock();
            }
        }
        if (m_queue.empty())
            return false;
        batch = std::move(m_queue.front().rows);
        m_queued -= m_queue.front().bytes;
        m_queue.pop_front();
        m_room.notify_one();
        return true;
    }

    // Ends the helper and waits until the reading is over.
    void stop()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_stop = true;
        m_cancel = true;   // a helper that reads without answering yet ends too
        m_room.notify_all();
        m_over.wait(lock, [this] { return m_pumped; });
    }

    // Once next has answered false:
    const shell::ProcessOutcome& outcome() const { return m_outcome; }
    const Answer& answer() const { return m_answer; }

private:
    struct Queued {
        Batch rows;
        qint64 bytes = 0;
    };

    void pump(const QString& program, const QStringList& arguments, const shell::ProcessLimits& limits)
    {
        shell::ProcessStart start;
        start.environment = SourceReaderEnvironment();
        start.cancel = &m_cancel;
        RecordCutter cutter;
        Queued filling;
        const auto row = [&](const QByteArray& content) {
            QVariantList values;
            if (!ReadRowValues(content, values))
                return false;
            filling.bytes += content.size();
            filling.rows << std::move(values);
            if (filling.rows.size() >= BatchRows || filling.bytes >= BatchBytes)
                return hand(filling);
            return true;
        };
        start.consume = [&](const QByteArray& piece) { return m_answer.feed(cutter, piece, row); };
        shell::ProcessOutcome outcome = shell::RunLimited(program, arguments, limits, start);
        if (!filling.rows.isEmpty())
            hand(filling);
        const std::lock_guard<std::mutex> guard(m_lock);
        m_outcome = std::move(outcome);
        m_done = true;
        m_ready.notify_all();
    }

    // Puts a batch into the queue, waiting for room; false once stopped.
    bool hand(Queued& batch)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_room.wait(lock, [&] { return m_stop || m_queue.empty() || m_queued + batch.bytes <= QueuedBytes; });
        if (m_stop) {
            m_cancel = true;
            return false;
        }
        m_queued += batch.bytes;
        m_queue.push_back(std::exchange(batch, Queued()));
        m_ready.notify_one();
        return true;
    }

    std::mutex m_lock;
    std::condition_variable m_ready;   // a batch came, or the answer is over
    std::condition_variable m_room;    // a batch was taken, or stop
    std::condition_variable m_over;    // the reading thread is done with this stream
    std::deque<Queued> m_queue;
    qint64 m_queued = 0;
    bool m_done = false;
    bool m_stop = false;
    bool m_pumped = false;
    std::atomic_bool m_cancel{false};
    shell::ProcessOutcome m_outcome;
    Answer m_answer;   // the pump's until m_done
};

// The helper lists the tables of a source when it is opened, reads a
// table's fields from its header when they are asked for, and its rows
// when they are read, as they are read.
class IsolatedSource : public ImportSource {
public:
    IsolatedSource(const QString& type, const QString& name, const QString& damaged, bool tablesAreFiles)
        : m_type(type), m_name(name), m_damaged(damaged), m_tablesAreFiles(tablesAreFiles)
    {
        const Answer answer = request(QStringLiteral("tables"), QString());
        m_tables = answer.tables;
    }

    QStringList Tables() const override { return m_tables; }

    QStringList Fields(const QString& table) const override
    {
        const QString name = CheckedTable(m_tables, table);
        if (!m_fields.contains(name)) {
            try {
                Answer answer = request(QStringLiteral("fields"), name);
                if (answer.tableError)
                    throw *answer.tableError;
                m_fields[name].fields = answer.fields;
            } catch (const AppError& e) {
                if (e.number() == db::err::ActionCancelled || e.source() == QLatin1String(SourceReaderProgram))
                    throw;   // not kept: asked again, it is read again
                m_fields[name].error = e;
            }
        }
        const KnownFields& known = m_fields[name];
        if (known.error)
            throw *known.error;
        return known.fields;
    }

    void ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const override
    {
        const QString name = CheckedTable(m_tables, table);
        // the fields are checked here where they were read before, else by the helper
        const QStringList checked = m_fields.contains(name) ? CheckedFields(Fields(name), fields, name) : fields;
        m_notes.clear();
        const shell::ProcessLimits limits = SourceReaderLimits(RequestBytes(m_name, m_tablesAreFiles, name));
        RowStream stream(program(), arguments(QStringLiteral("rows"), name) + FieldArguments(checked), limits);
        RowStream::Batch batch;
        while (stream.next(batch, Waiting())) {
            for (const QVariantList& values : std::as_const(batch)) {
                if (!reader(values))
                    return;
            }
        }
        stream.stop();
        const Answer& answer = stream.answer();
        judge(stream.outcome(), answer, limits, name);
        if (answer.tableError)
            throw *answer.tableError;
        if (!answer.tableEnded)
            damaged(QStringLiteral("incomplete answer"), name);
        m_notes = answer.notes;
    }

private:
    struct KnownFields {
        QStringList fields;
        std::optional<AppError> error;
    };

    QString program() const
    {
        const QString program = StandIn().program.isEmpty() ? loadable::ProgramFile(SourceReaderProgram) : StandIn().program;
        if (program.isEmpty())
            throw AppError(db::err::CannotOpen,
                           QStringLiteral("Das Hilfsprogramm „%1“ fehlt im Programmordner; „%2“ kann nicht gelesen werden.")
                               .arg(QString::fromLatin1(SourceReaderProgram), m_name));
        return program;
    }

    QStringList arguments(const QString& mode, const QString& table) const
    {
        QStringList arguments = StandIn().program.isEmpty() ? QStringList() : StandIn().leading;
        arguments << mode << m_type << m_name;
        if (!table.isEmpty())
            arguments << table;
        return arguments;
    }

    // How messages name what was read: a table of a folder by its name.
    QString shown(const QString& table) const { return m_tablesAreFiles && !table.isEmpty() ? table : m_name; }

    // table: the table asked for alone, else "".
    [[noreturn]] void damaged(const QString& note, const QString& table) const
    {
        throw AppError(db::err::NotADatabase, m_damaged.arg(shown(table)), QString(), note);
    }

    // Throws why the helper's run did not come back with a whole answer.
    void judge(const shell::ProcessOutcome& outcome, const Answer& answer, const shell::ProcessLimits& limits,
               const QString& table) const
    {
        if (answer.tooLong)
            throw AppError(db::err::InvalidOperation,
                           QStringLiteral("„%1“ ist zu groß für den Import (ein Datensatz mit mehr als %2 MB).")
                               .arg(shown(table))
                               .arg(MaxRecordBytes / (1024 * 1024)));
        if (outcome.ending == shell::ProcessOutcome::TooMuchOutput)
            throw AppError(db::err::InvalidOperation, QStringLiteral("„%1“ ist zu groß für den Import (mehr als %2 MB).")
                                                          .arg(shown(table))
                                                          .arg(limits.outputBytes / (1024 * 1024)));
        // Stopped by its limit of processor time: perhaps a sound file this
        // machine cannot read in that time, perhaps a damaged one.
        if (outcome.ending == shell::ProcessOutcome::OutOfProcessorTime)
            throw AppError(db::err::InvalidOperation,
                           QStringLiteral("„%1“ ist zu groß oder zu aufwendig für den Import (mehr als %2 Sekunden Rechenzeit).")
                               .arg(shown(table))
                               .arg(limits.cpuSeconds),
                           QString(), outcome.note());
        // Ended by a signal neither its limits nor its own faults send: the
        // reading says nothing about the file. (The error names the helper as
        // its source, so the file's fields are read again when asked for.)
        if (outcome.ending == shell::ProcessOutcome::EndedFromOutside)
            throw AppError(db::err::InvalidOperation,
                           QStringLiteral("Das Lesen von „%1“ wurde von außen beendet; es wurde nichts davon gespeichert. "
                                          "Die Datei selbst wurde nicht geprüft.")
                               .arg(shown(table)),
                           QString::fromLatin1(SourceReaderProgram), outcome.note());
        // an answer not of the helper's form ends the reading too
        if (answer.malformed)
            damaged(QStringLiteral("malformed answer"), table);
        if (outcome.ending == shell::ProcessOutcome::Cancelled)
            throw AppError(db::err::ActionCancelled, QStringLiteral("Das Lesen von „%1“ wurde abgebrochen.").arg(shown(table)));
        if (outcome.ending != shell::ProcessOutcome::Finished || outcome.exitCode != 0)
            damaged(outcome.note(), table);
        if (answer.error)
            throw *answer.error;
        if (!answer.whole)
            damaged(QStringLiteral("incomplete answer"), table);
    }

    // A short request (the tables, a table's fields), read beside the windows.
    Answer request(const QString& mode, const QString& table) const
    {
        const QString helper = program();
        const QStringList args = arguments(mode, table);
        const shell::ProcessLimits limits = SourceReaderLimits(RequestBytes(m_name, m_tablesAreFiles, table));
        shell::ProcessOutcome outcome;
        Answer answer;
        ReadBesideWindow(shown(table), [&](const std::atomic_bool& cancel) {
            shell::ProcessStart run;
            run.environment = SourceReaderEnvironment();
            run.cancel = &cancel;
            RecordCutter cutter;
            run.consume = [&](const QByteArray& piece) { return answer.feed(cutter, piece, {}); };
            outcome = shell::RunLimited(helper, args, limits, run);
        });
        judge(outcome, answer, limits, table);
        return answer;
    }

    QString m_type;
    QString m_name;
    QString m_damaged;
    bool m_tablesAreFiles;
    QStringList m_tables;
    mutable QHash<QString, KnownFields> m_fields;
};

} // namespace

shell::ProcessLimits SourceReaderLimits()
{
    return Limits();
}

shell::ProcessLimits SetSourceReaderLimits(const shell::ProcessLimits& limits)
{
    const shell::ProcessLimits previous = Limits();
    Limits() = limits;
    return previous;
}

shell::ProcessLimits SourceReaderLimits(qint64 sourceBytes)
{
    // An intact file is read in a fraction of a second per megabyte (a
    // workbook of 20 MB and 430,000 rows in some 12 s on a busy machine), in
    // a few times its size of memory; the helper alone takes some 200 MB of
    // address space, and a small workbook may describe a sheet of the most
    // cells a sheet may hold (some 300 MB), which is refused as too large
    // only once they are read. The processor time leaves room for a machine
    // several times slower: a file of 1 MB: 10 s of processor time, 832 MB
    // of address space; 20 MB: 105 s, 2 GB; 59 MB and more: the limits
    // above. The clock on the wall only ends a helper that waits for ever:
    // a busy machine slows it down, the user can cancel it.
    const double megabytes = double(qMax<qint64>(0, sourceBytes)) / (1024 * 1024);
    const shell::ProcessLimits& most = Limits();
    shell::ProcessLimits limits = most;
    const auto capped = [](qint64 value, qint64 cap) { return cap > 0 ? qMin(value, cap) : value; };
    limits.cpuSeconds = int(capped(5 + qint64(std::ceil(5 * megabytes)), most.cpuSeconds));
    limits.memoryBytes = capped(768ll * 1024 * 1024 + qint64(64 * double(qMax<qint64>(0, sourceBytes))), most.memoryBytes);
    limits.wallMilliseconds = int(qMin<qint64>(60000 + 20000ll * limits.cpuSeconds, most.wallMilliseconds));
    // The answer holds each text in two bytes a character and each value
    // with its kind and length: a table with a memo file of long notes
    // answers with some 1.3 times its files' bytes, a table of short fields
    // with up to three times. So the answer may reach four times the bytes
    // read where that is more than the 512 MB above: whatever the program
    // exports, it reads back, and a damaged table whose fields name the
    // same long memo text over and over is still ended.
    if (most.outputBytes > 0)
        limits.outputBytes = qMax(most.outputBytes, AnswerBytesPerSourceByte * qMax<qint64>(0, sourceBytes));
    return limits;
}

QStringList SourceReaderEnvironment()
{
    // C.UTF-8 is there on every system; the libraries' texts come out as
    // UTF-8 and numbers with a decimal point, whatever the user chose.
    QStringList environment{QStringLiteral("LANG=C.UTF-8"), QStringLiteral("LC_ALL=C.UTF-8"), QStringLiteral("TZ=UTC"),
                            QStringLiteral("PATH=/usr/bin:/bin")};
    // Where the program's libraries are found, when they are found that way.
    const QByteArray libraries = qgetenv("LD_LIBRARY_PATH");
    if (!libraries.isEmpty())
        environment << QStringLiteral("LD_LIBRARY_PATH=") + QString::fromLocal8Bit(libraries);
    return environment;
}

void SetSourceReaderCommand(const QString& program, const QStringList& leadingArguments)
{
    StandIn() = {program, leadingArguments};
}

SourceReadingWindow::SourceReadingWindow(QWidget* window) : m_window(window)
{
    g_readingWindows.push_back(this);
}

SourceReadingWindow::~SourceReadingWindow()
{
    g_readingWindows.erase(std::remove(g_readingWindows.begin(), g_readingWindows.end(), this), g_readingWindows.end());
}

void ReadBesideWindow(const QString& shown, const std::function<void(const std::atomic_bool& cancel)>& work)
{
    if (!BesideWindows()) {
        const std::atomic_bool never{false};
        work(never);
        return;
    }
    const bool read = basVelunda::RunBesideWindow(g_readingWindows.back()->window(),
                                                  {QStringLiteral("frmQuelleLesen"), QStringLiteral("Velunda Import"),
                                                   QStringLiteral("„%1“ wird gelesen …").arg(shown), QStringLiteral("prgLesen")},
                                                  work);
    if (!read)
        throw AppError(db::err::ActionCancelled, QStringLiteral("Das Lesen von „%1“ wurde abgebrochen.").arg(shown));
}

std::unique_ptr<ImportSource> OpenIsolatedSource(const QString& type, const QString& name, const QString& damaged,
                                                 bool tablesAreFiles)
{
    return std::make_unique<IsolatedSource>(type, name, damaged, tablesAreFiles);
}

namespace {

// The helper's answer on its standard output, record by record.
class AnswerWriter {
public:
    ~AnswerWriter() { flush(); }

    template <typename... Parts>
    void record(Tag tag, const Parts&... parts)
    {
        m_content.clear();
        {
            QDataStream stream(&m_content, QIODevice::WriteOnly);
            stream.setVersion(StreamVersion);
            ((stream << parts), ...); // a record of a tag alone has no parts
        }
        char head[RecordHead];
        head[0] = char(tag);
        qToLittleEndian<quint32>(quint32(m_content.size()), head + 1);
        m_out.append(head, RecordHead);
        m_out.append(m_content);
        if (m_out.size() >= (1 << 18))
            flush();
    }

    void row(const QVariantList& values)
    {
        const qsizetype at = m_out.size();
        m_out.append(char(RowTag));
        m_out.append(RecordHead - 1, '\0');
        AppendRowValues(m_out, values);
        qToLittleEndian<quint32>(quint32(m_out.size() - at - RecordHead), m_out.data() + at + 1);
        if (m_out.size() >= (1 << 18))
            flush();
    }

    void flush()
    {
        qsizetype at = 0;
        while (at < m_out.size()) {
            const ssize_t written = ::write(STDOUT_FILENO, m_out.constData() + at, size_t(m_out.size() - at));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                break;   // the program has gone: nothing is read any more
            at += written;
        }
        m_out.clear();
    }

private:
    QByteArray m_content;
    QByteArray m_out;
};

void AnswerTable(AnswerWriter& out, const ImportSource& source, const QString& mode, const QString& table,
                 const QStringList& asked)
{
    try {
        if (mode == QLatin1String("fields")) {
            out.record(FieldsTag, table, source.Fields(table));
            out.record(TableEndTag);
            return;
        }
        out.record(FieldsTag, table, asked);
        source.ReadRows(table, asked, [&](const QVariantList& values) {
            out.row(values);
            return true;
        });
        QStringList noteFields, noteTexts;
        for (const ImportSource::ReadNote& note : source.ReadNoteList()) {
            noteFields << note.field;
            noteTexts << note.text;
        }
        if (!noteTexts.isEmpty())
            out.record(NotesTag, noteFields, noteTexts);
        out.record(TableEndTag);
    } catch (const AppError& e) {
        out.record(TableErrorTag, table, qint32(e.number()), e.text(), e.detail());
    }
}

} // namespace

int AnswerSourceRequest(const QStringList& arguments)
{
    // tables: the source's tables; fields: a table's fields; rows: the rows
    // of a table's fields, named after it.
    const QString mode = arguments.value(0);
    if (arguments.size() < 3 || (mode != QLatin1String("tables") && arguments.size() < 4))
        return 2;
    AnswerWriter out;
    try {
        const std::unique_ptr<ImportSource> source = OpenSourceHere(arguments.at(1), arguments.at(2));
        out.record(TablesTag, source->Tables());
        if (mode != QLatin1String("tables"))
            AnswerTable(out, *source, mode, arguments.at(3), FieldsOfArguments(arguments.mid(4)));
    } catch (const AppError& e) {
        out.record(ErrorTag, qint32(e.number()), e.text(), e.detail());
    }
    out.record(EndTag);
    return 0;
}

} // namespace exchange
