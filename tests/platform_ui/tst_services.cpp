/*
 * Checks how the program starts other programs and opens addresses, measures and plays wave files,
 * draws its standard icons and keeps a second copy from running, and finally that the test fixture
 * cleans up after itself. Apart from the icon test, each test builds a TestFixture first, which
 * supplies a temporary program folder and puts recording backends in place of the real shell and
 * sound. Calls are then judged by what these backends recorded. The sound test swaps the real
 * backend in for a moment, and the lock tests work on real lock files, one of them with a second
 * process.
 */
#include "tst_ui.h"

#include "TestFixture.h"

#include "services/kit/ActivationCommand.h"
#include "services/settings/basConstants.h"
#include "platform/instance/Instance.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/shell/UnguardedOpen.h"
#include "platform/sound/Sound.h"
#include "platform/sound/WaveLength.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LazyIconStyle.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>

namespace {

// Fills in paths that are unknown when the table rows are built, because the fixture's folder does
// not exist yet: %P is that folder, %E the full path of sh. With the folder /tmp/x, "%P/My Tool"
// becomes "/tmp/x/My Tool".
QString expand(QString text, const TestFixture& fx)
{
    text.replace(QStringLiteral("%P"), fx.programFolder());
    text.replace(QStringLiteral("%E"), QStandardPaths::findExecutable(QStringLiteral("sh")));
    return text;
}

// A 16-bit mono PCM file; declaredBytes overrides the data size in the header.
void writeWave(const QString& path, int sampleRate, int samples, qint64 declaredBytes = -1)
{
    // Two bytes per sample: 4000 samples make 8000 bytes of data.
    const quint32 dataBytes = quint32(samples * 2);
    QByteArray bytes;
    // Numbers in a RIFF file are little-endian whatever the machine, so they are converted before
    // being appended.
    auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); bytes.append(b, 4); };
    auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); bytes.append(b, 2); };
    bytes.append("RIFF");
    u32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    // The 16 bytes of the format chunk follow: PCM, one channel, sample rate, bytes per second,
    // bytes per sample frame, bits per sample. A rate of 8000 gives 16000 bytes per second.
    u32(16);
    u16(1);
    u16(1);
    u32(quint32(sampleRate));
    u32(quint32(sampleRate * 2));
    u16(2);
    u16(16);
    bytes.append("LIST");
    // The chunk declares 3 bytes but takes up 4. A reader that skips only the declared size lands
    // one byte early and misses the data chunk.
    u32(3);
    bytes.append("abc\0", 4); // odd chunk with its pad byte
    bytes.append("data");
    // Only the header's figure changes; the samples written below stay the same, so a file can
    // claim more than it holds.
    u32(declaredBytes < 0 ? dataBytes : quint32(declaredBytes));
    bytes.append(QByteArray(int(dataBytes), '\0'));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

void tst_ui::shellCalls_data()
{
    // The api column picks the entry point: "line" passes one command line to StartProgram,
    // "program" a program with a separate argument list, and "open" goes to ShellOpen.
    QTest::addColumn<QString>("api");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("inputArgs");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("kind"); // -1: nothing recorded
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("arguments");

    const QStringList none;
    QTest::newRow("quoted program with blanks")
        << "line" << "\"/opt/My Apps/tool\" --x \"a b\"" << none << true << int(ShellCall::Start)
        << "/opt/My Apps/tool" << QStringList{"--x", "a b"};
    QTest::newRow("outer blanks") << "line" << "   gimp  -n  " << none << true << int(ShellCall::Start)
                                  << "gimp" << QStringList{"-n"};
    // The blank would normally end the program name. Because the whole trimmed line names an
    // existing file, it is taken as the program and not split into "%P/My" and "Tool".
    QTest::newRow("unquoted path of an existing file")
        << "line" << "  %P/My Tool  " << none << true << int(ShellCall::Start) << "%P/My Tool" << none;
    QTest::newRow("blanks only") << "line" << "   " << none << false << -1 << "" << none;
    // The list holds one argument with blanks and a semicolon, and it has to arrive as that one
    // argument, neither split nor interpreted.
    QTest::newRow("arguments passed as they are")
        << "program" << "%P/Bildeditor" << QStringList{"/bilder/a b.jpg; rm -rf ~"} << true
        << int(ShellCall::Start) << "%P/Bildeditor" << QStringList{"/bilder/a b.jpg; rm -rf ~"};
    QTest::newRow("web address") << "open" << "https://www.example.org/suche?titel=Faust" << none << true
                                 << int(ShellCall::Open) << "https://www.example.org/suche?titel=Faust"
                                 << none;
    QTest::newRow("mail address") << "open" << "mailto:info@example.org" << none << true
                                  << int(ShellCall::Open) << "mailto:info@example.org" << none;
    QTest::newRow("help page") << "open" << "%P/hlp/html/index.html" << none << true
                               << int(ShellCall::Open) << "%P/hlp/html/index.html" << none;
    QTest::newRow("document path with blanks") << "open" << "%P/Meine Texte/brief 1.txt" << none << true
                                               << int(ShellCall::Open) << "%P/Meine Texte/brief 1.txt"
                                               << none;
    // A bare name found on the search path is recorded as a program start with its full path, not
    // as a document to open.
    QTest::newRow("program name on the search path")
        << "open" << "sh" << none << true << int(ShellCall::Start) << "%E" << none;
    QTest::newRow("empty target") << "open" << "" << none << false << -1 << "" << none;
}

