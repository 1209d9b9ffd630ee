/*
 * Turns a table of columns, lists, date ranges, value box, check boxes and options into a page: a
 * record grid beside a frame of selection controls. A control's handler checks its input, clears
 * the choices the selection does not come from and hands a saved query with its parameters to
 * show(). That stores the statement in two selection states, one applied to the data control and
 * one kept for the export, and emits Selected. m_resetting is raised while the code itself changes
 * the controls, so that their handlers start no selection. Lists with lookup rows stay unfilled
 * until fillLists() runs.
 */
#include "services/kit/SelectionPage.h"

#include "services/export/Export.h"
#include "services/kit/KeyedList.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/PeriodInput.h"
#include "services/records/ResumeNext.h"
#include "services/records/basVelunda.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace formcontrols;

void selectionpage::AddColumns(DBGrid* grid, const QList<Column>& columns)
{
    int i = 0;
    for (const Column& c : columns) {
        DBGridColumn& column = grid->Columns().Add(i++);
        // Captions are read as UTF-8, field names and formats as Latin-1. In a UTF-8 source an
        // umlaut fits a caption, but in a field name it would arrive as two characters and match
        // no column.
        column.setCaption(QString::fromUtf8(c.caption));
        column.setDataField(QString::fromLatin1(c.field));
        if (c.width > 0)
            column.setWidth(c.width);
        if (c.format) {
            column.setNumberFormat(QString::fromLatin1(c.format));
            // The comparison is exact: "currency" would still be set as the number format but
            // leave the column's alignment as it is.
            if (QLatin1String(c.format) == QLatin1String("Currency"))
                column.setAlignment(RecordsetModel::AlignRight);
        }
    }
}

// The table may be a temporary, so what the handlers need later is copied into members. The copies
// still hold plain char pointers for queries, parameters and messages, so those strings must
// outlive the page; literals do.
SelectionPage::SelectionPage(QWidget* page, DataControl* data, OverviewSource* overview,
                             const selectionpage::Table& table)
    : QObject(page), m_data(data), m_overview(overview), m_exportsSelection(table.exportsSelection),
      m_pickSpecs(table.picks), m_dates(table.dates), m_allQuery(QString::fromLatin1(table.allQuery))
{
    m_export.select(m_allQuery);
    // Must exist before buildList(), which fetches it back through page->layout(). The list goes
    // in first with stretch 3 and the choices follow with stretch 2, so the list gets about three
    // fifths of the width.
    auto* outer = new QHBoxLayout(page);
    buildList(page, table);
    auto* right = new QVBoxLayout;
    right->addWidget(buildChoices(table));
    right->addStretch();
    outer->addLayout(right, 2);
}

void SelectionPage::buildList(QWidget* page, const selectionpage::Table& table)
{
    auto* left = new QVBoxLayout;
    m_grid = named(new DBGrid, QString::fromLatin1(table.gridName));
    m_grid->setDataSource(m_data);
    selectionpage::AddColumns(m_grid, table.columns);
    left->addWidget(m_grid, 1);
    m_buttons = new QHBoxLayout;
    left->addLayout(m_buttons);
    // The cast is unchecked: it relies on the constructor having given the page a box layout.
    auto* outer = static_cast<QBoxLayout*>(page->layout());
    if (table.resultFrameName) {
        m_resultFrame = named(new QGroupBox(QString::fromUtf8(table.resultFrameText)),
                              QString::fromLatin1(table.resultFrameName));
        m_resultFrame->setLayout(left);
        outer->addWidget(m_resultFrame, 3);
    } else {
        outer->addLayout(left, 3);
    }
    if (table.headerSort)
        connect(m_grid, &DBGrid::HeadClick, this, [this](int column) { headClicked(column); });
    // m_buttons is already in the layout at this point, so a form can add its own buttons even
    // when the two standard ones are left out.
    if (!table.listButtons)
        return;
    QPushButton* kill = button(QString::fromLatin1(table.deleteName), "Löschen");
    QPushButton* exporting = button(QString::fromLatin1(table.exportName), "&Exportieren");
    m_buttons->addWidget(kill);
    m_buttons->addWidget(exporting);
    connect(kill, &QPushButton::clicked, this, [this] { deleteShown(); });
    connect(exporting, &QPushButton::clicked, this, [this] { exportShown(); });
}

