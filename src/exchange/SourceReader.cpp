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
#include <QThreadPool>

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

namespace exchange {

namespace {

// The answer is a stream of records, each opened by its tag: the tables,
// then per table its fields, its rows, its remarks (ReadNoteList) and its
// end (or why it could not be read), and the end of the answer; or why the
// source could not be opened.
enum Tag : quint8 {
    TablesTag = 'T', FieldsTag = 'F', RowTag = 'R', NotesTag = 'N', TableEndTag = 'D', TableErrorTag = 'X', ErrorTag = 'E',
    EndTag = 'Z'
};

constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;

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

int g_readingWindows = 0;

// Whether the helper runs beside the windows now.
bool BesideWindows()
{
    return g_readingWindows > 0 && qobject_cast<QApplication*>(QCoreApplication::instance())
           && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The bytes the helper reads for the request: the file, a table's file of
// the folder with the files of the same name beside it (a memo file),
// nothing for the list of a folder's files.
qint64 RequestBytes(const QString& mode, const QString& name, const QString& only)
{
    if (mode == QLatin1String("list"))
        return 0;
    if (mode != QLatin1String("table"))
        return QFileInfo(name).size();
    const QString base = QFileInfo(only).completeBaseName();
    qint64 bytes = QFileInfo(QDir(name).filePath(only)).size();
    const QFileInfoList beside = QDir(name).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : beside) {
        if (file.fileName() != only && file.completeBaseName().compare(base, Qt::CaseInsensitive) == 0)
            bytes += file.size();
    }
    return bytes;
}

struct TableAnswer {
    QStringList fields;
    QList<QVariantList> rows;
    QList<ImportSource::ReadNote> notes;   // on every field
    std::optional<AppError> error;
};

// One answer of the helper taken apart: the tables it names, what it read
// of them, or why the source could not be opened; whole once its end mark
// came after well-formed records.
struct Answer {
    QStringList tables;
    QHash<QString, TableAnswer> read;
    std::optional<AppError> error;
    bool whole = false;
};

// Takes the answer apart; a large workbook's answer holds some hundred
// thousand rows, so this runs beside the windows with the helper's run.
// Stops early, whole false, once cancel is set.
Answer TakeApart(const QByteArray& output, const std::atomic_bool& cancel)
{
    Answer answer;
    QDataStream in(output);
    in.setVersion(StreamVersion);
    TableAnswer* table = nullptr;
    qint64 records = 0;
    for (;;) {
        if ((++records & 0xfff) == 0 && cancel.load())
            return answer;
        quint8 tag = 0;
        in >> tag;
        if (in.status() != QDataStream::Ok)
            return answer;
        if (tag == EndTag) {
            answer.whole = true;
            return answer;
        }
        if (tag == TablesTag) {
            in >> answer.tables;
        } else if (tag == FieldsTag) {
            QString name;
            in >> name;
            table = &answer.read[name];
            in >> table->fields;
        } else if (tag == RowTag && table) {
            QVariantList row;
            in >> row;
            table->rows << row;
        } else if (tag == NotesTag && table) {
            QStringList fields, texts;
            in >> fields >> texts;
            if (in.status() != QDataStream::Ok || fields.size() != texts.size())
                return answer;
            for (qsizetype i = 0; i < fields.size(); ++i)
                table->notes << ImportSource::ReadNote{fields.at(i), texts.at(i)};
        } else if (tag == TableEndTag && table) {
            table = nullptr;
        } else if (tag == ErrorTag || tag == TableErrorTag) {
            QString name;
            if (tag == TableErrorTag)
                in >> name;
            qint32 number = 0;
            QString text, detail;
            in >> number >> text >> detail;
            if (in.status() != QDataStream::Ok)
                return answer;
            if (tag == ErrorTag) {
                answer.error = AppError(number, text, QString(), detail);
                return answer;
            }
            // A table of a folder that cannot be read names the table, not the folder.
            TableAnswer& failed = answer.read[name];
            failed = TableAnswer();
            failed.error = AppError(number, text, QString(), detail);
            table = nullptr;
        } else {
            return answer;
        }
    }
}

// The helper reads a source file whole in one run; a folder's tables (each
// a file of its own) are listed in one run and read in one run each. What
// it read is kept here.
class IsolatedSource : public ImportSource {
public:
    IsolatedSource(const QString& type, const QString& name, const QString& damaged, bool tablesAreFiles)
        : m_type(type), m_name(name), m_damaged(damaged)
    {
        read(tablesAreFiles ? QStringLiteral("list") : QStringLiteral("all"), QString());
    }

