/*
 * Edits the lookup lists named in the table catalogue: the tree offers them, and the chosen one
 * appears in a grid with one or two entry boxes. A click or the key given on opening leads to
 * LoadTableNode, which points the data control at the list, rebuilds the columns and binds the
 * boxes. m_list and m_open tell the commands which list is open, and iFieldSize and iFieldSize2
 * limit the typing. datEditierteTabelle_Reposition decides which box is unlocked. Form_Load has to
 * fill the tree before Form_Activate looks for the key.
 */
#include "tools/frmTabellenEditor.h"

#include "tools/LookupUsage.h"
#include "tools/ToolPictures.h"
#include "tools/ToolForm.h"
#include "tools/ToolsLog.h"

#include "launch/FormOpeners.h"
#include "services/records/AmountInput.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/ScopedCount.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

namespace {

// In twips, like the box width below. The second box starts at 2400 and ends at 4455, which is
// also the right edge of the grid at 240 + 4215. The first box, narrowed to 2055, ends at 2295 and
// leaves 105 between the two.
constexpr int GridWidth = 4215;
constexpr int SecondBoxWidth = 2055;
// The least size of the window's inside: the tree and the frame beside it whole.
constexpr int MinWidth = 8400;
// At the least width of 8400, Form_Resize makes the tree 3000 wide, ending at 3240, and puts the
// frame from 3400 to 8095.
constexpr int MinHeight = 6165;

void doEvents()
{
    QCoreApplication::processEvents();
}

} // namespace

