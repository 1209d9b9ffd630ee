// The code pages of dBase, FoxPro and Paradox tables: their texts, memo
// texts and field names come in as the table's code page says, through a
// schema and through the import window; a code page the program cannot
// decode is refused. And tables whose header leaves bytes between the field
// list and the records.

#include "BoundedChild.h"
#include "CaseTables.h"
#include "ExchangeFixture.h"
#include "OverviewMain.h"
#include "SourceFiles.h"
#include "Suites.h"

#include "exchange/CodePages.h"
#include "exchange/ExchangeRegistration.h"
#include "exchange/ImportSource.h"
#include "exchange/SchemaFile.h"
#include "exchange/SchemaRun.h"
#include "exchange/frmImportDialog.h"
#include "launch/FormOpeners.h"
#include "services/settings/AnsiCodePage.h"
#include "services/settings/basConstants.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSet>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

#include <zlib.h>

using namespace exchange;

namespace {

// A dBase or FoxPro table of the memo tests (TITEL, NOTIZ, ANZAHL,
// KAUFDATUM) with its language byte, the first row's title and memo and the
// third field's name replaced by bytes of that code page.
struct CodedDbase {
    QByteArray table;
    QByteArray memo;
};

CodedDbase DbaseInCodePage(int version, int languageByte, const QByteArray& title, const QByteArray& memo, const QByteArray& name)
{
    const MemoTable made = MemoTableBytes(version, {memo, QByteArray("zwei"), QByteArray()}, true);
    QByteArray table = made.table;
    table[29] = char(languageByte);
    table.replace(32 + 2 * 32, 11, name.leftJustified(11, '\0'));
    const int headerSize = uchar(table.at(8)) | uchar(table.at(9)) << 8;
    table.replace(headerSize + 1, 20, title.leftJustified(20, ' '));
    return {table, made.memo};
}

// The table with that many bytes after the end mark of its field list,
// the header's length counting them.
QByteArray WithBytesAfterFieldList(QByteArray table, int bytes)
{
    const int headerSize = uchar(table.at(8)) | uchar(table.at(9)) << 8;
    table.insert(headerSize, QByteArray(bytes, '\0'));
    table[8] = char((headerSize + bytes) & 0xFF);
    table[9] = char((headerSize + bytes) >> 8);
    return table;
}

// The bytes of a hexadecimal text such as "81 E1".
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The last count rows of tblDepot, oldest first: the fields joined by "|".
QString LastDepotRows(const ExchangeFixture& fx, const QString& fields, int count)
{
    return fx
        .scalar(QStringLiteral("SELECT group_concat(%1, '/') FROM (SELECT * FROM (SELECT * FROM tblDepot ORDER BY DepotID DESC LIMIT %2) "
                               "ORDER BY DepotID)")
                    .arg(fields)
                    .arg(count))
        .toString();
}

// The import window with the schema loaded by the user; the import run and
// its protocol answered.
QString ImportThroughWindow(ExchangeFixture& fx, const std::function<void(frmImportDialog&)>& check)
{
    basConstants::gsDBPath = fx.dbPath();
    exchange::SchemaFile().clear();
    exchange::RegisterForms();
    OverviewMain main(fx.dbPath(), QStringLiteral("Velunda"));
    QString protocol;
    fx.dialogs().handleForm(QStringLiteral("frmImportDialog"), [&](QWidget& form) {
        auto& dialog = static_cast<frmImportDialog&>(form);
        fx.dialogs().chooseFile(fx.schemaPath());
        click(dialog.cmdSchemaLoad);
        check(dialog);
        fx.dialogs().handleForm(QStringLiteral("frmImportProtocol"), [&](QWidget& shown) {
            protocol = findControl<QPlainTextEdit>(&shown, QStringLiteral("txtProtocol"))->toPlainText();
            click(findControl<QPushButton>(&shown, QStringLiteral("cmdOk")));
        });
        click(dialog.cmdImport);
        if (dialog.isVisible())
            click(dialog.cmdExit);
    });
    basVelunda::OpenImportDialog(main);
    return protocol;
}

// Whether the window offers the source field of that name in its lists.
bool Offers(const frmImportDialog& form, const QString& field)
{
    return form.cboSource[0]->findText(field) >= 0;
}

} // namespace

// Each code page the program reads, tried on characters of its own: the
// letters its language needs, the signs the code pages differ in.
void TestCodePages::decodes_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("none named: 1252") << 0 << Hex("80 E4 DF 81 41") << QStringLiteral("€äß\u0081A");
    QTest::newRow("1252") << 1252 << Hex("80 E4 DF 81 9F") << QStringLiteral("€äß\u0081Ÿ");
    QTest::newRow("437") << 437 << Hex("81 84 94 8E 99 9A E1 9B E6 F8 C4 B0 41") << QStringLiteral("üäöÄÖÜß¢µ°─░A");
    QTest::newRow("850") << 850 << Hex("81 84 94 8E 99 9A E1 D5 9E 9D B8 CF") << QStringLiteral("üäöÄÖÜßı×Ø©¤");
    QTest::newRow("852") << 852 << Hex("81 94 E1 A5 88 9D E4 97 98 BE A6 D8 9F AC") << QStringLiteral("üößąłŁńŚśżŽěčČ");
    QTest::newRow("857") << 857 << Hex("8D 98 9E 9F A6 A7 81 94") << QStringLiteral("ıİŞşĞğüö");
    QTest::newRow("860") << 860 << Hex("84 94 87 8E 99 80 85") << QStringLiteral("ãõçÃÕÇà");
    QTest::newRow("861") << 861 << Hex("8B 8C 8D 95 97 98 81") << QStringLiteral("ÐðÞþÝýü");
    QTest::newRow("863") << 863 << Hex("86 8E 84 8D 81") << QStringLiteral("¶ÀÂ‗ü");
    QTest::newRow("865") << 865 << Hex("9B 9D 86 8F 91 92 AF") << QStringLiteral("øØåÅæÆ¤");
    QTest::newRow("866") << 866 << Hex("80 9F A0 AF E0 EF F0 F1 FC") << QStringLiteral("АЯапряЁё№");
    QTest::newRow("737") << 737 << Hex("80 97 98 AF E0") << QStringLiteral("ΑΩαψω");
    QTest::newRow("874") << 874 << Hex("A1 CE DF F0 85 80") << QStringLiteral("กฮ฿๐…€");
    QTest::newRow("1250") << 1250 << Hex("8A 9A 8E 9E A3 B3 C8 E8 F8 EC 80 81") << QStringLiteral("ŠšŽžŁłČčřě€\u0081");
    QTest::newRow("1251") << 1251 << Hex("C0 FF A8 B8 B9 80 88") << QStringLiteral("АяЁё№Ђ€");
    QTest::newRow("1253") << 1253 << Hex("C1 D9 E1 F9 A2 80") << QStringLiteral("ΑΩαωΆ€");
    QTest::newRow("1254") << 1254 << Hex("D0 F0 DD FD DE FE 80") << QStringLiteral("ĞğİıŞş€");
    QTest::newRow("1255") << 1255 << Hex("E0 FA A4 80") << QStringLiteral("את₪€");
    QTest::newRow("1256") << 1256 << Hex("C7 E1 81 80") << QStringLiteral("الپ€");
    QTest::newRow("1257") << 1257 << Hex("C0 E0 D0 F0 A8 B8 80") << QStringLiteral("ĄąŠšØø€");
    // two bytes a character, the second also in the range of ASCII
    QTest::newRow("932") << 932 << Hex("93 FA 96 7B 8C EA 82 A0 83 41 B1 5C") << QStringLiteral("日本語あアｱ\\");
    QTest::newRow("932, a character cut off at the end") << 932 << Hex("93 FA 41 93") << QStringLiteral("日A");
    QTest::newRow("936") << 936 << Hex("D6 D0 CE C4 CA FD C1 BF 80") << QStringLiteral("中文数量€");
    QTest::newRow("949") << 949 << Hex("C7 D1 B1 B9 BE EE 20 BC F6 B7 AE") << QStringLiteral("한국어 수량");
    QTest::newRow("950") << 950 << Hex("A4 A4 A4 E5 BC C6 B6 71 BB 4F A5 5F") << QStringLiteral("中文數量臺北");
    QTest::newRow("Macintosh") << 10000 << Hex("8A 9A 9F A7 80 85 86 DB") << QStringLiteral("äöüßÄÖÜ€");
    QTest::newRow("Macintosh, Greek") << 10006 << Hex("B0 F5 DC EE E1 A6 C3") << QStringLiteral("ΑθήναΠΟ");
    QTest::newRow("Macintosh, Cyrillic") << 10007 << Hex("8F F0 E8 E2 E5 F2 96 85") << QStringLiteral("ПриветЦЕ");
    QTest::newRow("Macintosh, Central European") << 10029 << Hex("FC 97 64 90 EB 89") << QStringLiteral("ŁódźŽČ");
}

void TestCodePages::decodes()
{
    QFETCH(int, number);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const std::optional<CodePage> page = CodePage::Of(number);
    QVERIFY(page);
    QCOMPARE(page->decode(bytes), text);
    // each text on its own: nothing of one is carried into the next
    QCOMPARE(page->decode(bytes), text);
    // below 0x80 every one is ASCII
    QByteArray ascii;
    for (int c = 0; c < 0x80; ++c)
        ascii += char(c);
    QCOMPARE(page->decode(ascii), QString::fromLatin1(ascii));
}

// Tables in code pages the program cannot decode are refused, naming the
// code page, through a schema run; nothing of them is written.
void TestCodePages::unreadableRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("languageByte");   // dBase; -1: a Paradox table
    QTest::addColumn<int>("paradoxPage");
    QTest::addColumn<int>("number");         // the code page named

    QTest::newRow("dBase: Kamenicky") << "depot.dbf" << 0x68 << 0 << 895;
    QTest::newRow("dBase: Mazovia") << "depot.dbf" << 0x69 << 0 << 620;
    QTest::newRow("Paradox: Kamenicky") << "depot.db" << -1 << 895 << 895;
    QTest::newRow("Paradox: Mazovia") << "depot.db" << -1 << 620 << 620;
}

void TestCodePages::unreadableRefused()
{
    QFETCH(QString, file);
    QFETCH(int, languageByte);
    QFETCH(int, paradoxPage);
    QFETCH(int, number);
    ExchangeFixture fx;
    QString type;
    QList<FieldPair> fields;
    if (languageByte >= 0) {
        const CodedDbase made = DbaseInCodePage(0xF5, languageByte, "Posten", "Notiz", "ANZAHL");
        fx.writeFile(file, made.table);
        fx.writeFile(QStringLiteral("depot.fpt"), made.memo);
        type = QStringLiteral("FoxPro 2.6;");
        fields = {{"Titel", "TITEL"}, {"WKN", "NOTIZ"}};
    } else {
        const QString path = fx.sourceFolder() + QLatin1Char('/') + file;
        QVERIFY(WriteParadox(path, {{QStringLiteral("Titel")}, {QStringLiteral("Posten")}}));
        QByteArray bytes = FileBytes(path);
        QCOMPARE(bytes.mid(0x6A, 2), Hex("E4 04"));   // 1252, as pxlib writes it
        bytes[0x6A] = char(paradoxPage & 0xFF);
        bytes[0x6B] = char(paradoxPage >> 8);
        fx.writeFile(file, bytes);
        type = QStringLiteral("Paradox 4.X;");
        fields = {{"Titel", "Titel"}};
    }
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), type}, QStringLiteral("tblDepot"), QStringLiteral("Depot"), file, fields));
    const qint64 before = fx.count(QStringLiteral("tblDepot"));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol, QStringLiteral("Quelle: %1\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   0 \r\n"
                                             "  Fehler: Die Datei „%1“ ist in der Codepage %2 geschrieben, die das Programm nicht lesen "
                                             "kann.\r\n\r\n")
                                  .arg(file)
                                  .arg(number));
    QCOMPARE(fx.count(QStringLiteral("tblDepot")), before);
}

