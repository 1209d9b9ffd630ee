/*
 * Compares budget limits with booked sums for accounts, income types or expense types and lets the
 * user change one limit at a time. The option buttons pick a row of kCategories and two check
 * boxes pick which of its queries is opened; optBudgetKontoEinArtAusgArt_Click runs it, hands the
 * rows to datPando for the grid and adds up the totals. Moving to a row copies its limit into the
 * entry box, and cmdChangeLimit_Click writes the box back through the lookup query. Open stores
 * its message before showing the dialog, because Form_Activate decides by it how the list starts.
 */
#include "modules/cashbook/frmKasseBudget.h"

#include "modules/cashbook/basKasse.h"

#include "services/records/AmountInput.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/kit/PlacedControls.h"
#include "services/dialogs/Logo.h"
#include "services/settings/basConstants.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// What differs between the three kinds of budget. The handlers work from one of these rows, so
// they need no branch of their own per kind.
struct Category {
    const char* column;      // the first column's caption
    const char* sum;
    const char* critical;
    const char* details;
    const char* table;       // the lookup query the limit is written through
    const char* key;
};

// The order must match the option buttons, since selectedCategory() uses the button's index here.
// With button 2 chosen and the limit filter ticked, for example, the list comes from
// qryAusgabenartBudgetSUM_CRITICAL and a new limit goes through qryAusgabenart.
const Category kCategories[3] = {
    {"Konto", "qryKontenBudgetSUM", "qryKontenBudgetSUM_CRITICAL", "qryKontenBudgetDetails", "qryKonten",
     "KontoID"},
    {"Einnahmenart", "qryEinnahmenartBudgetSUM", "qryEinnahmenartBudgetSUM_CRITICAL",
     "qryEinnahmenartBudgetDetails", "qryEinnahmenart", "EinnahmenartID"},
    {"Ausgabenart", "qryAusgabenartBudgetSUM", "qryAusgabenartBudgetSUM_CRITICAL", "qryAusgabenartBudgetDetails",
     "qryAusgabenart", "AusgabenartID"},
};

// A missing or Null field counts as zero, so an entry without a limit or without bookings adds
// nothing to the totals.
vb::Currency amountOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    return vb::CCur(v);
}

} // namespace

