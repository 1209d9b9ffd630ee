// The helper program that reads workbooks and the older engine's files runs
// beside the window, under limits that grow with the file, in an environment
// of its own. A stand-in of this test program takes the helper's place where
// a test needs one that loops or tells its environment.

#include "ExchangeFixture.h"
#include "BoundedChild.h"
#include "OverviewMain.h"
#include "SourceFiles.h"
#include "Suites.h"
#include "WholeFile.h"

#include "exchange/ExchangeRegistration.h"
#include "exchange/ImportSource.h"
#include "exchange/SchemaFile.h"
#include "exchange/SchemaRun.h"
#include "exchange/SourceReader.h"
#include "exchange/SourceTypes.h"
#include "exchange/frmImportDialog.h"
#include "launch/FormOpeners.h"
#include "platform/AppError.h"
#include "platform/ui/Msg.h"
#include "services/settings/basConstants.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace exchange;

QString StandInReaderArgument()
{
    return QStringLiteral("--stand-in-reader");
}

namespace {

// What the stand-in reads for a request: the source, or its table's file.
QString RequestedFile(const QStringList& request)
{
    return request.size() > 3 ? QDir(request.value(2)).filePath(request.value(3)) : request.value(2);
}

} // namespace

// arguments: the program, the argument above, the behaviour, then the
// helper's request (mode, type, source[, table]).
int RunStandInReader(const QStringList& arguments)
{
    const QString behaviour = arguments.value(2);
    const QStringList request = arguments.mid(3);
    const QString file = RequestedFile(request);
    if (behaviour == QLatin1String("loop")) {
        // Loops once for a file marked so; reads every other one as the helper does.
        if (!QFile::remove(file + QStringLiteral(".schleife")))
            return AnswerSourceRequest(request);
        WriteWhole(file + QStringLiteral(".pid"), QByteArray::number(qint64(getpid())));
        volatile quint64 turns = 0;
        for (;;)
            turns = turns + 1;
    }
    if (behaviour == QLatin1String("measure")) {
        // Reads as the helper does, then notes its peak memory and its limits.
        const int code = AnswerSourceRequest(request);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        rlimit cpu{}, memory{};
        getrlimit(RLIMIT_CPU, &cpu);
        getrlimit(RLIMIT_AS, &memory);
        QFile note(file + QStringLiteral(".gemessen"));
        if (note.open(QIODevice::Append))
            note.write(QByteArray::number(qint64(usage.ru_maxrss) * 1024) + ' ' + QByteArray::number(quint64(cpu.rlim_cur)) + ' '
                       + QByteArray::number(quint64(memory.rlim_cur)) + '\n');
        return code;
    }
    if (behaviour == QLatin1String("hold") && request.value(0) == QLatin1String("rows")) {
        // Answers the rows, then holds the answer's end back until the
        // program has taken rows ("<name>.weiter"): an answer taken only
        // once the helper has ended would wait here for ever.
        QTemporaryFile held;
        if (!held.open())
            return 3;
        const int out = dup(STDOUT_FILENO);
        dup2(held.handle(), STDOUT_FILENO);
        const int code = AnswerSourceRequest(request);
        dup2(out, STDOUT_FILENO);
        held.seek(0);
        const QByteArray answer = held.readAll();
        const auto put = [out](const QByteArray& bytes) { return write(out, bytes.constData(), size_t(bytes.size())) == bytes.size(); };
        if (!put(answer.left(answer.size() - 5)))
            return 4;
        while (!QFileInfo::exists(file + QStringLiteral(".weiter")))
            QThread::msleep(10);
        put(answer.right(5));
        return code;
    }
    if (behaviour == QLatin1String("hold"))
        return AnswerSourceRequest(request);
    if (behaviour == QLatin1String("halt")) {
        // For a file marked "<name>.halt": answers all but the answer's
        // end, records its process number in "<name>.pid", then does what
        // the mark says: waits to be ended from outside ("warten"), crashes
        // ("absturz"), or lets the first signal of its processor-time limit
        // pass and keeps the processor busy ("stur"). Every other request
        // it reads as the helper does.
        QFile mark(file + QStringLiteral(".halt"));
        if (!mark.open(QIODevice::ReadOnly))
            return AnswerSourceRequest(request);
        const QByteArray how = mark.readAll().trimmed();
        mark.close();
        mark.remove();
        QTemporaryFile held;
        if (!held.open())
            return 3;
        const int out = dup(STDOUT_FILENO);
        dup2(held.handle(), STDOUT_FILENO);
        AnswerSourceRequest(request);
        dup2(out, STDOUT_FILENO);
        held.seek(0);
        const QByteArray answer = held.readAll();
        if (write(out, answer.constData(), size_t(answer.size() - 5)) != answer.size() - 5)
            return 4;
        WriteWhole(file + QStringLiteral(".pid"), QByteArray::number(qint64(getpid())));
        if (how == "absturz")
            raise(SIGSEGV);
        if (how == "stur") {
            signal(SIGXCPU, SIG_IGN);
            volatile quint64 turns = 0;
            for (;;)
                turns = turns + 1;
        }
        for (;;)
            pause();
    }
    if (behaviour == QLatin1String("environment")) {
        QTemporaryDir folder;
        QFile table(folder.filePath(QStringLiteral("umgebung.csv")));
        if (!folder.isValid() || !table.open(QIODevice::WriteOnly))
            return 3;
        QByteArray text("Name;Wert\r\n");
        for (const QString& entry : QProcess::systemEnvironment())
            text += '"' + entry.section(QLatin1Char('='), 0, 0).toUtf8() + "\";\"" + entry.section(QLatin1Char('='), 1).toUtf8() + "\"\r\n";
        table.write(text);
        table.close();
        return AnswerSourceRequest(QStringList{request.value(0), TextType, folder.path()} + request.mid(3));
    }
    return 2;
}

