/*
 * Shows a small fixed window with the publisher's details and one button that closes it. The
 * constructor creates the labels and the button and lays them out; Form_Load then fills in the
 * logo, freezes the size and places the window. Each text is a label made by infoLabel().
 */
#include "frame/frmCompany.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"

#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* infoLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Lets the user mark and copy a number or the address with the mouse.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

frmCompany::frmCompany(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmCompany"));
    // A fixed tool window: no minimise or maximise box, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Firmeninformationen"));

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    // The fixed square keeps the layout independent of the picture's own size; the scaling below
    // stretches the picture to fill it, whatever its proportions.
    imgLogo->setFixedSize(twips(1200), twips(1200));
    imgLogo->setScaledContents(true);
    lblFirma = infoLabel(this, "lblFirma", QStringLiteral("Velunda Software GmbH"));
    QFont bold = lblFirma->font();
    bold.setBold(true);
    // Relative to the label's own font, so the heading grows with the font in use.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblFirma->setFont(bold);
    lblSlogan = infoLabel(this, "lblSlogan", QStringLiteral("Alles im Griff"));
    QFont italic = lblSlogan->font();
    italic.setItalic(true);
    lblSlogan->setFont(italic);
    lblAdresse = infoLabel(this, "lblAdresse", QStringLiteral("Postfach 10 11 15\n10115 Berlin"));
    lblTelefon = infoLabel(this, "lblTelefon", QStringLiteral("Telefon: 030 23125 100"));
    lblFax = infoLabel(this, "lblFax", QStringLiteral("Telefax: 030 23125 199"));

    cmdZurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    cmdZurueck->setObjectName(QStringLiteral("cmdZurueck"));
    cmdZurueck->setMinimumWidth(twips(1320));
    SetDefaultButton(cmdZurueck);
    connect(cmdZurueck, &QPushButton::clicked, this, [this] { Unload(); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblFirma);
    texts->addWidget(lblSlogan);
    texts->addSpacing(twips(180));
    texts->addWidget(lblAdresse);
    texts->addSpacing(twips(120));
    texts->addWidget(lblTelefon);
    texts->addWidget(lblFax);
    texts->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(imgLogo, 0, Qt::AlignTop);
    top->addSpacing(twips(240));
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdZurueck);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(twips(240), twips(240), twips(240), twips(240));
    all->addLayout(top);
    all->addSpacing(twips(120));
    all->addLayout(buttons);
}

void frmCompany::Form_Load()
{
    basVelunda::SetLogoPicture(imgLogo);
    // The order matters: adjustSize() fits the window to its layout, setFixedSize() freezes that
    // result, and only then is the window, now at its final size, placed.
    adjustSize();
    setFixedSize(size());
    DialogPlacement::PlaceOverMainWindow(*this);
}

void frmCompany::Form_Activate()
{
    // Drops whatever pointer shape was set before this window came to the front.
    MousePointer::Set(MousePointer::Default);
}
