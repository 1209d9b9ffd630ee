// Each archive through the real window its module form's button opens: add
// pictures (chosen and dropped), view one, browse them and run the slide
// show, add a voice comment, remove one entry; for videos add (chosen and
// dropped), play, comment and remove. The rows are checked after each step.

#include "ArchiveFixture.h"
#include "tst_archives.h"

#include "media/PictureCanvas.h"
#include "media/frmBrowser.h"

#include "services/settings/basConstants.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/Msg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using media::frmMediaArchiv;

namespace {

// Where the entries of one archive are stored: the table, the column pointing to the parent record
// and that record's key. The walks read the database through it, so one walk serves archives with
// different tables and link columns.
struct Link {
    QString table;
    QString field; // link field
    qint64 key;
};

// The number of entries in the grid. The walks compare it beside the stored paths, because a row
// may reach the table without the grid being refreshed.
int rows(frmMediaArchiv& w)
{
    return w.dbgrdUebersicht->RowCount();
}

// Tests only two commands because both walks use it, and the browser button is hidden in video
// archives.
bool entryCommandsEnabled(frmMediaArchiv& w)
{
    return w.cmdAnsicht->isEnabled() && w.cmdLoeschen->isEnabled();
}

// Every caption fits its control, and every control lies inside the window.
void captionsFit(frmMediaArchiv& w)
{
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        // isVisibleTo leaves out controls a variant hides, such as the scanner button for videos;
        // their size does not matter. A failed check returns from this helper only, so the walk
        // goes on, but the test still counts as failed.
        if (b->isVisibleTo(&w))
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
    }
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (l->isVisibleTo(&w) && !l->text().isEmpty())
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->objectName()));
    }
    // Direct children only: geometry() is relative to the parent, so that of a deeper widget
    // cannot be compared with the window's own rectangle.
    for (QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c->isVisibleTo(&w))
            QVERIFY2(w.rect().contains(c->geometry()), qPrintable(c->objectName()));
    }
}