namespace {

// The stand-in reads for the helper while the object lives.
class StandIn {
public:
    explicit StandIn(const QString& behaviour)
    {
        SetSourceReaderCommand(QCoreApplication::applicationFilePath(), {StandInReaderArgument(), behaviour});
    }
    ~StandIn() { SetSourceReaderCommand(QString(), {}); }
};

// A file that begins as a database of the older engine, of that many bytes.
QString WriteEngineLike(const ExchangeFixture& fx, const QString& name, qint64 size)
{
    QByteArray start(4096, '\0');
    start.replace(4, 15, "Standard Jet DB");
    const QString path = fx.writeFile(name, start);
    QFile::resize(path, size);
    return path;
}

// The processor time of the ended child processes so far, in seconds.
double ChildrenProcessorTime()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool ProcessExists(qint64 pid)
{
    return pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// While it lives, a thread waits for "<file>.pid" and then sends that
// signal (none: 0) to the process it names.
class Killer {
public:
    Killer(const QString& file, int signal)
    {
        m_thread = std::thread([this, file, signal] {
            while (!m_done) {
                const qint64 pid = FileBytes(file + QStringLiteral(".pid")).toLongLong();
                if (pid > 0) {
                    if (signal != 0)
                        kill(pid_t(pid), signal);
                    return;
                }
                QThread::msleep(10);
            }
        });
    }
    ~Killer()
    {
        m_done = true;
        m_thread.join();
    }
    Killer(const Killer&) = delete;
    Killer& operator=(const Killer&) = delete;

private:
    std::atomic_bool m_done{false};
    std::thread m_thread;
};

// The visible top-level window of that objectName, or nullptr.
QWidget* ShownWindow(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

void WithReadingAssistant(ExchangeFixture& fx, const std::function<void(frmImportDialog&)>& action)
{
    basConstants::gsDBPath = fx.dbPath();
    exchange::SchemaFile().clear();
    exchange::RegisterForms();
    OverviewMain main(fx.dbPath(), QStringLiteral("Velunda"));
    fx.dialogs().handleForm(QStringLiteral("frmImportDialog"), [&](QWidget& form) {
        auto& dialog = static_cast<frmImportDialog&>(form);
        action(dialog);
        if (dialog.isVisible())
            click(dialog.cmdExit);
    });
    basVelunda::OpenImportDialog(main);
}

// The assistant with a schema and the text folder of "anrede.csv" open as its source.
void OpenTextSource(ExchangeFixture& fx, frmImportDialog& form)
{
    fx.dialogs().chooseFile(fx.schemaPath());
    click(form.cmdSchemaLoad);
    chooseItem(form.cboSourceDataType, QStringLiteral("Text;"));
    fx.dialogs().chooseFile(fx.sourceFolder() + QStringLiteral("/text/anrede.csv"));
    click(form.cmdSourceLoad);
    QCOMPARE(form.txtSourceDB->text(), fx.sourceFolder() + QStringLiteral("/text"));
    QCOMPARE(form.cboSourceTables->currentText(), QStringLiteral("anrede.csv"));
}

} // namespace

void TestReadingHelper::windowAnswersWhileReading_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("chosen");   // the file chosen in the file dialog
    QTest::addColumn<QString>("read");     // the source: that file, or its folder
    QTest::newRow("older engine's database file") << "Microsoft Access" << "alt.mdb" << "alt.mdb";
    QTest::newRow(".xlsx workbook") << "Excel 5.0;" << "mappe.xlsx" << "mappe.xlsx";
    QTest::newRow("text folder") << "Text;" << "liste/namen.csv" << "liste";
    QTest::newRow("dBase folder") << "Dbase IV;" << "dbase/anrede.dbf" << "dbase";
}

// While a source is read, the window's events go on (a timer fires, the
// progress window shows over the assistant, also when no window is active
// after the file dialog); "Abbrechen" ends the helper at once, without a
// word, and the assistant keeps the source it had. The program database is
// not touched.
void TestReadingHelper::windowAnswersWhileReading()
{
    QFETCH(QString, type);
    QFETCH(QString, chosen);
    QFETCH(QString, read);
    ExchangeFixture fx;
    fx.writeFile(QStringLiteral("text/anrede.csv"), QByteArray("Nummer;Anrede\r\n1;Herr\r\n"));
    const QString file = fx.sourceFolder() + QLatin1Char('/') + chosen;
    const QString path = fx.sourceFolder() + QLatin1Char('/') + read;
    QDir().mkpath(QFileInfo(file).path());
    if (chosen.endsWith(QLatin1String(".mdb")))
        WriteEngineLike(fx, chosen, 20ll * 1024 * 1024);   // the helper may spend many seconds on it
    else if (chosen.endsWith(QLatin1String(".xlsx")))
        QVERIFY(WriteXlsx(file, {{QStringLiteral("Anreden"), SalutationSheet()}}));
    else if (chosen.endsWith(QLatin1String(".dbf")))
        QVERIFY(WriteDbase(file, 3));
    else
        fx.writeFile(chosen, QByteArray("Nummer;Name\r\n1;Fuchs\r\n"));
    fx.writeFile(read + QStringLiteral(".schleife"), QByteArray());
    const StandIn standIn(QStringLiteral("loop"));
    const QByteArray database = FileBytes(fx.dbPath());
    int ticks = 0;
    int ticksWhenShown = -1;
    bool modal = false;
    bool cancelled = false;
    QString label;
    QWidget* over = nullptr;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = ShownWindow(QStringLiteral("frmQuelleLesen"));
        if (!window || cancelled)
            return;
        if (ticksWhenShown < 0)
            ticksWhenShown = ticks;
        // the stand-in has begun and the window's timer has gone on meanwhile
        if (!QFileInfo::exists(path + QStringLiteral(".pid")) || ticks < ticksWhenShown + 5)
            return;
        modal = window->isModal();
        label = window->windowTitle();
        over = window->parentWidget();
        cancelled = true;
        click(findControl<QPushButton>(window, QStringLiteral("cmdAbbrechen")));
    });
    WithReadingAssistant(fx, [&](frmImportDialog& form) {
        OpenTextSource(fx, form);
        chooseItem(form.cboSourceDataType, type);
        fx.dialogs().chooseFile(file).leaveActivationWith(nullptr);
        const qsizetype shown = fx.dialogs().shown().size();
        tick.start();
        poll.start();
        click(form.cmdSourceLoad);
        poll.stop();
        tick.stop();
        QVERIFY(cancelled);
        QVERIFY(modal);
        QCOMPARE(over, static_cast<QWidget*>(&form));
        QCOMPARE(label, QStringLiteral("Velunda Import"));
        QVERIFY(ticks >= ticksWhenShown + 5);
        const qint64 pid = FileBytes(path + QStringLiteral(".pid")).toLongLong();
        QVERIFY(pid > 0);
        QVERIFY2(!ProcessExists(pid), "the helper still runs");
        QVERIFY(!ShownWindow(QStringLiteral("frmQuelleLesen")));
        // the file dialog, and no word after it
        QCOMPARE(fx.dialogs().shown().size(), shown + 1);
        QCOMPARE(form.txtSourceDB->text(), fx.sourceFolder() + QStringLiteral("/text"));
        QCOMPARE(form.cboSourceTables->currentText(), QStringLiteral("anrede.csv"));
        QCOMPARE(form.cboSource[0]->count(), 3);   // "-" and the text file's two fields
    });
    QCOMPARE(FileBytes(fx.dbPath()), database);
}

