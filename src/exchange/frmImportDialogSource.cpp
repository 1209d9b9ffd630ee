// The source side and the mapping rows of the import assistant.

#include "exchange/SchemaFile.h"
#include "exchange/SourceTypes.h"
#include "exchange/frmImportDBPWD.h"
#include "exchange/frmImportDialog.h"
#include "exchange/frmImportErrors.h"

#include "platform/AppError.h"
#include "platform/db/EngineErrors.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MousePointer.h"
#include "services/dialogs/CommonDialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QSignalBlocker>

using namespace exchange;

namespace {

// Replaces the whole list without signals. Qt then makes the first entry current, so callers that
// want nothing chosen set the index to -1 afterwards.
void SetItems(QComboBox* list, const QStringList& items)
{
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(items);
}

} // namespace

// Lets the user pick a file for the chosen source type and passes it to openSource. Types that
// cannot be read are refused before the dialog appears.
void frmImportDialog::cmdSourceLoad_Click()
{
    const QString type = cboSourceDataType->currentText();
    if (type.isEmpty()) {
        Dialogs::MsgBox(QStringLiteral("Kein Quelldatentyp gewählt"));
        return;
    }
    const SourceType* kind = FindSourceType(type);
    if (!kind || !IsReadable(type)) {
        Dialogs::MsgBox(NotReadableText(type), Msg::Exclamation);
        return;
    }
    FileDialog& dlg = basVelunda::dlgCMD1();
    if (!kind->filter.isEmpty()) {
        dlg.Filter = kind->filter + QStringLiteral("|Alle Dateien (*.*)|*.*");
        dlg.DialogTitle = kind->title;
    }
    dlg.FilterIndex = 1;
    dlg.FileName = m_sourceName;
    dlg.CancelError = false;
    dlg.Flags = FileDialog::FileMustExist;
    dlg.ShowOpen();
    if (dlg.FileName.isEmpty())
        return;
    // Some types treat a whole folder as the database. There the chosen file only points to it:
    // /data/a.dbf becomes /data.
    const QString name = kind->opensFolder ? QFileInfo(dlg.FileName).absolutePath() : dlg.FileName;
    openSource(type, name);
}

namespace {

// The password typed into a fresh prompt; "" when cancelled.
QString AskPassword()
{
    // The prompt still exists after ShowModal because it only hides, so PWD can be read before
    // deleteLater disposes of it.
    auto* prompt = new frmImportDBPWD();
    Dialogs::ShowModal(prompt);
    const QString password = prompt->PWD;
    prompt->deleteLater();
    return password;
}

} // namespace

