/*
 * Asks in a modal dialog for the name under which an exported table is saved. AskName empties a
 * shared string, shows the dialog and returns what the string holds afterwards. OK writes the
 * typed text into it and Cancel empties it, and both then unload the form. Closing the dialog in
 * another way leaves the string empty.
 */
#include "services/export/frmExpName.h"

#include "services/dialogs/DialogPlacement.h"
#include "platform/ui/Dialogs.h"

#include "platform/ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmExpName::frmExpName(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmExpName"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Export"));
    setFixedSize(twips(4950), twips(2700));

    lblHinweisZiel = new QLabel(QStringLiteral("Ziel (Exportdatei):"), this);
    lblHinweisZiel->setObjectName(QStringLiteral("lblHinweisZiel"));
    lblHinweisZiel->setGeometry(twips(120), twips(120), twips(4710), twips(255));
    lblZiel2 = new QLabel(this);
    lblZiel2->setObjectName(QStringLiteral("lblZiel2"));
    lblZiel2->setGeometry(twips(120), twips(420), twips(4710), twips(255));
    lblHinweis = new QLabel(QStringLiteral("Bestimmen Sie den Name der Tabelle bzw. Arbeitsmappe (Excel), unter dem die "
                                           "expoertierte Tabelle gespeichert werden soll."),
                            this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setWordWrap(true);
    lblHinweis->setGeometry(twips(120), twips(780), twips(4710), twips(600));
    txtTable = new QLineEdit(this);
    txtTable->setObjectName(QStringLiteral("txtTable"));
    txtTable->setGeometry(twips(120), twips(1440), twips(4710), twips(315));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setGeometry(twips(120), twips(1800), twips(4710), twips(255));
    lblStatus->setVisible(false);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(2040), twips(2160), twips(1335), twips(375));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(3495), twips(2160), twips(1335), twips(375));
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdCancel);
    setTabOrder(txtTable, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmExpName::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
}

// The text goes into the shared string before Unload, because the text box may be gone with the
// form afterwards. It is taken as typed, without trimming, so OK on an empty box gives the same ""
// as cancelling.
void frmExpName::cmdOK_Click()
{
    *m_name = txtTable->text();
    Unload();
}

void frmExpName::cmdCancel_Click()
{
    m_name->clear();
    Unload();
}

QString frmExpName::AskName()
{
    // This local copy of the pointer keeps the string alive if the dialog, and m_name with it, is
    // destroyed while ShowModal runs; nothing after that call may touch a member.
    const std::shared_ptr<QString> name = m_name;
    name->clear();
    Dialogs::ShowModal(this);
    return *name;
}
