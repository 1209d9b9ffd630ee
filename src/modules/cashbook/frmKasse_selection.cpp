// frmKasse: the selection of the voucher set, its sorting and its totals.
#include "modules/cashbook/frmKasse.h"

#include "modules/cashbook/basKasse.h"

#include "services/kit/KeyedList.h"
#include "services/records/ResumeNext.h"
#include "services/records/basVelunda.h"

#include "platform/db/QueryDef.h"
#include "platform/db/Sql.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace basVelunda;

namespace {
const QString AllEntry = QStringLiteral("<Alle>");
const QString KontoParameter = QStringLiteral("SelectedKontoID");
const QString ChoiceParameter = QStringLiteral("SelectedParameterID");

QString money(vb::Currency c)
{
    return vb::Format(QVariant::fromValue(c), QStringLiteral("Currency"));
}
} // namespace

void frmKasse::FillSelectionCombos()
{
    keyedlist::Fill(cboAuswahlAusgabenart, aAusgabenartID,
                    {datAusgabenArt, QStringLiteral("Ausgabenart"), QStringLiteral("AusgabenartID")}, true);
    keyedlist::Fill(cboAuswahlEinnahmeart, aEinnahmenartID,
                    {datEinnahmenArt, QStringLiteral("Einnahmenart"), QStringLiteral("EinnahmenartID")}, true);
    // The three account lists share one key list, "<Alle>" first with key 0.
    QList<qint16> accounts;
    bool any = false;
    for (ComboBox* list : {cboAuswahlKonten, cboPlanungKonto, cboReportKonto}) {
        accounts.clear();
        any = keyedlist::Fill(list, accounts, {datKonten, QStringLiteral("Konto"), QStringLiteral("KontoID")},
                              list == cboAuswahlKonten);
        if (any) {
            const QSignalBlocker quiet(list);
            list->insertItem(0, AllEntry);
            list->setCurrentIndex(-1);
        }
    }
    if (any) {
        accounts.prepend(0);
        aKontoID = accounts;
    }
    // Recipients are texts, without keys; no planned payment yet leaves the
    // filter empty. They are read anew each time: a planned payment stored
    // since (a new series, a recipient renamed or deleted) changes them.
    {
        const QSignalBlocker quiet(cboPlanungEmpfaenger);
        cboPlanungEmpfaenger->clear();
        ResumeNext([&] {
            datEmpfaenger->Refresh();
            db::Recordset copy = datEmpfaenger->Recordset().Clone();
            if (copy.RecordCount() == 0)
                return;
            cboPlanungEmpfaenger->addItem(AllEntry);
            for (copy.MoveFirst(); !copy.IsEOF(); copy.MoveNext()) {
                const QVariant name = copy.value(QStringLiteral("Empfaenger"));
                cboPlanungEmpfaenger->addItem(name.isValid() ? name.toString() : QString());
            }
            cboPlanungEmpfaenger->setCurrentIndex(-1);
            cboPlanungEmpfaenger->show();
        });
    }
}

// Resets the other selectors without applying anything: their handlers see
// no entry, no tick and no option and do nothing.
void frmKasse::resetSelectors(bool types, bool dates, bool showAll, bool options)
{
    if (types) {
        cboAuswahlAusgabenart->setCurrentIndex(-1);
        cboAuswahlEinnahmeart->setCurrentIndex(-1);
    }
    if (dates) {
        txtAuswahlVon->clear();
        txtAuswahlBis->clear();
    }
    if (showAll)
        chkAlleZeigen->setChecked(false);
    if (options) {
        for (int i = 0; i < 2; ++i)
            optZeigeEinnahmenOderAusgaben(i)->setChecked(false);
    }
}

