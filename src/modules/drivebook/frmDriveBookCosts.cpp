#include "modules/drivebook/frmDriveBookCosts.h"

#include "modules/travelcost/TravelControls.h"
#include "modules/travelcost/basTravelCost.h"

#include "services/basConstants.h"
#include "services/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QApplication>
#include <QCheckBox>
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

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

frmDriveBookCosts::frmDriveBookCosts(Context context, QWidget* parent)
    : Form(parent)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("frmDriveBookCosts"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(Caption());
    setFixedSize(twips(5085), twips(5430));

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
    txtDatum = Box(this, QStringLiteral("txtDatum"), 120, 1380, 1800);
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

    Label(this, QStringLiteral("Kraftstoffmenge"), 120, 3120, 2340);
    Text1 = Box(this, QStringLiteral("Text1"), 120, 3360, 2340);
    Text1->setMaxLength(50);
    Label(this, QStringLiteral("Ölmenge"), 2580, 3120, 2340);
    Text2 = Box(this, QStringLiteral("Text2"), 2580, 3360, 2340);
    Text2->setMaxLength(50);
    Label(this, QStringLiteral("Empfänger"), 120, 3780, 3180);
    txtEmpfaenger = Box(this, QStringLiteral("txtEmpfaenger"), 120, 4020, 3180);
    txtEmpfaenger->setMaxLength(50);
    chkKfzAusgabe = new QCheckBox(QStringLiteral("KFZ-Ausgabe"), this);
    chkKfzAusgabe->setObjectName(QStringLiteral("chkKfzAusgabe"));
    chkKfzAusgabe->setGeometry(twips(3420), twips(4040), twips(1500), twips(270));

    Label(this, QStringLiteral("Notiz"), 120, 4440, 1800);
    txtNotiz = new QPlainTextEdit(this);
    txtNotiz->setObjectName(QStringLiteral("txtNotiz"));
    txtNotiz->setGeometry(twips(120), twips(4680), twips(3180), twips(660));
    txtNotiz->setTabChangesFocus(true);

    cmdCostsUebernehmen = new QPushButton(QStringLiteral("Neuer Beleg"), this);
    cmdCostsUebernehmen->setObjectName(QStringLiteral("cmdCostsUebernehmen"));
    cmdCostsUebernehmen->setGeometry(twips(3420), twips(4440), twips(1500), twips(375));
    cmdCostsZurueck = new QPushButton(QStringLiteral("Zurück"), this);
    cmdCostsZurueck->setObjectName(QStringLiteral("cmdCostsZurueck"));
    cmdCostsZurueck->setGeometry(twips(3420), twips(4920), twips(1500), twips(375));

    QWidget* order[] = {txtCostsBetrag, cboWaehrung, txtDatum, yes, no, cboKonto, cboAusgabenart, cboAusgabenzweck,
                        Text1, Text2, chkKfzAusgabe, txtEmpfaenger, txtNotiz, cmdCostsUebernehmen, cmdCostsZurueck};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Only amount and date characters pass; Enter is dropped.
    KeyRules::apply(txtCostsBetrag, {KeyRule::Chars{44, 57, {8}}});
    KeyRules::apply(txtDatum, {KeyRule::Chars{44, 57, {8}}});
    txtCostsBetrag->installEventFilter(this);
    txtDatum->installEventFilter(this);
    connect(cboWaehrung, &ComboBox::Click, this, [this] { cboWaehrung_Change(); });
    connect(cmdCostsUebernehmen, &QPushButton::clicked, this, [this] { cmdCostsUebernehmen_Click(); });
    connect(cmdCostsZurueck, &QPushButton::clicked, this, [this] { Unload(); });
}

QString frmDriveBookCosts::Caption()
{
    return QStringLiteral("Fahrtenbuch  -  Kosten erfassen / anzeigen");
}

QString frmDriveBookCosts::NoHomeCurrencyText()
{
    return QStringLiteral("Es wurde noch keine Heimwährung festgelegt\r\n(-> 'Sonstiges' -> 'Währungsumrechnung')");
}

QString frmDriveBookCosts::SaveFailedText()
{
    return QStringLiteral("Der Beleg konnte nicht gespeichert werden.");
}

void frmDriveBookCosts::ShowFor(Context context, QWidget* opener)
{
    QPointer<frmDriveBookCosts> form = new frmDriveBookCosts(std::move(context));
    Dialogs::ShowModal(form.data(), opener);
}

