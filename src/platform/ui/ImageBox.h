#pragma once
// Picture controls.
//
// ImageBox shows a picture: with Stretch it is drawn scaled into the whole
// control, without it the control takes the picture's size. PictureBox is a
// container (other controls can sit on it) that shows its picture unscaled
// at its top left corner, and with AutoSize takes the picture's size.
//
// LoadPicture reads any format the image readers know; a file that is
// missing or unreadable leaves the control empty and returns false.

#include <QPixmap>
#include <QString>
#include <QWidget>

class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);

    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);
    bool HasPicture() const { return !m_picture.isNull(); }
    bool LoadPicture(const QString& path);
    void Clear() { setPicture(QPixmap()); }

    bool Stretch() const { return m_stretch; }
    void setStretch(bool stretch);

signals:
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Whether the control takes the size of its picture.
    virtual bool sizesToPicture() const { return !m_stretch; }
    void fitToPicture();

private:
    QPixmap m_picture;
    bool m_stretch = false;
};

class PictureBox : public ImageBox {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr) : ImageBox(parent) {}

    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);

protected:
    bool sizesToPicture() const override { return m_autoSize; }

private:
    bool m_autoSize = false;
};
