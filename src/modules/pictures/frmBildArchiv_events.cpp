// frmBildArchiv: activation, the shown entry, page focus and the commands
// of the data, media and report pages.
#include "modules/pictures/frmBildArchiv.h"

#include "modules/pictures/basBildArchiv.h"

#include "launch/FormOpeners.h"

#include "media/MediaForms.h"

#include "services/kit/ModuleFrame.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/records/ShownRecord.h"
#include "services/settings/basConstants.h"

#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <iterator>

using namespace basVelunda;

void frmBildArchiv::connectHandlers()
{
    // A drop brings no move to another record here, so the thumbnail and the picture buttons are
    // brought up to date directly instead of through datPando_Reposition.
    connect(m_tabs, &SSTab::OLEDragDrop, this, [this](const QStringList& files) {
        OfferDroppedPicture(*this, m_media, files);
        ShowCurrentPicture();
    });
    connect(cmdVonPlatte, &QPushButton::clicked, this, [this] { cmdVonPlatte_Click(); });
    connect(cmdBildAnsicht, &QPushButton::clicked, this, [this] { cmdBildAnsicht_Click(); });
    // toggled is emitted for the option going off as well as for the one going on. The test on
    // `on` lets a change from option 2 to option 3 run the handler once, with 3.
    for (int i = 0; i < basBildArchiv::ReportCount; ++i)
        connect(m_reports->option(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optListeNummer_Click(i);
        });
    // The page numbers 1, 2, 3 and 5 used below are the positions in the list of SSTab1_Click; a
    // page that moves has to be changed in both places.
    moduleframe::PageOnFocus(m_tabs, m_txtDefaultFeld, 1);
    for (int i = 0; i < 5; ++i)
        if (QWidget* option = findChild<QWidget*>(QStringLiteral("optTabellenVerwaltung_%1").arg(i)))
            moduleframe::PageOnFocus(m_tabs, option, 2);
    moduleframe::PageOnFocus(m_tabs, findChild<QWidget*>(QStringLiteral("txtMultimediaTitel")), 3);
    for (int i = 0; i < basBildArchiv::ReportCount; ++i)
        moduleframe::PageOnFocus(m_tabs, m_reports->option(i), 5);
    connectDigitalPage();
    connectDiscPage();
}

// --- life cycle ---------------------------------------------------------------

void frmBildArchiv::SetUpForm()
{
    for (DataControl* lookup : {datOrt, datKategorie, datGruppe, datTyp, datQuelle, datProduzent, datPando2})
        ResumeNext([&] { lookup->Refresh(); }, "lookup list");
}

// Refills what depends on the lookup tables while keeping the text chosen in each report combo.
void frmBildArchiv::RefreshLists()
{
    ShowCurrentPicture();
    ResumeNext([&] { m_list->fillLists(); }, "selection lists");
    FillDigitalFilterCombos();
    // Both arrays and m_reportValues run in parallel, and position i belongs to report option i +
    // 1: datGruppe at 0 serves option 1, datTyp at 3 serves option 4.
    DataControl* const sources[] = {datGruppe, datKategorie, datQuelle, datTyp};
    const char* const fields[] = {"BildArchivGruppe", "BildArchivKategorie", "BildQuelle", "BildTyp"};
    for (int i = 0; i < 4; ++i) {
        ComboBox* list = m_reportValues[i];
        const QString kept = list->currentText();
        list->Clear();
        ResumeNext([&] {
            // The loop walks a clone, which has its own current record, so the lookup control
            // stays on its row.
            db::Recordset rows = sources[i]->Recordset().Clone();
            if (rows.IsBOF() && rows.IsEOF())
                return;   // an empty table: an empty list
            for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext())
                list->AddItem(rows.value(QString::fromLatin1(fields[i])).toString());
        }, "report list");
        // An entry that has left the table is not found; findText then gives -1 and the combo
        // shows no selection.
        list->setListIndex(list->findText(kept));
    }
}

void frmBildArchiv::Form_Activate()
{
    ModuleFormBase::Form_Activate();
    // A header click after an activation sorts the whole archive.
    m_list->state().select(QStringLiteral("qryBildArchiv"));
    MousePointer::Set(MousePointer::Default);
}

void frmBildArchiv::datPando_Reposition()
{
    // Off a stored record nothing below runs: buttons, thumbnail, date and digital selection stay
    // as they were.
    if (!shownrecord::OnStoredRecord(m_datPando))
        return;
    EnableSoundButtons(m_media);
    ShowCurrentPicture();
    // An empty date opens on today while the entry keeps no date.
    DTPicker1->setDateShownWhileNull(vb::Today());
    // The digital selection follows edits of this entry.
    ResumeNext([&] { m_digital.apply(*datPando2); }, "digital selection");
}

// The thumbnail and the three picture buttons follow the entry's picture
// path; a path to a missing file hides the thumbnail.
void frmBildArchiv::ShowCurrentPicture()
{
    // Cleared before the path is looked at, so the early return for an empty path leaves no
    // picture of the entry shown before.
    Lead1->clear();
    const QString path = HasRecords() ? CurrentValue(QStringLiteral("PfadZumDigitalenBild")).toString() : QString();
    // The buttons depend on the path text alone: a path to a missing file keeps them enabled
    // although the thumbnail is hidden.
    for (QWidget* b : {static_cast<QWidget*>(cmdBildAnsicht), m_media.showPicture, m_media.editPicture})
        b->setEnabled(!path.isEmpty());
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        Lead1->hide();
        return;
    }
    // Decoded straight to the thumbnail's size: stretched, without keeping the proportions.
    QImageReader reader(path);
    reader.setScaledSize(Lead1->size());
    Lead1->setPixmap(QPixmap::fromImage(reader.read()));
    Lead1->show();
}

void frmBildArchiv::SSTab1_Click(int)
{
    // Pending events are handled first, so the page change is finished before a control on the new
    // page gets the focus. Position 0 names no control.
    DoEvents(this);
    FocusPageControl({nullptr, "txtDefaultFeld", "cmdTabellenEditor", "txtMultimediaTitel", "txtAuswahlVon2",
                      "cmdDruckVorschau", "filList"});
}

// --- data page ------------------------------------------------------------------

void frmBildArchiv::cmdVonPlatte_Click()
{
    ChoosePictureFromDisk(m_media);
}

void frmBildArchiv::cmdBildAnsicht_Click()
{
    if (!HasRecords())
        return;
    ShowRecordPicture(m_media);
}

// --- reports ---------------------------------------------------------------------

void frmBildArchiv::optListeNummer_Click(int index)
{
    // Option n owns row n - 1, for n from 1 to 4: option 3 enables row 2 and disables the other
    // three. Option 0 and those above 4 disable all four rows.
    for (int i = 0; i < 4; ++i) {
        m_reportAll[i]->setEnabled(index == i + 1);
        m_reportValues[i]->setEnabled(index == i + 1);
    }
}

void frmBildArchiv::cmdDruckVorschau_Click()
{
    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, this);
    DoEvents(this);
    // With no option chosen a negative index becomes 0, the first report.
    const int index = qMax(0, m_reports->chosen());
    // Tested before either array is read with index - 1. Index 3 reads row 2; index 0 or 5 reads
    // no row and asks for the whole list with an empty value.
    const bool restricted = index >= 1 && index <= 4;
    const bool all = !restricted || m_reportAll[index - 1]->isChecked();
    const QString value = restricted ? m_reportValues[index - 1]->currentText() : QString();
    ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(),
                      basBildArchiv::ReportRequest(index, optDetail->isChecked(), all, value));
}