// A file that keeps the reading library busy is refused once the helper
// has spent the processor time a file of its size may take: seconds for a
// file of 1 MB, not a minute. The refusal names the limit, not a damage:
// a sound file on a slow machine would meet it the same way.
void TestReadingHelper::loopingFileRefusedSoon()
{
    ExchangeFixture fx;
    const QString path = WriteEngineLike(fx, QStringLiteral("schleife.mdb"), 1024 * 1024);
    const int limit = SourceReaderLimits(QFileInfo(path).size()).cpuSeconds;
    fx.writeFile(QStringLiteral("schleife.mdb.schleife"), QByteArray());
    const StandIn standIn(QStringLiteral("loop"));
    const QByteArray database = FileBytes(fx.dbPath());
    const double before = ChildrenProcessorTime();
    QString refusal;
    try {
        OpenImportSource(OwnDatabaseType, path);
    } catch (const AppError& e) {
        refusal = e.text();
    }
    const double spent = ChildrenProcessorTime() - before;
    QCOMPARE(refusal, QStringLiteral("„%1“ ist zu groß oder zu aufwendig für den Import (mehr als %2 Sekunden Rechenzeit).")
                          .arg(path)
                          .arg(limit));
    QVERIFY2(limit < 30 && spent < limit + 2, qPrintable(QStringLiteral("%1 s of processor time").arg(spent)));
    QCOMPARE(FileBytes(fx.dbPath()), database);
}

// The helper reads in the same environment whatever the user's language
// settings and variables: none of them reaches it.
void TestReadingHelper::sameEnvironmentForEveryUser()
{
    ExchangeFixture fx;
    const QString path = WriteEngineLike(fx, QStringLiteral("alt.mdb"), 1024 * 1024);
    const StandIn standIn(QStringLiteral("environment"));
    const auto environmentRead = [&] {
        QStringList entries;
        const auto source = OpenImportSource(OwnDatabaseType, path);
        source->ReadRows(QStringLiteral("umgebung.csv"), {QStringLiteral("Name"), QStringLiteral("Wert")}, [&](const QVariantList& v) {
            entries << v.value(0).toString() + QLatin1Char('=') + v.value(1).toString();
            return true;
        });
        entries.sort();
        return entries;
    };
    const QByteArray lang = qgetenv("LANG");
    const QByteArray all = qgetenv("LC_ALL");
    qputenv("LANG", "de_DE.UTF-8");
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("VELUNDA_NUR_HIER", "1");
    QStringList german;
    try {
        german = environmentRead();
    } catch (const AppError& e) {
        QFAIL(qPrintable(e.text()));
    }
    qputenv("LANG", "C");
    qputenv("LC_ALL", "POSIX");
    qunsetenv("VELUNDA_NUR_HIER");
    QStringList plain;
    try {
        plain = environmentRead();
    } catch (const AppError& e) {
        QFAIL(qPrintable(e.text()));
    }
    qputenv("LANG", lang);
    qputenv("LC_ALL", all);
    if (all.isNull())
        qunsetenv("LC_ALL");
    QCOMPARE(german, plain);
    QVERIFY2(german.contains(QStringLiteral("LC_ALL=C.UTF-8")), qPrintable(german.join(QLatin1Char(' '))));
    QVERIFY2(german.contains(QStringLiteral("LANG=C.UTF-8")), qPrintable(german.join(QLatin1Char(' '))));
}

void TestReadingHelper::refusedSourceClearsTheWindow_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");   // %1: the file's path
    QTest::newRow(".xls workbook (helper)") << "Excel 5.0;" << "kaputt.xls"
                                            << "Die Arbeitsmappe „%1“ ist beschädigt oder keine Excel-Datei.";
    QTest::newRow(".xlsx workbook") << "Excel 5.0;" << "kaputt.xlsx" << "Die Arbeitsmappe „%1“ ist beschädigt oder keine Excel-Datei.";
    QTest::newRow("engine's database file (helper)") << "Microsoft Access" << "alt.mdb"
                                                     << "Die Quelldatenbank „%1“ ist beschädigt oder kann nicht gelesen werden.";
}

