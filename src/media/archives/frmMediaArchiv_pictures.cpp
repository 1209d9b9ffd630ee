// What only the picture archives do: the preview, adding chosen or dropped
// pictures, the viewer, the picture editor and the browser.

#include "media/archives/frmMediaArchiv.h"

#include "media/MediaForms.h"
#include "media/PictureCanvas.h"

#include "services/kit/RecordPictures.h"

#include "platform/imaging/PictureDecode.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>

namespace media {

namespace {

// A picture whose whole size cannot be held within the reader's memory
// limit is not decoded (JPEG decodes straight to the small size and is
// always fine).
bool fitsMemoryLimit(const QString& path)
{
    QImageReader reader(path);
    // The format and the size below are obtained without decoding the picture.
    if (reader.format() == "jpeg")
        return true;
    const QSize size = reader.size();
    const int limitMb = QImageReader::allocationLimit();
    // Where the size can't be told beforehand, or the limit is 0 and thus switched off, decoding
    // is attempted.
    if (!size.isValid() || limitMb <= 0)
        return true;
    // Counts four bytes for each pixel. With a limit of 128, which is 134217728 bytes, 4000 x 3000
    // needs 48000000 and passes, while 8000 x 6000 needs 192000000 and doesn't. The qint64 factors
    // keep the products from overflowing an int.
    return qint64(size.width()) * size.height() * 4 <= qint64(limitMb) * 1024 * 1024;
}

} // namespace

void frmMediaArchiv::buildPictureView()
{
    Lead1 = new PictureCanvas(fraPfade);
    Lead1->setObjectName(QStringLiteral("Lead1"));
    // Measured from the frame's corner; the right edge, 4920 + 2895 = 7815, is also that of the
    // list in a video archive.
    Lead1->setGeometry(twips(4920), twips(360), twips(2895), twips(2055));
    Lead1->setStretched(true);
}

void frmMediaArchiv::ShowPreview(const QString& path)
{
    // The whole picture over the whole preview, proportions not kept;
    // decoded at the preview's size, so a large photo stays cheap.
    Lead1->setPicture(QImage());
    if (!path.isEmpty() && QFileInfo(path).isFile() && fitsMemoryLimit(path)) {
        // The viewport is the area inside the canvas's border, the part the picture really fills.
        const imaging::DecodedPicture decoded = imaging::DecodePicture(path, Lead1->viewport()->size());
        if (decoded.ok())
            Lead1->setPicture(decoded.image);
    }
}

// Serves both the dialog and dropped files. The variant supplies the query and the link field, and
// the parent's key goes along as text.
void frmMediaArchiv::AddPictures(const QStringList& files)
{
    basVelunda::AddChosenPictures(*this, files, QString::fromLatin1(m_variant.addQuery), QStringLiteral("PfadzumBild"),
                                  QString::fromLatin1(m_variant.linkField), asText(m_request.parentId));
    RequeryList();
    MoveToLastEntry();
}

// Hands the viewer the voice path together with the picture's path; it is empty when the entry has
// no comment.
void frmMediaArchiv::ViewPicture()
{
    if (entryCount() == 0) {
        notice(QString::fromUtf8(m_variant.emptyNotice));
        return;
    }
    ShowPictureViewer({asText(entryValue(pathField())), asText(entryValue(QStringLiteral("PfadZurWav")))}, this);
}

void frmMediaArchiv::cmdPrint_Click()
{
    // The button is hidden in a video archive, and this keeps the handler without effect there.
    if (!isPictureArchive())
        return;
    if (entryCount() == 0) {
        notice(QString::fromUtf8(m_variant.emptyNotice));
        return;
    }
    // The editor starts only for a path that is set and leads to an existing file; each of the two
    // failures has its own notice.
    const QString path = asText(entryValue(pathField()));
    if (path.isEmpty()) {
        notice(QStringLiteral("Sie haben noch kein Bild bestimmt."));
        return;
    }
    if (!QFileInfo(path).isFile()) {
        notice(QStringLiteral("Die Datei wurde nicht gefunden:\r") + path);
        return;
    }
    basVelunda::EditPictureFile(path);
}

QString frmMediaArchiv::browserText(const char* source) const
{
    // In a bound archive source names a field of the current entry. Otherwise it is a pattern:
    // "%1, %2" with the header texts A and B gives "A, B".
    if (m_variant.bound)
        return asText(entryValue(QString::fromLatin1(source)));
    QString text = QString::fromUtf8(source);
    for (qsizetype i = 0; i < 3; ++i)
        text.replace(QLatin1Char('%') + QString::number(i + 1), m_request.header.value(i));
    return text;
}

void frmMediaArchiv::cmdBrowser_Click()
{
    if (entryCount() == 0) {
        notice(QStringLiteral("Kein Eintrag gefunden."));
        return;
    }
    MousePointer::Set(MousePointer::Hourglass);
    // The browser gets the same list query as this window. The parent's key comes from the current
    // entry's link field when bound, which is why an entry is required above, and from the request
    // otherwise.
    const mediarequests::BrowserRequest request{
        .caption = QString::fromUtf8(m_variant.browserCaption),
        .titleLabel = QString::fromUtf8(m_variant.browserTitleLabel),
        .title = browserText(m_variant.browserTitle),
        .subLabel = QString::fromUtf8(m_variant.browserSubLabel),
        .subTitle = browserText(m_variant.browserSubTitle),
        .query = QString::fromLatin1(m_variant.listQuery),
        .parentId = m_variant.bound ? asText(entryValue(QString::fromLatin1(m_variant.linkField)))
                                    : asText(m_request.parentId)};
    ShowPictureBrowser(request, this);
}

} // namespace media
