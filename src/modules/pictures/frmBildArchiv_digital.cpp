// frmBildArchiv page 4: the entries that have a digital picture, narrowed
// by a lookup text, a producer or a range of dates taken, and handed to the
// thumbnail browser.
#include "modules/pictures/frmBildArchiv.h"

#include "modules/pictures/basBildArchiv.h"

#include "media/MediaForms.h"

#include "services/kit/ClickTable.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/PeriodInput.h"
#include "services/kit/RecordPictures.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/records/basVelunda.h"

#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace basVelunda;
using namespace formcontrols;

namespace {

// One filter list of page 4: its label, the name of its combo box, the column whose texts fill it
// and the query that runs when one is chosen.
struct DigitalList {
    const char* caption;
    const char* name;
    // A column of the list's own source, not of the entries: the group list reads BildArchivGruppe
    // from the group table.
    const char* field;
    // Expects the chosen text as its one parameter, SelectedParameter.
    const char* query;
};

// The order is shared: m_digitalLists is filled from this table and FillDigitalFilterCombos keeps
// its sources in the same sequence. A row moved only here would fill a list from the wrong table
// or run the wrong query.
const DigitalList DigitalLists[4] = {
    {"Kategorie", "cboBildKategorie2", "BildArchivKategorie", "qryBildArchiv_NachKategorieParamDIGITAL"},
    {"Gruppe", "cboBildGruppe2", "BildArchivGruppe", "qryBildArchiv_NachGruppeParamDIGITAL"},
    {"Produzent", "cboBildProduzent2", "Produzent", "qryBildArchiv_NachProduzentParamDIGITAL"},
    {"Typ", "cboBildTyp2", "BildTyp", "qryBildArchiv_NachTypParamDIGITAL"},
};

// A null QVariant becomes an empty string, so callers test for "no path" with isEmpty alone and
// need no separate check for null.
QString text(const db::Recordset& rows, const char* field)
{
    return rows.value(QString::fromLatin1(field)).toString();
}

} // namespace

// Lays out the filters on the left and the result grid on the right. The widgets get their signals
// later, in connectDigitalPage, so setting start values here runs no query.
QWidget* frmBildArchiv::buildDigitalPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Auswahl")), QStringLiteral("fraOverview2"));
    outer->addWidget(frame);
    auto* h = new QHBoxLayout(frame);
    auto* g = new QGridLayout;
    h->addLayout(g, 1);
    // Counts the grid rows as they are used: the four lists take a label and a box each, rows 0 to
    // 7, the date range rows 8 to 10 and the check box row 11. Row 12 is left empty and stretches,
    // which keeps the filters at the top.
    int row = 0;
    for (const DigitalList& l : DigitalLists) {
        g->addWidget(new QLabel(QString::fromUtf8(l.caption)), row++, 0, 1, 3);
        auto* list = named(new ComboBox, QString::fromLatin1(l.name));
        g->addWidget(list, row++, 0, 1, 3);
        m_digitalLists.append(list);
    }
    g->addWidget(new QLabel(QStringLiteral("Aufnahmezeitraum")), row++, 0, 1, 3);
    txtAuswahlVon2 = edit(QStringLiteral("txtAuswahlVon2"));
    txtAuswahlBis2 = edit(QStringLiteral("txtAuswahlBis2"));
    g->addWidget(txtAuswahlVon2, row, 0);
    g->addWidget(new QLabel(QStringLiteral("bis")), row, 1);
    g->addWidget(txtAuswahlBis2, row++, 2);
    QPushButton* range = button(QStringLiteral("cmdZeitraumAuswahl2"), "Zeitspanne abfragen");
    g->addWidget(range, row++, 0, 1, 3);
    chkAuswahlAlle2 = named(new QCheckBox(QStringLiteral("&Alle digitalen Bilder zeigen")),
                            QStringLiteral("chkAuswahlAlle2"));
    // Ticked to agree with the selection set at the end of this method.
    chkAuswahlAlle2->setChecked(true);
    g->addWidget(chkAuswahlAlle2, row++, 0, 1, 3);
    g->setRowStretch(row, 1);

    auto* result = named(new QGroupBox(QStringLiteral("Selektionsergebnis")), QStringLiteral("fraSelektionsErgebins"));
    h->addWidget(result, 2);
    auto* r = new QGridLayout(result);
    dbgrdUebersicht2 = named(new DBGrid, QStringLiteral("dbgrdUebersicht2"));
    dbgrdUebersicht2->setDataSource(datPando2);
    selectionpage::AddColumns(dbgrdUebersicht2, {{"Pfad", "PfadZumDigitalenBild", 4500}});
    // The grid is for choosing a row; paths are changed through the commands, not by typing into a
    // cell.
    dbgrdUebersicht2->setAllowUpdate(false);
    r->addWidget(dbgrdUebersicht2, 0, 0, 1, 2);
    r->addWidget(button(QStringLiteral("cmdBildAnsicht2"), "Bildansicht..."), 1, 0);
    r->addWidget(button(QStringLiteral("cmdBrowser"), "Browser Bildarchiv..."), 1, 1);
    r->addWidget(button(QStringLiteral("cmdBildDrucken2"), "Bild bearbeiten..."), 2, 0);
    r->addWidget(button(QStringLiteral("cmdBildLoeschen2"), "Bild entfernen"), 2, 1);
    r->setRowStretch(0, 1);
    // Only remembers the query. datPando2 was set up on the same one in the constructor, so grid,
    // check box and remembered selection agree from the start.
    m_digital.select(QStringLiteral("qryBildArchiv_NurDIGITAL"));
    return page;
}