// A refused source leaves no source open, and the window shows none: not
// the one open before.
void TestReadingHelper::refusedSourceClearsTheWindow()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, message);
    ExchangeFixture fx;
    fx.writeFile(QStringLiteral("text/anrede.csv"), QByteArray("Nummer;Anrede\r\n1;Herr\r\n"));
    QByteArray bytes(4096, '\x55');
    if (name.endsWith(QLatin1String(".xlsx")))
        bytes.replace(0, 4, "PK\x03\x04");
    else if (name.endsWith(QLatin1String(".mdb")))
        bytes.replace(4, 15, "Standard Jet DB");
    else
        bytes.replace(0, 8, QByteArray::fromHex("D0CF11E0A1B11AE1"));
    const QString path = fx.writeFile(name, bytes);
    const QByteArray database = FileBytes(fx.dbPath());
    WithReadingAssistant(fx, [&](frmImportDialog& form) {
        OpenTextSource(fx, form);
        chooseItem(form.cboSourceDataType, type);
        fx.dialogs().chooseFile(path);
        fx.dialogs().answerMsgBox(Msg::OK);
        click(form.cmdSourceLoad);
        QCOMPARE(fx.dialogs().texts().last(), message.arg(path));
        QCOMPARE(form.txtSourceDB->text(), QString());
        QCOMPARE(form.cboSourceTables->count(), 0);
        QCOMPARE(form.cboSource[0]->count(), 1);   // "-" alone
    });
    QCOMPARE(FileBytes(fx.dbPath()), database);
}

namespace {

// The process numbers of the children of parent whose command line holds that word.
QList<pid_t> ChildrenWith(pid_t parent, const QString& word)
{
    QList<pid_t> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (!number)
            continue;
        const QByteArray stat = FileBytes(QStringLiteral("/proc/%1/stat").arg(pid));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.value(1).toInt() != parent)
            continue;
        if (QString::fromUtf8(FileBytes(QStringLiteral("/proc/%1/cmdline").arg(pid))).contains(word))
            found << pid;
    }
    return found;
}

} // namespace

// A busy machine holds a reading child and its helper back for long
// stretches of the clock on the wall (here: both are stopped for twelve
// seconds while the helper reads); they go on afterwards and every sound
// file is read. Only processor time ends them.
void TestReadingHelper::fuzzChildOnBusyMachine()
{
    ExchangeFixture fx;
    const QString folder = fx.sourceFolder() + QStringLiteral("/langsam");
    QDir().mkpath(folder);
    const Sheet sheet{{QStringLiteral("Nummer"), QStringLiteral("Anrede")}, {90, QStringLiteral("Doktor")}};
    QVERIFY(WriteXls(folder + QStringLiteral("/m000.xls"), {{QStringLiteral("Anreden"), sheet}}));
    const QByteArray book = FileBytes(folder + QStringLiteral("/m000.xls"));
    const int files = 40;
    for (int i = 1; i < files; ++i)
        fx.writeFile(QStringLiteral("langsam/m%1.xls").arg(i, 3, 10, QLatin1Char('0')), book);
    const QStringList arguments{FuzzChildArgument(), ExcelFileType, QStringLiteral("files"), folder};
    auto run = std::async(std::launch::async, [arguments] {
        return shell::RunLimited(QCoreApplication::applicationFilePath(), arguments, FuzzChildLimits());
    });
    const auto running = [&run] { return run.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready; };
    // Looked for every few milliseconds: a poll that kept a processor busy
    // would hold the child back on a busy machine.
    QList<pid_t> children;
    while (children.isEmpty() && running()) {
        children = ChildrenWith(getpid(), FuzzChildArgument());
        if (children.isEmpty())
            QThread::msleep(2);
    }
    QCOMPARE(children.size(), 1);
    QList<pid_t> helpers;
    while (helpers.isEmpty() && running()) {
        helpers = ChildrenWith(children.first(), QString::fromLatin1(SourceReaderProgram));
        if (helpers.isEmpty())
            QThread::msleep(2);
    }
    QVERIFY2(!helpers.isEmpty(), "no helper seen");
    ::kill(children.first(), SIGSTOP);
    ::kill(helpers.first(), SIGSTOP);
    QThread::sleep(12);
    ::kill(helpers.first(), SIGCONT);
    ::kill(children.first(), SIGCONT);
    const shell::ProcessOutcome outcome = run.get();
    QVERIFY2(outcome.ending == shell::ProcessOutcome::Finished && outcome.exitCode == 0, qPrintable(outcome.note()));
    const QStringList lines = QString::fromUtf8(outcome.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), files);
    for (const QString& line : lines)
        QVERIFY2(line.section(QLatin1Char('\t'), 1, 1) == QLatin1String("gelesen"), qPrintable(line));
}

namespace {

// A small workbook of one sheet whose part grows by that many MB as it is
// unpacked: of blanks before its closing tag, or of one letter in a cell.
// lie: the archive says the part unpacks to 1 MB. Written by Python's
// zipfile, packed as tightly as it goes.
bool WritePackedWorkbook(const QString& path, const QString& fill, int megabytes, bool lie)
{
    static const char* script = R"(
import sys, zipfile, struct
path, fill, megabytes, lie = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4] == '1'
sheet = 'xl/worksheets/sheet1.xml'
parts = {'xl/_rels/workbook.xml.rels': '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>',
         'xl/workbook.xml': '<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Blatt" r:id="rId1"/></sheets></workbook>',
         sheet: '<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Name</t></is></c></row><row r="2"><c r="A2" t="inlineStr"><is><t>Herr</t></is></c></row></sheetData></worksheet>'}
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name, text in parts.items():
        with z.open(name, 'w') as out:
            if name != sheet:
                out.write(text.encode())
                continue
            if fill == 'blanks':
                cut = text.rindex('</')
                head, tail, chunk = text[:cut], text[cut:], b' ' * (1 << 20)
            else:
                head, tail = text.split('Herr')
                chunk = b'A' * (1 << 20)
            out.write(head.encode())
            for i in range(megabytes):
                out.write(chunk)
            out.write(tail.encode())
if lie:
    data = bytearray(open(path, 'rb').read())
    at = data.find(b'PK\x01\x02')
    while at >= 0:
        length = struct.unpack_from('<H', data, at + 28)[0]
        if data[at + 46:at + 46 + length].decode() == sheet:
            struct.pack_into('<I', data, at + 24, 1 << 20)
            local = struct.unpack_from('<I', data, at + 42)[0]
            struct.pack_into('<I', data, local + 22, 1 << 20)
        at = data.find(b'PK\x01\x02', at + 4)
    open(path, 'wb').write(bytes(data))
)";
    QProcess python;
    return RunBounded(python, QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-c"), QString::fromUtf8(script), path, fill, QString::number(megabytes),
                       lie ? QStringLiteral("1") : QStringLiteral("0")})
           && python.exitCode() == 0;
}

