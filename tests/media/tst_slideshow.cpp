/*
 * Checks the slide show as it is started from the picture browser: advancing, ending, delays,
 * sounds, placement and transitions. Options are stored first, because the browser reads them on
 * opening; runShow then opens the browser, starts the show from it and closes both. Closing the
 * browser stores all its options again, so a test that runs several shows must set its next option
 * between the runs. Time is driven by ticks on the fixture's timer, except in realTimerAdvances.
 * The transition test opens no window and measures painted pixels instead.
 */
#include "tst_media.h"

#include "MediaFixture.h"

#include "media/MediaForms.h"
#include "media/SlideCanvas.h"
#include "media/SlideTransitions.h"
#include "media/frmBrowser.h"
#include "media/frmPicturePresentation.h"

#include "services/settings/basConstants.h"

#include "platform/imaging/PictureDecode.h"
#include "platform/settings/Settings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

using media::frmPicturePresentation;

namespace {

// Must be called while no browser is open: a browser already open would not see the value and
// would overwrite it on closing.
void storeOption(const char* key, const QString& value)
{
    settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("DiaShow"), QString::fromLatin1(key), value);
}

// Opens the browser, starts the show, runs the action on it; the browser
// closes afterwards. Returns whether the show had ended by then.
bool runShow(MediaFixture& fx, const std::function<void(frmPicturePresentation&)>& action,
             const std::function<void(media::frmBrowser&)>& afterShow = {})
{
    // Stays false if the show never comes up, so a test that expects the end fails then too.
    bool ended = false;
    fx.dialogs().handleForm(QStringLiteral("frmBrowser"), [&](QWidget& form) {
        auto* browser = dynamic_cast<media::frmBrowser*>(&form);
        // Nested because the show opens out of the browser: its handler must be ready before the
        // click on cmdPicturePresentation below.
        fx.dialogs().handleForm(QStringLiteral("frmPicturePresentation"), [&](QWidget& show) {
            auto* presentation = dynamic_cast<frmPicturePresentation*>(&show);
            QVERIFY(presentation);
            action(*presentation);
            // Read before Escape is pressed, so the result tells whether the action itself ended
            // the show. The Escape then only lets the click that started the show return.
            ended = !show.isVisible();
            if (!ended)
                pressKey(&show, Qt::Key_Escape);
        });
        // Comes back when the show has closed. afterShow therefore sees the browser still open,
        // with what the show wrote back into its fields.
        click(findControl<QPushButton>(&form, QStringLiteral("cmdPicturePresentation")));
        if (afterShow)
            afterShow(*browser);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
    });
    media::ShowPictureBrowser(fx.browser);
    return ended;
}

// The widths differ (40, 60, 80), so the size of the picture on show tells which one it is.
QStringList three(MediaFixture& fx)
{
    return {fx.picture(QStringLiteral("1.png"), QSize(40, 30), Qt::red),
            fx.picture(QStringLiteral("2.png"), QSize(60, 30), Qt::green),
            fx.picture(QStringLiteral("3.png"), QSize(80, 30), Qt::blue)};
}

void clickPicture(frmPicturePresentation& show)
{
    click(show.imgPresentation);
}

} // namespace

void SlideShowTest::manualAdvanceEndsAfterLast()
{
    MediaFixture fx;
    const QStringList paths = three(fx);
    fx.handOver(paths);
    const bool ended = runShow(fx, [&](frmPicturePresentation& show) {
        QCOMPARE(show.windowTitle(), QStringLiteral("Presentation"));
        // The first picture is up before any click, so three pictures need two steps to reach the
        // last and a third to end.
        QCOMPARE(show.ShownPicture(), paths[0]);
        // An interval of 0 means no timer: the delay is "(manual)" unless an option says
        // otherwise.
        QCOMPARE(show.TimerInterval(), 0);
        clickPicture(show);
        QCOMPARE(show.ShownPicture(), paths[1]);
        pressKey(&show, Qt::Key_Return); // Enter is "Next" too
        QCOMPARE(show.ShownPicture(), paths[2]);
        QVERIFY(show.isVisible());
        clickPicture(show);
    });
    QVERIFY(ended);
}

