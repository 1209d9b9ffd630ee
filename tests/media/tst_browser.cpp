/*
 * Drives the picture browser through its own controls, as a user would, and checks grid, marking,
 * titles, sound, scrolling and the hand-over to the viewer. A test first fills fx.browser through
 * handOver, then passes its checks to withBrowser, which runs them while the form is open and
 * closes it afterwards. Positions are given in twips, and thumbnails are decoded in the
 * background, so tests that look at the images call settleDecoding first.
 */
#include "tst_media.h"

#include "MediaFixture.h"
#include "ProgramDatabase.h"

#include "media/MediaForms.h"
#include "media/ThumbnailView.h"
#include "media/frmBrowser.h"
#include "media/frmLeadEdit.h"

#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/imaging/PictureDecode.h"
#include "platform/imaging/ThumbnailCache.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

using namespace basConstants;
using media::frmBrowser;

namespace {

// Opens the browser with fx.browser and runs the action on it. The handler has to be registered
// before the form is shown, because it does its work while the form is open. A failed check inside
// the action leaves only the action, so the form is still closed below.
void withBrowser(MediaFixture& fx, const std::function<void(frmBrowser&)>& action)
{
    fx.dialogs().handleForm(QStringLiteral("frmBrowser"), [&](QWidget& form) {
        auto* browser = dynamic_cast<frmBrowser*>(&form);
        QVERIFY(browser);
        action(*browser);
        // An action may have closed the form itself; then there is nothing left to click.
        if (form.isVisible())
            click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
    });
    media::ShowPictureBrowser(fx.browser);
}

// Writes n small PNGs, each one pixel wider than the one before. The hue moves on by 15 degrees
// and repeats after 24 pictures.
QStringList pictures(MediaFixture& fx, int n)
{
    QStringList paths;
    for (int i = 0; i < n; ++i)
        paths << fx.picture(QStringLiteral("bild%1.png").arg(i), QSize(30 + i, 20), QColor::fromHsv(i * 15 % 360, 200, 200));
    return paths;
}

// Clicks a part of the scroll bar as the mouse would.
void clickScrollBar(QScrollBar* bar, QStyle::SubControl part)
{
    // The style works out the parts of the bar from this option. initFrom copies only the general
    // widget state, so range, position and steps are filled in by hand; otherwise the rectangle
    // would not match the bar on screen.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
}

// The indexes of the entries on screen, in the order of their places, to compare a scrolled page
// in one go.
QList<int> shownEntries(const frmBrowser& b)
{
    QList<int> entries;
    for (const media::ThumbnailPlace& place : b.ShownThumbnails())
        entries << place.index;
    return entries;
}

} // namespace

void BrowserTest::minimumWindowGrid()
{
    MediaFixture fx;
    fx.handOver(pictures(fx, 8));
    fx.browser.title = QStringLiteral("Urlaub");
    MousePointer::Set(MousePointer::Hourglass); // as several openers do
    withBrowser(fx, [&](frmBrowser& b) {
        // The browser has to reset the pointer itself, as its opener left the hourglass on.
        QCOMPARE(MousePointer::Current(), MousePointer::Default);
        QCOMPARE(b.windowTitle(), QStringLiteral("Bildarchiv - Browser"));
        QCOMPARE(b.lblFormTitle->text(), QStringLiteral("Bildarchiv - Browser"));
        QCOMPARE(b.lblTitel1->text(), QStringLiteral("Titel"));
        QCOMPARE(b.txtTitel->text(), QStringLiteral("Urlaub"));
        QCOMPARE(b.lblTitel2->text(), QStringLiteral("Inhalt"));
        QCOMPARE(b.RowCount(), 2);
        QCOMPARE(b.ColumnCount(), 4);
        QList<int> lefts, tops;
        for (const media::ThumbnailPlace& place : b.ShownThumbnails()) {
            lefts << place.left;
            tops << place.top;
        }
        // Columns are 1600 twips apart: a thumbnail of 1500 and a gap of 100. The rows below
        // follow the same step.
        QCOMPARE(lefts, (QList<int>{800, 2400, 4000, 5600, 800, 2400, 4000, 5600}));
        QCOMPARE(tops, (QList<int>{400, 400, 400, 400, 2000, 2000, 2000, 2000}));
        // A line is one row of four. The page step is three rows although two are visible, and the
        // maximum is the number of pictures.
        QCOMPARE(b.scrVertScroll->pageStep(), 12);
        QCOMPARE(b.scrVertScroll->singleStep(), 4);
        QCOMPARE(b.scrVertScroll->maximum(), 8);
        // The button row stands centred below the area, without gaps.
        QCOMPARE(b.cmdEdit->x(), b.cmdPlayWav->geometry().right() + 1);
        // QRect::right() is the last pixel inside the button, so a neighbour without a gap begins
        // at right() + 1.
        QCOMPARE(b.cmdExit->x(), b.cmdZeigeMarkiertesBild->geometry().right() + 1);
        QVERIFY(b.cmdEdit->width() >= twips(1935));
        QVERIFY(b.cmdExit->geometry().bottom() < b.height());
        QVERIFY(b.fraImageFrame->geometry().bottom() < b.cmdEdit->y());
    });
}

