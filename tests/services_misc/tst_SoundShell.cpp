/*
 * Checks wave playback, the opening of documents and addresses, and the logo hand-over through the
 * calls and pictures they leave behind. The tests that run program code each make their own
 * TestFixture, then read what its sound, shell and dialog recorders hold, so a refused open shows
 * up as a result code with no recorded shell call. One test makes no fixture and searches the
 * source tree as text instead. The logo source is set through free functions and outlives a
 * fixture, so its test clears it at both ends.
 */
#include "Suites.h"

#include "TestFixture.h"

#include "services/dialogs/Logo.h"
#include "services/kit/SoundShell.h"

#include "platform/ui/ImageBox.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

using namespace basVelunda;

namespace {

void makeFile(const QString& path, const QByteArray& content, bool executable)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    // Adds the execute bits to the existing permissions, so the file stays readable and writable.
    if (executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

} // namespace

void TestSoundShell::playWave()
{
    TestFixture fx;
    // A path that does not exist is still handed to the player and raises no dialog.
    PlayWave(QStringLiteral("/nowhere/missing.wav"));
    PlayWaveSync(fx.programFolder() + QStringLiteral("/wav/show.wav"));
    QCOMPARE(fx.sound().calls.size(), 2);
    QCOMPARE(fx.sound().calls[0].path, QStringLiteral("/nowhere/missing.wav"));
    QVERIFY(fx.sound().calls[0].async);
    QVERIFY(!fx.sound().calls[1].async);
    QVERIFY(fx.dialogs().shown().isEmpty());
}

void TestSoundShell::shellOpen_data()
{
    QTest::addColumn<QString>("target");   // "{dir}" stands for a folder of test files
    QTest::addColumn<qint32>("result");
    QTest::addColumn<bool>("opened");

    QTest::newRow("document") << "{dir}/Brief.pdf" << ShellResult::Opened << true;
    // Carries the execute bit just like liesmich.txt below, but starts with JPEG bytes instead of
    // "#!", and must still open.
    QTest::newRow("picture marked executable") << "{dir}/Foto.jpg" << ShellResult::Opened << true;
    QTest::newRow("web address") << "https://example.org/suche?q=Wein" << ShellResult::Opened << true;
    QTest::newRow("plain http") << "HTTP://example.org" << ShellResult::Opened << true;
    QTest::newRow("mail address") << "mailto:ich@example.org" << ShellResult::Opened << true;
    QTest::newRow("missing file") << "{dir}/fehlt.txt" << ShellResult::FileNotFound << false;
    // Two blanks count as an empty target.
    QTest::newRow("empty") << "  " << ShellResult::FileNotFound << false;
    QTest::newRow("program name only") << "Sndrec32.exe" << ShellResult::FileNotFound << false;
    QTest::newRow("folder") << "{dir}" << ShellResult::FileNotFound << false;
    // This file and the next two are made without the execute bit, so the extension alone must
    // lead to refusal, in upper case too.
    QTest::newRow("program by extension") << "{dir}/setup.EXE" << ShellResult::AccessDenied << false;
    QTest::newRow("script by extension, not executable") << "{dir}/tool.sh" << ShellResult::AccessDenied << false;
    QTest::newRow("desktop entry") << "{dir}/start.desktop" << ShellResult::AccessDenied << false;
    QTest::newRow("executable script named as text") << "{dir}/liesmich.txt" << ShellResult::AccessDenied << false;
    QTest::newRow("executable without extension") << "{dir}/runme" << ShellResult::AccessDenied << false;
    QTest::newRow("file address") << "file:///bin/sh" << ShellResult::AccessDenied << false;
    QTest::newRow("other scheme") << "javascript:alert(1)" << ShellResult::AccessDenied << false;
}

void TestSoundShell::shellOpen()
{
    QFETCH(QString, target);
    QFETCH(qint32, result);
    QFETCH(bool, opened);

    TestFixture fx;
    const QString dir = fx.programFolder();
    const QByteArray script = "#!/bin/sh\necho hallo\n";
    makeFile(dir + "/Brief.pdf", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", false);
    // The length 13 is given because the bytes contain NULs; without it the array would end after
    // the first four.
    makeFile(dir + "/Foto.jpg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01", 13) + QByteArray(64, '\0'), true);
    makeFile(dir + "/setup.EXE", "MZ", false);
    makeFile(dir + "/tool.sh", script, false);
    makeFile(dir + "/start.desktop", "[Desktop Entry]\nExec=sh\n", false);
    makeFile(dir + "/liesmich.txt", script, true);
    makeFile(dir + "/runme", script, true);
    // The data rows are built before the fixture's folder exists, so the placeholder is filled in
    // here; addresses contain none and stay as they are.
    target.replace("{dir}", dir);

    QCOMPARE(ShellOpen(target), result);
    // A refused target must not reach the shell at all, whatever code is returned.
    QCOMPARE(fx.shell().calls.size(), opened ? 1 : 0);
    if (opened) {
        QCOMPARE(fx.shell().calls[0].kind, ShellCall::Open);
        QCOMPARE(fx.shell().calls[0].target.toLower(), target.trimmed().toLower());
    }
    QVERIFY(fx.dialogs().shown().isEmpty());
}

// Records name paths, so they open through the guard alone: no other source
// reaches the open it guards.
void TestSoundShell::onlyTheGuardOpensUnguarded()
{
    const QString src = QStringLiteral(VELUNDA_SOURCE_DIR "/src");
    QVERIFY2(QFileInfo(src).isDir(), qPrintable(src));
    QStringList reaching;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // A plain text search, so even a mention in a comment counts as reaching the open.
        if (text.contains("#include \"platform/shell/UnguardedOpen.h\"") || text.contains("unguarded::"))
            reaching << QDir(src).relativeFilePath(file.fileName());
    }
    // QDirIterator promises no order, so the list is sorted before it is compared.
    reaching.sort();
    QCOMPARE(reaching, (QStringList{"platform/shell/Shell.cpp", "services/kit/SoundShell.cpp"}));
}

void TestSoundShell::logoPicture()
{
    TestFixture fx;
    ImageBox target;
    QLabel label;
    // Clears a source that earlier code in the same process may have set.
    SetLogoSource(nullptr);
    SetLogoPicture(&target);           // no logo loaded at start: empty, no message
    QVERIFY(!target.HasPicture());

    // The logo stays in memory after its file has gone.
    const QString file = fx.programFolder() + QStringLiteral("/VARLOGO.BMP");
    // Width and height differ, so the size checks below would notice them swapped.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(file, "BMP"));
    ImageBox imgEmpty;
    QVERIFY(imgEmpty.LoadPicture(file));
    SetLogoSource(&imgEmpty);
    QVERIFY(QFile::remove(file));
    SetLogoPicture(&target);
    SetLogoPicture(&label);
    QObject plain; // no picture property: left alone
    SetLogoPicture(&plain);
    SetLogoPicture(nullptr);
    QCOMPARE(target.Picture().size(), QSize(8, 4));
    QCOMPARE(label.pixmap().size(), QSize(8, 4));
    SetLogoSource(nullptr);
}
