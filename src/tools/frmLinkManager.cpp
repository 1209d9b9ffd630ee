/*
 * Shows the links of one area in an editable grid and carries out the commands on them. Choosing
 * an area by the combo box, by the check box or on activation leads to cboModulFilter_Click, which
 * opens the parameter query through openAreaList and hands the result to datPando, the data
 * control that feeds the grid. Addresses that are typed, pasted or opened pass tools::LinkAddress
 * first. While m_ownHandler is above zero, datPando's error messages are held back. Form_Load has
 * to set the database before Form_Activate can open an area.
 */
#include "tools/frmLinkManager.h"

#include "tools/LinkAddress.h"
#include "tools/ToolForm.h"
#include "tools/ToolsLog.h"

#include "launch/FormOpeners.h"
#include "services/records/AmountInput.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/kit/FormRegistry.h"
#include "services/dialogs/Logo.h"
#include "services/records/ModuleForm.h"
#include "services/kit/ReportLaunch.h"
#include "services/kit/SoundShell.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/db/Database.h"
#include "platform/db/EngineErrors.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/FieldLimits.h"
#include "platform/ui/ScopedCount.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <cmath>

namespace {

const QString AllLinks = QStringLiteral("qryLinkManagerAndModulNames");
const QString AreaLinks = QStringLiteral("qryLinkManagerAndModulNames_ModulIDParameter");

// The URL cell takes web and mail addresses only; one without a scheme
// becomes a web address, anything else is refused before it is written.
class UrlDelegate : public QStyledItemDelegate {
public:
    UrlDelegate(frmLinkManager* form, std::function<void()> refused)
        : QStyledItemDelegate(form), m_refused(std::move(refused)) {}

    // Takes the edited text back into the grid. On a refusal the model is not touched, so the cell
    // keeps its former address.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) {
            // An editor that is no line edit has no text to check here and is stored in the
            // standard way.
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        const std::optional<QString> address = tools::LinkAddress(line->text());
        if (!address) {
            m_refused();
            return;
        }
        model->setData(index, *address, Qt::EditRole);
    }

private:
    std::function<void()> m_refused;
};

} // namespace

// An entry's position is its area number: cmdNew_Click stores it as ModulID and cmdPrint_Click
// filters by it. Inserting or reordering entries would therefore show existing links under another
// area. The entry for all areas has to stay last, because lastEntry() takes the highest index,
// here 21, for it.
QStringList frmLinkManager::AreaNames()
{
    return {QStringLiteral("Sonstiges"),       QStringLiteral("Ansprechpartner"),
            QStringLiteral("Weinkeller"),      QStringLiteral("Versicherung"),
            QStringLiteral("Inventar"),        QStringLiteral("Haushaltsbuch"),
            QStringLiteral("Reisekosten"),     QStringLiteral("Fahrtenbuch"),
            QStringLiteral("Rezepte"),         QStringLiteral("CD,Audio,Video..."),
            QStringLiteral("Reisearchiv"),     QStringLiteral("Bildarchiv"),
            QStringLiteral("Literaturverwaltung"), QStringLiteral("Münzen"),
            QStringLiteral("Briefmarken"),     QStringLiteral("Depot"),
            QStringLiteral("Vorräte"),         QStringLiteral("Auktionen"),
            QStringLiteral("Sammlungen"),      QStringLiteral("Wirtschaftsinfos"),
            QStringLiteral("Ratgeber"),        QStringLiteral("<Alle>")};
}

