// The archive windows' rules on small cases: placement, the size text of a
// video, the variant table against the database, which commands are
// enabled, the preview, bad files, failed and partial removals, and the
// outside programs.

#include "ArchiveFixture.h"
#include "tst_archives.h"

#include "media/PictureCanvas.h"
#include "media/archives/ArchiveVariants.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/records/ModuleForm.h"
#include "services/settings/basConstants.h"

#include "platform/settings/Settings.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Msg.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

using media::frmMediaArchiv;
namespace archives = media::archives;

// Each row gives the main window's size, the dialog's size and the corner expected. The rows fit
// left = (mainWidth - width) / 2 and top = (mainHeight - 400 - height) / 2, with 0 in place of a
// negative result. For the first row that is (11520 - 8400) / 2 = 1560 and (8640 - 400 - 5600) / 2
// = 1320.
void TestArchiveRules::placement_data()
{
    QTest::addColumn<int>("mainWidth");
    QTest::addColumn<int>("mainHeight");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("standard") << 11520 << 8640 << 8400 << 5600 << 1560 << 1320;
    // 5800 - 400 - 5600 = -200 would place the window above the main one, so top is held at 0;
    // left is worked out on its own and stays 1560.
    QTest::newRow("main too short") << 11520 << 5800 << 8400 << 5600 << 1560 << 0;
    QTest::newRow("main too narrow") << 8000 << 8640 << 8400 << 5600 << 0 << 1320;
    // An odd remainder leaves a half. Here 2469 / 2 = 1234.5 has to become 1234, and in the next
    // row 2471 / 2 = 1235.5 has to become 1236. Truncating fails the second row and rounding
    // halves up fails this one, so only rounding to the even neighbour passes both.
    QTest::newRow("half down to even") << 11520 << 2469 + 400 + 5600 << 8400 << 5600 << 1560 << 1234;
    QTest::newRow("half up to even") << 11520 << 2471 + 400 + 5600 << 8400 << 5600 << 1560 << 1236;
    // The same rounding for the other axis: (10869 - 8400) / 2 = 1234.5 gives 1234.
    QTest::newRow("left half to even") << 8400 + 2469 << 8640 << 8400 << 5600 << 1234 << 1320;
}

void TestArchiveRules::placement()
{
    QFETCH(int, mainWidth);
    QFETCH(int, mainHeight);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, left);
    QFETCH(int, top);
    // The calculation works on plain sizes, so this test needs no fixture and opens no window. The
    // pair comes back as left, then top.
    const auto [l, t] = DialogPlacement::OverMainWindow(mainWidth, mainHeight, width, height);
    QCOMPARE(l, left);
    QCOMPARE(t, top);
}

// The text is bytes / 1024 with one decimal, a decimal comma and the unit Kb at every size.
void TestArchiveRules::videoSize_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << qint64(0) << QStringLiteral("0,0 Kb");
    QTest::newRow("half") << qint64(512) << QStringLiteral("0,5 Kb");
    // The limit between 0,0 and 0,1 lies at 51.2 bytes: 51 / 1024 = 0.0498 goes down, and 52 /
    // 1024 = 0.0508 in the next row goes up.
    QTest::newRow("rounded down") << qint64(51) << QStringLiteral("0,0 Kb");
    QTest::newRow("rounded up") << qint64(52) << QStringLiteral("0,1 Kb");
    QTest::newRow("one megabyte") << qint64(1024 * 1024) << QStringLiteral("1024,0 Kb");
    // 15360000 / 1024 is exactly 15000. German number formatting with grouping would give
    // 15.000,0, so this row fails as soon as grouping is switched on.
    QTest::newRow("no thousands separator") << qint64(15360000) << QStringLiteral("15000,0 Kb");
}

void TestArchiveRules::videoSize()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(archives::VideoSizeText(bytes), text);
}