void tst_ui::shellCalls()
{
    QFETCH(QString, api);
    QFETCH(QString, input);
    QFETCH(QStringList, inputArgs);
    QFETCH(bool, result);
    QFETCH(int, kind);
    QFETCH(QString, target);
    QFETCH(QStringList, arguments);
    TestFixture fx;
    // The row with the unquoted path depends on this file being there. It may be empty, as the
    // recording backend runs nothing.
    QFile tool(fx.programFolder() + QStringLiteral("/My Tool"));
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.close();

    bool got = false;
    if (api == QLatin1String("line"))
        got = shell::StartProgram(expand(input, fx));
    else if (api == QLatin1String("program"))
        got = shell::StartProgram(expand(input, fx), inputArgs);
    else
        got = shell::unguarded::ShellOpen(expand(input, fx));
    QCOMPARE(got, result);
    // Refused input must not reach the backend at all. The early return also skips the failure
    // check below, which needs a call that would otherwise succeed.
    if (kind < 0) {
        QCOMPARE(fx.shell().calls.size(), 0);
        return;
    }
    QCOMPARE(fx.shell().calls.size(), 1);
    const ShellCall& call = fx.shell().calls.first();
    QCOMPARE(int(call.kind), kind);
    QCOMPARE(call.target, expand(target, fx));
    QCOMPARE(call.arguments, arguments);

    fx.shell().succeed = false; // failures come back to the caller, nothing else
    QCOMPARE(api == QLatin1String("open") ? shell::unguarded::ShellOpen(expand(input, fx))
                                          : shell::StartProgram(expand(input, fx), inputArgs),
             false);
}

void tst_ui::waveLength_data()
{
    // sampleRate also selects the kind of file: above 0 a real wave file is written, 0 writes
    // garbage, and a negative value writes no file.
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("samples");
    QTest::addColumn<qint64>("declared");
    QTest::addColumn<int>("expectedMs"); // -1: not a wave file
    QTest::newRow("half a second") << 8000 << 4000 << qint64(-1) << 500;
    // The file holds 800 samples, that is 1600 bytes or 100 ms at 16000 bytes per second. The
    // length must come from these and not from the size in the header.
    QTest::newRow("header claims more than the file holds") << 8000 << 800 << qint64(0xFFFFFFF0) << 100;
    QTest::newRow("garbage") << 0 << 0 << qint64(-1) << -1;
    QTest::newRow("missing") << -1 << 0 << qint64(-1) << -1;
}

void tst_ui::waveLength()
{
    QFETCH(int, sampleRate);
    QFETCH(int, samples);
    QFETCH(qint64, declared);
    QFETCH(int, expectedMs);
    TestFixture fx;
    const QString path = fx.programFolder() + QStringLiteral("/wav/klang.wav");
    if (sampleRate > 0) {
        writeWave(path, sampleRate, samples, declared);
    } else if (sampleRate == 0) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("RIFF\x10\0\0\0WAVEjunkjunk");
    }
    // An empty optional means that no length could be read, which the rows write as -1.
    const auto length = sound::WaveLength(path);
    QCOMPARE(length.has_value(), expectedMs >= 0);
    if (length)
        QCOMPARE(int(length->count()), expectedMs);
}

void tst_ui::lazyStandardIcons_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("menu bar extension") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("warning") << int(QStyle::SP_MessageBoxWarning);
    QTest::newRow("save") << int(QStyle::SP_DialogSaveButton);
    QTest::newRow("left arrow") << int(QStyle::SP_ArrowLeft);
    QTest::newRow("computer") << int(QStyle::SP_ComputerIcon);
    QTest::newRow("skip forward") << int(QStyle::SP_MediaSkipForward);
}