// Sets the account parameter of a voucher query; returns the query to open.
// For one account that is the query's rows with the account as a plain
// condition on top: the saved queries take an empty parameter as "every
// account", which keeps the database off the account index, while the
// condition on top lets it read just that account's vouchers from it.
db::QueryDef frmKasse::applyAccount(const db::QueryDef& def, QVariant* account, db::QueryDef* fromTable)
{
    const int index = cboAuswahlKonten->currentIndex();
    const bool one = index > 0 && index < aKontoID.size();
    // The account's key, or empty for every account: set once on the query,
    // from which the narrowed query and the voucher table's rows take it.
    const QVariant value = one ? QVariant(qlonglong(aKontoID[index])) : QVariant(QString());
    def.setParameter(KontoParameter, value);
    if (account)
        *account = value;
    db::QueryDef open = def;
    const QString condition = QStringLiteral("KontoID = :") + KontoParameter;
    if (one) {
        const db::sql::SortedStatement parts = db::sql::SplitAtSort(def.SQL());
        if (!parts.head.isEmpty() && !parts.limited) {
            ResumeNext([&] {
                db::QueryDef narrowed = m_datPando->Database().CreateQueryDef(
                    QString(), QStringLiteral("SELECT * FROM (") + parts.head + QStringLiteral(") WHERE ") + condition
                                   + QLatin1Char(' ') + parts.sort);
                narrowed.setParameterDeclarations(def.ParameterDeclarations());
                for (int i = 0; i < def.ParameterCount(); ++i) {
                    const db::Parameter p = def.Parameters(i);
                    narrowed.setParameter(p.Name(), p.Value());
                }
                open = narrowed;
            });
        }
    }
    if (fromTable)
        *fromTable = fromVoucherTable(def, one ? condition : QString());
    return open;
}

// A voucher query's rows straight from the voucher table: the list's view
// only adds the names of account and types, joined by their keys.
db::QueryDef frmKasse::fromVoucherTable(const db::QueryDef& def, const QString& andCondition) const
{
    return SameRowsFromTable(m_datPando->Database(), def, QStringLiteral("qryBelegAlleKonten"),
                             QStringLiteral("tblBeleg"), andCondition)
        .value_or(db::QueryDef());
}

void frmKasse::showVoucherSet(const db::QueryDef& source, const db::QueryDef& fromTable)
{
    // The totals are read on another connection while this one reads the
    // set's keys; waited for when they are shown. A read still under way for
    // the set before is called off, not waited for.
    m_totalsBeside = {};
    if (fromTable)
        m_totalsBeside = SumIncomeExpenseFromIndexesBeside(m_datPando->Database(), fromTable, QStringLiteral("BelegTyp"),
                                                           QStringLiteral("Betrag"), QStringLiteral("Belegdatum"));
    db::Recordset set = source.OpenRecordset(db::dbOpenDynaset);
    m_setSource = source;
    m_setFromTable = fromTable;
    m_setOpened = set;
    m_datPando->setRecordset(set);
}

void frmKasse::ApplyBelegQuery()
{
    ResumeNext([&] {
        const db::QueryDef def = m_datPando->Database().QueryDefs(sBelegQuery);
        QList<SelectionState::Parameter> parameters;
        if (!sParamValue1.isEmpty()) {
            ResumeNext([&] { def.setParameter(ChoiceParameter, sParamValue1); });
            parameters.append({ChoiceParameter, sParamValue1});
        }
        db::QueryDef fromTable;
        QVariant account;
        const db::QueryDef shown = applyAccount(def, &account, &fromTable);
        parameters.append({KontoParameter, account});
        m_vouchers.select(shown.SQL(), parameters);
        m_belegFromTable = fromTable;
        showVoucherSet(shown, fromTable);
    });
}

// A type chosen from one of the two type lists: the other list, the dates,
// "Alle zeigen" and the options are reset, then the type's vouchers shown.
void frmKasse::selectType(ComboBox* chosen, const QList<qint16>& keys, ComboBox* other, const QString& query)
{
    if (chosen->currentIndex() < 0)
        return;
    DoEvents(this);
    MousePointer::Set(MousePointer::Hourglass);
    resetSelectors(false, true, true, true);
    other->setCurrentIndex(-1);
    selectVouchers(query, QString::number(keyedlist::SelectedKey(chosen, keys)));
}