// A table from a DOS program came in as Windows-1252: "Grüße aus Köln" in
// code page 437 or 850 as "Gr\x81áe aus K”ln", the memo "Ölmühle" as
// "™lm\x81hle". Title, memo text and field name come in in the code page
// the language byte names, in each form of table, read through the reading
// helper and through a schema into a table; the East Asian and Macintosh
// code pages too, which were refused.
// A DOS table that names none (the language byte 0, or a byte of no code
// page), as dBase III leaves it, came in in 1252 without a word: its texts
// decide. The German letters of 437 and 850 and none of 1252's: 850; else
// 1252. The protocol names the code page taken where it matters. A
// FoxPro 3.0 table, written under Windows, stays in 1252.
void TestCodePages::dbaseTexts_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("languageByte");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("memo");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("titleText");
    QTest::addColumn<QString>("memoText");
    QTest::addColumn<QString>("nameText");
    QTest::addColumn<QString>("note");   // the protocol's line on the code page, "": none

    const QByteArray dosTitle = Hex("47 72 81 E1 65 20 61 75 73 20 4B 94 6C 6E");   // Grüße aus Köln
    const QByteArray dosMemo = Hex("99 6C 6D 81 68 6C 65");                         // Ölmühle
    const QByteArray dosName = Hex("53 54 9A 43 4B");                               // STÜCK
    const QByteArray ansiTitle = Hex("47 72 FC DF 65 20 61 75 73 20 4B F6 6C 6E");
    const QByteArray ansiMemo = Hex("D6 6C 6D FC 68 6C 65");
    const QByteArray ansiName = Hex("53 54 DC 43 4B");
    const QString title = QStringLiteral("Grüße aus Köln");
    const QString memo = QStringLiteral("Ölmühle");
    const QString name = QStringLiteral("STÜCK");
    // the protocol's line: the code page taken, the first word of a letter
    // beyond ASCII as read in it and in the other
    const auto dos = [](const QString& read, const QString& other) {
        return QStringLiteral("Die Tabelle nennt keine Codepage; ihre Texte wurden als Codepage 850 (DOS) gelesen: „%1“, in Codepage 1252 "
                              "(Windows) „%2“.")
            .arg(read, other);
    };
    const auto windows = [](const QString& read, const QString& other) {
        return QStringLiteral("Die Tabelle nennt keine Codepage; ihre Texte wurden als Codepage 1252 (Windows) gelesen: „%1“, in Codepage "
                              "850 (DOS) „%2“.")
            .arg(read, other);
    };
    const struct {
        const char* form;
        const char* type;
        int version;
    } forms[] = {{"dBase III", "Dbase III;", 0x83}, {"dBase IV", "Dbase IV;", 0x8B}, {"FoxPro 2.6", "FoxPro 2.6;", 0xF5},
                 {"FoxPro 3.0", "FoxPro 3.0;", 0x30}};
    for (const auto& f : forms) {
        for (const int byte : {0x01, 0x02}) {
            QTest::addRow("%s, code page %s", f.form, byte == 0x01 ? "437" : "850")
                << f.type << f.version << byte << dosTitle << dosMemo << dosName << title << memo << name << "";
        }
    }
    QTest::newRow("FoxPro 2.6, German 437") << "FoxPro 2.6;" << 0xF5 << 0x0F << dosTitle << dosMemo << dosName << title << memo << name << "";
    QTest::newRow("dBase IV, 852") << "Dbase IV;" << 0x8B << 0x64 << Hex("9D A2 64 AB 20 81 E1") << Hex("9D 61 A7 6B 61") << Hex("53 54 9A 43 4B")
                                   << "Łódź üß" << "Łažka" << "STÜCK" << "";
    QTest::newRow("dBase IV, 1250") << "Dbase IV;" << 0x8B << 0xC8 << Hex("A3 F3 64 9F 20 FC DF") << Hex("A3 61 9E 6B 61") << Hex("53 54 DC 43 4B")
                                    << "Łódź üß" << "Łažka" << "STÜCK" << "";
    QTest::newRow("FoxPro 2.6, 1252 as 0x57") << "FoxPro 2.6;" << 0xF5 << 0x57 << ansiTitle << ansiMemo << ansiName << title << memo << name << "";
    QTest::newRow("FoxPro 2.6, 932") << "FoxPro 2.6;" << 0xF5 << 0x7B << Hex("93 8C 8B 9E 82 CC 8F 5A 8F 8A") << Hex("83 81 83 82")
                                     << QByteArray("MENGE") << "東京の住所" << "メモ" << "MENGE" << "";
    QTest::newRow("dBase IV, 936") << "Dbase IV;" << 0x8B << 0x4D << Hex("B1 B1 BE A9 B5 D8 D6 B7") << Hex("B1 B8 D7 A2") << QByteArray("MENGE")
                                   << "北京地址" << "备注" << "MENGE" << "";
    QTest::newRow("dBase IV, 949") << "Dbase IV;" << 0x8B << 0x4E << Hex("BC AD BF EF 20 C1 D6 BC D2") << Hex("B8 DE B8 F0") << QByteArray("MENGE")
                                   << "서울 주소" << "메모" << "MENGE" << "";
    QTest::newRow("FoxPro 2.6, 950") << "FoxPro 2.6;" << 0xF5 << 0x78 << Hex("BB 4F A5 5F A6 61 A7 7D") << Hex("B3 C6 B5 F9")
                                     << QByteArray("MENGE") << "臺北地址" << "備註" << "MENGE" << "";
    QTest::newRow("dBase III, Macintosh") << "Dbase III;" << 0x83 << 0x04 << Hex("47 72 9F A7 65 20 61 75 73 20 4B 9A 6C 6E")
                                          << Hex("85 6C 6D 9F 68 6C 65") << Hex("53 54 86 43 4B") << title << memo << name << "";
    QTest::newRow("FoxPro 2.6, Macintosh Cyrillic") << "FoxPro 2.6;" << 0xF5 << 0x96 << Hex("8F F0 E8 E2 E5 F2") << Hex("8C EE F1 EA E2 E0")
                                                    << QByteArray("MENGE") << "Привет" << "Москва" << "MENGE" << "";
    QTest::newRow("dBase IV, Macintosh Central European") << "Dbase IV;" << 0x8B << 0x97 << Hex("FC 97 64 90 20 EB 6C 75 E9 6F 75 8B 6B F9")
                                                           << Hex("89 92 73 6C 6F") << Hex("53 54 86 43 4B") << "Łódź Žluťoučký" << "Číslo"
                                                           << "STÜCK" << "";
    QTest::newRow("FoxPro 2.6, Macintosh Greek") << "FoxPro 2.6;" << 0xF5 << 0x98 << Hex("B0 F5 DC EE E1") << Hex("AA E8 ED E5 DD F6 F3 E8")
                                                 << QByteArray("MENGE") << "Αθήνα" << "Σημείωση" << "MENGE" << "";
    // only the blanks that pad a field go: a no-break space around a text
    // (1252's 0xA0, DOS's 0xFF) is a character of it
    QTest::newRow("dBase III, 1252, no-break spaces around a text")
        << "Dbase III;" << 0x83 << 0x03 << Hex("A0 50 72 65 69 73 A0 A0") << ansiMemo << ansiName << QStringLiteral("\u00A0Preis\u00A0\u00A0")
        << memo << name << "";
    QTest::newRow("dBase IV, 850, a no-break space after água") << "Dbase IV;" << 0x8B << 0x02 << Hex("A0 67 75 61 FF") << dosMemo << dosName
                                                                << QStringLiteral("água\u00A0") << memo << name << "";
    QTest::newRow("dBase III, none named") << "Dbase III;" << 0x83 << 0x00 << ansiTitle << ansiMemo << ansiName << title << memo << name
                                           << windows("STÜCK", "ST▄CK");
    QTest::newRow("dBase IV, a byte of no code page") << "Dbase IV;" << 0x8B << 0x05 << ansiTitle << ansiMemo << ansiName << title << memo
                                                      << name << windows("STÜCK", "ST▄CK");
    QTest::newRow("dBase III, none named, DOS letters") << "Dbase III;" << 0x83 << 0x00 << dosTitle << dosMemo << dosName << title << memo
                                                        << name << dos("STÜCK", "STšCK");
    QTest::newRow("FoxPro 2.6, none named, DOS letters") << "FoxPro 2.6;" << 0xF5 << 0x00 << dosTitle << dosMemo << dosName << title << memo
                                                         << name << dos("STÜCK", "STšCK");
    QTest::newRow("dBase IV, a byte of no code page, DOS letters") << "Dbase IV;" << 0x8B << 0x05 << dosTitle << dosMemo << dosName << title
                                                                   << memo << name << dos("STÜCK", "STšCK");
    QTest::newRow("dBase III, none named, DOS letters in the memo alone")
        << "Dbase III;" << 0x83 << 0x00 << QByteArray("Posten") << dosMemo << QByteArray("STUECK") << "Posten" << memo << "STUECK" << dos("Ölmühle", "™lm\uFFFDhle");
    QTest::newRow("dBase IV, none named, DOS letters in a field name alone")
        << "Dbase IV;" << 0x8B << 0x00 << QByteArray("Posten") << QByteArray("Notiz") << dosName << "Posten" << "Notiz" << name << dos("STÜCK", "STšCK");
    // decided by weight: one letter of 1252 no longer outweighs the DOS letters
    QTest::newRow("dBase III, none named, DOS letters, a letter of 1252 in the memo")
        << "Dbase III;" << 0x83 << 0x00 << dosTitle << ansiMemo << QByteArray("STUECK") << title << QStringLiteral("Ílm³hle") << "STUECK"
        << dos("Grüße", "Gr\uFFFDáe");
    QTest::newRow("dBase III, none named, letters of 1252, a memo of DOS letters")
        << "Dbase III;" << 0x83 << 0x00 << ansiTitle << dosMemo << QByteArray("STUECK") << title << QStringLiteral("™lm\u0081hle") << "STUECK"
        << windows("Grüße", "Gr³▀e");
    // DOS's á is 1252's no-break space: read in 1252, "água" lost its first letter
    QTest::newRow("dBase III, none named, DOS água alone")
        << "Dbase III;" << 0x83 << 0x00 << Hex("A0 67 75 61") << QByteArray("Notiz") << QByteArray("STUECK") << QStringLiteral("água") << "Notiz"
        << "STUECK" << dos("água", "\u00A0gua");
    QTest::newRow("dBase III, none named, ASCII alone") << "Dbase III;" << 0x83 << 0x00 << QByteArray("Gruesse aus Koeln") << QByteArray("Notiz")
                                                        << QByteArray("STUECK") << "Gruesse aus Koeln" << "Notiz" << "STUECK" << "";
    QTest::newRow("FoxPro 3.0, none named, DOS letters: 1252 as before")
        << "FoxPro 3.0;" << 0x30 << 0x00 << dosTitle << dosMemo << dosName << QStringLiteral("Gr\u0081áe aus K”ln")
        << QStringLiteral("™lm\u0081hle") << QStringLiteral("ST\u0161CK") << "";
}