// The program's style hands out the platform style's own standard icons,
// only made later.
void tst_ui::lazyStandardIcons()
{
    QFETCH(int, which);
    const auto sp = QStyle::StandardPixmap(which);
    LazyIconStyle style;
    // The wrapped style's own icon is the yardstick, so the test holds for whichever platform
    // style is in use.
    const QIcon expected = style.baseStyle()->standardIcon(sp);
    const QIcon icon = style.standardIcon(sp);
    QCOMPARE(icon.isNull(), expected.isNull());
    QCOMPARE(icon.availableSizes(), expected.availableSizes());
    // The sizes include ones the icon may not offer itself, so the choice of the nearest size and
    // any scaling are compared too.
    for (const int side : {8, 16, 24, 32, 64}) {
        const QSize size(side, side);
        QCOMPARE(icon.actualSize(size), expected.actualSize(size));
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected}) {
            QCOMPARE(icon.pixmap(size, mode).toImage(), expected.pixmap(size, mode).toImage());
            // The same sizes for a screen with two device pixels per point, where a different
            // source image may be chosen.
            QCOMPARE(icon.pixmap(size, 2.0, mode).toImage(), expected.pixmap(size, 2.0, mode).toImage());
        }
    }
    QImage drawn(40, 40, QImage::Format_ARGB32);
    // Both images are filled after the copy, because a new QImage has undefined pixels and a
    // comparison of them would mean nothing.
    QImage drawnExpected = drawn;
    drawn.fill(Qt::transparent);
    drawnExpected.fill(Qt::transparent);
    {
        // The inner block ends both painters before the images are compared. The rectangle is off
        // the corner and not square, so placement and alignment count as well.
        QPainter p(&drawn);
        icon.paint(&p, QRect(2, 3, 30, 20));
        QPainter q(&drawnExpected);
        expected.paint(&q, QRect(2, 3, 30, 20));
    }
    QCOMPARE(drawn, drawnExpected);
}

void tst_ui::realSoundStaysSilent_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("async");
    QTest::newRow("missing, async") << "wav/fehlt.wav" << true;
    QTest::newRow("missing, sync") << "wav/fehlt.wav" << false;
    // "rpt" is a folder in the program folder, so the path exists but cannot be played.
    QTest::newRow("not a sound, sync") << "rpt" << false;
    QTest::newRow("short sound, sync") << "wav/kurz.wav" << false;
    QTest::newRow("short sound, async") << "wav/kurz.wav" << true;
    QTest::newRow("empty path") << "" << false;
}

void tst_ui::realSoundStaysSilent()
{
    QFETCH(QString, file);
    QFETCH(bool, async);
    TestFixture fx;
    writeWave(fx.programFolder() + QStringLiteral("/wav/kurz.wav"), 8000, 1600); // 0.2 s
    // These first calls go to the fixture's recording backend: an empty path is dropped before it
    // gets there, and the async flag is passed on unchanged.
    sound::PlayWave(QString(), true);
    QCOMPARE(fx.sound().calls.size(), 0); // no path, no sound
    sound::PlayWave(QStringLiteral("x.wav"), false);
    QCOMPARE(fx.sound().calls.size(), 1);
    QCOMPARE(fx.sound().calls.first().async, false);

    // Null selects the real backend. The recording one is put back before the final check, since a
    // failing check leaves the function at once.
    sound::SoundBackend* fake = sound::SetBackend(nullptr);
    QElapsedTimer timer;
    timer.start();
    // The empty path is passed on as it is; with the folder in front it would turn into an
    // existing path and test something else.
    sound::PlayWave(file.isEmpty() ? file : fx.programFolder() + QLatin1Char('/') + file, async);
    sound::SetBackend(fake);
    // The longest case is a sound of 0.2 s played to its end, so 1.5 s leaves room for a slow
    // start but shows a call that hangs.
    QVERIFY2(timer.elapsed() < 1500, qPrintable(QString::number(timer.elapsed())));
}

void tst_ui::instanceLock_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("free");
    QTest::newRow("nothing") << "none" << true;
    QTest::newRow("held by a running copy") << "live" << false;
    QTest::newRow("held by a copy running for days") << "old" << false;
    QTest::newRow("left by a crashed copy") << "dead" << true;
    QTest::newRow("unreadable lock file") << "empty" << true;
}

