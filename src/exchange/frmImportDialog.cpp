/*
 * Builds the import assistant's window, loads and saves its schema, and starts the test run or the
 * import. A schema file is chosen first; it names the source, which is opened, and then the marked
 * target module and table are selected, which fills the mapping rows. The mapping is edited in two
 * parallel string lists, but a run reads only the schema file, so changes have to be saved before
 * a run starts. The source handling and the row handlers are members of the same class in
 * frmImportDialogSource.cpp.
 */
#include "exchange/FitText.h"
#include "exchange/frmImportDialog.h"

#include "exchange/SchemaFile.h"
#include "exchange/SchemaRun.h"
#include "exchange/SourceTypes.h"
#include "exchange/frmImportErrors.h"

#include "platform/AppError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "services/dialogs/CommonDialog.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/kit/FormRegistry.h"
#include "services/settings/basConstants.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace exchange {

// Hands out a reference, so cmdSchemaLoad_Click sets the path by assigning to the call. An empty
// path means that no schema is chosen, and requireSchema tests for just that.
QString& SchemaFile()
{
    static QString path;
    return path;
}

} // namespace exchange

using namespace exchange;

namespace {

const QString Title = QStringLiteral("Import Assistent");
const QString NoSchema = QStringLiteral(
    "Noch kein 'Schema' angelegt. Zuerst neues 'Schema' anlegen oder ein vorhandenes 'Schema' öffnen.");

// Takes all measures in twips and converts each one separately. Positions count from the parent's
// corner, so a control inside fraDB or fraTable is placed relative to its frame and not to the
// window.
void Place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

// Returns the widget with its own type, so that creating, naming and storing it fit into one
// expression.
template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Read-only instead of disabled: the text can still be selected and copied. Painting the base in
// the window colour shows that nothing can be typed here.
QLineEdit* GreyBox(QWidget* parent, const char* name)
{
    auto* box = Named(new QLineEdit(parent), name);
    box->setReadOnly(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    box->setPalette(p);
    return box;
}

// Selects the last entry equal to text without running the list's handler.
bool SelectQuietly(QComboBox* list, const QString& text)
{
    const QSignalBlocker quiet(list);
    int found = -1;
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i) == text)
            found = i;
    }
    // Without a match the current selection stays and the caller gets false.
    if (found >= 0)
        list->setCurrentIndex(found);
    return found >= 0;
}

} // namespace