void frmDriveBookCosts::Form_Load()
{
    m_loading = true;
    errortrace::Skip(lcUi(), [&] { basVelunda::CenterFormOnScreen(*this); }, "placement");
    QCoreApplication::processEvents();
    errortrace::Skip(lcDb(), [&] { m_database = db::OpenDatabase(basConstants::gsDBPath); }, "open database");
    travelcost::FillReceiptLists(m_database, cboWaehrung, cboKonto, cboAusgabenart, cboAusgabenzweck);
}

void frmDriveBookCosts::Form_Activate()
{
    QCoreApplication::processEvents();
    m_loading = true;
    m_found = false;
    errortrace::Skip(lcDb(), [&] {
        m_receipt = m_database.OpenRecordset(QStringLiteral("qryDriveBookCosts"), db::dbOpenDynaset);
        m_receipt.FindFirst(
            QStringLiteral("KostenID = %1 and FahrtID = %2").arg(m_context.kostenId).arg(m_context.fahrtId));
        m_found = !m_receipt.NoMatch();
    }, "find receipt");
    showReceipt();
    MousePointer::Set(MousePointer::Default);
    m_loading = false;

    if (m_context.homeCurrency.trimmed().isEmpty() || m_context.homeFactor == 0)
        Dialogs::MsgBox(NoHomeCurrencyText(), Msg::Information, basVelunda::MainCaption());

    // The stored home amount in the receipt's currency; without usable
    // factors the box shows 0 and the home amount stays as stored.
    const std::optional<vb::Currency> paid =
        travelcost::PaidAmount(lblDMBetrag, currencyFactor(), m_context.homeFactor);
    txtCostsBetrag->setText(basTravelCost::AmountText(paid.value_or(vb::Currency())));
    lblHFaktor->setText(vb::CStr(m_context.homeFactor));
    lblHWaehrung->setText(m_context.homeCurrency);

    txtCostsBetrag->setFocus();
    if (vb::Val(txtCostsBetrag->text()) == 0)
        txtCostsBetrag->selectAll();
    m_amountBefore = txtCostsBetrag->text();
    MousePointer::Set(MousePointer::Default);
}

void frmDriveBookCosts::showReceipt()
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
        m_storedDate = m_receipt.value(QStringLiteral("Datum"));
        if (isEmpty(m_storedDate))
            txtDatum->clear();
        else if (vb::IsDate(m_storedDate))
            txtDatum->setText(vb::Format(vb::CDate(m_storedDate).date(), QStringLiteral("Short Date")));
        else
            txtDatum->setText(m_storedDate.toString());
        const QVariant deductible = m_receipt.value(QStringLiteral("Absetzbar"));
        optCostsAbsetzbar(!isEmpty(deductible) && vb::CDbl(deductible) != 0 ? 1 : 0)->setChecked(true);
        travelcost::ChooseByKey(cboKonto, m_receipt.value(QStringLiteral("KontoID")));
        travelcost::ChooseByKey(cboAusgabenart, m_receipt.value(QStringLiteral("AusgabenartID")));
        travelcost::ChooseByKey(cboAusgabenzweck, m_receipt.value(QStringLiteral("AusgabenzweckID")));
        Text1->setText(m_receipt.value(QStringLiteral("Kraftstoffmenge")).toString());
        Text2->setText(m_receipt.value(QStringLiteral("Oelmenge")).toString());
        const QVariant vehicle = m_receipt.value(QStringLiteral("KfzAusgabe"));
        chkKfzAusgabe->setChecked(!isEmpty(vehicle) && vb::CDbl(vehicle) != 0);
        txtEmpfaenger->setText(m_receipt.value(QStringLiteral("Empfaenger")).toString());
        txtNotiz->setPlainText(m_receipt.value(QStringLiteral("Notizen")).toString());
    }, "show receipt");
}

std::optional<double> frmDriveBookCosts::currencyFactor() const
{
    const QString text = travelcost::CountryFactorText(m_database, travelcost::ChosenKey(cboWaehrung));
    return basTravelCost::ReadNumber(text);
}

