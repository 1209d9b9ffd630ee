// frmWines: page 7, the twelve lists and charts with their filters.
#include "modules/winecellar/frmWines.h"

#include "modules/winecellar/basWeinReports.h"

#include "services/kit/ModuleFormControls.h"
#include "services/kit/ReportPage.h"

#include "platform/ui/DBCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

using namespace formcontrols;

namespace {

// The list starts disabled, and only optListeNummer_Click opens it. That call at the end of
// buildReportsPage settles the first state once every filter exists.
DBCombo* filterList(const char* name, DataControl* rows, const char* shown, const char* bound)
{
    DBCombo* list = lookupCombo(QString::fromLatin1(name), rows, shown, bound);
    list->setEnabled(false);
    return list;
}

// Starts ticked, so a preview made before anything is chosen passes its list as unfiltered. Like
// the combos, it stays disabled until its list is chosen.
QCheckBox* allBox(const char* name)
{
    auto* box = named(new QCheckBox(QStringLiteral("Alle")), QString::fromLatin1(name));
    box->setChecked(true);
    box->setEnabled(false);
    return box;
}

} // namespace

// The order of steps matters: ReportPage makes the option buttons, buildReportFilters moves them
// and creates the filter controls, and optListeNummer_Click then uses those controls. Calling it
// earlier would reach pointers that are not yet set.
QWidget* frmWines::buildReportsPage()
{
    auto* page = new QWidget;
    reportpage::Table table{.period = false, .run = [this](int index) { cmdDruckVorschau_Click(index); }};
    for (int i = 0; i < basWeinReports::ReportCount; ++i)
        table.entries.append({basWeinReports::Caption(i)});
    m_reports = new ReportPage(page, table);
    buildReportFilters();
    // QRadioButton::clicked comes from the user's click and not from setChecked, so the filters'
    // first state needs the direct call for list 0 that follows this loop.
    for (int i = 0; i < basWeinReports::ReportCount; ++i)
        connect(m_reports->option(i), &QRadioButton::clicked, this, [this, i] { optListeNummer_Click(i); });
    optListeNummer_Click(0);
    return page;
}

// Three columns: lists 0 to 2, 3 to 7 and 8 to 11, each list's filter below it.
void frmWines::buildReportFilters()
{
    QGridLayout* lists = m_reports->lists();
    // The options are taken out of their places so that they can be laid out again with filters
    // between them. removeWidget only drops the layout item; the buttons live on and keep their
    // parent.
    for (int i = 0; i < basWeinReports::ReportCount; ++i)
        lists->removeWidget(m_reports->option(i));
    // Radio buttons under one parent exclude each other. This widget of their own keeps the
    // overview/detail pair a separate group, so choosing one of them does not clear the chosen
    // list.
    auto* detail = named(new QWidget, QStringLiteral("fraReport1"));
    auto* d = new QHBoxLayout(detail);
    d->setContentsMargins(twips(240), 0, 0, 0);
    const char* const kinds[2] = {"Übersicht", "Detail"};
    for (int i = 0; i < 2; ++i) {
        optWeinListeDetail[i] = named(new QRadioButton(QString::fromUtf8(kinds[i])),
                                      QStringLiteral("optWeinListeDetail_%1").arg(i));
        d->addWidget(optWeinListeDetail[i]);
    }
    optWeinListeDetail[0]->setChecked(true);
    chkWeinsortenlisteAlle = allBox("chkWeinsortenlisteAlle");
    cboWeinsortenListe = filterList("cboWeinsortenListe", datFarbe, "Kategorie", "Kategorie");
    chkLaenderListeAlle = allBox("chkLaenderListeAlle");
    cboLanderListe = filterList("cboLanderListe", datWeinland, "Land", "Land");
    chkAnbaugebietAlle = allBox("chkAnbaugebietAlle");
    cboAnbaugebietsListe = filterList("cboAnbaugebietsListe", datAnbaugebiet, "Anbaugebiet", "Anbaugebiet");
    cboWeingutListe = filterList("cboWeingutListe", datWeingut, "Weingut", "Weingut");
    chkBezugListe = allBox("chkBezugListe");
    cboBezugHauptRegionListe = filterList("cboBezugHauptRegionListe", datBezugHauptRegion, "HauptRegion", "Land");
    cboBezugHauptWeingutListe = filterList("cboBezugHauptWeingutListe", datBezugHauptWeingut, "HauptWeingut", "Land");

    // Each list's row of the grid: its option, then what belongs under it.
    const QList<QList<QWidget*>> under = {
        {detail}, {chkWeinsortenlisteAlle, cboWeinsortenListe}, {chkLaenderListeAlle, cboLanderListe}, {}, {},
        {chkAnbaugebietAlle, cboAnbaugebietsListe}, {}, {cboWeingutListe}, {}, {}, {},
        {chkBezugListe, caption("Hauptregion"), cboBezugHauptRegionListe, caption("Hauptweingut"),
         cboBezugHauptWeingutListe}};
    // The column bounds stand twice, here and in the choice of col below; both must change
    // together. The list of widgets above needs an entry for every index below ReportCount, and
    // its positions must agree with the basWeinReports constants that optListeNummer_Click
    // compares.
    const int firstOfColumn[3] = {0, 3, 8};
    int row = 0;
    for (int i = 0; i < basWeinReports::ReportCount; ++i) {
        const int col = i >= 8 ? 2 : i >= 3 ? 1 : 0;
        // Each column counts its rows from 0 again. In column 0, option 0 takes row 0 and its
        // detail pair row 1, option 1 takes row 2 with its box and combo in rows 3 and 4, and
        // option 2 follows in row 5. At i = 3 the count restarts for column 1.
        if (i == firstOfColumn[col])
            row = 0;
        lists->addWidget(m_reports->option(i), row++, col);
        for (QWidget* w : under[i]) {
            w->setContentsMargins(twips(240), 0, 0, 0);
            lists->addWidget(w, row++, col);
        }
    }
    // rowCount() is the index just past the last used row. Giving that empty row the stretch lets
    // it take the spare height, so the options and filters stay packed at the top.
    lists->setRowStretch(lists->rowCount(), 1);
    // Comes last because the connections need the check boxes and combos created above.
    connectReportFilters();
}

