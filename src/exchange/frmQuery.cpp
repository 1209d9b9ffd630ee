/*
 * Composes the text of a filter condition, line by line, over the tables of the program database.
 * Form_Activate fills the table list, and a change of its selection runs lstTables_Click, which
 * refills the field lists. The field chosen in cboField then feeds cmdGetValues_Click, which reads
 * its values, and AddCriteria, which appends a line to txtCriteria. Table and field names travel
 * with the entries as item data, while the visible text is for display and for the criteria line.
 * The handlers that need data open the database themselves and show an AppError in a message box,
 * so the form keeps no database object between clicks.
 */
#include "exchange/frmQuery.h"

#include "exchange/FitText.h"
#include "exchange/QueryBuilder.h"
#include "exchange/TargetWriter.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"
#include "services/kit/PlacedControls.h"
#include "services/settings/basConstants.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>

using namespace exchange;

namespace {

// These roles hold for the field entries only. In lstTables the same number, Qt::UserRole, carries
// the flag that tells queries from tables.
constexpr int TableRole = Qt::UserRole;
constexpr int FieldRole = Qt::UserRole + 1;

// The field entries of every list take the table and the field along, so
// that no name is ever read back out of an entry's text.
void AddFieldEntry(QComboBox* combo, const QString& table, const QString& field)
{
    // addItem appends, so the new entry is the last one: with three entries already there it gets
    // index 3, which is count() - 1 after the call.
    combo->addItem(FieldEntry(table, field));
    combo->setItemData(combo->count() - 1, table, TableRole);
    combo->setItemData(combo->count() - 1, field, FieldRole);
}

// Called inside the try blocks of the handlers, so that an AppError raised on opening is shown in
// the same way as one raised on reading.
db::Database ProgramDatabase()
{
    return db::OpenDatabase(basConstants::gsDBPath);
}

} // namespace

