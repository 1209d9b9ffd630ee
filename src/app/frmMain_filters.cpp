// The three filter rows above the overview: a field, then a value of it or
// a range of days; each applied row narrows what the overview holds.
#include "app/frmMain.h"

#include "overview/FilterConditions.h"
#include "overview/OverviewSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QuotedInput.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"
#include "app/ErrTrap.h"

#include <QCoreApplication>
#include <QDate>


namespace {

// One row's controls as plain pointers copied from the form's members. It owns nothing and is
// cheap to build for each call, but it must be taken after the controls exist, as it does not
// follow later changes of the members.
struct FilterRow {
    QComboBox* field;
    QComboBox* values;
    DTPicker* from;
    DTPicker* to;
    QLabel* bis;
    QPushButton* run;
};

// Rows count from 1. Row n owns pickers 2n-1 and 2n, so row 3 gets DTPicker5 and DTPicker6. A
// number other than 2 or 3 falls to the first row without an error.
FilterRow RowOf(frmMain& m, int row)
{
    switch (row) {
    case 2: return {m.cboFilter2, m.cboWerte2, m.DTPicker3, m.DTPicker4, m.lblBis2, m.cmdExecuteFilter2};
    case 3: return {m.cboFilter3, m.cboWerte3, m.DTPicker5, m.DTPicker6, m.lblBis3, m.cmdExecuteFilter3};
    default: return {m.cboFilter, m.cboWerte, m.DTPicker1, m.DTPicker2, m.lblBis, m.cmdExecuteFilter};
    }
}

// Rows of the filter area, as the main window's controls place them.
constexpr int FirstRowTop = 1500;
// Positions and widths are in twips and go through twips() before Qt sees them. The third row's
// top is 1500 + 2 * 450 = 2400.
constexpr int RowStep = 450;
constexpr int PickersLeft = 6900;
constexpr int PickerWidth = 1320;
constexpr int BisWidth = 230;
constexpr int Gap = 30;
constexpr int PickerPoints = 8;     // a full date fits the narrow pickers

// Gives 0 when there is no recordset or the field lookup fails. As 0 is not the date type,
// cboFilter_Click then offers a value list.
int FieldType(const db::Recordset& rs, const QString& field)
{
    int type = 0;
    if (rs)
        ResumeNext([&] { type = rs.Fields(field).Type(); });
    return type;
}

// Drops the time of day. Text counts only by its first ten characters, so "2024-03-05 14:30" gives
// 5 March 2024; anything else gives an invalid date, which the caller has to skip.
QDate DayOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

} // namespace

