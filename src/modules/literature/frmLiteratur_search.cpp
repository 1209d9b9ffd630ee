// frmLiteratur: the searches of page 1 and what page 2 shows of them.
#include "modules/literature/frmLiteratur.h"

#include "modules/literature/basLitSearch.h"

#include "services/records/ResumeNext.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/db/Database.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using basVelunda::ResumeNext;

namespace {

const QString kSearchFailed = QStringLiteral("Die Suche konnte nicht ausgeführt werden.");

} // namespace

// Wires the searches, the show-all box and the reset button to their handlers. Qt sends clicked
// and textEdited only for user actions, so the setChecked and clear calls in clearOtherSearches do
// not start these handlers again.
void frmLiteratur::connectSearches()
{
    connect(cmdFeldSuche, &QPushButton::clicked, this, [this] { cmdFeldSuche_Click(); });
    connect(txtQuickSearch, &QLineEdit::returnPressed, this, [this] { cmdFeldSuche_Click(); });
    connect(cmdStichwortSuche, &QPushButton::clicked, this, [this] { cmdStichwortSuche_Click(); });
    connect(cmdFreeSearch, &QPushButton::clicked, this, [this] { cmdFreeSearch_Click(); });
    connect(chkShowAll, &QCheckBox::clicked, this, [this] { chkShowAll_Click(); });
    connect(cmdNewSearch, &QPushButton::clicked, this, [this] { cmdNewSearch_Click(); });
    connect(cmdExecuteQuery, &QPushButton::clicked, this, [this] { cmdExecuteQuery_Click(); });
    // Using one search clears the inputs of the others.
    connect(txtQuickSearch, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.isEmpty())
            clearOtherSearches(txtQuickSearch);
    });
    connect(cboFieldSearch, &ComboBox::Click, this, [this] {
        if (cboFieldSearch->ListIndex() >= 0)
            clearOtherSearches(cboFieldSearch);
    });
    connect(cboStichworte, &DBCombo::Click, this, [this](int) { clearOtherSearches(cboStichworte); });
    connect(txtFreeText, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.isEmpty())
            clearOtherSearches(txtFreeText);
    });
    for (int r = 0; r < 4; ++r)
        connect(cboScrit[r], &ComboBox::Click, this, [this, r] { cboScrit_Click(r); });
    // Unlike textEdited, editTextChanged also fires when the program sets the text, so m_resetting
    // keeps a reset from being taken for input.
    connect(cboCritVal[0], &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!t.isEmpty() && !m_resetting)
            clearOtherSearches(cboCritVal[0]);
    });
    for (int r = 0; r < 3; ++r)
        connect(chkMore[r], &QCheckBox::clicked, this, [this, r] { chkMore_Click(r); });
}

// The grid shows the statement's titles from the first; a statement that
// cannot be opened leaves the shown titles and says why.
void frmLiteratur::showResult(const QString& statement, const QList<SelectionState::Parameter>& parameters)
{
    // The hourglass is taken back on both ways out, and before the message box, which would
    // otherwise wait under it.
    MousePointer::Set(MousePointer::Hourglass);
    SelectionState next;
    next.select(statement, parameters);
    if (next.apply(*m_datPando)) {
        // An empty result has BOF and EOF both set and no first row to move to; the steps below
        // still run and page 2 is shown.
        ResumeNext([&] {
            const db::Recordset rows = m_datPando->Recordset();
            if (rows && !(rows.IsBOF() && rows.IsEOF()))
                m_datPando->MoveFirst();
        }, "first found title");
        datPando_Reposition();
        m_tabs->setTab(2);
        MousePointer::Set(MousePointer::Default);
        return;
    }
    MousePointer::Set(MousePointer::Default);
    Dialogs::MsgBox(kSearchFailed + QLatin1Char('\r') + basConstants::gsLastErrText, Msg::Exclamation,
                    basVelunda::MainCaption());
}

void frmLiteratur::cmdFeldSuche_Click()
{
    // The box must not stay ticked over a narrowed list. setChecked emits no clicked, so
    // chkShowAll_Click does not run.
    chkShowAll->setChecked(false);
    const basLitSearch::Statement s = basLitSearch::QuickSearch(cboFieldSearch->ListIndex(), txtQuickSearch->text());
    if (!s.isValid()) {
        Dialogs::MsgBox(QStringLiteral("Wählen Sie aus, wo gesucht werden soll."), Msg::Information,
                        basVelunda::MainCaption());
        return;
    }
    showResult(s.sql, s.parameters);
}

// Runs a saved query by name with the text shown in the combo as its parameter; an empty text is
// passed on as it is.
void frmLiteratur::cmdStichwortSuche_Click()
{
    chkShowAll->setChecked(false);
    showResult(QStringLiteral("qryLiteratur_StichwortePARAMETER"),
               {{QStringLiteral("SelectedParameter"), cboStichworte->currentText()}});
}

void frmLiteratur::cmdFreeSearch_Click()
{
    chkShowAll->setChecked(false);
    showResult(QStringLiteral("qryLiteratur_FreeSearchPARAMETER"),
               {{QStringLiteral("SelectedParameter"), txtFreeText->text()}});
}

void frmLiteratur::chkShowAll_Click()
{
    DoEvents(this);
    if (!chkShowAll->isChecked())
        return;
    showResult(QStringLiteral("qryLiteratur"), {});
}

