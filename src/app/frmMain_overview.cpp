// The overview of the chosen module: query, columns, tab buttons, module
// filters and special controls, all from the module catalogue.
#include "app/frmMain.h"

#include "app/Icons.h"
#include "app/MainOverviewSource.h"
#include "launch/FormOpeners.h"
#include "overview/ColumnLook.h"
#include "overview/OverviewSettings.h"
#include "overview/frmOptionen.h"
#include "services/settings/RecentModule.h"
#include "services/settings/basConstants.h"
#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "app/ErrTrap.h"

#include <QSignalBlocker>

using namespace modules;
using overview::MediaKindColumns;
using overview::MediaKindParameter;
using overview::ColumnLook;
using overview::LookFor;

namespace {
// Multiplied by 15 where it is used, to get twips: 32 * 15 = 480.
constexpr int ModuleIconPixels = 32;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
} // namespace

OverviewSource& frmMain::overview()
{
    return *m_overview;
}

// Runs straight through: the window is painted once, when the overview is
// complete (SomethingClicked has let pending events through before).
void frmMain::ConfigureOverview()
{
    // What the former module left behind is cleared first. The columns are numbered from
    // iColumnCount, so it has to be back at 0 before the first AddOverviewColumn call.
    sOverviewQuery.clear();
    iColumnCount = 0;
    resetFilterRows();
    iSortColumn = 0;
    for (int k : cmdOpt.indexes())
        cmdOpt(k)->hide();
    // One empty entry stands in until columns exist. The first AddOverviewColumn call resizes the
    // list to 0 + 1 and overwrites that entry.
    sFilterFields = QStringList{QString()};
    for (int k : cmdButton.indexes()) {
        cmdButton(k)->show();
        cmdButton(k)->setEnabled(true);
        cmdButton(k)->setText(QString());
    }
    ResumeNext([&] { SetCaption(QStringLiteral("VELUNDA - ") + lblZORUIModulCaption(iActiveModule)->text()); });
    for (int k : chkModulSpezifischerFilter.indexes()) {
        chkModulSpezifischerFilter(k)->hide();
        lblModulSpezifischerFilterCaption(k)->hide();
        lblModulSpezifischerFilterCaption(k)->setText(QString());
        chkModulSpezifischerFilter(k)->setChecked(false);
    }
    cmdSpezial->setText(QString());
    cmdSpezial->hide();
    cboCDAV->hide();
    lblCDAV->hide();

    // Any number outside the areas, and the Today page, configures nothing.
    const std::optional<Area> chosen = AreaOf(iActiveModule);
    // Null for the Today page and for unknown numbers. The blocks below test d before using it,
    // while area falls back to Today so that comparisons with it stay valid.
    const ModuleDescriptor* d = chosen && *chosen != Area::Today ? &Describe(*chosen) : nullptr;
    const Area area = chosen.value_or(Area::Today);
    if (d) {
        sOverviewQuery = Text(d->overview.query);
        if (d->shows == Shows::Overview && *d->formName)
            ModuleFormRef = area;
        imgModul->setPicture(Icons::ModuleIcon(area, twips(ModuleIconPixels * 15)));
    }
    // The media library opens its query once, in the media-kind switch below.
    // The rows are shown once the columns are laid out: the grid then
    // measures each formatted column once, not again for each column added.
    db::Recordset rows;
    // rows stays null for the media library, for a module without a query and when opening fails.
    // Only after a successful opening are the old rows taken off datPando, so the columns are
    // rebuilt without them. AddOverviewColumn is given rows for this reason: datPando has no
    // fields to ask at that point.
    if (area != Area::CDVideo && !sOverviewQuery.isEmpty()) {
        ResumeNext([&] { rows = overviewRows(sOverviewQuery, -1); });
        if (rows)
            datPando->setRecordset(db::Recordset());
    }
    // A page without an overview query (Today, the options page) opens none:
    // the overview keeps the rows of the module shown before, and their count.
    {
        const DBGrid::ColumnChanges together(grdUebersicht);
        // Counting down from the last column keeps the remaining indexes valid while columns are
        // removed.
        for (int k = grdUebersicht->Columns().Count() - 1; k >= 0; --k)
            grdUebersicht->Columns().Remove(k);
    }
    if (mnuOpenRecentModul->isChecked()) {
        recentmodule::number = iActiveModule;
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                              QStringLiteral("Open Recent Modul on AppStart"), QString::number(iActiveModule));
    }
    if (d) {
        const OverviewSettings& s = d->overview;
        // Stops at the shorter of the two, the catalogue's captions or the existing buttons.
        // Buttons beyond that keep the empty text set above.
        for (std::size_t k = 0; k < s.tabButtons.size() && cmdButton.exists(int(k)); ++k)
            cmdButton(int(k))->setText(Text(s.tabButtons[k]));
        if (area == Area::CDVideo) {
            {
                // Setting the index could call the list's handler, but not if the index is already
                // 0. With signals blocked, the direct call below is the one that loads the media
                // kind in both cases.
                const QSignalBlocker quiet(cboCDAV);
                cboCDAV->setCurrentIndex(0);
            }
            cboCDAV_Click();
            cboCDAV->show();
            lblCDAV->show();
        } else if (d->shows != Shows::Overview) {
            for (QWidget* w : std::initializer_list<QWidget*>{
                     linHor, fraVLToday, grdUebersicht, lblFilterCaption, lblFilterFeld, lblFilterWert, lblShowAll,
                     chkShowAll, lblFilter1, lblFilter2, lblFilter3, cboFilter, cboFilter2, cboFilter3, cboWerte,
                     cboWerte2, cboWerte3, cmdDelete, cmdExport, cmdLinkManager})
                w->hide();
            imgModul->show();
            if (d->shows == Shows::OptionsPage) {
                for (int k : cmdOpt.indexes())
                    cmdOpt(k)->show();
            }
        } else {
            {
                const DBGrid::ColumnChanges together(grdUebersicht);
                for (const Column& c : s.columns)
                    AddOverviewColumn(Text(c.caption), Text(c.widthClass), Text(c.field), rows);
            }
            // Setting a caption is what makes a filter appear: the loop further down shows a label
            // and its check box only where the text is not empty.
            for (std::size_t k = 0; k < s.filters.size(); ++k)
                lblModulSpezifischerFilterCaption(int(k))->setText(Text(s.filters[k].caption));
            if (*s.special) {
                cmdSpezial->setText(Text(s.special));
                cmdSpezial->show();
            }
        }
    }
    // Null for the media library, whose rows cboCDAV_Click has already put in place through
    // openOverview.
    if (rows)
        replaceOverview(rows);
    for (QComboBox* list : {cboFilter, cboFilter2, cboFilter3})
        list->setCurrentIndex(-1);   // no field chosen yet
    for (int k : lblModulSpezifischerFilterCaption.indexes()) {
        if (!lblModulSpezifischerFilterCaption(k)->text().isEmpty()) {
            lblModulSpezifischerFilterCaption(k)->adjustSize();
            lblModulSpezifischerFilterCaption(k)->show();
            chkModulSpezifischerFilter(k)->show();
        }
    }
    ResumeNext([&] { Form_Resize(); });
    if (d && d->shows == Shows::FormAtOnce)
        basVelunda::OpenUserData(*m_overview);
    // Qt remembers a focus request made to a hidden widget and grants it once the widget is shown,
    // so a hidden grid is not asked.
    if (grdUebersicht->isVisible())
        grdUebersicht->setFocus();
    ShowEntryCount();
    MousePointer::Set(MousePointer::Default);
}

