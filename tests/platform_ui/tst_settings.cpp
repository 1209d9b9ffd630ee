/*
 * Saves, reads and deletes settings in an INI file inside the fixture's folder, and compares both
 * the values returned and the bytes on disk. The fixture has to exist before SettingsFile is asked
 * for a path, because it redirects the settings folder. Later tests write the file directly, to
 * see how unreadable content is moved aside, how harmless oddities are accepted and what happens
 * when the path is no file. The last one uses the running total from FileLoads to show that the
 * file is read again only after someone else changed it.
 */
#include "tst_ui.h"

#include "TestFixture.h"

#include "services/settings/basConstants.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Msg.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTest>

#include <functional>

using namespace settings;

namespace {
// Passed as the application name, it also names the file, VELUNDA.ini, which the search for
// set-aside files relies on.
const QString App = QStringLiteral("VELUNDA");
}

using Change = std::function<void(const QString& file)>;
// Lets a test table carry a function in a column and QFETCH take it out again, as
// settingsReadOnceUntilChanged does.
Q_DECLARE_METATYPE(Change)

void tst_ui::settingsRoundTrip_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("savedKey");
    QTest::addColumn<QString>("readKey");
    QTest::addColumn<QString>("value");

    QTest::newRow("blanks in key") << "InternalKeys" << "Open Recent Modul on AppStart"
                                   << "Open Recent Modul on AppStart" << "12";
    QTest::newRow("other case on read") << "InternalKeys" << "DoNotShowSnapInHint"
                                        << "donotshowsnapinhint" << "1";
    QTest::newRow("path as value") << "ExternalApps" << "PathToWordprocApp"
                                           << "PathToWordprocApp" << "/usr/bin/abiword";
    // Neither the slash nor the backslash may split the key or be changed into the other.
    QTest::newRow("slashes in key") << "Profiles" << "C:\\Daten/Mandant 1" << "C:\\Daten/Mandant 1"
                                    << "x";
    // Keys are stored with percent escapes, so a percent sign typed by the user must be escaped as
    // well. Otherwise "%2F" would come back as a slash.
    QTest::newRow("percent in key") << "DiaShow" << "Tempo %2F 100%" << "Tempo %2F 100%" << "3";
    // Commas and quotes have a meaning of their own in INI values as Qt writes them; here they
    // must come back as plain text and not as a list.
    QTest::newRow("comma and quotes in value") << "DiaShow" << "Liste" << "Liste"
                                               << "a, b, \"c\"";
    QTest::newRow("outer blanks in value") << "ExternalApps" << "PathToScannerApp"
                                           << "PathToScannerApp" << "  /opt/scan  ";
    QTest::newRow("umlauts") << "ImagingSettings" << "Größe" << "Größe" << "Bäume über Ödland";
    QTest::newRow("line breaks in value") << "Profiles" << "Notiz" << "Notiz" << "a\r\nb";
    QTest::newRow("empty value") << "InternalKeys" << "DateFormatString" << "DateFormatString" << "";
    // A leading @ marks typed values in Qt's INI format. The text must be read back literally
    // instead of being decoded.
    QTest::newRow("at sign first") << "InternalKeys" << "Tag" << "Tag" << "@Variant(x)";
}

void tst_ui::settingsRoundTrip()
{
    QFETCH(QString, section);
    QFETCH(QString, savedKey);
    QFETCH(QString, readKey);
    QFETCH(QString, value);
    TestFixture fx;

    SaveSetting(App, section, savedKey, value);
    // The section is asked for in lower case, so section names must match regardless of case just
    // as keys do.
    QCOMPARE(GetSetting(App, section.toLower(), readKey, QStringLiteral("<default>")), value);
    // Saving under another spelling replaces the value instead of adding a key.
    SaveSetting(App, section, readKey, value + QStringLiteral("!"));
    // One entry remains, and it keeps the spelling of the first save, even when the second used
    // another.
    QCOMPARE(GetAllSettings(App, section).size(), 1);
    QCOMPARE(GetAllSettings(App, section).first().first, savedKey);
    QCOMPARE(GetSetting(App, section, savedKey), value + QStringLiteral("!"));
}

