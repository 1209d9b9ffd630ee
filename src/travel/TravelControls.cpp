/*
 * Supplies building blocks for the travel dialogs: widgets placed in twips, list grids with their
 * four buttons, combo boxes keyed by number, and the conversion between paid and home amounts. A
 * list grid starts read-only; EditRow and EditNewRow open it for typing, and the data control's
 * Validate signal closes it again. FillCombo stores the keys that ChooseByKey and ChosenKey work
 * with, so it has to run first. Database steps run under errortrace::Skip, which returns true when
 * the step failed.
 */
#include "travel/TravelControls.h"

#include "travel/basTravelCost.h"

#include "services/kit/ModuleFormControls.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QGridLayout>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace travelcost {

QGridLayout* FramedGrid(QWidget* page, const char* title, const char* name, int verticalSpacing)
{
    QGridLayout* grid = formcontrols::framedPage(page, title, name);
    if (verticalSpacing >= 0)
        grid->setVerticalSpacing(verticalSpacing);
    return grid;
}

QLabel* Label(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return l;
}

QLineEdit* Box(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return b;
}

DBGrid* ListGrid(QWidget* parent, DataControl* source, const QString& name, int left, int top, int width, int height,
                 std::initializer_list<GridColumn> columns)
{
    auto* grid = new DBGrid(parent);
    grid->setObjectName(name);
    grid->setGeometry(twips(left), twips(top), twips(width), twips(height));
    grid->setDataSource(source);
    int i = 0;
    for (const GridColumn& c : columns) {
        DBGridColumn& column = grid->Columns().Add(i++);
        column.setCaption(QString::fromUtf8(c.caption));
        column.setDataField(QString::fromLatin1(c.field));
        // Unlike the geometry above, the width is handed on without twips().
        column.setWidth(c.width);
    }
    grid->setAllowUpdate(false);
    // As in Visual Basic, Validate comes before another record becomes current, so editing opened
    // for one row does not carry over to the next.
    QObject::connect(source, &DataControl::Validate, grid, [grid](int&, int&) { grid->setAllowUpdate(false); });
    return grid;
}

void ListButtons(QWidget* parent, DBGrid* grid, const QString& prefix, int top, const ListHandlers& handlers)
{
    const char* const captions[] = {"Neu", "Löschen", "OK", "Bearbeiten"};
    const char* const names[] = {"Neu", "Loeschen", "OK", "Edit"};
    // Same order as captions and names. All four handlers must be set, since calling an empty
    // std::function throws.
    const std::function<void()> clicks[] = {handlers.add, handlers.remove, handlers.close, handlers.edit};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), parent);
        b->setObjectName(prefix + QLatin1String(names[i]));
        // A button 1860 wide plus a gap of 120 gives the step of 1980: the fourth starts at 120 +
        // 3 * 1980 = 6060.
        b->setGeometry(twips(120 + i * 1980), twips(top), twips(1860), twips(405));
        QObject::connect(b, &QPushButton::clicked, parent, clicks[i]);
    }
    QObject::connect(grid, &DBGrid::DblClick, parent, handlers.edit);
}

void EditRow(DBGrid* grid)
{
    // Updates are allowed before edit is called, as a read-only grid would refuse it. Without a
    // current cell the grid just gets the focus.
    grid->setAllowUpdate(true);
    grid->setFocus();
    if (grid->currentIndex().isValid())
        grid->edit(grid->currentIndex());
}

void EditNewRow(DBGrid* grid)
{
    grid->setCol(0);
    grid->setAllowUpdate(true);
    grid->setFocus();
    grid->Refresh();
}

void DeleteRow(DataControl* rows, const char* what)
{
    errortrace::Skip(lcDb(), [&] {
        rows->Delete();
        if (rows->Recordset().RecordCount() > 0)
            rows->MoveLast();
    }, what);
}

QString DeleteQuestionText()
{
    return QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?");
}

bool ConfirmDelete(const QString& notDeletedText)
{
    if (Dialogs::MsgBox(DeleteQuestionText(), Msg::Question | Msg::YesNo, basVelunda::MainCaption()) == Msg::Yes)
        return true;
    Dialogs::MsgBox(notDeletedText, Msg::Information, basVelunda::MainCaption());
    return false;
}

bool IsBlank(const QVariant& value)
{
    return !value.isValid() || value.isNull() || value.toString().trimmed().isEmpty();
}

QVariant TextOrNull(const QString& text)
{
    // Only empty text becomes null; blanks are kept as typed, whereas IsBlank counts them as
    // nothing.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void FillCombo(ComboBox* combo, const db::Database& database, const QString& query, const QString& textField,
               const QString& keyField)
{
    errortrace::Skip(lcDb(), [&] {
        db::Recordset rs = database.OpenRecordset(query, db::dbOpenSnapshot);
        while (!rs.IsEOF()) {
            combo->AddItem(rs.value(textField).toString());
            // The key goes to the last row, which relies on AddItem appending. Entries already
            // there are not cleared, so a second call adds to them.
            combo->setItemData(combo->ListCount() - 1, vb::CLng(rs.value(keyField)));
            rs.MoveNext();
        }
    }, "fill list");
}