// The most memory the reading process held, as the stand-in noted it; -1: it read nothing.
qint64 PeakMemoryOfReading(const QString& file)
{
    qint64 peak = -1;
    for (const QByteArray& line : FileBytes(file + QStringLiteral(".gemessen")).split('\n')) {
        if (!line.isEmpty())
            peak = qMax(peak, line.split(' ').value(0).toLongLong());
    }
    return peak;
}

} // namespace

void TestReadingHelper::packedWorkbookStopsAtTheLimit_data()
{
    QTest::addColumn<QString>("fill");
    QTest::addColumn<int>("megabytes");
    QTest::addColumn<bool>("lie");
    QTest::addColumn<QString>("refusal");   // %1: the file's path
    const QString tooLarge = QStringLiteral("Die Arbeitsmappe „%1“ ist zu groß für den Import (mehr als 256 MB entpackt).");
    const QString damaged = QStringLiteral("Die Arbeitsmappe „%1“ ist beschädigt oder keine Excel-Datei.");
    QTest::newRow("1 MB unpacking to 1 GB of one letter") << "letter" << 1024 << false << tooLarge;
    QTest::newRow("the same, saying it unpacks to 1 MB") << "letter" << 512 << true << damaged;
    QTest::newRow("200 KB unpacking to 200 MB of blanks") << "blanks" << 200 << false << damaged;
}

// An archive packed to unpack to far more than any workbook is refused, and
// the reader unpacks no further than the limit it passes: the reading
// process holds little more memory than for a small sound workbook.
void TestReadingHelper::packedWorkbookStopsAtTheLimit()
{
    QFETCH(QString, fill);
    QFETCH(int, megabytes);
    QFETCH(bool, lie);
    QFETCH(QString, refusal);
    ExchangeFixture fx;
    const QString sound = fx.sourceFolder() + QStringLiteral("/gut.xlsx");
    QVERIFY(WritePackedWorkbook(sound, fill, 0, false));
    const QString book = fx.sourceFolder() + QStringLiteral("/gepackt.xlsx");
    QVERIFY(WritePackedWorkbook(book, fill, megabytes, lie));
    QVERIFY(QFileInfo(book).size() < 1100 * 1024);
    const QByteArray database = FileBytes(fx.dbPath());
    const StandIn standIn(QStringLiteral("measure"));
    const auto readWhole = [](const QString& path) {
        try {
            const auto source = OpenImportSource(ExcelFileType, path);
            for (const QString& table : source->Tables())
                source->ReadRows(table, source->Fields(table), [](const QVariantList&) { return true; });
        } catch (const AppError& e) {
            return e.text();
        }
        return QString();
    };
    QCOMPARE(readWhole(sound), QString());
    QCOMPARE(readWhole(book), refusal.arg(book));
    const qint64 soundPeak = PeakMemoryOfReading(sound);
    const qint64 peak = PeakMemoryOfReading(book);
    QVERIFY2(soundPeak > 0 && peak > 0, "not read by the helper");
    QVERIFY2(peak < soundPeak + 48ll * 1024 * 1024,
             qPrintable(QStringLiteral("%1 MB at the peak, %2 MB for the sound workbook").arg(peak >> 20).arg(soundPeak >> 20)));
    QCOMPARE(FileBytes(fx.dbPath()), database);
}

// "Abbrechen" while a table of a folder source is read keeps nothing of that
// read: the same table chosen again is read again, and its fields appear.
void TestReadingHelper::cancelledTableIsReadAgain()
{
    ExchangeFixture fx;
    const QString folder = fx.sourceFolder() + QStringLiteral("/mappen");
    QDir().mkpath(folder);
    QVERIFY(WriteXls(folder + QStringLiteral("/a.xls"), {{QStringLiteral("Personen"), Sheet{{QStringLiteral("Nummer"), QStringLiteral("Name")}, {1, QStringLiteral("Fuchs")}}}}));
    QVERIFY(WriteXls(folder + QStringLiteral("/b.xls"), {{QStringLiteral("Anreden"), SalutationSheet()}}));
    fx.writeFile(QStringLiteral("mappen/b.xls.schleife"), QByteArray());
    const StandIn standIn(QStringLiteral("loop"));
    const QByteArray database = FileBytes(fx.dbPath());
    bool cancelled = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = ShownWindow(QStringLiteral("frmQuelleLesen"));
        if (!window || cancelled || !QFileInfo::exists(folder + QStringLiteral("/b.xls.pid")))
            return;
        cancelled = true;
        click(findControl<QPushButton>(window, QStringLiteral("cmdAbbrechen")));
    });
    const auto fieldsShown = [](const frmImportDialog& form) {
        QStringList items;
        for (int i = 0; i < form.cboSource[0]->count(); ++i)
            items << form.cboSource[0]->itemText(i);
        return items;
    };
    WithReadingAssistant(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        chooseItem(form.cboSourceDataType, QStringLiteral("Excel 4.0;"));
        fx.dialogs().chooseFile(folder + QStringLiteral("/a.xls"));
        click(form.cmdSourceLoad);
        QCOMPARE(form.txtSourceDB->text(), folder);
        QCOMPARE(fieldsShown(form), (QStringList{"-", "Nummer", "Name"}));
        const qsizetype shown = fx.dialogs().shown().size();
        poll.start();
        chooseItem(form.cboSourceTables, QStringLiteral("b.xls"));
        poll.stop();
        QVERIFY(cancelled);
        QCOMPARE(fieldsShown(form), QStringList{"-"});
        chooseItem(form.cboSourceTables, QStringLiteral("b.xls"));
        QCOMPARE(fieldsShown(form), (QStringList{"-", "Nummer", "Anrede", "Seit", "Aktiv"}));
        QCOMPARE(fx.dialogs().shown().size(), shown);   // no word, neither on "Abbrechen" nor after it
    });
    QCOMPARE(FileBytes(fx.dbPath()), database);
}