frmKasseBudget::frmKasseBudget(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmKasseBudget"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Budgetverwaltung"));
    setFixedSize(twips(7575), twips(5460));
    basKasse::UseDialogFont(this);
    // Has to come before the connections below, which use the controls and the data control it
    // creates.
    buildControls();
    SetCancelButton(cmdExit);
    // Never shown: it carries the message from Open to Form_Activate.
    lblMessageLabel = new QLabel(this);
    lblMessageLabel->setObjectName(QStringLiteral("lblMessageLabel"));
    lblMessageLabel->hide();
    imgLOGO = basVelunda::HiddenLogo(this);

    KeyRules::apply(txtLimitBudget, {KeyRule::Chars{44, 57, {8}}});

    // clicked reports the user's clicks and not setChecked, so code that ticks a box has to call
    // the handler itself, as Form_Activate does.
    connect(chkShowDetails, &QCheckBox::clicked, this, [this] { optBudgetKontoEinArtAusgArt_Click(); });
    connect(chkCritial, &QCheckBox::clicked, this, [this] { optBudgetKontoEinArtAusgArt_Click(); });
    connect(chkBudgetsPruefen, &QCheckBox::clicked, this, [this] { chkBudgetsPruefen_Click(); });
    connect(datPando, &DataControl::Reposition, this, [this] { datPando_Reposition(); });
    connect(cmdChangeLimit, &QPushButton::clicked, this, [this] { cmdChangeLimit_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmKasseBudget::buildControls()
{
    using placed::Kind;
    placed::build(this, {
        {Kind::Option, "optBudgetKontoEinArtAusgArt_0", optBudgetKontoEinArtAusgArt[0], "Konten", 240, 120,
         1500},
        {Kind::Option, "optBudgetKontoEinArtAusgArt_1", optBudgetKontoEinArtAusgArt[1], "Einnahmenarten", 1800, 120,
         1695},
        {Kind::Option, "optBudgetKontoEinArtAusgArt_2", optBudgetKontoEinArtAusgArt[2], "Ausgabenarten", 3600, 120,
         1695},
        {Kind::Check, "chkShowDetails", chkShowDetails, "Einzelbeträge anzeigen", 240, 480, 3000},
        {Kind::Check, "chkCritial", chkCritial, "Nur überschrittene Limits/Budgets anzeigen ", 3240, 480, 4215},
    });
    // Black, blue and red in the order of the buttons: accounts, income types, expense types.
    const QColor optColour[3] = {QColor(0, 0, 0), QColor(0, 0, 255), QColor(255, 0, 0)};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* o = optBudgetKontoEinArtAusgArt[i];
        QPalette pal = o->palette();
        pal.setColor(QPalette::WindowText, optColour[i]);
        o->setPalette(pal);
        // The buttons share one handler without an index; it asks selectedCategory() which one is
        // checked.
        connect(o, &QRadioButton::clicked, this, [this] { optBudgetKontoEinArtAusgArt_Click(); });
    }
    // Emits no clicked signal, so no query starts here, where datPando has not been created yet.
    optBudgetKontoEinArtAusgArt[0]->setChecked(true);
    buildGrid();
    placed::build(this, {
        {Kind::Label, "lblTotalLimit", {}, "Gesamt Limit/Budget", 120, 3480, 2055, 0, "", true},
        {Kind::Text, "txtTotalLimit", txtTotalLimit, "", 120, 3720, 2055},
        {Kind::Label, "lblTotalSum", {}, "Gesamt Summe", 2280, 3480, 2055, 0, "", true},
        {Kind::Text, "txtTotalSumme", txtTotalSumme, "", 2280, 3720, 2055},
        {Kind::Label, "lblTotalPercent", {}, "[in %]", 4440, 3480, 1335, 0, "", true},
        {Kind::Text, "txtTotalPercent", txtTotalPercent, "", 4440, 3720, 1335},
        {Kind::Label, "", {}, "Dieses Limit/ Budget ändern", 120, 4200, 3000, 210},
        {Kind::Text, "txtLimitBudget", txtLimitBudget, "", 120, 4440, 1935},
        {Kind::Button, "cmdChangeLimit", cmdChangeLimit, "Jetzt ändern", 2160, 4410, 1455},
        {Kind::Check, "chkBudgetsPruefen", chkBudgetsPruefen, "Budgets beim Aufruf des Haushaltsbuches prüfen", 120,
         4980, 5000},
        {Kind::Button, "cmdExit", cmdExit, "Zurück", 6000, 4920, 1455},
    });
    for (QLineEdit* total : {txtTotalLimit, txtTotalSumme, txtTotalPercent}) {
        total->setReadOnly(true);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Binds the grid's columns by field name, so a query listed here has to name its fields as in the
// table below. The caption "Konto" is just the start value; a reload replaces it with the chosen
// category's caption.
void frmKasseBudget::buildGrid()
{
    datPando = new DataControl(QStringLiteral("datPando"), this);
    dbgrdBudget = new DBGrid(this);
    dbgrdBudget->setObjectName(QStringLiteral("dbgrdBudget"));
    dbgrdBudget->setGeometry(twips(120), twips(840), twips(7335), twips(2535));
    dbgrdBudget->setDataSource(datPando);
    const struct { const char* field; const char* caption; int width; const char* format; } cols[] = {
        {"Bezeichnung", "Konto", 2655, ""},
        {"LimitBudget", "Limit/ Budget", 1500, "Currency"},
        {"Summe", "Summe", 1500, "Currency"},
        {"Abweichung", "[in %]", 1200, "0.00"},
    };
    for (int i = 0; i < 4; ++i) {
        DBGridColumn& c = dbgrdBudget->Columns().Add(i);
        c.setDataField(QString::fromLatin1(cols[i].field));
        c.setCaption(QString::fromUtf8(cols[i].caption));
        c.setWidth(cols[i].width);
        c.setNumberFormat(QString::fromLatin1(cols[i].format));
        // Limits are not typed into the grid; a change goes through the entry box, where
        // cmdChangeLimit_Click checks it.
        c.setLocked(true);
    }
}

void frmKasseBudget::Open(const QString& message, QWidget* opener)
{
    auto* form = new frmKasseBudget();
    form->lblMessageLabel->setText(message);
    Dialogs::ShowModal(form, opener);
}

void frmKasseBudget::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    basVelunda::SetLogoPicture(imgLOGO);
    // The handler opens its queries on this database, so the path has to be set before the first
    // load of the list.
    datPando->setDatabaseName(basConstants::gsDBPath);
    dbgrdBudget->Columns()[2].setAlignment(1);
    dbgrdBudget->Columns()[3].setAlignment(1);
}

void frmKasseBudget::Form_Activate()
{
    showStoredSetting();
    if (!lblMessageLabel->text().isEmpty()) {
        // The filter is ticked before the list is loaded, so the warning appears over a list that
        // already shows the exceeded entries.
        chkCritial->setChecked(true);
        optBudgetKontoEinArtAusgArt_Click();
        Dialogs::MsgBox(lblMessageLabel->text(), Msg::Exclamation);
    } else {
        optBudgetKontoEinArtAusgArt_Click();
    }
    showStoredSetting();
    MousePointer::Set(MousePointer::Default);
}

void frmKasseBudget::showStoredSetting()
{
    // Showing the stored value must not count as a change by the user, so the box stays silent
    // while it is set.
    const QSignalBlocker quiet(chkBudgetsPruefen);
    chkBudgetsPruefen->setChecked(basKasse::BudgetCheckSwitchedOn());
}

int frmKasseBudget::selectedCategory() const
{
    for (int i = 0; i < 3; ++i) {
        if (optBudgetKontoEinArtAusgArt[i]->isChecked())
            return i;
    }
    // With no button checked the accounts are used, which keeps the index inside kCategories.
    return 0;
}

// Reloads the list for the current buttons and boxes. The handlers for the category, the two
// filters and a changed limit end up here, so captions, rows and totals are brought up to date in
// one place.
void frmKasseBudget::optBudgetKontoEinArtAusgArt_Click()
{
    const bool details = chkShowDetails->isChecked();
    dbgrdBudget->Columns()[2].setCaption(details ? QStringLiteral("Betrag") : QStringLiteral("Summe"));
    dbgrdBudget->Columns()[3].setCaption(details ? QString() : QStringLiteral("[in %]"));
    // The captions have no member pointers and are looked up by object name. The result is used
    // directly, so the names must stay as they are spelled in buildControls.
    for (const char* total :
         {"lblTotalLimit", "txtTotalLimit", "lblTotalSum", "txtTotalSumme", "lblTotalPercent", "txtTotalPercent"})
        findChild<QWidget*>(QLatin1String(total))->setVisible(!details);

    const Category& c = kCategories[selectedCategory()];
    dbgrdBudget->Columns()[0].setCaption(QString::fromLatin1(c.column));
    // Single amounts take precedence: with both boxes ticked the details query is opened and the
    // limit filter has no effect.
    const QString query = QString::fromLatin1(details ? c.details : chkCritial->isChecked() ? c.critical : c.sum);

    db::Recordset rows;
    try {
        rows = datPando->Database().OpenRecordset(query, db::dbOpenDynaset);
        // The data control gets a recordset of its own, so the loop below moves through rows
        // without moving the grid's current row.
        datPando->setRecordset(rows.OpenRecordset());
    } catch (const AppError& e) {
        errortrace::Record(lcUi(), e.number(), e.description(), query);
        Dialogs::MsgBox(QStringLiteral("Error: %1 - %2").arg(e.number()).arg(e.text()), Msg::OKOnly);
        // Without rows there is nothing to add up, so the totals are not computed.
        return;
    }

    vb::Currency totalLimit;
    vb::Currency totalSum;
    // Adds up the listed rows, not the whole table: with the limit filter on, the totals cover the
    // entries that query returns. Limits of 200, none and 100 beside sums of 150, 20 and 180 give
    // 300 and 350.
    errortrace::Skip(lcUi(), [&] {
        if (rows.IsEOF())
            return;
        rows.MoveFirst();
        while (!rows.IsEOF()) {
            totalLimit += amountOf(rows.value(QStringLiteral("LimitBudget")));
            totalSum += amountOf(rows.value(QStringLiteral("Summe")));
            rows.MoveNext();
        }
    }, "budget totals");
    rows.Close();
    txtTotalLimit->setText(vb::Format(totalLimit.toDouble(), QStringLiteral("Currency")));
    txtTotalSumme->setText(vb::Format(totalSum.toDouble(), QStringLiteral("Currency")));
    // Guards the division against a zero total. Both raw values have the same scale, which cancels
    // out: 350 against 300 gives 1.1667, shown as a percentage of about 116.67.
    if (totalLimit.raw() != 0)
        txtTotalPercent->setText(vb::Format(double(totalSum.raw()) / double(totalLimit.raw()),
                                            QStringLiteral("Percent")));
}

// Keeps the entry box in step with the current row, which is the row cmdChangeLimit_Click will
// change. An empty list has no current row and leaves the box alone.
void frmKasseBudget::datPando_Reposition()
{
    const db::Recordset rs = datPando->Recordset();
    if (!rs || rs.IsEOF() || rs.IsBOF())
        return;
    errortrace::Skip(lcUi(), [&] {
        const QVariant limit = rs.value(QStringLiteral("LimitBudget"));
        txtLimitBudget->setText(limit.isValid() ? vb::Format(limit, QStringLiteral("Currency")) : QString());
    }, "limit of the current row");
}

void frmKasseBudget::cmdChangeLimit_Click()
{
    // The limit is read as a German amount ("1.500,00 €", "0,50"); it must be
    // more than zero.
    const std::optional<vb::Currency> limit = amountinput::Parse(txtLimitBudget->text());
    // Zero and an empty box get the message about zero; "-5" or text that is no amount gets the
    // one asking for a positive amount.
    if (!limit || limit->raw() <= 0) {
        const bool zero = limit ? limit->raw() == 0 : txtLimitBudget->text().trimmed().isEmpty();
        Dialogs::MsgBox(zero
                            ? QStringLiteral("Die Eingabe eines Limits / Budgets von ' 0 ' ist nicht möglich.")
                            : QStringLiteral("Bitte geben Sie das Limit / Budget als positiven Betrag ein."),
                        Msg::Exclamation);
        txtLimitBudget->clear();
        optBudgetKontoEinArtAusgArt_Click();
        return;
    }

    const Category& c = kCategories[selectedCategory()];
    errortrace::Skip(lcUi(), [&] {
        const db::Recordset current = datPando->Recordset();
        // The key comes from the row now current in the list, so the list's query must return the
        // key column as well. It is read before the reload below can change the current row.
        const qint16 key = vb::CInt(current.value(QString::fromLatin1(c.key)));
        db::Recordset table = datPando->Database().OpenRecordset(QString::fromLatin1(c.table), db::dbOpenDynaset);
        db::Recordset rows = table.OpenRecordset();
        // For key 7 among the accounts the condition reads "KontoID = 7". If the entry no longer
        // exists, nothing is written and the reload shows the present state.
        rows.FindFirst(QStringLiteral("%1 = %2").arg(QString::fromLatin1(c.key)).arg(key));
        if (!rows.NoMatch()) {
            rows.Edit();
            rows.setValue(QStringLiteral("LimitBudget"), limit->toDouble());
            rows.Update();
        }
    }, "change of the limit");
    // Runs the query again, so that percentages, totals and the limit filter are worked out with
    // the new limit.
    optBudgetKontoEinArtAusgArt_Click();
}

// Takes effect at once; the dialog has no step that confirms or takes back this setting.
void frmKasseBudget::chkBudgetsPruefen_Click()
{
    basKasse::SetBudgetCheckSwitchedOn(chkBudgetsPruefen->isChecked());
}