void frmBildArchiv::connectDigitalPage()
{
    // The index is captured by value, since i is gone when the signal arrives. It leads the
    // handler to the matching row of DigitalLists.
    for (int i = 0; i < 4; ++i)
        connect(m_digitalLists[i], &ComboBox::Click, this, [this, i] { digitalListChosen(i); });
    // The buttons are not kept as members, so they are found by the object names given in
    // buildDigitalPage; both spellings must stay equal.
    formcontrols::onClicks(this, {
        {"cmdZeitraumAuswahl2", [this] { cmdZeitraumAuswahl2_Click(); }},
        {"cmdBildAnsicht2", [this] { cmdBildAnsicht2_Click(); }},
        {"cmdBrowser", [this] { cmdBrowser_Click(); }},
        {"cmdBildDrucken2", [this] { cmdBildDrucken2_Click(); }},
        {"cmdBildLoeschen2", [this] { cmdBildLoeschen2_Click(); }},
    });
    connect(chkAuswahlAlle2, &QCheckBox::clicked, this, [this] { chkAuswahlAlle2_Click(); });
    connect(dbgrdUebersicht2, &DBGrid::DblClick, this, [this] { cmdBildAnsicht2_Click(); });
    // The last argument is this page's position among the tabs, as set by the order in the
    // constructor.
    moduleframe::PageOnFocus(m_tabs, m_digitalLists[0], 4);
}

// The lists hold the lookup texts (and the producers typed so far), in
// their sources' order, none chosen.
void frmBildArchiv::FillDigitalFilterCombos()
{
    // Has to follow the order of DigitalLists, because index i picks the source here and the
    // column there. The producers come from a query of their own rather than from a lookup table.
    DataControl* const sources[] = {datKategorie, datGruppe, datProduzent, datTyp};
    for (int i = 0; i < 4; ++i) {
        ComboBox* list = m_digitalLists[i];
        // Fetched again first, so that texts added since the last fill appear. This is a step of
        // its own: if it fails, the list is still filled from what the control holds.
        ResumeNext([&] { sources[i]->Refresh(); }, "digital list rows");
        list->Clear();
        ResumeNext([&] {
            // The loop moves through a clone, not through the control's own recordset, whose
            // position other code may depend on.
            db::Recordset rows = sources[i]->Recordset().Clone();
            if (rows.IsBOF() && rows.IsEOF())
                return;   // an empty table: an empty list
            for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext())
                list->AddItem(text(rows, DigitalLists[i].field));
        }, "digital list");
        // Leaves the box without a choice; digitalListChosen takes an index below 0 as nothing to
        // select.
        list->setListIndex(-1);
    }
}