// Each table of a folder source is a file of its own: the helper reads it
// under the limits of that file's size, not of the folder's entry.
void TestReadingHelper::folderTableLimitsFollowItsFile()
{
    ExchangeFixture fx;
    const QString folder = fx.sourceFolder() + QStringLiteral("/mappen");
    QDir().mkpath(folder);
    QVERIFY(WriteXls(folder + QStringLiteral("/klein.xls"), {{QStringLiteral("Anreden"), SalutationSheet()}}));
    QVERIFY(WriteXls(folder + QStringLiteral("/gross.xls"), {{QStringLiteral("Anreden"), SalutationSheet()}}));
    QVERIFY(QFile::resize(folder + QStringLiteral("/gross.xls"), 24ll * 1024 * 1024));
    const StandIn standIn(QStringLiteral("measure"));
    const auto source = OpenImportSource(QStringLiteral("Excel 4.0;"), folder);
    QCOMPARE(source->Tables(), (QStringList{"gross.xls", "klein.xls"}));
    for (const QString& table : source->Tables()) {
        const QString file = folder + QLatin1Char('/') + table;
        try {
            source->Fields(table);
        } catch (const AppError&) {
            // what the reader makes of the padded file does not matter here
        }
        const QList<QByteArray> noted = FileBytes(file + QStringLiteral(".gemessen")).trimmed().split(' ');
        QVERIFY2(noted.size() == 3, qPrintable(table));
        const shell::ProcessLimits limits = SourceReaderLimits(QFileInfo(file).size());
        QCOMPARE(noted.at(1).toLongLong(), qint64(limits.cpuSeconds));
        QCOMPARE(noted.at(2).toLongLong(), limits.memoryBytes);
        QVERIFY(limits.memoryBytes != SourceReaderLimits(QFileInfo(folder).size()).memoryBytes);
    }
}

// The helper reads a dBase table's memo texts from the memo file beside it:
// its limits grow with both files, and the texts come back through it.
void TestReadingHelper::memoFileCountsWithItsTable()
{
    ExchangeFixture fx;
    const MemoTable made = MemoTableBytes(0x8B, MemoNotes(), true);
    const QString table = fx.writeFile(QStringLiteral("depot.dbf"), made.table);
    const QString memo = fx.writeFile(QStringLiteral("depot.dbt"), made.memo);
    QVERIFY(QFile::resize(memo, 24ll * 1024 * 1024));   // unused blocks after the texts
    {
        const StandIn standIn(QStringLiteral("measure"));
        const auto source = OpenImportSource(QStringLiteral("Dbase IV;"), fx.sourceFolder());
        QList<QVariantList> rows;
        source->ReadRows(QStringLiteral("depot.dbf"), {QStringLiteral("NOTIZ")}, [&](const QVariantList& values) {
            rows << values;
            return true;
        });
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("Erste Notiz\r\nmit zwei Zeilen äöü"));
        QCOMPARE(rows.at(1).at(0).toString().size(), 764);
        QVERIFY(rows.at(2).at(0).isNull());
    }
    const QList<QByteArray> noted = FileBytes(table + QStringLiteral(".gemessen")).trimmed().split(' ');
    QCOMPARE(noted.size(), 3);
    const shell::ProcessLimits limits = SourceReaderLimits(QFileInfo(table).size() + QFileInfo(memo).size());
    QCOMPARE(noted.at(1).toLongLong(), qint64(limits.cpuSeconds));
    QCOMPARE(noted.at(2).toLongLong(), limits.memoryBytes);
    QVERIFY(limits.cpuSeconds > SourceReaderLimits(QFileInfo(table).size()).cpuSeconds);
}

// The rows of a table pass to the database as the helper reads them: the
// first ones are taken while the helper still runs, not once it has ended.
void TestReadingHelper::rowsPassWhileTheHelperReads()
{
    ExchangeFixture fx;
    const QString table = fx.sourceFolder() + QStringLiteral("/titel.dbf");
    QDir().mkpath(fx.sourceFolder());
    QVERIFY(WriteDbase(table, 5000));
    shell::ProcessLimits limits = SourceReaderLimits();
    limits.wallMilliseconds = 60000;   // the stand-in waits without spending processor time
    const shell::ProcessLimits previous = SetSourceReaderLimits(limits);
    const auto restore = qScopeGuard([&] { SetSourceReaderLimits(previous); });
    const StandIn standIn(QStringLiteral("hold"));
    const auto source = OpenImportSource(QStringLiteral("Dbase IV;"), fx.sourceFolder());
    QStringList seen;
    source->ReadRows(QStringLiteral("titel.dbf"), {QStringLiteral("ANREDE")}, [&](const QVariantList& values) {
        if (seen.isEmpty())
            fx.writeFile(QStringLiteral("titel.dbf.weiter"), QByteArray());
        seen << values.value(0).toString();
        return true;
    });
    QCOMPARE(seen.size(), 5000);
    QCOMPARE(seen.first(), QStringLiteral("Titel 0"));
    QCOMPARE(seen.last(), QStringLiteral("Titel 4999"));
}