// Runs inside an archive window that is open and still empty. Every step builds on the rows the
// one before left behind, so the order matters: add two, add a third, view, browse, comment on the
// third, remove the first. The callers then check the browser values that the browsing step has
// set.
void walkPictures(ArchiveFixture& fx, frmMediaArchiv& w, const Link& link)
{
    captionsFit(w);
    const QString a = fx.picture(QStringLiteral("a.png"), QSize(40, 30), Qt::red);
    // The blank in the name shows that paths with spaces survive the dialog and the database.
    const QString b = fx.picture(QStringLiteral("b b.png"), QSize(60, 20), Qt::green);
    const QString c = fx.picture(QStringLiteral("c.png"), QSize(30, 60), Qt::blue);
    // Twelve bytes that only look like a sound file. That is enough, because the test compares the
    // path passed to the player.
    const QString wav = fx.file(QStringLiteral("kommentar.wav"), QByteArray("RIFF....WAVE"));
    // Reads the table again at each call, so the comparisons see what is stored at that moment and
    // not what the window shows.
    auto stored = [&] { return fx.paths(link.table, QStringLiteral("PfadZumBild"), link.field, link.key); };

    QCOMPARE(rows(w), 0);
    QVERIFY(!w.cmdAnsicht->isEnabled());
    QVERIFY(!w.cmdBrowser->isEnabled());
    QVERIFY(!w.cmdWaveZuBild->isEnabled());

    // Two files chosen in the dialog: two rows, the last one shown.
    fx.dialogs().chooseFiles({a, b}).answerMsgBox(Msg::OK);
    // One click adds both files and reports them in one message, which is why a single OK was
    // queued.
    click(w.cmdVonPlatte);
    QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Es wurde(n) 2 Bild(er) zugefügt."));
    QCOMPARE(stored(), (QStringList{a, b}));
    QCOMPARE(rows(w), 2);
    QVERIFY(entryCommandsEnabled(w));
    QVERIFY(!w.Lead1->picture().isNull());
    // Rows count from 0, so 1 is the second file. The newest entry becoming the current one is
    // what the viewing step below relies on.
    QCOMPARE(w.dbgrdUebersicht->currentIndex().row(), 1);

    // One dropped on the window.
    fx.dialogs().answerMsgBox(Msg::OK);
    dropFiles(&w, {c});
    QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Es wurde(n) 1 Bild(er) zugefügt."));
    // The dropped file follows the chosen ones, so the stored order is the order of adding.
    QCOMPARE(stored(), (QStringList{a, b, c}));
    QCOMPARE(rows(w), 3);

    // View the current (last) one.
    fx.dialogs().handleForm(QStringLiteral("frmLeadEdit"), [&](QWidget& viewer) {
        // The third picture was added last and is current, so the viewer has to open with its
        // path. The handler then closes the viewer to let the click below return.
        QCOMPARE(findControl<QLineEdit>(&viewer, QStringLiteral("txtPfadZumBild"))->text(), c);
        click(findControl<QPushButton>(&viewer, QStringLiteral("cmdExit")));
    });
    click(w.cmdAnsicht);
    // Read after the viewer has closed: the path passed to it is still there, and the sound is
    // empty because no entry has a comment yet.
    QCOMPARE(basConstants::gsPictureFile, c);
    QCOMPARE(basConstants::gsWaveFile, QString());

    // Browse them and run the slide show from the browser.
    fx.dialogs().handleForm(QStringLiteral("frmBrowser"), [&](QWidget& form) {
        auto* browser = dynamic_cast<media::frmBrowser*>(&form);
        QVERIFY(browser);
        // The browser gets its own list, so its count is compared with the three rows stored, not
        // only with the grid.
        QCOMPARE(browser->EntryCount(), 3);
        // The handler for the slide show is set from within the browser's handler, before the
        // button there is clicked. The two forms are open one inside the other: the show ends
        // first, then the browser is closed.
        fx.dialogs().handleForm(QStringLiteral("frmPicturePresentation"), [&](QWidget& show) {
            QVERIFY(fx.slideTimer());
            // The step is triggered by hand, so the show moves on without waiting for real time;
            // Escape then ends it.
            fx.slideTimer()->tick();
            pressKey(&show, Qt::Key_Escape);
        });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdPicturePresentation")));
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
    });
    click(w.cmdBrowser);
    // The parent key is passed on as text, hence the conversion of the number. The next line makes
    // sure that browsing has changed no row.
    QCOMPARE(basConstants::gsArchiveParentID, QString::number(link.key));
    QCOMPARE(stored(), (QStringList{a, b, c}));

    // A voice comment for the current entry.
    QVERIFY(w.cmdWaveZuBild->isEnabled());
    // The entry can take a comment but has none, so there is nothing to play yet.
    QVERIFY(!w.cmdPlayWave->isEnabled());
    // Selects the third entry outright, so the step does not depend on what is current after the
    // browser has closed.
    clickCell(w.dbgrdUebersicht, 2);
    fx.dialogs().chooseFile(wav);
    click(w.cmdWaveZuBild);
    // The sound belongs to the selected entry alone; the other two stay empty.
    QCOMPARE(fx.waves(link.table, link.field, link.key), (QStringList{QString(), QString(), wav}));
    QCOMPARE(w.lblPfadZurWav->text(), wav);
    QVERIFY(w.cmdPlayWave->isEnabled());
    click(w.cmdPlayWave);
    // Compares the recorded call and not any audio: the player must get exactly the path that was
    // stored.
    QCOMPARE(fx.sound().calls.last().path, wav);

    // Remove the first entry: the files stay on disk.
    clickCell(w.dbgrdUebersicht, 0);
    fx.dialogs().answerMsgBox(Msg::Yes);
    click(w.cmdLoeschen);
    // The question ends with the path of the entry, so it shows which one is about to go. It is
    // also the last dialog shown: a successful removal brings up no further message.
    QVERIFY(fx.dialogs().shown().last().text.endsWith(QStringLiteral(" ? \r") + a));
    QCOMPARE(stored(), (QStringList{b, c}));
    QCOMPARE(rows(w), 2);
    // Removing an entry deletes the link in the table, not the user's picture or sound.
    QVERIFY(QFileInfo::exists(a));
    QVERIFY(QFileInfo::exists(wav));
}

