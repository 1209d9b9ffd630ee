/*
 * Edits a text in a small window and passes the result to a callback. The constructor only stores
 * the text; Form_Load puts it into the box, which fires the change handler and enables the accept
 * button, and Form_Activate disables it again. From then on a change by the user enables it.
 */
#include "services/dialogs/frmTaskNotes.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

frmTaskNotes::frmTaskNotes(const QString& text, Accepted accepted, QWidget* parent)
    : Form(parent), m_text(text), m_accepted(std::move(accepted))
{
    setObjectName(QStringLiteral("frmTaskNotes"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Tätigkeiten - Notizen"));
    setFixedSize(twips(6555), twips(3780));

    lblFormTitle = new QLabel(QStringLiteral("Notizen"), this);
    lblFormTitle->setObjectName(QStringLiteral("lblFormTitle"));
    lblFormTitle->hide();

    txtNotizen = new QPlainTextEdit(this);
    txtNotizen->setObjectName(QStringLiteral("txtNotizen"));
    txtNotizen->setGeometry(twips(120), twips(120), twips(6315), twips(2970));
    txtNotizen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the buttons instead of putting a tab character into the note.
    txtNotizen->setTabChangesFocus(true);

    cmdAccept = new QPushButton(QStringLiteral("Übernehmen"), this);
    cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
    cmdAccept->setGeometry(twips(3000), twips(3240), twips(1695), twips(405));
    cmdAccept->setEnabled(false);

    cmdCancel = new QPushButton(QStringLiteral("&Zurück"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(4740), twips(3240), twips(1695), twips(405));
    SetCancelButton(cmdCancel);

    imgLOGO = new ImageBox(this);
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgLOGO->hide();

    setTabOrder(txtNotizen, cmdAccept);
    setTabOrder(cmdAccept, cmdCancel);

    connect(txtNotizen, &QPlainTextEdit::textChanged, this, [this] { txtNotizen_Change(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

QString frmTaskNotes::Edit(const QString& text, QWidget* opener)
{
    QString edited = text;
    // The callback overwrites the local copy, which therefore keeps the original text, line breaks
    // included, unless the user accepts. It refers to that local, so ShowModal must not return
    // before the editor has closed.
    Dialogs::ShowModal(new frmTaskNotes(text, [&edited](const QString& accepted) { edited = accepted; }), opener);
    return edited;
}

void frmTaskNotes::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    // The incoming text may carry CR LF, so it is normalised for the box; cmdAccept_Click puts CR
    // LF back.
    txtNotizen->setPlainText(Dialogs::NormalizeLineBreaks(m_text));
    basVelunda::SetLogoPicture(imgLOGO);
}

void frmTaskNotes::Form_Activate()
{
    txtNotizen->setFocus();
    cmdAccept->setEnabled(false); // filling the text at load enabled it
    MousePointer::Set(MousePointer::Default);
}

void frmTaskNotes::txtNotizen_Change()
{
    cmdAccept->setEnabled(true);
}

// The box separates lines with a single LF, so a, LF, b leaves as a, CR, LF, b, four characters
// instead of three. The callback comes before Unload, so the result is stored by the time Edit
// returns.
void frmTaskNotes::cmdAccept_Click()
{
    // Stored notes break their lines with CR LF.
    if (m_accepted)
        m_accepted(txtNotizen->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    cmdAccept->setEnabled(false);
    Unload();
}

// Leaves the callback uncalled, which is how Edit recognises a cancel.
void frmTaskNotes::cmdCancel_Click()
{
    Unload();
}
