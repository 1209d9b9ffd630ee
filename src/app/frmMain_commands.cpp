// What the user does with the overview: open the module form on a page,
// sort by a header, show all again, delete, links, budgets, module filters.
#include "app/frmMain.h"

#include "app/MainOverviewSource.h"
#include "overview/FilterConditions.h"
#include "launch/FormOpeners.h"
#include "overview/OverviewSettings.h"
#include "services/export/Export.h"
#include "services/settings/basConstants.h"
#include "platform/db/Database.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "app/ErrTrap.h"
#include "services/records/basVelunda.h"

#include <QCoreApplication>
#include <QMouseEvent>

using namespace overview;
using modules::Area;

namespace {
// The overview settings of the module shown; nullptr for a number of no area.
const modules::OverviewSettings* overviewOf(qint16 module)
{
    // AreaOf gives no value for a number outside the known areas, and the result is then nullptr,
    // so callers must test it. Otherwise the pointer leads into the description that Describe
    // refers to; nothing is copied.
    const std::optional<Area> area = modules::AreaOf(module);
    return area ? &modules::Describe(*area).overview : nullptr;
}

bool shows(qint16 module, Area area) { return module == modules::Number(area); }

// Line of the module filters and special controls, below the filter rows.
constexpr int ModuleFilterTop = 2850;
// Positions are in twips. With a step of 1900 the four boxes start at 3700, 5600, 7500 and 9400.
constexpr int ModuleFilterLeft = 3700;
constexpr int ModuleFilterStep = 1900;

// Runs a handler when the label is clicked.
class LabelClick : public QObject {
public:
    // The label is the parent and deletes this object with itself, which is why callers need not
    // keep the pointer returned by new.
    LabelClick(QLabel* label, std::function<void()> handler)
        : QObject(label), m_handler(std::move(handler))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Reacts to the release of the left button only. The event then goes on as usual, so the
        // label still sees it.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_handler();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};
} // namespace

void frmMain::buildOverviewControls()
{
    // The special button, the media list and the four filter boxes share one line and overlap:
    // cmdSpezial starts at 3700 + 2 * 1900 = 7500, exactly where box 2 starts. They are therefore
    // created hidden.
    buildFilterRowExtras();
    for (int k = 0; k < 4; ++k) {
        const int left = ModuleFilterLeft + k * ModuleFilterStep;
        auto* box = new QCheckBox(client);
        box->setObjectName(QStringLiteral("chkModulSpezifischerFilter_%1").arg(k));
        box->setGeometry(twips(left), twips(ModuleFilterTop + 30), twips(255), twips(255));
        box->hide();
        auto* caption = new QLabel(client);
        caption->setObjectName(QStringLiteral("lblModulSpezifischerFilterCaption_%1").arg(k));
        caption->move(twips(left + 300), twips(ModuleFilterTop + 30));
        caption->hide();
        chkModulSpezifischerFilter.set(k, box);
        lblModulSpezifischerFilterCaption.set(k, caption);
        // A click on the caption toggles the box, so it reaches the same toggled handler as a
        // click on the box itself.
        new LabelClick(caption, [box] { box->toggle(); });
    }
    chkModulSpezifischerFilter.connect(&QCheckBox::toggled,
                                       [this](int index) { chkModulSpezifischerFilter_Click(index); });
    cmdSpezial = new QPushButton(client);
    cmdSpezial->setObjectName(QStringLiteral("cmdSpezial"));
    cmdSpezial->setGeometry(twips(ModuleFilterLeft + 2 * ModuleFilterStep), twips(ModuleFilterTop), twips(1500),
                            twips(375));
    cmdSpezial->hide();
    connect(cmdSpezial, &QPushButton::clicked, this, [this] { cmdSpezial_Click(); });
    lblCDAV = new QLabel(QStringLiteral("Bereichswechsel"), client);
    lblCDAV->setObjectName(QStringLiteral("lblCDAV"));
    lblCDAV->setGeometry(twips(ModuleFilterLeft), twips(ModuleFilterTop + 45), twips(1500), twips(255));
    lblCDAV->hide();
    cboCDAV = new QComboBox(client);
    cboCDAV->setObjectName(QStringLiteral("cboCDAV"));
    cboCDAV->setGeometry(twips(ModuleFilterLeft + 1650), twips(ModuleFilterTop), twips(2175), twips(315));
    cboCDAV->addItems(MediaKinds());
    cboCDAV->hide();
    // Connected after addItems, because filling an empty combo box moves its index from -1 to 0
    // and would otherwise run the handler while the window is still being built.
    connect(cboCDAV, &QComboBox::currentIndexChanged, this, [this] { cboCDAV_Click(); });

    cmdButton.onClicked([this](int index) { cmdButton_Click(index); });
    connect(grdUebersicht, &DBGrid::DblClick, this, [this] { grdUebersicht_DblClick(); });
    connect(grdUebersicht, &DBGrid::HeadClick, this, [this](int column) { grdUebersicht_HeadClick(column); });
    connect(chkShowAll, &QCheckBox::toggled, this, [this] { chkShowAll_Click(); });
    new LabelClick(lblShowAll, [this] { lblShowAll_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdLinkManager, &QPushButton::clicked, this, [this] { cmdLinkManager_Click(); });
    buildTodayPage();
}

void frmMain::cmdButton_Click(int Index)
{
    // The form may have changed the data, so the overview is read again afterwards, in one of
    // three ways. The CD and video list goes through the media kind handler, since the kind is a
    // parameter of its query; Kasse is selected anew as a whole; other modules only requery
    // datPando.
    MousePointer::Set(MousePointer::Hourglass);
    ResumeNext([&] { basVelunda::OpenModuleForm(ModuleFormRef, Index + 1, *m_overview); });
    ResumeNext([&] { grdUebersicht->ReBind(); });
    if (shows(iActiveModule, Area::CDVideo)) {
        ResumeNext([&] { cboCDAV_Click(); });
    } else if (shows(iActiveModule, Area::Kasse)) {
        qint16 module = modules::Number(Area::Kasse);
        SomethingClicked(module);
    } else {
        ResumeNext([&] { datPando->Requery(); });
    }
    MousePointer::Set(MousePointer::Default);
}

void frmMain::grdUebersicht_DblClick()
{
    // A double click on a row does the same as the first tab button: it opens page 1.
    cmdButton_Click(0);
}

void frmMain::grdUebersicht_HeadClick(int ColIndex)
{
    // The new state depends on the old one and the clicked column. Its magnitude less one is the
    // column again: -3 gives column 2.
    iSortColumn = NextSortState(iSortColumn, ColIndex);
    const int column = qAbs(iSortColumn) - 1;
    ResumeNext([&] {
        db::Recordset rs = datPando->Recordset();
        const QString field = grdUebersicht->Columns()[column].DataField();
        // The sort is set on the current recordset, and a second one opened from it is what the
        // overview gets. The field type is passed along because the sort clause depends on it.
        rs.setSort(SortClause(field, iSortColumn, db::FieldType(rs.Fields(field).Type())));
        replaceOverview(rs.OpenRecordset());
    });
    QCoreApplication::processEvents();
}

void frmMain::chkShowAll_Click()
{
    // toggled also fires on unchecking, including the setChecked(false) in
    // chkModulSpezifischerFilter_Click. Returning here keeps that call from reloading the whole
    // module over the filter just chosen.
    if (!chkShowAll->isChecked() || !chkShowAll->isEnabled())
        return;
    // A copy, because SomethingClicked takes its argument by reference.
    qint16 module = iActiveModule;
    SomethingClicked(module);
    ShowEntryCount();
}

void frmMain::lblShowAll_Click()
{
    chkShowAll_Click();
}

void frmMain::cmdDelete_Click()
{
    // Three separate steps, so that the controls are updated and the rows read again even when the
    // deletion fails part of the way.
    ResumeNext([&] { basVelunda::DeleteShownRecords(datPando->Recordset(), m_overview); });
    ResumeNext([&] { datPando->UpdateControls(); });
    ResumeNext([&] { datPando->Requery(); });
}

void frmMain::cmdExport_Click()
{
    // The rows as the overview shows them, its filter rows and sort included
    // (the media library's kind is a parameter of its query).
    ResumeNext([&] { basVelunda::ExportShownRecords(this, datPando->Database(), datPando->Recordset()); });
}

void frmMain::cmdLinkManager_Click()
{
    MousePointer::Set(MousePointer::Hourglass);
    // Every module number names an area: the Today page all areas, a module
    // without links of its own (personal data, options) the general one.
    qint16 area = 0;
    // -1 stands for all areas and 0 for the general one. The test for linkArea >= 0 matters: a
    // negative value, meaning no links of its own, would otherwise be passed on and read as all
    // areas. An area with linkArea 4 passes 4.
    if (iActiveModule == modules::Number(Area::Today))
        area = -1;
    else if (const modules::OverviewSettings* s = overviewOf(iActiveModule); s && s->linkArea >= 0)
        area = qint16(s->linkArea);
    basVelunda::OpenLinkManager(*m_overview, {area});
    MousePointer::Set(MousePointer::Default);
}

void frmMain::cmdSpezial_Click()
{
    if (shows(iActiveModule, Area::Kasse))
        basVelunda::OpenBudgetDialog(*m_overview);
}

void frmMain::chkModulSpezifischerFilter_Click(int Index)
{
    QCoreApplication::processEvents();
    // Unchecking the other boxes below calls this handler again for each box that was checked;
    // those calls end here and do not run a query.
    if (!chkModulSpezifischerFilter(Index)->isChecked())
        return;
    for (int k : chkModulSpezifischerFilter.indexes()) {
        if (k != Index)
            chkModulSpezifischerFilter(k)->setChecked(false);
    }
    chkShowAll->setChecked(false);
    const modules::OverviewSettings* s = overviewOf(iActiveModule);
    // There are four boxes, but an area may have fewer filters. With two filters, boxes 2 and 3
    // stop here instead of reading past the list.
    if (!s || Index >= int(s->filters.size()))
        return;
    ResumeNext([&] {
        const QString query = QString::fromUtf8(s->filters[Index].query);
        const db::QueryDef def = datPando->Database().QueryDefs(query);
        if (shows(iActiveModule, Area::Kasse)) {
            // For Kasse the index of the box is itself the voucher type, so the order of that
            // area's filters must match the type numbers.
            def.setParameter(QString::fromLatin1(VoucherTypeParameter), qint16(Index));
            def.setParameter(QString::fromLatin1(AccountParameter), QString());
        }
        // Opened before datPando is touched: if this throws, the rest of the block is skipped and
        // both the record source and the shown rows stay as they were.
        const db::Recordset rs = def.OpenRecordset(db::dbOpenDynaset);
        datPando->setRecordSource(query);
        replaceOverview(rs);
    });
}