void TestCodePages::dbaseTexts()
{
    QFETCH(QString, type);
    QFETCH(int, version);
    QFETCH(int, languageByte);
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, memo);
    QFETCH(QByteArray, name);
    QFETCH(QString, titleText);
    QFETCH(QString, memoText);
    QFETCH(QString, nameText);
    QFETCH(QString, note);
    ExchangeFixture fx;
    const CodedDbase made = DbaseInCodePage(version, languageByte, title, memo, name);
    const QString memoFile = version == 0xF5 || version == 0x30 ? QStringLiteral("depot.fpt") : QStringLiteral("depot.dbt");
    fx.writeFile(QStringLiteral("depot.dbf"), made.table);
    fx.writeFile(memoFile, made.memo);

    const auto source = OpenImportSource(type, fx.sourceFolder());
    QCOMPARE(source->Fields(QStringLiteral("depot.dbf")), (QStringList{"TITEL", "NOTIZ", nameText, "KAUFDATUM"}));
    const QList<QStringList> expected{{titleText, memoText, "3"}, {"Posten 2", "zwei", "5"}, {"Posten 3", "<null>", "7"}};
    QCOMPARE(ReadAllRows(*source, QStringLiteral("depot.dbf"), {"TITEL", "NOTIZ", nameText}), expected);
    QCOMPARE(source->ReadNotes(), note.isEmpty() ? QStringList() : QStringList{note});
    const QString noted = note.isEmpty() ? QString() : QStringLiteral("  ") + note + QStringLiteral("\r\n");

    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), type}, QStringLiteral("tblDepot"), QStringLiteral("Depot"),
                            QStringLiteral("depot.dbf"), {{"Titel", "TITEL"}, {"WKN", "NOTIZ"}, {"Anzahl", nameText}}));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol, QStringLiteral("Quelle: depot.dbf\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   3 \r\n%1\r\n").arg(noted));
    QCOMPARE(LastDepotRows(fx, QStringLiteral("Titel || '|' || ifnull(WKN, '-') || '|' || Anzahl"), 3),
             QStringLiteral("%1|%2|3.0/Posten 2|zwei|5.0/Posten 3|-|7.0").arg(titleText, memoText));
}

