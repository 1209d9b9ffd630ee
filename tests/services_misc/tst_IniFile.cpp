/*
 * Checks the INI functions against real files in a temporary folder that is removed after each
 * test. The table tests write a file, call one operation and compare either the resulting lines or
 * the values and names read back. Later tests compare raw bytes, because the encoding and the line
 * ends are part of what the functions promise. Reading, listing and rewriting have to agree on
 * what counts as a section or a key, and many rows pin down exactly that matching.
 */
#include "Suites.h"

#include "services/settings/IniFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace IniFile;

namespace {

// As the only entry of a before list it means that no file is created, which an empty list could
// not express: that would give an empty file.
const QString kNoFile = QStringLiteral("<none>");

// A failing QVERIFY marks the test as failed but returns only from this helper, so the calling
// test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Converts to Latin-1, so it suits lines within that range. Tests that need other code page bytes
// pass them to writeFile() directly.
void writeLinesCrLf(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    writeFile(path, bytes);
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's lines; every line must end in CR LF.
QStringList fileLines(const QString& path)
{
    const QByteArray bytes = readBytes(path);
    // The marker takes the place of the lines, so the failing comparison in the caller prints the
    // reason.
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        return {QStringLiteral("<no CR LF at the end>")};
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    // Splitting "a\r\nb\r\n" gives "a", "b" and an empty rest behind the last line end, which is
    // dropped here. An empty file gives one empty string and so ends up with no lines.
    lines.removeLast();
    return lines;
}

} // namespace

// The value written is "v" in all rows, so a written line reads "k = v" whatever spacing the
// replaced line had. The section deletions leave the key column empty because they do not use it.
void TestIniFile::rewrite_data()
{
    QTest::addColumn<QStringList>("before");  // {kNoFile}: no file
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("after");

    const QStringList none{kNoFile};
    QTest::newRow("write creates file") << none << "write" << "S" << "k"
        << QStringList{"[S]", "k = v"};
    QTest::newRow("new key before next header, after blank lines")
        << QStringList{"[A]", "a = 1", "", "[B]", "b = 2"} << "write" << "A" << "x"
        << QStringList{"[A]", "a = 1", "", "x = v", "[B]", "b = 2"};
    QTest::newRow("new key of last section goes to the end")
        << QStringList{"[A]", "a = 1", "[B]", "b = 2"} << "write" << "B" << "x"
        << QStringList{"[A]", "a = 1", "[B]", "b = 2", "x = v"};
    // "  k =2" counts as k: blanks before the key and a single blank before the equals sign are
    // ignored. Both lines come back in the normal spacing.
    QTest::newRow("key standing twice: both replaced")
        << QStringList{"[A]", "k=1", "other", "  k =2"} << "write" << "A" << "k"
        << QStringList{"[A]", "k = v", "other", "k = v"};
    // IniReadValue() does not find "k  = 1" either, as a row of readValue_data() shows. Writing
    // and reading must keep the same rule, or a written value could not be read back.
    QTest::newRow("two blanks before = is another key")
        << QStringList{"[A]", "k  = 1"} << "write" << "A" << "k"
        << QStringList{"[A]", "k  = 1", "k = v"};
    // The first [A] has no k and gets a new line before [B]; the second has one and gets it
    // replaced. Since reading takes the last match, filling only the first section would leave the
    // old value in force.
    QTest::newRow("every section of the name counts")
        << QStringList{"[A]", "a=1", "", "[B]", "", "[A]", "k=old"} << "write" << "A" << "k"
        << QStringList{"[A]", "a=1", "", "k = v", "[B]", "", "[A]", "k = v"};
    QTest::newRow("new section at the end, name trimmed")
        << QStringList{"[A]", "a=1"} << "write" << "  C " << "k"
        << QStringList{"[A]", "a=1", "[C]", "k = v"};
    // A remark behind the bracket belongs to the name, just as nameLists_data() expects "B rest"
    // for "[ B ]rest". Neither header is A, so a new section is added.
    QTest::newRow("other capitals or remark behind bracket do not match")
        << QStringList{"[a]", "k=1", "[A] remark", "k=2"} << "write" << "A" << "k"
        << QStringList{"[a]", "k=1", "[A] remark", "k=2", "[A]", "k = v"};
    QTest::newRow("lines before the first header are no keys")
        << QStringList{"k=1", "[A]"} << "write" << "A" << "k"
        << QStringList{"k=1", "[A]", "k = v"};
    QTest::newRow("key is used untrimmed, case matters")
        << QStringList{"[A]", "K=1"} << "write" << "A" << "k"
        << QStringList{"[A]", "K=1", "k = v"};
    // Blank lines go in the whole file, including the one before the first header, the one of two
    // spaces and the one in [B]. Both k lines of [A] go, while k=3 stays because it belongs to
    // [B].
    QTest::newRow("delete key drops all blank lines")
        << QStringList{"", "[A]", "k=1", "  ", "j=2", "k = 5", "[B]", "k=3", ""} << "deleteKey" << "A" << "k"
        << QStringList{"[A]", "j=2", "[B]", "k=3"};
    QTest::newRow("delete missing key still drops blank lines")
        << QStringList{"[A]", "", "a=1"} << "deleteKey" << "A" << "zz"
        << QStringList{"[A]", "a=1"};
    // Blanks inside the brackets are ignored, so "[ A ]" is removed as well. The line x=0 stands
    // before any header, belongs to no section and stays.
    QTest::newRow("delete section removes every section of the name")
        << QStringList{"x=0", "[A]", "a=1", "", "[B]", "b=2", "[ A ]", "c=3"} << "deleteSection" << "A" << ""
        << QStringList{"x=0", "[B]", "b=2"};
    QTest::newRow("delete missing section")
        << QStringList{"[A]", "", "a=1"} << "deleteSection" << "Z" << ""
        << QStringList{"[A]", "a=1"};
    // Clearing takes the header along with the lines, so the write finds no [B] and appends a new
    // one behind [C]. The c=3 of [B] goes too, the equal line of [C] does not.
    QTest::newRow("clear a middle section and write it again: it moves to the end")
        << QStringList{"[A]", "a=1", "[B]", "b=2", "", "c=3", "[C]", "c=3"} << "clearWrite" << "B" << "b"
        << QStringList{"[A]", "a=1", "[C]", "c=3", "[B]", "b = v"};
}

void TestIniFile::rewrite()
{
    QFETCH(QStringList, before);
    QFETCH(QString, op);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QStringList, after);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("import.scm"));
    if (before != QStringList{kNoFile})
        writeLinesCrLf(path, before);

    bool ok = true;
    if (op == "write") {
        ok = IniWriteValue(path, section, key, QStringLiteral("v"));
    } else if (op == "deleteKey") {
        ok = IniDeleteKey(path, section, key);
    } else if (op == "deleteSection") {
        ok = IniDeleteSection(path, section);
    } else {
        // The outcome of the clearing is judged only by the lines compared below; ok comes from
        // the write.
        IniClearSection(path, section);
        ok = IniWriteValue(path, section, key, QStringLiteral("v"));
    }
    QVERIFY(ok);
    QCOMPARE(fileLines(path), after);
    // Nothing is left beside the file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"import.scm"});
}

