// frmCollection: activation, the shown record, the checks before it is
// stored, page focus, links and the coins' glossary.
#include "modules/collections/frmCollection.h"

#include "launch/FormOpeners.h"

#include "services/ResumeNext.h"
#include "services/SelectionPage.h"
#include "services/basConstants.h"
#include "services/basVelunda.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace basVelunda;

void frmCollection::connectHandlers()
{
    connect(m_datPando, &DataControl::Reposition, this, [this] { datPando_Reposition(); });
    connect(m_datPando, &DataControl::Validate, this,
            [this](int& Action, int& Save) { datPando_Validate(Action, Save); });
    connect(cmdLinkMananger, &QPushButton::clicked, this, [this] { cmdLinkMananger_Click(); });
    SSTab* tabs = SSTab1();
    connect(tabs, &SSTab::Click, this, [this, tabs](int) {
        QCoreApplication::processEvents();
        QWidget* target = firstOfPage(tabs->Tab());
        if (target && target->isVisible())
            target->setFocus(Qt::OtherFocusReason);
    });
    connect(tabs, &SSTab::OLEDragDrop, this,
            [this](const QStringList& files) { OfferDroppedPicture(*this, m_media, files); });
}

// The lookups are read once; the record is shown again so its pick lists
// find their entries.
void frmCollection::SetUpForm()
{
    for (const basSammlung::Source& s : m_id.lookups)
        ResumeNext([&] { dataControl(QString::fromLatin1(s.name))->Refresh(); });
    ResumeNext([&] { datPando2->Refresh(); });
    if (HasRecords())
        ResumeNext([&] { m_datPando->UpdateControls(); });
}

// Every activation reads the free-text suggestions again. Edits the user
// has not stored yet stay in their fields: only the lists are read.
void frmCollection::RefreshLists()
{
    for (const basSammlung::Source& s : m_id.suggestions)
        ResumeNext([&] { dataControl(QString::fromLatin1(s.name))->Refresh(); });
    m_list->fillLists();
    m_pictures->fillLists();
    MousePointer::Set(MousePointer::Default);
    datPando_Reposition();
}

void frmCollection::datPando_Reposition()
{
    if (m_datPando->EditMode() == db::dbEditAdd)
        return;
    if (!HasRecords())
        return;
    if (StepBackOntoRecords())
        return;
    EnablePictureButtons(m_media);
    EnableSoundButtons(m_media);
}

bool frmCollection::numbersStorable()
{
    for (QLineEdit* box : std::as_const(m_numberBoxes)) {
        const bool whole = box->objectName() == QLatin1String("txtAnzahl");
        if (basSammlung::StorableNumber(box->text(), whole))
            continue;
        Dialogs::MsgBox(QStringLiteral("Ungültige Zahl eingegeben: ") + box->text() + QStringLiteral("\r")
                            + (whole ? QStringLiteral("Geben Sie hier eine ganze Zahl ein, z.B. 3.")
                                     : QStringLiteral("Geben Sie hier eine Zahl ein, z.B. 2,5.")),
                        Msg::Information, MainCaption());
        if (SSTab1()->Tab() != 1)
            ResumeNext([&] { SSTab1()->setTab(1); });
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// A number the field cannot hold is refused before anything is written;
// the record stays as typed so the user can mend it.
void frmCollection::datPando_Validate(int& Action, int& Save)
{
    if (Save == 0 || Action == DataControl::ActionDelete)
        return;
    if (!numbersStorable())
        Action = DataControl::ActionCancel;
}

void frmCollection::Form_Unload(int& Cancel)
{
    if (m_datPando->isDirty() && !numbersStorable()) {
        Cancel = 1;
        return;
    }
    ModuleFormBase::Form_Unload(Cancel);
}

QWidget* frmCollection::firstOfPage(int page) const
{
    return m_tabs ? m_pageFocus.value(m_tabs->tabText(page)) : nullptr;
}

void frmCollection::cmdLinkMananger_Click()
{
    basConstants::giLinkModule = m_id.linkArea;
    ResumeNext([&] { OpenLinkManager(*overview()); });
}

void frmCollection::cmdCopyBegriff_Click()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ResumeNext([&] { clipboard->clear(); });
    ResumeNext([&] { clipboard->setText(lblBegriff->text()); });
}

void frmCollection::cmdCopyErl_Click()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ResumeNext([&] { clipboard->clear(); });
    ResumeNext([&] { clipboard->setText(txtGlossar->toPlainText()); });
}