// Needs client and the six combo boxes to exist already, since it parents to the one and connects
// the others. The arrays hold addresses of the members, so the loop can fill them. Pickers, label
// and button start hidden; showDateMode brings them out.
void frmMain::buildFilterRowExtras()
{
    DTPicker** pickers[6] = {&DTPicker1, &DTPicker2, &DTPicker3, &DTPicker4, &DTPicker5, &DTPicker6};
    QLabel** bis[3] = {&lblBis, &lblBis2, &lblBis3};
    QPushButton** run[3] = {&cmdExecuteFilter, &cmdExecuteFilter2, &cmdExecuteFilter3};
    for (int row = 0; row < 3; ++row) {
        const int top = FirstRowTop + row * RowStep;
        const QString suffix = row == 0 ? QString() : QString::number(row + 1);
        for (int k = 0; k < 2; ++k) {
            auto* p = new DTPicker(client);
            p->setObjectName(QStringLiteral("DTPicker%1").arg(row * 2 + k + 1));
            // The second picker starts at 6900 + 1320 + 230 + 2 * 30 = 8510. That leaves room for
            // the label, which runs from 8250 to 8480, with a gap of 30 on both sides.
            p->setGeometry(twips(PickersLeft + k * (PickerWidth + BisWidth + 2 * Gap)), twips(top),
                           twips(PickerWidth), twips(345));
            QFont small = p->font();
            small.setPointSize(PickerPoints);
            p->setFont(small);
            p->hide();
            *pickers[row * 2 + k] = p;
        }
        auto* label = new QLabel(QStringLiteral("bis"), client);
        label->setObjectName(QStringLiteral("lblBis") + suffix);
        label->setGeometry(twips(PickersLeft + PickerWidth + Gap), twips(top + 45), twips(BisWidth), twips(255));
        label->hide();
        *bis[row] = label;
        auto* button = new QPushButton(QStringLiteral("!"), client);
        button->setObjectName(QStringLiteral("cmdExecuteFilter") + suffix);
        button->setGeometry(twips(PickersLeft + 2 * PickerWidth + BisWidth + 3 * Gap + 10), twips(top - 15),
                            twips(270), twips(345));
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        button->hide();
        *run[row] = button;
        // The handlers count rows from 1 and the loop from 0. The lambda takes its own copy,
        // because the loop variable is gone by the time of a click.
        const int n = row + 1;
        connect(button, &QPushButton::clicked, this, [this, n] { cmdExecuteFilter_Click(n); });
    }
    QComboBox* fields[3] = {cboFilter, cboFilter2, cboFilter3};
    QComboBox* values[3] = {cboWerte, cboWerte2, cboWerte3};
    for (int row = 0; row < 3; ++row) {
        const int n = row + 1;
        fields[row]->setPalette([&] {
            QPalette pal = fields[row]->palette();
            pal.setColor(QPalette::Button, QColor(224, 224, 224));
            pal.setColor(QPalette::Base, QColor(224, 224, 224));
            return pal;
        }());
        // activated comes only from a choice by the user. Clearing or filling the lists in code
        // therefore never applies a filter.
        connect(fields[row], &QComboBox::activated, this, [this, n] { cboFilter_Click(n); });
        connect(values[row], &QComboBox::activated, this, [this, n] { cboWerte_Click(n); });
    }
}

// Clearing leaves each combo box without a current entry, so applyFilterRow builds no condition
// until a field is picked again. Enabling undoes the lock an applied row leaves behind. With
// valueMode false, rows showing date pickers keep them.
void frmMain::resetFilterRows(bool valueMode)
{
    for (int row = 1; row <= 3; ++row) {
        const FilterRow r = RowOf(*this, row);
        r.field->clear();
        r.values->clear();
    }
    for (int row = 1; row <= 3; ++row) {
        const FilterRow r = RowOf(*this, row);
        for (QWidget* w : std::initializer_list<QWidget*>{r.field, r.values, r.from, r.to})
            w->setEnabled(true);
        if (valueMode)
            showDateMode(row, false);
    }
}

// The visibility set here is also the record of the row's mode: applyFilterRow reads it back from
// the first picker, and there is no separate flag.
void frmMain::showDateMode(int row, bool dateMode)
{
    const FilterRow r = RowOf(*this, row);
    // The value list shows only while its row is visible at all.
    r.values->setVisible(!dateMode && !r.field->isHidden());
    for (QWidget* w : std::initializer_list<QWidget*>{r.from, r.to, r.bis, r.run})
        w->setVisible(dateMode);
}

// Prepares a row for the chosen field without filtering yet. The field's type in the overview's
// recordset decides between pickers and value list; the query only supplies the contents.
void frmMain::cboFilter_Click(int row)
{
    const FilterRow r = RowOf(*this, row);
    // Both ends start at today, so the proposed range includes it. Values from 10 to 20 May, seen
    // on 1 June, give 10 May to 1 June; an empty list gives today twice.
    QDate start = QDate::currentDate();
    QDate end = start;
    const int index = r.field->currentIndex();
    // The position in the combo box is the position in sFilterFields, so both must be filled in
    // the same order.
    const QString field = index >= 0 && index < sFilterFields.size() ? sFilterFields.at(index) : QString();
    const bool media = iActiveModule == modules::Number(modules::Area::CDVideo);
    const QString sql = media ? overview::ValueListSql(field, QString::fromLatin1(overview::MediaAllKindsQuery),
                                                       cboCDAV->currentIndex())
                              : overview::ValueListSql(field, sOverviewQuery);
    r.values->clear();
    db::Recordset list;
    ResumeNext([&] { list = datPando->Database().OpenRecordset(sql, db::dbOpenSnapshot); });
    const int type = FieldType(datPando->Recordset(), field);
    if (type == db::dbDate) {
        ResumeNext([&] {
            for (; list && !list.IsEOF(); list.MoveNext()) {
                const QDate day = DayOf(list.value(0));
                // An invalid QDate sorts before every real one and would become the start of the
                // range.
                if (!day.isValid())
                    continue;
                start = qMin(start, day);
                end = qMax(end, day);
            }
        });
        showDateMode(row, true);
        r.from->setValue(start);
        r.to->setValue(end);
    } else {
        showDateMode(row, false);
        ResumeNext([&] {
            for (; list && !list.IsEOF(); list.MoveNext()) {
                const QVariant value = list.value(0);
                // The user sees formatted text, while the raw value travels as item data and is
                // what the condition later compares. Values without text get no entry.
                const QString text = value.isValid() ? vb::Format(value) : QString();
                if (!text.isEmpty())
                    r.values->addItem(text, value);
            }
        });
        r.values->setCurrentIndex(-1);   // nothing chosen until the user picks a value
    }
    if (list)
        list.Close();
    // Waiting events run here, before the handler returns, so other slots of the form may run too.
    QCoreApplication::processEvents();
}

