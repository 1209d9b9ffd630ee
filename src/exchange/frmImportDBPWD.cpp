/*
 * Builds a small password prompt and leaves the answer in PWD. OK copies the box's text there and
 * Cancel empties it, so an empty PWD can mean either Cancel or OK on an empty box. Both only hide
 * the form, which keeps PWD readable afterwards.
 */
#include "exchange/frmImportDBPWD.h"

#include "platform/ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

frmImportDBPWD::frmImportDBPWD(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmImportDBPWD"));
    // A fixed dialog that shows no button of its own in the task bar.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Password Required"));
    lblPWD = new QLabel(QStringLiteral("&Enter database password:"), this);
    lblPWD->setObjectName(QStringLiteral("lblPWD"));
    txtPWD = new QLineEdit(this);
    txtPWD->setObjectName(QStringLiteral("txtPWD"));
    txtPWD->setEchoMode(QLineEdit::Password);
    // The buddy lets the label's Alt+E shortcut move the focus to the box.
    lblPWD->setBuddy(txtPWD);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdCancel);

    lblPWD->setGeometry(twips(120), twips(120), twips(2580), twips(255));
    txtPWD->setGeometry(twips(120), twips(405), twips(2580), twips(300));
    cmdOK->setGeometry(twips(240), twips(780), twips(1095), twips(375));
    cmdCancel->setGeometry(twips(1485), twips(780), twips(1095), twips(375));
    // The width is the box plus a margin of 120 on each side: 120 + 2580 + 120 = 2820.
    setFixedSize(twips(2820), twips(1260));

    txtPWD->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        PWD = txtPWD->text();
        hide();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // Drops an answer left from an earlier showing.
        PWD.clear();
        hide();
    });
}

// Entering the box selects its whole text, so typing replaces it.
bool frmImportDBPWD::eventFilter(QObject* watched, QEvent* event)
{
    // The selection waits for the event loop, as the click that brought the focus would otherwise
    // clear it again.
    if (watched == txtPWD && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtPWD, [box = txtPWD] { box->selectAll(); });
    return Form::eventFilter(watched, event);
}