    ~IsolatedSource() override
    {
        // The rows of a large source take a second to let go: beside the
        // windows, that is done on a thread of its own.
        if (BesideWindows() && !m_answers.isEmpty())
            QThreadPool::globalInstance()->start([answers = std::move(m_answers)]() mutable { answers.clear(); });
    }

    QStringList Tables() const override { return m_tables; }

    QStringList Fields(const QString& table) const override { return answer(CheckedTable(m_tables, table)).fields; }

    void ReadRows(const QString& table, const QStringList& fields, const RowReader& reader) const override
    {
        const QString name = CheckedTable(m_tables, table);
        const TableAnswer& read = answer(name);
        const QStringList checked = CheckedFields(read.fields, fields, name);
        QList<int> at;
        for (const QString& field : checked)
            at << int(read.fields.indexOf(field));
        // The helper read every field: only the remarks on those asked for.
        m_notes.clear();
        for (const ReadNote& note : read.notes) {
            if (note.field.isEmpty() || checked.contains(note.field))
                m_notes << note;
        }
        QVariantList values;
        for (const QVariantList& row : read.rows) {
            values.clear();
            for (int i : at)
                values << row.value(i);
            if (!reader(values))
                return;
        }
    }

private:
    const TableAnswer& answer(const QString& name) const
    {
        if (!m_answers.contains(name)) {
            try {
                read(QStringLiteral("table"), name);
            } catch (const AppError& e) {
                if (e.number() == db::err::ActionCancelled)
                    throw;   // not kept: asked again, it is read again
                m_answers[name].error = e;
            }
        }
        const TableAnswer& read = m_answers[name];
        if (read.error)
            throw *read.error;
        return read;
    }

    // table: the table asked for alone, else "".
    [[noreturn]] void damaged(const QString& note, const QString& table) const
    {
        throw AppError(db::err::NotADatabase, m_damaged.arg(table.isEmpty() ? m_name : table), QString(), note);
    }