void BrowserTest::thumbnailsDecodedAtShownSize()
{
    MediaFixture fx;
    const QStringList paths = pictures(fx, 3);
    fx.handOver(paths);
    withBrowser(fx, [&](frmBrowser& b) {
        // Without this wait the views could still be empty.
        settleDecoding([&] { b.Cache().waitForIdle(); });
        const QSize side(twips(1500), twips(1500));
        for (int i = 0; i < 3; ++i) {
            media::ThumbnailView* view = b.Thumbnail(i);
            QVERIFY(view);
            QVERIFY(view->hasPicture());
            QCOMPARE(view->size(), side);
            // The cache is asked with path and size together. The files are only about 30 by 20
            // pixels, yet the cached image has exactly the size of the view.
            QCOMPARE(b.Cache().cached(paths[i], side).size(), side);
        }
    });
}

void BrowserTest::markingAndTitles()
{
    MediaFixture fx;
    // The second picture has no titles and the third only the second one, which covers the cases
    // where a line keeps its text.
    fx.handOver(pictures(fx, 3), {}, {QStringLiteral("Strand"), QString(), QString()},
                {QStringLiteral("Sonne"), QString(), QStringLiteral("Regen")});
    withBrowser(fx, [&](frmBrowser& b) {
        QVERIFY(!b.IsMarked());
        click(b.Thumbnail(0));
        QVERIFY(b.IsMarked());
        QCOMPARE(b.txtTitel->text(), QStringLiteral("Strand"));
        QCOMPARE(b.txtTitel2->text(), QStringLiteral("Sonne"));
        const QRect thumb = b.Thumbnail(0)->geometry();
        // The mark is a frame around the thumbnail: it begins 35 twips further left and up and is
        // 65 twips wider.
        QCOMPARE(b.shpMark->geometry().topLeft(), thumb.topLeft() - QPoint(twips(35), twips(35)));
        QCOMPARE(b.shpMark->width(), twips(1500 + 65));
        click(b.Thumbnail(1)); // no titles: both lines keep their text
        QCOMPARE(b.txtTitel->text(), QStringLiteral("Strand"));
        QCOMPARE(b.txtTitel2->text(), QStringLiteral("Sonne"));
        click(b.Thumbnail(2));
        // The two lines are updated separately: the empty first title leaves "Strand" standing
        // while the second line changes.
        QCOMPARE(b.txtTitel->text(), QStringLiteral("Strand"));
        QCOMPARE(b.txtTitel2->text(), QStringLiteral("Regen"));
        QVERIFY(!b.cmdPlayWav->isEnabled());
    });
}