// The selection of query with its parameter ("" for none), shown.
void frmKasse::selectVouchers(const QString& query, const QString& parameter)
{
    sBelegQuery = query;
    sParamValue1 = parameter;
    ApplyBelegQuery();
    MousePointer::Set(MousePointer::Default);
}

void frmKasse::optZeigeEinnahmenOderAusgaben_Click(int Index)
{
    // The options act as a pair: the one clicked is on, the other off.
    DoEvents(this);
    optZeigeEinnahmenOderAusgaben(Index)->setChecked(true);
    optZeigeEinnahmenOderAusgaben(1 - Index)->setChecked(false);
    resetSelectors(true, true, true, false);
    selectVouchers(QStringLiteral("qryBeleg_AlleDieserBelegTypNr"), QString::number(Index));
}

void frmKasse::chkAlleZeigen_Click()
{
    if (!chkAlleZeigen->isChecked()) {
        MousePointer::Set(MousePointer::Default);
        return;
    }
    DoEvents(this);
    MousePointer::Set(MousePointer::Hourglass);
    {
        // Unticking itself is not part of the reset.
        const QSignalBlocker quiet(chkAlleZeigen);
        resetSelectors(true, true, false, true);
    }
    selectVouchers(QStringLiteral("qryBeleg"), QString());
}

void frmKasse::cmdZeitraumAuswahl_Click()
{
    const QString from = txtAuswahlVon->text();
    const QString to = txtAuswahlBis->text();
    if (from.isEmpty() || to.isEmpty() || !vb::IsDate(from) || !vb::IsDate(to)) {
        Dialogs::MsgBox(QStringLiteral("Mindestens ein Eingabewert ist leer oder ungültig."), Msg::Information,
                        MainCaption());
        return;
    }
    if (vb::CDate(to) < vb::CDate(from)) {
        txtAuswahlVon->setText(to);
        txtAuswahlBis->setText(from);
    }
    DoEvents(this);
    resetSelectors(true, false, true, true);
    ResumeNext([&] {
        const db::QueryDef def = m_datPando->Database().QueryDefs(QStringLiteral("qryBeleg_ZeitspanneParameter"));
        def.setParameter(QStringLiteral("StartDatumParam"), vb::CDate(txtAuswahlVon->text()).date());
        def.setParameter(QStringLiteral("EndeDatumParam"), vb::CDate(txtAuswahlBis->text()).date());
        db::QueryDef fromTable;
        const db::QueryDef shown = applyAccount(def, nullptr, &fromTable);
        showVoucherSet(shown, fromTable);
    });
    MousePointer::Set(MousePointer::Default);
}

void frmKasse::dbgrdUebersicht_HeadClick(int ColIndex)
{
    QString field;
    ResumeNext([&] { field = dbgrdUebersicht->Columns()[ColIndex].DataField(); });
    // Nothing selected yet: the click is remembered, the set stays as it is.
    if (!m_vouchers.turnSort(field))
        return;
    ResumeNext([&] {
        const db::QueryDef def = m_vouchers.query(m_datPando->Database(), m_datPando);
        // The same rows in another order: their totals stay those of the selection.
        if (!def.isNull())
            showVoucherSet(def, m_belegFromTable);
    });
}