// A table that names no code page is read in the code page its texts weigh
// more in, byte by byte beside their neighbours; one byte of a letter of
// 1252 (a line of ─ is 0xC4, Ä in 1252) turned whole DOS tables into
// Windows text, and „ “, ™ or á turned Windows texts into DOS ones. DOS
// tables in capitals ("SCHŽFER", "HAUPTSTRAáE"), with drawn frames (┌ ─ as
// Ú Ä) or whose umlauts only begin words ("šbertrag", "Žrzte") came in as
// Windows text, and "Žák" as DOS text ("Äßk"). So did DOS texts of â and
// ê ("Chƒteau", "Fˆte"), capitals whose only umlaut is Ä before a vowel
// ("TROPHŽEN") and frames drawn tight around words ("³Summe³"); 437's
// frames of single and double lines were read in 850 ("ı════©"); Windows
// texts of „ “ around words of no umlaut ("äbitte nicht knickenô"),
// "Seán", "Szabó" and "Žganec" came in as DOS text ("Seßn", "Szab¾",
// "Äganec"). Each row's texts are seen one by one, as a table's fields and
// memos are.
void TestUnnamedCodePages::unnamedWeighed_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("number");

    const QStringList addresses{"Müller", "Hauptstraße 12", "Köln", "Jürgen Weiß", "Am Bärenzwinger 3", "Lörrach"};
    const auto with = [&](const QStringList& more) { return addresses + more; };
    QTest::newRow("850: umlauts and a line of ─") << QByteArray("IBM850") << with({"Anruf\r\n────────────\r\nerledigt"}) << 850;
    QTest::newRow("437: umlauts and a line of ─") << QByteArray("IBM437") << with({"────────────"}) << 850;
    QTest::newRow("850: umlauts and a framed box") << QByteArray("IBM850") << with({"┌──────┐\r\n│ Notiz │\r\n└──────┘"}) << 850;
    QTest::newRow("850: umlauts and ÷") << QByteArray("IBM850") << with({"Anteil 1 ÷ 3"}) << 850;
    QTest::newRow("850: umlauts and ▄") << QByteArray("IBM850") << with({"▄ erledigt"}) << 850;
    QTest::newRow("437: umlauts and Σ") << QByteArray("IBM437") << with({"Σ 1.234,50"}) << 437;
    QTest::newRow("850: umlauts and m³") << QByteArray("IBM850") << with({"Wasser 12 m³"}) << 850;
    QTest::newRow("850: one umlaut, a line of ─") << QByteArray("IBM850") << QStringList{"Müller", "════════════", "────────────"} << 850;
    QTest::newRow("850: only é") << QByteArray("IBM850") << QStringList{"Café Central", "Wien"} << 850;
    QTest::newRow("437: only á") << QByteArray("IBM437") << QStringList{"Málaga", "Spanien"} << 850;
    QTest::newRow("850: only ß") << QByteArray("IBM850") << QStringList{"Hauptstraße 5"} << 850;
    QTest::newRow("850: capitals") << QByteArray("IBM850") << QStringList{"STÜCK", "ÖL"} << 850;
    QTest::newRow("850: capitals beginning words, a lone ü") << QByteArray("IBM850") << QStringList{"Übel", "Ärger", "ü"} << 850;
    QTest::newRow("850: capitals, Ä and ß") << QByteArray("IBM850")
                                            << QStringList{"SCHÄFER", "HAUPTSTRAßE 5", "JÄGER", "BAHNHOFSTRAßE 12", "KRÄMER", "GARTENSTRAßE 3"} << 850;
    QTest::newRow("850: capitals, Ä alone") << QByteArray("IBM850") << QStringList{"SCHÄFER", "JÄGER", "KRÄMER"} << 850;
    QTest::newRow("850: capitals, ß alone") << QByteArray("IBM850") << QStringList{"HAUPTSTRAßE 5"} << 850;
    QTest::newRow("850: capitals, Ü ending a word") << QByteArray("IBM850") << QStringList{"MENÜ"} << 850;
    const QString frame = QStringLiteral("┌────┐\r\n│ Summe ▄▄▄ │\r\n└────┘");
    QTest::newRow("850: a frame, no German letter") << QByteArray("IBM850") << QStringList{frame} << 850;
    QTest::newRow("850: a double frame") << QByteArray("IBM850") << QStringList{"╔════╗\r\n║ Summe ║\r\n╚════╝"} << 850;
    QTest::newRow("850: a frame's crossings") << QByteArray("IBM850")
                                              << QStringList{"┌────┬────┐\r\n│ A  │ B  │\r\n├────┼────┤\r\n│ 1  │ 2  │\r\n└────┴────┘"} << 850;
    QTest::newRow("850: a frame in every row, one Müller in three")
        << QByteArray("IBM850") << QStringList{frame, "Müller", frame, "Meier", frame, "Schulz"} << 850;
    // frames that 850 reads as letters and signs (╒ ╕ as ı ©): 437
    QTest::newRow("437: a frame of single lines and double ones") << QByteArray("IBM437") << QStringList{"╒════╕\r\n│ Summe │\r\n╘════╛"}
                                                                  << 437;
    QTest::newRow("437: umlauts and frames of 437 alone")
        << QByteArray("IBM437") << with({"╓────╖\r\n║ Notiz ║\r\n╙────╜", "╒════╕\r\n│ Summe │\r\n╘════╛"}) << 437;
    QTest::newRow("437: frames of 437 and 850 alike") << QByteArray("IBM437") << with({"┌────┐\r\n│ Summe │\r\n└────┘"}) << 850;
    // frames drawn tight around words: their │ is no ³ after a word
    QTest::newRow("850: a frame tight around a word") << QByteArray("IBM850") << QStringList{"┌─────┐\r\n│Summe│\r\n└─────┘"} << 850;
    QTest::newRow("850: a frame tight around a word of an umlaut")
        << QByteArray("IBM850") << QStringList{"┌────────┐\r\n│Übertrag│\r\n└────────┘"} << 850;
    QTest::newRow("850: frames tight around words, two texts")
        << QByteArray("IBM850") << QStringList{"╔═══════╗\r\n║Betrag║\r\n╚═══════╝", "┌─────┐\r\n│Summe│\r\n└─────┘"} << 850;
    // â and ê, which 1252 reads as ƒ and ˆ, no letters of a word
    QTest::newRow("850: a wine list, Château") << QByteArray("IBM850") << QStringList{"Château Margaux", "Château Latour"} << 850;
    QTest::newRow("850: Crêpes Suzette, Fête") << QByteArray("IBM850") << QStringList{"Crêpes Suzette", "Fête"} << 850;
    QTest::newRow("850: Château alone") << QByteArray("IBM850") << QStringList{"Château"} << 850;
    // capitals whose only umlaut is an Ä before a vowel after a consonant
    for (const char* word : {"EUROPÄISCHE REISEVERSICHERUNG", "TROPHÄEN", "ARCHÄOLOGIE"})
        QTest::addRow("850: capitals, %s", word) << QByteArray("IBM850") << QStringList{QString::fromUtf8(word)} << 850;
    const QStringList categories{"Übertrag", "Ärzte", "Äpfel", "Überweisung"};
    QTest::newRow("850: umlauts beginning words alone") << QByteArray("IBM850") << categories << 850;
    QTest::newRow("850: one category, Ärzte") << QByteArray("IBM850") << QStringList{"Ärzte"} << 850;
    QStringList book;
    for (int i = 0; i < 500; ++i)
        book << categories << QStringLiteral("Miete");
    QTest::newRow("850: umlauts beginning words, 2,500 entries") << QByteArray("IBM850") << book << 850;
    QTest::newRow("850: small umlauts beginning words") << QByteArray("IBM850") << QStringList{"äußerst", "ändern", "übrig"} << 850;
    // an umlaut before u is where German writes it, as before a consonant
    QTest::newRow("850: äugen alone") << QByteArray("IBM850") << QStringList{"äugen"} << 850;
    QTest::newRow("850: ÄUGEN alone") << QByteArray("IBM850") << QStringList{"ÄUGEN"} << 850;
    QTest::newRow("1252: umlauts, „ “, – and €") << QByteArray("windows-1252") << with({"„Zitat“ – 5 €", "Köln–Bonn"}) << 1252;
    QTest::newRow("1252: only „ “") << QByteArray("windows-1252") << QStringList{"Er sagte „Guten Tag“ und ging.", "„ja“"} << 1252;
    QTest::newRow("1252: „ “ around words in small letters") << QByteArray("windows-1252") << QStringList{"„ja“ oder „nein“"} << 1252;
    QTest::newRow("1252: ™ after a word in capitals") << QByteArray("windows-1252") << QStringList{"VELUNDA™"} << 1252;
    QTest::newRow("1252: dashes between words") << QByteArray("windows-1252") << QStringList{"Rhein–Main", "Berlin–Hamburg"} << 1252;
    QTest::newRow("1252: ™ and Š") << QByteArray("windows-1252") << QStringList{"Firma™ Škoda", "VELUNDA™"} << 1252;
    QTest::newRow("1252: š, Ž") << QByteArray("windows-1252") << QStringList{"Dušan", "Žilina"} << 1252;
    QTest::newRow("1252: only á") << QByteArray("windows-1252") << QStringList{"Málaga", "Spanien"} << 1252;
    QTest::newRow("1252: only ß") << QByteArray("windows-1252") << QStringList{"Hauptstraße 5"} << 1252;
    QTest::newRow("1252: umlauts") << QByteArray("windows-1252") << addresses << 1252;
    QTest::newRow("1252: José Martínez, geht’s…") << QByteArray("windows-1252") << QStringList{"José Martínez", "Wie geht’s…"} << 1252;
    QTest::newRow("1252: soft line breaks of DOS's editor") << QByteArray("windows-1252")
                                                            << QStringList{QStringLiteral("Käse\u008D\nund\u008D\nBrot")} << 1252;
    QTest::newRow("1252: Käse, weighing the same, German in 1252") << QByteArray("windows-1252") << QStringList{"Käse"} << 1252;
    QTest::newRow("1252: Žák") << QByteArray("windows-1252") << QStringList{"Žák"} << 1252;
    QTest::newRow("1252: Czech names") << QByteArray("windows-1252")
                                       << QStringList{"Novák", "Procházka", "Šárka", "Tomáš Novotný", "Šimek", "Žižka", "Žofie"} << 1252;
    QTest::newRow("1252: Croatian names") << QByteArray("windows-1252") << QStringList{"Željko", "Živko", "Zoran Šušak", "Žužul"} << 1252;
    QTest::newRow("1252: only „Zitat“") << QByteArray("windows-1252") << QStringList{"„Zitat“"} << 1252;
    QTest::newRow("1252: only ™") << QByteArray("windows-1252") << QStringList{"Firma™"} << 1252;
    QTest::newRow("1252: only €") << QByteArray("windows-1252") << QStringList{"5 €", "12,50 €"} << 1252;
    QTest::newRow("1252: é and è") << QByteArray("windows-1252") << QStringList{"Café", "Crème brûlée", "Caffè"} << 1252;
    QTest::newRow("1252: umlauts beginning words") << QByteArray("windows-1252") << (categories + QStringList{"Öl", "ärgern", "über"}) << 1252;
    QTest::newRow("1252: capitals, Ä and ß") << QByteArray("windows-1252") << QStringList{"SCHÄFER", "HAUPTSTRAßE 5", "GRÜßE"} << 1252;
    QTest::newRow("1252: ®, ° and µ") << QByteArray("windows-1252") << QStringList{"Tempo®", "20°C", "5 µg"} << 1252;
    // German quotation marks around words with no umlaut: „ before a small
    // consonant is no ä, paired with “ after a word
    QTest::newRow("1252: „ “ around small words, no umlaut") << QByteArray("windows-1252") << QStringList{"Vermerk „bitte nicht knicken“"}
                                                             << 1252;
    QTest::newRow("1252: „ “ around a word of two consonants first") << QByteArray("windows-1252")
                                                                     << QStringList{"Vermerk „streng vertraulich“"} << 1252;
    QTest::newRow("1252: Seán, Beáta, Szabó") << QByteArray("windows-1252") << QStringList{"Seán", "Beáta", "Szabó"} << 1252;
    QTest::newRow("1252: Seán alone") << QByteArray("windows-1252") << QStringList{"Seán"} << 1252;
    QTest::newRow("1252: Szabó alone") << QByteArray("windows-1252") << QStringList{"Szabó"} << 1252;
    QTest::newRow("1252: Žganec") << QByteArray("windows-1252") << QStringList{"Žganec"} << 1252;
    // box drawing against a word ("╔╔N") is no frame
    QTest::newRow("1252: ÉÉN") << QByteArray("windows-1252") << QStringList{"ÉÉN"} << 1252;
    QTest::newRow("1252: Italian words ending in ò and ù") << QByteArray("windows-1252") << QStringList{"però", "più"} << 1252;
    // Windows tables read as DOS by a DOS reading of few costs: signs glued
    // together ("Σ÷ⁿ▀"), ° before a unit a blank after a number ("8 ░C"), a
    // frame touching a word ("╟elik"), a rare capital or letter at a word's
    // start or end, and µ before a unit ("ÁF"); all read right before the
    // letter pairs
    const QStringList names{"Müller", "Özdemir", "Schäfer"};
    QTest::newRow("1252: names, äöü") << QByteArray("windows-1252") << (names + QStringList{"Notiz äöü"}) << 1252;
    QTest::newRow("1252: Lange Notiz äöüß") << QByteArray("windows-1252") << QStringList{"Lange Notiz äöüß"} << 1252;
    for (const char* text : {"18 °C", "-5 °C", "Backofen 200 °C", "Wein 8 °C", "Backofen 350 °F"})
        QTest::addRow("1252: %s", text) << QByteArray("windows-1252") << QStringList{QString::fromUtf8(text)} << 1252;
    QTest::newRow("1252: Çelik, Koç") << QByteArray("windows-1252") << QStringList{"Çelik", "Koç"} << 1252;
    QTest::newRow("1252: Icelandic names") << QByteArray("windows-1252")
                                           << QStringList{"Guðrún Jónsdóttir", "Þórður Sigurðsson", "Ólafur", "Ásgeir"} << 1252;
    QTest::newRow("1252: Icelandic capitals") << QByteArray("windows-1252") << QStringList{"GUÐRÚN JÓNSDÓTTIR", "ÞÓRÐUR SIGURÐSSON"}
                                              << 1252;
    QTest::newRow("1252: ÄÖÜ beside Ölmann") << QByteArray("windows-1252") << QStringList{"ÄÖÜ", "Ölmann"} << 1252;
    for (const char* word : {"Özdemir", "Ève", "Þórður", "DATAÖVERFÖRING", "æble", "ærlig", "Béziers", "Cœur", "Forlì", "Untermenü", "VÖGEL",
                             "Kondensator 10 µF"})
        QTest::addRow("1252: %s", word) << QByteArray("windows-1252") << QStringList{QString::fromUtf8(word)} << 1252;
    // DOS tables read as 1252 or 437: ı as 437's ╒, Ä before a vowel in
    // capitals, ° before a unit; and 437's signs beside numbers alone
    QTest::newRow("850: Yılmaz, Kılıç") << QByteArray("IBM850") << QStringList{"Yılmaz", "Kılıç"} << 850;
    for (const char* word : {"PRÄAMBEL", "JUDÄISCHES MUSEUM", "PYRENÄEN", "Backofen 350 °F"})
        QTest::addRow("850: %s", word) << QByteArray("IBM850") << QStringList{QString::fromUtf8(word)} << 850;
    // ≈ and ≤ before a number are 1252's ÷ and ó, 850's ¸ and ¾: ÷ stands
    // between numbers, a fraction after one
    for (const char* text : {"Strecke ≈ 5 km", "Wert ≤ 100", "Widerstand 4,7 kΩ"})
        QTest::addRow("437: %s", text) << QByteArray("IBM437") << QStringList{QString::fromUtf8(text)} << 437;
    // a large table is sampled, but a byte few texts held is weighed
    // wherever it stands: one Σ after 3,000 names
    QStringList many(3000, QStringLiteral("Müller"));
    QTest::newRow("437: one Σ after 3,000 names") << QByteArray("IBM437") << (many + QStringList{"Σ 1.234,50"}) << 437;
    // a text met again tells nothing new: "Ära" in 20 rows reads as it
    // reads alone, in 850, as its letters lie where 437 and 850 both have
    // them; Windows words in many rows stay Windows
    QTest::newRow("850: Ära in 20 rows, the same text") << QByteArray("IBM850") << QStringList(20, QStringLiteral("Ära")) << 850;
    QStringList coins{"MUENZE", "METALL", "EPOCHE"};
    for (const char* coin : {"Denar", "Sesterz", "As"})
        coins << QString::fromUtf8(coin) << QStringLiteral("Silber") << QStringLiteral("RÖMISCH");
    QTest::newRow("1252: a coin list, RÖMISCH in 3 rows") << QByteArray("windows-1252") << coins << 1252;
    for (const char* word : {"Özdemir", "DATAÖVERFÖRING", "Forlì", "Giovedì", "VÖGEL", "HÔTEL", "GRÖSSE", "Beáta"}) {
        for (const int rows : {3, 20})
            QTest::addRow("1252: %s in %d rows", word, rows) << QByteArray("windows-1252") << QStringList(rows, QString::fromUtf8(word)) << 1252;
    }
    // a text that reads as nothing in DOS (a block alone, letters glued to
    // box drawing) cannot tell for it: a register letter "Ü" (850's "▄"),
    // "ÄÖÜ" (437's "─╓▄")
    QTest::newRow("1252: Ü alone") << QByteArray("windows-1252") << QStringList{"Ü"} << 1252;
    QTest::newRow("1252: ÄÖÜ alone") << QByteArray("windows-1252") << QStringList{"ÄÖÜ"} << 1252;
    QTest::newRow("1252: Ü in 20 rows beside one name")
        << QByteArray("windows-1252") << (QStringList(20, QStringLiteral("Ü")) + QStringList{"Jürgen Müller"}) << 1252;
    // DOS words alone whose letters or signs lie where 437 and 850 both
    // have them; 437's Σ and α by themselves; a capital À alone as a word
    // in a French memo (437's "╖", a piece of a frame alone)
    for (const char* word : {"Ära", "½Pfd", "m²", "Äderchen"})
        QTest::addRow("850: %s alone", word) << QByteArray("IBM850") << QStringList{QString::fromUtf8(word)} << 850;
    for (const char* word : {"Σ", "α-Tocopherol"})
        QTest::addRow("437: %s alone", word) << QByteArray("IBM437") << QStringList{QString::fromUtf8(word)} << 437;
    // a capital that 437 reads as a Greek letter glued to a word's start
    // (437's "πPTICA"); before a unit it stays 437's sign
    for (const char* word : {"ÒPTICA", "ÒFSET"})
        QTest::addRow("850: %s alone", word) << QByteArray("IBM850") << QStringList{QString::fromUtf8(word)} << 850;
    QTest::newRow("437: πr² alone") << QByteArray("IBM437") << QStringList{QStringLiteral("Fläche πr²")} << 437;
    // the sides of a frame tight around a word with no line drawn; Catalan's
    // "l·l" (1252's "lúl"); a capital vowel after a word's first capital
    // before small letters is no word's case (850's "CÓceres")
    QTest::newRow("850: frame sides tight around words") << QByteArray("IBM850") << QStringList{"│Summe│", "│Übertrag│"} << 850;
    QTest::newRow("850: Col·legi alone") << QByteArray("IBM850") << QStringList{QStringLiteral("Col·legi")} << 850;
    for (const char* word : {"Càceres", "Màgia", "Pàg"})
        QTest::addRow("1252: %s", word) << QByteArray("windows-1252") << QStringList{QString::fromUtf8(word)} << 1252;
    QTest::newRow("850: À alone as a word in a French memo")
        << QByteArray("IBM850") << QStringList{QStringLiteral("Vin rouge très léger, récolte 2015.\r\nÀ boire frais.")} << 850;
    // the last texts decide as much as the first: a register letter "Ü"
    // alone reads as DOS (▄), 450 rows of it before the names too; the 50
    // names after them say Windows
    QTest::newRow("1252: 50 names after 450 register letters")
        << QByteArray("windows-1252") << (QStringList(450, QStringLiteral("Ü")) + QStringList(50, QStringLiteral("Jürgen Müller"))) << 1252;
    // one ≤ after 3,000 texts of six met again and again
    QStringList repeated;
    for (int i = 0; i < 500; ++i)
        repeated << addresses;
    QTest::newRow("437: one ≤ after 3,000 addresses") << QByteArray("IBM437") << (repeated + QStringList{"Wert ≤ 100"}) << 437;
}

