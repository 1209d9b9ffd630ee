#include "platform/imaging/ThumbnailCache.h"

#include "platform/imaging/PictureDecode.h"

#include <QMetaObject>
#include <QRunnable>
#include <QThread>

#include <algorithm>

namespace imaging {

ThumbnailCache::ThumbnailCache(qint64 maxBytes, QObject* parent)
    : QObject(parent)
{
    m_images.setMaxCost(int(std::max<qint64>(1, maxBytes / 1024)));
    // Leave a core to the interface and to other work.
    m_pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
}

ThumbnailCache::~ThumbnailCache()
{
    m_pool.clear();
    m_pool.waitForDone();
}

QString ThumbnailCache::key(const QString& path, const QSize& size)
{
    return QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height())
        + QLatin1Char('|') + path;
}

QImage ThumbnailCache::cached(const QString& path, const QSize& size) const
{
    if (const QImage* image = m_images.object(key(path, size)))
        return *image;
    return QImage();
}

int ThumbnailCache::failure(const QString& path, const QSize& size) const
{
    return m_failures.value(key(path, size), 0);
}

QImage ThumbnailCache::request(const QString& path, const QSize& size, int priority)
{
    const QString k = key(path, size);
    if (const QImage* image = m_images.object(k))
        return *image;
    if (path.isEmpty() || m_failures.contains(k) || m_queued.contains(k))
        return QImage();
    m_queued.insert(k);
    // The destructor waits for running decodes, so this outlives them; a
    // result posted while it is being destroyed is dropped with it.
    m_pool.start(QRunnable::create([this, k, path, size] {
        const DecodedPicture decoded = DecodePicture(path, size);
        QMetaObject::invokeMethod(this, [this, k, path, size, decoded] {
            finished(k, path, size, decoded.image, decoded.error);
        }, Qt::QueuedConnection);
    }), priority);
    return QImage();
}

void ThumbnailCache::finished(const QString& k, const QString& path, const QSize& size, const QImage& image,
                              int error)
{
    // Kept even when it was dropped from the queue while it ran.
    m_queued.remove(k);
    if (error != 0)
        m_failures.insert(k, error);
    else
        m_images.insert(k, new QImage(image), int(std::max<qint64>(1, image.sizeInBytes() / 1024)));
    emit ready(path, size);
}

void ThumbnailCache::dropQueued()
{
    m_pool.clear();
    // Decodes already running still report; the dropped ones are queued
    // again when asked for.
    m_queued.clear();
}

bool ThumbnailCache::waitForIdle(int msecs)
{
    return m_pool.waitForDone(msecs);
}

} // namespace imaging