// Only builds and connects the controls. The requested area waits in m_area until Form_Activate
// selects it.
frmLinkManager::frmLinkManager(OverviewSource* overview, qint16 area, QWidget* parent)
    : Form(parent), m_overview(overview), m_area(area)
{
    tools::SetUpWindow(*this, "frmLinkManager", QStringLiteral("Internet Link Manager"), 8295, 5205);
    // The captions were laid out for a small dialog font.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    cmdLaunch = tools::Button(this, "cmdLaunch", QStringLiteral("&Start..."));
    tools::Place(cmdLaunch, 120, 120, 1335, 375);
    cmdNew = tools::Button(this, "cmdNew", QStringLiteral("&Neuer Eintrag"));
    tools::Place(cmdNew, 1440, 120, 1335, 375);
    cmdDelete = tools::Button(this, "cmdDelete", QStringLiteral("&Löschen"));
    tools::Place(cmdDelete, 2760, 120, 1335, 375);
    cmdPrint = tools::Button(this, "cmdPrint", QStringLiteral("&Drucken..."));
    tools::Place(cmdPrint, 4080, 120, 1335, 375);
    cmdClipPaste = tools::Button(this, "cmdClipPaste", QStringLiteral("URL aus Zwischenablage einfügen"));
    tools::Place(cmdClipPaste, 120, 480, 2655, 375);
    // Its long caption gets a smaller font where the screen's font is wide.
    for (QFont f = small; f.pointSize() > 6; f.setPointSize(f.pointSize() - 1)) {
        // Tries 8 points and then 7. At 6 the loop ends, so 7 stays even if the caption is still
        // too wide. The ampersand is left out of the measurement because it only marks the
        // shortcut key, and 12 pixels are kept free beside the text.
        cmdClipPaste->setFont(f);
        if (QFontMetrics(f).horizontalAdvance(cmdClipPaste->text().remove(QLatin1Char('&'))) + 12 <= cmdClipPaste->width())
            break;
    }
    cmdTimeStamp = tools::Button(this, "cmdTimeStamp", QStringLiteral("&Geprüft"));
    tools::Place(cmdTimeStamp, 2760, 480, 1335, 375);
    cmdExit = tools::Button(this, "cmdExit", QStringLiteral("&Zurück"));
    tools::Place(cmdExit, 4080, 480, 1335, 375);

    lblModul = new QLabel(QStringLiteral("Bereich"), this);
    lblModul->setObjectName(QStringLiteral("lblModul"));
    tools::Place(lblModul, 5640, 195, 900, 255);
    chkAlle = new QCheckBox(QStringLiteral("&Alle Bereiche"), this);
    chkAlle->setObjectName(QStringLiteral("chkAlle"));
    // Set before the toggled signal is connected, so that it does not open a list while the window
    // is still being built.
    chkAlle->setChecked(true);
    tools::Place(chkAlle, 6600, 195, 1455, 255);
    cboModulFilter = new QComboBox(this);
    cboModulFilter->setObjectName(QStringLiteral("cboModulFilter"));
    cboModulFilter->addItems(AreaNames());
    cboModulFilter->setMaxVisibleItems(22);
    tools::Place(cboModulFilter, 5640, 480, 2415, 315);

    datPando = new DataControl(QStringLiteral("datPando"), this);
    dbgrdUebersicht = new DBGrid(this);
    dbgrdUebersicht->setObjectName(QStringLiteral("dbgrdUebersicht"));
    tools::Place(dbgrdUebersicht, 120, 960, 8055, 3735);
    const std::pair<const char*, const char*> columns[] = {
        {"URL", "URL"}, {"Anbieter", "Anbieter"}, {"Beschreibung", "Beschreibung"}, {"zuletzt geprüft", "LastUpdate"}};
    for (int i = 0; i < 4; ++i) {
        DBGridColumn& column = dbgrdUebersicht->Columns().Add(i);
        // This caption may hold an umlaut and is read as UTF-8; the field names are plain ASCII.
        column.setCaption(QString::fromUtf8(columns[i].first));
        column.setDataField(QLatin1String(columns[i].second));
    }
    dbgrdUebersicht->Columns()[3].setNumberFormat(QStringLiteral("Short Date"));
    dbgrdUebersicht->setAllowUpdate(true);
    dbgrdUebersicht->setDataSource(datPando);
    // A view does not take ownership of its delegate; the form does, as the delegate's parent.
    // Column 0 is the URL, so a change in the column order above has to be followed here and in
    // the date format.
    dbgrdUebersicht->setItemDelegateForColumn(0, new UrlDelegate(this, [this] { refusedAddress(); }));

    cmdKillRecordset = tools::Button(this, "cmdKillRecordset", QStringLiteral("&Löschen"));
    tools::Place(cmdKillRecordset, 1800, 4845, 2295, 255);
    cmdExportRecordset = tools::Button(this, "cmdExportRecordset", QStringLiteral("&Exportieren"));
    tools::Place(cmdExportRecordset, 4200, 4845, 2295, 255);
    cmdExportRecordset->setEnabled(false);

    imgLOGO = new ImageBox(this);
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgLOGO->hide();

    QWidget* order[] = {cmdLaunch, cmdNew,         cmdDelete,       cmdPrint,        cmdClipPaste,     cmdTimeStamp,
                        cmdExit,   chkAlle,        cboModulFilter,  dbgrdUebersicht, cmdKillRecordset, cmdExportRecordset};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Enter and Esc both close the window, which is why keyPressEvent has to treat Enter inside
    // the grid apart.
    SetDefaultButton(cmdExit);
    SetCancelButton(cmdExit);

    connect(cmdLaunch, &QPushButton::clicked, this, [this] { cmdLaunch_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClipPaste, &QPushButton::clicked, this, [this] { cmdClipPaste_Click(); });
    connect(cmdTimeStamp, &QPushButton::clicked, this, [this] { cmdTimeStamp_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdKillRecordset, &QPushButton::clicked, this, [this] { cmdKillRecordset_Click(); });
    // The activated signal comes only from the user's choice, so a selection by program has to
    // call the handler itself, as selectArea does.
    connect(cboModulFilter, &QComboBox::activated, this, [this] { cboModulFilter_Click(); });
    // The toggled signal also comes when the program changes the box. The handler therefore runs
    // nested inside cboModulFilter_Click whenever that changes the check mark.
    connect(chkAlle, &QCheckBox::toggled, this, [this] { chkAlle_Click(); });
    connect(datPando, &DataControl::Reposition, this, [this] { datPando_Reposition(); }, Qt::DirectConnection);
    // Opening the list on a database without the link tables is answered on
    // activation; the engine's own message would only come first.
    connect(datPando, &DataControl::Error, this, [this](int, int& Response) {
        // The direct connection runs this before the signal returns, so the control finds the
        // changed Response.
        if (m_ownHandler > 0)
            Response = 0;
    }, Qt::DirectConnection);
}

// --- areas -------------------------------------------------------------------

void frmLinkManager::selectArea(int index)
{
    {
        // Keeps the combo box from announcing the change; the handler is called once, explicitly,
        // after the block.
        const QSignalBlocker quiet(cboModulFilter);
        cboModulFilter->setCurrentIndex(index);
    }
    cboModulFilter_Click();
}

// Opens the links of one area, or of all areas when the value is an empty QVariant, and gives them
// to the data control. Errors are not caught here: Form_Activate relies on them to notice that the
// link tables are not usable, and the other callers skip them where they want to go on.
void frmLinkManager::openAreaList(const QVariant& area)
{
    const db::Database database = datPando->Database();
    const db::QueryDef query = database.QueryDefs(AreaLinks);
    query.setParameter(QStringLiteral("SelectedParameterID"), area);
    db::Recordset first = query.OpenRecordset(db::dbOpenDynaset);
    // The control gets a second recordset opened from the first, so the first can be closed once
    // the control has its list.
    db::Recordset list = first.OpenRecordset(db::dbOpenDynaset);
    datPando->setRecordset(list);
    first.Close();
}

// Brings check box, m_area and list into line with the combo box. The combo index has to be set
// before this runs, since chkAlle_Click, called from within by a changed check mark, looks at it
// too.
void frmLinkManager::cboModulFilter_Click()
{
    ScopedCount own(m_ownHandler);
    const int index = cboModulFilter->currentIndex();
    QVariant area;
    if (index == lastEntry()) {
        // If the box was not yet checked, checking it runs chkAlle_Click, which replaces the -1 by
        // the entry's index 21. SelectInitialArea turns both values into the same choice.
        m_area = -1;
        chkAlle->setChecked(true);
    } else {
        chkAlle->setChecked(false);
        area = qint16(index);
        m_area = qint16(index);
    }
    openAreaList(area);
    MousePointer::Set(MousePointer::Default);
}

// Checking the box selects the entry for all areas. Unchecking it moves to area 0 only if that
// entry is still selected. When the user has picked area 5, the index is already 5 as the box is
// cleared, and nothing more happens here.
void frmLinkManager::chkAlle_Click()
{
    if (chkAlle->isChecked()) {
        selectArea(lastEntry());
        m_area = qint16(lastEntry());
    } else if (cboModulFilter->currentIndex() == lastEntry()) {
        selectArea(0);
        m_area = 0;
    }
}

// Opens the area held in m_area, on activation and again after a deletion. Errors in opening it go
// to the caller.
void frmLinkManager::SelectInitialArea()
{
    const int area = m_area;
    // Numbers outside the list mean all areas: -1 and 30 both select entry 21, while 5 selects
    // entry 5.
    selectArea(area < 0 || area > lastEntry() ? lastEntry() : area);
    // An area without links has no first row, and that is no failure.
    if (datPando->Recordset().RecordCount() > 0)
        datPando->MoveFirst();
}

// --- commands ----------------------------------------------------------------

bool frmLinkManager::hasCurrentRow() const
{
    // Reading the position can itself fail, for instance with no list open; the answer then stays
    // false. The commands ask this before they touch a row.
    const db::Recordset rs = datPando->Recordset();
    bool on = false;
    tools::Skip([&] { on = !rs.isNull() && !rs.IsEOF() && !rs.IsBOF() && rs.RecordCount() > 0; }, "current link");
    return on;
}

// Does nothing without a current row. A failed write is skipped and logged, and the grid is
// redrawn in either case.
void frmLinkManager::writeCurrentRow(const QString& field, const QVariant& value)
{
    if (!hasCurrentRow())
        return;
    tools::Skip([&] {
        // The clone has a position of its own, so the bookmark puts it on the row the grid shows.
        // The control's own recordset is neither moved nor put into edit mode.
        db::Recordset row = datPando->Recordset().Clone();
        row.setBookmark(datPando->Recordset().Bookmark());
        row.Edit();
        row.setValue(field, value);
        row.Update();
    }, "write the current link");
    dbgrdUebersicht->Refresh();
}

void frmLinkManager::refusedAddress()
{
    Dialogs::MsgBox(tools::LinkRefusedText(), Msg::Exclamation, basVelunda::MainCaption());
}

void frmLinkManager::cmdNew_Click()
{
    // A new link needs one definite area for its ModulID, and the entry for all areas is none.
    if (chkAlle->isChecked()) {
        Dialogs::MsgBox(QStringLiteral("Wählen Sie zuerst einen Bereich aus, zu dem der neue Eintrag zugeordnet "
                                       "werden soll."),
                        Msg::Information);
        cboModulFilter->setFocus();
        return;
    }
    ScopedCount own(m_ownHandler);
    const int area = cboModulFilter->currentIndex();
    // Adding and reopening are separate steps, so the area's list is opened again even if the link
    // could not be added.
    tools::Skip([&] {
        db::Recordset links = datPando->Database().OpenRecordset(AllLinks, db::dbOpenDynaset);
        links.AddNew();
        links.setValue(QStringLiteral("URL"), QStringLiteral("http://"));
        links.setValue(QStringLiteral("LastUpdate"), QDate::currentDate());
        // The combo index serves as the area number, which holds because the check above has ruled
        // out the last entry.
        links.setValue(QStringLiteral("ModulID"), area);
        links.Update();
        links.Close();
    }, "cmdNew_Click: add the link");
    tools::Skip([&] { openAreaList(qint16(area)); }, "cmdNew_Click: open the area");
    // The list runs in the order the links were added: the new one is last.
    if (hasCurrentRow())
        tools::Skip([&] { datPando->MoveLast(); }, "cmdNew_Click: go to the new link");
    dbgrdUebersicht->setFocus();
    MousePointer::Set(MousePointer::Default);
}

// Deletes the current link, if there is one, and then reopens the area held in m_area, so that the
// list starts at its first row again.
void frmLinkManager::cmdDelete_Click()
{
    if (hasCurrentRow()) {
        ScopedCount own(m_ownHandler);
        tools::Skip([&] { datPando->Delete(); }, "cmdDelete_Click");
    }
    tools::Skip([&] { SelectInitialArea(); }, "cmdDelete_Click: open the area");
}

void frmLinkManager::cmdKillRecordset_Click()
{
    basVelunda::DeleteShownRecords(datPando->Recordset(), m_overview);
    // Reads the list again, so that rows deleted behind the grid disappear from it.
    tools::Skip([&] { datPando->Requery(); }, "cmdKillRecordset_Click");
}

void frmLinkManager::cmdTimeStamp_Click()
{
    writeCurrentRow(QStringLiteral("LastUpdate"), QDate::currentDate());
}

// Checks the clipboard text and writes it over the URL of the current link; an empty clipboard is
// passed over in silence.
void frmLinkManager::cmdClipPaste_Click()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    const std::optional<QString> address = tools::LinkAddress(text);
    if (!address) {
        refusedAddress();
        return;
    }
    // An address longer than its field is not stored in part: it would lead elsewhere.
    const int size = fieldlimits::TextSize(datPando->Database(), QStringLiteral("tblLinkManager"), QStringLiteral("URL"));
    // The length is taken after LinkAddress, so a scheme it added counts as well. A size of 0 or
    // less sets no limit. With a field of 100 characters, an address of 101 is refused whole.
    if (size > 0 && address->size() > size) {
        Dialogs::MsgBox(QStringLiteral("Diese Adresse ist länger als %1 Zeichen und wird nicht übernommen.").arg(size),
                        Msg::Exclamation, basVelunda::MainCaption());
        return;
    }
    writeCurrentRow(QStringLiteral("URL"), *address);
    dbgrdUebersicht->setFocus();
}

// Checks the stored address again before opening it, because a row may hold text that did not come
// through this window.
void frmLinkManager::cmdLaunch_Click()
{
    if (!hasCurrentRow())
        return;
    QString url;
    // If the field cannot be read, url stays empty and goes through the same checks.
    tools::Skip([&] { url = datPando->Recordset().value(QStringLiteral("URL")).toString(); }, "cmdLaunch_Click");
    const std::optional<QString> address = tools::LinkAddress(url);
    if (!address) {
        refusedAddress();
        return;
    }
    if (!address->isEmpty())
        basVelunda::ShellOpen(*address);
    DoEvents(this);
}

void frmLinkManager::cmdPrint_Click()
{
    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, this);
    DoEvents(this);
    // The formula stays empty when all areas are shown; otherwise it limits the report to the
    // selected ModulID, for area 5 with "=5" at its end.
    QString formula;
    if (!chkAlle->isChecked())
        formula = QStringLiteral("{qryLinkManagerAndModulNames.ModulID}=") + QString::number(cboModulFilter->currentIndex());
    // The program folder holds mdb/ with the program database.
    const QString programFolder = QFileInfo(QFileInfo(basConstants::gsDBPath).absolutePath()).absolutePath();
    // Going up twice from the database file gives the folder: from C:/V/mdb/a.mdb first C:/V/mdb,
    // then C:/V.
    ReportLaunch::Run(rep, programFolder, {QStringLiteral("links.rpt"), formula, QString()});
}

