/*
 * Shows one picture with its path, size, date and optional voice comment, and offers copying,
 * playing and editing. The constructor places the controls and lets fitCaptions widen them;
 * loading fetches the logo, and activation decodes the requested picture and fills the fields.
 * Form_Resize then fits the picture area to the window. The two radio buttons hold the view mode,
 * which is applied again after a picture is shown, and again on resizing if the picture is
 * stretched to the frame.
 */
#include "media/frmLeadEdit.h"

#include "media/PictureCanvas.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"
#include "services/kit/RecordPictures.h"
#include "services/kit/SoundShell.h"

#include "platform/ErrorTrace.h"
#include "platform/imaging/PictureDecode.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace media {

namespace {

// Positions and widths are in twips; the height is fixed at 255 so that labels in a row line up.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(twips(left), twips(top), twips(width), twips(255));
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twips(left), twips(top), twips(1335), twips(375));
    return b;
}

QLineEdit* pathBox(QWidget* parent, const char* name, int top)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setGeometry(twips(2040), twips(top), twips(3255), twips(285));
    return box;
}

} // namespace

frmLeadEdit::frmLeadEdit(const mediarequests::ViewerRequest& request, QWidget* parent)
    : Form(parent)
    , m_request(request)
{
    setObjectName(QStringLiteral("frmLeadEdit"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    SetCaption(QStringLiteral("Multimedia - Bilder"));
    resize(twips(8370), twips(5415));

    // The number in the name is the index passed to optStretch_Click: 1 for original size, 0 for
    // fitting the frame. Original size is the initial choice.
    optStretch1 = new QRadioButton(QStringLiteral("Bild in Originalgrösse"), this);
    optStretch1->setObjectName(QStringLiteral("optStretch_1"));
    optStretch1->setGeometry(twips(120), twips(120), twips(1935), twips(255));
    optStretch1->setChecked(true);
    optStretch0 = new QRadioButton(QStringLiteral("Bild in den Rahmen anpassen"), this);
    optStretch0->setObjectName(QStringLiteral("optStretch_0"));
    optStretch0->setGeometry(twips(2160), twips(120), twips(2535), twips(255));

    lblPfadZumBild = label(this, "lblPfadZumBild", QStringLiteral("Pfad auf der Festplatte"), 120, 480, 1815);
    txtPfadZumBild = pathBox(this, "txtPfadZumBild", 480);
    lblPfadZurWav = label(this, "lblPfadZurWav", QStringLiteral("Pfad der Spracheingabe"), 120, 840, 1815);
    txtPfadZurWav = pathBox(this, "txtPfadZurWav", 840);

    cmdCopy = button(this, "cmdCopy", QStringLiteral("Bild k&opieren"), 5400, 240);
    cmdExit = button(this, "cmdExit", QStringLiteral("&Zurück"), 6840, 240);
    cmdPlayWav = button(this, "cmdPlayWav", QStringLiteral("Kommentar"), 5400, 720);
    cmdImageEdit = button(this, "cmdImageEdit", QStringLiteral("Bild bearbeiten"), 6840, 720);
    cmdExit->setDefault(true);
    SetDefaultButton(cmdExit);
    SetCancelButton(cmdExit);

    Lead1 = new PictureCanvas(this);
    Lead1->setObjectName(QStringLiteral("Lead1"));
    Lead1->setGeometry(twips(120), twips(1200), twips(8055), twips(3855));

    lblSizeCaption = label(this, "lblSizeCaption", QStringLiteral("Dateigrösse (KB]"), 135, 5085, 1215);
    lblFileAttrib = label(this, "lblFileAttrib", QString(), 1455, 5085, 1455);
    lblDateCaption = label(this, "lblDateCaption", QStringLiteral("Datum"), 3015, 5085, 615);
    lblFileDate = label(this, "lblFileDate", QString(), 3735, 5085, 1815);

    // Stays hidden and serves only as a holder for the logo, which ShowPictureWithFileInfo takes
    // from it when the request names no picture.
    imgLOGO = new ImageBox(this);
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgLOGO->hide();

    // Has to follow the creation of all controls, since it measures and moves them.
    fitCaptions();

    connect(optStretch1, &QRadioButton::clicked, this, [this] { optStretch_Click(1); });
    connect(optStretch0, &QRadioButton::clicked, this, [this] { optStretch_Click(0); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdPlayWav, &QPushButton::clicked, this, [this] { cmdPlayWav_Click(); });
    connect(cmdImageEdit, &QPushButton::clicked, this, [this] { cmdImageEdit_Click(); });
    connect(Lead1, &PictureCanvas::DblClick, this, [this] { cmdImageEdit_Click(); });
}

// Runs from left to right and from the top row down, because each position depends on the final
// right edge of the control before it. Taking the larger of the designed and the needed value
// means controls move right or grow, but do not shrink.
void frmLeadEdit::fitCaptions()
{
    // The design's places are kept where the captions fit; where a caption
    // needs more room its control grows and the controls beside it move on.
    const auto widen = [](QWidget* w) { w->resize(std::max(w->width(), w->sizeHint().width()), w->height()); };
    const int gap = twips(105);
    widen(optStretch1);
    widen(optStretch0);
    optStretch0->move(std::max(optStretch0->x(), optStretch1->geometry().right() + gap), optStretch0->y());

    // All four buttons take the width of the widest, so the two columns stay aligned. At the
    // designed sizes the second column is 5400 + 1335 + 105 = 6840 twips.
    int buttonWidth = cmdCopy->width();
    for (QPushButton* b : {cmdCopy, cmdExit, cmdPlayWav, cmdImageEdit})
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
    const int firstColumn = std::max(cmdCopy->x(), optStretch0->geometry().right() + gap);
    const int secondColumn = firstColumn + buttonWidth + gap;
    for (QPushButton* b : {cmdCopy, cmdPlayWav})
        b->setGeometry(firstColumn, b->y(), buttonWidth, b->height());
    for (QPushButton* b : {cmdExit, cmdImageEdit})
        b->setGeometry(secondColumn, b->y(), buttonWidth, b->height());
    // Leaves 195 twips to the right of the second column: 6840 + 1335 + 195 gives the designed
    // width of 8370. The window only widens here.
    resize(std::max(width(), secondColumn + buttonWidth + twips(195)), height());

    widen(lblPfadZumBild);
    widen(lblPfadZurWav);
    // The path boxes fill the space between the longer caption and the first button column, so
    // they are sized after both are settled. In the design they end at 5400 - 105 = 5295.
    const int boxRight = firstColumn - gap;
    const int boxLeft = std::max({txtPfadZumBild->x(), lblPfadZumBild->geometry().right() + gap / 2,
                                  lblPfadZurWav->geometry().right() + gap / 2});
    for (QLineEdit* box : {txtPfadZumBild, txtPfadZurWav})
        box->setGeometry(boxLeft, box->y(), boxRight - boxLeft, box->height());

    widen(lblSizeCaption);
    lblFileAttrib->move(std::max(lblFileAttrib->x(), lblSizeCaption->geometry().right() + gap), lblFileAttrib->y());
    lblDateCaption->move(std::max(lblDateCaption->x(), lblFileAttrib->geometry().right() + gap), lblDateCaption->y());
    widen(lblDateCaption);
    lblFileDate->move(std::max(lblFileDate->x(), lblDateCaption->geometry().right() + gap), lblFileDate->y());
    // Measures a sample date and time in the label's own font, so that a full time stamp is not
    // cut off.
    lblFileDate->resize(std::max(lblFileDate->width(),
                                 lblFileDate->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00:00 "))),
                        lblFileDate->height());
}

void frmLeadEdit::Form_Load()
{
    MousePointer::Set(MousePointer::Hourglass);
    DialogPlacement::PlaceOverMainWindow(*this);
    basVelunda::SetLogoPicture(imgLOGO);
    MousePointer::Set(MousePointer::Default);
}

// The resize step comes last, so the picture area and the row beneath it are fitted with the
// picture already in place.
void frmLeadEdit::Form_Activate()
{
    // Ends with the normal pointer, whatever the opener had set.
    MousePointer::Set(MousePointer::Hourglass);
    ShowPictureWithFileInfo();
    MousePointer::Set(MousePointer::Default);
    Form_Resize();
}

// Fills the window from the request. With no picture named it shows the logo and a notice and
// leaves size and date alone; a picture that cannot be decoded ends the method early, before the
// file details are read.
void frmLeadEdit::ShowPictureWithFileInfo()
{
    const QString picture = m_request.picture;
    // Kept apart from the text box, which may show "?" or a notice instead of the path;
    // cmdImageEdit_Click needs the real one.
    m_picture = picture;
    // 1. the picture
    if (picture.isEmpty()) {
        Lead1->setPicture(imgLOGO->Picture().toImage());
        txtPfadZumBild->setText(QStringLiteral("Bild wurde nicht gefunden."));
    } else {
        // Cleared before decoding, so a failure does not leave the details of an earlier picture
        // standing.
        txtPfadZumBild->clear();
        lblFileAttrib->clear();
        lblFileDate->clear();
        // A picture too large to hold at its own size is shown at most as
        // large as the screen can show it.
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        // The screen reports its size in device-independent pixels, and the ratio turns that into
        // physical ones: 1920 x 1040 at 1.5 becomes 2880 x 1560. Without a screen an empty size is
        // passed.
        const QSize shown = screen ? screen->availableSize() * screen->devicePixelRatio() : QSize();
        const imaging::DecodedPicture decoded = imaging::DecodePictureToShow(picture, shown);
        if (!decoded.ok()) {
            // The first failing step ends the list: a missing file and contents
            // that are no picture show "?" quietly, damaged data is reported
            // as well, anything else only reported.
            errortrace::Record(lcUi(), decoded.error,
                               decoded.detail.isEmpty() ? decoded.errorText
                                                        : decoded.errorText + QStringLiteral(" (") + decoded.detail
                                                              + QStringLiteral(")"),
                               picture);
            const bool quiet = decoded.error == imaging::FileNotFound || decoded.error == imaging::NotAPicture;
            if (!quiet) {
                // The last two texts go into one arg call, which replaces both markers in a single
                // pass. A path containing something like %3 is therefore not taken for a marker.
                Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: %1 - %2 ('%3')")
                                    .arg(decoded.error)
                                    .arg(decoded.errorText, picture));
            }
            if (quiet || decoded.error == imaging::DamagedPicture)
                txtPfadZumBild->setText(QStringLiteral("?"));
            Lead1->setPicture(QImage());
            // The comment step never ran: the button stays usable but has no path.
            cmdPlayWav->setEnabled(true);
            txtPfadZurWav->clear();
            return;
        }
        Lead1->setPicture(decoded.image);
        txtPfadZumBild->setText(picture);
    }
    // 2. the voice comment
    cmdPlayWav->setEnabled(!m_request.wave.isEmpty());
    txtPfadZurWav->setText(m_request.wave);
    // 3.-5. size and date of the file
    if (!picture.isEmpty()) {
        const QFileInfo info(picture);
        // The size is divided as a double to keep the fraction: 1536 bytes come to 1.5.
        lblFileAttrib->setText(vb::Format(double(info.size()) / 1024.0, QStringLiteral("###0.0"))
                               + QStringLiteral(" Kb"));
        lblFileDate->setText(vb::Format(info.lastModified(), QStringLiteral("General Date")));
    }
    if (optStretch0->isChecked())
        ViewStretch();
    else
        ViewNormal();
}

// The controls are arranged first, so a stretched view is set with the area already at its new
// size.
void frmLeadEdit::Form_Resize()
{
    ArrangeViewerControls();
    if (optStretch0->isChecked())
        ViewStretch();
    Lead1->update();
}

// A window 8370 wide and 5415 high gives an area of 8020 by 3015 twips. It starts at 1200 and so
// ends at 4215, above the caption row at 5415 - 800 = 4615. The captions change only their height
// on the window; their horizontal places come from fitCaptions.
void frmLeadEdit::ArrangeViewerControls()
{
    const int w = Width() - 350;
    const int h = Height() - 2400;
    // Smaller than the margins: the area keeps its last size.
    if (w > 0 && h > 0)
        Lead1->resize(twips(w), twips(h));
    const int top = twips(Height() - 800);
    for (QLabel* l : {lblFileAttrib, lblFileDate, lblDateCaption, lblSizeCaption})
        l->move(l->x(), top);
}

void frmLeadEdit::SetViewRects(bool stretched)
{
    Lead1->setStretched(stretched);
}

void frmLeadEdit::ViewNormal()
{
    SetViewRects(false);
}

void frmLeadEdit::ViewStretch()
{
    SetViewRects(true);
}

// Index 1 means original size, and any other value stretches the picture to the frame. The area is
// arranged before stretching, so the view uses its current size.
void frmLeadEdit::optStretch_Click(int index)
{
    if (index == 1) {
        ViewNormal();
    } else {
        ArrangeViewerControls();
        ViewStretch();
    }
    Lead1->update();
}

// Copies what the canvas holds, which can be the logo or a picture decoded at reduced size. The
// clipboard is emptied first, so it ends up empty when there is no picture.
void frmLeadEdit::cmdCopy_Click()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (!Lead1->picture().isNull())
        clipboard->setImage(Lead1->picture());
}

// An empty path does nothing, which matters after a failed decode: the button is then enabled
// although no path is set.
void frmLeadEdit::cmdPlayWav_Click()
{
    if (!txtPfadZurWav->text().isEmpty())
        basVelunda::PlayWave(txtPfadZurWav->text());
}

// Also reached by a double click on the picture. The viewer closes once the edit call returns,
// without looking at a result.
void frmLeadEdit::cmdImageEdit_Click()
{
    // The file itself, so a refusal names it rather than the "?" shown.
    basVelunda::EditPictureFile(m_picture);
    Unload();
}

} // namespace media