// The counterpart of walkPictures for an open, empty video archive. Steps again build on each
// other: after two videos are added the second is current, and playing and commenting both act on
// it without a new selection.
void walkVideos(ArchiveFixture& fx, frmMediaArchiv& w, const Link& link)
{
    captionsFit(w);
    // The content is no real video and the second file is even empty, yet both are added. Unlike
    // pictures, videos are not refused for what is in them. The sizes serve the size label: 512
    // bytes and 0 bytes.
    const QString v1 = fx.file(QStringLiteral("urlaub.avi"), QByteArray(512, 'v'));
    const QString v2 = fx.file(QStringLiteral("leer.mpg"), QByteArray());
    const QString wav = fx.file(QStringLiteral("ton.wav"), QByteArray("RIFF....WAVE"));
    auto stored = [&] { return fx.paths(link.table, QStringLiteral("PfadZumVideo"), link.field, link.key); };

    // These two buttons make sense for pictures only. Here they have to be hidden, not just
    // switched off.
    QVERIFY(!w.cmdBildVomScanner->isVisible());
    QVERIFY(!w.cmdBrowser->isVisible());
    QVERIFY(!w.cmdAnsicht->isEnabled());

    fx.dialogs().chooseFile(v1);
    // No OK was queued: adding a video succeeds without a message, where pictures report a count.
    click(w.cmdVonPlatte);
    QCOMPARE(stored(), QStringList{v1});
    QVERIFY(entryCommandsEnabled(w));
    // 512 / 1024 = 0.5, written with a decimal comma. The date is only checked for being there,
    // since it changes with each run.
    QCOMPARE(w.lblFileAttrib->text(), QStringLiteral("0,5 Kb"));
    QVERIFY(!w.lblFileDate->text().isEmpty());

    dropFiles(&w, {v2});
    QCOMPARE(stored(), (QStringList{v1, v2}));
    // The label has moved on to the empty file, which shows that the dropped video is now the
    // current one.
    QCOMPARE(w.lblFileAttrib->text(), QStringLiteral("0,0 Kb"));

    // The same file again is refused, and the user told.
    fx.dialogs().chooseFile(v1).answerMsgBox(Msg::OK);
    // This time a message does come, so an OK was queued with the file. The stored list below
    // stays at two.
    click(w.cmdVonPlatte);
    QVERIFY(fx.dialogs().shown().last().text.startsWith(QStringLiteral("Dieses Video ist diesem Eintrag bereits zugeordnet")));
    QCOMPARE(stored(), (QStringList{v1, v2}));

    // Play the current one with the desktop's player.
    fx.shell().calls.clear();
    // The refused duplicate must not have changed the selection: the call below has to name the
    // second video, not the first.
    click(w.cmdAnsicht);
    QCOMPARE(fx.shell().calls.size(), 1);
    QCOMPARE(fx.shell().calls.first().kind, ShellCall::Open);
    // Both sides are compared as absolute paths, so the way the target is written does not matter.
    QCOMPARE(QFileInfo(fx.shell().calls.first().target).absoluteFilePath(), v2);

    fx.dialogs().chooseFile(wav);
    click(w.cmdWaveZuBild);
    // The comment went to the second, still current entry; the first stays without one.
    QCOMPARE(fx.waves(link.table, link.field, link.key), (QStringList{QString(), wav}));
    QVERIFY(w.cmdPlayWave->isEnabled());

    clickCell(w.dbgrdUebersicht, 0);
    fx.dialogs().answerMsgBox(Msg::Yes);
    click(w.cmdLoeschen);
    // The first entry is gone from the table while its file stays on disk, as with pictures.
    QCOMPARE(stored(), QStringList{v2});
    QVERIFY(QFileInfo::exists(v1));
}

