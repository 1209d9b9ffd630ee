/*
 * Shows a modal hint with a drawn tool bar and a check box that stores whether the hint appears
 * again. ShowBeforePreview reads the stored choice first and builds the form only when the hint is
 * wanted. Form_Load places the form and fetches the logo, Form_Activate brings the check box in
 * line with the store, and each toggle writes the choice back at once. The layout is given in
 * twips and converted by twips().
 */
#include "services/dialogs/frmDruckHinweis.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/BooleanText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// StoredChoice and chkShowNoMore_Click must use the same three names; changing one of them makes
// choices already stored unreadable.
const QString kApp = QStringLiteral("VELUNDA");
const QString kSection = QStringLiteral("InternalKeys");
const QString kKey = QStringLiteral("DoNotShowPrintHintHint");

// A preview tool bar with its export button circled in blue.
QPixmap previewBarPicture()
{
    // The same size as the geometry of imgPreviewBar, so the stretched image keeps its
    // proportions. Change both together.
    QPixmap pixmap(twips(3210), twips(1635));
    pixmap.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int button = twips(360);
    const int top = (pixmap.height() - button) / 2;
    p.setPen(QColor(0x80, 0x80, 0x80));
    for (int i = 0; i < 7; ++i) {
        // Boxes stand 420 twips apart, 360 for the box and 60 for the gap. The seventh ends at 120
        // + 6 * 420 + 360 = 3000, inside the width of 3210.
        const QRect r(twips(120) + i * (button + twips(60)), top, button, button);
        p.fillRect(r, QColor(0xE0, 0xE0, 0xE0));
        p.drawRect(r);
        p.drawLine(r.left() + 4, r.center().y(), r.right() - 4, r.center().y());
    }
    // Index 5 is the sixth box, at 120 + 5 * 420 = 2220 twips. The formula repeats the one in the
    // loop and has to change with it, or the ring misses its box.
    const QRect exportButton(twips(120) + 5 * (button + twips(60)), top, button, button);
    p.setPen(QPen(QColor(0, 0, 0xE0), 3));
    // 150 twips are added on every side, so the ring is 660 wide and reaches 90 twips into both
    // neighbours across the gap of 60.
    p.drawEllipse(exportButton.adjusted(-twips(150), -twips(150), twips(150), twips(150)));
    return pixmap;
}

// top and height are in twips. Left edge and width are fixed: 240 + 6495 = 6735, which leaves the
// same margin of 240 in the form's width of 6975.
QLabel* textLabel(QWidget* parent, const QString& text, int top, int height)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setGeometry(twips(240), twips(top), twips(6495), twips(height));
    return label;
}

} // namespace

frmDruckHinweis::frmDruckHinweis(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmDruckHinweis"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Druck Hinweis"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);
    setFixedSize(twips(6975), twips(4650));

    lblHinweis = textLabel(this, QStringLiteral("Hinweis:"), 120, 285);
    QFont bold = lblHinweis->font();
    bold.setBold(true);
    lblHinweis->setFont(bold);
    lblText1 = textLabel(this,
        QStringLiteral("Im nachfolgenden Druckvorschaufenster haben Sie die Möglichkeit, den Bericht auch "
                       "per Mail zu versenden, auszudrucken, oder in verschiedenen Formaten als Datei "
                       "abzuspeichern."), 480, 840);
    lblText2 = textLabel(this,
        QStringLiteral("Klicken Sie dazu im nachfolgenden Druckvorschaufenster auf eine dieser Schaltflächen."),
        1380, 480);

    imgPreviewBar = new ImageBox(this);
    imgPreviewBar->setObjectName(QStringLiteral("imgPreviewBar"));
    imgPreviewBar->setStretch(true);
    imgPreviewBar->setGeometry(twips(1880), twips(1920), twips(3210), twips(1635));
    imgPreviewBar->setPicture(previewBarPicture());

    chkShowNoMore = new QCheckBox(QStringLiteral("Diesen &Hinweis nicht mehr anzeigen"), this);
    chkShowNoMore->setObjectName(QStringLiteral("chkShowNoMore"));
    chkShowNoMore->setGeometry(twips(240), twips(3960), twips(4200), twips(315));

    cmdOK = new QPushButton(QStringLiteral("&Weiter"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(5040), twips(3840), twips(1695), twips(405));
    cmdOK->setDefault(true);
    // One button serves as both default and cancel button; leaving the form by either way loses
    // nothing, since the check box has already stored its state.
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdOK);

    imgLOGO = new ImageBox(this);
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgLOGO->hide();

    // toggled also fires when code changes the state, so setChecked in Form_Activate can run this
    // handler too.
    connect(chkShowNoMore, &QCheckBox::toggled, this, [this] { chkShowNoMore_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

bool frmDruckHinweis::StoredChoice()
{
    // A missing entry is read as "0"; text that yields no Boolean leaves the optional empty, and
    // value_or turns that into false.
    return vb::BooleanFromText(settings::GetSetting(kApp, kSection, kKey, QStringLiteral("0"))).value_or(false);
}

void frmDruckHinweis::ShowBeforePreview(QWidget* opener)
{
    // The form is made without a parent; the opener is handed to ShowModal instead.
    if (!StoredChoice())
        Dialogs::ShowModal(new frmDruckHinweis(), opener);
}

void frmDruckHinweis::Form_Load()
{
    // Events already waiting are handled before the form is measured and placed.
    QCoreApplication::processEvents();
    DialogPlacement::PlaceOverMainWindow(*this);
    basVelunda::SetLogoPicture(imgLOGO);
}

void frmDruckHinweis::Form_Activate()
{
    // Read again at every activation. If the stored choice is true and the box is still clear,
    // this toggles it, and the handler writes "1" back, which leaves the choice as it was.
    chkShowNoMore->setChecked(StoredChoice());
    MousePointer::Set(MousePointer::Default);
}

void frmDruckHinweis::chkShowNoMore_Click()
{
    // Stored at the toggle, not at cmdOK, so the choice also holds when the user leaves by the
    // close box.
    settings::SaveSetting(kApp, kSection, kKey,
                          chkShowNoMore->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmDruckHinweis::cmdOK_Click()
{
    Unload();
}