void TestUnnamedCodePages::unnamedWeighed()
{
    QFETCH(QByteArray, codec);
    QFETCH(QStringList, texts);
    QFETCH(int, number);
    // 1252 as the program writes it, the bytes it leaves unassigned too
    const auto encoded = [&](const QString& text) {
        if (codec == "windows-1252")
            return AnsiCodePage::Encode(text);
        QStringEncoder encode(codec.constData());
        const QByteArray bytes = encode(text);
        return encode.hasError() ? QByteArray() : bytes;
    };
    UnnamedCodePage seen;
    QVERIFY(!seen.matters());
    for (const QString& text : texts) {
        const QByteArray bytes = encoded(text);
        QVERIFY(!bytes.isEmpty());
        seen.see(bytes);
    }
    QVERIFY(seen.matters());
    QCOMPARE(seen.number(), number);
    if (codec == "IBM437" && number != 437)
        return;
    // read in the code page taken, every text comes back
    for (const QString& text : texts)
        QCOMPARE(CodePage::Of(number)->decode(encoded(text)), text);
}

namespace {

// A table of unnamedAddressTable: written in that code page (its name in
// Python) with that many rows of name, street and town, the memo in the
// last row; the code page the guess takes, and the first word beyond
// ASCII that tells, as read there and in the other code page.
struct UnnamedCase {
    const char* name;
    const char* codec;
    QStringList row;
    const char* memo;
    int number;
    const char* word;
    const char* other;
    QList<int> rows;
    const char* memoRead = nullptr;   // the memo as stored, where it reads otherwise than written
    // the rest of the protocol's note: for 437 the word in 1252, for 850
    // where a byte spoke for 437 and for 1252 where 437 was weighed
    // against it, that byte's word in the code page taken and in 437
    const char* more = "";
};

const QList<UnnamedCase>& UnnamedCases()
{
    const QStringList german{"Müller", "Hauptstraße", "Köln"};
    const QStringList plain{"Meyer", "Hauptstrasse", "Berlin"};
    const QList<int> sizes{1, 3, 20, 200, 2000};
    const QList<int> thousand{1000};
    static const QList<UnnamedCase> cases{
        {"850, a line of ─ in the last memo", "cp850", german, "Anruf vom 3. Mai\r\n────────────\r\nerledigt", 850, "Müller", "M\uFFFDller",
         thousand},
        {"437, ▄ and ÷ in the last memo", "cp437", german, "▄ Anteil 1 ÷ 3", 850, "Müller", "M\uFFFDller", thousand},
        {"850, m³ in the last memo", "cp850", german, "Wasser 12 m³", 850, "Müller", "M\uFFFDller", thousand},
        {"1252, „ “, – and € in the last memo", "cp1252", german, "„Zitat“ – 5 €", 1252, "Müller", "M³ller", thousand},
        {"1252, only á, ™ and Š", "cp1252", {"Meyer", "Calle Málaga", "Madrid"}, "Firma™ Škoda", 1252, "Málaga", "Mßlaga", thousand},
        {"850, capitals, Ä and ß", "cp850", {"SCHÄFER", "HAUPTSTRAßE", "HAMBURG"}, "", 850, "SCHÄFER", "SCHŽFER", thousand},
        {"850, a frame in the last memo, no German letter", "cp850", plain, "┌────┐\r\n│ Summe ▄▄▄ │\r\n└────┘", 850, "┌────┐", "ÚÄÄÄÄ¿",
         thousand},
        {"850, umlauts beginning words alone", "cp850", {"Übertrag", "Ärzte", "Äpfel"}, "Überweisung", 850, "Übertrag", "šbertrag", thousand},
        {"1252, Žák", "cp1252", {"Žák", "Hlavní", "Brno"}, "", 1252, "Žák", "Äßk", thousand},
        {"850, a wine list", "cp850", {"Château Margaux", "Château Latour", "Bordeaux"}, "", 850, "Château", "Chƒteau", sizes},
        {"850, Crêpes, Fête", "cp850", {"Crêpes Suzette", "Fête", "Paris"}, "", 850, "Crêpes", "Crˆpes", sizes},
        {"850, capitals, Ä before a vowel", "cp850", {"TROPHÄEN", "EUROPÄISCHE REISEVERSICHERUNG", "ARCHÄOLOGIE"}, "", 850, "TROPHÄEN",
         "TROPHŽEN", sizes},
        {"850, a frame tight around a word", "cp850", plain, "┌─────┐\r\n│Summe│\r\n└─────┘", 850, "┌─────┐", "ÚÄÄÄÄÄ¿", sizes},
        {"850, a frame tight around Übertrag", "cp850", plain, "┌────────┐\r\n│Übertrag│\r\n└────────┘", 850, "│Übertrag│", "³šbertrag³",
         sizes},
        {"437, frames of 437 alone", "cp437", german, "╒════════╕\r\n│ Summe  │\r\n╘════════╛\r\n╓──╖\r\n╙──╜", 437, "╒════════╕",
         "ı════════©", sizes, nullptr, ", in Codepage 1252 (Windows) „ÕÍÍÍÍÍÍÍÍ¸“"},
        {"1252, „ “ and no umlaut", "cp1252", plain, "Vermerk „bitte nicht knicken“", 1252, "„bitte", "äbitte", sizes},
        {"1252, Seán, Beáta, Szabó", "cp1252", {"Beáta Szabó", "bei Seán Murphy", "Budapest"}, "", 1252, "Beáta", "Beßta", sizes},
        {"1252, Žganec", "cp1252", {"Žganec", "Hauptstrasse", "Ljubljana"}, "", 1252, "Žganec", "Äganec", sizes},
        // Nordic, Italian, Portuguese, Spanish and French letters of DOS
        // that 1252 reads as signs or other letters
        {"850, Umeå, Luleå, på", "cp850", {"Umeå", "Luleå", "på"}, "", 850, "Umeå", "Ume†", sizes},
        // one or three rows of "Ära" alone cost too little less in 850 than
        // "Žra" in 1252 to say DOS clearly: they stay in 1252
        {"850, Ära alone", "cp850", {"Ära", "Hauptstrasse", "Berlin"}, "", 850, "Ära", "Žra", {20, 200, 2000}},
        {"850, Äderchen alone", "cp850", {"Äderchen", "Hauptstrasse", "Berlin"}, "", 850, "Äderchen", "Žderchen", {3, 20, 200, 2000}},
        {"850, äsen alone", "cp850", {"äsen", "Hauptstrasse", "Berlin"}, "", 850, "äsen", "„sen", sizes},
        {"850, Zoë", "cp850", {"Zoë", "Hauptstrasse", "Berlin"}, "", 850, "Zoë", "Zo‰", sizes},
        {"850, Tromsø", "cp850", {"Olsen", "Storgata", "Tromsø"}, "", 850, "Tromsø", "Troms›", sizes},
        {"850, Società, città", "cp850", {"Società Dante", "Via della città", "Roma"}, "", 850, "Società", "Societ…", sizes},
        {"850, Simões, São Paulo", "cp850", {"Simões", "Rua Augusta", "São Paulo"}, "", 850, "São", "SÆo", sizes},
        {"850, GARCÍA", "cp850", {"GARCÍA", "CALLE MAYOR", "MADRID"}, "", 850, "GARCÍA", "GARCÖA", sizes},
        {"850, école", "cp850", {"Dupont", "école primaire", "Lyon"}, "", 850, "école", "‚cole", sizes},
        {"850, ½ Pfund, ¼Pfd", "cp850", {"½ Pfund Butter", "¼Pfd Kaffee", "Markt"}, "", 850, "½", "«", sizes},
        {"850, 180°", "cp850", {"Backofen 180°", "Hauptstrasse", "Berlin"}, "", 850, "180°", "180ø", sizes},
        {"850, m³", "cp850", {"Wasser 12 m³", "Hauptstrasse", "Berlin"}, "", 850, "m³", "mü", sizes},
        {"850, French capitals, È Ê Ë Ï", "cp850", {"ACCÈS FÊTE", "NOËL", "HAÏTI"}, "", 850, "ACCÈS", "ACCÔS", sizes},
        {"437, Σ, µ, ± and a frame of single lines", "cp437", {"Σ 1.234,50", "± 0,5 mm", "10 µF"}, "┌────┐\r\n│ Summe │\r\n└────┘", 437,
         "Σ", "õ", sizes, nullptr, ", in Codepage 1252 (Windows) „ä“"},
        {"437, Σ alone", "cp437", {"Σ 1.234,50", "Hauptstrasse", "Berlin"}, "", 437, "Σ", "õ", sizes, nullptr, ", in Codepage 1252 (Windows) „ä“"},
        // 437's ≤ and ≈ are 850's ¾ and ¸, 1252's ó and ÷
        {"437, ≤ beside umlauts", "cp437", german, "Wert ≤ 100", 437, "≤", "¾", sizes, nullptr, ", in Codepage 1252 (Windows) „ó“"},
        {"437, ≈ alone", "cp437", plain, "Strecke ≈ 5 km", 437, "≈", "¸", sizes, nullptr, ", in Codepage 1252 (Windows) „÷“"},
        // Windows tables that DOS readings of few costs turned into 437 or
        // 850: four signs glued together, °C a blank after a number, a rare
        // capital that begins a name
        {"1252, Lange Notiz äöüß", "cp1252", {"Müller", "Özdemir", "Köln"}, "Lange Notiz äöüß", 1252, "Müller", "M³ller", sizes},
        {"1252, 8 °C", "cp1252", {"Riesling", "Trinktemperatur 8 °C", "Mosel"}, "", 1252, "°C", "░C", sizes},
        {"1252, Çelik, Koç", "cp1252", {"Çelik", "Koç", "Istanbul"}, "", 1252, "Çelik", "Ãelik", sizes, nullptr,
         "; „Koç“, in Codepage 437 (DOS) „Koτ“"},
        {"1252, ÄÖÜ beside Ölmann", "cp1252", {"Ölmann", "ÄÖÜ", "Berlin"}, "", 1252, "Ölmann", "Ílmann", sizes},
        {"850, 350 °F", "cp850", {"Backofen 350 °F", "Hauptstrasse", "Berlin"}, "", 850, "°F", "øF", sizes},
        {"850, Yılmaz, Kılıç", "cp850", {"Yılmaz", "Kılıç", "Berlin"}, "", 850, "Yılmaz", "YÕlmaz", sizes},
        {"850, PRÄAMBEL", "cp850", {"PRÄAMBEL", "HAUPTSTRASSE", "BERLIN"}, "", 850, "PRÄAMBEL", "PRŽAMBEL", sizes},
        {"1252, Seán beside Beáta", "cp1252", {"Seán", "Beáta", "Dublin"}, "", 1252, "Seán", "Seßn", sizes},
        {"1252, Cuándo", "cp1252", {"Cuándo", "Calle Mayor", "Madrid"}, "", 1252, "Cuándo", "Cußndo", sizes},
        {"1252, CRÉÉ", "cp1252", {"CRÉÉ", "RUE DE LA PAIX", "PARIS"}, "", 1252, "CRÉÉ", "CR╔╔", sizes},
        {"1252, LÄÄNE", "cp1252", {"LÄÄNE", "TALLINNA MNT", "HAAPSALU"}, "", 1252, "LÄÄNE", "L──NE", sizes},
        {"850, heißt", "cp850", {"Das heißt", "Hauptstrasse", "Berlin"}, "", 850, "heißt", "hei\u00E1t", sizes},
        {"850, Ägypten alone", "cp850", {"Ägypten", "Hauptstrasse", "Berlin"}, "", 850, "Ägypten", "Žgypten", sizes},
        {"850, Äquator alone", "cp850", {"Äquator", "Hauptstrasse", "Berlin"}, "", 850, "Äquator", "Žquator", sizes},
        {"1252, „bitte“ sagte Beáta", "cp1252", plain, "„bitte“ sagte Beáta", 1252, "Beáta", "Beßta", sizes},
        // signs where the texts hold none: 437's Greek letter and 850's
        // capital alone between words, guillemets pointing inwards, § glued
        // to a letter
        {"1252, à between words", "cp1252", {"Soupe à l'oignon", "Canard à l'orange", "Poulet à l'estragon"}, "", 1252, "à", "Ó", sizes},
        {"1252, » « around titles with blanks", "cp1252", {"» Der Prozess «", "» Siddhartha «", "Kafka"}, "", 1252, "»", "╗", sizes},
        {"850, »Die Verwandlung«", "cp850", {"»Die Verwandlung«", "Hauptstrasse", "Berlin"}, "", 850, "»Die", "¯Die", sizes},
        {"850, Calle Mayor Nº 12, 1ª", "cp850", {"Gomez", "Calle Mayor Nº 12, 1ª", "Madrid"}, "", 850, "Nº", "N§", sizes},
        // as many bytes for 850 (ø) as for 437 (the frame's corners ╒ ╕): 850
        {"850, Danish names beside one frame of 437", "cp865", plain, "Jørgen Sørensen\r\n╒════╕", 850, "Jørgen", "J›rgen", sizes,
         "Jørgen Sørensen\r\nı════©", "; „ı════©“, in Codepage 437 (DOS) „╒════╕“"},
    };
    return cases;
}

// The folder of every table of UnnamedCases, written by one run of
// python3-dbf the first time a test asks: "<case>-<rows>.dbf" and ".dbt",
// the language byte then set to 0 as dBase III leaves it under DOS.
// NACHNAME, STRASSE, ORT with the row's number after the name and the
// street, and the memo NOTIZ, in the last row alone. Empty where python3-dbf
// failed.
QString WriteUnnamedTables(const QString& folder);

QString UnnamedTables()
{
    static QTemporaryDir folder;
    static const QString written = WriteUnnamedTables(folder.path());
    return written;
}

QString WriteUnnamedTables(const QString& folder)
{
    QJsonArray tables;
    const QList<UnnamedCase>& cases = UnnamedCases();
    for (qsizetype c = 0; c < cases.size(); ++c) {
        for (const int rows : cases.at(c).rows) {
            tables.append(QJsonArray{QStringLiteral("%1-%2").arg(c).arg(rows), QString::fromUtf8(cases.at(c).codec), rows,
                                     cases.at(c).row.at(0), cases.at(c).row.at(1), cases.at(c).row.at(2),
                                     QString::fromUtf8(cases.at(c).memo)});
        }
    }
    QFile list(folder + QStringLiteral("/tables.json"));
    if (!list.open(QIODevice::WriteOnly) || list.write(QJsonDocument(tables).toJson()) < 0)
        return QString();
    list.close();
    static const char* script = R"(
import json, sys, dbf
folder = sys.argv[1]
for key, codec, rows, name, street, town, memo in json.load(open(folder + '/tables.json', encoding='utf-8')):
    path = '%s/%s.dbf' % (folder, key)
    table = dbf.Table(path, 'NACHNAME C(30); STRASSE C(40); ORT C(30); NOTIZ M', dbf_type='db3', codepage=codec)
    table.open(dbf.READ_WRITE)
    for i in range(rows):
        table.append(('%s %d' % (name, i + 1), '%s %d' % (street, i + 1), town, memo if i == rows - 1 else ''))
    table.close()
    with open(path, 'r+b') as f:
        f.seek(29)
        f.write(b'\0')
)";
    QProcess python;
    if (!RunBounded(python, QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-W"), QStringLiteral("ignore"), QStringLiteral("-c"), QString::fromUtf8(script), folder})
        || python.exitCode() != 0) {
        qInfo().noquote() << "python3-dbf:" << python.readAllStandardError();
        return QString();
    }
    return folder;
}

} // namespace