void SlideShowTest::unreadablePictureKeepsPrevious()
{
    MediaFixture fx;
    const QStringList paths = three(fx);
    const QString wave = fx.file(QStringLiteral("k.wav"), "RIFF");
    const QString gone = fx.programFolder() + QStringLiteral("/weg.jpg");
    // Sounds go with the pictures by position, so the wave belongs to the missing file.
    fx.handOver({paths[0], gone, paths[2]}, {QString(), wave, QString()});
    // The browser's thumbnail of it fails too, whenever its decoder gets there.
    fx.allowSkippedError(imaging::FileNotFound, QStringLiteral("media::frmBrowser::pictureReady"));
    // Allowed above means the error may come; here it has to come, since the show is bound to
    // reach the missing file.
    fx.expectSkippedError(imaging::FileNotFound, QStringLiteral("media::frmPicturePresentation::Timer1_Timer"));
    runShow(fx, [&](frmPicturePresentation& show) {
        clickPicture(show);
        QCOMPARE(show.ShownPicture(), paths[0]);
        // Checks the picture itself, not only its path: 40 x 30 is the first one.
        QCOMPARE(show.imgPresentation->picture().size(), QSize(40, 30));
        // The unreadable slide counts as shown although the picture did not change, which lets the
        // next click go on to the third.
        QCOMPARE(show.SlidesShown(), 2);
        clickPicture(show);
        QCOMPARE(show.ShownPicture(), paths[2]);
    });
    // The missing picture's sound plays all the same.
    QCOMPARE(fx.sound().calls.size(), 1);
    QCOMPARE(fx.sound().calls[0].path, wave);
}

void SlideShowTest::emptySourceEndsEvenEndless()
{
    MediaFixture fx;
    fx.handOver({});
    // Without pictures an endless show never reaches a last one, so the empty list has to end it
    // by itself.
    storeOption("chkRepeatPresentation", QStringLiteral("1"));
    fx.dialogs().handleForm(QStringLiteral("frmBrowser"), [&](QWidget& form) {
        // No pictures: the show finds nothing.
        fx.dialogs().handleForm(QStringLiteral("frmPicturePresentation"), [](QWidget& show) {
            QFAIL(qPrintable(QStringLiteral("the show stayed open: ") + show.objectName()));
        });
        click(findControl<QPushButton>(&form, QStringLiteral("cmdPicturePresentation")));
        QCOMPARE(fx.dialogs().pending(), 0);
        fx.dialogs().clear();
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
    });
    media::ShowPictureBrowser(fx.browser);
}

void SlideShowTest::endlessLoopsWithoutBlank()
{
    MediaFixture fx;
    const QStringList paths = three(fx);
    fx.handOver(paths);
    storeOption("chkRepeatPresentation", QStringLiteral("1"));
    storeOption("cboDelay", QStringLiteral("5 "));
    const bool ended = runShow(fx, [&](frmPicturePresentation& show) {
        QCOMPARE(show.TimerInterval(), 5000);
        fx.slideTimer()->tick();
        fx.slideTimer()->tick();
        QCOMPARE(show.ShownPicture(), paths[2]);
        fx.slideTimer()->tick();
        QCOMPARE(show.ShownPicture(), paths[0]);
        // Three slides and the first one again make 4. A blank slide between the rounds would
        // raise the count and shift the pictures by one tick.
        QCOMPARE(show.SlidesShown(), 4);
        fx.slideTimer()->tick();
        QCOMPARE(show.ShownPicture(), paths[1]);
        QVERIFY(show.isVisible());
    });
    // Still open after a full round; runShow closed it with Escape.
    QVERIFY(!ended); // only Esc ends it
}

void SlideShowTest::escAndRightButtonEnd()
{
    MediaFixture fx;
    fx.handOver(three(fx));
    QVERIFY(runShow(fx, [&](frmPicturePresentation& show) { pressKey(&show, Qt::Key_Escape); }));
    QVERIFY(runShow(fx, [&](frmPicturePresentation& show) {
        QTest::mouseClick(show.imgPresentation, Qt::RightButton);
    }));
    // Without "endlos" the timer ends it one interval after the last picture.
    storeOption("cboDelay", QStringLiteral("2 "));
    QVERIFY(runShow(fx, [&](frmPicturePresentation& show) {
        // The first tick shows the second picture, the next the third, and the last one ends the
        // show.
        for (int i = 0; i < 3; ++i)
            fx.slideTimer()->tick();
    }));
}