frmQuery::frmQuery(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmQuery"));
    SetCaption(QStringLiteral("Meta Suche / Export / Archiv"));
    resize(twips(11400), twips(7545));
    UseDialogFont(this);
    using placed::Kind;
    const auto combo = placed::plain<QComboBox>;
    // The positions use the same scale as the twips of the window size: the grid ends at 240 +
    // 10935 = 11175 of 11400. Controls with .into have their member pointer set once build
    // returns, which the code below relies on. The numbered labels and option buttons have none
    // and are fetched from c by name.
    const fieldpage::Controls c = placed::build(this, {
        {.kind = Kind::Label, .name = "lblFormTitle", .into = lblFormTitle,
         .text = "Meta- Suche / Export / Archivierung", .left = 240, .top = 120, .width = 5295, .height = 375},
        {.kind = Kind::Image, .name = "imgLOGO", .into = imgLOGO, .left = 10200, .top = 120, .width = 975,
         .height = 495},
        {.kind = Kind::Label, .name = "lblLabels_0", .text = "Feldname", .left = 240, .top = 2760, .width = 2895},
        {.kind = Kind::Label, .name = "lblLabels_1", .text = "Vergleich", .left = 3240, .top = 2760, .width = 1335},
        {.kind = Kind::Label, .name = "lblLabels_2", .text = "Wert", .left = 4680, .top = 2760, .width = 2775},
        {.kind = Kind::Label, .name = "lblLabels_3", .text = "Tabellen", .left = 240, .top = 720, .width = 1815},
        {.kind = Kind::Label, .name = "lblLabels_4", .text = "Anzuzeigende Felder", .left = 2160, .top = 720,
         .width = 2295},
        {.kind = Kind::Label, .name = "lblLabels_5", .text = "Gruppierung", .left = 4680, .top = 720, .width = 2775},
        {.kind = Kind::Label, .name = "lblLabels_6", .text = "Sortierung", .left = 4680, .top = 1320, .width = 1095},
        {.kind = Kind::Label, .name = "lblLabels_7", .text = "Top [N] Wert", .left = 5760, .top = 240, .width = 1215,
         .hidden = true},
        {.kind = Kind::Label, .name = "lblLabels_8", .text = "Kriterium", .left = 7680, .top = 720, .width = 3375},
        {.kind = Kind::Label, .name = "lblLabels_9", .text = "Ergebisliste", .left = 240, .top = 4800, .width = 2895},
        {.kind = Kind::Text, .name = "txtTopNValue", .into = txtTopNValue, .left = 7080, .top = 240, .width = 735,
         .height = 285, .hidden = true},
        {.kind = Kind::Check, .name = "chkTopPercent", .into = chkTopPercent, .text = "Top Prozent", .left = 7920,
         .top = 240, .width = 1455, .height = 270, .hidden = true},
        {.kind = Kind::ListBox, .name = "lstTables", .into = lstTables, .left = 240, .top = 960, .width = 1815,
         .height = 1425},
        {.kind = Kind::ListBox, .name = "lstShowFields", .into = lstShowFields, .left = 2160, .top = 960, .width = 2295,
         .height = 1425},
        {.kind = Kind::List, .name = "cboGroupByField", .into = cboGroupByField, .left = 4680, .top = 960,
         .width = 2775, .make = combo},
        {.kind = Kind::Option, .name = "optOrder_0", .text = "Auf.", .left = 5880, .top = 1320, .width = 675,
         .height = 255},
        {.kind = Kind::Option, .name = "optOrder_1", .text = "Ab.", .left = 6600, .top = 1320, .width = 675,
         .height = 255},
        {.kind = Kind::List, .name = "cboOrderByField", .into = cboOrderByField, .left = 4680, .top = 1560,
         .width = 2775, .make = combo},
        {.kind = Kind::Button, .name = "cmdJoin", .into = cmdJoin, .text = "Tabellenverküpfung setzen", .left = 4680,
         .top = 1920, .width = 2775, .height = 255},
        {.kind = Kind::ListBox, .name = "lstJoinFields", .into = lstJoinFields, .left = 4680, .top = 2160,
         .width = 2775, .height = 255},
        {.kind = Kind::Memo, .name = "txtCriteria", .into = txtCriteria, .left = 7680, .top = 960, .width = 3375,
         .height = 2415},
        {.kind = Kind::Line, .name = "Line2", .left = 240, .top = 2640, .width = 7200, .height = 15},
        {.kind = Kind::List, .name = "cboField", .into = cboField, .left = 240, .top = 3000, .width = 2895,
         .make = combo},
        {.kind = Kind::List, .name = "cboOperator", .into = cboOperator, .left = 3240, .top = 3000, .width = 1335,
         .make = combo},
        {.kind = Kind::List, .name = "cboValue", .into = cboValue, .left = 4680, .top = 3000, .width = 2775,
         .make = placed::editable<QComboBox>},
        {.kind = Kind::Button, .name = "cmdAnd", .into = cmdAnd, .text = "Hinzufügen als 'UND'", .left = 240,
         .top = 3480, .width = 2055, .height = 315},
        {.kind = Kind::Button, .name = "cmdOr", .into = cmdOr, .text = "Hinzufügen als 'ODER'", .left = 2400,
         .top = 3480, .width = 2175, .height = 315},
        {.kind = Kind::Button, .name = "cmdGetValues", .into = cmdGetValues, .text = "Werte auflisten", .left = 4680,
         .top = 3480, .width = 2775, .height = 315},
        {.kind = Kind::Button, .name = "cmdCopyClipboard", .into = cmdCopyClipboard, .text = "DEBUG In Zwischenablage",
         .left = 7680, .top = 3480, .width = 3375, .height = 315},
        {.kind = Kind::Line, .name = "Line3", .left = 240, .top = 3960, .width = 10935, .height = 15},
        {.kind = Kind::Line, .name = "Line1", .left = 240, .top = 4560, .width = 10935, .height = 15},
        {.kind = Kind::Button, .name = "cmdExport", .into = cmdExport, .text = "Exportieren", .left = 240, .top = 4080,
         .width = 1200},
        {.kind = Kind::Button, .name = "cmdArchive", .into = cmdArchive, .text = "Archivieren", .left = 1440,
         .top = 4080, .width = 1200},
        {.kind = Kind::Button, .name = "cmdRunQuery", .into = cmdRunQuery, .text = "Ausführen", .left = 4080,
         .top = 4080, .width = 1200},
        {.kind = Kind::Button, .name = "cmdShowSQL", .into = cmdShowSQL, .text = "Anzeigen", .left = 5280, .top = 4080,
         .width = 1200},
        {.kind = Kind::Button, .name = "cmdCopySQL", .into = cmdCopySQL, .text = "Kopieren", .left = 6480, .top = 4080,
         .width = 1200},
        {.kind = Kind::Button, .name = "cmdSaveQDF", .into = cmdSaveQDF, .text = "Speichern", .left = 7680, .top = 4080,
         .width = 1200},
        {.kind = Kind::Button, .name = "cmdClear", .into = cmdClear, .text = "Leeren", .left = 8880, .top = 4080,
         .width = 1200},
        {.kind = Kind::Grid, .name = "DBGrid1", .into = DBGrid1, .left = 240, .top = 5040, .width = 10935,
         .height = 1815, .make = [](QWidget* parent) { return new QTableWidget(0, 9, parent); }},
        {.kind = Kind::Button, .name = "cmdClose", .into = cmdClose, .text = "Beenden", .left = 9960, .top = 7080,
         .width = 1200},
    });
    QFont bold = lblFormTitle->font();
    bold.setBold(true);
    bold.setPointSize(12);
    lblFormTitle->setFont(bold);
    // A QLabel does not paint the Window colour of its palette unless auto-fill is on. Without
    // this the teal would not show and the white title would stand on the dialog's own background.
    lblFormTitle->setAutoFillBackground(true);
    QPalette teal = lblFormTitle->palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    teal.setColor(QPalette::WindowText, Qt::white);
    lblFormTitle->setPalette(teal);
    imgLOGO->setStretch(true);
    // Collected by number, so that lblLabels[i] is the control named lblLabels_i; index 7, for
    // example, is the hidden "Top [N] Wert". The bound must match the labels built above.
    for (int i = 0; i < 10; ++i)
        lblLabels << c.get<QLabel>(QStringLiteral("lblLabels_%1").arg(i));
    optOrder << c.get<QRadioButton>(QStringLiteral("optOrder_0")) << c.get<QRadioButton>(QStringLiteral("optOrder_1"));
    // One of the two directions is checked from the start, so the pair does not begin without a
    // choice.
    optOrder[0]->setChecked(true);
    // In this mode a click toggles a single entry and leaves the others alone, so several tables
    // can be picked without holding a key.
    lstTables->setSelectionMode(QAbstractItemView::MultiSelection);
    lstShowFields->setSelectionMode(QAbstractItemView::MultiSelection);
    txtCriteria->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A typed value is used but not added to the list on Enter, so the list keeps to the values
    // read from the database.
    cboValue->setInsertPolicy(QComboBox::NoInsert);
    cboValue->setEditText(QStringLiteral("cValue"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FitCaptions(this);
    SetCancelButton(cmdClose);

    // Tied to the selection and not to the mouse, so keyboard changes and the clearSelection in
    // cmdClear_Click refill the field lists as well.
    connect(lstTables, &QListWidget::itemSelectionChanged, this, [this] { lstTables_Click(); });
    // activated comes from a choice by the user and not from setCurrentIndex, so the refill in
    // lstTables_Click does not run this handler.
    connect(cboField, qOverload<int>(&QComboBox::activated), this, [this](int) { cboField_Click(); });
    connect(cmdGetValues, &QPushButton::clicked, this, [this] { cmdGetValues_Click(); });
    connect(cmdAnd, &QPushButton::clicked, this, [this] { AddCriteria(false); });
    connect(cmdOr, &QPushButton::clicked, this, [this] { AddCriteria(true); });
    connect(cmdJoin, &QPushButton::clicked, this, [this] { cmdJoin_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdCopyClipboard, &QPushButton::clicked, this, [this] { cmdCopyClipboard_Click(); });
    // The lambdas below hold their own copy of the text, since they run long after the constructor
    // and its local variables are gone.
    const QString run = QStringLiteral(" DEBUG : Query ausfuehren - STOP ");
    connect(cmdRunQuery, &QPushButton::clicked, this, [run] { Dialogs::MsgBox(run, Msg::OKOnly); });
    connect(cmdShowSQL, &QPushButton::clicked, this, [run] { Dialogs::MsgBox(run, Msg::OKOnly); });
    connect(cmdExport, &QPushButton::clicked, this,
            [] { Dialogs::MsgBox(QStringLiteral(" DEBUG : SELECT INTO Query / ohne Löschen !"), Msg::OKOnly); });
    connect(cmdArchive, &QPushButton::clicked, this, [] {
        Dialogs::MsgBox(QStringLiteral(" DEBUG : SELECT INTO Query / mit Löschen !\rDELETE FROM * ... Query anfügen"), Msg::OKOnly);
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmQuery::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    basVelunda::SetLogoPicture(imgLOGO);
    txtCriteria->clear();
    // AddCriteria hands the chosen text to CriteriaLine as it stands here, so a new or respelled
    // operator must be one that CriteriaLine understands.
    cboOperator->addItems({QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<"),
                           QStringLiteral("<="), QStringLiteral("Like")});
    cboOperator->setCurrentIndex(0);
}

void frmQuery::Form_Activate()
{
    // The list shows the tables as they are now, once each.
    const QSignalBlocker block(lstTables);
    // With a selection present, clear() would announce a selection change and run lstTables_Click
    // in the middle of the refill; the blocker above holds that back until the function ends.
    lstTables->clear();
    try {
        // The catalogue is fetched before the first item is made. If that fails, the list stays
        // empty and the rest of the function still runs.
        for (const CatalogueObject& object : CatalogueObjects(ProgramDatabase(), false, false)) {
            auto* item = new QListWidgetItem(object.name, lstTables);
            item->setData(Qt::UserRole, object.query ? 1 : 0);
        }
    } catch (const AppError& e) {
        Dialogs::MsgBox(e.text(), Msg::Exclamation);
    }
    // NoUpdate moves the current row to the first entry without selecting it. The keyboard gets a
    // starting point, but no table counts as chosen.
    if (lstTables->count() > 0)
        lstTables->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    cboValue->clear();
    // The edit line can hold typed text that belongs to no entry, so it is emptied in its own
    // right and not left to the clearing of the list.
    cboValue->setEditText(QString());
    MousePointer::Set(MousePointer::Default);
}

// Rebuilds every list that depends on the selection from scratch, with the tables in list order
// and not in the order of clicking. Two selected tables with 3 and 4 fields give 7 entries in
// cboField and lstShowFields, and 8 in the grouping and sorting lists, which begin with "(none)".
void frmQuery::lstTables_Click()
{
    MousePointer::Set(MousePointer::Hourglass);
    cboField->clear();
    lstShowFields->clear();
    cboGroupByField->clear();
    cboOrderByField->clear();
    cboValue->clear();
    cboValue->setEditText(QString());
    // This entry carries no item data, so TableRole and FieldRole read back as empty strings from
    // it. It is added before the database is opened and so is there even when reading fails or
    // nothing is selected.
    cboGroupByField->addItem(QStringLiteral("(none)"));
    cboOrderByField->addItem(QStringLiteral("(none)"));
    try {
        const db::Database database = ProgramDatabase();
        for (int i = 0; i < lstTables->count(); ++i) {
            QListWidgetItem* item = lstTables->item(i);
            if (!item->isSelected())
                continue;
            // The list may be older than the database. A table removed since Form_Activate filled
            // it comes back as an empty name here and ends the refill with a message.
            const QString table = TargetWriter::CatalogueTable(database, item->text());
            // The name is cut to its first 64 characters so that a long one cannot swell the
            // message.
            if (table.isEmpty())
                throw AppError(db::err::UnknownTable,
                               QStringLiteral("Die Tabelle „%1“ gibt es in der Datenbank nicht.").arg(item->text().left(64)));
            for (const QString& field : TargetWriter::CatalogueFields(database, table)) {
                AddFieldEntry(cboField, table, field);
                AddFieldEntry(cboGroupByField, table, field);
                AddFieldEntry(cboOrderByField, table, field);
                auto* entry = new QListWidgetItem(FieldEntry(table, field), lstShowFields);
                entry->setData(TableRole, table);
                entry->setData(FieldRole, field);
            }
        }
    } catch (const AppError& e) {
        // The pointer is reset before the message box, which waits for the user. Fields of tables
        // read before the failure stay in the lists.
        MousePointer::Set(MousePointer::Default);
        Dialogs::MsgBox(e.text(), Msg::Exclamation);
        return;
    }
    // Without a selection cboField stays empty with index -1, the state that cmdGetValues_Click
    // and AddCriteria test for before they do anything.
    if (cboField->count() > 0) {
        cboField->setCurrentIndex(0);
        cboGroupByField->setCurrentIndex(0);
        cboOrderByField->setCurrentIndex(0);
    }
    MousePointer::Set(MousePointer::Default);
}

void frmQuery::cboField_Click()
{
    // The values on offer belong to the field chosen before, so they are dropped and not carried
    // over to the new one.
    cboValue->clear();
    cboValue->setEditText(QString());
}

void frmQuery::cmdGetValues_Click()
{
    if (cboField->currentIndex() < 0)
        return;
    MousePointer::Set(MousePointer::Hourglass);
    // Emptied before the query, so a failed read leaves an empty list and not the values of an
    // earlier one.
    cboValue->clear();
    cboValue->setEditText(QString());
    QStringList values;
    try {
        values = DistinctValues(ProgramDatabase(), cboField->currentData(TableRole).toString(),
                                cboField->currentData(FieldRole).toString());
    } catch (const AppError& e) {
        MousePointer::Set(MousePointer::Default);
        Dialogs::MsgBox(e.text(), Msg::Exclamation);
        return;
    }
    cboValue->addItems(values);
    // The first value goes straight into the edit line, where AddCriteria would pick it up. With
    // no values the index becomes -1 and the edit line is emptied.
    cboValue->setCurrentIndex(values.isEmpty() ? -1 : 0);
    if (values.isEmpty())
        cboValue->setEditText(QString());
    cboValue->setFocus();
    MousePointer::Set(MousePointer::Default);
}

// Finds the field's type in the table definition, lets CriteriaLine form a line from field,
// operator and value, and appends it to txtCriteria. The text is written only after all of that
// has succeeded, so each early return leaves the criteria as they were.
void frmQuery::AddCriteria(bool orJoin)
{
    if (cboField->currentIndex() < 0 || cboField->currentText().isEmpty())
        return;
    const QString table = cboField->currentData(TableRole).toString();
    const QString field = cboField->currentData(FieldRole).toString();
    // Held as an int so that -1 can mean "not found"; this relies on the type values themselves
    // not being negative.
    int type = -1;
    try {
        const db::Database database = ProgramDatabase();
        // The table is looked up again because it may have gone since the field lists were filled.
        // From here on the name as the catalogue gives it is used.
        const QString own = TargetWriter::CatalogueTable(database, table);
        if (own.isEmpty())
            throw AppError(db::err::UnknownTable, QStringLiteral("Die Tabelle „%1“ gibt es in der Datenbank nicht.").arg(table.left(64)));
        // Field names are compared without regard to case, so "KUNDE" finds a field defined as
        // "Kunde".
        for (const db::FieldDef& def : database.TableDefs(own).Fields()) {
            if (def.Name.compare(field, Qt::CaseInsensitive) == 0)
                type = int(def.Type);
        }
        if (type < 0)
            throw AppError(db::err::UnknownField,
                           QStringLiteral("Das Feld „%1“ gibt es in der Tabelle „%2“ nicht.").arg(field.left(64), own));
    } catch (const AppError& e) {
        Dialogs::MsgBox(e.text(), Msg::Exclamation);
        return;
    }
    QString why;
    // An empty line means that CriteriaLine refused the input. The reason comes back in why, and
    // the focus returns to the value so that it can be corrected.
    const QString line = CriteriaLine(cboField->currentText(), cboOperator->currentText(), cboValue->currentText(), type, &why);
    if (line.isEmpty()) {
        Dialogs::MsgBox(why, Msg::Exclamation);
        cboValue->setFocus();
        return;
    }
    QString criteria = txtCriteria->toPlainText();
    // The first line gets no connecting word, whichever button was pressed. With x in the box,
    // cmdOr and a new line y give x, a line break and " Or y". Both words are four characters
    // wide, so the conditions line up below each other.
    if (!criteria.isEmpty())
        criteria += orJoin ? QStringLiteral("\n Or ") : QStringLiteral("\nAnd ");
    txtCriteria->setPlainText(criteria + line);
    cboField->setFocus();
}

void frmQuery::cmdJoin_Click()
{
    if (lstTables->selectedItems().size() < 2) {
        QApplication::beep();
        Dialogs::MsgBox(QStringLiteral("You Must Have at Least 2 Tables Selected!"), Msg::Exclamation);
    }
}

void frmQuery::cmdClear_Click()
{
    // If tables were selected, this also runs lstTables_Click, which empties the field and value
    // lists and leaves "(none)" for grouping and sorting.
    lstTables->clearSelection();
    txtCriteria->clear();
    txtTopNValue->clear();
}

void frmQuery::cmdCopyClipboard_Click()
{
    // The former clipboard contents go even when there are no criteria to copy.
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(txtCriteria->toPlainText());
}