void frmLinkManager::cmdExit_Click()
{
    Unload();
}

// Shows the number of links in the main window's status bar, if the form was opened with one.
void frmLinkManager::datPando_Reposition()
{
    StatusBar* bar = m_overview ? m_overview->stsStatusBar() : nullptr;
    if (!bar)
        return;
    tools::Skip([&] {
        // Cleared first, so that a count that fails leaves the panel empty instead of showing the
        // former list's number.
        bar->Panels(2).setText(QString());
        bar->Panels(2).setText(QString::number(datPando->Recordset().RecordCount()) + QStringLiteral(" Einträge"));
    }, "datPando_Reposition");
}

// --- life cycle --------------------------------------------------------------

void frmLinkManager::Form_Load()
{
    QCoreApplication::processEvents();
    DialogPlacement::PlaceOverMainWindow(*this);
    basVelunda::SetLogoPicture(imgLOGO);
    // Held until the end of the function, so that a failure to open the links brings no message
    // here; Form_Activate meets it again and answers it.
    ScopedCount own(m_ownHandler);
    datPando->setDatabaseName(basConstants::gsDBPath);
    datPando->setRecordSource(AllLinks);
    tools::Skip([&] { datPando->Refresh(); }, "Form_Load: open the links");
    amountinput::textOnEntry.clear();
}

