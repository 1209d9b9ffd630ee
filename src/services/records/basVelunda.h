#pragma once
// Shared procedures of the module forms: placing, binding to the overview's
// record, moving, new records, closing, entry counts, sort clauses,
// deleting shown records and dependents, and the input checks.
//
// They follow the program's skip-on-error rule: a step that fails is left
// out and the procedure goes on, unless said otherwise.

#include "services/records/ModuleForm.h"

#include "platform/db/FieldTypes.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

#include <utility>

class DBGrid;
class DataControl;
class FormLifecycle;
class QLineEdit;
class QWidget;

namespace basVelunda {

// --- placing and binding ---------------------------------------------------
// 8400 x 5755 twips (or what its layout needs), centred on the main
// window's size at the size it is shown with (at 0, 0 without one); wholly
// on the screen (ui::Place).
void FitModuleForm(FormLifecycle& form, const FormLifecycle* mainWindow);
// Centred in the screen's available area, wholly on it.
void CenterFormOnScreen(FormLifecycle& form);
void BindToOverviewRecord(ModuleForm& form);
void MoveNextRecord(ModuleForm& form);
void MovePreviousRecord(ModuleForm& form);
void NewModuleRecord(ModuleForm& form);
void CloseModuleForm(FormLifecycle& form);
// True when the control's recordset holds rows; otherwise shows frmNoEntryYet.
bool HasEntries(DataControl* control);
// Status panel 2 of the overview's window: the number of its rows.
void ShowEntryCount(OverviewSource& overview);
// The statement sorted by the column alone (text the German way); "" when
// the text holds no statement to sort.
QString BuildOrderBySql(const QString& sql, const QVariant& column, bool ascending,
                        db::FieldType type = db::dbText);

// --- deleting --------------------------------------------------------------
// The progress goes to status panel 1 of the overview's window, when there is one.
void DeleteShownRecords(const db::Recordset& shown, OverviewSource* overview);
// 0: go on with deleting the parent; otherwise keep it.
qint32 ConfirmDeleteDependents(const QString& dbPath, const QString& queryName,
                               const QString& parameterName, const QString& parentKey,
                               const QString& pluralLabel);
enum ParameterQueryMode { CountRows = 0, DeleteRows = 1 };
// CountRows: the number of rows; DeleteRows: the last error met, 0 for none.
qint32 RunParameterQuery(const QString& dbPath, const QString& queryName,
                         const QString& parameterName, const QString& parameterValue, int mode);

// --- input checks ----------------------------------------------------------
enum class DateCheck { Valid, Invalid, Empty };
void CheckCurrencyInput(QLineEdit* field);
// A typed amount beyond what a money field takes (amountinput::Largest,
// either way): says so once, naming the field and the largest (or smallest)
// amount it holds (in `format`), puts previousText back and returns the
// focus to the field. False when the text is no such amount.
bool RefuseTooLargeAmount(QLineEdit* field, const QString& previousText,
                          const QString& format = QStringLiteral("Currency"));
QString LargestAmountText(const QString& format = QStringLiteral("Currency"));
// The message for a text that is no amount, naming the field and what to type.
QString InvalidAmountText(const QWidget* field, const QString& text);
// The message for an amount text beyond that range, naming the field.
QString OutOfRangeText(const QWidget* field, const QString& text,
                       const QString& format = QStringLiteral("Currency"));
// The name a message gives a box: its accessible name, else the label in
// front of it, else its object name without the kind prefix.
QString FieldCaption(const QWidget* field);
// "im Feld „Betrag“" for a message's advice; "hier" for a box without a name.
QString InField(const QWidget* field);
DateCheck CheckDateInput(QLineEdit* field);
int CheckNumericKey(int& keyAscii);
void FormatAmountField(QLineEdit* field);
QString GetFolderPart(const QString& path);
QString GetTextAfterDot(QString& text);
void RefreshExternalAppButtons();

// The main window's caption, the title of messages that give one.
QString MainCaption();

} // namespace basVelunda
