#include "modules/cashbook/basKasse.h"

#include "modules/cashbook/frmKasseBudget.h"

#include "services/kit/KeyedList.h"
#include "services/records/ModuleForm.h"
#include "services/settings/basConstants.h"

#include "platform/ErrorTrace.h"
#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"
#include "platform/vb/Vb.h"

namespace basKasse {

namespace {

const QString kApp = QStringLiteral("VELUNDA");
const QString kSection = QStringLiteral("InternalKeys");
const char* const kOkShownProperty = "budgetCheckOkShown";

void setStatus(OverviewSource* overview, const QString& text)
{
    if (!overview)
        return;
    if (StatusBar* bar = overview->stsStatusBar())
        errortrace::Skip(lcUi(), [&] { bar->Panels(1).setText(text); }, "status panel 1");
}

} // namespace

void UseDialogFont(QWidget* dialog)
{
    QFont small = dialog->font();
    small.setPointSizeF(8);
    dialog->setFont(small);
}

Lookups::Lookups(QObject* dialog, const char* incomeName)
{
    const struct { DataControl*& into; const char* name; const char* query; } lookups[] = {
        {datAusgabenArt, "datAusgabenArt", "qryAusgabenart"},
        {datEinnahmenArt, incomeName, "qryEinnahmenart"},
        {datKonten, "datKonten", "qryKonten"}};
    for (const auto& l : lookups) {
        l.into = new DataControl(QString::fromLatin1(l.name), dialog);
        l.into->setRecordSource(QString::fromLatin1(l.query));
    }
}

void Lookups::load()
{
    for (DataControl* c : {datAusgabenArt, datEinnahmenArt, datKonten}) {
        c->setDatabaseName(basConstants::gsDBPath);
        errortrace::Skip(lcUi(), [&] { c->Refresh(); }, c->objectName());
    }
}

void Lookups::fill(ComboBox* expenseTypes, ComboBox* incomeTypes, ComboBox* accounts, bool makeVisible)
{
    const struct { DataControl* rows; ComboBox* list; KeyList& keys; const char* text; const char* key; } lists[] = {
        {datAusgabenArt, expenseTypes, aAusgabenartID, "Ausgabenart", "AusgabenartID"},
        {datEinnahmenArt, incomeTypes, aEinnahmenartID, "Einnahmenart", "EinnahmenartID"},
        {datKonten, accounts, aKontoID, "Konto", "KontoID"}};
    for (const auto& k : lists)
        keyedlist::Fill(k.list, k.keys, {k.rows, QString::fromLatin1(k.text), QString::fromLatin1(k.key)}, makeVisible);
}

vb::Currency SignedAmount(qint16 belegTyp, vb::Currency entered)
{
    return belegTyp == 0 ? entered : -entered;
}

bool BudgetCheckSwitchedOn()
{
    return settings::GetSetting(kApp, kSection, kBudgetSettingKey, QStringLiteral("0")).trimmed()
           == QLatin1String("1");
}

void SetBudgetCheckSwitchedOn(bool on)
{
    settings::SaveSetting(kApp, kSection, kBudgetSettingKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

QString BudgetExceedanceMessage(const db::Database& database)
{
    struct Category {
        const char* query;
        const char* line;
    };
    static const Category categories[] = {
        {"qryKontenBudgetSUM_CRITICAL", "- Überschreitung bei den Konten."},
        {"qryEinnahmenartBudgetSUM_CRITICAL", "- Überschreitung bei den Einnahmenarten."},
        {"qryAusgabenartBudgetSUM_CRITICAL", "- Überschreitung bei den Ausgabenarten."},
    };
    QString message;
    for (const Category& c : categories) {
        bool exceeded = false;
        errortrace::Skip(lcUi(), [&] {
            db::Recordset rs = database.OpenRecordset(QString::fromLatin1(c.query), db::dbOpenSnapshot);
            exceeded = !rs.IsEOF();
            rs.Close();
        }, c.query);
        if (!exceeded)
            continue;
        if (message.isEmpty())
            message = QStringLiteral("Es wurden Überschreitungen in folgenden Kategorien festgestellt: \r\r");
        message += QString::fromUtf8(c.line) + QLatin1Char('\r');
    }
    return message;
}

void CheckBudgets(FormLifecycle& kasse, OverviewSource* overview)
{
    setStatus(overview, QStringLiteral("Es werden die Budgets und Limits überprüft"));
    QString message;
    errortrace::Skip(lcUi(), [&] {
        message = BudgetExceedanceMessage(db::OpenDatabase(basConstants::gsDBPath));
    }, "budget check");
    if (!message.isEmpty()) {
        if (!kasse.Caption().startsWith(QLatin1String("..."))) {
            kasse.SetCaption(QStringLiteral("...") + kasse.Caption());
            frmKasseBudget::Open(message, kasse.Widget());
        }
    } else if (!kasse.Widget()->property(kOkShownProperty).toBool()) {
        // Said once per opening of the cash book: the check runs at every
        // activation, and a box after every closed dialog is only noise.
        kasse.Widget()->setProperty(kOkShownProperty, true);
        Dialogs::MsgBox(QStringLiteral("Es wurde keine Überschreitung der Budgets und Limits festgestellt."),
                        Msg::Information);
    }
    setStatus(overview, QStringLiteral("Bereit."));
}

} // namespace basKasse
