/*
 * Tests reading an audio CD's table of contents and taking its tracks over into the database, with
 * disc images in place of a drive. writeImage turns a list of track lengths into a CUE sheet and
 * BIN file; a test opens that directly with audiocd::Drive or names it through
 * audiocd::SetDeviceName, from where the reader form picks it up. The form tests nest two
 * handlers: the media form's handler queues one for frmCDReadout and then clicks cmdReadCD. The
 * device name is shared by the whole program, so each test that sets it also resets it through a
 * scope guard.
 */
#include "tst_medialibrary.h"

#include "MediaFixture.h"
#include "UiDriver.h"

#include "modules/medialibrary/AudioCd.h"
#include "modules/medialibrary/frmCDReadout.h"

#include "platform/ui/ListBox.h"
#include "platform/ui/Msg.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Bytes of one frame in the BIN file. It has to agree with the 2352 in the CUE sheet's data track
// mode, or the frame counts no longer fit the file.
constexpr int kSectorBytes = 2352;

// Formats a frame count as minutes:seconds:frames at 75 frames to the second. 4510 frames are 60
// seconds and 10 frames, so 01:00:10.
QString msf(int frames)
{
    return QStringLiteral("%1:%2:%3")
        .arg(frames / 75 / 60, 2, 10, QLatin1Char('0'))
        .arg(frames / 75 % 60, 2, 10, QLatin1Char('0'))
        .arg(frames % 75, 2, 10, QLatin1Char('0'));
}

// A disc image as a CUE sheet and its BIN file: one track per entry of
// frames, audio unless data.
QString writeImage(const QString& folder, const QString& name, const QList<int>& frames, bool data = false)
{
    QFile bin(folder + QLatin1Char('/') + name + QStringLiteral(".bin"));
    bin.open(QIODevice::WriteOnly);
    int total = 0;
    QString cue = QStringLiteral("FILE \"%1.bin\" BINARY\n").arg(name);
    for (int i = 0; i < frames.size(); ++i) {
        // INDEX 01 is the track's start, which is the sum of the lengths before it. With lengths
        // 75 and 80 the third track starts at frame 155, written 00:02:05.
        cue += QStringLiteral("  TRACK %1 %2\n    INDEX 01 %3\n")
                   .arg(i + 1, 2, 10, QLatin1Char('0'))
                   .arg(data ? QStringLiteral("MODE1/2352") : QStringLiteral("AUDIO"), msf(total));
        total += frames[i];
    }
    // The sheet holds starts only, so the last track's length follows from the size of this file.
    // The total is widened before multiplying, as an int product would overflow from about 913000
    // frames.
    bin.write(QByteArray(qsizetype(total) * kSectorBytes, '\0'));
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".cue");
    QFile sheet(path);
    sheet.open(QIODevice::WriteOnly);
    sheet.write(cue.toUtf8());
    return path;
}

// Every length differs, so a track given the wrong length is noticed. The sum of 1230 frames is 16
// seconds and 30 frames, the 00:16:30 expected by the tests.
QList<int> twelveTracks()
{
    QList<int> frames;
    for (int i = 1; i <= 12; ++i)
        frames << 70 + 5 * i;   // 75 (00:01:00) .. 130 (00:01:55); 1230 in all
    return frames;
}