void frmDriveBookCosts::cboWaehrung_Change()
{
    if (isEmpty(travelcost::ChosenKey(cboWaehrung)))
        return;
    const std::optional<double> factor = currencyFactor();
    lblFFaktor->setText(factor ? vb::CStr(*factor) : QString());
    if (!m_loading)
        travelcost::ShowHomeAmount(txtCostsBetrag, lblDMBetrag, factor, m_context.homeFactor, true);
}

void frmDriveBookCosts::txtCostsBetrag_LostFocus()
{
    if (m_loading)
        return;
    // A refused text gets the box's own previous text back, never a value
    // another box left behind, so nothing else is saved as the amount.
    if (!basTravelCost::CheckAndRefuseCurrencyTC(txtCostsBetrag, m_amountBefore))
        return;
    travelcost::ShowHomeAmount(txtCostsBetrag, lblDMBetrag, currencyFactor(), m_context.homeFactor, false);
    m_amountBefore = txtCostsBetrag->text();
}

void frmDriveBookCosts::txtDatum_LostFocus()
{
    basVelunda::CheckDateInput(txtDatum);
    basConstants::gsOldValue.clear();
}

bool frmDriveBookCosts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCostsBetrag && !m_checking) {
        if (event->type() == QEvent::FocusIn) {
            m_amountBefore = txtCostsBetrag->text();
        } else if (event->type() == QEvent::FocusOut) {
            m_checking = true;
            txtCostsBetrag_LostFocus();
            m_checking = false;
        }
    } else if (watched == txtDatum && !m_checking) {
        if (event->type() == QEvent::FocusIn) {
            basConstants::gsOldValue = txtDatum->text();
            txtDatum->selectAll();
        } else if (event->type() == QEvent::FocusOut) {
            m_checking = true;
            txtDatum_LostFocus();
            m_checking = false;
        }
    }
    return Form::eventFilter(watched, event);
}

QVariant frmDriveBookCosts::typedDate() const
{
    const QString text = txtDatum->text().trimmed();
    if (text.isEmpty())
        return {};
    if (vb::IsDate(text))
        return vb::CDate(text).date();
    // A text that is no date was refused when typed; the stored date stays.
    return m_storedDate;
}

bool frmDriveBookCosts::saveReceipt()
{
    if (!m_found)
        return true;
    return travelcost::WriteRecord(m_receipt, [&] {
        m_receipt.Edit();
        m_receipt.setValue(QStringLiteral("Betrag"), vb::CCur(lblDMBetrag->text()).toDouble());
        m_receipt.setValue(QStringLiteral("LandIDWaehrung"), travelcost::ChosenKey(cboWaehrung));
        m_receipt.setValue(QStringLiteral("Datum"), typedDate());
        m_receipt.setValue(QStringLiteral("Absetzbar"), optCostsAbsetzbar(1)->isChecked() ? 1 : 0);
        m_receipt.setValue(QStringLiteral("KontoID"), travelcost::ChosenKey(cboKonto));
        m_receipt.setValue(QStringLiteral("AusgabenartID"), travelcost::ChosenKey(cboAusgabenart));
        m_receipt.setValue(QStringLiteral("AusgabenzweckID"), travelcost::ChosenKey(cboAusgabenzweck));
        m_receipt.setValue(QStringLiteral("Kraftstoffmenge"), textOrNull(Text1->text()));
        m_receipt.setValue(QStringLiteral("Oelmenge"), textOrNull(Text2->text()));
        m_receipt.setValue(QStringLiteral("KfzAusgabe"), chkKfzAusgabe->isChecked() ? 1 : 0);
        m_receipt.setValue(QStringLiteral("Empfaenger"), textOrNull(txtEmpfaenger->text()));
        m_receipt.setValue(QStringLiteral("Notizen"), textOrNull(txtNotiz->toPlainText()));
        m_receipt.Update();
    }, SaveFailedText());
}

void frmDriveBookCosts::checkTypedAmount()
{
    // The amount being typed counts as left before the receipt is saved.
    if (QApplication::focusWidget() != txtCostsBetrag || m_checking)
        return;
    m_checking = true;
    txtCostsBetrag_LostFocus();
    m_checking = false;
}

void frmDriveBookCosts::cmdCostsUebernehmen_Click()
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

void frmDriveBookCosts::Form_Unload(int&)
{
    txtCostsBetrag->removeEventFilter(this);
    txtDatum->removeEventFilter(this);
    checkTypedAmount();
    saveReceipt();
}
