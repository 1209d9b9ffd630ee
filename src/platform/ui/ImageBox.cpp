#include "platform/ui/ImageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace {

// "bmp" or "png" when the file's name ends so and its first bytes agree.
QByteArray builtInFormat(const QString& path)
{
    const QByteArray ending = QFileInfo(path).suffix().toLower().toLatin1();
    if (ending != "bmp" && ending != "png")
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray head = file.read(8);
    const bool agrees = ending == "bmp" ? head.startsWith("BM") : head == QByteArray("\x89PNG\r\n\x1a\n", 8);
    return agrees ? ending : QByteArray();
}

} // namespace

ImageBox::ImageBox(QWidget* parent)
    : QWidget(parent)
{
}

void ImageBox::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    fitToPicture();
    update();
}

bool ImageBox::LoadPicture(const QString& path)
{
    if (path.isEmpty()) {
        Clear();
        return false;
    }
    QImageReader reader(path);
    // For a file named and made in a format Qt reads itself, the reader would
    // still ask every image-format plugin first, loading each with its
    // libraries, and then take its own handler for that format: take it at
    // once. (The program's logo is such a file, shown at start.)
    const QByteArray format = builtInFormat(path);
    if (!format.isEmpty()) {
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    }
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    setPicture(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    return !image.isNull();
}

void ImageBox::setStretch(bool stretch)
{
    m_stretch = stretch;
    fitToPicture();
    update();
}

void ImageBox::fitToPicture()
{
    if (sizesToPicture() && !m_picture.isNull())
        resize(m_picture.deviceIndependentSize().toSize());
}

void ImageBox::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    if (m_stretch)
        painter.drawPixmap(rect(), m_picture);
    else
        painter.drawPixmap(0, 0, m_picture);
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void ImageBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void PictureBox::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    fitToPicture();
}