// Nine windows, names unique, and every query a variant names is in the
// program database with the parameter the window sets.
void TestArchiveRules::variantTable()
{
    ArchiveFixture fx;
    const QList<archives::Variant>& variants = archives::Variants();
    QCOMPARE(variants.size(), 9);
    // A set drops repeated names, so its size matching the number of variants at the end shows
    // that no two share one.
    QSet<QString> names;
    int pictures = 0;
    int bound = 0;
    for (const archives::Variant& v : variants) {
        names.insert(v.formName);
        // The comparison adds 1 or 0, which makes this a count of the picture windows; the next
        // line counts the bound ones the same way.
        pictures += v.kind == archives::Kind::Picture;
        bound += v.bound;
        const QString list = QString::fromLatin1(v.listQuery);
        QStringList queries{list, QString::fromLatin1(v.addQuery)};
        // Only a variant that is not bound has to name a kill query. With nine variants and five
        // bound, four are checked for one.
        if (!v.bound)
            queries.append(QString::fromLatin1(v.killQuery));
        for (const QString& q : queries) {
            db::QueryDef def = fx.db.QueryDefs(q);
            // The message carries form name and query name, because the loop stops at the first
            // query that is not found.
            QVERIFY2(def, qPrintable(v.formName + QStringLiteral(": ") + q));
        }
        db::QueryDef def = fx.db.QueryDefs(list);
        // One matching name among the parameters is enough; the query may have others. Only the
        // list query is searched, not the add or kill query.
        bool hasParameter = false;
        for (int i = 0; i < def.ParameterCount(); ++i)
            hasParameter |= def.Parameters(i).Name() == v.listParameter;
        QVERIFY2(hasParameter, qPrintable(v.formName));
    }
    QCOMPARE(names.size(), 9);
    // Five picture windows leave four for videos. The two fives are not the same windows:
    // frmTravelCostBildArchiv shows pictures but is the generic, unbound case in
    // failedDeleteSaysSo_data.
    QCOMPARE(pictures, 5);
    QCOMPARE(bound, 5);
    // Addresses have a picture archive only. A name that is not in the table has to give a false
    // result rather than some other variant.
    QVERIFY(!archives::FindVariant(QStringLiteral("frmAdressVideoArchiv")));
}

// The entry commands follow the list: off while it is empty, on with the
// first entry, off again once the last one is removed.
void TestArchiveRules::entryListEnabling()
{
    ArchiveFixture fx;
    fx.addTrip(QStringLiteral("Rom"), QStringLiteral("Italien"));
    const QString a = fx.picture(QStringLiteral("a.png"));
    QWidget* form = fx.openModule(QStringLiteral("frmReise"));
    fx.inArchive(form, QStringLiteral("cmdBildarchiv"), QStringLiteral("frmReiseBildArchiv"), [&](frmMediaArchiv& w) {
        // The commands that need at least one entry, kept in a list so that the same four are
        // checked empty, filled and empty again.
        const QList<QPushButton*> commands{w.cmdAnsicht, w.cmdLoeschen, w.cmdPrint, w.cmdBrowser};
        for (QPushButton* b : commands)
            QVERIFY(!b->isEnabled());
        // The commands that add an entry must work on an empty list, or no first entry could be
        // made.
        QVERIFY(w.cmdVonPlatte->isEnabled());
        QVERIFY(w.cmdBildVomScanner->isEnabled());
        // Answers are queued before the click that opens the dialogs and in the order they appear:
        // the file first, then OK for the message about the added picture.
        fx.dialogs().chooseFile(a).answerMsgBox(Msg::OK);
        click(w.cmdVonPlatte);
        for (QPushButton* b : commands)
            QVERIFY(b->isEnabled());
        // Yes answers the question before the removal. The entry is the only one, so the list is
        // empty again afterwards.
        fx.dialogs().answerMsgBox(Msg::Yes);
        click(w.cmdLoeschen);
        for (QPushButton* b : commands)
            QVERIFY(!b->isEnabled());
        // A voice comment belongs to an entry, so without one there is nothing to attach it to.
        QVERIFY(!w.cmdWaveZuBild->isEnabled());
        // Cancelling the dialog says so and adds nothing.
        fx.dialogs().cancelFileDialog().answerMsgBox(Msg::OK);
        click(w.cmdVonPlatte);
        QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Es wurde keine Datei gewählt."));
        // Zero covers both steps: the removal took the one row out of the table, and the cancelled
        // dialog put none in.
        QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblReiseBildArchiv")).toInt(), 0);
    });
}