// The common end of the filters: the selection is stored first and applied second, so that it can
// be run again later, as cmdBildLoeschen2_Click does after its update.
void frmBildArchiv::showDigital(const QString& query, const QList<SelectionState::Parameter>& parameters)
{
    m_digital.select(query, parameters);
    ResumeNext([&] { m_digital.apply(*datPando2); }, "digital selection");
}

// Only one filter holds at a time. Choosing a text in one list resets the other three, the dates
// and the check box, so the controls always tell which selection the grid shows.
void frmBildArchiv::digitalListChosen(int index)
{
    DoEvents(this);
    ComboBox* chosen = m_digitalLists[index];
    // A list that was reset stands at -1. Without this return, it would start a query with an
    // empty text and clear the filter just chosen.
    if (chosen->ListIndex() < 0)
        return;
    MousePointer::Set(MousePointer::Hourglass);
    for (ComboBox* other : m_digitalLists)
        if (other != chosen)
            other->setListIndex(-1);
    txtAuswahlVon2->clear();
    txtAuswahlBis2->clear();
    // setChecked does not raise clicked, so chkAuswahlAlle2_Click is not started from here.
    chkAuswahlAlle2->setChecked(false);
    // Choosing "Urlaub" in the list with index 1 runs qryBildArchiv_NachGruppeParamDIGITAL with
    // SelectedParameter set to "Urlaub".
    showDigital(QString::fromLatin1(DigitalLists[index].query), {{QStringLiteral("SelectedParameter"), chosen->currentText()}});
    MousePointer::Set(MousePointer::Default);
}

void frmBildArchiv::cmdZeitraumAuswahl2_Click()
{
    periodinput::Period period;
    // Read before anything is reset: a refused range leaves the other filters and the rows in the
    // grid as they were.
    if (periodinput::ReadRange(txtAuswahlVon2, txtAuswahlBis2,
                               QStringLiteral("Mindestens ein Eingabewert ist leer oder ungültig."), period)
        != periodinput::Reading::Valid)
        return;
    DoEvents(this);
    MousePointer::Set(MousePointer::Hourglass);
    // The lists are reset but the two date boxes keep their text, because they now describe the
    // selection shown.
    for (ComboBox* list : m_digitalLists)
        list->setListIndex(-1);
    chkAuswahlAlle2->setChecked(false);
    showDigital(QStringLiteral("qryBildArchiv_NachDatumSpanneParamDIGITAL"),
                {{QStringLiteral("StartDatumParam"), period.from}, {QStringLiteral("EndeDatumParam"), period.to}});
    MousePointer::Set(MousePointer::Default);
}

void frmBildArchiv::chkAuswahlAlle2_Click()
{
    DoEvents(this);
    // Unticking starts nothing: the grid keeps its rows until another filter is chosen.
    if (!chkAuswahlAlle2->isChecked())
        return;
    MousePointer::Set(MousePointer::Hourglass);
    // The other filters go before the full selection runs, otherwise a list would still show a
    // text that no longer restricts anything.
    for (ComboBox* list : m_digitalLists)
        list->setListIndex(-1);
    txtAuswahlVon2->clear();
    txtAuswahlBis2->clear();
    showDigital(QStringLiteral("qryBildArchiv_NurDIGITAL"));
    MousePointer::Set(MousePointer::Default);
}

// Whether the page's current row has a picture path; says so when not.
bool frmBildArchiv::digitalPictureChosen()
{
    // The commands on a picture ask here first. Without a current row the answer is a silent no;
    // the message comes only for a row whose path is empty.
    db::Recordset rows = datPando2->Recordset();
    if (rows.isNull() || rows.IsBOF() || rows.IsEOF())
        return false;
    if (rows.value(QStringLiteral("PfadZumDigitalenBild")).toString().isEmpty()) {
        Dialogs::MsgBox(QString::fromUtf8(basBildArchiv::NoPicture), Msg::Information, MainCaption());
        return false;
    }
    return true;
}

