// frmCDVideo: activation, the kind's layout, the selections of page 0, the
// shown medium and its contents, and the links.
#include "modules/medialibrary/frmCDVideo.h"

#include "modules/medialibrary/basCDVideo.h"

#include "launch/FormOpeners.h"

#include "services/kit/KeyedList.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/db/RecordsetRows.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using namespace basVelunda;

void frmCDVideo::connectHandlers()
{
    connect(m_datPando, &DataControl::Validate, this, [this](int& action, int&) { datPando_Validate(action); });
    connect(datVerleihDaten, &DataControl::Reposition, this, [this] { datVerleihDaten_Reposition(); });
    connect(m_list->grid(), &DBGrid::DblClick, this, [this] { m_tabs->setTab(1); });
    // The deleted media's tracks go with them in the database; the contents
    // list and the report page's titles must not go on listing them, also
    // when no medium is left to show.
    if (auto* kill = findChild<QPushButton*>(QStringLiteral("cmdKillRecordset")))
        connect(kill, &QPushButton::clicked, this, [this] {
            loadContents();
            m_titlesStale = true;
            if (m_tabs->Tab() == 5)
                fillTitleList();
        });
    // The title boxes and the lending title bring their page to the front.
    for (const basCDVideo::FieldRule& r : basCDVideo::FieldRules())
        if (r.page >= 0)
            if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(r.control)))
                moduleframe::PageOnFocus(m_tabs, box, r.page);
}

int frmCDVideo::kind() const
{
    OverviewSource* source = const_cast<frmCDVideo*>(this)->overview();
    return source ? source->MediaKind() : -1;
}

// --- life cycle ---------------------------------------------------------------

void frmCDVideo::SetUpForm()
{
    ResumeNext([&] { datAufbewahrungCD->Refresh(); }, "storage places");
    for (DataControl* rows : {datMEDIATyp, datFormatBuch})
        ResumeNext([&] { rows->Refresh(); }, "lookup list");
    // The categories are the master-data combos' lists too. The names of
    // the selection lists open when their kind is first set up: each is a
    // pass over every medium, and the form only ever shows one kind.
    for (DataControl* rows : datCategory)
        ResumeNext([&] { rows->Refresh(); }, "selection list");
    // The kind's frame from the start, also where no activation follows.
    SetupMediaType(kind());
}

// Each activation: the kind's layout and lists, the storage places, the
// lendings, the shown medium; the sort starts afresh.
void frmCDVideo::RefreshLists()
{
    MousePointer::Set(MousePointer::Hourglass);
    SetupMediaType(kind());
    FillStorageLocationCombo();
    LoadLendingList();
    datPando_Reposition();
    if (m_list->state().isEmpty() || m_list->state().statement() == QLatin1String("qryCDAV_PandoCompletti"))
        m_list->state().select(QStringLiteral("qryCDAV_PandoCompletti"), {{"SelectedCDAVTyp", kind()}});
    MousePointer::Set(MousePointer::Default);
}

// --- the kind's layout ---------------------------------------------------------------

