/*
 * Shows a credits dialog with a coloured title band, a read-only text and a contact address that a
 * button puts on the clipboard. The constructor builds and wires the widgets, Form_Load sets the
 * window up and borrows the logo picture from the main form, and Form_Activate moves the focus to
 * the back button. The address passes through txtPando, which is filled from
 * InfoDialogs::ContactMail and read again at each copy.
 */
#include "app/frmXAbout2.h"

#include "app/InfoDialogs.h"
#include "app/frmMain.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/Twips.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

frmXAbout2::frmXAbout2(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmXAbout2"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* band = new QWidget(this);
    // A style sheet without a selector also reaches child widgets, so the title keeps this
    // background and sets just its own colour and font.
    band->setStyleSheet(QStringLiteral("background: #008080;"));
    auto* title = new QLabel(QStringLiteral("VELUNDA"), band);
    title->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 12pt;"));
    imgLOGO = new ImageBox(band);
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgLOGO->setStretch(true);
    imgLOGO->setFixedSize(twips(480), twips(480));
    auto* bandRow = new QHBoxLayout(band);
    bandRow->addWidget(title);
    bandRow->addStretch();
    bandRow->addWidget(imgLOGO);

    Image1 = new ImageBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setStyleSheet(QStringLiteral("background: #d4d0c8;"));
    Text1->setPlainText(QStringLiteral("VELUNDA wurde vom Velunda-Team (https://www.velunda.de) "
                                       "für alle entwickelt, die ihren Haushalt an einem Ort verwalten "
                                       "möchten (https://www.velunda.de/haushalt)."));
    txtPando = new QLineEdit(InfoDialogs::ContactMail, this);
    txtPando->setObjectName(QStringLiteral("txtPando"));
    cmdCopy = new QPushButton(QStringLiteral("Emailadresse in &Zwischenablage"), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdOK = new QPushButton(QStringLiteral("&Zurück"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    auto* middle = new QHBoxLayout;
    middle->addWidget(Image1);
    // The stretch factor gives spare width to the text, not to the picture.
    middle->addWidget(Text1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(txtPando, 1);
    bottom->addWidget(cmdCopy);
    bottom->addWidget(cmdOK);
    auto* all = new QVBoxLayout(this);
    all->addWidget(band);
    all->addLayout(middle, 1);
    all->addLayout(bottom);

    SetDefaultButton(cmdOK);
    SetCancelButton(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        // Copies what the field holds now, not the constant: the field is editable, so a changed
        // address is what reaches the clipboard.
        clipboard->setText(txtPando->text());
    });
}

void frmXAbout2::Form_Load()
{
    SetCaption(QStringLiteral("About ++"));
    SetWidth(6800);
    SetHeight(4200);
    InfoDialogs::PlaceOverMain(*this, 400);
    // When loaded() gives null, the logo gets no picture here and the rest of the dialog is
    // unaffected.
    if (frmMain* main = frmMainForm.loaded())
        imgLOGO->setPicture(main->imgEmpty->Picture());
}

void frmXAbout2::Form_Activate() { cmdOK->setFocus(); }