// Attaching and recording depend only on there being an entry. Playing also needs a stored path
// that is neither NULL nor empty. A single blank counts as a path here, and whether the file
// exists plays no part, so the last two rows expect all three buttons on.
void TestArchiveRules::voiceButtons_data()
{
    QTest::addColumn<QString>("wave"); // SQL value; "" for no entry at all
    QTest::addColumn<bool>("attach");
    QTest::addColumn<bool>("play");
    QTest::addColumn<bool>("record");
    QTest::newRow("no entry") << QString() << false << false << false;
    QTest::newRow("null") << QStringLiteral("NULL") << true << false << true;
    QTest::newRow("empty text") << QStringLiteral("''") << true << false << true;
    QTest::newRow("blank") << QStringLiteral("' '") << true << true << true;
    QTest::newRow("missing file") << QStringLiteral("'/nirgends/ton.wav'") << true << true << true;
}

void TestArchiveRules::voiceButtons()
{
    QFETCH(QString, wave);
    QFETCH(bool, attach);
    QFETCH(bool, play);
    QFETCH(bool, record);
    for (const char* archive : {"frmReiseBildArchiv", "frmReiseVideoArchiv"}) {
        // A fixture of its own for each archive, so the rows and recorded sounds of the picture
        // pass do not count in the video pass.
        ArchiveFixture fx;
        const qint64 trip = fx.addTrip(QStringLiteral("Rom"), QStringLiteral("Italien"));
        const bool pictures = QByteArray(archive).contains("Bild");
        // For "no entry" the table stays empty. Otherwise the two-string arg() fills %1 and %2
        // together, and each later arg() takes the lowest marker left: the trip for %3, the wave
        // for %4. The wave value brings its own SQL quotes, which is how NULL can go in unquoted.
        if (!wave.isEmpty())
            fx.exec(QStringLiteral("INSERT INTO %1 (ReiseZielID, %2, PfadZurWav) VALUES (%3, '/x', %4)")
                        .arg(pictures ? QStringLiteral("tblReiseBildArchiv") : QStringLiteral("tblReiseVideoArchiv"),
                             pictures ? QStringLiteral("PfadZumBild") : QStringLiteral("PfadZumVideo"))
                        .arg(trip)
                        .arg(wave));
        QWidget* form = fx.openModule(QStringLiteral("frmReise"));
        fx.inArchive(form, pictures ? QStringLiteral("cmdBildarchiv") : QStringLiteral("cmdVideoArchiv"),
                     QString::fromLatin1(archive), [&](frmMediaArchiv& w) {
                         QCOMPARE(w.cmdWaveZuBild->isEnabled(), attach);
                         QCOMPARE(w.cmdPlayWave->isEnabled(), play);
                         QCOMPARE(w.cmdCallRecorder->isEnabled(), record);
                         if (play) {
                             // Handed on unchanged, whether or not such a file exists;
                             // the player leaves a blank path alone.
                             click(w.cmdPlayWave);
                             // Takes off the SQL quotes: '/nirgends/ton.wav' loses its first and
                             // last character, and the three characters of the blank case leave
                             // one space.
                             const QString path = wave.mid(1, wave.size() - 2);
                             // The blank path makes an enabled button that plays nothing, hence 0
                             // calls; the missing file still gives 1.
                             QCOMPARE(fx.sound().calls.size(), path.trimmed().isEmpty() ? 0 : 1);
                             if (!fx.sound().calls.isEmpty())
                                 QCOMPARE(fx.sound().calls.last().path, path);
                         }
                     });
    }
}

void TestArchiveRules::noVoiceFileChosen_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("kept on No") << int(Msg::No) << false;
    QTest::newRow("removed on Yes") << int(Msg::Yes) << true;
}