// A dBase III table of 1,000 addresses written in 850 that names no code
// page came in as "M\x81ller", "Hauptstraáe", "K”ln" in every row when the
// last row's memo held one line of ─, and so with one ÷, ▄ or m³; a
// Windows table whose only bytes beyond ASCII are á, ™ and Š came in as
// DOS text; so did DOS tables in capitals ("SCHŽFER 1", "HAUPTSTRAáE 1"),
// with a drawn frame and no German letter, or whose umlauts only begin
// words, as Windows text, and "Žák" as DOS text; so did the wine list,
// capitals, frames and names of unnamedWeighed, at any number of rows. DOS
// tables of Nordic, Italian, Portuguese, Spanish and French words ("Ume†",
// "Societ…", "GARCÖA", "‚cole"), of ½, °, ³, Σ, or of a German word alone
// whose umlaut begins it ("Žra") came in as Windows text or, Σ beside
// frames, in 850 ("õ"); Windows tables of "Seán" and "Beáta", "Cuándo",
// "CRÉÉ", "LÄÄNE" as DOS text.
// Through a schema into the addresses, every row as written, the protocol
// naming the code page taken and the first word that reads otherwise in
// the other.
void TestUnnamedCodePages::unnamedAddressTable_data()
{
    QTest::addColumn<int>("which");   // of UnnamedCases
    const QList<UnnamedCase>& cases = UnnamedCases();
    for (qsizetype c = 0; c < cases.size(); ++c)
        QTest::addRow("%s", cases.at(c).name) << int(c);
}

// Each of a case's tables, smallest first, into the same database: a
// program database is made once for them all.
void TestUnnamedCodePages::unnamedAddressTable()
{
    QFETCH(int, which);
    const UnnamedCase& c = UnnamedCases().at(which);
    const QString tables = UnnamedTables();
    QVERIFY(!tables.isEmpty());
    ExchangeFixture fx;
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("Dbase III;")}, QStringLiteral("tblAdress"),
                            QStringLiteral("Adressen"), QStringLiteral("adressen.dbf"),
                            {{"Nachname", "NACHNAME"}, {"Anschrift2", "STRASSE"}, {"Ort", "ORT"}, {"Notiz", "NOTIZ"}}));
    const QString taken = c.number == 1252 ? QStringLiteral("1252 (Windows)") : QStringLiteral("%1 (DOS)").arg(c.number);
    const QString otherPage = c.number == 850 ? QStringLiteral("1252 (Windows)") : QStringLiteral("850 (DOS)");
    const QString memo = QString::fromUtf8(c.memoRead ? c.memoRead : c.memo);
    for (const int rows : c.rows) {
        const QString written = QStringLiteral("%1/%2-%3").arg(tables).arg(which).arg(rows);
        fx.writeFile(QStringLiteral("adressen.dbf"), FileBytes(written + QStringLiteral(".dbf")));
        fx.writeFile(QStringLiteral("adressen.dbt"), FileBytes(written + QStringLiteral(".dbt")));
        const qint64 before = fx.count(QStringLiteral("tblAdress"));
        const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
        QVERIFY2(result.done, qPrintable(QStringLiteral("%1 rows: %2").arg(rows).arg(result.message)));
        const QString protocol =
            QStringLiteral("Quelle: adressen.dbf\r\nZiel: tblAdress\r\n  Anzahl importierter Datensätze:   %1 \r\n  Die Tabelle nennt keine "
                           "Codepage; ihre Texte wurden als Codepage %2 gelesen: „%3“, in Codepage %4 „%5“%6.\r\n\r\n")
                .arg(QString::number(rows), taken, QString::fromUtf8(c.word), otherPage, QString::fromUtf8(c.other), QString::fromUtf8(c.more));
        QVERIFY2(result.protocol == protocol,
                 qPrintable(QStringLiteral("%1 rows:\n  read     %2\n  expected %3").arg(rows).arg(result.protocol, protocol)));
        QCOMPARE(fx.count(QStringLiteral("tblAdress")), before + rows);
        QStringList expected;
        for (int r = 1; r <= rows; ++r) {
            expected << QStringLiteral("%1 %2|%3 %2|%4|%5")
                            .arg(c.row.at(0))
                            .arg(r)
                            .arg(c.row.at(1), c.row.at(2), r == rows && !memo.isEmpty() ? memo : QStringLiteral("-"));
        }
        const QString stored =
            fx.scalar(QStringLiteral("SELECT group_concat(v, '/') FROM (SELECT * FROM (SELECT AdressID, Nachname || '|' || Anschrift2 || "
                                     "'|' || Ort || '|' || ifnull(Notiz, '-') AS v FROM tblAdress ORDER BY AdressID DESC LIMIT %1) ORDER "
                                     "BY AdressID)")
                          .arg(rows))
                .toString();
        const QStringList read = stored.split(QLatin1Char('/'));
        QVERIFY2(read == expected, qPrintable(QStringLiteral("%1 rows: first read %2, expected %3")
                                                  .arg(rows)
                                                  .arg(read.value(0), expected.value(0))));
    }
}

// A Paradox table names its code page in its header. Twenty addresses
// written in 1252, the header then set to 850 and the umlauts re-coded in
// 850, came in as "M\x81ller 0 Straáe" in every row.
void TestCodePages::paradoxTexts_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QByteArray>("ue");   // the bytes of ü and ß
    QTest::addColumn<QByteArray>("sz");
    QTest::newRow("850") << 850 << Hex("81") << Hex("E1");
    QTest::newRow("437") << 437 << Hex("81") << Hex("E1");
    QTest::newRow("1250") << 1250 << Hex("FC") << Hex("DF");
    QTest::newRow("Macintosh") << 10000 << Hex("9F") << Hex("A7");
    QTest::newRow("1252 as written") << 1252 << Hex("FC") << Hex("DF");
    QTest::newRow("none named") << 0 << Hex("FC") << Hex("DF");
}