frmTabellenEditor::frmTabellenEditor(OverviewSource* overview, const QString& key, QWidget* parent)
    : Form(parent), m_overview(overview), m_key(key)
{
    tools::SetUpWindow(*this, "frmTabellenEditor", QStringLiteral("Tabellenverwaltung"), 8280, 5760);
    // The window manager keeps the user's sizing to this while it lasts; a
    // size set back from Form_Resize would come too late and be overruled.
    setMinimumSize(twips(MinWidth), twips(MinHeight));

    lblBeschreibung = new QLabel(QStringLiteral("Wählen Sie eine der Tabellen aus den jeweiligen Programmteilen "
                                                "aus. Bearbeiten Sie die Tabelleneinträge."),
                                 this);
    lblBeschreibung->setObjectName(QStringLiteral("lblBeschreibung"));
    lblBeschreibung->setWordWrap(true);
    lblBeschreibung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wider than drawn, so the text keeps to two lines above the frame.
    tools::Place(lblBeschreibung, 240, 240, 7815, 600);

    // The cancel button lies out of sight, as the module forms' does: Esc
    // closes the editor, and no control stands over a button.
    cmdEscape = tools::Button(this, "cmdEscape", QStringLiteral("Zurück"));
    tools::Place(cmdEscape, 1560, 1440, 1095, 375);
    cmdEscape->move(-400, -400);
    cmdEscape->setFocusPolicy(Qt::NoFocus);

    TreeView1 = new TreeView(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    tools::Place(TreeView1, 240, 1080, 3015, 4095);

    fraEditTable = new QGroupBox(QStringLiteral("Editierte Tabelle"), this);
    fraEditTable->setObjectName(QStringLiteral("fraEditTable"));
    tools::Place(fraEditTable, 3360, 960, 4695, 4095);

    datEditierteTabelle = new DataControl(QStringLiteral("datEditierteTabelle"), this);

    grdTabEdit = new DBGrid(fraEditTable);
    grdTabEdit->setObjectName(QStringLiteral("grdTabEdit"));
    // The grid only shows the entries; they are changed through the boxes below it, where the
    // length limits apply.
    grdTabEdit->setAllowUpdate(false);
    tools::Place(grdTabEdit, 240, 360, GridWidth, 2175);
    grdTabEdit->setDataSource(datEditierteTabelle);

    lblWert = new QLabel(QStringLiteral("Wert / Eintrag"), fraEditTable);
    lblWert->setObjectName(QStringLiteral("lblWert"));
    tools::Place(lblWert, 240, 2760, 1695, 255);

    txtParameter = new QLineEdit(fraEditTable);
    txtParameter->setObjectName(QStringLiteral("txtParameter"));
    tools::Place(txtParameter, 240, 3000, 3495, 285);
    txtParameter2 = new QLineEdit(fraEditTable);
    txtParameter2->setObjectName(QStringLiteral("txtParameter2"));
    tools::Place(txtParameter2, 2400, 3000, SecondBoxWidth, 285);
    txtParameter2->hide();
    for (QLineEdit* box : {txtParameter, txtParameter2}) {
        // Locked until datEditierteTabelle_Reposition finds an open list with a current entry.
        box->setReadOnly(true);
        box->installEventFilter(this);
    }
    // The signal comes with the user's edits but not with setText, so the rule can shorten the
    // text without calling itself. The limit is read at each edit and so follows the list that is
    // open.
    connect(txtParameter, &QLineEdit::textEdited, this, [this] { applyLengthRule(txtParameter, iFieldSize); });
    connect(txtParameter2, &QLineEdit::textEdited, this, [this] { applyLengthRule(txtParameter2, iFieldSize2); });

    cmdNeuEintrag = tools::Button(fraEditTable, "cmdNeuEintrag", QStringLiteral("&Neuer Eintrag"));
    tools::Place(cmdNeuEintrag, 240, 3480, 1335, 375);
    cmdLoeschen = tools::Button(fraEditTable, "cmdLoeschen", QStringLiteral("&Löschen"));
    tools::Place(cmdLoeschen, 1680, 3480, 1335, 375);
    cmdAccept = tools::Button(fraEditTable, "cmdAccept", QStringLiteral("Ü&bernehmen"));
    tools::Place(cmdAccept, 3120, 3480, 1335, 375);

    SetCancelButton(cmdEscape);
    setTabOrder(TreeView1, grdTabEdit);
    setTabOrder(grdTabEdit, txtParameter);
    setTabOrder(txtParameter, txtParameter2);
    setTabOrder(txtParameter2, cmdNeuEintrag);
    setTabOrder(cmdNeuEintrag, cmdLoeschen);
    setTabOrder(cmdLoeschen, cmdAccept);

    connect(TreeView1, &TreeView::NodeClick, this, [this](TreeView::Node* node) { TreeView1_NodeClick(node); });
    connect(TreeView1, &TreeView::Click, this, [this] { TreeView1_Click(); });
    connect(cmdNeuEintrag, &QPushButton::clicked, this, [this] { cmdNeuEintrag_Click(); });
    connect(cmdLoeschen, &QPushButton::clicked, this, [this] { cmdLoeschen_Click(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
    connect(cmdEscape, &QPushButton::clicked, this, [this] { cmdEscape_Click(); });
    connect(datEditierteTabelle, &DataControl::Reposition, this, [this] { datEditierteTabelle_Reposition(); },
            Qt::DirectConnection);
    // The direct connection lets the handler set Response before the signal returns to the
    // control.
    connect(datEditierteTabelle, &DataControl::Error, this,
            [this](int DataErr, int& Response) { datEditierteTabelle_Error(DataErr, Response); },
            Qt::DirectConnection);
}

// --- the catalogue ---------------------------------------------------------

void frmTabellenEditor::LoadTreeOfTables()
{
    // The pictures are added under the names by which the nodes below ask for them.
    TreeView1->AddImage(QStringLiteral("open"), tools::OpenFolderPicture());
    TreeView1->AddImage(QStringLiteral("closed"), tools::ClosedFolderPicture());
    TreeView1->AddImage(QStringLiteral("leaf"), tools::LeafPicture());
    TreeView1->setRootIsDecorated(true);

    const QString root = QLatin1String(tools::CatalogueRootKey);
    // The catalogue has no duplicate key and adds each parent first; a node
    // the tree refuses all the same is left out.
    auto add = [this](const QString& parent, const QString& key, const QString& caption, const QString& picture,
                      const QString& expanded) {
        // An empty parent makes a top-level node, and an empty expanded picture leaves the node
        // with one picture in both states, as the leaves have it.
        tools::Skip([&] {
            TreeView::Node* node = TreeView1->Nodes.Add(parent, parent.isEmpty() ? TreeView::tvwLast : TreeView::tvwChild,
                                                         key, caption, picture);
            if (!expanded.isEmpty())
                node->setExpandedImage(expanded);
        }, "LoadTreeOfTables");
    };
    add(QString(), root, QString::fromUtf8(tools::CatalogueRootCaption), QStringLiteral("closed"), QStringLiteral("open"));
    for (const tools::CatalogueGroup& group : tools::TableCatalogue()) {
        const QString groupKey = QString::fromUtf8(group.key);
        add(root, groupKey, QString::fromUtf8(group.caption), QStringLiteral("closed"), QStringLiteral("open"));
        for (const tools::CatalogueLeaf& leaf : group.leaves)
            add(groupKey, QString::fromUtf8(leaf.key), QString::fromUtf8(leaf.caption), QStringLiteral("leaf"), QString());
    }
    // Nodes count from 1, and the root was added first. Opening it shows the group names, whose
    // width Form_Load then measures.
    tools::Skip([&] { TreeView1->Nodes.Item(1)->setExpanded(true); }, "LoadTreeOfTables");
}

// Selects and opens the list with exactly this key. An unknown key changes nothing, and the search
// ends at the first match.
void frmTabellenEditor::SelectTableByKey(const QString& Key)
{
    for (int i = 1; i <= TreeView1->Nodes.Count(); ++i) {
        TreeView::Node* node = TreeView1->Nodes.Item(i);
        if (node->Key() != Key)
            continue;
        if (TreeView1->Nodes.Exists(QLatin1String(tools::CatalogueRootKey)))
            TreeView1->Nodes.Item(QLatin1String(tools::CatalogueRootKey))->setExpanded(true);
        // A leaf lies two levels down, so both the root and its group have to be expanded before
        // it can be seen.
        if (TreeView::Node* parent = node->Parent())
            parent->setExpanded(true);
        node->setSelected(true);
        LoadTableNode(node);
        break;
    }
}

// --- opening a list --------------------------------------------------------

void frmTabellenEditor::LoadTableNode(TreeView::Node* node)
{
    // Covers the whole change of list, so that steps the database refuses are logged without a
    // message from datEditierteTabelle_Error.
    ScopedCount own(m_ownHandler);
    const tools::TableKey key = node ? tools::SplitTableKey(node->Key()) : tools::TableKey();
    // A root or group leaves the open list, its boxes and its limits as they are.
    if (!key.namesList()) {
        txtParameter->setFocus();
        return;
    }
    // Cleared before the new list is opened: if a field size cannot be read later, the box has no
    // limit rather than that of the former list.
    iFieldSize = 0;
    iFieldSize2 = 0;

    // What was typed into the open list is kept, not dropped.
    if (datEditierteTabelle->isDirty())
        tools::Skip([&] { datEditierteTabelle->UpdateRecord(); }, "LoadTableNode: store the open entry");
    // The order matters: the typed text is stored while the boxes are still bound, and they are
    // unbound before the source changes, because their fields belong to the old list.
    datEditierteTabelle->unbind(txtParameter);
    datEditierteTabelle->unbind(txtParameter2);
    // While this is false, a Reposition signal during the change can only lock the boxes, and the
    // commands do nothing.
    m_open = false;
    doEvents();

    datEditierteTabelle->setRecordSource(key.recordSource);
    doEvents();
    // Skip returns 0 when the step went through and the error otherwise.
    const bool opened = tools::Skip([&] { datEditierteTabelle->Refresh(); }, "LoadTableNode: open the list") == 0;
    doEvents();
    if (!opened) {
        // A list that cannot be opened shows nothing rather than the previous one.
        while (grdTabEdit->Columns().Count() > 0)
            grdTabEdit->Columns().Remove(0);
        // With m_open still false this call just locks both boxes.
        datEditierteTabelle_Reposition();
        txtParameter->setFocus();
        return;
    }
    // Taken over only after the list has opened, since deleting and locking work from m_list.
    m_list = key;

    // One column per field of the record source, in its order.
    const db::Recordset rs = datEditierteTabelle->Recordset();
    while (grdTabEdit->Columns().Count() > 0)
        grdTabEdit->Columns().Remove(0);
    for (int i = 0; i < rs.FieldCount(); ++i) {
        DBGridColumn& column = grdTabEdit->Columns().Add(i);
        column.setDataField(rs.Fields(i).Name());
        column.setCaption(rs.Fields(i).Name());
        // Only the first two columns ever show.
        column.setVisible(i < 2);
    }
    const QString caption = node->Text();
    const int fields = key.twoFields() ? 2 : 1;
    // 550 twips of the grid are kept out of the columns. One column gets 3665; two get 1832 each,
    // as the division drops the half.
    const int width = (GridWidth - 550) / fields;
    if (grdTabEdit->Columns().Count() > 0) {
        DBGridColumn& first = grdTabEdit->Columns()[0];
        // In a two-field list the node's caption belongs to the second column, the one that can be
        // edited, and the key's own caption heads the first.
        first.setCaption(key.twoFields() ? key.secondCaption : caption);
        first.setWidth(width);
    }
    if (grdTabEdit->Columns().Count() > 1) {
        DBGridColumn& second = grdTabEdit->Columns()[1];
        // The loop above showed the first two columns of any list; a one-field list hides the
        // second again.
        second.setVisible(key.twoFields());
        if (key.twoFields()) {
            second.setCaption(caption);
            second.setDataField(key.secondField);
            second.setWidth(width);
        }
    }

    tools::Skip([&] {
        datEditierteTabelle->bind(txtParameter, key.field);
        // Read after binding, so a field that cannot be bound leaves the limit at 0.
        iFieldSize = qint16(rs.Fields(key.field).Size());
    }, "LoadTableNode: bind the entry box");
    SetNewEntryDefault(txtParameter);

    // In a two-field list the entries themselves are fixed: none can be added or deleted, and the
    // first box only shows which entry the second belongs to.
    if (key.twoFields()) {
        cmdNeuEintrag->hide();
        cmdLoeschen->hide();
        txtParameter->setReadOnly(true);
        txtParameter->resize(twips(SecondBoxWidth), txtParameter->height());
        txtParameter2->show();
        tools::Skip([&] {
            datEditierteTabelle->bind(txtParameter2, key.secondField);
            iFieldSize2 = qint16(rs.Fields(key.secondField).Size());
        }, "LoadTableNode: bind the second entry box");
    } else {
        cmdNeuEintrag->show();
        cmdLoeschen->show();
        txtParameter->setReadOnly(false);
        txtParameter2->hide();
        txtParameter->resize(twips(GridWidth), txtParameter->height());
    }
    // Set only now that columns, boxes and limits belong to the new list.
    m_open = true;
    tools::Skip([&] { datEditierteTabelle->UpdateControls(); }, "LoadTableNode: show the entry");
    // Signals that came during loading found m_open false and locked the boxes, so the state is
    // worked out again here.
    datEditierteTabelle_Reposition();
    txtParameter->setFocus();
}

// Chooses the text a new entry starts with and keeps it in the box's "Tag" property for
// cmdNeuEintrag_Click. A text field gets a word; other types get "0", because a word would not fit
// a number field. The box has to be bound first, as the field is found through it.
void frmTabellenEditor::SetNewEntryDefault(QLineEdit* entryBox)
{
    QString text = QStringLiteral("0");
    tools::Skip([&] {
        const QString field = datEditierteTabelle->boundField(entryBox);
        if (datEditierteTabelle->Recordset().Fields(field).Type() == db::dbText)
            text = QStringLiteral("Neueintrag");
    }, "SetNewEntryDefault");
    entryBox->setProperty("Tag", text);
}

bool frmTabellenEditor::listHasEntries() const
{
    // A count that fails is taken as an empty list, so the callers keep the boxes locked or leave
    // the entry alone.
    qint64 count = 0;
    tools::Skip([&] { count = datEditierteTabelle->Recordset().RecordCount(); }, "count the entries");
    return count > 0;
}

// --- locks and length limits -----------------------------------------------

void frmTabellenEditor::datEditierteTabelle_Reposition()
{
    // Locks first and unlocks at the end, so that each early return leaves nothing to type into:
    // no open list, an empty one, or a position before the first or after the last entry.
    txtParameter->setReadOnly(true);
    txtParameter2->setReadOnly(true);
    if (!m_open || !listHasEntries())
        return;
    bool onEntry = false;
    tools::Skip([&] { onEntry = !datEditierteTabelle->Recordset().IsEOF() && !datEditierteTabelle->Recordset().IsBOF(); },
         "Reposition");
    if (!onEntry)
        return;
    // Only the second field of a two-field list can be changed. In a one-field list the second box
    // is unlocked too, but it is hidden.
    txtParameter->setReadOnly(m_list.twoFields());
    txtParameter2->setReadOnly(false);
}

// Cuts what the key filter lets through, above all pasted text. With a limit of 5, pasting "defg"
// after "abc" gives seven characters; "abcde" remains and the cursor goes from 7 to 5.
void frmTabellenEditor::applyLengthRule(QLineEdit* box, int limit)
{
    // A limit of 0 (a memo) is no limit.
    if (limit > 0 && box->text().size() > limit) {
        // Noted before setText, which moves the cursor to the end.
        const int cursor = std::min<int>(box->cursorPosition(), limit);
        box->setText(box->text().left(limit));
        box->setCursorPosition(cursor);
    }
}

// Stops typing at the limit: with 20 characters in a field of 20, a further letter is swallowed
// before the box sees it.
bool frmTabellenEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == txtParameter || watched == txtParameter2)) {
        auto* box = static_cast<QLineEdit*>(watched);
        const int limit = box == txtParameter ? iFieldSize : iFieldSize2;
        auto* key = static_cast<QKeyEvent*>(event);
        // These keys have to work in a full box too, so that it can be shortened or left. Keys
        // without text, such as the arrows, add nothing and pass as well.
        const bool passes = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab
            || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return
            || key->key() == Qt::Key_Enter || key->text().isEmpty();
        if (limit > 0 && !passes && box->text().size() >= limit)
            return true;
    }
    return Form::eventFilter(watched, event);
}

// --- commands ----------------------------------------------------------------

void frmTabellenEditor::cmdNeuEintrag_Click()
{
    if (!m_open)
        return;
    ScopedCount own(m_ownHandler);
    // The entry being edited is stored before AddNew starts another, so that its text is not lost.
    tools::Skip([&] { datEditierteTabelle->UpdateRecord(); }, "cmdNeuEintrag_Click: store the entry");
    tools::Skip([&] { datEditierteTabelle->UpdateControls(); }, "cmdNeuEintrag_Click");
    // Adds and stores the entry at once with its default text; the user then overwrites it as an
    // existing entry.
    const int failed = tools::Skip([&] {
        datEditierteTabelle->AddNew();
        txtParameter->setText(txtParameter->property("Tag").toString());
        datEditierteTabelle->Update();
    }, "cmdNeuEintrag_Click: add the entry");
    // A refused entry leaves its default text in the box, so the box is filled from the current
    // entry again.
    if (failed != 0)
        tools::Skip([&] { datEditierteTabelle->UpdateControls(); }, "cmdNeuEintrag_Click: drop the entry");
    // The stored entry is the current one; its place in the list is the last.
    txtParameter->setFocus();
    // With the default text selected, the first key typed replaces it.
    txtParameter->selectAll();
}

// Counts the records that refer to the current entry, for the question before deleting. The result
// is also 0 when the count cannot be made, so 0 does not prove that the entry is unused.
qint64 frmTabellenEditor::recordsUsingCurrentEntry() const
{
    qint64 count = 0;
    tools::Skip([&] {
        const db::Database database = db::OpenDatabase(basConstants::gsDBPath);
        const db::Recordset rs = datEditierteTabelle->Recordset();
        const db::Field field = rs.Fields(m_list.field);
        // The record source may be a query; what counts is the table the field comes from.
        const QString table = field.SourceTable();
        if (table.isEmpty())
            return;
        QString keyColumn;
        const db::TableDef definition = database.TableDefs(table);
        // The count works with a single key value, so only a primary key made of one field is
        // accepted.
        for (const db::IndexDef& index : definition.Indexes()) {
            if (index.Primary && index.Fields.size() == 1)
                keyColumn = index.Fields.first();
        }
        if (keyColumn.isEmpty())
            return;
        // The key value comes from the list's current entry, so the record source has to contain
        // the key column; if not, the step is skipped and the count stays 0.
        count = tools::RecordsUsingLookup(database, table, keyColumn, rs.value(keyColumn));
    }, "cmdLoeschen_Click: count the records using the entry");
    return count;
}

QString frmTabellenEditor::deleteQuestion() const
{
    QString text = QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?");
    const qint64 users = recordsUsingCurrentEntry();
    // One record and several need different German sentences; with 0 the question stands alone.
    if (users == 1)
        text += QStringLiteral("\r\rDer Eintrag wird von 1 Datensatz verwendet. Dieser zeigt danach an seiner "
                               "Stelle keinen Text mehr.");
    else if (users > 1)
        text += QStringLiteral("\r\rDer Eintrag wird von %1 Datensätzen verwendet. Diese zeigen danach an seiner "
                               "Stelle keinen Text mehr.").arg(users);
    return text;
}

// The check made before deleting and storing. Without an open list it refuses in silence; for an
// open but empty list it tells the user.
bool frmTabellenEditor::entryToWorkOn() const
{
    if (!m_open)
        return false;
    if (!listHasEntries()) {
        Dialogs::MsgBox(QStringLiteral("Keinen Eintrag gefunden."), Msg::Information, basVelunda::MainCaption());
        return false;
    }
    return true;
}

void frmTabellenEditor::cmdLoeschen_Click()
{
    if (!entryToWorkOn())
        return;
    ScopedCount own(m_ownHandler);
    // The second button, Cancel, is the default, so a hasty Enter deletes nothing.
    if (Dialogs::MsgBox(deleteQuestion(), Msg::OKCancel + Msg::DefaultButton2 + Msg::Question,
                        basVelunda::MainCaption()) != Msg::OK)
        return;
    tools::Skip([&] { datEditierteTabelle->Delete(); }, "cmdLoeschen_Click: delete the entry");
    // After the last entry is gone there is no first one to move to.
    if (listHasEntries())
        tools::Skip([&] { datEditierteTabelle->MoveFirst(); }, "cmdLoeschen_Click: move to the first entry");
    // Called directly, so that the boxes are locked when the list has become empty, even if no
    // move announced it.
    datEditierteTabelle_Reposition();
}

void frmTabellenEditor::cmdAccept_Click()
{
    if (!entryToWorkOn())
        return;
    ScopedCount own(m_ownHandler);
    // Stores the text in the boxes into the current entry. A refusal is logged and shows no
    // message, since the count above is held.
    tools::Skip([&] { datEditierteTabelle->UpdateRecord(); }, "cmdAccept_Click");
}

void frmTabellenEditor::cmdEscape_Click()
{
    basVelunda::CloseModuleForm(*this);
}

void frmTabellenEditor::datEditierteTabelle_Error(int DataErr, int& Response)
{
    // Set ahead of the tests, so that it also holds for the errors passed over in silence.
    Response = 0;
    // The editor's own steps skip what the database refuses.
    if (m_ownHandler > 0 || DataErr == 438)
        return;
    Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: ") + QString::number(DataErr)
                        + QStringLiteral("\rDie Funktion wurde abgebrochen"),
                    Msg::Exclamation);
    MousePointer::Set(MousePointer::Default);
}