void tst_ui::settingsFileKeepsBlankKeys()
{
    TestFixture fx;
    SaveSetting(App, QStringLiteral("InternalKeys"), QStringLiteral("Open Recent Modul on AppStart"),
                QStringLiteral("12"));
    QFile file(SettingsFile(App));
    QVERIFY(file.fileName().startsWith(fx.settingsFolder()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Checks the bytes themselves: blanks in keys are stored as %20, a form that files from
    // earlier runs also have.
    QVERIFY2(text.contains("[InternalKeys]\nOpen%20Recent%20Modul%20on%20AppStart=12\n"), text);
    file.close();

    // A file written by an earlier run, read fresh.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Written past the settings functions, which have just saved 12. Reading 7 afterwards shows
    // that the change on disk is noticed. The second value has blanks and no quotes and must be
    // read as a whole.
    file.write("[InternalKeys]\nOpen%20Recent%20Modul%20on%20AppStart=7\n"
               "[ExternalApps]\nPathToBankingApp=/opt/My Bank/bank --start\n");
    file.close();
    QCOMPARE(GetSetting(App, QStringLiteral("InternalKeys"), QStringLiteral("Open Recent Modul on AppStart")),
             QStringLiteral("7"));
    QCOMPARE(GetSetting(App, QStringLiteral("ExternalApps"), QStringLiteral("PathToBankingApp")),
             QStringLiteral("/opt/My Bank/bank --start"));
}

void tst_ui::settingsMissingAndDeleted()
{
    TestFixture fx;
    const QString sec = QStringLiteral("DiaShow");
    // No file exists yet. The given default comes back, or an empty string when none is given.
    QCOMPARE(GetSetting(App, sec, QStringLiteral("Tempo"), QStringLiteral("5")), QStringLiteral("5"));
    QCOMPARE(GetSetting(App, sec, QStringLiteral("Tempo")), QString());

    SaveSetting(App, sec, QStringLiteral("Tempo"), QStringLiteral("3"));
    SaveSetting(App, sec, QStringLiteral("Übergang"), QStringLiteral("Blende"));
    SaveSetting(App, QStringLiteral("Profiles"), QStringLiteral("Mandant"), QStringLiteral("A"));
    // Now the file exists, and the key, the section and then the application are missing in turn;
    // each case falls back to the default.
    QCOMPARE(GetSetting(App, sec, QStringLiteral("Fehlt"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(GetSetting(App, QStringLiteral("Fehlt"), QStringLiteral("Tempo"), QStringLiteral("d")),
             QStringLiteral("d"));
    QCOMPARE(GetSetting(QStringLiteral("ANDERE"), sec, QStringLiteral("Tempo"), QStringLiteral("d")),
             QStringLiteral("d"));

    using Pairs = QList<QPair<QString, QString>>;
    QCOMPARE(GetAllSettings(App, sec),
             (Pairs{{QStringLiteral("Tempo"), QStringLiteral("3")},
                    {QStringLiteral("Übergang"), QStringLiteral("Blende")}}));

    // The key is deleted under another spelling than it was saved with, and its neighbour in the
    // section stays.
    DeleteSetting(App, sec, QStringLiteral("TEMPO"));
    QCOMPARE(GetSetting(App, sec, QStringLiteral("Tempo"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(GetSetting(App, sec, QStringLiteral("Übergang")), QStringLiteral("Blende"));
    // Deleting a key that is not there does nothing. Without a key, the call on the next line
    // removes the whole section.
    DeleteSetting(App, sec, QStringLiteral("Fehlt"));
    DeleteSetting(App, sec);
    QCOMPARE(GetAllSettings(App, sec), Pairs{});
    // An empty section name must not be taken to mean the whole file, so the value in the other
    // section has to survive.
    DeleteSetting(App, QString());
    QCOMPARE(GetSetting(App, QStringLiteral("Profiles"), QStringLiteral("Mandant")), QStringLiteral("A"));
}

namespace {

const QByteArray GoodText = "[ExternalApps]\nPathToBankingApp=/opt/bank/start\n"
                            "[InternalKeys]\nOpen%20Recent%20Modul%20on%20AppStart=7\n";

// Returns an empty array for a file that cannot be opened, so a missing file and an empty one look
// alike to the caller.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content. A failed check in here leaves only this helper, while the calling
// test runs on, already marked as failed.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Encodes as little-endian UTF-16; mark decides whether the byte order mark is put in front.
QByteArray utf16(const QString& text, bool mark)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE,
                           mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return encoder.encode(text);
}

// Lists the unreadable files that were renamed and kept, recognised by the addition to the
// settings file's name.
QStringList setAside(const TestFixture& fx)
{
    return QDir(fx.settingsFolder()).entryList({QStringLiteral("VELUNDA.ini.unlesbar-*")}, QDir::Files);
}

} // namespace

void tst_ui::settingsUnreadableFileSetAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    // The umlauts matter for the Windows-1252 row, since pure ASCII would be valid UTF-8 and raise
    // no complaint.
    const QString text = QString::fromUtf8(GoodText) + QStringLiteral("[ImagingSettings]\nGröße=groß\n");
    QTest::newRow("UTF-16 with byte order mark") << utf16(text, true) << "in UTF-16 oder UTF-32 gespeichert";
    // Without the mark the encoding shows only indirectly: every ASCII letter is followed by a
    // zero byte, which the message reports.
    QTest::newRow("UTF-16 without mark") << utf16(text, false) << "Nullzeichen";
    // toLatin1 gives the same bytes as Windows-1252 for these letters. The "ö" becomes the single
    // byte F6, which cannot occur in UTF-8.
    QTest::newRow("Windows-1252 umlauts") << text.toLatin1() << "kein gültiges UTF-8";
    QTest::newRow("section header not closed")
        << QByteArray("[ExternalApps\nPathToBankingApp=/opt/bank/start\n") << "Abschnittsüberschrift ohne „]“";
    QTest::newRow("loose text line") << GoodText + "Pfade siehe unten\n"
                                     << "Zeile 5 ist weder eine Abschnittsüberschrift";
    QTest::newRow("control characters") << GoodText + "Tempo=3\x01\x02\n" << "Zeile 5 enthält Steuerzeichen";
}

void tst_ui::settingsUnreadableFileSetAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TestFixture fx;
    const QString file = SettingsFile(App);
    writeAll(file, bytes);
    // The answer must be queued before the first read, because the message box is opened from
    // inside GetSetting.
    fx.dialogs().answerMsgBox(Msg::OK);
    // Besides keeping the log quiet, this makes the test fail if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Settings file .* cannot be read .*renamed to")));

    // The key is present in several of the files, yet the default comes back: nothing is taken
    // from a file that is only partly readable.
    QCOMPARE(GetSetting(App, QStringLiteral("ExternalApps"), QStringLiteral("PathToBankingApp"),
                        QStringLiteral("<default>")),
             QStringLiteral("<default>"));
    const QStringList aside = setAside(fx);
    QCOMPARE(aside.size(), 1);
    // The user's data is kept byte for byte under the new name, and the old name is free again.
    QCOMPARE(readAll(fx.settingsFolder() + QLatin1Char('/') + aside.first()), bytes);
    QVERIFY(!QFileInfo::exists(file));
    QCOMPARE(fx.dialogs().log().size(), 1);
    const QString message = fx.dialogs().texts().first();
    // The message has to give both the reason and the new file name, so that the user can find the
    // old settings.
    QVERIFY2(message.contains(reason) && message.contains(aside.first()), qPrintable(message));
    QVERIFY2(fx.dialogs().log().first().startsWith(QStringLiteral("MsgBox [Exclamation, OKOnly")),
             qPrintable(fx.dialogs().log().first()));

    // Told once; the next save starts a new file and leaves the kept one alone.
    SaveSetting(App, QStringLiteral("ExternalApps"), QStringLiteral("PathToBankingApp"), QStringLiteral("/neu"));
    QCOMPARE(GetSetting(App, QStringLiteral("ExternalApps"), QStringLiteral("PathToBankingApp")),
             QStringLiteral("/neu"));
    QCOMPARE(GetAllSettings(App, QStringLiteral("InternalKeys")), (QList<QPair<QString, QString>>{}));
    // The new file holds just the saved value; nothing from the unreadable one has been carried
    // over.
    QCOMPARE(readAll(file), QByteArray("[ExternalApps]\nPathToBankingApp=/neu\n"));
    QCOMPARE(setAside(fx), aside);
    QCOMPARE(readAll(fx.settingsFolder() + QLatin1Char('/') + aside.first()), bytes);
    // Still the one message from the first read: the save and the reads after it did not ask
    // again.
    QCOMPARE(fx.dialogs().log().size(), 1);
}

void tst_ui::settingsCleanFilesKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // A byte order mark is accepted for UTF-8, whereas the one for UTF-16 leads to the file being
    // set aside.
    QTest::newRow("UTF-8 with byte order mark") << "\xEF\xBB\xBF" + GoodText << "ExternalApps"
                                                << "PathToBankingApp" << "/opt/bank/start";
    QTest::newRow("CR LF line ends") << QByteArray(GoodText).replace("\n", "\r\n") << "InternalKeys"
                                     << "Open Recent Modul on AppStart" << "7";
    QTest::newRow("comments and blank lines")
        << "; von Hand\n\n# Pfade\n" + GoodText + "\n" << "ExternalApps" << "PathToBankingApp" << "/opt/bank/start";
    QTest::newRow("umlauts typed in UTF-8") << QString::fromUtf8(GoodText + "[DiaShow]\nÜbergang=Blende größer\n").toUtf8()
                                           << "DiaShow" << "Übergang" << "Blende größer";
    // The backslash continues the value, so "  zwei" belongs to it and must not be mistaken for a
    // loose text line like the one refused in the test before.
    QTest::newRow("continued line") << GoodText + "[Profiles]\nNotiz=eins \\\n  zwei\n" << "ExternalApps"
                                    << "PathToBankingApp" << "/opt/bank/start";
}

void tst_ui::settingsCleanFilesKept()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    TestFixture fx;
    writeAll(SettingsFile(App), bytes);

    QCOMPARE(GetSetting(App, section, key), value);
    // Saving writes the file anew, so the value read before has to be found again afterwards, next
    // to the new one.
    SaveSetting(App, QStringLiteral("DiaShow"), QStringLiteral("Tempo"), QStringLiteral("4"));
    QVERIFY(setAside(fx).isEmpty());
    QCOMPARE(GetSetting(App, section, key), value);
    QCOMPARE(GetSetting(App, QStringLiteral("ExternalApps"), QStringLiteral("PathToBankingApp")),
             QStringLiteral("/opt/bank/start"));
    QCOMPARE(GetSetting(App, QStringLiteral("DiaShow"), QStringLiteral("Tempo")), QStringLiteral("4"));
}

void tst_ui::settingsNotAFileRefusesSaves()
{
    TestFixture fx;
    const QString file = SettingsFile(App);
    // Puts a folder where the settings file should be, so that there is something at the path that
    // can be neither read nor replaced by a save.
    QVERIFY(QDir().mkpath(file));
    fx.dialogs().answerMsgBox(Msg::OK);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Settings file .* cannot be read .*not saved")));
    // Announces to the fixture the error that the save below will raise and skip, with its number
    // and the place it comes from.
    fx.expectSkippedError(75, QStringLiteral("settings::{anonymous}::notSaved"));

    QCOMPARE(GetSetting(App, QStringLiteral("InternalKeys"), QStringLiteral("Tag"), QStringLiteral("d")),
             QStringLiteral("d"));
    QVERIFY2(fx.dialogs().texts().value(0).contains(QStringLiteral("keine gewöhnliche Datei")),
             qPrintable(fx.dialogs().texts().value(0)));
    // The save does not stop the program. It leaves error number 75 behind, and the value is not
    // kept in memory either, as the later read shows by returning the default.
    SaveSetting(App, QStringLiteral("InternalKeys"), QStringLiteral("Tag"), QStringLiteral("x"));
    QCOMPARE(basConstants::giLastErrNumber, 75);
    // The folder is left as it was, neither renamed nor overwritten.
    QVERIFY(QFileInfo(file).isDir());
    QVERIFY(setAside(fx).isEmpty());
    QCOMPARE(GetSetting(App, QStringLiteral("InternalKeys"), QStringLiteral("Tag"), QStringLiteral("d")),
             QStringLiteral("d"));
    // One message covers the read, the refused save and the second read together.
    QCOMPARE(fx.dialogs().log().size(), 1);
}

void tst_ui::settingsReadOnceUntilChanged_data()
{
    QTest::addColumn<Change>("change");

    // The longer value changes the file's size, so this edit can be noticed even if both writes
    // get the same time stamp.
    QTest::newRow("rewritten longer") << Change([](const QString& file) {
        writeAll(file, readAll(file).replace("Key10=Wert 10\n", "Key10=anders und länger\n"));
    });
    // "Wert 10" and "Wert XY" have the same length, so the size gives nothing away. The time is
    // moved two seconds on from the old one to make it differ for certain.
    QTest::newRow("same size, later time") << Change([](const QString& file) {
        const QDateTime time = QFileInfo(file).lastModified();
        writeAll(file, readAll(file).replace("Key10=Wert 10\n", "Key10=Wert XY\n"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(time.addSecs(2), QFileDevice::FileModificationTime));
    });
}

void tst_ui::settingsReadOnceUntilChanged()
{
    QFETCH(Change, change);
    TestFixture fx;
    const QString file = SettingsFile(App);
    QByteArray bytes = GoodText;
    // Builds 20 sections of 200 keys each, 4000 entries in all, in which key number k always has
    // the value "Wert k".
    for (int s = 0; s < 20; ++s) {
        bytes += "[Profil" + QByteArray::number(s) + "]\n";
        for (int k = 0; k < 200; ++k)
            bytes += "Key" + QByteArray::number(k) + "=Wert " + QByteArray::number(k) + "\n";
    }
    writeAll(file, bytes);
    const QString section = QStringLiteral("Profil7");
    const QString key = QStringLiteral("Key10");

    // FileLoads counts over the whole run of the program, so the test compares against the value
    // at its start.
    const int before = FileLoads();
    QCOMPARE(GetSetting(App, section, key), QStringLiteral("Wert 10"));
    QCOMPARE(FileLoads(), before + 1);
    // A thousand reads in another spelling, spread over all 20 sections, must be answered from
    // memory without loading the file again.
    for (int i = 0; i < 500; ++i) {
        GetSetting(App, QStringLiteral("profil%1").arg(i % 20), QStringLiteral("KEY%1").arg(i % 200));
        GetAllSettings(App, section);
    }
    QCOMPARE(FileLoads(), before + 1);

    // Our own writes are known without reading the file again.
    SaveSetting(App, QStringLiteral("Profil3"), QStringLiteral("Key5"), QStringLiteral("gespeichert"));
    DeleteSetting(App, QStringLiteral("Profil4"));
    QCOMPARE(GetSetting(App, QStringLiteral("Profil3"), QStringLiteral("Key5")), QStringLiteral("gespeichert"));
    QCOMPARE(GetAllSettings(App, QStringLiteral("Profil4")).size(), 0);
    QCOMPARE(GetAllSettings(App, section).size(), 200);
    QCOMPARE(FileLoads(), before + 1);

    // The changes must also have reached the disk and not only the copy in memory.
    const QString stored = QString::fromUtf8(readAll(file));
    QVERIFY(stored.contains(QStringLiteral("Key5=gespeichert")) && !stored.contains(QStringLiteral("[Profil4]")));
    // Edits the file from outside. The next read has to notice this, load the file exactly once
    // and return the new value.
    change(file);
    const QString changed = GetSetting(App, section, key);
    QVERIFY2(changed != QStringLiteral("Wert 10") && !changed.isEmpty(), qPrintable(changed));
    QCOMPARE(FileLoads(), before + 2);
    // This value was saved through the settings functions and then read back with the changed
    // file, so the outside edit did not cost it.
    QCOMPARE(GetSetting(App, QStringLiteral("Profil3"), QStringLiteral("Key5")), QStringLiteral("gespeichert"));
    QCOMPARE(FileLoads(), before + 2);
}
