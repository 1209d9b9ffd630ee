#pragma once
// The picture area of the viewer: the picture at its own size from the top
// left corner with scroll bars when it is larger, or stretched over the
// whole area without keeping its proportions.

#include <QImage>
#include <QScrollArea>

namespace media {

class PictureCanvas : public QScrollArea {
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    bool stretched() const { return m_stretched; }
    // Stretched: drawn into the whole area; otherwise unscaled, scrollable.
    void setStretched(bool stretched);

signals:
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class Surface;
    void fit();

    QImage m_picture;
    bool m_stretched = false;
    Surface* m_surface;
};

} // namespace media
