#include "services/dialogs/frmReiseNotizen.h"

#include "services/settings/basConstants.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QPlainTextEdit>
#include <QPushButton>

frmReiseNotizen::frmReiseNotizen(QWidget* parent)
    : frmTaskNotes(parent)
{
    setObjectName(QStringLiteral("frmReiseNotizen"));
    SetCaption(QStringLiteral("Notizen"));
    setFixedSize(twips(6585), twips(3810));
    txtNotizen->setGeometry(twips(600), twips(240), twips(5415), twips(2775));
    cmdCancel->setGeometry(twips(1320), twips(3240), twips(1935), twips(375));
    cmdAccept->setGeometry(twips(3360), twips(3240), twips(1935), twips(375));
    // "&Zurück" first, "Übernehmen" next, then the text.
    setTabOrder(cmdCancel, cmdAccept);
    setTabOrder(cmdAccept, txtNotizen);
}

void frmReiseNotizen::EditInBox(QPlainTextEdit* box, QWidget* opener)
{
    basConstants::gsTransferText = box->toPlainText();
    Dialogs::ShowModal(new frmReiseNotizen(), opener);
    box->setPlainText(Dialogs::NormalizeLineBreaks(basConstants::gsTransferText));
}