QStringList lines(const ListBox* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

void TestMediaCd::tableOfContents_data()
{
    QTest::addColumn<QList<int>>("frames");
    QTest::addColumn<bool>("data");
    QTest::addColumn<int>("tracks");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("first");
    QTest::newRow("12 tracks") << twelveTracks() << false << 12 << "00:16:30" << "00:01:00";
    QTest::newRow("1 track") << QList<int>{4500 + 10} << false << 1 << "01:00:10" << "01:00:10";
    // 300 frames would be 00:04:00 as audio; a data track counts as no track and leaves both texts
    // empty.
    QTest::newRow("data disc") << QList<int>{300} << true << 0 << "" << "";
}

// The table of contents of disc images, read through libcdio.
void TestMediaCd::tableOfContents()
{
    QFETCH(QList<int>, frames);
    QFETCH(bool, data);
    QFETCH(int, tracks);
    QFETCH(QString, total);
    QFETCH(QString, first);
    MediaFixture fx;
    audiocd::Drive drive;
    QVERIFY(drive.open(writeImage(fx.programFolder(), QStringLiteral("disc"), frames, data)));
    const audiocd::Contents c = drive.read();
    QCOMPARE(c.audio, tracks > 0);
    QCOMPARE(c.tracks, tracks);
    QCOMPARE(c.total, total);
    // value(0) yields an empty string when there are no lengths, as for the data disc, where
    // indexing would fail.
    QCOMPARE(c.lengths.value(0), first);
}

// "CD auslesen" on a CD with 5 tracks: twelve lines, both questions, twelve
// rows appended after the five.
void TestMediaCd::readerTakesTracksOver()
{
    MediaFixture fx;
    audiocd::SetDeviceName(writeImage(fx.programFolder(), QStringLiteral("zwoelf"), twelveTracks()));
    // A failed check returns from the test early; the guard resets the name on that way out too.
    const auto reset = qScopeGuard([] { audiocd::SetDeviceName(QString()); });
    const qint64 cd = fx.addMedium(0, QStringLiteral("Abba Gold"));
    for (int i = 1; i <= 5; ++i)
        fx.addTrack(cd, QStringLiteral("Alt %1").arg(i));
    fx.onForm(0, 1, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmCDReadout"), [&](QWidget& shown) {
            // The cast to a reference throws if the form shown is not the reader.
            auto& reader = dynamic_cast<frmCDReadout&>(shown);
            QCOMPARE(reader.totalplay->text(), QStringLiteral("Title: 12  Gesamtspielzeit: 00:16:30"));
            QCOMPARE(reader.tracktime->text(), QStringLiteral("Track time: 00:01:00"));
            const QStringList shownLines = lines(reader.lstTracks);
            QCOMPARE(shownLines.size(), 12);
            QCOMPARE(shownLines.first(), QStringLiteral("Titel Nr. 1  Dauer 00:01:00"));
            QCOMPARE(shownLines.last(), QStringLiteral("Titel Nr. 12  Dauer 00:01:55"));
            // The box opens during the click, so its answer has to be queued first.
            fx.dialogs().answerMsgBox(Msg::No);
            click(reader.cmdAppendRecords);   // "No": nothing, the reader stays
            QCOMPARE(fx.count(QStringLiteral("tblCDAVInhalte")), 5);
            // One answer for the number of tracks, one for the warning that the CD already has
            // five.
            fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::Yes);
            click(reader.cmdAppendRecords);
            const QStringList asked = fx.dialogs().texts();
            // The two questions are the last texts shown, in this order. value() gives an empty
            // string if one is missing, so the comparison fails instead of the access.
            QCOMPARE(asked.value(asked.size() - 2), QStringLiteral("Wollen Sie 12 Sätze aufnehmen ?"));
            QCOMPARE(asked.last(), QStringLiteral("Bei dieser CD sind bereits 5 Titel eingegeben.\r\n"
                                                  "Wollen Sie forfahren (Die neuen Titel werden angefügt) ?"));
        });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdReadCD")));
        fx.dialogs().verifyDone();
        // 5 old and 12 new rows: the form that is still open has to see the added tracks without
        // being reopened.
        QCOMPARE(ctl<DataControl>(form, "datCDAVInhalte")->Recordset().RecordCount(), 17);
    });
    // The highest InhaltID is taken as the row appended last. Joining title and duration checks
    // both in one comparison.
    QCOMPARE(fx.text(QStringLiteral("SELECT Titel || '=' || Spieldauer FROM tblCDAVInhalte WHERE cdav_id = %1 "
                                    "ORDER BY InhaltID DESC LIMIT 1").arg(cd)),
             QStringLiteral("Titel 12=00:01:55"));
    QCOMPARE(fx.count(QStringLiteral("tblCDAVInhalte WHERE cdav_id = %1").arg(cd)), 17);
}

// A disc of one track lists that track and takes it over.
void TestMediaCd::oneTrackDisc()
{
    MediaFixture fx;
    audiocd::SetDeviceName(writeImage(fx.programFolder(), QStringLiteral("single"), {4510}));
    const auto reset = qScopeGuard([] { audiocd::SetDeviceName(QString()); });
    const qint64 cd = fx.addMedium(0, QStringLiteral("Single"));
    fx.onForm(0, 1, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmCDReadout"), [&](QWidget& shown) {
            auto& reader = dynamic_cast<frmCDReadout&>(shown);
            QCOMPARE(lines(reader.lstTracks), QStringList{QStringLiteral("Titel Nr. 1  Dauer 01:00:10")});
            QVERIFY(reader.cmdAppendRecords->isEnabled());
            // One answer is enough: this CD has no tracks yet, so the question about existing ones
            // does not come.
            fx.dialogs().answerMsgBox(Msg::Yes);
            click(reader.cmdAppendRecords);
        });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdReadCD")));
    });
    // group_concat would join further rows with commas, so this also checks that there is just
    // one.
    QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(Titel) FROM tblCDAVInhalte WHERE cdav_id = %1").arg(cd)),
             QStringLiteral("Titel 1"));
}

