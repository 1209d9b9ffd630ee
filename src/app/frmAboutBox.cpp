/*
 * Builds and fills the About dialog and counts the double clicks that lead to a further dialog.
 * The constructor creates and connects the controls, Form_Load sets size, position, support
 * address and picture, and Form_Activate refills the texts and restarts the count. The mouse
 * handlers share iClicks: double clicks must alternate between picture and version label, starting
 * with the picture, and the sixth opens the other dialog. A click on a heading label or the
 * background starts the count again.
 */
#include "app/frmAboutBox.h"

#include "app/InfoDialogs.h"
#include "app/basStartup.h"
#include "app/frmXAbout2.h"
#include "services/settings/basConstants.h"
#include "services/kit/SoundShell.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#ifndef VELUNDA_VERSION_MAJOR
// The three fallbacks hang on the major number alone, so a build must define all three macros
// together or none.
#define VELUNDA_VERSION_MAJOR 0
#define VELUNDA_VERSION_MINOR 0
#define VELUNDA_VERSION_PATCH 0
#endif

namespace {
QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // Without text interaction a QLabel ignores mouse events, so a click on a value travels on to
    // the dialog's mouseReleaseEvent.
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}
} // namespace

frmAboutBox::frmAboutBox(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmAboutBox"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    Image1 = new ImageBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStretch(true);
    Image1->setFixedSize(twips(1200), twips(1200));
    for (int i = 0; i < 2; ++i) {
        auto* l = new ClickLabel(QStringLiteral("lblLabels_%1").arg(i), this);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        lblLabels.set(i, l);
    }
    lblLabels.connect(&ClickLabel::Click, [this](int) { iClicks = 0; });
    lblDescription = valueLabel(this, "lblDescription");
    lblAppPath = valueLabel(this, "lblAppPath");
    lblDBPath = valueLabel(this, "lblDBPath");
    lblProduct = valueLabel(this, "lblProduct");
    lblAppMajor = new ClickLabel(QStringLiteral("lblAppMajor"), this);
    QFont bold = lblAppMajor->font();
    bold.setBold(true);
    lblAppMajor->setFont(bold);
    cmdPartnerSite = new QPushButton(this);
    cmdPartnerSite->setObjectName(QStringLiteral("cmdPartnerSite"));
    cmdOK = new QPushButton(QStringLiteral("&Zurück"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    auto* rows = new QGridLayout;
    rows->addWidget(lblLabels(0), 0, 0, 1, 2);
    rows->addWidget(lblLabels(1), 1, 0, 1, 2);
    const std::pair<const char*, QLabel*> values[5] = {{"Beschreibung", lblDescription}, {"App-Pfad", lblAppPath},
                                                       {"Pfad zur MDB", lblDBPath},      {"Produkt", lblProduct},
                                                       {"Vers., Rel., Rev.", lblAppMajor}};
    for (int i = 0; i < 5; ++i) {
        // Rows 0 and 1 belong to the heading labels, so value i goes to row i + 2, the last one to
        // row 6.
        rows->addWidget(new QLabel(QString::fromUtf8(values[i].first), this), i + 2, 0);
        rows->addWidget(values[i].second, i + 2, 1);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(rows, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPartnerSite);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);

    SetDefaultButton(cmdOK);
    SetCancelButton(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdPartnerSite, &QPushButton::clicked, this, [this] {
        // The button's caption is also the address that is opened, so changing the text changes
        // the target. It stays empty until Form_Load fills it.
        if (!cmdPartnerSite->text().isEmpty())
            basVelunda::ShellOpen(cmdPartnerSite->text());
    });
    connect(Image1, &ImageBox::DblClick, this, &frmAboutBox::Image1_DblClick);
    connect(lblAppMajor, &ClickLabel::DblClick, this, &frmAboutBox::lblAppMajor_DblClick);
}

void frmAboutBox::Form_Load()
{
    SetWidth(6600);
    SetHeight(3800);
    // The size must be set first, because the placement reads the dialog's width and height to
    // centre it.
    InfoDialogs::PlaceOverMain(*this, 0);
    cmdPartnerSite->setText(InfoDialogs::SupportPage);
    Image1->LoadPicture(basStartup::ProgramFolder() + QStringLiteral("/VARLOGO.BMP"));
}

void frmAboutBox::Form_Activate()
{
    iClicks = 0;
    MousePointer::Set(MousePointer::Default);
    SetCaption(QStringLiteral("About"));
    lblDescription->setText(QStringLiteral("VELUNDA"));
    lblAppPath->setText(basStartup::ProgramFolder());
    lblDBPath->setText(basConstants::gsDBPath);
    lblProduct->setText(QStringLiteral("VELUNDA"));
    lblAppMajor->setText(QStringLiteral("%1 - %2 - %3")
                             .arg(VELUNDA_VERSION_MAJOR)
                             .arg(VELUNDA_VERSION_MINOR)
                             .arg(VELUNDA_VERSION_PATCH));
    // With the focus on this button, typing a character closes the dialog through keyPressEvent.
    cmdOK->setFocus();
}

void frmAboutBox::Image1_DblClick()
{
    // The picture advances the count only from an even value below 6. Two double clicks on it in a
    // row give 1 and then 0.
    iClicks = (iClicks == 0 || iClicks == 2 || iClicks == 4) ? qint16(iClicks + 1) : qint16(0);
}

void frmAboutBox::lblAppMajor_DblClick()
{
    // The version label takes the odd steps, 1 to 2, 3 to 4 and 5 to 6; out of turn it resets to
    // 0. After 6, a further double click on either control also gives 0, so the sequence has to be
    // done in full again.
    iClicks = (iClicks == 1 || iClicks == 3 || iClicks == 5) ? qint16(iClicks + 1) : qint16(0);
    if (iClicks == 6)
        Dialogs::ShowModal(frmXAbout2Form.get(), this);
}

void frmAboutBox::keyPressEvent(QKeyEvent* event)
{
    // A typed key closes the dialog while it or "Zurück" has the focus; the
    // support button keeps its own keys, and Shift or Alt alone type nothing.
    QWidget* focus = focusWidget();
    if (!event->text().isEmpty() && (!focus || focus == this || focus == cmdOK)) {
        event->accept();
        Unload();
        return;
    }
    // Keys not handled above, such as those typed while the support button has the focus, keep the
    // base form's handling.
    Form::keyPressEvent(event);
}

void frmAboutBox::mouseReleaseEvent(QMouseEvent* event)
{
    Form::mouseReleaseEvent(event);
    // Only the background counts: a click on a row label arrives here too.
    if (!childAt(event->position().toPoint()))
        iClicks = 0;
}
