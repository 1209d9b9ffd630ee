#include "modules/travelcost/frmTravelCostCosts.h"

#include "modules/travelcost/TravelControls.h"
#include "modules/travelcost/basTravelCost.h"

#include "services/basConstants.h"
#include "services/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using travelcost::Box;
using travelcost::Label;

namespace {

ComboBox* combo(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* c = new ComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(twips(left), twips(top), twips(width), twips(315));
    return c;
}

bool isEmpty(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

frmTravelCostCosts::frmTravelCostCosts(Context context, QWidget* parent)
    : Form(parent)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("frmTravelCostCosts"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Reisekosten - erfassen/anzeigen"));
    setFixedSize(twips(5040), twips(4740));

    Label(this, QStringLiteral("Betrag"), 120, 120, 1800);
    txtCostsBetrag = Box(this, QStringLiteral("txtCostsBetrag"), 120, 360, 1800);
    txtCostsBetrag->setAlignment(Qt::AlignRight);
    Label(this, QStringLiteral("Währung"), 2040, 120, 2800);
    cboWaehrung = combo(this, "cboWaehrung", 2040, 360, 2880);

    lblIstGleich = Label(this, QStringLiteral("="), 120, 780, 240);
    lblIstGleich->setObjectName(QStringLiteral("lblIstGleich"));
    lblDMBetrag = Label(this, QString(), 360, 780, 1560);
    lblDMBetrag->setObjectName(QStringLiteral("lblDMBetrag"));
    lblDMBetrag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblHWaehrung = Label(this, QString(), 2040, 780, 2880);
    lblHWaehrung->setObjectName(QStringLiteral("lblHWaehrung"));
    lblFFaktor = Label(this, QString(), 0, 0, 600);
    lblFFaktor->setObjectName(QStringLiteral("lblFFaktor"));
    lblFFaktor->hide();
    lblHFaktor = Label(this, QString(), 0, 0, 600);
    lblHFaktor->setObjectName(QStringLiteral("lblHFaktor"));
    lblHFaktor->hide();

    Label(this, QStringLiteral("Datum"), 120, 1140, 1800);
    DTPicker1 = new DTPicker(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setGeometry(twips(120), twips(1380), twips(1800), twips(315));
    auto* yes = new QRadioButton(QStringLiteral("absetzbar"), this);
    yes->setObjectName(QStringLiteral("optCostsAbsetzbar_1"));
    yes->setGeometry(twips(2040), twips(1140), twips(2800), twips(270));
    auto* no = new QRadioButton(QStringLiteral("nicht absetzbar"), this);
    no->setObjectName(QStringLiteral("optCostsAbsetzbar_0"));
    no->setGeometry(twips(2040), twips(1425), twips(2800), twips(270));
    optCostsAbsetzbar.set(1, yes);
    optCostsAbsetzbar.set(0, no);

    Label(this, QStringLiteral("Konto"), 120, 1800, 1800);
    cboKonto = combo(this, "cboKonto", 120, 2040, 4800);
    Label(this, QStringLiteral("Ausgabenart"), 120, 2460, 2300);
    cboAusgabenart = combo(this, "cboAusgabenart", 120, 2700, 2340);
    Label(this, QStringLiteral("Ausgabenzweck"), 2580, 2460, 2300);
    cboAusgabenzweck = combo(this, "cboAusgabenzweck", 2580, 2700, 2340);
    Label(this, QStringLiteral("Empfänger"), 120, 3120, 1800);
    txtEmpfaenger = Box(this, QStringLiteral("txtEmpfaenger"), 120, 3360, 4800);
    txtEmpfaenger->setMaxLength(50);
    Label(this, QStringLiteral("Notiz"), 120, 3780, 1800);
    txtNotiz = new QPlainTextEdit(this);
    txtNotiz->setObjectName(QStringLiteral("txtNotiz"));
    txtNotiz->setGeometry(twips(120), twips(4020), twips(3180), twips(630));
    txtNotiz->setTabChangesFocus(true);

    cmdCostsUebernehmen = new QPushButton(QStringLiteral("Neuer Beleg"), this);
    cmdCostsUebernehmen->setObjectName(QStringLiteral("cmdCostsUebernehmen"));
    cmdCostsUebernehmen->setGeometry(twips(3420), twips(3810), twips(1500), twips(375));
    cmdCostsZurueck = new QPushButton(QStringLiteral("Zurück"), this);
    cmdCostsZurueck->setObjectName(QStringLiteral("cmdCostsZurueck"));
    cmdCostsZurueck->setGeometry(twips(3420), twips(4260), twips(1500), twips(375));

    setTabOrder(txtCostsBetrag, cboWaehrung);
    setTabOrder(cboWaehrung, yes);
    setTabOrder(yes, no);
    setTabOrder(no, DTPicker1);
    setTabOrder(DTPicker1, cboKonto);
    setTabOrder(cboKonto, cboAusgabenart);
    setTabOrder(cboAusgabenart, cboAusgabenzweck);
    setTabOrder(cboAusgabenzweck, txtEmpfaenger);
    setTabOrder(txtEmpfaenger, txtNotiz);
    setTabOrder(txtNotiz, cmdCostsUebernehmen);
    setTabOrder(cmdCostsUebernehmen, cmdCostsZurueck);

    // Only amount characters pass; Enter is dropped.
    KeyRules::apply(txtCostsBetrag, {KeyRule::Chars{44, 57, {8}}});
    txtCostsBetrag->installEventFilter(this);
    connect(cboWaehrung, &ComboBox::Click, this, [this] { cboWaehrung_Change(); });
    connect(cmdCostsUebernehmen, &QPushButton::clicked, this, [this] { cmdCostsUebernehmen_Click(); });
    connect(cmdCostsZurueck, &QPushButton::clicked, this, [this] { Unload(); });
}

QString frmTravelCostCosts::NoHomeCurrencyText()
{
    return QStringLiteral("Keine Heimwährung festgelegt\r\n(Bearbeite: Sonstiges / Währungsumrechnung)");
}

QString frmTravelCostCosts::SaveFailedText()
{
    return QStringLiteral("Der Beleg konnte nicht gespeichert werden.");
}

void frmTravelCostCosts::ShowFor(Context context, QWidget* opener)
{
    QPointer<frmTravelCostCosts> form = new frmTravelCostCosts(std::move(context));
    Dialogs::ShowModal(form.data(), opener);
}

void frmTravelCostCosts::Form_Load()
{
    m_loading = true;
    errortrace::Skip(lcUi(), [&] { basVelunda::CenterFormOnScreen(*this); }, "placement");
    QCoreApplication::processEvents();
    errortrace::Skip(lcDb(), [&] { m_database = db::OpenDatabase(basConstants::gsDBPath); }, "open database");
    travelcost::FillReceiptLists(m_database, cboWaehrung, cboKonto, cboAusgabenart, cboAusgabenzweck);
}

void frmTravelCostCosts::Form_Activate()
{
    QCoreApplication::processEvents();
    m_loading = true;
    errortrace::Skip(lcDb(), [&] {
        m_receipt = m_database.OpenRecordset(QStringLiteral("qryTravelCost"), db::dbOpenDynaset);
        m_receipt.FindFirst(QStringLiteral("KostenID = %1 and ReiseID = %2").arg(m_context.kostenId).arg(m_context.reiseId));
        m_found = !m_receipt.NoMatch();
    }, "find receipt");
    showReceipt();
    MousePointer::Set(MousePointer::Default);
    m_loading = false;

    if (m_context.homeCurrency.trimmed().isEmpty() || m_context.homeFactor == 0)
        Dialogs::MsgBox(NoHomeCurrencyText(), Msg::Information, basVelunda::MainCaption());

    // The stored home amount in the receipt's currency; a factor of 0 or none
    // gives no amount rather than a wrong one.
    if (const std::optional<vb::Currency> paid =
            travelcost::PaidAmount(lblDMBetrag, currencyFactor(), m_context.homeFactor))
        txtCostsBetrag->setText(basTravelCost::AmountText(*paid));
    else
        txtCostsBetrag->clear();
    lblHFaktor->setText(vb::CStr(m_context.homeFactor));
    lblHWaehrung->setText(m_context.homeCurrency);

    txtCostsBetrag->setFocus();
    if (vb::Val(txtCostsBetrag->text()) == 0)
        txtCostsBetrag->selectAll();
    m_amountBefore = txtCostsBetrag->text();
    MousePointer::Set(MousePointer::Default);
}

void frmTravelCostCosts::showReceipt()
{
    if (!m_found)
        return;
    errortrace::Skip(lcDb(), [&] {
        const QVariant amount = m_receipt.value(QStringLiteral("Betrag"));
        lblDMBetrag->setText(basTravelCost::AmountText(isEmpty(amount) ? vb::Currency() : vb::CCur(amount)));
        travelcost::ChooseByKey(cboWaehrung, m_receipt.value(QStringLiteral("LandIDWaehrung")));
        lblFFaktor->clear();
        if (const std::optional<double> f = currencyFactor())
            lblFFaktor->setText(vb::CStr(*f));
        DTPicker1->SetBoundValue(m_receipt.value(QStringLiteral("Datum")));
        const QVariant deductible = m_receipt.value(QStringLiteral("Absetzbar"));
        optCostsAbsetzbar(!isEmpty(deductible) && vb::CDbl(deductible) != 0 ? 1 : 0)->setChecked(true);
        travelcost::ChooseByKey(cboKonto, m_receipt.value(QStringLiteral("KontoID")));
        travelcost::ChooseByKey(cboAusgabenart, m_receipt.value(QStringLiteral("AusgabenartID")));
        travelcost::ChooseByKey(cboAusgabenzweck, m_receipt.value(QStringLiteral("AusgabenzweckID")));
        txtEmpfaenger->setText(m_receipt.value(QStringLiteral("Empfaenger")).toString());
        txtNotiz->setPlainText(m_receipt.value(QStringLiteral("Notizen")).toString());
    }, "show receipt");
}

std::optional<double> frmTravelCostCosts::currencyFactor() const
{
    const QString text = travelcost::CountryFactorText(m_database, travelcost::ChosenKey(cboWaehrung));
    return basTravelCost::ReadNumber(text);
}

void frmTravelCostCosts::cboWaehrung_Change()
{
    if (isEmpty(travelcost::ChosenKey(cboWaehrung)))
        return;
    const std::optional<double> factor = currencyFactor();
    lblFFaktor->setText(factor ? vb::CStr(*factor) : QString());
    if (!m_loading)
        travelcost::ShowHomeAmount(txtCostsBetrag, lblDMBetrag, factor, m_context.homeFactor, true);
}

void frmTravelCostCosts::txtCostsBetrag_LostFocus()
{
    if (m_loading)
        return;
    basTravelCost::CheckAndRefuseCurrencyTC(txtCostsBetrag, m_amountBefore);
    travelcost::ShowHomeAmount(txtCostsBetrag, lblDMBetrag, currencyFactor(), m_context.homeFactor, false);
    m_amountBefore = txtCostsBetrag->text();
}

bool frmTravelCostCosts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCostsBetrag && !m_checking) {
        if (event->type() == QEvent::FocusIn) {
            m_amountBefore = txtCostsBetrag->text();
        } else if (event->type() == QEvent::FocusOut) {
            m_checking = true;
            txtCostsBetrag_LostFocus();
            m_checking = false;
        }
    }
    return Form::eventFilter(watched, event);
}

bool frmTravelCostCosts::saveReceipt()
{
    if (!m_found)
        return true;
    return travelcost::WriteRecord(m_receipt, [&] {
        m_receipt.Edit();
        m_receipt.setValue(QStringLiteral("Betrag"), vb::CCur(lblDMBetrag->text()).toDouble());
        m_receipt.setValue(QStringLiteral("LandIDWaehrung"), travelcost::ChosenKey(cboWaehrung));
        m_receipt.setValue(QStringLiteral("Datum"), DTPicker1->Value());
        m_receipt.setValue(QStringLiteral("Absetzbar"), optCostsAbsetzbar(1)->isChecked() ? -1 : 0);
        m_receipt.setValue(QStringLiteral("KontoID"), travelcost::ChosenKey(cboKonto));
        m_receipt.setValue(QStringLiteral("AusgabenartID"), travelcost::ChosenKey(cboAusgabenart));
        m_receipt.setValue(QStringLiteral("AusgabenzweckID"), travelcost::ChosenKey(cboAusgabenzweck));
        m_receipt.setValue(QStringLiteral("Empfaenger"),
                           txtEmpfaenger->text().isEmpty() ? QVariant() : QVariant(txtEmpfaenger->text()));
        m_receipt.setValue(QStringLiteral("Notizen"),
                           txtNotiz->toPlainText().isEmpty() ? QVariant() : QVariant(txtNotiz->toPlainText()));
        m_receipt.Update();
    }, SaveFailedText());
}

void frmTravelCostCosts::checkTypedAmount()
{
    // The amount being typed counts as left before the receipt is saved.
    if (QApplication::focusWidget() != txtCostsBetrag || m_checking)
        return;
    m_checking = true;
    txtCostsBetrag_LostFocus();
    m_checking = false;
}

void frmTravelCostCosts::cmdCostsUebernehmen_Click()
{
    checkTypedAmount();
    if (!saveReceipt())
        return;
    const std::optional<qint64> key = m_context.newReceipt ? m_context.newReceipt() : std::nullopt;
    if (!key)
        return;
    m_context.kostenId = *key;
    // The new receipt starts from its own amount, not the one still in the box.
    txtCostsBetrag->clear();
    Form_Activate();
}

void frmTravelCostCosts::Form_Unload(int&)
{
    txtCostsBetrag->removeEventFilter(this);
    checkTypedAmount();
    saveReceipt();
}
