/*
 * Lets the user edit a copy of the recipe form's notes and writes it back only through
 * cmdAccept_Click. Form_Activate fills the box from the owner's txtNotizen; accepting puts the
 * text back there and has the owner's data control store it, so the dialog needs no database
 * access of its own. The owner is held by reference and must outlive the dialog.
 */
#include "modules/recipes/frmRezeptNotizen.h"

#include "modules/recipes/frmRecipe.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"
#include "services/dialogs/frmNoEntryYet.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace formcontrols;
using basVelunda::ResumeNext;

frmRezeptNotizen::frmRezeptNotizen(frmRecipe& owner, QWidget* parent) : Form(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("frmRezeptNotizen"));
    SetCaption(QStringLiteral("Rezepte"));
    setFixedSize(twips(6585), twips(3825));
    auto* outer = new QVBoxLayout(this);
    txtNotizen = named(new QPlainTextEdit, QStringLiteral("txtNotizen"));
    txtNotizen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(txtNotizen, 1);
    auto* buttons = new QHBoxLayout;
    cmdCancel = button(QStringLiteral("cmdCancel"), "&Zurück");
    cmdAccept = button(QStringLiteral("cmdAccept"), "Übernehmen");
    // Off until the text changes. Once on, the button stays on, even if the user types the old
    // text back.
    cmdAccept->setEnabled(false);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdAccept);
    outer->addLayout(buttons);
    SetCancelButton(cmdCancel);
    connect(txtNotizen, &QPlainTextEdit::textChanged, this, [this] { cmdAccept->setEnabled(true); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmRezeptNotizen::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
}

// Filling the box is no change of the user's: "Übernehmen" stays off.
void frmRezeptNotizen::Form_Activate()
{
    {
        const QSignalBlocker quiet(txtNotizen);
        txtNotizen->setPlainText(m_owner.txtNotizen->toPlainText());
    }
    txtNotizen->setFocus(Qt::OtherFocusReason);
    MousePointer::Set(MousePointer::Default);
}

// With no recipe to take the notes the user is told so, and nothing is
// changed or stored.
void frmRezeptNotizen::cmdAccept_Click()
{
    if (!m_owner.hasRecipe()) {
        ResumeNext([] { Dialogs::ShowModal(frmNoEntryYetForm.get()); });
        return;
    }
    // The order matters: the text must be in the owner's box before UpdateRecord stores the
    // record, and UpdateControls then shows the record again as it was stored.
    m_owner.txtNotizen->setPlainText(txtNotizen->toPlainText());
    ResumeNext([&] { m_owner.datPando()->UpdateRecord(); }, "recipe notes");
    ResumeNext([&] { m_owner.datPando()->UpdateControls(); });
    Unload();
}
