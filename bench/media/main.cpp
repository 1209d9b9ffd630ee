// The thumbnail browser over a folder of large photos, and the slide show's
// next picture (offscreen). It writes the photos into a temporary folder
// first (3000 x 2000 JPEGs, each one different), then measures:
//   - opening the browser until the first page of thumbnails is painted,
//   - a page down with the scroll bar until that page is painted,
//   - the memory the program holds (resident, and its peak),
//   - the slide show's step to the next 4000 x 3000 picture.
//
//   bench_media [--pictures N] [--reps N] [--folder DIR]   (other arguments are ignored)

#include "common/BenchForm.h"
#include "common/BenchMain.h"
#include "common/Runs.h"

#include "media/SlideCanvas.h"
#include "media/SlideShowOptions.h"
#include "media/SlideTimer.h"
#include "media/MediaForms.h"
#include "media/ThumbnailView.h"
#include "media/archives/frmMediaArchiv.h"
#include "media/frmBrowser.h"
#include "media/frmPicturePresentation.h"

#include "launch/FormOpeners.h"
#include "modules/trips/TripsRegistration.h"

#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/schema/Schema.h"

#include "platform/imaging/PictureDecode.h"
#include "platform/imaging/ThumbnailCache.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <functional>
#include <cstdio>

namespace {

struct Options {
    int pictures = 5000;
    int reps = kDefaultReps;
    QString folder;
    bool writeOnly = false;
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--pictures"))
            o.pictures = qMax(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--folder"))
            o.folder = args[i + 1];
    }
    o.writeOnly = args.contains(QStringLiteral("--write-only"));
    o.reps = RepsFrom(args);
    return o;
}

// A photo-like picture: soft gradients, shapes and a little grain, so the
// files have a camera's size rather than a flat colour's.
QImage basePicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(90, 140, 210));
    sky.setColorAt(1, QColor(200, 180, 120));
    p.fillRect(image.rect(), sky);
    QRandomGenerator random(42);
    for (int i = 0; i < 400; ++i) {
        p.setBrush(QColor::fromHsv(int(random.bounded(360)), 120, 160 + int(random.bounded(80)), 160));
        p.setPen(Qt::NoPen);
        const int w = 20 + int(random.bounded(size.width() / 6));
        p.drawEllipse(int(random.bounded(size.width())), int(random.bounded(size.height())), w, w * 2 / 3);
    }
    p.end();
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int grain = int(random.bounded(17)) - 8;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + grain, 255), qBound(0, qGreen(c) + grain, 255),
                           qBound(0, qBlue(c) + grain, 255));
        }
    }
    return image;
}

QStringList pictureNames(const QString& folder, const QString& prefix, int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral("%1/%2%3.jpg").arg(folder, prefix).arg(i, 5, 10, QLatin1Char('0'));
    return paths;
}

// Writes count JPEGs of that size, each marked with its number; files that
// are there already are kept.
void writePictures(const QString& folder, const QString& prefix, int count, QSize size)
{
    const QImage base = basePicture(size);
    const QStringList paths = pictureNames(folder, prefix, count);
    std::atomic<int> failed = 0;
    QThreadPool pool;
    for (int i = 0; i < count; ++i) {
        if (QFile::exists(paths[i]))
            continue;
        pool.start([&, i] {
            QImage image = base;
            QPainter p(&image);
            p.fillRect(QRect(size.width() / 10, size.height() / 10, size.width() / 4, size.height() / 6),
                       QColor::fromHsv(i * 37 % 360, 200, 220));
            QFont font = p.font();
            font.setPixelSize(size.height() / 8);
            p.setFont(font);
            p.drawText(image.rect(), Qt::AlignCenter, QString::number(i));
            p.end();
            if (!image.save(paths[i], "JPEG", 85))
                ++failed;
        });
    }
    pool.waitForDone();
    if (failed > 0) {
        std::fprintf(stderr, "bench_media: %d pictures not written to %s\n", int(failed), qPrintable(folder));
        std::exit(1);
    }
}

qint64 statusKb(const char* key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // /proc files report no size: read them whole.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Lets events run until every shown thumbnail has its picture.
bool waitForPage(media::frmBrowser& browser, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        bool complete = !browser.ShownThumbnails().isEmpty();
        for (const media::ThumbnailPlace& place : browser.ShownThumbnails()) {
            const media::ThumbnailView* view = browser.Thumbnail(place.index);
            if (!view || !view->hasPicture()) {
                complete = false;
                break;
            }
        }
        if (complete)
            return true;
    }
    return false;
}

mediarequests::BrowserRequest handOver(const QStringList& paths)
{
    mediarequests::BrowserRequest request{.caption = QStringLiteral("Graphiken/Bilder auf PC")};
    for (const QString& path : paths)
        request.files.append({path, QString(), QString(), QString()});
    return request;
}