void TestCodePages::paradoxTexts()
{
    QFETCH(int, codePage);
    QFETCH(QByteArray, ue);
    QFETCH(QByteArray, sz);
    ExchangeFixture fx;
    const QString path = fx.sourceFolder() + QStringLiteral("/adressen.db");
    Sheet sheet{{QStringLiteral("Straße"), QStringLiteral("Nummer")}};
    for (int r = 0; r < 20; ++r)
        sheet << QVariantList{QStringLiteral("Müller %1 Straße").arg(r), r};
    QVERIFY(WriteParadox(path, sheet));
    QByteArray bytes = FileBytes(path);
    QCOMPARE(bytes.mid(0x6A, 2), Hex("E4 04"));   // 1252, as pxlib writes it
    bytes[0x6A] = char(codePage & 0xFF);
    bytes[0x6B] = char(codePage >> 8);
    const qsizetype name = bytes.indexOf(QByteArray("Stra\xdf" "e\0Nummer", 13));
    QVERIFY(name > 0);
    bytes.replace(name, 6, "Stra" + sz + "e");
    for (int r = 0; r < 20; ++r) {
        const QByteArray written = "M\xfcller " + QByteArray::number(r) + " Stra\xdf" "e";
        const qsizetype at = bytes.indexOf(written);
        QVERIFY(at > name);
        bytes.replace(at, written.size(), "M" + ue + "ller " + QByteArray::number(r) + " Stra" + sz + "e");
    }
    fx.writeFile(QStringLiteral("adressen.db"), bytes);

    const auto source = OpenImportSource(QStringLiteral("Paradox 4.X;"), fx.sourceFolder());
    QCOMPARE(source->Fields(QStringLiteral("adressen.db")), (QStringList{"Straße", "Nummer"}));
    QList<QStringList> expected;
    for (int r = 0; r < 20; ++r)
        expected << QStringList{QStringLiteral("Müller %1 Straße").arg(r)};
    QCOMPARE(ReadAllRows(*source, QStringLiteral("adressen.db"), {"Straße"}), expected);

    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), QStringLiteral("Paradox 4.X;")}, QStringLiteral("tblDepot"),
                            QStringLiteral("Depot"), QStringLiteral("adressen.db"), {{"Titel", "Straße"}, {"Anzahl", "Nummer"}}));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    QCOMPARE(result.protocol, QStringLiteral("Quelle: adressen.db\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   20 \r\n\r\n"));
    QStringList stored;
    for (int r = 0; r < 20; ++r)
        stored << QStringLiteral("Müller %1 Straße").arg(r);
    QCOMPARE(LastDepotRows(fx, QStringLiteral("Titel"), 20), stored.join(QLatin1Char('/')));
}

// A Paradox text loses only the blanks around it: a no-break space that
// begins or ends it is a character of the text.
void TestCodePages::paradoxNoBreakSpaceKept()
{
    ExchangeFixture fx;
    Sheet sheet{{QStringLiteral("Titel"), QStringLiteral("Nummer")}};
    sheet << QVariantList{QStringLiteral("\u00A0Preis\u00A0"), 1} << QVariantList{QStringLiteral("  Rand  "), 2};
    QVERIFY(WriteParadox(fx.sourceFolder() + QStringLiteral("/preise.db"), sheet));
    const auto source = OpenImportSource(QStringLiteral("Paradox 4.X;"), fx.sourceFolder());
    QCOMPARE(ReadAllRows(*source, QStringLiteral("preise.db"), {"Titel"}),
             (QList<QStringList>{{QStringLiteral("\u00A0Preis\u00A0")}, {QStringLiteral("Rand")}}));
}

// The same through the import window: its lists offer the field names in
// the table's code page, and the import brings in the texts so.
void TestCodePages::throughWindow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FoxPro 2.6 in 850, with a memo") << "foxpro";
    QTest::newRow("dBase III in 437, with a memo") << "dbase";
    QTest::newRow("Paradox in 850") << "paradox";
}

void TestCodePages::throughWindow()
{
    QFETCH(QString, kind);
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    QString type;
    QString table;
    QList<FieldPair> fields;
    QString expected;
    if (kind == QLatin1String("paradox")) {
        const QString path = fx.sourceFolder() + QStringLiteral("/adressen.db");
        QVERIFY(WriteParadox(path, {{QStringLiteral("Straße"), QStringLiteral("Nummer")}, {QStringLiteral("Müller 0 Straße"), 4}}));
        QByteArray bytes = FileBytes(path);
        bytes.replace(0x6A, 2, Hex("52 03"));
        bytes.replace(bytes.indexOf(QByteArray("Stra\xdf" "e\0Nummer", 13)), 6, "Stra\xe1" "e");
        bytes.replace(bytes.indexOf("M\xfcller 0 Stra\xdf" "e"), 15, "M\x81ller 0 Stra\xe1" "e");
        fx.writeFile(QStringLiteral("adressen.db"), bytes);
        type = QStringLiteral("Paradox 4.X;");
        table = QStringLiteral("adressen.db");
        fields = {{"Titel", "Straße"}, {"Anzahl", "Nummer"}};
        expected = QStringLiteral("Müller 0 Straße|-|4.0");
    } else {
        const bool fox = kind == QLatin1String("foxpro");
        const CodedDbase made = DbaseInCodePage(fox ? 0xF5 : 0x83, fox ? 0x02 : 0x01, Hex("47 72 81 E1 65 20 61 75 73 20 4B 94 6C 6E"),
                                                Hex("99 6C 6D 81 68 6C 65"), Hex("53 54 9A 43 4B"));
        fx.writeFile(QStringLiteral("depot.dbf"), made.table);
        fx.writeFile(fox ? QStringLiteral("depot.fpt") : QStringLiteral("depot.dbt"), made.memo);
        type = fox ? QStringLiteral("FoxPro 2.6;") : QStringLiteral("Dbase III;");
        table = QStringLiteral("depot.dbf");
        fields = {{"Titel", "TITEL"}, {"WKN", "NOTIZ"}, {"Anzahl", "STÜCK"}};
        expected = QStringLiteral("Grüße aus Köln|Ölmühle|3.0/Posten 2|zwei|5.0/Posten 3|-|7.0");
    }
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), type}, QStringLiteral("tblDepot"), QStringLiteral("Depot"), table, fields));
    const qint64 before = fx.count(QStringLiteral("tblDepot"));
    const int rows = kind == QLatin1String("paradox") ? 1 : 3;
    const QString protocol = ImportThroughWindow(fx, [&](frmImportDialog& form) {
        QCOMPARE(form.txtSourceDB->text(), fx.sourceFolder());
        QCOMPARE(form.cboSourceTables->currentText(), table);
        for (const FieldPair& pair : fields)
            QVERIFY2(Offers(form, pair.second), qPrintable(pair.second));
    });
    QCOMPARE(protocol, QStringLiteral("Quelle: %1\nZiel: tblDepot\n  Anzahl importierter Datensätze:   %2 \n\n").arg(table).arg(rows));
    QCOMPARE(fx.count(QStringLiteral("tblDepot")), before + rows);
    QCOMPARE(LastDepotRows(fx, QStringLiteral("Titel || '|' || ifnull(WKN, '-') || '|' || Anzahl"), rows), expected);
}

// A FoxPro 2.x table as a common library writes it, the 263 bytes of a
// database link after its field list and the header's length counting
// them, was refused as damaged. Bytes between the field list and the
// records are no damage; the file's length and every record's deletion
// mark are still checked, and a shift names the record where it begins.
void TestCodePages::bytesAfterFieldList_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("bytes");        // after the end mark of the field list
    QTest::addColumn<QString>("damage");   // "": none
    QTest::newRow("FoxPro 2.6, 263 bytes") << 0xF5 << 263 << "";
    QTest::newRow("dBase III, 263 bytes") << 0x83 << 263 << "";
    QTest::newRow("FoxPro 2.6, 1 byte") << 0xF5 << 1 << "";
    QTest::newRow("FoxPro 3.0, 32 bytes after its link") << 0x30 << 32 << "";
    QTest::newRow("FoxPro 2.6, 263 bytes, a byte of record 2 dropped") << 0xF5 << 263 << "dropped";
    QTest::newRow("FoxPro 2.6, 263 bytes, record 2 without its deletion mark") << 0xF5 << 263 << "mark";
    QTest::newRow("FoxPro 2.6, 263 bytes, the header's length one more") << 0xF5 << 263 << "longer";
}

void TestCodePages::bytesAfterFieldList()
{
    QFETCH(int, version);
    QFETCH(int, bytes);
    QFETCH(QString, damage);
    ExchangeFixture fx;
    const MemoTable made = MemoTableBytes(version, MemoNotes(), true);
    QByteArray table = WithBytesAfterFieldList(made.table, bytes);
    const int headerSize = uchar(table.at(8)) | uchar(table.at(9)) << 8;
    const int recordSize = uchar(table.at(10)) | uchar(table.at(11)) << 8;
    if (damage == QLatin1String("dropped")) {
        table.remove(headerSize + recordSize + 5, 1);
    } else if (damage == QLatin1String("mark")) {
        table[headerSize + recordSize] = 'X';
    } else if (damage == QLatin1String("longer")) {
        table[8] = char((headerSize + 1) & 0xFF);
        table[9] = char((headerSize + 1) >> 8);
    }
    fx.writeFile(QStringLiteral("depot.dbf"), table);
    const bool fox = version == 0xF5 || version == 0x30;
    fx.writeFile(fox ? QStringLiteral("depot.fpt") : QStringLiteral("depot.dbt"), made.memo);
    const QString type = version == 0x83 ? QStringLiteral("Dbase III;") : version == 0x30 ? QStringLiteral("FoxPro 3.0;")
                                                                                      : QStringLiteral("FoxPro 2.6;");
    fx.database().Execute(QStringLiteral("ALTER TABLE tblDepot ADD COLUMN Notiz MEMO TEXT"));   // for the notes of 764 characters
    QVERIFY(SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), type}, QStringLiteral("tblDepot"), QStringLiteral("Depot"),
                            QStringLiteral("depot.dbf"), {{"Titel", "TITEL"}, {"Notiz", "NOTIZ"}, {"Anzahl", "ANZAHL"}, {"KaufDatum", "KAUFDATUM"}}));
    const qint64 before = fx.count(QStringLiteral("tblDepot"));
    const RunResult result = RunSchemaImport(fx.database(), fx.schemaPath(), false);
    QVERIFY2(result.done, qPrintable(result.message));
    if (!damage.isEmpty()) {
        // a record shifted shows where: a byte of record 2 missing, or the
        // records read from a byte later than they begin
        const QString shifted = QStringLiteral("ist beschädigt: in Datensatz %1 fehlt ein Byte, die Felder danach sind verschoben.");
        const QString why = damage == QLatin1String("dropped") ? shifted.arg(2)
                            : damage == QLatin1String("longer") ? shifted.arg(1)
                                                                 : QStringLiteral("ist beschädigt oder keine dBase-Tabelle.");
        QCOMPARE(result.protocol, QStringLiteral("Quelle: depot.dbf\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   0 \r\n"
                                                 "  Fehler: Die Datei „depot.dbf“ %1\r\n\r\n").arg(why));
        QCOMPARE(fx.count(QStringLiteral("tblDepot")), before);
        return;
    }
    QCOMPARE(result.protocol, QStringLiteral("Quelle: depot.dbf\r\nZiel: tblDepot\r\n  Anzahl importierter Datensätze:   3 \r\n\r\n"));
    QCOMPARE(LastDepotRows(fx, QStringLiteral("Titel || '|' || length(ifnull(Notiz, '')) || '|' || Anzahl || '|' || KaufDatum"), 3),
             QStringLiteral("Posten 1|%1|3.0|2024-03-01/Posten 2|764|5.0|2024-03-02/Posten 3|0|7.0|2024-03-03").arg(MemoNotes().first().size()));
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Notiz FROM tblDepot WHERE Titel = 'Posten 1' ORDER BY DepotID DESC LIMIT 1")).toString(),
             QString::fromLatin1(MemoNotes().first()));
}