// Tries to open until a source exists or the user gives up. Each failed pass may add a password or
// switch to repair, and the next pass uses it. The new source stays in a local variable, so
// cancelling leaves the one open before untouched; any other final failure clears the source and
// its lists.
void frmImportDialog::openSource(const QString& type, const QString& name)
{
    std::unique_ptr<ImportSource> source;
    QString password;
    bool repair = false;
    RepairReport repaired;
    while (!source) {
        try {
            // Lives only inside the try block, so the hourglass is gone before the handler shows a
            // prompt or a message.
            HourglassGuard busy;
            source = repair ? OpenRepairedSource(name, &repaired) : OpenImportSource(type, name, password);
        } catch (const AppError& e) {
            txtStatus->clear();
            prgRun->hide();
            if (e.number() == db::err::ActionCancelled)
                return;   // "Abbrechen" while it was read: all stays as it was
            // A password that is refused with the same error leads back to the prompt.
            if (e.number() == PasswordRequired) {
                password = AskPassword();
                if (password.isEmpty())
                    return;   // cancelled: a source open before stays open
                txtStatus->setText(QStringLiteral("Öffnen Datenbank"));
                continue;
            }
            // Repair is offered only for the program's own database type, and only if the file
            // itself is recognised as such. The question already contains the error text, so
            // declining it brings no second message.
            const bool repairable = e.number() == db::err::NotADatabase && type == OwnDatabaseType && IsOwnDatabaseFile(name);
            if (repairable
                && Dialogs::MsgBox(e.text() + QStringLiteral("\n\nReparieren versuchen?"), Msg::YesNo | Msg::Exclamation) == Msg::Yes) {
                repair = true;
                txtStatus->setText(QStringLiteral("Reparieren ") + name);
                prgRun->show();
                // Paints the status and the bar before the repair starts, but holds back clicks
                // and keys, which could otherwise start another action in the middle of this one.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                continue;
            }
            m_source.reset();
            m_refusedTable.clear();
            m_sourceName.clear();
            m_sourceType.clear();
            // No source is open: the window no longer shows the one before.
            txtSourceDB->clear();
            SetItems(cboSourceTables, {});
            fillSourceFieldLists(QString());
            if (!repairable)
                Dialogs::MsgBox(e.text(), Msg::Exclamation);
            return;
        }
    }
    if (repair || !password.isEmpty()) {
        txtStatus->clear();
        prgRun->hide();
    }
    if (repair)
        txtStatus->setText(RepairReportText(repaired));   // what the repair saved stays in view
    // Replaces and thereby destroys the source open before. The refused table is forgotten with
    // it, since a table of the same name in the new source may be readable.
    m_source = std::move(source);
    m_refusedTable.clear();
    // Such a source cannot simply be opened again by name, so runImport hands the open object to
    // the run.
    m_sourceHeld = repair || !password.isEmpty();
    m_sourceName = name;
    m_sourceType = type;
    txtSourceDB->setText(name);
    SetItems(cboSourceTables, m_source->Tables());
    // The first table is current now. Its handler loads the fields and sets the whole mapping to
    // "-", so the schema must be saved again before a run, unless a schema being loaded resets the
    // flag.
    if (cboSourceTables->count() > 0 && requireSchema())
        cboSourceTables_Click();
    // Repair exists only for the own type, so its report is not wiped here.
    if (type != OwnDatabaseType)
        txtStatus->clear();
}

void frmImportDialog::closeSource()
{
    m_source.reset();
    m_refusedTable.clear();
    m_sourceHeld = false;
    m_sourceName.clear();
    m_sourceType.clear();
    // The window shows no source any more, and the mapping names none of its fields.
    txtSourceDB->clear();
    SetItems(cboSourceTables, {});
    // With m_source gone this leaves just "-" in the lists. The mapping is set to "-" before
    // VScroll_Change, so that every row finds its entry.
    fillSourceFieldLists(QString());
    for (QString& source : m_lstSource)
        source = QStringLiteral("-");
    VScroll_Change();
    SetCaption(QStringLiteral("Import Assistent"));
    txtSchema->clear();
}

// Gives all six rows the same list, "-" first and then the table's fields. If reading fails, only
// "-" remains. A refused table is remembered and not read again until m_refusedTable is cleared; a
// cancelled one is not remembered and may be tried again.
void frmImportDialog::fillSourceFieldLists(const QString& table)
{
    QStringList fields{QStringLiteral("-")};
    try {
        if (m_source && !table.isEmpty() && table != m_refusedTable)
            fields << m_source->Fields(table);
    } catch (const AppError& e) {
        if (e.number() != db::err::ActionCancelled) {   // "Abbrechen" needs no word
            m_refusedTable = table;
            Dialogs::MsgBox(e.text(), Msg::Exclamation);
        }
    }
    for (QComboBox* list : cboSource)
        SetItems(list, fields);
}

// --- lists ---------------------------------------------------------------------

void frmImportDialog::cboTargetModules_Click()
{
    if (!requireSchema())
        return;
    QStringList tables;
    try {
        db::Recordset rs = m_target.OpenRecordset(
            QStringLiteral("SELECT Tablename FROM tblTableModule WHERE ModuleNr=")
            + QString::number(cboTargetModules->currentData().toInt()));
        for (; !rs.IsEOF(); rs.MoveNext())
            tables << rs.Fields(QStringLiteral("Tablename")).Value().toString();
    } catch (const AppError& e) {
        ShowDataError(e, this);
    }
    SetItems(cboTargetTables, tables);
    // No table is preselected; cmdSave relies on the empty text to notice that.
    cboTargetTables->setCurrentIndex(-1);
    m_lstTarget.clear();
    m_lstSource.clear();
    VScroll->setRange(0, 0);
    // Called directly, because the scroll bar sends no signal when it already stood at 0. The
    // marks come last, as the new entries have none yet.
    VScroll_Change();
    markSchemaTargets();
}