class StepTimer : public media::SlideTimer {
public:
    void setInterval(int msecs) override { m_interval = msecs; }
    int interval() const override { return m_interval; }
    int m_interval = 0;
};

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The browser opened from a trip's picture archive that holds the photos:
// from the click on "Browser..." until its first page is painted. The
// archive window and the browser are real modal windows; timers do what
// the user would.
void measureArchiveBrowser(const QStringList& photos, int reps)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("mdb"));
    const QString path = dir.filePath(QStringLiteral("mdb/vl8.mdb"));
    basConstants::gsDBPath = path;
    schema::CreateDatabaseFromSteps(path, schema::Steps::Load(QStringLiteral(VELUNDA_SCHEMA_DIR)));
    {
        db::Database d = db::OpenDatabase(path);
        db::Transaction t(d);
        d.Execute(QStringLiteral("INSERT INTO tblReiseziel (ReiseZielID, Titel, Reiseziel) VALUES (1, 'Rom', 'Italien')"));
        for (const QString& photo : photos)
            d.Execute(QStringLiteral("INSERT INTO tblReiseBildArchiv (ReiseZielID, PfadZumBild) VALUES (1, '%1')").arg(photo));
        t.commit();
        d.Close();
    }
    // In the main window's order: the media forms come last.
    trips::RegisterForms();
    media::RegisterForms();
    BenchMain main(path, QStringLiteral("VELUNDA - Reisearchiv"));
    main.datPando->setRecordSource(QStringLiteral("qryReiseziel"));
    main.datPando->Refresh();
    main.show();
    BenchForm trip = OpenModuleFormOn(modules::Area::Reise, main);

    std::vector<double> openMs;
    int rows = 0;
    bool failed = false;
    // Runs action once a visible top-level window of type T is up (polling,
    // as the modal windows open inside the event loop).
    const auto whenShown = []<class T>(std::function<void(T*)> action, std::function<bool(T*)> ready) {
        auto* poll = new QTimer;
        auto* clock = new QElapsedTimer;
        clock->start();
        QObject::connect(poll, &QTimer::timeout, [poll, clock, action, ready] {
            T* found = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* t = dynamic_cast<T*>(w); t && t->isVisible() && ready(t))
                    found = t;
            }
            if (!found && clock->elapsed() < 30000)
                return;
            poll->stop();
            poll->deleteLater();
            delete clock;
            action(found);
        });
        poll->start(5);
    };
    whenShown(std::function<void(media::frmMediaArchiv*)>([&](media::frmMediaArchiv* archive) {
        if (!archive) {
            failed = true;
            return;
        }
        rows = archive->dbgrdUebersicht->RowCount();
        for (int run = 0; run <= reps && !failed; ++run) {
            QElapsedTimer t;
            whenShown(std::function<void(media::frmBrowser*)>([&](media::frmBrowser* browser) {
                if (!browser || !waitForPage(*browser))
                    failed = true;
                else if (run > 0)
                    openMs.push_back(ElapsedMs(t));
                if (browser)
                    browser->cmdExit->click();
            }),
                      // its activation has filled it
                      std::function<bool(media::frmBrowser*)>([](media::frmBrowser* b) { return b->EntryCount() > 0; }));
            t.start();
            archive->cmdBrowser->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        archive->cmdExit->click();
    }),
              // its activation has filled the list
              std::function<bool(media::frmMediaArchiv*)>([](media::frmMediaArchiv* a) { return a->cmdBrowser->isEnabled(); }));
    basVelunda::OpenRecordWindow(trip.module(), QStringLiteral("frmReiseBildArchiv"));
    trip.close();
    if (failed) {
        std::fprintf(stderr, "bench_media: the archive's browser never showed its first page\n");
        std::exit(1);
    }
    std::printf("  browser from a trip's picture archive of %d photos, first page: %s ms\n", rows,
                Runs::Of(openMs).text().c_str());
    std::printf("  memory peak with the archive %.0f MB\n", statusKb("VmHWM:") / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Options o = parse(app.arguments());
    QTemporaryDir settingsDir;
    settings::SetSettingsFolder(settingsDir.path());
    QTemporaryDir temporary;
    const QString folder = o.folder.isEmpty() ? temporary.path() : o.folder;
    QDir().mkpath(folder);

    if (o.writeOnly) {
        writePictures(folder, QStringLiteral("foto"), o.pictures, QSize(3000, 2000));
        writePictures(folder, QStringLiteral("gross"), 8, QSize(4000, 3000));
        return 0;
    }

    // The photos are written by a child process, so the memory that writing
    // takes is not counted against the browser.
    std::printf("bench_media: %d photos of 3000 x 2000 in %s\n", o.pictures, qPrintable(folder));
    QElapsedTimer writing;
    writing.start();
    if (QProcess::execute(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--write-only"), QStringLiteral("--folder"), folder,
                           QStringLiteral("--pictures"), QString::number(o.pictures)})
        != 0) {
        std::fprintf(stderr, "bench_media: the photos could not be written\n");
        return 1;
    }
    const QStringList photos = pictureNames(folder, QStringLiteral("foto"), o.pictures);
    const QStringList large = pictureNames(folder, QStringLiteral("gross"), 8);
    std::printf("  written in %.1f s\n", writing.elapsed() / 1000.0);
    PrintMachine(o.reps);
    const mediarequests::BrowserRequest photoRequest = handOver(photos);

    // First page: a fresh window each run, at 1400 x 900 pixels.
    const qint64 rssBefore = statusKb("VmRSS:");
    std::vector<double> openMs, pageMs;
    int pageSize = 0;
    for (int run = 0; run <= o.reps; ++run) {
        auto* browser = new media::frmBrowser(photoRequest);
        QElapsedTimer t;
        t.start();
        browser->show();
        browser->resize(1400, 900); // the user's window is larger than the least
        QCoreApplication::processEvents();
        if (!waitForPage(*browser)) {
            std::fprintf(stderr, "bench_media: first page never complete\n");
            return 1;
        }
        const double ms = ElapsedMs(t);
        pageSize = int(browser->ShownThumbnails().size());
        if (run > 0)
            openMs.push_back(ms);

        // Page down, as a click on the track below the thumb does, while
        // the user looks at each page for half a second.
        for (int page = 0; page < 3; ++page) {
            settle(500);
            QElapsedTimer s;
            s.start();
            browser->scrVertScroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
            if (!waitForPage(*browser)) {
                std::fprintf(stderr, "bench_media: page never complete\n");
                return 1;
            }
            if (run > 0)
                pageMs.push_back(ElapsedMs(s));
        }
        // And a jump into the middle that nothing has decoded ahead.
        if (run == o.reps) {
            QElapsedTimer s;
            s.start();
            browser->scrVertScroll->setSliderPosition(o.pictures / 2 + 1);
            browser->scrVertScroll->triggerAction(QAbstractSlider::SliderMove);
            waitForPage(*browser);
            std::printf("  jump into the middle (nothing decoded ahead): %.1f ms\n", ElapsedMs(s));
            // Paging on at once, without looking at a page.
            std::vector<double> quick;
            for (int page = 0; page < 5; ++page) {
                QElapsedTimer q;
                q.start();
                browser->scrVertScroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
                waitForPage(*browser);
                quick.push_back(ElapsedMs(q));
            }
            std::printf("  page scroll straight after the last (5 pages): %s ms\n", Runs::Of(quick).text().c_str());
        }
        browser->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const qint64 rssAfter = statusKb("VmRSS:");
    std::printf("  window 1400 x 900 px, %d thumbnails of 1500 twips a page\n", pageSize);
    std::printf("  first page of thumbnails:   %s ms\n", Runs::Of(openMs).text().c_str());
    std::printf("  page scroll (after a look): %s ms\n", Runs::Of(pageMs).text().c_str());
    std::printf("  memory of the browser: resident %.0f MB before opening, %.0f MB after, peak %.0f MB\n",
                rssBefore / 1024.0, rssAfter / 1024.0, statusKb("VmHWM:") / 1024.0);

    // Slide show over the 4000 x 3000 pictures, a tick every second.
    const mediarequests::BrowserRequest largeRequest = handOver(large);
    media::SetSlideTimerFactory([] { return std::make_unique<StepTimer>(); });
    auto* browser = new media::frmBrowser(largeRequest);
    browser->show();
    QCoreApplication::processEvents();
    browser->fraPresentOptions->cboDelay->setText(QStringLiteral("1 "));
    browser->fraPresentOptions->chkRepeatPresentation->setChecked(true);
    auto* show = new media::frmPicturePresentation(browser->fraPresentOptions, largeRequest);
    show->show();
    QCoreApplication::processEvents();
    std::vector<double> slideMs;
    for (int i = 0; i <= o.reps; ++i) {
        settle(1000);
        const QString before = show->ShownPicture();
        QElapsedTimer t;
        t.start();
        show->cmdNext->click();
        show->imgPresentation->repaint();
        const double ms = ElapsedMs(t);
        if (show->ShownPicture() == before)
            std::fprintf(stderr, "bench_media: the slide did not change\n");
        if (i > 0)
            slideMs.push_back(ms);
    }
    std::printf("  slide show, next 4000 x 3000 picture (interval 1 s): %s ms\n", Runs::Of(slideMs).text().c_str());
    const Runs cold = Measure(o.reps, [&] { (void)imaging::DecodePicture(large[0]); });
    std::printf("  decoding one 4000 x 3000 picture (what the look-ahead hides): %s ms\n", cold.text().c_str());
    show->close();
    browser->close();
    QCoreApplication::processEvents();
    std::printf("  memory peak with the slide show %.0f MB\n", statusKb("VmHWM:") / 1024.0);
    std::fflush(stdout);

    measureArchiveBrowser(photos, o.reps);
    return 0;
}