QWidget* SelectionPage::buildChoices(const selectionpage::Table& table)
{
    auto* frame = new QGroupBox(QStringLiteral("Auswahl"));
    m_choices = new QGridLayout(frame);
    m_choices->setVerticalSpacing(1);
    // The next free row of the four-column grid. Each place function takes it by reference and
    // leaves it just past its own controls, so the order of the calls is the order on the page.
    int row = 0;
    for (int i = 0; i < m_pickSpecs.size(); ++i)
        placePick(i, row);
    // Without a query m_from and m_to stay null, which resetChoices() checks before it clears
    // them.
    if (m_dates.query)
        placeDates(m_dates, m_from, m_to, row, [this] { findDates(); });
    for (int i = 0; i < table.moreDates.size(); ++i) {
        m_moreDates.append({table.moreDates[i]});
        // placeDates() fills the entry's box pointers through references used during the call
        // only. The handler captures the index instead, because a later append may move the
        // entries.
        placeDates(m_moreDates[i].range, m_moreDates[i].from, m_moreDates[i].to, row,
                   [this, i] { findMoreDates(i); });
    }
    if (table.value.query)
        placeValue(table.value, row);
    m_boxSpecs = table.boxes;
    for (int i = 0; i < m_boxSpecs.size(); ++i) {
        auto* box = named(new QCheckBox(QString::fromUtf8(m_boxSpecs[i].caption)), QString::fromLatin1(m_boxSpecs[i].name));
        m_choices->addWidget(box, row++, 0, 1, 4);
        m_boxes.append(box);
        // clicked comes from a user's click and not from setChecked(), so a reset of the boxes
        // does not run their queries.
        connect(box, &QCheckBox::clicked, this, [this, i] { boxClicked(i); });
    }
    placeOptions(table.options, row);
    m_showAll = named(new QCheckBox(QString::fromUtf8(table.showAllText)), QString::fromLatin1(table.showAllName));
    // Ticked from the start without running allQuery: setChecked() emits no clicked, and nothing
    // is connected yet.
    m_showAll->setChecked(true);
    m_choices->addWidget(m_showAll, row++, 0, 1, 4);
    connect(m_showAll, &QCheckBox::clicked, this, [this] { showAllClicked(); });
    return frame;
}

// A date range's boxes and its button from row on, with its caption line
// above when it has one.
void SelectionPage::placeDates(const selectionpage::DateRange& range, QLineEdit*& from, QLineEdit*& to, int& row,
                               std::function<void()> find)
{
    if (range.caption)
        m_choices->addWidget(caption(range.caption), row++, 0, 1, 4);
    from = edit(QString::fromLatin1(range.fromName));
    to = edit(QString::fromLatin1(range.toName));
    for (QLineEdit* box : {from, to})
        KeyRules::apply(box, {KeyRule::Chars{44, 57, {8}}});   // date characters only
    QPushButton* button = formcontrols::button(QString::fromLatin1(range.buttonName), range.buttonText);
    m_choices->addWidget(from, row, 0);
    m_choices->addWidget(caption("bis"), row, 1);
    m_choices->addWidget(to, row, 2);
    // A short caption ("!") keeps its small button beside the boxes; a
    // longer one gets a row of its own below them, as wide as its caption
    // needs, rather than a button squeezed to the "!" width.
    QString shown = button->text();
    // The "&" marks the shortcut letter and is not drawn, so it must not count: "&Suchen" is
    // measured as "Suchen".
    shown.remove(QLatin1Char('&'));
    const int captionWidth = button->fontMetrics().horizontalAdvance(shown) + twips(120);
    if (captionWidth <= twips(300)) {
        button->setFixedWidth(twips(300));
        m_choices->addWidget(button, row++, 3);
    } else {
        // Steps past the row the boxes stand in. With the boxes in row 3 the button takes row 4
        // and the next control starts at row 5.
        ++row;
        m_choices->addWidget(button, row++, 0, 1, 4, Qt::AlignLeft);
    }
    connect(button, &QPushButton::clicked, this, std::move(find));
}

