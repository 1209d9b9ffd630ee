#pragma once
// One thumbnail of the browser: its picture stretched over the square,
// empty while it is being decoded or when the file cannot be read.

#include <QImage>
#include <QWidget>

namespace media {

class ThumbnailView : public QWidget {
    Q_OBJECT
public:
    explicit ThumbnailView(QWidget* parent = nullptr);

    int entry() const { return m_entry; }
    void setEntry(int entry, const QString& path);
    const QString& path() const { return m_path; }
    void setPicture(const QImage& picture);
    bool hasPicture() const { return !m_picture.isNull(); }

signals:
    void Click(int entry);
    void DblClick(int entry);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_entry = -1;
    QString m_path;
    QImage m_picture;
};

} // namespace media