void frmLiteratur::cmdNewSearch_Click()
{
    // nullptr matches no input, so every search is emptied. The titles already found stay in the
    // grid.
    clearOtherSearches(nullptr);
    m_tabs->setTab(1);
}

// Empties the inputs of every search but the one keep belongs to.
void frmLiteratur::clearOtherSearches(QObject* keep)
{
    // Any input named here stands for its whole search. With txtFreeText as keep both flags are
    // false: the quick inputs, the keyword and the comfort search are emptied, the free text
    // stays.
    const bool quick = keep == txtQuickSearch || keep == cboFieldSearch;
    const bool comfort = keep == cboScrit[0] || keep == cboCritVal[0] || keep == chkMore[0];
    if (!quick) {
        txtQuickSearch->clear();
        cboFieldSearch->setListIndex(-1);
    }
    if (keep != cboStichworte)
        cboStichworte->setText(QString());
    if (keep != txtFreeText)
        txtFreeText->clear();
    chkShowAll->setChecked(false);
    if (!comfort)
        ResetComfortSearch();
}

// --- comfort search -------------------------------------------------------------

void frmLiteratur::ResetCompareOperators()
{
    for (ComboBox* c : cboCompare)
        c->setListIndex(0);
    for (ComboBox* b : cboBool)
        b->setListIndex(1);
}

// Brings the comfort search back to one empty row. m_resetting is set around the steps because
// they change controls whose signals otherwise mean input; left set, it would keep cboScrit_Click
// from ever filling a value list.
void frmLiteratur::ResetComfortSearch()
{
    m_resetting = true;
    // Rows 1 to 3 are only hidden. Their old contents stay but do not count, as
    // cmdExecuteQuery_Click stops at the first unticked box.
    for (int r = 3; r >= 1; --r)
        showComfortRow(r, false);
    for (QCheckBox* more : chkMore) {
        // setChecked does not call chkMore_Click, so the unlocking and hiding are done here by
        // hand. chkMore[0] stays visible, as it opens row 1.
        more->setChecked(false);
        more->setEnabled(true);
    }
    chkMore[1]->hide();
    chkMore[2]->hide();
    lblBool->hide();
    cboScrit[0]->setListIndex(-1);
    cboCompare[0]->setListIndex(0);
    cboCritVal[0]->setEditText(QString());
    m_resetting = false;
}

// row must be 1 to 3. Row 0 has no connective before it, so the index into cboBool is one lower:
// row 2 goes with cboBool[1].
void frmLiteratur::showComfortRow(int row, bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cboBool[row - 1], cboScrit[row], cboCompare[row], cboCritVal[row]})
        w->setVisible(on);
}

// Box row opens the condition in the row after it. Ticking chkMore[1] shows row 2 and chkMore[2]
// and locks chkMore[0], so rows open in order and close from the last one back, without gaps.
void frmLiteratur::chkMore_Click(int row)
{
    const bool on = chkMore[row]->isChecked();
    if (row == 0 && !on)
        clearOtherSearches(chkMore[0]);
    showComfortRow(row + 1, on);
    if (row < 2)
        chkMore[row + 1]->setVisible(on);
    if (row == 0)
        lblBool->setVisible(on);
    if (row > 0)
        chkMore[row - 1]->setEnabled(!on);
}

// The value list of a row: the distinct text forms of its field.
void frmLiteratur::cboScrit_Click(int row)
{
    const int field = cboScrit[row]->ListIndex();
    if (field < 0 || m_resetting)
        return;
    if (row == 0)
        clearOtherSearches(cboScrit[0]);
    ComboBox* values = cboCritVal[row];
    // Refilling disturbs the edit text: Clear empties it, and adding to an empty QComboBox can
    // select the first entry. The typed value is therefore saved here and put back last.
    const QString typed = values->currentText();
    values->Clear();
    ResumeNext([&] {
        db::Recordset rs = m_datPando->Database().OpenRecordset(basLitSearch::ValueListSql(field), db::dbOpenSnapshot);
        QStringList items;
        for (; !rs.IsEOF(); rs.MoveNext())
            items << rs.value(0).toString();
        values->addItems(items);
        rs.Close();
    }, "value list");
    values->setEditText(typed);
}

void frmLiteratur::cmdExecuteQuery_Click()
{
    chkShowAll->setChecked(false);
    QList<basLitSearch::Condition> conditions;
    for (int r = 0; r < 4; ++r) {
        // With chkMore[0] ticked and chkMore[1] not, rows 0 and 1 are taken and the rest is
        // ignored.
        if (r > 0 && !chkMore[r - 1]->isChecked())
            break;
        // The last value is true when the row is joined by anything but UND, in upper or lower
        // case; row 0 joins to nothing and gets false.
        conditions.append({cboScrit[r]->ListIndex(), cboCompare[r]->currentText(), cboCritVal[r]->currentText(),
                           r > 0 && cboBool[r - 1]->currentText().toUpper() != QLatin1String("UND")});
    }
    const basLitSearch::Statement s = basLitSearch::ComfortSearch(conditions);
    if (!s.isValid()) {
        Dialogs::MsgBox(QStringLiteral("Wählen Sie für jede Bedingung ein Suchfeld und einen Vergleich aus."),
                        Msg::Information, basVelunda::MainCaption());
        return;
    }
    showResult(s.sql, s.parameters);
}