// An expected "" stands both for a missing key and for a key without a value: the two look the
// same to the caller.
void TestIniFile::readValue_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("no blank") << QStringList{"[S]", "k=v"} << "k" << "v";
    // Only the outer blanks are trimmed; the one inside "v w" belongs to the value.
    QTest::newRow("one blank, many after") << QStringList{"[S]", "  k =    v w  "} << "k" << "v w";
    QTest::newRow("two blanks: not found") << QStringList{"[S]", "k  = v"} << "k" << "";
    QTest::newRow("value holds =") << QStringList{"[S]", "k = a=b"} << "k" << "a=b";
    // The k of [T] between the two [S] sections is ignored, and the later [S] overrides the
    // earlier one.
    QTest::newRow("last line wins") << QStringList{"[S]", "k=1", "[T]", "k=x", "[S]", "k=2"} << "k" << "2";
    QTest::newRow("nothing after =") << QStringList{"[S]", "k="} << "k" << "";
    QTest::newRow("case matters") << QStringList{"[S]", "K=1"} << "k" << "";
    QTest::newRow("longer key is another key") << QStringList{"[S]", "kk=1"} << "k" << "";
    QTest::newRow("tab is not trimmed") << QStringList{"[S]", "\tk=1"} << "k" << "";
    QTest::newRow("other section") << QStringList{"k=0", "[T]", "k=1"} << "k" << "";
    QTest::newRow("numbers lose their blank") << QStringList{"[S]", "k =  5"} << "k" << "5";
}

void TestIniFile::readValue()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, key);
    QFETCH(QString, value);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    writeLinesCrLf(path, lines);
    // A start value shows that a key not found in an existing file empties the variable. With a
    // missing file it is left alone, see missingFile().
    QString read = QStringLiteral("previous");
    // The section name is passed with blanks around it, which must not matter.
    QCOMPARE(IniReadValue(path, QStringLiteral(" S "), key, read), !value.isEmpty());
    QCOMPARE(read, value);
}