// The header boxes differ between variants, for example txtLand or txtAutor, so they are looked up
// by object name.
QString boxText(frmMediaArchiv& w, const char* name)
{
    return findControl<QLineEdit>(&w, QString::fromLatin1(name))->text();
}

} // namespace

void TestArchiveVariants::tripPictures()
{
    ArchiveFixture fx;
    const qint64 trip = fx.addTrip(QStringLiteral("Rom"), QStringLiteral("Italien"));
    QWidget* form = fx.openModule(QStringLiteral("frmReise"));
    fx.inArchive(form, QStringLiteral("cmdBildarchiv"), QStringLiteral("frmReiseBildArchiv"), [&](frmMediaArchiv& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Reisearchiv"));
        QCOMPARE(boxText(w, "txtTitel"), QStringLiteral("Rom"));
        QCOMPARE(boxText(w, "txtZiel"), QStringLiteral("Italien"));
        // The header is checked before the walk, the browser values after it, because they are set
        // when the walk clicks the browser button.
        walkPictures(fx, w, {QStringLiteral("tblReiseBildArchiv"), QStringLiteral("ReiseZielID"), trip});
        QCOMPARE(basConstants::gsBrowserCaption, QStringLiteral("Reisearchiv - Browser"));
        QCOMPARE(basConstants::gsBrowserTitle, QStringLiteral("Rom"));
    });
}

void TestArchiveVariants::tripVideos()
{
    ArchiveFixture fx;
    const qint64 trip = fx.addTrip(QStringLiteral("Rom"), QStringLiteral("Italien"));
    QWidget* form = fx.openModule(QStringLiteral("frmReise"));
    fx.inArchive(form, QStringLiteral("cmdVideoArchiv"), QStringLiteral("frmReiseVideoArchiv"), [&](frmMediaArchiv& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Videoarchiv"));
        QCOMPARE(boxText(w, "txtZiel"), QStringLiteral("Italien"));
        // The same walk as for the other video archives; only table, link column and key tell it
        // where to look.
        walkVideos(fx, w, {QStringLiteral("tblReiseVideoArchiv"), QStringLiteral("ReiseZielID"), trip});
    });
}

void TestArchiveVariants::travelCostPictures()
{
    ArchiveFixture fx;
    const qint64 trip = fx.addTravel(QStringLiteral("Messe Köln"), QStringLiteral("Köln"));
    QWidget* form = fx.openModule(QStringLiteral("frmTravelCost"));
    fx.inArchive(form, QStringLiteral("cmdBildarchiv"), QStringLiteral("frmTravelCostBildArchiv"), [&](frmMediaArchiv& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Reisekosten"));
        QCOMPARE(boxText(w, "txtTitel"), QStringLiteral("Messe Köln"));
        QCOMPARE(boxText(w, "txtZiel"), QStringLiteral("Köln"));
        // The key is a variant value, so it is turned into a number before it is compared.
        QCOMPARE(basConstants::gvMediaParentID.toLongLong(), trip);
        // Has to come before the walk, whose clicks and dialogs move the focus. The add button is
        // the natural start in an empty archive.
        QCOMPARE(QApplication::focusWidget(), w.cmdVonPlatte);
        walkPictures(fx, w, {QStringLiteral("tblParentBildArchivTravelCost"), QStringLiteral("ParentID"), trip});
        // The browser's second line is a label and a value: here the destination, in
        // driveBookPictures the two dates.
        QCOMPARE(basConstants::gsBrowserSubLabel, QStringLiteral("Reiseziel"));
        QCOMPARE(basConstants::gsBrowserSubTitle, QStringLiteral("Köln"));
    });
    // The header values are emptied once the window has closed.
    QCOMPARE(basConstants::gsMediaTitle, QString());
    // Not everything is emptied: the name of the list query is still set after the window has
    // closed.
    QCOMPARE(basConstants::gvPictureArchiveQuery.toString(),
             QStringLiteral("qryParentBildArchivTravelCost_ParentIDParam"));
}