// "Laden" reads a table's fields from its header alone: a record damaged
// at the table's end is found at "Import", which then takes nothing over
// and names the damage.
void TestReadingHelper::fieldsFromTheHeaderAlone()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const QString table = fx.sourceFolder() + QStringLiteral("/anrede.dbf");
    QDir().mkpath(fx.sourceFolder());
    QVERIFY(WriteDbase(table, 300));
    QFile file(table);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QByteArray head = file.read(12);
    const qint64 headerSize = uchar(head.at(8)) | uchar(head.at(9)) << 8;
    const qint64 recordSize = uchar(head.at(10)) | uchar(head.at(11)) << 8;
    file.seek(headerSize + 299 * recordSize);
    file.write("X");   // the last record's deletion mark
    file.close();
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    WithReadingAssistant(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        chooseItem(form.cboSourceDataType, QStringLiteral("Dbase IV;"));
        fx.dialogs().chooseFile(table);
        const qsizetype shown = fx.dialogs().shown().size();
        click(form.cmdSourceLoad);
        QCOMPARE(fx.dialogs().shown().size(), shown + 1);   // the file dialog, no refusal
        QCOMPARE(form.cboSource[0]->count(), 3);            // "-", NUMMER, ANREDE
        chooseItem(form.cboTargetModules, QStringLiteral("Adressen"));
        chooseItem(form.cboTargetTables, QStringLiteral("tblAnrede"));
        chooseItem(form.cboSource[0], QStringLiteral("ANREDE"));
        chooseItem(form.cboSource[1], QStringLiteral("NUMMER"));
        click(form.cmdSave);
        QString protocol;
        fx.dialogs().handleForm(QStringLiteral("frmImportProtocol"), [&](QWidget& window) {
            protocol = findControl<QPlainTextEdit>(&window, QStringLiteral("txtProtocol"))->toPlainText();
            click(findControl<QPushButton>(&window, QStringLiteral("cmdOk")));
        });
        click(form.cmdImport);
        QVERIFY2(protocol.contains(QStringLiteral("  Anzahl importierter Datensätze:   0 \n"))
                     && protocol.contains(QStringLiteral("Fehler: Die Datei „anrede.dbf“ ist beschädigt")),
                 qPrintable(protocol));
    });
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before);
}

// The fields asked for stand on the helper's command line: a name of any
// characters arrives whole, a zero among them too (a command line would
// cut the name there, and the helper would know no such field, so that
// every column of the table was lost), and a U+FEFF that begins it.
void TestReadingHelper::fieldNamesArriveWhole()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const QStringList names{QStringLiteral("Na") + QChar(0) + QStringLiteral("me"), QStringLiteral("100 %"), QStringLiteral("%41"),
                            QStringLiteral("Größe"), QStringLiteral("-x"), QStringLiteral("€ 🙂"), QStringLiteral("\uFEFFMarke")};
    QByteArray text;
    for (const QString& name : names)
        text += name.toUtf8() + ';';
    text.chop(1);
    text += "\r\neins;zwei;drei;vier;fünf;sechs;sieben\r\n";
    fx.writeFile(QStringLiteral("namen.csv"), text);
    const auto source = OpenImportSource(TextType, fx.sourceFolder());
    QCOMPARE(source->Fields(QStringLiteral("namen.csv")), names);
    // asked in another order, without the fields read before
    QStringList asked{names.at(5), names.at(0), names.at(6), names.at(2), names.at(1)};
    const auto fresh = OpenImportSource(TextType, fx.sourceFolder());
    QList<QVariantList> rows;
    fresh->ReadRows(QStringLiteral("namen.csv"), asked, [&](const QVariantList& values) {
        rows << values;
        return true;
    });
    QCOMPARE(rows, (QList<QVariantList>{{QStringLiteral("sechs"), QStringLiteral("eins"), QStringLiteral("sieben"), QStringLiteral("drei"),
                                         QStringLiteral("zwei")}}));
}

// A run whose helper takes its time before the first row (a large sheet is
// read whole first) answers "Ende" at once: the helper is ended, the
// database stays as it was, and the run says it was cancelled.
void TestReadingHelper::importCancelledBeforeTheFirstRow()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const QString csv = fx.writeFile(QStringLiteral("anrede.csv"), "Nummer;Anrede\r\n90;Doktor\r\n91;Pater\r\n");
    const StandIn standIn(QStringLiteral("loop"));
    const QByteArray database = FileBytes(fx.dbPath());
    bool cancelled = false;
    int ticks = 0;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    WithReadingAssistant(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        chooseItem(form.cboSourceDataType, QStringLiteral("Text;"));
        fx.dialogs().chooseFile(csv);
        click(form.cmdSourceLoad);
        chooseItem(form.cboTargetModules, QStringLiteral("Adressen"));
        chooseItem(form.cboTargetTables, QStringLiteral("tblAnrede"));
        chooseItem(form.cboSource[0], QStringLiteral("Anrede"));
        chooseItem(form.cboSource[1], QStringLiteral("Nummer"));
        click(form.cmdSave);
        // the rows' request loops; the fields were read before
        fx.writeFile(QStringLiteral("anrede.csv.schleife"), QByteArray());
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (cancelled || !QFileInfo::exists(csv + QStringLiteral(".pid")) || ticks < 5)
                return;
            cancelled = true;
            click(form.cmdExit);
        });
        fx.dialogs().answerMsgBox(Msg::OK);
        tick.start();
        poll.start();
        click(form.cmdImport);
        poll.stop();
        tick.stop();
        QVERIFY(cancelled);
        QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Der Import wurde abgebrochen; die Datenbank ist unverändert."));
        const qint64 pid = FileBytes(csv + QStringLiteral(".pid")).toLongLong();
        QVERIFY2(!ProcessExists(pid), "the helper still runs");
    });
    QCOMPARE(FileBytes(fx.dbPath()), database);
}