// The sound file dialog closed without a file asks whether the entry's
// voice comment is to be removed: "Nein" keeps it, "Ja" removes it; the
// other entries keep theirs either way.
void TestArchiveRules::noVoiceFileChosen()
{
    QFETCH(int, answer);
    QFETCH(bool, cleared);
    for (const char* archive : {"frmReiseBildArchiv", "frmReiseVideoArchiv"}) {
        ArchiveFixture fx;
        const qint64 trip = fx.addTrip(QStringLiteral("Rom"), QStringLiteral("Italien"));
        const bool pictures = QByteArray(archive).contains("Bild");
        const QString table = pictures ? QStringLiteral("tblReiseBildArchiv") : QStringLiteral("tblReiseVideoArchiv");
        // Two entries with different sounds, so a change to the wrong one or to both would show.
        // %3 stands twice and is filled by the one arg(trip).
        fx.exec(QStringLiteral("INSERT INTO %1 (ReiseZielID, %2, PfadZurWav) VALUES (%3, '/a', '/ton/a.wav'), "
                               "(%3, '/b', '/ton/b.wav')")
                    .arg(table, pictures ? QStringLiteral("PfadZumBild") : QStringLiteral("PfadZumVideo"))
                    .arg(trip));
        QWidget* form = fx.openModule(QStringLiteral("frmReise"));
        fx.inArchive(form, pictures ? QStringLiteral("cmdBildarchiv") : QStringLiteral("cmdVideoArchiv"),
                     QString::fromLatin1(archive), [&](frmMediaArchiv& w) {
                         // Rows count from 0, so this selects the second entry. The label check
                         // makes sure the selection has taken effect before the button acts on it.
                         clickCell(w.dbgrdUebersicht, 1);
                         QCOMPARE(w.lblPfadZurWav->text(), QStringLiteral("/ton/b.wav"));
                         // One click uses both answers: the file dialog closes without a file,
                         // then the question gets the button from the data row.
                         fx.dialogs().cancelFileDialog().answerMsgBox(answer);
                         click(w.cmdWaveZuBild);
                         const ShownDialog question = fx.dialogs().shown().last();
                         QCOMPARE(question.text, QStringLiteral("Sie haben nichts ausgewählt. Soll der bisherige "
                                                                "Eintrag entfernt werden ?"));
                         QCOMPARE(question.buttons, int(Msg::YesNo));
                         // The second button of the Yes/No pair is the default, so the preselected
                         // answer is the one that keeps the comment.
                         QCOMPARE(question.defaultButton, 2);
                         const QString left = cleared ? QString() : QStringLiteral("/ton/b.wav");
                         // A null QString equals an empty one, so this accepts a removed comment
                         // stored as NULL as well as one stored as empty text. The first entry
                         // must keep its sound in both data rows.
                         QCOMPARE(fx.waves(table, QStringLiteral("ReiseZielID"), trip),
                                  (QStringList{QStringLiteral("/ton/a.wav"), left}));
                         QCOMPARE(w.lblPfadZurWav->text(), left);
                         // The button follows the change at once, without the entry being selected
                         // again.
                         QCOMPARE(w.cmdPlayWave->isEnabled(), !cleared);
                     });
    }
}

// The whole picture over the whole preview, whatever its proportions.
void TestArchiveRules::previewStretched()
{
    ArchiveFixture fx;
    const qint64 trip = fx.addTrip(QStringLiteral("Rom"), QStringLiteral("Italien"));
    // At 400 by 50 the picture is eight times as wide as high, so fitting it with its proportions
    // kept would leave most of an ordinary preview uncovered.
    const QString wide = fx.picture(QStringLiteral("breit.png"), QSize(400, 50), Qt::yellow);
    // The first entry is the one shown on opening; the second names a file that does not exist and
    // is selected further down.
    fx.exec(QStringLiteral("INSERT INTO tblReiseBildArchiv (ReiseZielID, PfadZumBild) VALUES (%1, '%2'), (%1, '/weg.png')")
                .arg(trip)
                .arg(wide));
    QWidget* form = fx.openModule(QStringLiteral("frmReise"));
    fx.inArchive(form, QStringLiteral("cmdBildarchiv"), QStringLiteral("frmReiseBildArchiv"), [&](frmMediaArchiv& w) {
        QVERIFY(w.Lead1->stretched());
        // The canvas holds the picture already scaled, so its size is compared with the viewport
        // and not with 400 by 50.
        QCOMPARE(w.Lead1->picture().size(), w.Lead1->viewport()->size());
        // A point near the lower left corner, in the last row but one. A picture that kept its
        // proportions would not reach down there, and the colour would differ.
        QCOMPARE(w.Lead1->picture().pixelColor(5, w.Lead1->picture().height() - 2), QColor(Qt::yellow));
        // A missing file: an empty preview, no message.
        clickCell(w.dbgrdUebersicht, 1);
        QVERIFY(w.Lead1->picture().isNull());
        // The entry exists although its file does not, so a comment can still be attached to it.
        QVERIFY(w.cmdWaveZuBild->isEnabled());
    });
}