void SlideShowTest::delayTexts_data()
{
    QTest::addColumn<QString>("delay");
    QTest::addColumn<int>("interval");
    QTest::newRow("manual") << "(manual)" << 0;
    // The trailing blank of the list entries must not spoil the number; seconds become
    // milliseconds.
    QTest::newRow("list entry with blank") << "30 " << 30000;
    QTest::newRow("ten") << "10" << 10000;
    QTest::newRow("decimal point") << "1.5" << 1500;
    // Only the point is a decimal sign. The delay field lets a comma be typed, but reading stops
    // there and 2 seconds remain.
    QTest::newRow("decimal comma stops the number") << "2,5" << 2000;
    // Not cut down to the longest possible interval: 70 seconds give 0, so the show is advanced by
    // hand, as with text that holds no number.
    QTest::newRow("beyond the timer") << "70" << 0;
    QTest::newRow("negative") << "-3" << 0;
    QTest::newRow("no number") << "x" << 0;
    QTest::newRow("zero") << "0" << 0;
}

void SlideShowTest::delayTexts()
{
    QFETCH(QString, delay);
    MediaFixture fx;
    fx.handOver(three(fx));
    storeOption("cboDelay", delay);
    runShow(fx, [&](frmPicturePresentation& show) { QTEST(show.TimerInterval(), "interval"); });
}

void SlideShowTest::clampsWrittenBack()
{
    MediaFixture fx;
    fx.handOver(three(fx));
    // Both values lie above their limits, 999 for the delay and 255 for the gradient steps.
    storeOption("TransDelay", QStringLiteral("1500"));
    storeOption("TransGradientSteps", QStringLiteral("300"));
    // The action is empty, as starting the show is enough to correct the fields.
    runShow(fx, [](frmPicturePresentation&) {}, [](media::frmBrowser& b) {
        QCOMPARE(findControl<QLineEdit>(&b, QStringLiteral("TransDelay"))->text(), QStringLiteral("999"));
        QCOMPARE(findControl<QLineEdit>(&b, QStringLiteral("TransGradientSteps"))->text(), QStringLiteral("255"));
    });
    // The corrected value stood in the field when the browser closed, and so it was stored.
    QCOMPARE(settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("DiaShow"), QStringLiteral("TransDelay")),
             QStringLiteral("999"));

    // With the transition "kein" the delay is not looked at.
    storeOption("TransDelay", QStringLiteral("-20"));
    storeOption("TransGradientSteps", QStringLiteral("-4"));
    // Position 0 is "kein". The delay of -20 stays as it is, while the gradient steps are still
    // raised to 0.
    storeOption("TransStyleCB", QStringLiteral("0"));
    runShow(fx, [](frmPicturePresentation&) {}, [](media::frmBrowser& b) {
        QCOMPARE(findControl<QLineEdit>(&b, QStringLiteral("TransDelay"))->text(), QStringLiteral("-20"));
        QCOMPARE(findControl<QLineEdit>(&b, QStringLiteral("TransGradientSteps"))->text(), QStringLiteral("0"));
    });
}

void SlideShowTest::soundPlaysToTheEnd()
{
    MediaFixture fx;
    const QStringList paths = three(fx);
    const QString wave = fx.file(QStringLiteral("k.wav"), "RIFF");
    fx.handOver(paths, {wave, QString(), wave});
    runShow(fx, [&](frmPicturePresentation& show) {
        clickPicture(show);
        clickPicture(show);
    });
    // The first and third pictures have a sound and the second has none, so three slides make two
    // calls.
    QCOMPARE(fx.sound().calls.size(), 2);
    for (const SoundCall& call : fx.sound().calls) {
        QCOMPARE(call.path, wave);
        QVERIFY(!call.async); // the show waits for the sound
    }

    storeOption("chkWithSound", QStringLiteral("0"));
    // The list keeps growing over several shows and must be emptied before the next one is judged.
    fx.sound().calls.clear();
    runShow(fx, [&](frmPicturePresentation& show) { clickPicture(show); });
    QVERIFY(fx.sound().calls.isEmpty());
}