// Each list ends with an empty entry that marks its end, even when nothing was found. The result
// is true only if a name stands before that mark.
void TestIniFile::nameLists_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("section");   // "": list the sections
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("found");

    // A name that occurs twice is listed twice, in file order.
    QTest::newRow("sections in file order")
        << QStringList{"x=1", "[A]", "  [ B ]rest", "[A]"} << "" << QStringList{"A", "B rest", "A", ""} << true;
    // The name of "[]" is empty and thus looks like the end mark, so [C] is not reached.
    QTest::newRow("empty header ends the list")
        << QStringList{"[A]", "[]", "[C]"} << "" << QStringList{"A", ""} << true;
    QTest::newRow("no sections") << QStringList{"a=1"} << "" << QStringList{""} << false;
    // Names are cut at the first equals sign and trimmed: "note = has = signs" gives note, and "
    // kk  = 2" gives kk. Lines without an equals sign are no keys. Listing is more lenient here
    // than IniReadValue(), which does not match a key with two blanks before the sign.
    QTest::newRow("keys of every section of the name")
        << QStringList{"a=1", "[S]", "k=1", "note = has = signs", "no equals", "  kk  = 2", "[T]", "t=1", "[S]", "z=9"}
        << "S" << QStringList{"k", "note", "kk", "z", ""} << true;
    QTest::newRow("line starting with = ends the keys")
        << QStringList{"[S]", "a=1", "=x", "b=2"} << "S" << QStringList{"a", ""} << true;
    QTest::newRow("section without keys") << QStringList{"[S]", "plain"} << "S" << QStringList{""} << false;
}

void TestIniFile::nameLists()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, section);
    QFETCH(QStringList, names);
    QFETCH(bool, found);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    writeLinesCrLf(path, lines);
    // The old entries must be gone afterwards: the functions replace the list instead of adding to
    // it.
    QStringList got{"old", "entries"};
    const bool ok = section.isEmpty() ? IniGetSections(path, got) : IniGetKeys(path, section, got);
    QCOMPARE(ok, found);
    QCOMPARE(got, names);
}

// A missing file counts as having nothing in it: lists shrink to the end mark, a value keeps its
// old content, and deletions succeed because there is nothing to delete. None of these calls may
// create the file.
void TestIniFile::missingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.ini"));
    QStringList names{"old"};
    QVERIFY(!IniGetSections(path, names));
    QCOMPARE(names, QStringList{""});
    QVERIFY(!IniGetKeys(path, "S", names));
    QString value = QStringLiteral("kept");
    QVERIFY(!IniReadValue(path, "S", "k", value));
    QCOMPARE(value, QStringLiteral("kept"));
    QVERIFY(IniDeleteKey(path, "S", "k"));
    QVERIFY(IniDeleteSection(path, "S"));
    IniClearSection(path, "S");
    QVERIFY(!QFile::exists(path));
}

void TestIniFile::failedWriteKeepsFile()
{
    QTemporaryDir dir;
    QVERIFY(!IniWriteValue(QString(), "S", "k", "v"));
    // Missing parent folders are not created on the way; the write just reports failure.
    QVERIFY(!IniWriteValue(dir.filePath("no/such/folder/a.ini"), "S", "k", "v"));
    QVERIFY(!QFile::exists(dir.filePath("no")));

    // A path that cannot be read is never replaced by a file of one key.
    const QString folder = dir.filePath(QStringLiteral("sub.ini"));
    // A folder under the file's name exists but cannot be read as a file. Deleting has to fail
    // here, although it succeeds for a missing file, so the two cases must be told apart.
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(!IniWriteValue(folder, "S", "k", "v"));
    QVERIFY(!IniDeleteKey(folder, "S", "k"));
    QVERIFY(QFileInfo(folder).isDir());
}

void TestIniFile::blanksAroundPath()
{
    // Reading and rewriting name the same file: its other lines stay.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    writeLinesCrLf(path, {"[A]", "a=1", "[B]", "b=2"});
    // If only the writing side trimmed the path, the read before it would find no file and the
    // rewrite would leave nothing but the new key.
    QVERIFY(IniWriteValue(path + QStringLiteral("  "), "A", "x", "v"));
    QVERIFY(IniDeleteKey(path + QStringLiteral(" "), "B", "b"));
    // Deleting the last key of [B] leaves its header in place.
    QCOMPARE(fileLines(path), (QStringList{"[A]", "a=1", "x = v", "[B]"}));
    QString value;
    QVERIFY(IniReadValue(path + QStringLiteral(" "), "A", "x", value));
    QCOMPARE(value, QStringLiteral("v"));
}