// Reads the target table's fields and lays the schema's saved assignments over them. Assignments
// that were not saved are dropped. Both lists are filled together, so an index means the same
// field in each.
void frmImportDialog::cboTargetTables_Click()
{
    if (!requireSchema())
        return;
    const QString table = StripSchemaMark(cboTargetTables->currentText()).trimmed();
    m_lstTarget.clear();
    m_lstSource.clear();
    if (!table.isEmpty() && m_target) {
        try {
            const db::TableDef def = m_target.TableDefs(table);
            for (const db::FieldDef& field : def.Fields()) {
                m_lstTarget << field.Name;
                m_lstSource << QStringLiteral("-");
            }
        } catch (const AppError&) {
            // a table the program database lacks shows no fields
        }
    }
    // The schema's source table first, so its field lists are there for the mapping.
    for (const SchemaSection& section : ReadSchemaSections(SchemaFile())) {
        if (section.targetTable != table)
            continue;
        for (int i = 0; i < cboSourceTables->count(); ++i) {
            // The index is set here instead of calling cboSourceTables_Click, which would reset
            // the mapping and flag it as changed.
            if (cboSourceTables->itemText(i) == section.sourceTable) {
                const QSignalBlocker quiet(cboSourceTables);
                cboSourceTables->setCurrentIndex(i);
                fillSourceFieldLists(section.sourceTable);
            }
        }
        for (const FieldPair& pair : section.fields) {
            // Saved fields that the table no longer has are skipped, and a blank source leaves the
            // "-" in place.
            const qsizetype at = m_lstTarget.indexOf(pair.first);
            if (at >= 0 && !pair.second.trimmed().isEmpty())
                m_lstSource[at] = pair.second;
        }
    }
    {
        const QSignalBlocker quiet(VScroll);
        // The highest value is the one at which the last field stands in the last row: 10 fields
        // give 10 - 6 = 4, so the rows show indexes 4 to 9. With six fields or fewer it is 0.
        VScroll->setRange(0, qMax(0, int(m_lstTarget.size()) - Rows));
        VScroll->setPageStep(Rows);
        VScroll->setValue(0);
    }
    VScroll_Change();
    m_schemaChanged = false;
}

// The assigned names belong to the table before, so all are reset, and the changed flag blocks a
// run until the new choice is saved.
void frmImportDialog::cboSourceTables_Click()
{
    if (!requireSchema())
        return;
    fillSourceFieldLists(cboSourceTables->currentText());
    for (QString& source : m_lstSource)
        source = QStringLiteral("-");
    VScroll_Change();
    m_schemaChanged = true;
}

void frmImportDialog::cboSource_Click(int row)
{
    if (!requireSchema())
        return;
    // Row and scroll position together give the field: row 2 at position 4 is index 6. The test
    // keeps rows below the last field from writing past the list.
    const int i = VScroll->value() + row;
    if (i < m_lstSource.size())
        m_lstSource[i] = cboSource[row]->currentText();
    m_schemaChanged = true;
}

// Redraws the rows from the two lists, starting at the scroll position. It only displays and
// changes neither the mapping nor the flag; rows past the last field get an empty target.
void frmImportDialog::VScroll_Change()
{
    for (int r = 0; r < Rows; ++r) {
        const int i = VScroll->value() + r;
        txtTarget[r]->setText(i < m_lstTarget.size() ? m_lstTarget.at(i) : QString());
        const QString source = i < m_lstSource.size() ? m_lstSource.at(i) : QString();
        const QSignalBlocker quiet(cboSource[r]);
        const int at = cboSource[r]->findText(source);
        if (at >= 0)
            cboSource[r]->setCurrentIndex(at);
    }
}