void BrowserTest::showWithoutMarkAsks()
{
    MediaFixture fx;
    QStringList paths = pictures(fx, 2);
    paths << QString(); // an entry without a picture path
    fx.handOver(paths);
    withBrowser(fx, [&](frmBrowser& b) {
        // The answers are queued in advance, because each of the three attempts below opens a
        // message box during the click.
        fx.dialogs().answerMsgBox(Msg::OK).answerMsgBox(Msg::OK).answerMsgBox(Msg::OK);
        click(b.cmdZeigeMarkiertesBild);
        click(b.cmdEdit);
        // Clicking an entry without a path marks nothing, so the next button still asks for a
        // picture.
        click(b.Thumbnail(2));
        click(b.cmdZeigeMarkiertesBild);
        const QList<ShownDialog>& shown = fx.dialogs().shown();
        // Entry 0 is the browser itself; the three messages follow at 1 to 3.
        QCOMPARE(shown.size(), 4);
        for (int i = 1; i < 4; ++i) {
            QCOMPARE(shown[i].text, QStringLiteral("Sie haben noch kein Bild bestimmt."));
            QCOMPARE(shown[i].icon, Msg::Information);
        }
    });
    // The edit button must not have started a program while no picture was marked.
    QVERIFY(fx.shell().calls.isEmpty());
}

void BrowserTest::doubleClickShowsInViewer()
{
    MediaFixture fx;
    const QStringList paths = pictures(fx, 3);
    const QString wave = fx.file(QStringLiteral("b.wav"), "RIFF");
    fx.handOver(paths, {QString(), wave, QString()});
    withBrowser(fx, [&](frmBrowser& b) {
        QString shownPath, shownWave;
        // Registered before the double click that opens the viewer. The texts are copied out here
        // because the handler closes the viewer before the comparisons run.
        fx.dialogs().handleForm(QStringLiteral("frmLeadEdit"), [&](QWidget& viewer) {
            shownPath = findControl<QLineEdit>(&viewer, QStringLiteral("txtPfadZumBild"))->text();
            shownWave = findControl<QLineEdit>(&viewer, QStringLiteral("txtPfadZurWav"))->text();
            click(findControl<QPushButton>(&viewer, QStringLiteral("cmdExit")));
        });
        // A double click: its first click marks the picture.
        click(b.Thumbnail(1));
        doubleClick(b.Thumbnail(1));
        QCOMPARE(shownPath, paths[1]);
        QCOMPARE(shownWave, wave);
        // Back from the viewer: the mark is gone, the grid the same, the
        // play button still has the last clicked picture's sound.
        QVERIFY(!b.IsMarked());
        QCOMPARE(shownEntries(b), (QList<int>{0, 1, 2}));
        QVERIFY(b.cmdPlayWav->isVisible());
        click(b.cmdPlayWav);
        QCOMPARE(fx.sound().calls.size(), 1);
        QCOMPARE(fx.sound().calls[0].path, wave);
    });
}

void BrowserTest::missingFileStillHandedToViewer()
{
    MediaFixture fx;
    // Only the path is made up; no file is written there.
    const QString gone = fx.programFolder() + QStringLiteral("/geloescht.jpg");
    fx.handOver({fx.picture(QStringLiteral("a.png")), gone});
    // The missing file's thumbnail, then the viewer opened on it.
    fx.expectSkippedError(imaging::FileNotFound, QStringLiteral("media::frmBrowser::pictureReady"));
    fx.expectSkippedError(imaging::FileNotFound, QStringLiteral("media::frmLeadEdit::ShowPictureWithFileInfo"));
    withBrowser(fx, [&](frmBrowser& b) {
        // Lets the decoding of the missing file fail now, so that the first expected error belongs
        // to the thumbnail and not to the viewer.
        settleDecoding([&] { b.Cache().waitForIdle(); });
        QVERIFY(b.Thumbnail(0)->hasPicture());
        QVERIFY(!b.Thumbnail(1)->hasPicture());
        click(b.Thumbnail(1));
        fx.dialogs().handleForm(QStringLiteral("frmLeadEdit"), [&](QWidget& viewer) {
            // The viewer shows a question mark in place of the path, while its request still
            // carries the path it was given.
            QCOMPARE(findControl<QLineEdit>(&viewer, QStringLiteral("txtPfadZumBild"))->text(), QStringLiteral("?"));
            QCOMPARE(dynamic_cast<media::frmLeadEdit&>(viewer).request().picture, gone);
            click(findControl<QPushButton>(&viewer, QStringLiteral("cmdExit")));
        });
        click(b.cmdZeigeMarkiertesBild);
    });
    QCOMPARE(fx.dialogs().shown().size(), 2); // browser and viewer, no message
}