void TestIniFile::codePageAndLineEnds()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    // Lines ending in LF only or in CR are read as lines too.
    writeFile(path, "[S]\nx=1\r[T]\r\nt=2");
    const QString text = QStringLiteral("Größe 5 € – ok");
    QVERIFY(IniWriteValue(path, QStringLiteral("Maße"), QStringLiteral("Schlüssel"), text));
    // All line ends, including the missing one after t=2, become CR LF. In Windows-1252 the bytes
    // DF, FC, F6, 80 and 96 are ß, ü, ö, the euro sign and the en dash. The literal is split after
    // \xDF because the following e is a hex digit and would be read as part of the escape.
    QCOMPARE(readBytes(path),
             QByteArray("[S]\r\nx=1\r\n[T]\r\nt=2\r\n[Ma\xDF" "e]\r\nSchl\xFCssel = Gr\xF6\xDF" "e 5 \x80 \x96 ok\r\n"));
    QString value;
    QVERIFY(IniReadValue(path, QStringLiteral("Maße"), QStringLiteral("Schlüssel"), value));
    QCOMPARE(value, text);
    QVERIFY(IniReadValue(path, "S", "x", value));
    QCOMPARE(value, QStringLiteral("1"));

    // A character the code page lacks, an emoji (two halves) too, makes the
    // file UTF-8: nothing becomes "?".
    QVERIFY(IniWriteValue(path, QStringLiteral("Maße"), QStringLiteral("Bild"), QStringLiteral("Sonne ☀ und \U0001F319")));
    QVERIFY(readBytes(path).startsWith("\xEF\xBB\xBF[S]\r\n"));
    QVERIFY(readBytes(path).endsWith(QStringLiteral("\r\nBild = Sonne ☀ und \U0001F319\r\n").toUtf8()));
    // The value written earlier in the code page must survive the change to UTF-8, so the whole
    // file is converted and not only the new line.
    QVERIFY(IniReadValue(path, QStringLiteral("Maße"), QStringLiteral("Schlüssel"), value));
    QCOMPARE(value, text);
}

void TestIniFile::encodingFollowsContent_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("bytes");   // the file after the write

    // What another program wrote: the code page, a byte it leaves unassigned too.
    const QString old = QStringLiteral("[Alt]\r\nOrt = Köln € \u0081\r\n");
    const QByteArray mark("\xEF\xBB\xBF");
    // Each character here has a byte in the code page, the en dash as 96 for instance, so no mark
    // is written and the old lines keep their bytes. In the other rows a single character beyond
    // the code page turns the whole file into UTF-8.
    QTest::newRow("code page only: as ever")
        << "Maße" << "Straße" << "Größe – 5 €"
        << QByteArray("[Alt]\r\nOrt = K\xF6ln \x80 \x81\r\n[Ma\xDF" "e]\r\nStra\xDF" "e = Gr\xF6\xDF" "e \x96 5 \x80\r\n");
    QTest::newRow("Czech field as key")
        << "tblAnrede" << "PŘÍJMENÍ" << "Anrede"
        << mark + (old + QStringLiteral("[tblAnrede]\r\nPŘÍJMENÍ = Anrede\r\n")).toUtf8();
    QTest::newRow("Polish folder as value")
        << "VelundaSchemaHeader" << "SourceDB" << "/home/anna/Łódź/Účty č. 2"
        << mark + (old + QStringLiteral("[VelundaSchemaHeader]\r\nSourceDB = /home/anna/Łódź/Účty č. 2\r\n")).toUtf8();
    QTest::newRow("Cyrillic section")
        << "Дача" << "k" << "v"
        << mark + (old + QStringLiteral("[Дача]\r\nk = v\r\n")).toUtf8();
    QTest::newRow("emoji") << "S" << "k" << "\U0001F319"
        << mark + (old + QStringLiteral("[S]\r\nk = \U0001F319\r\n")).toUtf8();
}

