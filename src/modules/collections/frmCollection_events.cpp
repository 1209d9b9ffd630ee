// frmCollection: activation, the shown record, the checks before it is
// stored, page focus, links and the coins' glossary.
#include "modules/collections/frmCollection.h"

#include "launch/FormOpeners.h"

#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/records/ShownRecord.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ui/FormWork.h"
#include "platform/ui/DataControl.h"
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
    connect(m_tabs, &SSTab::OLEDragDrop, this,
            [this](const QStringList& files) { OfferDroppedPicture(*this, m_media, files); });
}

void frmCollection::SSTab1_Click(int)
{
    DoEvents(this);
    QWidget* target = firstOfPage(m_tabs->Tab());
    if (target && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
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
// has not stored yet stay in their fields: only the lists are read. The
// export starts over from the whole overview query.
void frmCollection::RefreshLists()
{
    m_list->exportFromAll();
    for (const basSammlung::Source& s : m_id.suggestions)
        ResumeNext([&] { dataControl(QString::fromLatin1(s.name))->Refresh(); });
    m_list->fillLists();
    m_pictures->fillLists();
    MousePointer::Set(MousePointer::Default);
    datPando_Reposition();
}

void frmCollection::datPando_Reposition()
{
    if (!shownrecord::OnStoredRecord(m_datPando))
        return;
    EnablePictureButtons(m_media);
    EnableSoundButtons(m_media);
}

QWidget* frmCollection::firstOfPage(int page) const
{
    return m_tabs ? m_pageFocus.value(m_tabs->tabText(page)) : nullptr;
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