void frmCDVideo::SetupMediaType(int kind)
{
    for (const char* name : {"lblAuswahlFreitext", "txtAuswahlFreitextSuche", "cmdAuswahlFreitextSuche",
                             "optCDAVVideoListe_5", "chkCDAVListeTitelliste", "cboDruckCDs"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(false);
    if (const basCDVideo::KindLayout* l = basCDVideo::LayoutOf(kind)) {
        lblFormTitle->setText(QString::fromUtf8(l->formTitle));
        for (int k = 0; k < basCDVideo::kKinds; ++k)
            m_masterFrames[k]->setVisible(k == kind);
        auto text = [this](const char* name, const char* value) {
            if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
                w->setProperty(qobject_cast<QGroupBox*>(w) ? "title" : "text", QString::fromUtf8(value));
        };
        text("fraVerleihungen", l->lendingCaption);
        text("fraMultimedia", l->multimediaCaption);
        text("fraAuswertungen", l->reportsCaption);
        text("optCDAVVideoListe_0", l->completeList);
        text("optCDAVVideoListe_2", l->secondList);
        text("optCDAVVideoListe_3", l->thirdList);
        text("optDieseVerleihliste_1", l->allLendings);
        text("lblAuswahl2", l->secondLabel);
        text("lblAuswahl3", l->thirdLabel);
        for (const char* name : {"optCDAVVideoListe_5", "chkCDAVListeTitelliste", "cboDruckCDs"})
            findChild<QWidget*>(QString::fromLatin1(name))->setVisible(l->titleList);
        for (const char* name : {"lblAuswahlFreitext", "txtAuswahlFreitextSuche", "cmdAuswahlFreitextSuche"})
            findChild<QWidget*>(QString::fromLatin1(name))->setVisible(l->freeTextSearch);
        DBGridColumns& columns = m_list->grid()->Columns();
        for (int c = 1; c < columns.Count(); ++c)
            columns[c].setVisible(c == l->gridColumn);
        columns[l->gridColumn].setCaption(QString::fromUtf8(l->gridCaption));
        fillList(datCategory[kind], l->categoryShown, l->categoryKey, {cboAuswahlKategorie, cboDruckKategorie});
        fillList(datSecond[kind], l->secondShown, nullptr, {cboAuswahlInterpretTitelTypenVerlage});
        fillList(datThird[kind], "AutorKomponistHerstellerRegie", nullptr, {cboAuswahlHerstKomponRegieAutor});
    }
    SetCaption(lblFormTitle->text());
}

namespace {

// True when the list holds exactly these texts, in this order.
bool holds(const ComboBox* list, const QStringList& texts)
{
    if (list->count() != texts.size())
        return false;
    for (int i = 0; i < texts.size(); ++i)
        if (list->itemText(i) != texts[i])
            return false;
    return true;
}

} // namespace

// A list from a copy of its source's rows; an empty source leaves the list
// empty and (for the categories) the keys of the kind before. A list that
// already holds the same entries keeps them and only loses its choice, as
// after a refill: the kind never changes while the form is open, so every
// activation would otherwise rebuild thousands of the same names.
void frmCDVideo::fillList(DataControl* rows, const char* shown, const char* key, QList<ComboBox*> lists)
{
    QList<std::shared_ptr<QSignalBlocker>> quiet;
    for (ComboBox* list : lists)
        quiet.append(std::make_shared<QSignalBlocker>(list));
    db::Recordset rs;
    if (!rows->Recordset())
        ResumeNext([&] { rows->Refresh(); }, "selection list");
    ResumeNext([&] { rs = rows->Recordset().Clone(); }, "list source");
    if (!db::HasRows(rs)) {
        for (ComboBox* list : lists)
            list->Clear();
        return;
    }
    QStringList texts;
    QVector<qint16> keys = {0};
    const QString shownField = QString::fromLatin1(shown);
    const QString keyField = QString::fromLatin1(key);
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        texts << vb::Format(rs.value(shownField), QString());
        if (key) {
            keys.last() = qint16(rs.value(keyField).toInt());
            keys.append(0);
        }
    }
    if (key)
        aiKategorieID = keys;
    for (ComboBox* list : lists) {
        list->setVisible(true);
        if (holds(list, texts)) {
            list->setListIndex(-1);
            continue;
        }
        list->Clear();
        list->AddItems(texts);
    }
}

void frmCDVideo::FillStorageLocationCombo()
{
    fillList(datAufbewahrungCD, "CDAVAufbewahrungsort", nullptr, {cboAuswahlAufbewahrungsOrte});
}

// --- page 0 ----------------------------------------------------------------------------

// Clears the lists but keep and unticks "Alle zeigen"; none of it selects.
void frmCDVideo::resetChoices(ComboBox* keep, bool emptySearch)
{
    m_resetting = true;
    for (ComboBox* list : {cboAuswahlKategorie, cboAuswahlInterpretTitelTypenVerlage, cboAuswahlHerstKomponRegieAutor,
                           cboAuswahlAufbewahrungsOrte})
        if (list != keep)
            list->setListIndex(-1);
    if (emptySearch)
        txtAuswahlFreitextSuche->clear();
    if (keep || !emptySearch)
        m_list->showAllBox()->setChecked(false);
    m_resetting = false;
}

void frmCDVideo::showRows(const QString& query, const QList<std::pair<QString, QVariant>>& parameters)
{
    QList<SelectionState::Parameter> values;
    for (const auto& [name, value] : parameters)
        values.append({name, value});
    m_list->select(query, values);
}

void frmCDVideo::pickChosen(ComboBox* list)
{
    if (m_resetting || list->ListIndex() < 0)
        return;
    const basCDVideo::KindLayout* l = basCDVideo::LayoutOf(kind());
    if (!l)
        return;
    if (list == cboAuswahlKategorie)
        DoEvents(this);
    const QString text = list->currentText();
    resetChoices(list, true);
    if (list == cboAuswahlKategorie) {
        QList<std::pair<QString, QVariant>> parameters;
        for (const char* name : basCDVideo::CategoryParameters())
            parameters.append({QString::fromLatin1(name), QVariant()});
        parameters.append({QString::fromLatin1(l->categoryParameter), aiKategorieID.value(list->ListIndex())});
        showRows(QStringLiteral("qryCDAV_PandoCompletti_AuswahlKategorie"), parameters);
    } else if (list == cboAuswahlInterpretTitelTypenVerlage) {
        showRows(QString::fromLatin1(l->secondSelection), {{QString::fromLatin1(l->secondParameter), text}});
    } else if (list == cboAuswahlHerstKomponRegieAutor) {
        showRows(QStringLiteral("qryCDAV_PandoCompletti_Auswahl3Popup"), {{"SelectedAutorKomponHerst", text}});
    } else {
        showRows(QString::fromLatin1(l->placesQuery), {{"SelectedAufbewahrungsOrt", text}});
    }
}

void frmCDVideo::cmdAuswahlFreitextSuche_Click()
{
    resetChoices(nullptr, false);
    const QString text = txtAuswahlFreitextSuche->text();
    if (text.isEmpty()) {
        Dialogs::MsgBox(QStringLiteral("Es wurde kein Suchtext eingegeben."), Msg::Information, MainCaption());
        return;
    }
    showRows(QStringLiteral("qryCDAV_PandoCompletti_FreiTextSuche"), {{"SelectedParameterString", text}});
}

void frmCDVideo::ShowAllOfMediaType()
{
    m_list->showAll();
    m_list->grid()->Refresh();
}

void frmCDVideo::optCDAudioVideo_Click()
{
    MousePointer::Set(MousePointer::Hourglass);
    m_list->showAllBox()->setChecked(true);
    resetChoices(nullptr, true);
    ShowAllOfMediaType();
    SetupMediaType(kind());
    LoadLendingList();
    MousePointer::Set(MousePointer::Default);
}

// --- the shown medium -------------------------------------------------------------------

QVariant frmCDVideo::shownMediumKey() const
{
    QVariant key;
    ResumeNext([&] {
        const db::Recordset rs = m_datPando->Recordset();
        if (db::HasRows(rs))
            key = rs.value(QStringLiteral("cdav_id"));
    });
    return key;
}

void frmCDVideo::datPando_Reposition()
{
    if (m_datPando->EditMode() == db::dbEditAdd)
        return;
    if (!HasRecords())
        return;
    if (StepBackOntoRecords())
        return;
    for (DTPicker* picker : m_bookDates)
        picker->setDateShownWhileNull(vb::Today());
    loadContents();
    // The report page's CD titles follow the list; filled when that page is
    // in front, as thousands of entries would slow every move.
    m_titlesStale = true;
    if (m_tabs->Tab() == 5)
        fillTitleList();
    MousePointer::Set(MousePointer::Default);
}

// The report page's CD titles: every medium of the list, in list order.
void frmCDVideo::fillTitleList()
{
    if (!cboDruckCDs || !m_titlesStale)
        return;
    // Opened straight on this page, the list may not be read yet: the
    // titles follow with the first records.
    const db::Recordset list = m_datPando->Recordset();
    if (!list)
        return;
    m_titlesStale = false;
    const QSignalBlocker quiet(cboDruckCDs);
    cboDruckCDs->Clear();
    QStringList titles;
    ResumeNext([&] {
        db::Recordset rs = list.Clone();
        if (!db::HasRows(rs))
            return;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            titles << rs.value(QStringLiteral("Titel")).toString();
    }, "title list");
    // Filled, none chosen: "Alle" stands for every title until one is picked.
    cboDruckCDs->AddItems(titles);
}

// The contents of the shown medium (also for kinds that show none).
void frmCDVideo::loadContents()
{
    const QVariant key = shownMediumKey();
    ResumeNext([&] {
        db::QueryDef q = datCDAVInhalte->Database().QueryDefs(QStringLiteral("qryCDAVInhalte_CDAVID"));
        q.setParameter(QStringLiteral("SelectedParameterID"), key);
        datCDAVInhalte->setRecordset(q.OpenRecordset());
    }, "contents");
}

// A medium deleted through the data control takes its contents with it.
void frmCDVideo::datPando_Validate(int action)
{
    if (action != DataControl::ActionDelete)
        return;
    const QVariant key = shownMediumKey();
    ResumeNext([&] {
        db::QueryDef kill = m_datPando->Database().QueryDefs(QStringLiteral("qryCDAVInhalte_CDAVID_KILL"));
        kill.setParameter(QStringLiteral("SelectedParameterID"), key);
        kill.Execute();
    }, "contents of the deleted medium");
}

void frmCDVideo::SSTab1_Click(int)
{
    DoEvents(this);
    QWidget* target = nullptr;
    switch (m_tabs->Tab()) {
    case 1: target = txtDefaultFeld(kind()); break;
    case 2: target = findChild<QWidget*>(QStringLiteral("txtVerleihTitel")); break;
    case 3: target = findChild<QWidget*>(QStringLiteral("cmdTabellenEditor")); break;
    case 4: target = findChild<QWidget*>(QStringLiteral("txtName2")); break;
    case 5:
        fillTitleList();
        target = findChild<QWidget*>(QStringLiteral("cmdDruckVorschau"));
        break;
    default: break;
    }
    if (target && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
}