// The order matters: the controls must exist before they are placed, and they are placed before
// FitCaptions looks at the captions. The database is not touched here; that waits for Form_Load.
frmImportDialog::frmImportDialog(OverviewSource* overview, QWidget* parent)
    : Form(parent), m_overview(overview), m_readingBeside(this)
{
    setObjectName(QStringLiteral("frmImportDialog"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetCaption(Title);
    setFixedSize(twips(7965), twips(6960));
    UseDialogFont(this);
    buildControls();
    placeControls();
    connectControls();
    FitCaptions(this);
    SetDefaultButton(cmdSchemaLoad);
    SetCancelButton(cmdExit);
}

frmImportDialog::~frmImportDialog() = default;

// Each control gets its parent here, and the Qt parent deletes it. The parent also decides what
// runImport locks: disabling fraDB or fraTable disables everything inside, while cmdExit hangs on
// the window itself and stays usable.
void frmImportDialog::buildControls()
{
    cmdVLEX_Import = Named(new QPushButton(QStringLiteral("Datenbank der Version 5.0 importieren"), this), "cmdVLEX_Import");
    cmdSchemaLoad = Named(new QPushButton(QStringLiteral("Sche&ma..."), this), "cmdSchemaLoad");
    txtSchema = GreyBox(this, "txtSchema");
    lblQuelldaten = Named(new QLabel(QStringLiteral("Quelldaten"), this), "lblQuelldaten");
    lblZieldaten = Named(new QLabel(QStringLiteral("Zieldaten"), this), "lblZieldaten");
    fraDB = Named(new QGroupBox(QStringLiteral("Datenbank"), this), "fraDB");
    cmdSourceLoad = Named(new QPushButton(QStringLiteral("&Laden"), fraDB), "cmdSourceLoad");
    cboSourceDataType = Named(new QComboBox(fraDB), "cboSourceDataType");
    lblModuleANDTable = Named(new QLabel(QStringLiteral("Velunda-Datenbank"), fraDB), "lblModuleANDTable");
    txtSourceDB = GreyBox(fraDB, "txtSourceDB");
    fraTable = Named(new QGroupBox(QStringLiteral("Tabelle"), this), "fraTable");
    lblModul = Named(new QLabel(QStringLiteral("Modul"), fraTable), "lblModul");
    cboTargetModules = Named(new QComboBox(fraTable), "cboTargetModules");
    lblTabelleS = Named(new QLabel(QStringLiteral("Tabelle"), fraTable), "lblTabelleS");
    lblTabelle = Named(new QLabel(QStringLiteral("Tabelle"), fraTable), "lblTabelle");
    cboSourceTables = Named(new QComboBox(fraTable), "cboSourceTables");
    cboTargetTables = Named(new QComboBox(fraTable), "cboTargetTables");
    lblTabellenFelderS = Named(new QLabel(QStringLiteral("Tabellenfelder"), fraTable), "lblTabellenFelderS");
    lblTabellenFelder = Named(new QLabel(QStringLiteral("Tabellenfelder"), fraTable), "lblTabellenFelder");
    // All rows share one base name at first; the number appended next makes them distinct, from
    // cboSource0 to cboSource5.
    for (int r = 0; r < Rows; ++r) {
        cboSource[r] = Named(new QComboBox(fraTable), "cboSource");
        cboSource[r]->setObjectName(QStringLiteral("cboSource%1").arg(r));
        txtTarget[r] = GreyBox(fraTable, "txtTarget");
        txtTarget[r]->setObjectName(QStringLiteral("txtTarget%1").arg(r));
    }
    VScroll = Named(new QScrollBar(Qt::Vertical, fraTable), "VScroll");
    // With the range 0 to 0 the first row stays at field 0 until cboTargetTables_Click knows how
    // many fields there are.
    VScroll->setRange(0, 0);
    cmdSave = Named(new QPushButton(QStringLiteral("&Sichern"), fraTable), "cmdSave");
    cmdTest = Named(new QPushButton(QStringLiteral("&Test"), this), "cmdTest");
    cmdImport = Named(new QPushButton(QStringLiteral("&Import"), this), "cmdImport");
    cmdExit = Named(new QPushButton(QStringLiteral("&Ende"), this), "cmdExit");
    txtStatus = GreyBox(this, "txtStatus");
    prgRun = Named(new QProgressBar(this), "prgRun");
    // Minimum and maximum both 0 make Qt show a busy bar without a percentage, as the number of
    // rows is not known beforehand.
    prgRun->setRange(0, 0);
    prgRun->hide();
    cboSourceDataType->addItems(SourceTypeTexts());
    // setTabOrder links two widgets at a time, so the chain is built from neighbouring pairs. The
    // array's order is the order in which the Tab key visits them.
    QWidget* order[] = {cmdSchemaLoad, cmdSourceLoad, cboSourceDataType, txtSourceDB, cboSourceTables, cboTargetModules,
                        cboTargetTables};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Columns of 3640 twips in the designed inner width of 7965 (margin 100).
// The two frames keep the margin of a layout from the window's edges and
// hold columns of their own; their contents begin below the title and the
// border the style draws (over the border in some styles, above it in
// others), and the frames are as tall as their contents need.
void frmImportDialog::placeControls()
{
    const int m = 100, w = 3640, left2 = w + 2 * m;
    Place(cmdVLEX_Import, 105, 165, 4335, 315);
    Place(cmdSchemaLoad, 135, 525, 1230, 315);
    Place(txtSchema, 1710, 585, left2 + w - 1710, 195);
    Place(lblQuelldaten, 120, 960, w, 285);
    Place(lblZieldaten, left2, 960, w, 285);

    // Worked through: frameWidth is 7965 - 270 = 7695 and fw is (7695 - 300 - 50 - 285) / 2 =
    // 3530, so the right column starts at fleft2 = 3730. The 285 is the scroll bar's width; it
    // sits at 250 + 7060 = 7310, ends at 7595 and leaves the margin of 100 to the frame's edge.
    const int edge = 135, frameWidth = 7965 - 2 * edge;
    const int fw = (frameWidth - 3 * m - m / 2 - 285) / 2, fleft2 = fw + 2 * m;
    // The style's room for the title and the border; a little air below the contents.
    const QMargins border = fraDB->contentsMargins();
    // The margins come from the style in pixels and are turned back into twips, because everything
    // below is computed in twips. The values of fraDB serve for fraTable too, as both are titled
    // group boxes.
    const int top = toTwips(border.top()), bottom = toTwips(border.bottom()) + 30;
    // 675 is where the lowest control ends, 360 + 315 for txtSourceDB. Moving that box means
    // changing this sum as well.
    const int dbHeight = top + 675 + bottom;
    Place(fraDB, edge, 1245, frameWidth, dbHeight);
    Place(cmdSourceLoad, m, top, 1230, 315);
    Place(cboSourceDataType, m + 1230 + m, top, fw - 1230 - m, 315);
    Place(lblModuleANDTable, fleft2, top + 45, fw, 225);
    Place(txtSourceDB, m, top + 360, fw, 315);

    // The module's caption stands before its list: the table's frame has no
    // room for another row.
    const int rowsTop = top + 1080;
    // The height adds up what lies below rowsTop: the mapping rows, a gap of 50, cmdSave with 315,
    // and the bottom border. The gap must match the m / 2 used when cmdSave is placed.
    Place(fraTable, edge, 1245 + dbHeight + 45, frameWidth, rowsTop + 315 * Rows + 50 + 315 + bottom);
    Place(lblModul, fleft2 - m - 1000, top, 1000, 315);
    lblModul->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Place(cboTargetModules, fleft2, top, fw, 315);
    Place(lblTabelleS, m, top + 360, fw, 180);
    Place(lblTabelle, fleft2, top + 360, fw, 180);
    Place(cboSourceTables, m, top + 540, fw, 315);
    Place(cboTargetTables, fleft2, top + 540, fw, 315);
    Place(lblTabellenFelderS, m, rowsTop - 180, fw, 180);
    Place(lblTabellenFelder, fleft2, rowsTop - 180, fw, 180);
    for (int r = 0; r < Rows; ++r) {
        Place(cboSource[r], m, rowsTop + 315 * r, fw, 315);
        Place(txtTarget[r], fleft2, rowsTop + 315 * r, fw, 315);
    }
    Place(VScroll, int(2.5 * m) + 2 * fw, rowsTop, 285, 1905);
    Place(cmdSave, fleft2 + fw - 960, rowsTop + 315 * Rows + m / 2, 960, 315);
    // The buttons are laid out from the right: cmdExit at 6955, cmdImport at 5895, cmdTest at
    // 4835. The progress bar takes what is left of them, 4600 wide from 135, and so ends 100
    // before cmdTest.
    const int exitLeft = 7965 - 960 - m / 2;
    Place(cmdExit, exitLeft, 6105, 960, 315);
    Place(cmdImport, exitLeft - (960 + m), 6105, 960, 315);
    Place(cmdTest, exitLeft - 2 * (960 + m), 6105, 960, 315);
    Place(prgRun, 135, 6105, exitLeft - 2 * (960 + m) - 135 - m, 315);
    Place(txtStatus, 0, 6465, exitLeft + 960, 255);
}

// The combo boxes are connected through activated, which Qt emits only for a choice made by the
// user. Code that sets an index itself has to call the handler as well, as selectMarkedTarget
// does. The scroll bar's valueChanged, in contrast, also fires when code moves it.
void frmImportDialog::connectControls()
{
    connect(cmdSchemaLoad, &QPushButton::clicked, this, [this] { cmdSchemaLoad_Click(); });
    connect(cmdSourceLoad, &QPushButton::clicked, this, [this] { cmdSourceLoad_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdTest, &QPushButton::clicked, this, [this] { runImport(true); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { runImport(false); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdVLEX_Import, &QPushButton::clicked, this, [this] { cmdVLEX_Import_Click(); });
    connect(cboTargetModules, &QComboBox::activated, this, [this] { cboTargetModules_Click(); });
    // A table the user chooses is asked anew, even one refused before.
    connect(cboTargetTables, &QComboBox::activated, this, [this] {
        m_refusedTable.clear();
        cboTargetTables_Click();
    });
    connect(cboSourceTables, &QComboBox::activated, this, [this] {
        m_refusedTable.clear();
        cboSourceTables_Click();
    });
    // The row number is captured by value, so each list reports its own row to cboSource_Click.
    for (int r = 0; r < Rows; ++r)
        connect(cboSource[r], &QComboBox::activated, this, [this, r] { cboSource_Click(r); });
    connect(VScroll, &QScrollBar::valueChanged, this, [this] { VScroll_Change(); });
}

// If the program database cannot be opened, the window still comes up, but the module list stays
// empty and cmdSave therefore finds no target module.
void frmImportDialog::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    setCaptionFromSchema();
    txtSchema->clear();
    try {
        m_target = db::OpenDatabase(basConstants::gsDBPath);
    } catch (const AppError&) {
        Dialogs::MsgBox(QStringLiteral("Zugriff auf Velunda-Datenbank nicht möglich(") + basConstants::gsDBPath
                        + QLatin1Char(')'));
        return;
    }
    fillTargetModules();
}

void frmImportDialog::fillTargetModules()
{
    // Keeps the list from signalling while it is emptied and filled.
    const QSignalBlocker quiet(cboTargetModules);
    cboTargetModules->clear();
    cboTargetTables->clear();
    try {
        db::Recordset rs = m_target.OpenRecordset(QStringLiteral("SELECT ModuleNr,ModuleName FROM tblTableModuleName "));
        // ModuleNr travels along as item data; cboTargetModules_Click reads it back for its query,
        // so the visible text may carry a schema mark without harm.
        for (; !rs.IsEOF(); rs.MoveNext())
            cboTargetModules->addItem(rs.Fields(QStringLiteral("ModuleName")).Value().toString(),
                                      rs.Fields(QStringLiteral("ModuleNr")).Value());
    } catch (const AppError& e) {
        ShowDataError(e, this);
    }
    // Qt makes the first entry added to an empty list current. Resetting the index leaves no
    // module chosen until the user or a schema picks one.
    cboTargetModules->setCurrentIndex(-1);
}

// The path may come from an earlier window of the same program run. For a path a.scm the caption
// reads "Import Assistent   -a.scm-".
void frmImportDialog::setCaptionFromSchema()
{
    SetCaption(SchemaFile().isEmpty() && txtSchema->text().isEmpty()
                   ? Title
                   : Title + QStringLiteral("   -") + SchemaFile() + QLatin1Char('-'));
}

// Shows the message itself, so callers simply return on false.
bool frmImportDialog::requireSchema()
{
    if (!SchemaFile().isEmpty())
        return true;
    Dialogs::MsgBox(NoSchema);
    return false;
}

// --- schema ------------------------------------------------------------------

void frmImportDialog::cmdSchemaLoad_Click()
{
    // The old source goes before the dialog is shown, so it is closed even if no schema is chosen
    // afterwards.
    closeSource();
    FileDialog& dlg = basVelunda::dlgCMD1();
    dlg.Filter = QStringLiteral("Schemas (*.scm)|*.scm|Alle Dateien (*.*)|*.*");
    dlg.DialogTitle = QStringLiteral("Schema öffnen");
    dlg.InitDir = QFileInfo(basConstants::gsDBPath).dir().absolutePath() + QStringLiteral("/..");
    dlg.FilterIndex = 1;
    // The dialog object is shared with cmdSourceLoad_Click, so the name left from its last use is
    // removed.
    dlg.FileName.clear();
    dlg.CancelError = false;
    dlg.Flags = FileDialog::HideReadOnly;
    dlg.ShowOpen();
    // An empty name is stored as well; from then on no schema is current and requireSchema
    // refuses.
    SchemaFile() = dlg.FileName;
    SetCaption(Title + QStringLiteral("   -") + SchemaFile() + QLatin1Char('-'));
    txtSchema->setText(SchemaFile());
    if (SchemaFile().isEmpty())
        return;
    const SchemaHeader header = ReadSchemaHeader(SchemaFile());
    // The source has to be open before selectMarkedTarget runs, because cboTargetTables_Click
    // looks for the section's source table in the list that openSource fills.
    if (!header.sourceDb.trimmed().isEmpty()) {
        SelectQuietly(cboSourceDataType, header.sourceType);
        openSource(header.sourceType, header.sourceDb);
    }
    // openSource ends in cboSourceTables_Click, which flags the mapping as changed. Nothing has
    // been edited yet, so the flag is taken back; otherwise runImport would ask for a save.
    m_schemaChanged = false;
    markSchemaTargets();
    selectMarkedTarget();
}

// Puts the schema mark behind every module and target table that has a section in the file. Old
// marks are stripped first, so calling it repeatedly does not pile them up, and a second section
// for the same module no longer equals the marked text and adds nothing.
void frmImportDialog::markSchemaTargets()
{
    for (QComboBox* list : {cboTargetModules, cboTargetTables}) {
        for (int i = 0; i < list->count(); ++i)
            list->setItemText(i, StripSchemaMark(list->itemText(i)));
    }
    if (SchemaFile().isEmpty())
        return;
    for (const SchemaSection& section : ReadSchemaSections(SchemaFile())) {
        for (int i = 0; i < cboTargetModules->count(); ++i) {
            if (cboTargetModules->itemText(i) == section.module)
                cboTargetModules->setItemText(i, section.module + SchemaMark);
        }
        for (int i = 0; i < cboTargetTables->count(); ++i) {
            if (cboTargetTables->itemText(i) == section.targetTable)
                cboTargetTables->setItemText(i, section.targetTable + SchemaMark);
        }
    }
}

// Chooses the first marked module, then the first marked table. The module's handler must run in
// between, since it fills and marks the table list that the second loop searches.
void frmImportDialog::selectMarkedTarget()
{
    for (int i = 0; i < cboTargetModules->count(); ++i) {
        if (cboTargetModules->itemText(i).contains(SchemaMark)) {
            SelectQuietly(cboTargetModules, cboTargetModules->itemText(i));
            cboTargetModules_Click();
            break;
        }
    }
    for (int i = 0; i < cboTargetTables->count(); ++i) {
        if (cboTargetTables->itemText(i).contains(SchemaMark)) {
            SelectQuietly(cboTargetTables, cboTargetTables->itemText(i));
            cboTargetTables_Click();
            break;
        }
    }
}

// Writes the mapping of the current target table into the schema file. Source, module, both
// tables, at least one assigned field and a schema path are required, checked in this order with
// one message for the first that is lacking.
void frmImportDialog::cmdSave_Click()
{
    if (!m_source || m_sourceName.trimmed().isEmpty()) {
        Dialogs::MsgBox(QStringLiteral("Noch keine Quelldatenbank gewählt"));
        return;
    }
    if (cboTargetModules->currentText().trimmed().isEmpty()) {
        Dialogs::MsgBox(QStringLiteral("Kein Ziel Modul gewählt"));
        return;
    }
    if (cboTargetTables->currentText().trimmed().isEmpty()) {
        Dialogs::MsgBox(QStringLiteral("noch keine Zieltabelle gewählt"));
        return;
    }
    if (cboSourceTables->currentText().trimmed().isEmpty()) {
        Dialogs::MsgBox(QStringLiteral("Noch keine Quelltabelle gewählt"));
        return;
    }
    // A table that takes over no field would only store empty records.
    const bool mapped = std::any_of(m_lstSource.cbegin(), m_lstSource.cend(), [](const QString& source) {
        return !source.trimmed().isEmpty() && source.trimmed() != QLatin1String("-");
    });
    if (!mapped) {
        Dialogs::MsgBox(QStringLiteral("Noch kein Feld zugeordnet"));
        return;
    }
    if (!requireSchema())
        return;
    // Every target field is written, also the unassigned ones with "-". The index test yields an
    // empty source should the source list be shorter.
    QList<FieldPair> pairs;
    for (int i = 0; i < m_lstTarget.size(); ++i)
        pairs << FieldPair(m_lstTarget.at(i), i < m_lstSource.size() ? m_lstSource.at(i) : QString());
    // The list entry may carry the schema mark, which does not belong to the table's name.
    const QString table = StripSchemaMark(cboTargetTables->currentText());
    if (!SaveSchemaTable(SchemaFile(), {m_sourceName, m_sourceType}, table, cboTargetModules->currentText(),
                         cboSourceTables->currentText(), pairs)) {
        Dialogs::MsgBox(QStringLiteral("Das Schema „%1“ kann nicht geschrieben werden.").arg(SchemaFile()), Msg::Exclamation);
        return;
    }
    // Only a successful write clears the flag; after a failure a changed mapping still blocks the
    // run. The marks are then read anew from the file, so a table saved for the first time gets
    // its own.
    m_schemaChanged = false;
    markSchemaTargets();
}

// --- the run -----------------------------------------------------------------

void frmImportDialog::runImport(bool testRun)
{
    // The run works from the file, so unsaved assignments would silently be left out of it.
    if (m_schemaChanged) {
        Dialogs::MsgBox(QStringLiteral("Aktuelles 'Schema' zuerst sichern."));
        return;
    }
    if (!requireSchema())
        return;
    // While this is set, cmdExit_Click only requests the end of the run instead of unloading the
    // window under it. m_cancel is reset so that an earlier cancelled run does not stop this one
    // at its first row.
    m_running = true;
    m_cancel = false;
    prgRun->show();
    // The older database's import closes this window: not while it runs.
    for (QWidget* w : {static_cast<QWidget*>(cmdTest), static_cast<QWidget*>(cmdImport), static_cast<QWidget*>(fraTable),
                       static_cast<QWidget*>(fraDB), static_cast<QWidget*>(cmdSchemaLoad),
                       static_cast<QWidget*>(cmdVLEX_Import)})
        w->setEnabled(false);
    // The count and the window's events about every twentieth of a second:
    // "Ende" answers at once, and the rows are not slowed down. Closing the
    // window meanwhile ends the run as "Ende" does; the window goes when
    // the run has returned.
    FormWork work(this, [this] { m_cancel = true; });
    QElapsedTimer shown;
    const RunResult result = RunSchemaImport(m_target, SchemaFile(), testRun, [this, &shown](qint64 rows) {
        // The timer is invalid before the first call, so the first count appears at once; after
        // that at least 50 ms pass between updates.
        if (!shown.isValid() || shown.elapsed() >= 50) {
            shown.start();
            txtStatus->setText(QStringLiteral("Nr.: ") + QString::number(rows));
            QApplication::processEvents();
        }
        // Clicks are handled inside processEvents, so m_cancel is read after it. False tells the
        // run to stop.
        return !m_cancel;
    }, m_sourceHeld ? OpenSource{m_sourceType, m_sourceName, m_source.get()} : OpenSource{});
    // From here on "Ende" closes the window again.
    m_running = false;
    prgRun->hide();
    for (QWidget* w : {static_cast<QWidget*>(cmdTest), static_cast<QWidget*>(cmdImport), static_cast<QWidget*>(fraTable),
                       static_cast<QWidget*>(fraDB), static_cast<QWidget*>(cmdSchemaLoad),
                       static_cast<QWidget*>(cmdVLEX_Import)})
        w->setEnabled(true);
    txtStatus->clear();
    if (work.CloseAsked())
        return; // the window closes as the work goes; nothing more to say
    // A run that was not completed has a message to show instead of a protocol.
    if (!result.done) {
        Dialogs::MsgBox(result.message, Msg::Exclamation);
        return;
    }
    showProtocol(result.protocol);
}

void frmImportDialog::showProtocol(const QString& protocol)
{
    // Created without a parent and deleted by WA_DeleteOnClose when it closes, so the pointer must
    // not be used after ShowModal.
    auto* form = new Form();
    form->setObjectName(QStringLiteral("frmImportProtocol"));
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->SetCaption(QStringLiteral("Protokoll"));
    form->resize(twips(6000), twips(4000));
    auto* text = Named(new QPlainTextEdit(form), "txtProtocol");
    text->setReadOnly(true);
    // The text box needs only \n as line end, so the protocol's \r\n is reduced on a copy.
    text->setPlainText(QString(protocol).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    auto* ok = Named(new QPushButton(QStringLiteral("OK"), form), "cmdOk");
    text->setGeometry(twips(60), twips(60), twips(5880), twips(3360));
    ok->setGeometry(twips(4900), twips(3525), twips(1000), twips(375));
    connect(ok, &QPushButton::clicked, form, [form] { form->Unload(); });
    // The only button serves as default and as cancel button.
    form->SetDefaultButton(ok);
    form->SetCancelButton(ok);
    Dialogs::ShowModal(form, this);
}

// During a run this just sets the flag that the progress callback returns; the window stays open
// and a second click is needed to leave.
void frmImportDialog::cmdExit_Click()
{
    if (m_running) {
        m_cancel = true;
        return;
    }
    Unload();
}

void frmImportDialog::cmdVLEX_Import_Click()
{
    // Copied before Unload, so that nothing afterwards reads a member of the closed window. For
    // the same reason the next form is shown without this one as parent.
    OverviewSource* overview = m_overview;
    Unload();
    if (!overview)
        return;
    if (QWidget* form = basVelunda::CreateForm(QStringLiteral("frmVL_EX_Import"), *overview))
        Dialogs::ShowModal(form);
}
