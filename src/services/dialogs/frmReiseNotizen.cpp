/*
 * Gives the task notes editor another name, caption, size and tab order, and leaves loading,
 * accepting and cancelling to the base class.
 */
#include "services/dialogs/frmReiseNotizen.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QPlainTextEdit>
#include <QPushButton>

frmReiseNotizen::frmReiseNotizen(const QString& text, Accepted accepted, QWidget* parent)
    : frmTaskNotes(text, std::move(accepted), parent)
{
    setObjectName(QStringLiteral("frmReiseNotizen"));
    SetCaption(QStringLiteral("Notizen"));
    setFixedSize(twips(6585), twips(3810));
    // The base constructor has already created these widgets, so they are only moved here.
    txtNotizen->setGeometry(twips(600), twips(240), twips(5415), twips(2775));
    cmdCancel->setGeometry(twips(1320), twips(3240), twips(1935), twips(375));
    cmdAccept->setGeometry(twips(3360), twips(3240), twips(1935), twips(375));
    // "&Zurück" first, "Übernehmen" next, then the text.
    setTabOrder(cmdCancel, cmdAccept);
    setTabOrder(cmdAccept, txtNotizen);
}

QString frmReiseNotizen::Edit(const QString& text, QWidget* opener)
{
    QString edited = text;
    // Hides the base class's Edit, which would open the smaller window.
    Dialogs::ShowModal(new frmReiseNotizen(text, [&edited](const QString& accepted) { edited = accepted; }), opener);
    return edited;
}

void frmReiseNotizen::EditInBox(QPlainTextEdit* box, QWidget* opener)
{
    // Accepted text comes back with CR LF, so its line breaks are normalised before it enters the
    // box.
    box->setPlainText(Dialogs::NormalizeLineBreaks(Edit(box->toPlainText(), opener)));
}
