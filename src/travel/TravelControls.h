#pragma once
// Small layout helpers shared by the travel-expense and drive-book dialogs:
// captions and boxes placed in twips.

#include <QString>

#include "platform/db/Database.h"
#include "platform/vb/Vb.h"

#include <QVariant>

#include <QList>

#include <functional>
#include <initializer_list>
#include <optional>

class ComboBox;
class DBGrid;
class DataControl;
class QGridLayout;
class QPushButton;
class QLabel;
class QLineEdit;
class QWidget;

namespace travelcost {

// A field page of the travel forms: one named group box (title UTF-8) filling
// page, with a grid inside; verticalSpacing -1 keeps the style's own.
QGridLayout* FramedGrid(QWidget* page, const char* title, const char* name, int verticalSpacing = -1);

QLabel* Label(QWidget* parent, const QString& text, int left, int top, int width, int height = 240);
QLineEdit* Box(QWidget* parent, const QString& name, int left, int top, int width, int height = 315);

// A read-only grid over the data control with its columns (caption, field,
// width in twips), and the grid dialogs' row of four buttons along the
// bottom ("Neu", "Löschen", "OK", "Bearbeiten"), named prefix + Neu,
// Loeschen, OK, Edit, each calling its handler; a double click on the grid
// edits too. Leaving or writing a row makes the grid read-only again.
struct GridColumn {
    const char* caption;
    const char* field;
    int width;
};
DBGrid* ListGrid(QWidget* parent, DataControl* source, const QString& name, int left, int top, int width, int height,
                 std::initializer_list<GridColumn> columns);
struct ListHandlers {
    std::function<void()> add, remove, close, edit;
};
void ListButtons(QWidget* parent, DBGrid* grid, const QString& prefix, int top, const ListHandlers& handlers);
// The grid's current row open for typing.
void EditRow(DBGrid* grid);
// A row just added open for typing, from its first column.
void EditNewRow(DBGrid* grid);
// Deletes the current row; the last remaining row becomes current, an
// emptied list has none. A failure is recorded as what failed.
void DeleteRow(DataControl* rows, const char* what);
// Asks whether to delete the current entry; No shows notDeletedText. True for Yes.
bool ConfirmDelete(const QString& notDeletedText);
QString DeleteQuestionText();

// A value with nothing in it: Null, or a text of blanks only.
bool IsBlank(const QVariant& value);
// What a typed text stores: Null for an empty one.
QVariant TextOrNull(const QString& text);

// Appends the rows of a list query: the text field shown, the key as ItemData.
void FillCombo(ComboBox* combo, const db::Database& database, const QString& query, const QString& textField,
               const QString& keyField);
// Chooses the entry whose ItemData is the key; none for an empty or unknown key.
void ChooseByKey(ComboBox* combo, const QVariant& key);
// The chosen entry's key; Null when none is chosen.
QVariant ChosenKey(const ComboBox* combo);
// The factor of a country's currency as box text ("1,95583"); empty when none.
QString CountryFactorText(const db::Database& database, const QVariant& landId);

// Receipt dialogs: the lists of currency, account, expense type and purpose.
void FillReceiptLists(const db::Database& database, ComboBox* currency, ComboBox* account, ComboBox* expenseType,
                      ComboBox* purpose);
// Receipt dialogs: the home value of the amount typed in amountBox, shown in
// homeLabel. With onlyTypedAmounts an amount of 0 or no number changes
// nothing. A conversion without usable factors shows the calculation
// message and leaves the home amount as it was.
void ShowHomeAmount(const QLineEdit* amountBox, QLabel* homeLabel, std::optional<double> currencyFactor,
                    double homeFactor, bool onlyTypedAmounts);
// The amount paid of the home amount in homeLabel; nothing, after the
// calculation message, without usable factors.
std::optional<vb::Currency> PaidAmount(const QLabel* homeLabel, std::optional<double> currencyFactor, double homeFactor);
// Writes a record through write (Edit/AddNew ... Update); a failure cancels
// the edit and shows failedText. True when written.
bool WriteRecord(db::Recordset& record, const std::function<void()>& write, const QString& failedText);

} // namespace travelcost
