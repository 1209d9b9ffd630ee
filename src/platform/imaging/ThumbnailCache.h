#pragma once
// Decoded small pictures, keyed by path and size, made on worker threads.
//
// A window asks for what it shows now; a picture not in memory is queued and
// `ready` tells when it is. The memory held is bounded: the least recently
// used pictures go first. Queued work that is no longer wanted (the user
// paged on) can be dropped, so a set of tens of thousands of files costs only
// what is on the screen and around it.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>

namespace imaging {

class ThumbnailCache : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailCache(qint64 maxBytes = 128LL * 1024 * 1024, QObject* parent = nullptr);
    ~ThumbnailCache() override;

    // The picture when it is decoded; otherwise a null image, and the file is
    // queued (once) unless it is known to fail. Higher priorities go first.
    QImage request(const QString& path, const QSize& size, int priority = 0);
    // Only what is in memory; queues nothing.
    QImage cached(const QString& path, const QSize& size) const;
    // The decode failure of that file at that size (0: none known).
    int failure(const QString& path, const QSize& size) const;

    // Drops queued decodes that have not started.
    void dropQueued();
    int queuedCount() const { return int(m_queued.size()); }
    // Waits for the running decodes; for tests and measurements.
    bool waitForIdle(int msecs = -1);

    qint64 bytesHeld() const { return qint64(m_images.totalCost()) * 1024; }

signals:
    void ready(const QString& path, const QSize& size);

private:
    static QString key(const QString& path, const QSize& size);
    void finished(const QString& key, const QString& path, const QSize& size, const QImage& image, int error);

    QThreadPool m_pool;
    QCache<QString, QImage> m_images; // cost in KiB
    QHash<QString, int> m_failures;
    QSet<QString> m_queued;
};

} // namespace imaging