// Selects the area and sorts the possible errors: an empty list is normal, while anything else is
// taken as a database that still lacks an update.
void frmLinkManager::Form_Activate()
{
    int error = 0;
    {
        // The inner block ends the quiet period before the message and the update window are
        // shown.
        ScopedCount own(m_ownHandler);
        try {
            SelectInitialArea();
        } catch (const AppError& e) {
            error = e.number();
            if (error != db::err::NoCurrentRecord)
                errortrace::Record(lcTools(), error, e.description(), "Form_Activate: the link tables");
        }
    }
    if (error != 0 && error != db::err::NoCurrentRecord) {
        Dialogs::MsgBox(QStringLiteral("Sie haben ein erforderliches VELUNDA Update noch nicht durchgeführt.\r"
                                       "Es wird jetzt die VELUNDA Update Funktion aufgerufen."),
                        Msg::Information);
        hide();
        // The update window needs the overview; without it the link manager just closes after the
        // message.
        if (m_overview) {
            if (QWidget* upgrade = basVelunda::CreateForm(QStringLiteral("frmVelundaUpgrade"), *m_overview))
                Dialogs::ShowModal(upgrade);
        }
        // The window closes even after an update, so its list has to be opened afresh by starting
        // it again.
        Unload();
        return;
    }
    MousePointer::Set(MousePointer::Default);
}