// A text file named .jpg, a JPEG cut short and a missing path are refused
// in German and nothing of them stored. A very large picture is stored; its
// preview stays empty rather than taking the memory of its full size.
void TestArchiveRules::badFilesAreRefused()
{
    ArchiveFixture fx;
    const qint64 trip = fx.addTrip(QStringLiteral("Rom"), QStringLiteral("Italien"));
    // The extension alone would pass for a picture; only reading the content shows that this is
    // plain text.
    const QString text = fx.file(QStringLiteral("brief.jpg"), QByteArray("Lieber Hans,\nkein Bild.\n"));
    QImage photo(64, 64, QImage::Format_RGB32);
    photo.fill(Qt::cyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPG");
    // A third of the data keeps the start of a real JPEG but ends before the image data. The
    // warning expected further down depends on that: a longer piece that reached the SOS marker
    // would give a different one.
    const QString truncated = fx.file(QStringLiteral("halb.jpg"), jpeg.left(jpeg.size() / 3));
    const QString missing = fx.folder() + QStringLiteral("/fehlt.png");
    // One bit per pixel keeps the test itself small: 1500 bytes a line times 9000 lines is 13.5
    // MB. Decoded at full size with 32 bits per pixel it would be 432 MB.
    QImage huge(12000, 9000, QImage::Format_Mono);
    huge.fill(0);
    const QString big = fx.folder() + QStringLiteral("/gross.png");
    QVERIFY(huge.save(big, "PNG"));
    // A picture whose path is longer than the field's 255 characters.
    const QString deep = QString(100, QLatin1Char('d')) + QLatin1Char('/') + QString(100, QLatin1Char('e')) + QLatin1Char('/')
        + QString(100, QLatin1Char('f'));
    QVERIFY(QDir().mkpath(fx.folder() + QLatin1Char('/') + deep));
    const QString far = fx.picture(deep + QStringLiteral("/weit.png"));
    // Guards the test's own premise: a path that fitted the field would be added and the case
    // would prove nothing.
    QVERIFY(far.size() > 255);
    QWidget* form = fx.openModule(QStringLiteral("frmReise"));
    fx.inArchive(form, QStringLiteral("cmdBildarchiv"), QStringLiteral("frmReiseBildArchiv"), [&](frmMediaArchiv& w) {
        // One answer for five files: everything about a drop is told in a single message.
        fx.dialogs().answerMsgBox(Msg::OK);
        // The JPEG decoder prints this for the shortened file. Qt Test also fails the case if the
        // announced warning does not come, so the text has to match exactly.
        QTest::ignoreMessage(QtWarningMsg, "Invalid JPEG file structure: missing SOS marker");
        // The only acceptable file comes last, so a refusal that ended the whole drop would leave
        // it out and fail the count below.
        dropFiles(&w, {far, text, truncated, missing, big});
        const QString message = fx.dialogs().shown().last().text;
        // Only the start is compared, because the refused files are listed after the count.
        QVERIFY2(message.startsWith(QStringLiteral("Es wurde(n) 1 Bild(er) zugefügt.")), qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("Keine Bilddatei, die hier geöffnet werden kann:")));
        QVERIFY(message.contains(QStringLiteral("brief.jpg")));
        QVERIFY(message.contains(QStringLiteral("fehlt.png")));
        QVERIFY(message.contains(QStringLiteral("halb.jpg")));
        QVERIFY(message.contains(QStringLiteral("Pfad zu lang für das Feld und nicht zugefügt:\r") + far));
        // Checks the table as well as the message: of the five paths only the large picture's is
        // stored.
        QCOMPARE(fx.paths(QStringLiteral("tblReiseBildArchiv"), QStringLiteral("PfadZumBild"), QStringLiteral("ReiseZielID"), trip),
                 QStringList{big});
        // Above the image reader's default limit, yet shown: decoded scaled to the preview.
        QVERIFY(!w.Lead1->picture().isNull());
    });
}

// One row for each kind of removal. As variantTable shows, a kill query is asked only of variants
// that are not bound, so a single row would leave one of the two untested.
void TestArchiveRules::failedDeleteSaysSo_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("table");
    QTest::newRow("bound") << QStringLiteral("frmReise") << QStringLiteral("frmReiseBildArchiv")
                           << QStringLiteral("tblReiseBildArchiv");
    QTest::newRow("generic") << QStringLiteral("frmTravelCost") << QStringLiteral("frmTravelCostBildArchiv")
                             << QStringLiteral("tblParentBildArchivTravelCost");
}