void ChooseByKey(ComboBox* combo, const QVariant& key)
{
    // -1 selects nothing; it remains for a null or non-numeric key and for one not in the list.
    // With duplicates the first match wins.
    int index = -1;
    if (key.isValid() && !key.isNull() && vb::IsNumeric(key)) {
        const qint32 id = vb::CLng(key);
        for (int i = 0; i < combo->ListCount() && index < 0; ++i)
            if (combo->ItemData(i) == id)
                index = i;
    }
    combo->setListIndex(index);
}

QVariant ChosenKey(const ComboBox* combo)
{
    return combo->ListIndex() >= 0 ? QVariant(combo->ItemData(combo->ListIndex())) : QVariant();
}

QString CountryFactorText(const db::Database& database, const QVariant& landId)
{
    QString text;
    errortrace::Skip(lcDb(), [&] {
        if (!landId.isValid() || landId.isNull())
            return;
        // CLng makes the key a number before it enters the SQL text. A missing country or an
        // unreadable factor leaves text empty.
        db::Recordset rs = database.OpenRecordset(
            QStringLiteral("SELECT Faktor FROM tblLaender WHERE LandID = %1").arg(vb::CLng(landId)), db::dbOpenSnapshot);
        if (!rs.IsEOF())
            if (const std::optional<double> f = basTravelCost::ReadNumber(rs.value(0)))
                text = vb::CStr(*f);
    }, "currency factor");
    return text;
}

void FillReceiptLists(const db::Database& database, ComboBox* currency, ComboBox* account, ComboBox* expenseType,
                      ComboBox* purpose)
{
    // The currency list is keyed by LandID, the country, which is the key CountryFactorText looks
    // up.
    FillCombo(currency, database, QStringLiteral("qryLaenderAttribute_WaehrungFaktor"), QStringLiteral("Waehrung"),
              QStringLiteral("LandID"));
    FillCombo(account, database, QStringLiteral("qryKonten"), QStringLiteral("Konto"), QStringLiteral("KontoID"));
    FillCombo(expenseType, database, QStringLiteral("qryAusgabenart"), QStringLiteral("Ausgabenart"),
              QStringLiteral("AusgabenartID"));
    FillCombo(purpose, database, QStringLiteral("qryAusgabenzweck"), QStringLiteral("Ausgabenzweck"),
              QStringLiteral("AusgabenzweckID"));
}

void ShowHomeAmount(const QLineEdit* amountBox, QLabel* homeLabel, std::optional<double> currencyFactor,
                    double homeFactor, bool onlyTypedAmounts)
{
    const QString typed = amountBox->text();
    // Text that is no number leaves the label as it was, without a message; with onlyTypedAmounts
    // so does zero.
    if (!vb::IsNumeric(typed) || (onlyTypedAmounts && vb::CCur(typed).raw() == 0))
        return;
    // A missing factor and a conversion without a result end in the same message, and the label
    // keeps its old value.
    const std::optional<vb::Currency> home =
        currencyFactor ? basTravelCost::ToHome(vb::CCur(typed), *currencyFactor, homeFactor) : std::nullopt;
    if (home)
        homeLabel->setText(basTravelCost::AmountText(*home));
    else
        Dialogs::MsgBox(basTravelCost::CalculationErrorText(), Msg::Information, basVelunda::MainCaption());
}

// The reverse of ShowHomeAmount: the home amount is read from the label's text, and without a
// usable conversion the caller gets nothing after the message.
std::optional<vb::Currency> PaidAmount(const QLabel* homeLabel, std::optional<double> currencyFactor, double homeFactor)
{
    const vb::Currency home = vb::CCur(homeLabel->text());
    const std::optional<vb::Currency> paid =
        currencyFactor ? basTravelCost::FromHome(home, *currencyFactor, homeFactor) : std::nullopt;
    if (!paid)
        Dialogs::MsgBox(basTravelCost::CalculationErrorText(), Msg::Information, basVelunda::MainCaption());
    return paid;
}

bool WriteRecord(db::Recordset& record, const std::function<void()>& write, const QString& failedText)
{
    if (!errortrace::Skip(lcDb(), write, "write record"))
        return true;
    // A failed write can leave the recordset in edit or add mode; cancelling frees it for the next
    // move or edit. This step has its own Skip, so the message appears even if cancelling fails
    // too.
    errortrace::Skip(lcDb(), [&] {
        if (record.EditMode() != db::dbEditNone)
            record.CancelUpdate();
    }, "cancel edit");
    Dialogs::MsgBox(failedText, Msg::Exclamation, basVelunda::MainCaption());
    return false;
}

} // namespace travelcost