void BrowserTest::soundControlsOnlyWithSound()
{
    MediaFixture fx;
    fx.handOver(pictures(fx, 2));
    withBrowser(fx, [&](frmBrowser& b) {
        // isHidden asks for the button's own state; !isVisible would also hold if merely a parent
        // were hidden.
        QVERIFY(b.cmdPlayWav->isHidden());
        QVERIFY(findControl<QCheckBox>(&b, QStringLiteral("chkWithSound"))->isHidden());
    });
    // One sound in the whole list is enough to bring the controls back.
    fx.handOver(pictures(fx, 2), {QString(), fx.file(QStringLiteral("x.wav"), "RIFF")});
    withBrowser(fx, [&](frmBrowser& b) {
        QVERIFY(b.cmdPlayWav->isVisible());
        // The button is there but stays disabled as long as no picture with a sound has been
        // clicked.
        QVERIFY(!b.cmdPlayWav->isEnabled());
        // The sound box belongs to the options and appears only once they are opened.
        click(findControl<QCheckBox>(&b, QStringLiteral("chkOptionen")));
        QVERIFY(findControl<QCheckBox>(&b, QStringLiteral("chkWithSound"))->isVisible());
    });
}

void BrowserTest::downArrowAndLastPage()
{
    MediaFixture fx;
    fx.handOver(pictures(fx, 3));
    withBrowser(fx, [&](frmBrowser& b) {
        // The maximum of 3 is smaller than a line step of 4, so the arrow moves the bar to its end
        // at 3. All three pictures fit on the page, and the grid must not move with it.
        QCOMPARE(b.scrVertScroll->maximum(), 3);
        clickScrollBar(b.scrVertScroll, QStyle::SC_ScrollBarAddLine);
        QCOMPARE(b.scrVertScroll->value(), 3);
        QCOMPARE(b.FirstShown(), 0);
        QCOMPARE(shownEntries(b), (QList<int>{0, 1, 2}));
    });

    fx.handOver(pictures(fx, 20));
    withBrowser(fx, [&](frmBrowser& b) {
        clickScrollBar(b.scrVertScroll, QStyle::SC_ScrollBarAddPage);
        // A page moves by the two visible rows, 2 * 4 = 8, and not by the bar's page step of 12;
        // the bar is set to match.
        QCOMPARE(b.FirstShown(), 8);
        QCOMPARE(b.scrVertScroll->value(), 8);
        clickScrollBar(b.scrVertScroll, QStyle::SC_ScrollBarAddLine);
        QCOMPARE(b.FirstShown(), 12);
        // Twenty pictures make five rows; starting at 12 the last two rows fill the page exactly.
        QCOMPARE(shownEntries(b), (QList<int>{12, 13, 14, 15, 16, 17, 18, 19}));
        clickScrollBar(b.scrVertScroll, QStyle::SC_ScrollBarSubLine);
        QCOMPARE(b.FirstShown(), 8);
        clickScrollBar(b.scrVertScroll, QStyle::SC_ScrollBarSubPage);
        QCOMPARE(b.FirstShown(), 0);
        QCOMPARE(b.scrVertScroll->value(), 0);
    });
}

void BrowserTest::widthChangeRebuildsSameGrid()
{
    MediaFixture fx;
    fx.handOver(pictures(fx, 12));
    withBrowser(fx, [&](frmBrowser& b) {
        const QList<media::ThumbnailPlace> before = b.ShownThumbnails();
        // Smaller thumbnails give more places, so more than the former eight of the twelve
        // pictures are shown.
        chooseItem(b.cboThumbWidth, QStringLiteral("400"));
        QVERIFY(b.ShownThumbnails().size() > before.size());
        QCOMPARE(b.Thumbnail(0)->width(), twips(400));
        // Going back must give the grid of the start again, with nothing left over from the narrow
        // one.
        chooseItem(b.cboThumbWidth, QStringLiteral("1500"));
        QCOMPARE(b.RowCount(), 2);
        QCOMPARE(b.ColumnCount(), 4);
        QCOMPARE(b.scrVertScroll->pageStep(), 12);
        QCOMPARE(b.ShownThumbnails().size(), before.size());
        chooseItem(b.cboThumbWidth, QStringLiteral("5000"));
        QVERIFY(b.ShownThumbnails().isEmpty()); // no row fits until the window grows
    });
}