void SlideShowTest::placement()
{
    MediaFixture fx;
    const QString small = fx.picture(QStringLiteral("klein.png"), QSize(40, 20));
    const QString large = fx.picture(QStringLiteral("gross.png"), QSize(3000, 2500));
    fx.handOver({small, large});
    runShow(fx, [&](frmPicturePresentation& show) {
        const QRect screen(QPoint(0, 0), show.size());
        // Without chkStretch a picture keeps its own size and, if smaller than the show, stands in
        // the middle.
        QCOMPARE(show.imgPresentation->pictureRect().size(), QSize(40, 20));
        QCOMPARE(show.imgPresentation->pictureRect().topLeft(),
                 QPoint((screen.width() - 40) / 2, (screen.height() - 20) / 2));
        clickPicture(show);
        // Larger than the show: centring would give a negative corner and cut off the top left, so
        // the picture starts at 0, 0 and runs over the right and bottom edges.
        QCOMPARE(show.imgPresentation->pictureRect(), QRect(QPoint(0, 0), QSize(3000, 2500)));
    });
    storeOption("MaximizeImages", QStringLiteral("1"));
    runShow(fx, [&](frmPicturePresentation& show) {
        QCOMPARE(show.imgPresentation->pictureRect(), QRect(QPoint(0, 0), show.size()));
        // The picture has the size of the show itself, not just its frame: 40 x 20 is stretched
        // without keeping its proportions.
        QCOMPARE(show.imgPresentation->picture().size(), show.size());
    });
}

void SlideShowTest::transitionsCoverTheSlide()
{
    // Share of a 120 x 80 slide a reveal shows.
    const QRectF slide(0, 0, 120, 80);
    // Paints the slide through the reveal's clip and offset onto a transparent image and counts
    // the pixels touched. Of 120 * 80 = 9600 pixels, 4800 painted give 0.5.
    const auto shown = [&](const media::SlideReveal& reveal) {
        QImage image(slide.size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setClipPath(reveal.clip);
        p.fillRect(QRectF(slide).translated(reveal.offset), Qt::black);
        // Painting has to be finished before the pixels are read.
        p.end();
        int covered = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                covered += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        return double(covered) / (image.width() * image.height());
    };
    for (int position = 0; position < 114; ++position) {
        const media::SlideEffect effect = media::EffectFor(position);
        // At the end the whole slide must be covered; the margin lets fewer than 96 of the 9600
        // pixels be missing at the edges.
        QVERIFY2(shown(media::Reveal(effect, slide, 1.0)) > 0.99, qPrintable(QString::number(position)));
        if (effect.painter == media::SlidePainter::None)
            continue;
        const double half = shown(media::Reveal(effect, slide, 0.5));
        // The range is wide because effects need not uncover the slide evenly; halfway, a reveal
        // must only have begun and not be complete.
        QVERIFY2(half > 0.05 && half < 0.99, qPrintable(QStringLiteral("%1: %2").arg(position).arg(half)));
        // Catches an effect that jumps: at 2 percent of the way less than 35 percent may show.
        QVERIFY2(shown(media::Reveal(effect, slide, 0.02)) < 0.35, qPrintable(QString::number(position)));
    }
    // "kein" and "kein Bild" show the picture at once; all others animate.
    for (int position = 0; position < 114; ++position)
        QCOMPARE(media::EffectFor(position).painter == media::SlidePainter::None, position <= 1);
    // The positions a browser without stored options selects, 36 for the transition and 73 for the
    // effect, so a shifted list would show up here.
    QVERIFY(media::EffectFor(36).painter == media::SlidePainter::Blocks);
    QVERIFY(media::EffectFor(73).painter == media::SlidePainter::Clock);
}

void SlideShowTest::realTimerAdvances()
{
    MediaFixture fx;
    // Switched before the show opens, so that the show runs on the real timer from its first
    // slide.
    fx.useRealTimer();
    const QStringList paths = three(fx);
    fx.handOver(paths);
    storeOption("cboDelay", QStringLiteral("1 "));
    runShow(fx, [&](frmPicturePresentation& show) {
        QCOMPARE(show.TimerInterval(), 1000);
        // Keeps handling events and returns as soon as the second picture is up, after about one
        // second. The limit of 3000 ms leaves room for a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(show.ShownPicture(), paths[1], 3000);
    });
}