// A removal the database refuses is told, and the entry stays.
void TestArchiveRules::failedDeleteSaysSo()
{
    QFETCH(QString, module);
    QFETCH(QString, archive);
    QFETCH(QString, table);
    ArchiveFixture fx;
    // Module and parent record must match: frmReise shows trips, frmTravelCost shows travels. The
    // link field in the next statement follows the same choice.
    const qint64 key = module == QLatin1String("frmReise") ? fx.addTrip(QStringLiteral("Rom"), QStringLiteral("Italien"))
                                                           : fx.addTravel(QStringLiteral("Messe"), QStringLiteral("Köln"));
    const QString link = module == QLatin1String("frmReise") ? QStringLiteral("ReiseZielID") : QStringLiteral("ParentID");
    fx.exec(QStringLiteral("INSERT INTO %1 (%2, PfadZumBild) VALUES (%3, '/a.png')").arg(table, link).arg(key));
    // RAISE(ABORT) makes SQLite undo the DELETE and report an error, while INSERT and SELECT on
    // the table go on working. That gives a refused removal without a damaged or locked database.
    fx.exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END").arg(table));
    // The refused DELETE surfaces as error 3000 in cmdLoeschen_Click, so it is announced before
    // the click that causes it.
    fx.expectSkippedError(3000, QStringLiteral("media::frmMediaArchiv::cmdLoeschen_Click"));
    QWidget* form = fx.openModule(module);
    fx.inArchive(form, QStringLiteral("cmdBildarchiv"), archive, [&](frmMediaArchiv& w) {
        // Two boxes come up: Yes to the question, then OK to the message that the removal failed.
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(w.cmdLoeschen);
        QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Der Eintrag konnte nicht entfernt werden:\r/a.png"));
        QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM ") + table).toInt(), 1);
        // An entry is still there, so the command has to stay on for another try.
        QVERIFY(w.cmdLoeschen->isEnabled());
    });
}

// The same file linked twice: removing one entry leaves the other.
void TestArchiveRules::boundRemoveTakesOnlyTheChosenEntry()
{
    ArchiveFixture fx;
    const qint64 trip = fx.addTrip(QStringLiteral("Rom"), QStringLiteral("Italien"));
    // The two rows differ only in the sound path. A removal that went by the picture path would
    // delete both.
    fx.exec(QStringLiteral("INSERT INTO tblReiseBildArchiv (ReiseZielID, PfadZumBild, PfadZurWav) "
                           "VALUES (%1, '/a.png', '/eins.wav'), (%1, '/a.png', '/zwei.wav')")
                .arg(trip));
    QWidget* form = fx.openModule(QStringLiteral("frmReise"));
    fx.inArchive(form, QStringLiteral("cmdBildarchiv"), QStringLiteral("frmReiseBildArchiv"), [&](frmMediaArchiv& w) {
        // The second entry is chosen because it is not the one shown on opening; removing the
        // first regardless of the choice would leave zwei.wav.
        clickCell(w.dbgrdUebersicht, 1);
        fx.dialogs().answerMsgBox(Msg::Yes);
        click(w.cmdLoeschen);
        QCOMPARE(fx.waves(QStringLiteral("tblReiseBildArchiv"), QStringLiteral("ReiseZielID"), trip),
                 QStringList{QStringLiteral("/eins.wav")});
    });
}

void TestArchiveRules::duplicateVideoSaysSo()
{
    ArchiveFixture fx;
    const qint64 drive = fx.addDrive(QStringLiteral("Bonn"), QStringLiteral("2024-01-01"), QStringLiteral("2024-01-02"));
    // Ten filler bytes are enough, since the case is about the path being linked already and not
    // about the content.
    const QString video = fx.file(QStringLiteral("v.avi"), QByteArray(10, 'x'));
    // The link is written directly to the table before the window opens, so the very first drop
    // already meets a duplicate.
    fx.exec(QStringLiteral("INSERT INTO tblParentVideoArchivDriveBook (ParentID, PfadZumVideo) VALUES (%1, '%2')")
                .arg(drive)
                .arg(video));
    QWidget* form = fx.openModule(QStringLiteral("frmDriveBook"));
    fx.inArchive(form, QStringLiteral("cmdVideoArchiv"), QStringLiteral("frmDriveBookVideoArchiv"), [&](frmMediaArchiv& w) {
        fx.dialogs().answerMsgBox(Msg::OK);
        dropFiles(&w, {video});
        QVERIFY(fx.dialogs().shown().last().text.contains(QStringLiteral("bereits zugeordnet")));
        fx.dialogs().answerMsgBox(Msg::OK);
        // The second refusal has another reason, a file that does not exist, and needs its own OK.
        // Neither drop may add a row, so the count below stays at the one inserted above.
        dropFiles(&w, {fx.folder() + QStringLiteral("/fehlt.avi")});
        QVERIFY(fx.dialogs().shown().last().text.startsWith(QStringLiteral("Die Datei wurde nicht gefunden:")));
        QCOMPARE(fx.value(QStringLiteral("SELECT count(*) FROM tblParentVideoArchivDriveBook")).toInt(), 1);
    });
}

