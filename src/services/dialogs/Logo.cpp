/*
 * Remembers one image and copies its picture into other widgets on request. SetLogoSource has to
 * run before SetLogoPicture for a picture to arrive. HiddenTitle and HiddenLogo only build child
 * widgets, which their dialog owns and deletes.
 */
#include "services/dialogs/Logo.h"

#include "platform/ui/ImageBox.h"

#include <QLabel>
#include <QPointer>

namespace basVelunda {

namespace {
QPointer<ImageBox>& source()
{
    // QPointer turns null when the image is destroyed, so a later call finds no source instead of
    // a dangling pointer.
    static QPointer<ImageBox> image;
    return image;
}
} // namespace

void SetLogoSource(ImageBox* imgEmpty)
{
    source() = imgEmpty;
}

void SetLogoPicture(QObject* oLogo)
{
    if (!oLogo)
        return;
    // Without a source the empty pixmap is still assigned below, which replaces the picture the
    // target had.
    const QPixmap picture = source() ? source()->Picture() : QPixmap();
    if (auto* image = qobject_cast<ImageBox*>(oLogo))
        image->setPicture(picture);
    else if (auto* label = qobject_cast<QLabel*>(oLogo))
        label->setPixmap(picture);
    else if (oLogo->metaObject()->indexOfProperty("Picture") >= 0)
        oLogo->setProperty("Picture", picture);
}

QLabel* HiddenTitle(QWidget* dialog, const QString& title)
{
    auto* label = new QLabel(title, dialog);
    label->setObjectName(QStringLiteral("lblFormTitle"));
    label->hide();
    return label;
}

ImageBox* HiddenLogo(QWidget* dialog)
{
    auto* logo = new ImageBox(dialog);
    logo->setObjectName(QStringLiteral("imgLOGO"));
    logo->hide();
    return logo;
}

} // namespace basVelunda