// A file whose every character fits the code page is written in it byte
// for byte as before; one with a character beyond it is UTF-8 with a
// byte-order mark, read back by that mark, and in the code page again once
// that character is gone.
void TestIniFile::encodingFollowsContent()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("import.scm"));
    const QByteArray old("[Alt]\r\nOrt = K\xF6ln \x80 \x81\r\n");
    writeFile(path, old);
    QString read;
    QVERIFY(IniReadValue(path, "Alt", "Ort", read));
    // Writing a value back as it was read must not change a byte, not even the unassigned 81. This
    // is checked before the new key comes in, so a difference found later stems from that key.
    QVERIFY(IniWriteValue(path, "Alt", "Ort", read));
    QCOMPARE(readBytes(path), old);

    QVERIFY(IniWriteValue(path, section, key, value));
    QCOMPARE(readBytes(path), bytes);
    QVERIFY(IniReadValue(path, section, key, read));
    QCOMPARE(read, value);
    QVERIFY(IniReadValue(path, "Alt", "Ort", read));
    QCOMPARE(read, QStringLiteral("Köln € \u0081"));
    QStringList names;
    QVERIFY(IniGetSections(path, names));
    QCOMPARE(names, (QStringList{"Alt", section, ""}));
    QVERIFY(IniGetKeys(path, section, names));
    QCOMPARE(names, (QStringList{key, ""}));

    QVERIFY(IniDeleteSection(path, section));
    QCOMPARE(readBytes(path), old);
}

void TestIniFile::numbers()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    QVERIFY(IniWriteValue(path, "S", "n", 5));
    QVERIFY(IniWriteValue(path, "S", "m", -3));
    QVERIFY(IniWriteValue(path, "S", "d", 2.5));
    // A number that is not negative gets a blank where the minus sign would stand: "n = " plus "
    // 5" gives two blanks, "m = " plus "-3" one. Reading trims that blank again.
    QCOMPARE(fileLines(path), (QStringList{"[S]", "n =  5", "m = -3", "d =  2.5"}));
    QString value;
    QVERIFY(IniReadValue(path, "S", "n", value));
    QCOMPARE(value, QStringLiteral("5"));
}

// The folder keeps its closing separator, and the result is true only if both parts are non-empty.
void TestIniFile::pathHelpers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("both");

    QTest::newRow("full path") << "/data/imp/x.scm" << "/data/imp/" << "x.scm" << true;
    QTest::newRow("ends in separator") << "/data/imp/" << "/data/imp/" << "" << false;
    QTest::newRow("name only") << "x.scm" << "" << "x.scm" << false;
    QTest::newRow("empty") << "" << "" << "" << false;
    // Both parts are trimmed separately: "/data " loses its blank before the separator is put
    // back.
    QTest::newRow("blanks trimmed") << " /data /x.scm " << "/data/" << "x.scm" << true;
}

void TestIniFile::pathHelpers()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(bool, both);

    // Start values show that both outputs are overwritten, even when a part is empty.
    QString gotFolder = QStringLiteral("old");
    QString gotFile = QStringLiteral("old");
    QCOMPARE(SplitPath(path, gotFolder, gotFile), both);
    QCOMPARE(gotFolder, folder);
    QCOMPARE(gotFile, file);
    // An empty folder or one that already ends in a separator comes back unchanged, so calling it
    // twice does no harm.
    QCOMPARE(AddBackslash(gotFolder), folder);

    QCOMPARE(AddBackslash(QString()), QString());
    QString search = QStringLiteral("[ ");
    QString blank = QStringLiteral(" ");
    // Search text and replacement are trimmed in place first: "[ " becomes "[" and " " becomes
    // empty. So each bracket is removed rather than replaced by a blank.
    QCOMPARE(ReplaceAll(QStringLiteral("[A] [B]"), search, blank), QStringLiteral("A] B]"));
    QCOMPARE(search, QStringLiteral("["));
    QCOMPARE(blank, QString(""));

    QTemporaryDir dir;
    QVERIFY(!FileExists(QString()));
    QVERIFY(!FileExists(dir.filePath("none")));
    QVERIFY(!FileExists(dir.filePath("none/x.ini")));
}

void TestIniFile::selectListText()
{
    QListWidget list;
    list.addItems({"Anna", " Bernd ", "bernd", "Bernd"});
    list.setCurrentRow(0);
    SelectListText(&list, QStringLiteral("Bernd  "));
    // Both sides are trimmed and capitals matter, so " Bernd " in row 1 is the first match, ahead
    // of the exact "Bernd" in row 3. Without a match, as for Carl, the selection stays where it
    // was.
    QCOMPARE(list.currentRow(), 1);
    SelectListText(&list, QStringLiteral("Carl"));
    QCOMPARE(list.currentRow(), 1);

    QComboBox combo;
    combo.addItems({"Anna", "bernd", "Bernd"});
    SelectListText(&combo, QStringLiteral("Bernd"));
    QCOMPARE(combo.currentIndex(), 2);
}