// The scanner's command line is split into program and arguments, never
// handed to a shell; a missing video is not opened.
void TestArchiveRules::scannerAndPlayerStartWithoutShell()
{
    ArchiveFixture fx;
    const qint64 trip = fx.addTrip(QStringLiteral("Rom"), QStringLiteral("Italien"));
    fx.exec(QStringLiteral("INSERT INTO tblReiseVideoArchiv (ReiseZielID, PfadZumVideo) VALUES (%1, '/weg/film.avi')").arg(trip));
    // Blanks at both ends, a quoted program path containing a space and shell characters in one
    // value. The quotes keep "/opt/scan prog/scan" together as the program, and the blanks outside
    // it only separate arguments.
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("ExternalApps"), QStringLiteral("PathToScannerApp"),
                          QStringLiteral("  \"/opt/scan prog/scan\" --dpi 300; rm -rf /  "));
    QWidget* form = fx.openModule(QStringLiteral("frmReise"));
    fx.inArchive(form, QStringLiteral("cmdBildarchiv"), QStringLiteral("frmReiseBildArchiv"), [&](frmMediaArchiv& w) {
        click(w.cmdBildVomScanner);
        QCOMPARE(fx.shell().calls.size(), 1);
        QCOMPARE(fx.shell().calls[0].kind, ShellCall::Start);
        QCOMPARE(fx.shell().calls[0].target, QStringLiteral("/opt/scan prog/scan"));
        // The semicolon stays part of "300;" and the words after it are plain arguments of the
        // scanner program. A shell would have ended the command there and run a second one.
        QCOMPARE(fx.shell().calls[0].arguments,
                 (QStringList{"--dpi", "300;", "rm", "-rf", "/"}));
    });
    // The same fixture serves both windows, so the scanner start has to be cleared before the
    // calls from the video window are counted.
    fx.shell().calls.clear();
    fx.inArchive(form, QStringLiteral("cmdVideoArchiv"), QStringLiteral("frmReiseVideoArchiv"), [&](frmMediaArchiv& w) {
        fx.dialogs().answerMsgBox(Msg::OK);
        click(w.cmdAnsicht);
        QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Die Datei wurde nicht gefunden:\r/weg/film.avi"));
        QVERIFY(fx.shell().calls.isEmpty());
        // The list was checked to be empty just before, so the one Start recorded here can only
        // come from the recorder button.
        click(w.cmdCallRecorder);
        QCOMPARE(fx.shell().calls.size(), 1);
        QCOMPARE(fx.shell().calls[0].kind, ShellCall::Start);
    });
}

// Without a record the module's buttons show the hint; no archive opens.
void TestArchiveRules::emptyModuleShowsTheHint()
{
    ArchiveFixture fx;
    // Opening the module without any record raises 3021 in BindToOverviewRecord. This happens
    // during openModule, so the error has to be announced before that call.
    fx.expectSkippedError(3021, QStringLiteral("basVelunda::BindToOverviewRecord"));
    QWidget* form = fx.openModule(QStringLiteral("frmReise"));
    for (const char* button : {"cmdBildarchiv", "cmdVideoArchiv"}) {
        auto* b = findControl<QPushButton>(form, QString::fromLatin1(button));
        // The handler is set before the click and closes the hint through its own exit button.
        fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), [](QWidget& hint) {
            click(findControl<QPushButton>(&hint, QStringLiteral("cmdExit")));
        });
        auto* module = dynamic_cast<ModuleForm*>(form);
        // A button on a tab page that is not in front does not count as visible. The loop brings
        // pages forward until this one shows, and changes nothing if it is visible already.
        for (int page = 0; page < module->SSTab1()->count() && !b->isVisible(); ++page)
            module->SSTab1()->setTab(page);
        click(b);
        // Checked inside the loop, so that each button has to account for its own hint before the
        // next handler is set.
        fx.dialogs().verifyDone();
    }
}