void TestReadingHelper::helperEndedFromOutside_data()
{
    QTest::addColumn<QString>("how");     // what the stand-in does after the rows (the mark's text)
    QTest::addColumn<int>("signal");      // what the test sends it then, 0: nothing
    QTest::addColumn<int>("cpuSeconds");  // the helper's limit of processor time, 0: as it is
    QTest::addColumn<QString>("error");   // %1: the table
    const QString outside = QStringLiteral("Das Lesen von „%1“ wurde von außen beendet; es wurde nichts davon gespeichert. "
                                           "Die Datei selbst wurde nicht geprüft.");
    QTest::newRow("kill -9") << "warten" << int(SIGKILL) << 0 << outside;
    QTest::newRow("ended by SIGTERM") << "warten" << int(SIGTERM) << 0 << outside;
    QTest::newRow("ended by SIGHUP") << "warten" << int(SIGHUP) << 0 << outside;
    QTest::newRow("crashed") << "absturz" << 0 << 0 << "Die Datei „%1“ ist beschädigt oder keine dBase-Tabelle.";
    QTest::newRow("first signal of its limit let pass, ended a second later")
        << "stur" << 0 << 1 << "„%1“ ist zu groß oder zu aufwendig für den Import (mehr als 1 Sekunden Rechenzeit).";
}

// A helper ended by a signal while it hands over the rows of an intact
// table: ended from outside, the reading says so and judges no file; a
// crash is a damaged file, the limit of processor time the file's cost,
// also where the helper let that limit's first signal pass. The table
// keeps none of its rows in every case.
void TestReadingHelper::helperEndedFromOutside()
{
    QFETCH(QString, how);
    QFETCH(int, signal);
    QFETCH(int, cpuSeconds);
    QFETCH(QString, error);
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const QString table = fx.sourceFolder() + QStringLiteral("/anrede.dbf");
    QVERIFY(WriteDbase(table, 300));
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("Dbase IV;")}, QStringLiteral("tblAnrede"),
                            QStringLiteral("Adressen"), QStringLiteral("anrede.dbf"), {{"Anrede", "ANREDE"}}));
    shell::ProcessLimits limits = SourceReaderLimits();
    if (cpuSeconds > 0)
        limits.cpuSeconds = cpuSeconds;
    const shell::ProcessLimits previous = SetSourceReaderLimits(limits);
    const auto restore = qScopeGuard([&] { SetSourceReaderLimits(previous); });
    const StandIn standIn(QStringLiteral("halt"));
    fx.writeFile(QStringLiteral("anrede.dbf.halt"), how.toUtf8());
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    RunResult result;
    {
        const Killer killer(table, signal);
        result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    }
    QVERIFY2(QFileInfo::exists(table + QStringLiteral(".pid")), "the stand-in did not halt");
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol, QStringLiteral("Quelle: anrede.dbf\r\nZiel: tblAnrede\r\n  Anzahl importierter Datensätze:   0 \r\n"
                                             "  Fehler: %1\r\n\r\n").arg(error.arg(QStringLiteral("anrede.dbf"))));
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before);
}

// The fields of a table whose reading was ended from outside are not
// judged: asked for again, they are read again.
void TestReadingHelper::fieldsReadAgainAfterEndedFromOutside()
{
    ExchangeFixture fx;
    const QString table = fx.sourceFolder() + QStringLiteral("/anrede.dbf");
    QVERIFY(WriteDbase(table, 3));
    const StandIn standIn(QStringLiteral("halt"));
    const auto source = OpenImportSource(QStringLiteral("Dbase IV;"), fx.sourceFolder());
    fx.writeFile(QStringLiteral("anrede.dbf.halt"), "warten");
    QString refusal;
    {
        const Killer killer(table, SIGKILL);
        try {
            source->Fields(QStringLiteral("anrede.dbf"));
        } catch (const AppError& e) {
            refusal = e.text();
        }
    }
    QCOMPARE(refusal, QStringLiteral("Das Lesen von „anrede.dbf“ wurde von außen beendet; es wurde nichts davon gespeichert. "
                                     "Die Datei selbst wurde nicht geprüft."));
    QCOMPARE(source->Fields(QStringLiteral("anrede.dbf")), (QStringList{"NUMMER", "ANREDE"}));
}

// kill -9 on the helper during "Import" through the assistant: the
// protocol says the reading was ended from outside, and the database is
// as it was.
void TestReadingHelper::helperKilledDuringImportThroughWindow()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    const QString table = fx.sourceFolder() + QStringLiteral("/belege.dbf");
    QVERIFY(WriteDbase(table, 300));
    const StandIn standIn(QStringLiteral("halt"));
    const QByteArray database = FileBytes(fx.dbPath());
    WithReadingAssistant(fx, [&](frmImportDialog& form) {
        fx.dialogs().chooseFile(fx.schemaPath());
        click(form.cmdSchemaLoad);
        chooseItem(form.cboSourceDataType, QStringLiteral("Dbase IV;"));
        fx.dialogs().chooseFile(table);
        click(form.cmdSourceLoad);
        chooseItem(form.cboTargetModules, QStringLiteral("Adressen"));
        chooseItem(form.cboTargetTables, QStringLiteral("tblAnrede"));
        chooseItem(form.cboSource[0], QStringLiteral("ANREDE"));
        click(form.cmdSave);
        fx.writeFile(QStringLiteral("belege.dbf.halt"), "warten");
        QString protocol;
        fx.dialogs().handleForm(QStringLiteral("frmImportProtocol"), [&](QWidget& window) {
            protocol = findControl<QPlainTextEdit>(&window, QStringLiteral("txtProtocol"))->toPlainText();
            click(findControl<QPushButton>(&window, QStringLiteral("cmdOk")));
        });
        {
            const Killer killer(table, SIGKILL);
            click(form.cmdImport);
        }
        QVERIFY2(protocol.contains(QStringLiteral("  Anzahl importierter Datensätze:   0 \n"
                                                  "  Fehler: Das Lesen von „belege.dbf“ wurde von außen beendet; es wurde nichts "
                                                  "davon gespeichert. Die Datei selbst wurde nicht geprüft.\n")),
                 qPrintable(protocol));
    });
    QCOMPARE(FileBytes(fx.dbPath()), database);
}
