/*
 * Builds the selection formula for one of the cash book's lists or charts and starts it.
 * PrintPreview drives it: it reads the two date boxes, lets SelectionFormula join the list's own
 * condition, the account and the dates with AND, and hands the result to ReportLaunch through
 * RequestFor. The lists differ only in their row of kReports, which each step looks up again by
 * the same index. Control and page belong to the caller; nothing is kept here between runs.
 */
#include "modules/cashbook/basKasseReports.h"

#include "services/records/basVelunda.h"

#include "platform/report/SelectionFormula.h"
#include "platform/ui/Dialogs.h"
#include "platform/vb/Vb.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace basKasseReports {

namespace {

// A row's position is the list index used throughout, so moving a row changes which report an
// option prints. The BelegTyp conditions follow the sign rule's coding: 0 is income, anything else
// expense.
const Report kReports[kReportCount] = {
    {"Aktuelle Einnahmen-/Ausgabenliste", "KassAlle.rpt", "qryBeleg_RPT", ""},
    {"Ausgabenartenliste", "KassAusg.rpt", "qryBeleg_RPT", ""},
    {"Einnahmenartenliste", "KassEinn.rpt", "qryBeleg_RPT", ""},
    {"\"Transaktionen an  Empfänger\"", "KassZahl.rpt", "qryBeleg_RPT", ""},
    {"Geplante Transaktionen", "ZuZahlen.rpt", "qryZahlungenGeplantNachTerminRPT", ""},
    {"Meine monatlichen Belastungen", "ZuZahl2.rpt", "qryZahlungenGeplantNachTerminRPT", ""},
    {"Grafik nach Konten", "kass_chart.rpt", "qryBeleg_RPT_CHART_GROUPED", ""},
    {"Grafik nach Ausgabenarten", "kass_chart_ausg.rpt", "qryBeleg_RPT", "{qryBeleg_RPT.BelegTyp} = 1"},
    {"Grafik nach Einnahmenarten", "kass_chart_einn.rpt", "qryBeleg_RPT", "{qryBeleg_RPT.BelegTyp} = 0"},
    {"Grafik nach Geplanten Transaktionen", "Zahlungen_Chart_Art.rpt", "qryZahlungenGeplant_ART_RPT", ""},
};

QString dateTerm(const QDate& d)
{
    return QStringLiteral("Date (%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
}

} // namespace

// Falling back to list 0 keeps an index of -1 from reading outside the table.
const Report& ReportOf(int index)
{
    return kReports[(index >= 0 && index < kReportCount) ? index : 0];
}

// Both ends count: 1 to 31 March 2024 gives >= Date (2024,3,1) and <= Date (2024,3,31).
QString DateCondition(const QString& formulaTable, const QDate& from, const QDate& to)
{
    const QString field = report::FormulaField(formulaTable, QStringLiteral("Belegdatum"));
    return field + QStringLiteral(" >= ") + dateTerm(from) + QStringLiteral(" AND ") + field + QStringLiteral(" <= ")
           + dateTerm(to);
}

QString SelectionFormula(int index, int accountIndex, const QString& accountName, const std::optional<QDate>& from,
                         const std::optional<QDate>& to)
{
    const Report& r = ReportOf(index);
    const QString table = QString::fromLatin1(r.formulaTable);
    QString formula = QString::fromLatin1(r.conditionAlone);
    if (accountIndex > 0) {
        // Kind first, then the account, as the lists with a kind condition read.
        const QString account = report::FormulaField(table, QStringLiteral("Konto")) + QLatin1Char('=')
                                + report::QuoteFormulaText(accountName);
        formula = formula.isEmpty() ? account : formula + QStringLiteral(" AND ") + account;
    }
    // A single date adds no condition; the range needs both ends.
    if (from && to) {
        const QString dates = DateCondition(table, *from, *to);
        formula = formula.isEmpty() ? dates : formula + QStringLiteral(" AND ") + dates;
    }
    return formula;
}

ReportLaunch::Request RequestFor(int index, const QString& formula)
{
    return {QString::fromLatin1(ReportOf(index).templateFile), formula,
            QStringLiteral("Dieser Bericht kann nicht auf Datumswerte gefiltert werden.")};
}

int PrintPreview(report::ReportControl& rep, const QString& programFolder, const Page& page, QWidget* opener)
{
    ReportLaunch::Begin(rep, opener);
    // Pending events run here, before the date boxes are read, whereas the account comes from page
    // as noted earlier.
    QCoreApplication::processEvents();

    std::optional<QDate> from;
    std::optional<QDate> to;
    QLineEdit* boxFrom = page.txtReportFROM;
    QLineEdit* boxTo = page.txtReportTo;
    const QString textFrom = boxFrom ? boxFrom->text() : QString();
    const QString textTo = boxTo ? boxTo->text() : QString();
    // Two empty boxes mean no date filter. Once either holds text both must be dates, so past this
    // check both box pointers are set.
    if (!textFrom.isEmpty() || !textTo.isEmpty()) {
        if (!vb::IsDate(textFrom) || !vb::IsDate(textTo)) {
            Dialogs::MsgBox(QStringLiteral("Mindestens ein Datumswert ist leer oder ungültig."), Msg::Information,
                            basVelunda::MainCaption());
            return -1;
        }
        from = vb::CDate(textFrom).date();
        to = vb::CDate(textTo).date();
        // The boxes exchange their texts as typed, so the page shows the range the report really
        // uses.
        if (*to < *from) {
            boxFrom->setText(textTo);
            boxTo->setText(textFrom);
            std::swap(*from, *to);
        }
    }
    rep.setSelectionFormula(QString());
    const QString formula = SelectionFormula(page.listIndex, page.accountIndex, page.accountName, from, to);
    return ReportLaunch::Run(rep, programFolder, RequestFor(page.listIndex, formula));
}

} // namespace basKasseReports