// A list with its caption (and heading) from row on; a list beside the one
// before it shares that one's rows.
void SelectionPage::placePick(int index, int& row)
{
    const selectionpage::PickList& pick = m_pickSpecs[index];
    auto* list = named(new ComboBox, QString::fromLatin1(pick.name));
    // value() gives a default entry past the end of the list, so the last list counts as having no
    // neighbour. The left list of a pair must look ahead like this, or it would span all four
    // columns and lie under the right one.
    const bool half = pick.beside || m_pickSpecs.value(index + 1).beside;
    if (pick.beside)
        row -= 2;
    else if (pick.heading)
        m_choices->addWidget(caption(pick.heading), row++, 0, 1, 4);
    const int column = pick.beside ? 2 : 0;
    m_choices->addWidget(caption(pick.caption), row++, column, 1, half ? 2 : 4);
    m_choices->addWidget(list, row++, column, 1, half ? 2 : 4);
    for (const QString& item : pick.items)
        list->AddItem(item);
    list->setListIndex(-1);
    // Lists are appended in the order of m_pickSpecs, so one index serves both; picked(),
    // fillLists() and refillLists() rely on that.
    m_picks.append(list);
    connect(list, &ComboBox::Click, this, [this, index] { picked(index); });
}

void SelectionPage::placeValue(const selectionpage::ValueBox& value, int& row)
{
    m_valueSpec = value;
    // An empty caption takes no row. The pointer itself must not be null, since it is read here.
    if (*value.caption)
        m_choices->addWidget(caption(value.caption), row++, 0, 1, 4);
    m_value = edit(QString::fromLatin1(value.name));
    if (value.freeText)
        KeyRules::apply(m_value, {KeyRule::OnEnter{[this] { findValue(); }}});
    else
        KeyRules::apply(m_value, {KeyRule::Chars{44, 57, {8}}});   // number characters only
    QPushButton* find = button(QString::fromLatin1(value.buttonName), value.buttonText);
    find->setFixedWidth(twips(300));
    m_choices->addWidget(m_value, row, 0, 1, 3);
    m_choices->addWidget(find, row++, 3);
    connect(find, &QPushButton::clicked, this, [this] { findValue(); });
}

void SelectionPage::placeOptions(const QList<selectionpage::Option>& options, int& row)
{
    for (int i = 0; i < options.size(); ++i) {
        auto* option = named(new QRadioButton(QString::fromUtf8(options[i].text)), QString::fromLatin1(options[i].name));
        m_choices->addWidget(option, row++, 0, 1, 4);
        m_options.append(option);
        // Copied into the handler, since the option list belongs to the caller's table and is not
        // kept.
        const QString query = QString::fromLatin1(options[i].query);
        connect(option, &QRadioButton::toggled, this, [this, i, query](bool on) {
            // toggled, unlike clicked, also fires for the option being switched off and for
            // changes made in resetChoices(). Only the one switched on outside a reset may select.
            if (!on || m_resetting)
                return;
            resetChoices(-1, false, false, -1, i);
            show(query, {});
        });
    }
}

void SelectionPage::fillLists()
{
    // Filling can move a list's current entry; with the flag up, picked() returns at once and no
    // query runs.
    m_resetting = true;
    for (int i = 0; i < m_picks.size(); ++i) {
        const selectionpage::PickList& pick = m_pickSpecs[i];
        if (!pick.rows)
            continue;   // fixed entries
        keyedlist::FillWithItemData(m_picks[i], {pick.rows, QString::fromLatin1(pick.shown),
                                                 pick.key ? QString::fromLatin1(pick.key) : QString()});
    }
    m_resetting = false;
}