// --- tree --------------------------------------------------------------------

void frmTabellenEditor::TreeView1_NodeClick(TreeView::Node* node)
{
    // Lets pending events finish before the list is changed.
    doEvents();
    if (!node)
        return;
    node->setSelected(true);
    LoadTableNode(node);
    txtParameter->setFocus();
}

void frmTabellenEditor::TreeView1_Click()
{
    // Clicks in the tree hand the focus on to the entry box, so that typing can start at once.
    txtParameter->setFocus();
}

// --- life cycle --------------------------------------------------------------

void frmTabellenEditor::Form_Load()
{
    doEvents();
    DialogPlacement::PlaceOverMainWindow(*this);
    doEvents();
    iFieldSize = 0;
    iFieldSize2 = 0;
    // The lists are opened later by record source alone, so the database has to be known first.
    datEditierteTabelle->setDatabaseName(basConstants::gsDBPath);
    LoadTreeOfTables();
    // The programme parts' names are shown whole: the window grows by what
    // the tree lacks, and the tree with it.
    doEvents();
    TreeView1->resizeColumnToContents(0);
    // Adds up, in pixels, the widest visible name, both frame edges, a vertical scroll bar and 4
    // to spare. With a column of 210, edges of 1 and a bar of 16 that is 232; a tree 213 wide
    // makes the window grow by 19.
    const int treeNeeds = TreeView1->header()->sectionSize(0) + 2 * TreeView1->frameWidth()
                          + TreeView1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, TreeView1) + 4;
    if (treeNeeds > TreeView1->width()) {
        SetWidth(Width() + toTwips(treeNeeds - TreeView1->width()));
        Form_Resize();   // a hidden window hears of its new size only when shown
    }
    amountinput::textOnEntry.clear();
}

void frmTabellenEditor::Form_Activate()
{
    doEvents();
    MousePointer::Set(MousePointer::Default);
    // Without a key the editor opens with no list, and both boxes stay locked until one is chosen.
    if (!m_key.isEmpty())
        SelectTableByKey(m_key);
    MousePointer::Set(MousePointer::Default);
}

void frmTabellenEditor::Form_Resize()
{
    // The tree takes up any change in size, while the frame keeps its width and moves with the
    // right edge. The window's width less 5400 is the tree's width, so what Form_Load adds to the
    // window goes to the tree in full.
    TreeView1->resize(twips(Width() - 5400), twips(Height() - 1700));
    fraEditTable->move(twips(Width() - 5000), fraEditTable->y());
}

void frmTabellenEditor::Form_Unload(int& Cancel)
{
    basVelunda::AfterModuleUnload();
}