// Without a shown medium the tracks are not taken over: they would belong
// to no CD. A data disc shows the no-disc lines.
void TestMediaCd::rowsNeedShownMedium()
{
    MediaFixture fx;
    audiocd::SetDeviceName(writeImage(fx.programFolder(), QStringLiteral("zwoelf"), twelveTracks()));
    const auto reset = qScopeGuard([] { audiocd::SetDeviceName(QString()); });
    // The medium is of kind 1 but the form opens for kind 0, so its overview has no record to
    // show.
    fx.addMedium(1, QStringLiteral("Nur ein Video"));
    fx.expectSkippedError(3021, "basVelunda::BindToOverviewRecord");   // no CD to open on
    fx.onForm(0, 1, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmCDReadout"), [&](QWidget& shown) {
            auto& reader = dynamic_cast<frmCDReadout&>(shown);
            fx.dialogs().answerMsgBox(Msg::OK);
            click(reader.cmdAppendRecords);
            QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Keine Eintragungen gefunden."));
            click(reader.cmdExit);
        });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdReadCD")));
        // The name is changed between two openings of the reader, and the second one has to read
        // the new image.
        audiocd::SetDeviceName(writeImage(fx.programFolder(), QStringLiteral("daten"), {300}, true));
        fx.dialogs().handleForm(QStringLiteral("frmCDReadout"), [&](QWidget& shown) {
            auto& reader = dynamic_cast<frmCDReadout&>(shown);
            QCOMPARE(lines(reader.lstTracks),
                     (QStringList{QStringLiteral("- Keine CD eingelegt"), QStringLiteral("  oder keine Audio CD -")}));
            QVERIFY(!reader.cmdAppendRecords->isEnabled());
            click(reader.cmdExit);
        });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdReadCD")));
    });
    QCOMPARE(fx.count(QStringLiteral("tblCDAVInhalte")), 0);
}

// No drive (no device to open): the reader closes before it is shown.
void TestMediaCd::noDrive()
{
    MediaFixture fx;
    // No image is written under this name, so opening the device fails.
    audiocd::SetDeviceName(fx.programFolder() + QStringLiteral("/kein-laufwerk.cue"));
    const auto reset = qScopeGuard([] { audiocd::SetDeviceName(QString()); });
    fx.addMedium(0, QStringLiteral("Abba Gold"));
    fx.onForm(0, 1, [&](QWidget& form) {
        // An unscripted reader shown here would fail the test.
        click(findControl<QPushButton>(&form, QStringLiteral("cmdReadCD")));
        QVERIFY(!fx.dialogs().texts().contains(QStringLiteral("CD auslesen")));
    });
    QCOMPARE(fx.count(QStringLiteral("tblCDAVInhalte")), 0);
}

// Closing the reader closes its own device only: another open one reads on.
// The reader opens a device of its own and closes just that one: a device
// opened elsewhere in the program stays open and readable.
void TestMediaCd::closesOnlyItsDevice()
{
    MediaFixture fx;
    const QString image = writeImage(fx.programFolder(), QStringLiteral("zwoelf"), twelveTracks());
    audiocd::SetDeviceName(image);
    const auto reset = qScopeGuard([] { audiocd::SetDeviceName(QString()); });
    audiocd::Drive other;
    QVERIFY(other.open(image));
    // The count covers the whole program, so a device left open by an earlier test would show
    // here.
    QCOMPARE(audiocd::OpenDevices(), 1);
    fx.addMedium(0, QStringLiteral("Abba Gold"));
    int whileShown = 0;
    fx.onForm(0, 1, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmCDReadout"), [&](QWidget& shown) {
            whileShown = audiocd::OpenDevices();
            click(dynamic_cast<frmCDReadout&>(shown).cmdExit);
        });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdReadCD")));
    });
    // The device opened by the test plus the reader's own. The count is taken in the handler,
    // because the reader has closed by now.
    QCOMPARE(whileShown, 2);
    QCOMPARE(audiocd::OpenDevices(), 1);
    QVERIFY(other.isOpen());
    // Reading again shows that the device still works, not just that it is marked open.
    QCOMPARE(other.read().tracks, 12);
}