void frmKasse::RefreshTotals()
{
    ResumeNext([&] { dbgrdUebersicht->Refresh(); });
    // The three sums change only when vouchers were written, here or by
    // another program.
    const DataStamp stamp = DataStamp::Of(datTotal->Database());
    if (stamp == m_overallStamp)
        return;
    m_overallStamp = stamp;
    // One pass over the vouchers' kinds and amounts gives all three, and the
    // totals of a selection of every voucher besides.
    const std::optional<IncomeExpenseTotals> all =
        SumIncomeExpenseOfTable(datTotal->Database(), QStringLiteral("tblBeleg"), QStringLiteral("BelegTyp"),
                                QStringLiteral("Betrag"), QStringLiteral("Belegdatum"));
    m_overallKnown = all.has_value();
    m_overall = all.value_or(IncomeExpenseTotals());
    if (all) {
        txtAktuellEinnahmen->setText(money(all->income));
        txtAktuellAusgaben->setText(money(all->expenses));
        txtAktuellSaldo->setText(money(all->balance()));
        return;
    }
    const struct { DataControl* data; QLineEdit* box; const char* field; } totals[] = {
        {datTotalAusgaben, txtAktuellAusgaben, "AlleAusgaben"},
        {datTotal, txtAktuellSaldo, "SumOfBetrag"},
        {datTotalEinnahmen, txtAktuellEinnahmen, "AlleEinnahmen"}};
    for (const auto& t : totals) {
        QVariant sum;
        ResumeNext([&] {
            if (!t.data->Recordset())
                t.data->Refresh();
            else
                t.data->Requery();
            const db::Recordset rs = t.data->Recordset();
            if (rs.RecordCount() > 0)
                sum = rs.value(QString::fromLatin1(t.field));
        });
        const vb::Currency value = sum.isValid() && !sum.isNull() ? vb::CCur(sum) : vb::Currency();
        t.box->setText(money(value));
    }
}

void frmKasse::updateSelectionTotals()
{
    const db::Recordset rs = m_datPando->Recordset();
    const DataStamp stamp = DataStamp::Of(m_datPando->Database());
    if (!(rs == m_totalsOf) || stamp != m_totalsStamp) {
        m_selection = IncomeExpenseTotals();
        const QString kind = QStringLiteral("BelegTyp");
        const QString amount = QStringLiteral("Betrag");
        const QString date = QStringLiteral("Belegdatum");
        // Summed by the database when the set is still exactly its query's
        // rows (nothing added to it since); otherwise row by row.
        std::optional<IncomeExpenseTotals> summed;
        // Those read beside belong to the set as opened, when nothing was
        // written or committed since (get() tells).
        TotalsBeside beside = std::move(m_totalsBeside);
        if (m_setSource && (rs == m_setOpened || !m_setOpened)) {
            // A voucher query's rows are distinct vouchers: as many as there
            // are vouchers is every voucher, whose totals are known already.
            if (m_overallKnown && m_overallStamp == stamp && rs.RecordCount() == m_overall.rows)
                summed = m_overall;
            else if (m_setFromTable) {
                // Read from indexes alone where they hold what the sums need
                // (one account's vouchers, say). Otherwise, for a fifth of the
                // vouchers or more, one pass over the table reads them sooner
                // than looking each up through an index.
                summed = beside.get();
                if (!summed)
                    summed = SumIncomeExpenseFromIndexes(m_datPando->Database(), m_setFromTable, kind, amount, date);
                if (!summed) {
                    std::optional<db::QueryDef> from;
                    if (m_overallKnown && rs.RecordCount() * 5 >= m_overall.rows)
                        from = SameRowsFromTable(m_datPando->Database(), m_setFromTable, QStringLiteral("tblBeleg"),
                                                 QStringLiteral("tblBeleg"), QString(), true);
                    summed = SumIncomeExpenseOf(m_datPando->Database(), from.value_or(m_setFromTable), kind, amount,
                                                date);
                }
            }
            if (!summed || summed->rows != rs.RecordCount())
                summed = SumIncomeExpenseOf(m_datPando->Database(), m_setSource, kind, amount, date);
            if (summed && summed->rows != rs.RecordCount())
                summed.reset();
        }
        if (summed)
            m_selection = *summed;
        else
            ResumeNext([&] { m_selection = SumIncomeExpense(rs, kind, amount, date); });
        m_totalsOf = rs;
        m_totalsStamp = stamp;
    }
    txtAuswahlEinnahmen->setText(money(m_selection.income));
    txtAuswahlAusgaben->setText(money(m_selection.expenses));
    txtAuswahlSaldo->setText(money(m_selection.balance()));
    txtAuswahlVon->setText(m_selection.first.isValid() ? vb::Format(m_selection.first, QStringLiteral("Short Date"))
                                                      : QString());
    txtAuswahlBis->setText(m_selection.last.isValid() ? vb::Format(m_selection.last, QStringLiteral("Short Date"))
                                                     : QString());
}