void frmBildArchiv::cmdBildAnsicht2_Click()
{
    // Also guarantees a current row, so the values can be read below without another test.
    if (!digitalPictureChosen())
        return;
    db::Recordset rows = datPando2->Recordset();
    // Both texts are taken from the row before the viewer opens. The sound path may be empty; only
    // the picture path has been checked.
    const mediarequests::ViewerRequest request{text(rows, "PfadZumDigitalenBild"), text(rows, "PfadZurWav")};
    MousePointer::Set(MousePointer::Hourglass);
    ResumeNext([&] { media::ShowPictureViewer(request, this); }, "picture viewer");
    MousePointer::Set(MousePointer::Default);
}

// Opens the picture for editing, whatever the name says: the button reads "Bild bearbeiten..." and
// the path goes to EditPictureFile.
void frmBildArchiv::cmdBildDrucken2_Click()
{
    if (!digitalPictureChosen())
        return;
    EditPictureFile(text(datPando2->Recordset(), "PfadZumDigitalenBild"));
}

// Only the link to the file goes: the entry and the file stay.
void frmBildArchiv::cmdBildLoeschen2_Click()
{
    if (!digitalPictureChosen())
        return;
    db::Recordset rows = datPando2->Recordset();
    // Read before the question, so that the user sees which file is meant.
    const QString path = text(rows, "PfadZumDigitalenBild");
    if (Dialogs::MsgBox(QStringLiteral("Wollen Sie dieses Bild aus dem Bildarchiv entfernen ? \r(") + path
                            + QLatin1Char(')'),
                        Msg::YesNo | Msg::Question, MainCaption())
        != Msg::Yes)
        return;
    // The key, not the grid position, identifies the entry for the update. It enters the statement
    // as a whole number, so no quoting is needed.
    const QVariant key = rows.value(QStringLiteral("BildArchivID"));
    ResumeNext([&] {
        datPando2->Database().Execute(QStringLiteral("UPDATE tblBildArchiv SET PfadZumDigitalenBild = NULL "
                                                     "WHERE BildArchivID = %1").arg(key.toLongLong()));
    }, "remove picture");
    // The update went past both cursors, so each has to be read again: first the entries behind
    // the other pages, then this page's selection. The steps stand apart, so a failure in one does
    // not keep the next from running.
    ResumeNext([&] { m_datPando->Refresh(); }, "entries again");
    ResumeNext([&] { m_digital.apply(*datPando2); }, "digital selection");
}

// Every row of the selection, in its order, as the browser's list.
void frmBildArchiv::cmdBrowser_Click()
{
    mediarequests::BrowserRequest request{.caption = QStringLiteral("Bildarchiv - Browser"),
                                          .titleLabel = QStringLiteral("Titel"),
                                          .subLabel = QStringLiteral("Inhalt")};
    // A reference into the request: what the loop appends is already in place when the browser is
    // opened.
    QList<mediarequests::BrowserFile>& files = request.files;
    ResumeNext([&] {
        // A clone again, so that walking to the end does not move the row marked in the grid.
        db::Recordset rows = datPando2->Recordset().Clone();
        if (rows.IsBOF() && rows.IsEOF())
            return;
        for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext())
            files.append({text(rows, "PfadZumDigitalenBild"), text(rows, "PfadZurWav"), text(rows, "Titel"),
                          text(rows, "Inhalt")});
    }, "browser rows");
    // Covers an empty selection as well as rows that could not be read. If reading stops halfway,
    // the files gathered so far are still shown.
    if (files.isEmpty()) {
        Dialogs::MsgBox(QString::fromUtf8(basBildArchiv::NoPicture), Msg::Information, MainCaption());
        return;
    }
    MousePointer::Set(MousePointer::Hourglass);
    ResumeNext([&] { media::ShowPictureBrowser(request, this); }, "picture browser");
    MousePointer::Set(MousePointer::Default);
}