// Appends one column at index iColumnCount and enters it in the filter lists. An empty field means
// that the caption is also the field name. Without rows, the field type is read from the recordset
// datPando holds, so one of the two has to be open for the type to be known.
void frmMain::AddOverviewColumn(const QString& caption, const QString& widthClass, const QString& field,
                                const db::Recordset& rows)
{
    const QString dataField = field.isEmpty() ? caption : field;
    int type = 0;
    const db::Recordset rs = rows ? rows : datPando->Recordset();
    // type stays 0 when there is no recordset or the field cannot be read. The column is still
    // added, with the look LookFor gives for type 0.
    if (rs)
        ResumeNext([&] { type = rs.Fields(dataField).Type(); });
    const QString dateFormat = type == db::dbDate ? frmOptionen::StoredDateFormat() : QString();
    const ColumnLook look = LookFor(caption, widthClass, type, dateFormat);

    DBGridColumn& column = grdUebersicht->Columns().Add(iColumnCount);
    column.setWidth(look.width);
    column.setCaption(caption);
    column.setDataField(dataField);
    column.setVisible(true);
    if (look.rightAligned)
        column.setAlignment(1);
    if (!look.numberFormat.isEmpty())
        column.setNumberFormat(look.numberFormat);

    // The caption goes into the three lists in the same call that puts the field into slot
    // iColumnCount, so captions and fields grow in the same column order.
    for (QComboBox* list : {cboFilter, cboFilter2, cboFilter3})
        list->addItem(caption);
    sFilterFields.resize(iColumnCount + 1);
    sFilterFields[iColumnCount] = dataField;
    ++iColumnCount;
}

// If overviewRows throws, replaceOverview is not reached and the present rows stay bound.
void frmMain::openOverview(const QString& query, int mediaKind)
{
    replaceOverview(overviewRows(query, mediaKind));
}

// Opens the query without showing its rows, so the caller decides when they reach the grid.
// mediaKind is used only while the media library is the active module; ConfigureOverview passes -1
// for the others. The source name is set after the opening, so an exception there leaves the
// former name in place.
db::Recordset frmMain::overviewRows(const QString& query, int mediaKind)
{
    db::Database database = datPando->Database();
    const db::QueryDef def = database.QueryDefs(query);
    if (iActiveModule == Number(Area::CDVideo))
        def.setParameter(QString::fromLatin1(MediaKindParameter), qint16(mediaKind));
    const db::Recordset rs = def.OpenRecordset(db::dbOpenDynaset);
    // The export finds the overview's statement by this name.
    datPando->setRecordSource(query);
    return rs;
}

void frmMain::replaceOverview(const db::Recordset& rs)
{
    datPando->setRecordset(rs);
}

// Reloads the media library for the kind chosen in cboCDAV, whose index selects both the query
// parameter and the column set. The rows are opened before the columns are added, the reverse of
// ConfigureOverview: AddOverviewColumn gets no rows here and reads the field types from datPando.
void frmMain::cboCDAV_Click()
{
    resetFilterRows(false);
    ResumeNext([&] { openOverview(Text(Describe(Area::CDVideo).overview.query), cboCDAV->currentIndex()); });
    for (int k = grdUebersicht->Columns().Count() - 1; k >= 0; --k)
        grdUebersicht->Columns().Remove(k);
    // Makes the next column start at index 0 again. The first AddOverviewColumn call then also
    // cuts sFilterFields back to a single entry, so no field of the former kind remains.
    iColumnCount = 0;
    for (const Column& c : MediaKindColumns(cboCDAV->currentIndex()))
        AddOverviewColumn(Text(c.caption), Text(c.widthClass), Text(c.field));
    for (QComboBox* list : {cboFilter, cboFilter2, cboFilter3})
        list->setCurrentIndex(-1);
}
