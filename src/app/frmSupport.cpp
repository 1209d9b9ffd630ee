/*
 * Builds a small fixed-size dialog that shows a read-only German notice and offers two ways out:
 * back, or on to a new mail to the support address. The constructor creates and wires the widgets,
 * while Form_Load sets caption, size and position. The notice and the mailto link both take the
 * address from InfoDialogs::SupportMail, so they agree.
 */
#include "app/frmSupport.h"

#include "app/InfoDialogs.h"
#include "services/kit/SoundShell.h"
#include "platform/ui/FormWork.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

frmSupport::frmSupport(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmSupport"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    Text1 = new QPlainTextEdit(NoticeText(), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setStyleSheet(QStringLiteral("background: #d4d0c8;"));
    cmdEMail = new QPushButton(QStringLiteral("E-Mail verfassen"), this);
    cmdEMail->setObjectName(QStringLiteral("cmdEMail"));
    cmdOK = new QPushButton(QStringLiteral("&Zurück"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdEMail);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Text1);
    all->addLayout(buttons);
    // The back button is both default and cancel button, so the mail button has neither role.
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdEMail, &QPushButton::clicked, this, [this] {
        // Nothing but the address follows the scheme, so the mail gets no preset subject or body.
        basVelunda::ShellOpen(QStringLiteral("mailto:") + InfoDialogs::SupportMail);
        DoEvents(this);
        Unload();
    });
}

QString frmSupport::NoticeText()
{
    // The line breaks are part of the text, so rewording it means moving them by hand.
    return QStringLiteral("Wir haben uns bemüht, eine einfach zu bedienende Softwarelösung zu \n"
                          "entwickeln. Unsere Online- Hilfe bietet Ihnen in vielen Fragen hinsichtlich der \n"
                          "Bedienung Hilfestellung. Sollten Sie trotzdem Schwierigkeiten oder Rückfragen \n"
                          "haben, steht Ihnen unser HOTLINE-Service unter   ")
           + InfoDialogs::SupportMail + QStringLiteral("   zur \nVerfügung.");
}

void frmSupport::Form_Load()
{
    SetCaption(QStringLiteral("Support"));
    SetWidth(7600);
    SetHeight(2900);
    InfoDialogs::PlaceOverMain(*this, 400);
}