// Entries are matched by their text, since positions may shift when rows are added. A chosen text
// that is gone gives index -1, which leaves the list without a choice while the shown rows stay as
// they are.
void SelectionPage::refillLists()
{
    QStringList chosen;
    // A null string marks a list with nothing chosen, as distinct from an entry whose text is
    // empty.
    for (ComboBox* list : m_picks)
        chosen.append(list->ListIndex() >= 0 ? list->currentText() : QString());
    fillLists();
    // Raised again because fillLists() lowered it on its way out; otherwise restoring an entry
    // could select anew.
    m_resetting = true;
    for (int i = 0; i < m_picks.size(); ++i) {
        if (chosen[i].isNull() || !m_pickSpecs[i].rows)
            continue;
        // Exactly the text chosen: a blank or a letter case of its own is another entry.
        m_picks[i]->setListIndex(m_picks[i]->findText(chosen[i], Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    m_resetting = false;
}

// Resets the choices the new selection does not come from; their handlers
// do nothing meanwhile.
void SelectionPage::resetChoices(int keepPick, bool keepDates, bool keepShowAll, int keepBox, int keepOption)
{
    m_resetting = true;
    for (int i = 0; i < m_boxes.size(); ++i)
        if (i != keepBox)
            m_boxes[i]->setChecked(false);
    for (int i = 0; i < m_picks.size(); ++i)
        if (i != keepPick)
            m_picks[i]->setListIndex(-1);
    for (int i = 0; i < m_options.size(); ++i) {
        if (i == keepOption)
            continue;
        // Unchecked one by one: an exclusive group keeps one checked.
        m_options[i]->setAutoExclusive(false);
        m_options[i]->setChecked(false);
        m_options[i]->setAutoExclusive(true);
    }
    // Both boxes are created together in placeDates(), so testing one is enough.
    if (!keepDates && m_from) {
        m_from->clear();
        m_to->clear();
    }
    for (int i = 0; i < m_moreDates.size(); ++i) {
        // The range to keep comes through a member, not an argument; its normal value of -1
        // matches no index, so all further ranges are cleared.
        if (i == m_keepMoreDates)
            continue;
        m_moreDates[i].from->clear();
        m_moreDates[i].to->clear();
    }
    if (m_value && !m_keepValue)
        m_value->clear();
    if (!keepShowAll)
        m_showAll->setChecked(false);
    m_resetting = false;
}

void SelectionPage::show(const QString& statement, QList<SelectionState::Parameter> parameters)
{
    // Asked anew at each selection, so a change in the form's own choice takes effect with the
    // next one. parameters is a copy, so the caller's list does not grow.
    if (m_also)
        parameters += m_also();
    MousePointer::Set(MousePointer::Hourglass);
    m_state.select(statement, parameters);
    // Kept apart from m_state because headClicked() sorts only that one; the export statement
    // keeps its own order.
    m_export.select(statement, parameters);
    if (m_state.apply(*m_data))
        basVelunda::ResumeNext([&] {
            // A choice that finds nothing is no error: the list is empty.
            const db::Recordset rows = m_data->Recordset();
            if (rows && !(rows.IsBOF() && rows.IsEOF()))
                m_data->MoveFirst();
        }, "first selected row");
    MousePointer::Set(MousePointer::Default);
    emit Selected();
}

void SelectionPage::picked(int index)
{
    ComboBox* list = m_picks[index];
    if (m_resetting || list->ListIndex() < 0)
        return;
    const selectionpage::PickList& pick = m_pickSpecs[index];
    // numbered wins over key, and without either the shown text is the value. The third entry of a
    // numbered list has index 2 and is passed as 3.
    const QVariant value = pick.numbered ? QVariant(list->ListIndex() + 1)
                           : pick.key    ? QVariant(list->ItemData(list->ListIndex()))
                                         : QVariant(list->currentText());
    resetChoices(index, false, false);
    show(QString::fromLatin1(pick.query), {{QString::fromLatin1(pick.parameter), value}});
}

void SelectionPage::findDates()
{
    periodinput::Period period;
    // With refusedText set, ReadRange() handles every refusal with that one text; otherwise an
    // empty range is answered here. Either way a refused input returns before resetChoices(), so
    // the earlier choice and its rows stay.
    if (m_dates.refusedText) {
        if (periodinput::ReadRange(m_from, m_to, QString::fromUtf8(m_dates.refusedText), period)
            != periodinput::Reading::Valid)
            return;
        resetChoices(-1, true, false);
        show(QString::fromLatin1(m_dates.query), {{QString::fromLatin1(m_dates.fromParameter), period.from},
                                                  {QString::fromLatin1(m_dates.toParameter), period.to}});
        return;
    }
    const periodinput::Reading reading = periodinput::Read(m_from, m_to, period);
    if (reading == periodinput::Reading::Empty) {
        Dialogs::MsgBox(QStringLiteral("Bitte Datum angeben."), Msg::Information);
        m_from->setFocus();
        return;
    }
    if (reading != periodinput::Reading::Valid)
        return;
    resetChoices(-1, true, false);
    show(QString::fromLatin1(m_dates.query), {{QString::fromLatin1(m_dates.fromParameter), period.from},
                                              {QString::fromLatin1(m_dates.toParameter), period.to}});
}

void SelectionPage::findMoreDates(int index)
{
    const MoreDates& more = m_moreDates[index];
    periodinput::Period period;
    const periodinput::Reading reading = periodinput::Read(more.from, more.to, period);
    if (reading == periodinput::Reading::Empty) {
        Dialogs::MsgBox(QStringLiteral("Bitte Datum angeben."), Msg::Information);
        more.from->setFocus();
        return;
    }
    if (reading != periodinput::Reading::Valid)
        return;
    // Set only around the reset. If it stayed set, a later selection from another control would
    // leave this range's dates standing beside it.
    m_keepMoreDates = index;
    resetChoices(-1, false, false);
    m_keepMoreDates = -1;
    show(QString::fromLatin1(more.range.query), {{QString::fromLatin1(more.range.fromParameter), period.from},
                                                 {QString::fromLatin1(more.range.toParameter), period.to}});
}

// The value goes to the query as typed: the query compares it as text or
// as a number.
void SelectionPage::findValue()
{
    // A blank text is stopped here only for a plain value; a free-text search goes on with it. The
    // trimming serves this test alone, and the query receives any blanks typed.
    if (!m_valueSpec.freeText && m_value->text().trimmed().isEmpty()) {
        Dialogs::MsgBox(QString::fromUtf8(m_valueSpec.emptyMessage), Msg::Information);
        m_value->setFocus();
        return;
    }
    // The text is read from the box after the reset, so without this flag the query would receive
    // an empty value.
    m_keepValue = true;
    resetChoices(-1, false, false);
    m_keepValue = false;
    show(QString::fromLatin1(m_valueSpec.query), {{QString::fromLatin1(m_valueSpec.parameter), m_value->text()}});
}

void SelectionPage::showAll()
{
    resetChoices(-1, false, true);
    // Needed when a form calls showAll() while the box is unticked, since resetChoices() leaves
    // the box as it was. No clicked follows, so this does not run twice.
    m_showAll->setChecked(true);
    show(m_allQuery, {});
}

void SelectionPage::showAllClicked()
{
    // Unticking selects nothing: the shown rows stay until another choice is made.
    if (m_resetting || !m_showAll->isChecked())
        return;
    showAll();
}

void SelectionPage::boxClicked(int index)
{
    if (m_resetting || !m_boxes[index]->isChecked())
        return;
    resetChoices(-1, false, false, index);
    show(QString::fromLatin1(m_boxSpecs[index].query), {});
}

void SelectionPage::headClicked(int column)
{
    if (m_state.sortByColumn(*m_data, *m_grid, column))
        emit Selected();
    // Drops the column selection after each header click, whether or not the rows were sorted.
    m_grid->setSelStartCol(-1);
    m_grid->setSelEndCol(-1);
}

void SelectionPage::deleteShown()
{
    basVelunda::ResumeNext([&] { basVelunda::DeleteShownRecords(m_data->Recordset(), m_overview); });
    // Edits of a deleted record are dropped by the data control; those of a
    // record that stays (the user declined) are kept and stored on the re-read.
    basVelunda::ResumeNext([&] { m_data->Requery(); });
    // Sent after the re-read, so that listeners look at the rows as they are after the delete.
    emit Selected();
}

void SelectionPage::exportShown()
{
    // The first way writes what m_export holds, whatever the grid shows; the second passes on the
    // data control's current recordset.
    if (m_exportsSelection)
        basVelunda::ResumeNext([&] { basVelunda::ExportSelection(m_grid->window(), m_data->Database(), m_export); });
    else
        basVelunda::ResumeNext([&] { basVelunda::ExportShownRecords(m_grid->window(), m_data->Database(), m_data->Recordset()); });
}

void SelectionPage::exportFromAll()
{
    // Changes the export statement only; m_state and the shown rows are untouched. The form's
    // extra parameters are taken now, not when the button is clicked, so a later change needs
    // another call or a new selection.
    m_export.select(m_allQuery, m_also ? m_also() : QList<SelectionState::Parameter>());
}