void TestArchiveVariants::travelCostVideos()
{
    ArchiveFixture fx;
    const qint64 trip = fx.addTravel(QStringLiteral("Messe Köln"), QStringLiteral("Köln"));
    QWidget* form = fx.openModule(QStringLiteral("frmTravelCost"));
    fx.inArchive(form, QStringLiteral("cmdVideoArchiv"), QStringLiteral("frmTravelCostVideoArchiv"), [&](frmMediaArchiv& w) {
        QCOMPARE(boxText(w, "txtTitel"), QStringLiteral("Messe Köln"));
        QCOMPARE(boxText(w, "txtZiel"), QStringLiteral("Köln"));
        // Travel expenses link through ParentID in a table of their own, so a wrong table would
        // show up as an empty stored list.
        walkVideos(fx, w, {QStringLiteral("tblParentVideoArchivTravelCost"), QStringLiteral("ParentID"), trip});
    });
    // The travel expenses' video hand-over stays until the next opening.
    QVERIFY(basConstants::gvVideoTitleControl);
}

void TestArchiveVariants::driveBookPictures()
{
    ArchiveFixture fx;
    // The dates go in as ISO text, year first, and have to appear as day.month.year in the window:
    // 2024-05-02 becomes 02.05.2024.
    const qint64 drive = fx.addDrive(QStringLiteral("Hamburg"), QStringLiteral("2024-05-02"), QStringLiteral("2024-05-03"));
    QWidget* form = fx.openModule(QStringLiteral("frmDriveBook"));
    fx.inArchive(form, QStringLiteral("cmdBildarchiv"), QStringLiteral("frmDriveBookBildArchiv"), [&](frmMediaArchiv& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Fahrtenbuch"));
        QCOMPARE(boxText(w, "txtZiel"), QStringLiteral("Hamburg"));
        // The drive book puts its dates into the general header boxes: the start in txtTitel and
        // the end in txtLand.
        QCOMPARE(boxText(w, "txtTitel"), QStringLiteral("02.05.2024"));
        QCOMPARE(boxText(w, "txtLand"), QStringLiteral("03.05.2024"));
        walkPictures(fx, w, {QStringLiteral("tblParentBildArchivDriveBook"), QStringLiteral("ParentID"), drive});
        QCOMPARE(basConstants::gsBrowserSubLabel, QStringLiteral("Von - Bis"));
        // Both dates in one line, in the same format as the boxes and joined in the order start,
        // end.
        QCOMPARE(basConstants::gsBrowserSubTitle, QStringLiteral("02.05.2024 - 03.05.2024"));
    });
    QCOMPARE(basConstants::gsMediaDestination, QString());
}

void TestArchiveVariants::driveBookVideos()
{
    ArchiveFixture fx;
    const qint64 drive = fx.addDrive(QStringLiteral("Hamburg"), QStringLiteral("2024-05-02"), QStringLiteral("2024-05-03"));
    QWidget* form = fx.openModule(QStringLiteral("frmDriveBook"));
    fx.inArchive(form, QStringLiteral("cmdVideoArchiv"), QStringLiteral("frmDriveBookVideoArchiv"), [&](frmMediaArchiv& w) {
        QCOMPARE(boxText(w, "txtLand"), QStringLiteral("03.05.2024"));
        walkVideos(fx, w, {QStringLiteral("tblParentVideoArchivDriveBook"), QStringLiteral("ParentID"), drive});
    });
    // The drive book leaves no title control behind after closing, in contrast to
    // travelCostVideos.
    QVERIFY(!basConstants::gvVideoTitleControl);
}