    void read(const QString& mode, const QString& only) const
    {
        const QString program = StandIn().program.isEmpty() ? loadable::ProgramFile(SourceReaderProgram) : StandIn().program;
        if (program.isEmpty())
            throw AppError(db::err::CannotOpen,
                           QStringLiteral("Das Hilfsprogramm „%1“ fehlt im Programmordner; „%2“ kann nicht gelesen werden.")
                               .arg(QString::fromLatin1(SourceReaderProgram), m_name));
        QStringList arguments = StandIn().program.isEmpty() ? QStringList() : StandIn().leading;
        arguments << mode << m_type << m_name;
        if (!only.isEmpty())
            arguments << only;
        const shell::ProcessLimits limits = SourceReaderLimits(RequestBytes(mode, m_name, only));
        shell::ProcessStart start;
        start.environment = SourceReaderEnvironment();
        shell::ProcessOutcome outcome;
        Answer taken;
        ReadBesideWindow(only.isEmpty() ? m_name : only, [&](const std::atomic_bool& cancel) {
            shell::ProcessStart run = start;
            run.cancel = &cancel;
            outcome = shell::RunLimited(program, arguments, limits, run);
            if (outcome.ending == shell::ProcessOutcome::Finished && outcome.exitCode == 0)
                taken = TakeApart(std::exchange(outcome.output, QByteArray()), cancel);
        });
        const QString shown = only.isEmpty() ? m_name : only;
        if (outcome.ending == shell::ProcessOutcome::TooMuchOutput)
            throw AppError(db::err::InvalidOperation, QStringLiteral("„%1“ ist zu groß für den Import (mehr als %2 MB).")
                                                          .arg(shown)
                                                          .arg(limits.outputBytes / (1024 * 1024)));
        // Stopped by its limit of processor time: perhaps a sound file this
        // machine cannot read in that time, perhaps a damaged one.
        if (outcome.ending == shell::ProcessOutcome::OutOfProcessorTime)
            throw AppError(db::err::InvalidOperation,
                           QStringLiteral("„%1“ ist zu groß oder zu aufwendig für den Import (mehr als %2 Sekunden Rechenzeit).")
                               .arg(shown)
                               .arg(limits.cpuSeconds),
                           QString(), outcome.note());
        if (outcome.ending != shell::ProcessOutcome::Finished || outcome.exitCode != 0)
            damaged(outcome.note(), only);
        if (taken.error)
            throw *taken.error;
        if (!taken.whole)
            damaged(QStringLiteral("incomplete answer"), only);
        if (m_tables.isEmpty())
            m_tables = taken.tables;
        for (auto i = taken.read.begin(); i != taken.read.end(); ++i)
            m_answers[i.key()] = std::move(i.value());
        if (mode == QLatin1String("list") || (mode == QLatin1String("table") && m_answers.contains(only))
            || m_answers.size() == m_tables.size())
            return;
        damaged(QStringLiteral("incomplete answer"), only);
    }

    QString m_type;
    QString m_name;
    QString m_damaged;
    mutable QStringList m_tables;
    mutable QHash<QString, TableAnswer> m_answers;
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

SourceReadingWindow::SourceReadingWindow()
{
    ++g_readingWindows;
}

SourceReadingWindow::~SourceReadingWindow()
{
    --g_readingWindows;
}

void ReadBesideWindow(const QString& shown, const std::function<void(const std::atomic_bool& cancel)>& work)
{
    if (!BesideWindows()) {
        const std::atomic_bool never{false};
        work(never);
        return;
    }
    const bool read = basVelunda::RunBesideWindow({QStringLiteral("frmQuelleLesen"), QStringLiteral("Velunda Import"),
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

int AnswerSourceRequest(const QStringList& arguments)
{
    QFile out;
    // all: every table; list: the tables' names; table: that one table.
    const QString mode = arguments.value(0);
    if (arguments.size() < 3 || !out.open(stdout, QIODevice::WriteOnly))
        return 2;
    QDataStream stream(&out);
    stream.setVersion(StreamVersion);
    std::unique_ptr<ImportSource> source;
    try {
        source = OpenSourceHere(arguments.at(1), arguments.at(2));
        const QStringList tables = source->Tables();
        stream << quint8(TablesTag) << tables;
        for (const QString& table : tables) {
            if (mode == QLatin1String("list") || (mode == QLatin1String("table") && table != arguments.value(3)))
                continue;
            try {
                const QStringList fields = source->Fields(table);
                stream << quint8(FieldsTag) << table << fields;
                source->ReadRows(table, fields, [&](const QVariantList& values) {
                    stream << quint8(RowTag) << values;
                    return true;
                });
                QStringList noteFields, noteTexts;
                for (const ImportSource::ReadNote& note : source->ReadNoteList()) {
                    noteFields << note.field;
                    noteTexts << note.text;
                }
                if (!noteTexts.isEmpty())
                    stream << quint8(NotesTag) << noteFields << noteTexts;
                stream << quint8(TableEndTag);
            } catch (const AppError& e) {
                stream << quint8(TableErrorTag) << table << qint32(e.number()) << e.text() << e.detail();
            }
        }
    } catch (const AppError& e) {
        stream << quint8(ErrorTag) << qint32(e.number()) << e.text() << e.detail();
    }
    stream << quint8(EndTag);
    out.flush();
    return 0;
}

} // namespace exchange