namespace {

// The bytes of a gzip file unpacked; empty where it cannot be read.
QByteArray Gunzipped(const QString& path)
{
    const QByteArray packed = FileBytes(path);
    if (packed.isEmpty())
        return QByteArray();
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = uInt(packed.size());
    QByteArray out;
    int status = Z_OK;
    while (status == Z_OK) {
        const qsizetype done = out.size();
        out.resize(done + (1 << 20));
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + done);
        stream.avail_out = 1 << 20;
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(out.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? out : QByteArray();
}

} // namespace

// 1,505 dBase tables that name no code page, gathered over the rounds of
// the guess (German, French, Italian, Spanish, Portuguese, Dutch, Nordic,
// Icelandic and Turkish-German names, notes, memos, units, signs, frames
// and capitals, written in 437, 850 or 1252, at 1, 3, 20, 200 and 2,000
// rows): each with its texts' bytes as the import hands them over (field
// names, the rows' text fields, then the memos), the texts as written, and
// whether the guesses of two earlier builds read every text as written.
// Each is read by a fresh guess: every table an earlier build read right
// reads right, but for one word alone of 850's own letters beyond those
// 437 shares, "NOËL", "LOÏS" and "Camões": 1252 reads them as likely
// words ("NOÓL", "LOØS", "Camäes"), as 850 reads Windows words alone such
// as "VÖGEL" ("VÍGEL") or "Forlì" ("Forlý"), and Windows is kept.
void TestUnnamedCodePages::unnamedTablesReadAsBefore()
{
    const QSet<int> readAsWindows{726, 727, 728, 729, 730, 731, 732, 733, 734, 735, 761, 762, 763, 764, 765};
    const QByteArray json = Gunzipped(QStringLiteral(VELUNDA_UNNAMED_TABLES));
    QVERIFY(!json.isEmpty());
    const QJsonArray tables = QJsonDocument::fromJson(json).array();
    QCOMPARE(tables.size(), 1505);
    QStringList lost;
    int right = 0;
    for (const QJsonValue& value : tables) {
        const QJsonObject table = value.toObject();
        QList<QByteArray> bytes;
        for (const QJsonValue& hex : table.value(QLatin1String("bytes")).toArray())
            bytes << QByteArray::fromHex(hex.toString().toLatin1());
        const QJsonArray texts = table.value(QLatin1String("texts")).toArray();
        QCOMPARE(texts.size(), bytes.size());
        UnnamedCodePage seen;
        for (const QByteArray& b : bytes)
            seen.see(b);
        const int taken = seen.number();
        const CodePage page = *CodePage::Of(taken);
        qsizetype wrong = 0;
        while (wrong < bytes.size() && page.decode(bytes.at(wrong)) == texts.at(wrong).toString())
            ++wrong;
        right += wrong == bytes.size();
        const QJsonObject before = table.value(QLatin1String("before")).toObject();
        if (wrong < bytes.size() && !readAsWindows.contains(table.value(QLatin1String("table")).toInt())
            && (before.value(QLatin1String("right_25f246ba")).toBool() || before.value(QLatin1String("right_24eeeff7")).toBool())) {
            lost << QStringLiteral("table %1 (%2 rows) read as %3: „%4“ for „%5“")
                        .arg(table.value(QLatin1String("table")).toInt())
                        .arg(table.value(QLatin1String("rows")).toInt())
                        .arg(taken)
                        .arg(page.decode(bytes.at(wrong)).left(40), texts.at(wrong).toString().left(40));
        }
    }
    qInfo().noquote() << right << "of" << tables.size() << "tables read right";
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 tables read right before read wrong:\n%2").arg(lost.size()).arg(lost.join(u'\n'))));
}

// The cases of the tests and of earlier rounds (bench/codepages/cases.tsv:
// addresses, notes, memos, frames, units and words alone, most of them at
// 1, 3, 20, 200 and 2,000 rows), each table written byte by byte as the
// program reads its code page and read by a fresh guess: every text reads
// back as written, but for these, none of which two earlier builds
// (24eeeff7, 25f246ba) read right in every size, or where the same bytes
// mean the other reading too:
// - a table written in 865 (Danish): 865 is never guessed, and its frame
//   ╒════╕ reads in 850 as "ı════©" (the Danish letters read right);
// - "voilà", "Simões" alone in 850: 1252 reads "voil…", "Simäes" as
//   likely as 850 reads them, and Windows is kept (never right before);
// - "FÊTE", "NOËL", "Camões", "LOÏS" alone in 850 ("FÒTE", "NOÓL",
//   "Camäes", "LOØS" in 1252): DOS costs 19, 10, 3 and 15 less than 1252
//   there, as it does for Windows words alone that must stay Windows
//   ("DATAÖVERFÖRING" 19, "VÖGEL" 0, "Forlì" 21 less in 850);
// - "Moyen Âge" alone in 850: 1252 reads "Moyen ¶ge" at no more cost;
//   "MICHAËL", "PARAMÈTRE" alone as "FÊTE";
// - "Preis" and a no-break space in 1252: 850 reads "Preisá" as likely as
//   it reads "está", which 1252 would read as "est" and a no-break space.
// - "Cefalù", "Perù", "Virtù" alone and "più brodo" in 850: byte 0x97
//   after a word of plain letters is 850's "ù" and 1252's "—"; costed as a
//   sign no word ends in, 1252 lost thousands of words of the lists with a
//   dash glued to them ("Heinz—", "Boron— muzikal").
void TestUnnamedCodePages::everyCaseReadsRight()
{
    const QStringList accepted{QStringLiteral("865: "), QStringLiteral("address table 850, Danish names"),
                               QStringLiteral("850: voilà alone"), QStringLiteral("850: Simões alone"),
                               QStringLiteral("850: FÊTE alone"), QStringLiteral("850: NOËL alone"),
                               QStringLiteral("850: Camões alone"), QStringLiteral("850: LOÏS alone"),
                               QStringLiteral("850: Moyen Âge alone"),
                               QStringLiteral("850: MICHAËL alone"), QStringLiteral("850: PARAMÈTRE alone"),
                               QStringLiteral("1252: Preis and a no-break space"),
                               QStringLiteral("850: Cefalù alone"), QStringLiteral("850: Perù alone"),
                               QStringLiteral("850: Virtù alone"), QStringLiteral("850: più brodo in a memo")};
    const QList<codepagecases::CaseTable> tables = codepagecases::CaseTables(FileBytes(QStringLiteral(VELUNDA_CODEPAGE_CASES)));
    QVERIFY(tables.size() > 900);
    QStringList wrong;
    QSet<QString> acceptedMet;
    for (const codepagecases::CaseTable& table : tables) {
        UnnamedCodePage seen;
        QList<QByteArray> bytes;
        for (const QString& text : table.texts) {
            bytes << codepagecases::Written(table.number, text);
            QVERIFY2(!bytes.last().isEmpty(), qPrintable(table.name));
            seen.see(bytes.last());
        }
        const int taken = seen.number();
        const CodePage page = *CodePage::Of(taken);
        qsizetype at = 0;
        while (at < bytes.size() && page.decode(bytes.at(at)) == table.texts.at(at))
            ++at;
        if (at == bytes.size())
            continue;
        const auto named = std::find_if(accepted.begin(), accepted.end(), [&](const QString& name) { return table.name.startsWith(name); });
        if (named != accepted.end()) {
            acceptedMet << *named;
            continue;
        }
        wrong << QStringLiteral("%1: read as %2, „%3“ for „%4“").arg(table.name).arg(taken).arg(page.decode(bytes.at(at)).left(40),
                                                                                            table.texts.at(at).left(40));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 tables read wrong:\n%2").arg(wrong.size()).arg(wrong.join(u'\n'))));
    // an exception that reads right now is no longer one
    for (const QString& name : accepted)
        QVERIFY2(acceptedMet.contains(name), qPrintable(name + QStringLiteral(" reads right now: take it from the exceptions")));
}

// A text met again tells nothing new: a table of one text costs what the
// text alone costs, however often it comes. And a text or a word weighed
// before another that begins with the same bytes is not taken for it: two
// texts cost the same whichever comes first. Pairs of a word and the same
// word longer ("Müabc", "Müabccba"), in 1252 and in 850, so many that some
// share a place in the guess's tables of texts and words.
void TestUnnamedCodePages::textsWeighedEachOnce()
{
    const auto sums = [](const UnnamedCodePage& seen) {
        const auto& p = seen.placed();
        return QList<qint64>{seen.cost(437), seen.cost(850), seen.cost(1252), p.dos, p.windows, p.dosGerman, p.windowsGerman,
                             p.letters, seen.votes().first, seen.votes().second, seen.number()};
    };
    const QByteArray roman = AnsiCodePage::Encode(QStringLiteral("RÖMISCH"));
    UnnamedCodePage once;
    once.see(roman);
    UnnamedCodePage thrice;
    for (int i = 0; i < 3; ++i)
        thrice.see(roman);
    QCOMPARE(sums(thrice), sums(once));
    QCOMPARE(thrice.number(), 1252);

    for (const char* codec : {"windows-1252", "IBM850"}) {
        QStringEncoder encode(codec);
        for (int k = 0; k < 3 * 26 * 26; ++k) {
            const QString letters = QString(QChar(u'a' + k % 26)) + QChar(u'a' + k / 26 % 26) + QChar(u'a' + k / 676);
            const QByteArray shorter = encode(QStringLiteral("Mü") + letters);
            QString reversed = letters;
            std::reverse(reversed.begin(), reversed.end());
            const QByteArray longer = encode(QStringLiteral("Mü") + letters + reversed);
            UnnamedCodePage first;
            first.see(shorter);
            first.see(longer);
            UnnamedCodePage second;
            second.see(longer);
            second.see(shorter);
            QVERIFY2(sums(first) == sums(second), qPrintable(QString::fromUtf8(codec) + QStringLiteral(": Mü") + letters));
        }
    }
}

// A table read as 1252 where 437 was the DOS code page weighed against it
// shows the word that spoke for 437 as 437 reads it too.
void TestUnnamedCodePages::noteShowsThe437Reading()
{
    UnnamedCodePage seen;
    for (const char* text : {"Grüße aus Köln", "Jürgen Müller", "ä"})
        seen.see(AnsiCodePage::Encode(QString::fromUtf8(text)));
    QCOMPARE(seen.number(), 1252);
    QCOMPARE(seen.note(), QStringLiteral("Die Tabelle nennt keine Codepage; ihre Texte wurden als Codepage 1252 (Windows) gelesen: „Grüße“, in "
                                         "Codepage 850 (DOS) „Gr³▀e“; „ä“, in Codepage 437 (DOS) „Σ“."));
}