// A chosen value unticks its "Alle"; ticking "Alle" empties the value.
void frmWines::connectReportFilters()
{
    // Ties one box to one list. setChecked does not emit clicked, so unticking the box from the
    // list's handler does not run the box's handler, and the value just chosen survives.
    const auto pair = [this](QCheckBox* all, DBCombo* list) {
        connect(list, &DBCombo::Click, this, [all](int) { all->setChecked(false); });
        connect(all, &QCheckBox::clicked, this, [all, list] {
            // clicked comes for unticking too. Only ticking empties the list; unticking by hand
            // leaves its text alone.
            if (all->isChecked())
                list->setText(QString());
        });
    };
    pair(chkWeinsortenlisteAlle, cboWeinsortenListe);
    pair(chkLaenderListeAlle, cboLanderListe);
    pair(chkAnbaugebietAlle, cboAnbaugebietsListe);
    // The supplier list filters by main region or by main estate, never both.
    connect(cboBezugHauptRegionListe, &DBCombo::Click, this, [this](int) {
        chkBezugListe->setChecked(false);
        cboBezugHauptWeingutListe->setText(QString());
    });
    // Mirror of the handler above: choosing an estate empties the region, so
    // cmdDruckVorschau_Click finds at most the value chosen last.
    connect(cboBezugHauptWeingutListe, &DBCombo::Click, this, [this](int) {
        chkBezugListe->setChecked(false);
        cboBezugHauptRegionListe->setText(QString());
    });
    // One box serves two lists here, which is why pair is not used: ticking it has to empty both.
    connect(chkBezugListe, &QCheckBox::clicked, this, [this] {
        if (!chkBezugListe->isChecked())
            return;
        cboBezugHauptRegionListe->setText(QString());
        cboBezugHauptWeingutListe->setText(QString());
    });
}

// Only the chosen list's filter is open; values and ticks stay as they are.
void frmWines::optListeNummer_Click(int index)
{
    // The pair matters only for the whole-cellar list. Disabling keeps the checked button, so the
    // choice is still there when that list is chosen again.
    for (QRadioButton* kind : optWeinListeDetail)
        kind->setEnabled(index == basWeinReports::WholeCellar);
    chkWeinsortenlisteAlle->setEnabled(index == basWeinReports::Categories);
    cboWeinsortenListe->setEnabled(index == basWeinReports::Categories);
    chkLaenderListeAlle->setEnabled(index == basWeinReports::Countries);
    cboLanderListe->setEnabled(index == basWeinReports::Countries);
    chkAnbaugebietAlle->setEnabled(index == basWeinReports::Regions);
    cboAnbaugebietsListe->setEnabled(index == basWeinReports::Regions);
    cboWeingutListe->setEnabled(index == basWeinReports::Estate);
    // The three controls have different classes, and a braced list needs one common type for the
    // loop, hence the casts to QWidget.
    for (QWidget* w : {static_cast<QWidget*>(chkBezugListe), static_cast<QWidget*>(cboBezugHauptRegionListe),
                       static_cast<QWidget*>(cboBezugHauptWeingutListe)})
        w->setEnabled(index == basWeinReports::Suppliers);
}

// Collects every filter whichever list was asked for. Disabled controls keep their ticks and
// texts, so values set for another list travel along, and index tells Preview which list is meant.
void frmWines::cmdDruckVorschau_Click(int index)
{
    basWeinReports::Filters f;
    // Button 1 is "Detail"; button 0, the overview, is checked when the page is built, so detail
    // starts as false.
    f.detail = optWeinListeDetail[1]->isChecked();
    f.allCategories = chkWeinsortenlisteAlle->isChecked();
    f.category = cboWeinsortenListe->Text();
    f.allCountries = chkLaenderListeAlle->isChecked();
    f.country = cboLanderListe->Text();
    f.allRegions = chkAnbaugebietAlle->isChecked();
    f.region = cboAnbaugebietsListe->Text();
    f.estate = cboWeingutListe->Text();
    f.allSuppliers = chkBezugListe->isChecked();
    f.mainRegion = cboBezugHauptRegionListe->Text();
    f.mainEstate = cboBezugHauptWeingutListe->Text();
    basWeinReports::Preview(index, f, this);
}