void BrowserTest::queryMode()
{
    MediaFixture fx;
    QVERIFY(CopyProgramDatabase(fx.dbPath()));
    // The browser's query runs on the database this global names, so it has to point to the copy
    // before the form opens.
    gsDBPath = fx.dbPath();
    const QStringList paths = pictures(fx, 3);
    const QString wave = fx.file(QStringLiteral("q.wav"), "RIFF");
    {
        // The inner block ends the life of this handle before the browser opens the same file.
        db::Database database = db::OpenDatabase(gsDBPath);
        database.Execute(QStringLiteral("INSERT INTO tblAdress (AdressID, Nachname) VALUES (7, 'Huber')"));
        database.Execute(QStringLiteral("INSERT INTO tblAdress (AdressID, Nachname) VALUES (8, 'Maier')"));
        database.Execute(QStringLiteral("INSERT INTO tblAdressBilder (AdressID, PfadZumBild, PfadZurWav) VALUES (7, '%1', '%2')")
                             .arg(paths[0], wave));
        database.Execute(QStringLiteral("INSERT INTO tblAdressBilder (AdressID, PfadZumBild) VALUES (7, NULL)"));
        database.Execute(QStringLiteral("INSERT INTO tblAdressBilder (AdressID, PfadZumBild) VALUES (7, '%1')").arg(paths[2]));
        // The picture of another address, which the query must leave out.
        database.Execute(QStringLiteral("INSERT INTO tblAdressBilder (AdressID, PfadZumBild) VALUES (8, '%1')").arg(paths[1]));
    }
    // Empties the list and resets the request, so it has to come before query, parentId and title
    // are set.
    fx.handOver({});
    fx.browser.query = QStringLiteral("qryAdressUndBilder_ThisAdressID");
    fx.browser.parentId = QStringLiteral("7");
    fx.browser.title = QStringLiteral("Huber");
    withBrowser(fx, [&](frmBrowser& b) {
        // Three of the four rows belong to address 7, and the one with a NULL path counts as well.
        QCOMPARE(b.EntryCount(), 3);
        QVERIFY(b.cmdPlayWav->isVisible());
        click(b.Thumbnail(0));
        QCOMPARE(b.txtTitel->text(), QStringLiteral("Huber"));
        QCOMPARE(b.txtPathToWave->text(), wave);
        click(b.Thumbnail(1)); // the row without a path keeps its place
        // The click on the entry without a path also takes away the mark that the first click had
        // set.
        QVERIFY(!b.IsMarked());
        click(b.Thumbnail(2));
        QCOMPARE(b.txtPath->text(), paths[2]);
        // Unlike the titles, the sound path does not stay: an entry without a sound clears that of
        // the first one.
        QVERIFY(b.txtPathToWave->text().isEmpty());
    });
}

void BrowserTest::largeSetOpensAtOnce()
{
    MediaFixture fx;
    const QStringList few = pictures(fx, 10);
    QStringList many;
    // The 50000 entries share ten files, so the test measures the browser and not the writing of
    // pictures.
    for (int i = 0; i < 50000; ++i)
        many << few[i % few.size()];
    fx.handOver(many);
    QElapsedTimer clock;
    clock.start();
    withBrowser(fx, [&](frmBrowser& b) {
        // The clock was started before the form was opened, so this first check in the action
        // covers the whole opening.
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(b.EntryCount(), 50000);
        QCOMPARE(b.scrVertScroll->maximum(), 50000);
        // Only the visible places have a widget. One view per entry would mean 50000 of them.
        QCOMPARE(b.findChildren<media::ThumbnailView*>().size(), b.ShownThumbnails().size());
        clickScrollBar(b.scrVertScroll, QStyle::SC_ScrollBarAddPage);
        QCOMPARE(b.FirstShown(), 8);
        // Scrolling must not leave views of the previous page behind.
        QCOMPARE(b.findChildren<media::ThumbnailView*>().size(), b.ShownThumbnails().size());
    });
}