void TestArchiveVariants::addressPictures()
{
    ArchiveFixture fx;
    const qint64 address = fx.addAddress(QStringLiteral("Berger"), QStringLiteral("Anna"));
    QWidget* form = fx.openModule(QStringLiteral("frmAddress"));
    fx.inArchive(form, QStringLiteral("cmdBildarchiv"), QStringLiteral("frmAdressBildArchiv"), [&](frmMediaArchiv& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Adress - Bildarchiv"));
        QCOMPARE(boxText(w, "txtTitel"), QStringLiteral("Berger"));
        QCOMPARE(boxText(w, "txtZiel"), QStringLiteral("Anna"));
        walkPictures(fx, w, {QStringLiteral("tblAdressBilder"), QStringLiteral("AdressID"), address});
        // The browser title comes from the value shown in txtZiel, not from txtTitel as for trips.
        QCOMPARE(basConstants::gsBrowserTitle, QStringLiteral("Anna"));
    });
}

void TestArchiveVariants::literaturePictures()
{
    ArchiveFixture fx;
    const qint64 title = fx.addTitle(QStringLiteral("Der Zauberberg"), QStringLiteral("Thomas Mann"));
    // No button name is passed here: the literature form comes straight from the fixture, with a
    // form of inArchive that needs only the archive's name.
    fx.inArchive(fx.literature(), QStringLiteral("frmLiteraturBildArchiv"), [&](frmMediaArchiv& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Literatur - Bildarchiv"));
        QCOMPARE(boxText(w, "txtAutor"), QStringLiteral("Thomas Mann"));
        walkPictures(fx, w, {QStringLiteral("tblLiteraturBildArchiv"), QStringLiteral("LitID"), title});
        QCOMPARE(basConstants::gsBrowserCaption, QStringLiteral("Literaturarchiv - Browser"));
    });
}

void TestArchiveVariants::literatureVideos()
{
    ArchiveFixture fx;
    const qint64 title = fx.addTitle(QStringLiteral("Der Zauberberg"), QStringLiteral("Thomas Mann"));
    // The spelling frmLiteratutVideoArchiv is the name the window is expected under; correcting it
    // in this place alone would make the test miss the window.
    fx.inArchive(fx.literature(), QStringLiteral("frmLiteratutVideoArchiv"), [&](frmMediaArchiv& w) {
        QCOMPARE(boxText(w, "txtTitel"), QStringLiteral("Der Zauberberg"));
        walkVideos(fx, w, {QStringLiteral("tblLiteraturVideoArchiv"), QStringLiteral("LitID"), title});
    });
}

// The browser opened from an archive of 1,000 pictures lists them all.
void TestArchiveVariants::browserOverThousandPictures()
{
    ArchiveFixture fx;
    const qint64 trip = fx.addTrip(QStringLiteral("Rom"), QStringLiteral("Italien"));
    const QString a = fx.picture(QStringLiteral("a.png"));
    // The recursive query counts from 1 to 1000 and inserts one row for each number. All rows
    // point to the same file, so a single picture on disk is enough. Inserting directly also
    // avoids a thousand passes through the dialog.
    fx.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                           "INSERT INTO tblReiseBildArchiv (ReiseZielID, PfadZumBild) SELECT %1, %2 FROM n")
                .arg(trip)
                .arg(QStringLiteral("'") + a + QStringLiteral("'")));
    QWidget* form = fx.openModule(QStringLiteral("frmReise"));
    fx.inArchive(form, QStringLiteral("cmdBildarchiv"), QStringLiteral("frmReiseBildArchiv"), [&](frmMediaArchiv& w) {
        QCOMPARE(rows(w), 1000);
        fx.dialogs().handleForm(QStringLiteral("frmBrowser"), [&](QWidget& form) {
            auto* browser = dynamic_cast<media::frmBrowser*>(&form);
            // Counts entries, not pictures drawn. The next check asks only that some thumbnails
            // are shown, as their number depends on the room in the window.
            QCOMPARE(browser->EntryCount(), 1000);
            QVERIFY(!browser->ShownThumbnails().isEmpty());
            click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
        });
        click(w.cmdBrowser);
    });
}