// Enter in a cell being edited ends that edit; it does not close the window.
void frmLinkManager::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && dbgrdUebersicht->isAncestorOf(focusWidget())) {
        // The call skips Form's own handling, where Enter would reach the default button and close
        // the window.
        QWidget::keyPressEvent(event);
        return;
    }
    Form::keyPressEvent(event);
}

// Lays out the grid and the two lower buttons in twips. The grid starts at 960 and ends 900 above
// the lower edge; the buttons stand 800 above it, just below the grid.
void frmLinkManager::Form_Resize()
{
    const int w = Width();
    const int h = Height();
    // Sizes a very small window cannot take are left as they were.
    if (w - 350 > 0 && h - 960 - 900 > 0)
        dbgrdUebersicht->resize(twips(w - 350), twips(h - 960 - 900));
    // With a width of 8295 this is 1603.75, rounded to 1604. The columns become 2104, 1604, 2104
    // and 1604, together 7416, which fits into the grid's 7945.
    const double quarter = w / 4.0 - 470;
    const int c = int(std::nearbyint(quarter));   // halves to the even neighbour
    if (c > 0) {
        dbgrdUebersicht->Columns()[0].setWidth(c + 500);
        dbgrdUebersicht->Columns()[1].setWidth(c);
        dbgrdUebersicht->Columns()[2].setWidth(c + 500);
        dbgrdUebersicht->Columns()[3].setWidth(c);
    }
    // The buttons lie on both sides of the middle with 400 twips between them. This one is placed
    // by its right edge, so its actual width is subtracted.
    cmdKillRecordset->move(twips(w / 2 - toTwips(cmdKillRecordset->width()) - 200), twips(h - 800));
    cmdExportRecordset->move(twips(w / 2 + 200), cmdKillRecordset->y());
}