void tst_ui::instanceLock()
{
    QFETCH(QString, before);
    QFETCH(bool, free);
    TestFixture fx;
    const QString folder = fx.programFolder() + QStringLiteral("/lock");
    instance::InstanceLock first(folder);
    if (before == QLatin1String("live") || before == QLatin1String("old")) {
        // For "live" and "old" the lock is really held by first, which stays alive until the end
        // of the test.
        QVERIFY(first.tryAcquire());
        QFile f(first.filePath());
        QVERIFY(f.open(QIODevice::Append));
        // The file now looks three days old. Age alone must not make a held lock count as
        // abandoned.
        if (before == QLatin1String("old"))
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    } else if (before != QLatin1String("none")) {
        // No lock has been taken in this branch, so the folder may still be missing.
        QDir().mkpath(folder);
        QFile f(first.filePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The lines are laid out as QLockFile writes them: process id, program name, host name.
        // The id belongs to no running process, and the host must be this one, since a process
        // elsewhere could not be checked. For "empty" the file stays without content.
        if (before == QLatin1String("dead"))
            f.write("999999999\ntst_ui\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }

    // A second object in the same process must be turned away just like another copy of the
    // program.
    instance::InstanceLock second(folder);
    QCOMPARE(second.tryAcquire(), free);
    QCOMPARE(second.heldByOther(), !free);
    if (!free) {
        // Once the holder lets go, the waiting object gets the lock on its next try, so in every
        // row second holds it from here on.
        first.release();
        QVERIFY(second.tryAcquire());
    }
    QVERIFY(second.isHeld());
    second.release();
    QVERIFY(!QFile::exists(second.filePath()));
}

void tst_ui::secondProcessSeesTheFirst()
{
    TestFixture fx;
    const QString folder = fx.programFolder() + QStringLiteral("/lock");
    QProcess first;
    // Starts this test program again with an option that makes it take the lock in the given
    // folder and report "locked".
    first.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-instance-lock"), folder});
    QVERIFY(first.waitForStarted());
    // Waiting for that line matters: before it arrives the lock may not be taken yet, and the
    // checks below would run too early.
    QVERIFY(first.waitForReadyRead(10000));
    QCOMPARE(first.readLine().trimmed(), QByteArray("locked"));

    // Points the process-wide lock functions at the folder the child uses; otherwise they would
    // look elsewhere and find nobody.
    instance::SetLockFolder(folder);
    QVERIFY(instance::PrevInstance());
    QVERIFY(!instance::AcquireInstanceLock());

    first.kill(); // crashes: its lock file stays behind
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(QDir(folder).entryList(QDir::Files).size() == 1);
    // The file is still there, but its process is gone, so it no longer counts as a running copy
    // and the lock can be taken over.
    QVERIFY(!instance::PrevInstance());
    QVERIFY(instance::AcquireInstanceLock());
    instance::ReleaseInstanceLock();
}

void tst_ui::fixturePreparesAndRestores()
{
    // Leaves the global state dirty on purpose, so that the checks inside the block show the
    // fixture resetting it and not merely finding it clean.
    basVelunda::RequestOnNextActivation(basVelunda::PendingAction::PrintPreview);
    basConstants::gsDBPath = QStringLiteral("/alt/mdb/vl8.mdb");
    basConstants::gbModulVisible[6] = false;   // the depot
    const QString realSettings = settings::SettingsFolder();
    DialogBackend* realDialogs = &Dialogs::Backend();
    // Declared outside the block, because the path is needed after the fixture is gone to see that
    // its folder was removed.
    QString folder;
    {
        TestFixture fx;
        folder = fx.programFolder();
        for (const char* sub : {"mdb", "rpt", "wav", "hlp/html"})
            QVERIFY(QDir(folder + QLatin1Char('/') + QLatin1String(sub)).exists());
        QCOMPARE(fx.dbPath(), folder + QStringLiteral("/mdb/vl8.mdb"));
        // The fixture only names the database path; it does not create the file.
        QVERIFY(!QFile::exists(fx.dbPath()));
        QCOMPARE(settings::SettingsFolder(), fx.settingsFolder());
        QVERIFY(basVelunda::RequestedOnNextActivation() == basVelunda::PendingAction::None);
        QCOMPARE(basConstants::gsDBPath, QString());
        QVERIFY(basConstants::gbModulVisible[6]);
        QCOMPARE(&Dialogs::Backend(), static_cast<DialogBackend*>(&fx.dialogs()));
        // Neither call has an effect outside the test: both end up in the fixture's recording
        // backends, where they are counted.
        shell::unguarded::ShellOpen(QStringLiteral("https://www.example.org"));
        sound::PlayWave(QStringLiteral("a.wav"));
        QCOMPARE(fx.shell().calls.size(), 1);
        QCOMPARE(fx.sound().calls.size(), 1);
    }
    QVERIFY(!QDir(folder).exists());
    QCOMPARE(settings::SettingsFolder(), realSettings);
    QCOMPARE(&Dialogs::Backend(), realDialogs);
}