// Picking a value applies the row at once; a date range needs two entries and waits for its
// button.
void frmMain::cboWerte_Click(int row)
{
    applyFilterRow(row);
    ShowEntryCount();
}

void frmMain::cmdExecuteFilter_Click(int row)
{
    applyFilterRow(row);
    ShowEntryCount();
}

// These leave the entry count alone, unlike the click handlers.
void frmMain::ApplyFilter1() { applyFilterRow(1); }
void frmMain::ApplyFilter2() { applyFilterRow(2); }
void frmMain::ApplyFilter3() { applyFilterRow(3); }

// Sets a condition on the overview's present recordset, opens a narrowed one from it and hands
// that to replaceOverview. Success locks the row; an AppError leaves it open.
void frmMain::applyFilterRow(int row)
{
    const FilterRow r = RowOf(*this, row);
    const int index = r.field->currentIndex();
    const bool dateMode = !r.from->isHidden();
    db::Recordset narrowed;
    // In date mode the value list is empty and has no current entry, so only the field must be
    // chosen.
    if (index >= 0 && index < sFilterFields.size() && (dateMode || r.values->currentIndex() >= 0)) {
        const QString field = sFilterFields.at(index);
        db::Recordset rs = datPando->Recordset();
        // The row's values are bound under names of its own, so rows applied
        // on top of each other never share one.
        const QString name = QStringLiteral("Filter%1").arg(row);
        try {
            const overview::Condition condition =
                dateMode ? overview::DateRangeCondition(field, r.from->date(), r.to->date(), name)
                         : overview::ValueCondition(field, r.values->currentData(),
                                                    db::FieldType(FieldType(rs, field)), name);
            rs.setFilter(condition.text, condition.values);
            narrowed = rs.OpenRecordset();
        } catch (const AppError& e) {
            // Left in place, the condition would come back with the next sort.
            rs.setFilter(QString());
            refuseFilterRow(r.values->currentText(), e);
            return;
        }
    }
    // The row stays locked until resetFilterRows, so its controls keep showing what was applied.
    for (QWidget* w : std::initializer_list<QWidget*>{r.field, r.values, r.from, r.to})
        w->setEnabled(false);
    chkShowAll->setChecked(false);
    if (narrowed)
        ResumeNext([&] { replaceOverview(narrowed); });
}

// A row the database cannot apply stays open for another choice, and the
// overview keeps its rows: showing them as filtered would invite a delete
// of all of them.
void frmMain::refuseFilterRow(const QString& value, const AppError& e)
{
    errortrace::Record(lcApp(), e.number(), e.description(), "filter row not applied");
    // 13 is Visual Basic's type mismatch, here a value that does not convert to the field's type.
    // Its message quotes the value; other errors show their own text.
    const QString text = e.number() == 13
        ? QStringLiteral("„%1“ ist keine Zahl.\rDer Filter wird nicht angewendet.").arg(ui::QuotedInput(value))
        : QStringLiteral("Die Datenbank kann diesen Filter nicht ausführen:\r%1\rDer Filter wird nicht angewendet.")
              .arg(e.text());
    Dialogs::MsgBox(text, Msg::Exclamation, Caption());
}
