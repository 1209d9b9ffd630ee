#include "tst_ui.h"

#include "TestFixture.h"

#include "platform/settings/Settings.h"

#include <QFile>
#include <QTest>

using namespace settings;

namespace {
const QString App = QStringLiteral("VELUNDA");
}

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
    QTest::newRow("slashes in key") << "Profiles" << "C:\\Daten/Mandant 1" << "C:\\Daten/Mandant 1"
                                    << "x";
    QTest::newRow("percent in key") << "DiaShow" << "Tempo %2F 100%" << "Tempo %2F 100%" << "3";
    QTest::newRow("comma and quotes in value") << "DiaShow" << "Liste" << "Liste"
                                               << "a, b, \"c\"";
    QTest::newRow("outer blanks in value") << "ExternalApps" << "PathToScannerApp"
                                           << "PathToScannerApp" << "  /opt/scan  ";
    QTest::newRow("umlauts") << "ImagingSettings" << "Größe" << "Größe" << "Bäume über Ödland";
    QTest::newRow("line breaks in value") << "Profiles" << "Notiz" << "Notiz" << "a\r\nb";
    QTest::newRow("empty value") << "InternalKeys" << "DateFormatString" << "DateFormatString" << "";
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
    QCOMPARE(GetSetting(App, section.toLower(), readKey, QStringLiteral("<default>")), value);
    // Saving under another spelling replaces the value instead of adding a key.
    SaveSetting(App, section, readKey, value + QStringLiteral("!"));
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
    QVERIFY2(text.contains("[InternalKeys]\nOpen%20Recent%20Modul%20on%20AppStart=12\n"), text);
    file.close();

    // A file written by an earlier run, read fresh.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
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
    QCOMPARE(GetSetting(App, sec, QStringLiteral("Tempo"), QStringLiteral("5")), QStringLiteral("5"));
    QCOMPARE(GetSetting(App, sec, QStringLiteral("Tempo")), QString());

    SaveSetting(App, sec, QStringLiteral("Tempo"), QStringLiteral("3"));
    SaveSetting(App, sec, QStringLiteral("Übergang"), QStringLiteral("Blende"));
    SaveSetting(App, QStringLiteral("Profiles"), QStringLiteral("Mandant"), QStringLiteral("A"));
    QCOMPARE(GetSetting(App, sec, QStringLiteral("Fehlt"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(GetSetting(App, QStringLiteral("Fehlt"), QStringLiteral("Tempo"), QStringLiteral("d")),
             QStringLiteral("d"));
    QCOMPARE(GetSetting(QStringLiteral("ANDERE"), sec, QStringLiteral("Tempo"), QStringLiteral("d")),
             QStringLiteral("d"));

    using Pairs = QList<QPair<QString, QString>>;
    QCOMPARE(GetAllSettings(App, sec),
             (Pairs{{QStringLiteral("Tempo"), QStringLiteral("3")},
                    {QStringLiteral("Übergang"), QStringLiteral("Blende")}}));

    DeleteSetting(App, sec, QStringLiteral("TEMPO"));
    QCOMPARE(GetSetting(App, sec, QStringLiteral("Tempo"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(GetSetting(App, sec, QStringLiteral("Übergang")), QStringLiteral("Blende"));
    DeleteSetting(App, sec, QStringLiteral("Fehlt"));
    DeleteSetting(App, sec);
    QCOMPARE(GetAllSettings(App, sec), Pairs{});
    DeleteSetting(App, QString());
    QCOMPARE(GetSetting(App, QStringLiteral("Profiles"), QStringLiteral("Mandant")), QStringLiteral("A"));
}
