#include "tst_media.h"

#include "MediaFixture.h"

#include "platform/imaging/PictureDecode.h"
#include "platform/imaging/ThumbnailCache.h"

#include <QImageWriter>
#include <QSignalSpy>
#include <QTest>

using namespace imaging;

void ImagingTest::orientationApplied()
{
    MediaFixture fx;
    // A picture stored lying on its side, with the camera's note to turn it.
    const QString path = fx.programFolder() + QStringLiteral("/gedreht.jpg");
    QImage stored(40, 20, QImage::Format_RGB32);
    stored.fill(Qt::white);
    QImageWriter writer(path, "jpeg");
    if (!writer.supportsOption(QImageIOHandler::ImageTransformation))
        QSKIP("the JPEG writer here cannot note the orientation");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    QVERIFY(writer.write(stored));

    QCOMPARE(PictureSize(path), QSize(20, 40));
    QCOMPARE(DecodePicture(path).image.size(), QSize(20, 40));
    // Decoded straight to a size: the size asked for, as shown.
    QCOMPARE(DecodePicture(path, QSize(10, 30)).image.size(), QSize(10, 30));
}

void ImagingTest::scaledDecode()
{
    MediaFixture fx;
    const QString path = fx.picture(QStringLiteral("gross.png"), QSize(900, 600), Qt::magenta);
    const DecodedPicture small = DecodePicture(path, QSize(100, 100));
    QVERIFY(small.ok());
    QCOMPARE(small.image.size(), QSize(100, 100)); // the square, proportions not kept
    QCOMPARE(QColor(small.image.pixel(50, 50)), QColor(Qt::magenta));
    QCOMPARE(DecodePicture(path).image.size(), QSize(900, 600));
}

void ImagingTest::cacheDecodesOnceAndReports()
{
    MediaFixture fx;
    const QString path = fx.picture(QStringLiteral("a.png"), QSize(80, 60));
    const QString gone = fx.programFolder() + QStringLiteral("/weg.png");
    ThumbnailCache cache;
    QSignalSpy ready(&cache, &ThumbnailCache::ready);
    const QSize side(20, 20);
    QVERIFY(cache.request(path, side).isNull()); // queued, not there yet
    QVERIFY(cache.request(path, side).isNull()); // queued once only
    QVERIFY(cache.request(gone, side).isNull());
    QCOMPARE(cache.queuedCount(), 2);
    settleDecoding([&] { cache.waitForIdle(); });
    QCOMPARE(ready.count(), 2);
    QCOMPARE(cache.request(path, side).size(), side);
    QCOMPARE(cache.failure(gone, side), FileNotFound);
    QVERIFY(cache.request(gone, side).isNull()); // a known failure is not queued again
    QCOMPARE(cache.queuedCount(), 0);
    // Another size is another picture.
    QVERIFY(cache.cached(path, QSize(40, 40)).isNull());
}

void ImagingTest::cacheStaysWithinItsMemory()
{
    MediaFixture fx;
    // Room for about three thumbnails of 100 x 100 (40 KB each).
    ThumbnailCache cache(128 * 1024);
    QStringList paths;
    for (int i = 0; i < 8; ++i) {
        paths << fx.picture(QStringLiteral("p%1.png").arg(i));
        cache.request(paths.last(), QSize(100, 100));
    }
    settleDecoding([&] { cache.waitForIdle(); });
    QVERIFY(cache.bytesHeld() <= 128 * 1024);
    int kept = 0;
    for (const QString& path : paths)
        kept += cache.cached(path, QSize(100, 100)).isNull() ? 0 : 1;
    QVERIFY2(kept >= 1 && kept <= 3, qPrintable(QString::number(kept)));
}
