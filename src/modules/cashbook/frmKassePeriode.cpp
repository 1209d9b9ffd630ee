/*
 * Enters a series of planned payments, from a single one up to a long periodic run, and writes it
 * to the planned payments list passed in by the caller. Input switches on the accept button and
 * refreshes the total; cmdAccept_Click then has checkedSeries validate the fields, confirmSeries
 * show the last date, and InsertPlannedPayments write the rows in one transaction. Because events
 * keep running during the write, m_writing blocks accepting, leaving and re-enabling the button
 * until it ends. Rhythm and income or expense are passed on as the index of their option button,
 * so the order of the buttons matters.
 */
#include "modules/cashbook/frmKassePeriode.h"

#include "services/records/AmountInput.h"
#include "services/kit/PlacedControls.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/kit/KeyedList.h"
#include "services/kit/ModuleFormControls.h"
#include "services/dialogs/Logo.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldLimits.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// Appended by refuse() to the message for the field at fault; the leading line break separates the
// two.
const QString kRequiredPlanned = QStringLiteral("\rErforderliche Felder: \r- Empfänger\r- Betrag\r- Ausgabeart\r"
                                         "- 1. Zahlung\r- 'Wie oft?'\r- Konto");
const QString kCaption = QStringLiteral("Neue Transaktion");
// A series longer than this many further payments is refused.
constexpr int kMaxFurtherPayments = 32767;

void colour(QWidget* w, const QColor& c, QPalette::ColorRole role)
{
    // Works on a copy of the widget's own palette, so its other colours stay. The role differs by
    // widget: WindowText colours a label, Text the content of an input field.
    QPalette pal = w->palette();
    pal.setColor(role, c);
    w->setPalette(pal);
}

// The count of payments: a whole number of at least 1, else none.
std::optional<int> paymentCount(const QString& text)
{
    // At most nine digits are accepted, so the largest value, 999999999, still fits an int and
    // toInt cannot overflow. " 12 " gives 12, while "1,5", "-3" and an empty text give none.
    static const QRegularExpression whole(QStringLiteral("^\\s*(\\d{1,9})\\s*$"));
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int n = m.captured(1).toInt();
    // "0" passes the pattern and is turned away here.
    if (n < 1)
        return std::nullopt;
    return n;
}

} // namespace

// The data control belongs to the caller and is kept as a plain pointer, so it must outlive the
// dialog. The fields are built first and the handlers connected last; that way the starting values
// set in between do not count as input and the accept button stays off.
frmKassePeriode::frmKassePeriode(DataControl* datZahlungen, QWidget* parent)
    : Form(parent), m_lookups(this, "datEinnahmeArt"), m_datZahlungen(datZahlungen)
{
    setObjectName(QStringLiteral("frmKassePeriode"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(kCaption);
    setFixedSize(twips(7335), twips(4680));
    basKasse::UseDialogFont(this);
    buildEntryFrame();
    lblFormTitle = basVelunda::HiddenTitle(this, kCaption);
    imgLOGO = basVelunda::HiddenLogo(this);

    // Start as an expense: red name label and amount.
    optEinnahmeOderAusgabe[1]->setChecked(true);
    // setChecked emits no clicked signal, so the handler is called directly to set the matching
    // list, caption and colours.
    optEinnahmeOderAusgabe_Click(1);
    connectHandlers();
}

// Lays out the fields. A control inside a frame names that frame and is placed relative to it, so
// the frame's entry stands before its controls. The two type lists share the same spot, since one
// of them is shown at a time.
void frmKassePeriode::buildEntryFrame()
{
    using placed::Kind;
    const char* f = "fraNeuePeriodischeZahlung";
    const char* r = "fraRhythmus";
    placed::build(this, {
        {Kind::Frame, f, {}, "Neue einmalige oder periodische Transaktion", 120, 120, 7095,
         3855},
        {Kind::Label, "", {}, "Transaktionsart", 240, 360, 1335, 0, f},
        {Kind::Option, "optEinnahmeOderAusgabe_0", optEinnahmeOderAusgabe[0], "Einnahme", 1800, 330, 1215, 0, f},
        {Kind::Option, "optEinnahmeOderAusgabe_1", optEinnahmeOderAusgabe[1], "Ausgabe", 3120, 330, 1215, 0, f},
        {Kind::Label, "lblZahlenEmpfaenger", lblZahlenEmpfaenger, "Von / An", 240, 870, 1335, 0, f},
        {Kind::Text, "txtZahlenEmpfaenger", txtZahlenEmpfaenger, "", 1800, 840, 1935, 0, f},
        {Kind::Label, "", {}, "Betreff", 240, 1350, 1335, 0, f},
        {Kind::Text, "txtZahlenBetreff", txtZahlenBetreff, "", 1800, 1320, 1935, 0, f},
        {Kind::Label, "", {}, "Betrag", 240, 1830, 1335, 0, f},
        {Kind::Text, "txtZahlenBetrag", txtZahlenBetrag, "", 1800, 1800, 1935, 0, f},
        {Kind::Label, "", {}, "1. Zahlungstermin", 240, 2310, 1515, 0, f},
        {Kind::Date, "DTPicker1", DTPicker1, "", 1800, 2280, 1455, 0, f},
        {Kind::Button, "cmdAddNow", cmdAddNow, "Heute", 3300, 2280, 555, 315, f},
        {Kind::Label, "lblGelpanteArt", lblGelpanteArt, "Ausgabenart", 240, 2790, 1335, 0, f},
        {Kind::List, "cboPeriodischArt", cboPeriodischArt, "", 1800, 2760, 1935, 0, f},
        {Kind::List, "cboPeriodischEinArt", cboPeriodischEinArt, "", 1800, 2760, 1935, 0, f},
        {Kind::Label, "", {}, "Belegnummer", 240, 3270, 1335, 0, f},
        {Kind::Text, "txtZahlenBelegnummer", txtZahlenBelegnummer, "", 1800, 3240, 1935, 0, f},
        {Kind::Label, "", {}, "Konto", 3960, 870, 735, 0, f},
        {Kind::List, "cboPeriodischKonto", cboPeriodischKonto, "", 4800, 840, 2175, 0, f},
        {Kind::Frame, r, {}, "", 3960, 1200, 3015, 1815, f},
        {Kind::Label, "", {}, "Zahlungsrhythmus", 120, 180, 2775, 0, r},
        {Kind::Option, "optRhythmus_0", optRhythmus[0], "täglich", 120, 480, 1395, 240, r},
        {Kind::Option, "optRhythmus_1", optRhythmus[1], "wöchentlich", 120, 720, 1395, 240, r},
        {Kind::Option, "optRhythmus_2", optRhythmus[2], "monatlich", 120, 960, 1395, 240, r},
        {Kind::Option, "optRhythmus_3", optRhythmus[3], "quartalsw.", 1560, 480, 1395, 240, r},
        {Kind::Option, "optRhythmus_4", optRhythmus[4], "halbjährlich", 1560, 720, 1395, 240, r},
        {Kind::Option, "optRhythmus_5", optRhythmus[5], "jährlich", 1560, 960, 1395, 240, r},
        {Kind::Label, "", {}, "wie oft?", 120, 1350, 1335, 0, r},
        {Kind::List, "cboRhythmus", cboRhythmus, "", 1560, 1320, 735, 0, r},
        {Kind::Label, "", {}, "Gesamtsumme", 5400, 3120, 1575, 0, f, true},
        {Kind::Text, "txtSumme", txtSumme, "", 5400, 3360, 1575, 0, f},
        // The two buttons centred on the dialog, 200 twips apart.
        {Kind::Button, "cmdExit_0", cmdExit, "Zurück", 1492, 4200, 2175},
        {Kind::Button, "cmdAccept", cmdAccept, "Übernehmen", 3767, 4200, 2175},
    });
    // Matches the start as an expense; optEinnahmeOderAusgabe_Click swaps the two lists from then
    // on.
    cboPeriodischEinArt->hide();
    optRhythmus[0]->setChecked(true);
    // The entries below are suggestions: other counts can be typed, so the text is checked by
    // paymentCount() before it is used.
    cboRhythmus->setEditable(true);
    for (const char* n : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "24", "30", "36", "365"})
        cboRhythmus->AddItem(QString::fromLatin1(n));
    cboRhythmus->setText(QStringLiteral("1"));
    // Stays off until the first input. cmdExit_Click also reads this state to tell whether there
    // is something to lose.
    cmdAccept->setEnabled(false);
}

void frmKassePeriode::connectHandlers()
{
    for (int i = 0; i < 2; ++i)
        connect(optEinnahmeOderAusgabe[i], &QRadioButton::clicked, this,
                [this, i] { optEinnahmeOderAusgabe_Click(i); });
    // What the total depends on: the amount, the rhythm and the count.
    const auto changed = [this] {
        enableAccept();
        UpdateTotalSum();
    };
    for (QRadioButton* rhythm : optRhythmus)
        connect(rhythm, &QRadioButton::clicked, this, changed);
    // These texts do not enter into the total, so a change here just switches on the accept
    // button.
    for (QLineEdit* e : {txtZahlenEmpfaenger, txtZahlenBetreff, txtZahlenBelegnummer}) {
        amountinput::ApplyTextKeys(e);
        connect(e, &QLineEdit::textChanged, this, [this] { enableAccept(); });
    }
    amountinput::ApplyAmountKeys(txtZahlenBetrag);
    amountinput::AttachChecks(txtZahlenBetrag);
    connect(txtZahlenBetrag, &QLineEdit::textChanged, this, changed);
    // Characters 44 to 57 cover the digits but also comma, minus, point and slash, and 8 is the
    // backspace. The key rule alone therefore does not ensure a whole number; paymentCount() does.
    KeyRules::apply(cboRhythmus, {KeyRule::DropEnter, KeyRule::Chars{44, 57, {8}}});
    // Connected to both signals, so that a typed count and one picked from the list refresh the
    // total. Running the handler twice does no harm.
    connect(cboRhythmus, &ComboBox::Change, this, changed);
    connect(cboRhythmus, &QComboBox::textActivated, this, changed);
    connect(cmdAddNow, &QPushButton::clicked, this, [this] { DTPicker1->setValue(QDate::currentDate()); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    SetCloseButton(cmdExit);
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });

    formcontrols::focusOrder({txtZahlenEmpfaenger, txtZahlenBetreff, txtZahlenBetrag, cmdAddNow, txtZahlenBelegnummer,
                        txtSumme, cmdExit, cmdAccept, cboPeriodischKonto, cboPeriodischArt, DTPicker1,
                        cboPeriodischEinArt, optEinnahmeOderAusgabe[0], optEinnahmeOderAusgabe[1], optRhythmus[0],
                        optRhythmus[1], optRhythmus[2], optRhythmus[3], optRhythmus[4], optRhythmus[5], cboRhythmus});
}

// A new dialog is made for each call, so no input is carried over from an earlier series.
void frmKassePeriode::Open(DataControl* datZahlungen, QWidget* opener)
{
    Dialogs::ShowModal(new frmKassePeriode(datZahlungen), opener);
}

// Gives the date of payment k, counted from 0, where k = 0 is the first date itself. It is
// reckoned from the first date and not from the previous payment, so month ends do not drift:
// monthly from 31 January gives 28 or 29 February and then 31 March again, where stepping on from
// February would stay at the 28th or 29th. The case numbers are the indexes of optRhythmus.
QDate frmKassePeriode::PaymentDate(const QDate& first, int rhythm, int k)
{
    QDate d;
    switch (rhythm) {
    case 0: d = first.addDays(k); break;
    case 1: d = first.addDays(qint64(k) * 7); break;
    case 2: d = first.addMonths(k); break;
    // A quarter counts as three months and a half-year as six, so payment 3 of a quarterly series
    // falls nine months after the first.
    case 3: d = first.addMonths(3 * k); break;
    case 4: d = first.addMonths(6 * k); break;
    default: d = first.addYears(k); break;
    }
    // A date past the year 9999 comes back as an invalid QDate, which confirmSeries tests for
    // before a row is written.
    return (d.isValid() && d.year() <= 9999) ? d : QDate();
}

void frmKassePeriode::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    basVelunda::SetLogoPicture(imgLOGO);
    // Loads the account and type lookups that Form_Activate puts into the lists.
    m_lookups.load();
    // Each box takes no more than its field of the planned payment holds.
    errortrace::Skip(lcUi(), [&] {
        fieldlimits::Apply(db::OpenDatabase(basConstants::gsDBPath), QStringLiteral("tblZahlungenGeplant"),
                           {{txtZahlenEmpfaenger, QStringLiteral("Empfaenger")}, {txtZahlenBetreff, QStringLiteral("Betreff")},
                            {txtZahlenBelegnummer, QStringLiteral("BelegNummer")}});
    }, "planned payment text limits");
}

void frmKassePeriode::Form_Activate()
{
    DoEvents(this);
    // Today is the starting value for the first payment; the user can pick another date.
    DTPicker1->setValue(QDate::currentDate());
    // The income/expense switch decides which type list shows.
    m_lookups.fill(cboPeriodischArt, cboPeriodischEinArt, cboPeriodischKonto, false);
    txtZahlenEmpfaenger->setFocus();
    MousePointer::Set(MousePointer::Default);
}

bool frmKassePeriode::isIncome() const
{
    return optEinnahmeOderAusgabe[0]->isChecked();
}

// Returns the index in the form PaymentDate expects, from 0 for daily to 5 for yearly. Should no
// button be checked, the series counts as daily.
int frmKassePeriode::rhythm() const
{
    for (int i = 0; i < 6; ++i) {
        if (optRhythmus[i]->isChecked())
            return i;
    }
    return 0;
}

// Switches the form between the two kinds: the type list, its caption, and blue for income or red
// for an expense. A choice in the list being hidden is not cleared, but checkedSeries reads the
// list of the current kind.
void frmKassePeriode::optEinnahmeOderAusgabe_Click(int index)
{
    const bool income = index == 0;
    cboPeriodischEinArt->setVisible(income);
    cboPeriodischArt->setVisible(!income);
    lblGelpanteArt->setText(income ? QStringLiteral("Einnahmenart") : QStringLiteral("Ausgabenart"));
    const QColor c = income ? QColor(0, 0, 255) : QColor(255, 0, 0);
    colour(lblZahlenEmpfaenger, c, QPalette::WindowText);
    colour(txtZahlenBetrag, c, QPalette::Text);
}

void frmKassePeriode::enableAccept()
{
    // Events are processed between the rows of a series, so a field may still report a change
    // then; it must not bring the button back before the write has ended.
    if (!m_writing)
        cmdAccept->setEnabled(true);
}

// The total is the amount times the count; the rhythm moves the dates and not the sum. An amount
// of 49,90 with a count of 12 shows 598,80.
void frmKassePeriode::UpdateTotalSum()
{
    const std::optional<vb::Currency> amount = amountinput::Parse(txtZahlenBetrag->text());
    const std::optional<int> count = paymentCount(cboRhythmus->Text());
    if (!amount || !count)
        return;   // the total keeps its previous text
    // Multiplied as Currency and turned into a double just for the formatting, so the cents are
    // not exposed to floating-point rounding.
    txtSumme->setText(vb::Format((*amount * *count).toDouble(), QStringLiteral("Currency")));
}

// Returns nullopt so that a check in checkedSeries can report its message and leave in a single
// return statement. The focus moves to the field at fault if it is visible.
std::nullopt_t frmKassePeriode::refuse(const QString& message, QWidget* focus)
{
    Dialogs::MsgBox(message + kRequiredPlanned, Msg::Exclamation);
    if (focus && focus->isVisible())
        focus->setFocus();
    return std::nullopt;
}

// Checks the fields one after another and stops at the first fault, so the user sees one message
// at a time. The result holds the parsed amount, the count, the type key and the kind, so that
// later steps need not parse them again.
std::optional<frmKassePeriode::Series> frmKassePeriode::checkedSeries()
{
    if (cboPeriodischKonto->Text().isEmpty())
        return refuse(QStringLiteral("Bitte bestimmen Sie zuerst das Konto!"), cboPeriodischKonto);
    if (txtZahlenEmpfaenger->text().isEmpty())
        return refuse(QStringLiteral("Kein gültiger Empfänger."), txtZahlenEmpfaenger);
    const std::optional<vb::Currency> amount = amountinput::Parse(txtZahlenBetrag->text());
    if (!amount)
        return refuse(QStringLiteral("Kein gültiger Betrag."), txtZahlenBetrag);
    // Income or expense decides the sign; a typed minus would flip it.
    if (amount->raw() < 0)
        return refuse(QStringLiteral("Bitte geben Sie den Betrag ohne Minuszeichen ein: Einnahme oder Ausgabe "
                                     "bestimmt das Vorzeichen."),
                      txtZahlenBetrag);
    if (!DTPicker1->Value().isValid())
        return refuse(QStringLiteral("Kein gültiges Dateum."), DTPicker1);
    const std::optional<int> count = paymentCount(cboRhythmus->Text());
    // The limit applies to the payments after the first, so a count of 32768 passes and 32769 is
    // refused.
    if (!count || *count - 1 > kMaxFurtherPayments)
        return refuse(QStringLiteral("Keinen gültigen Zahlungsrhythmus eingegeben."), cboRhythmus);
    // The type of the kind chosen: an expense never goes out with an income type.
    const bool income = isIncome();
    // The key list has to be the one filled together with its combo box, as the selected entry is
    // translated into a key through it. A negative result means that no listed type is selected.
    const int typeKey = income ? keyedlist::SelectedKey(cboPeriodischEinArt, m_lookups.aEinnahmenartID)
                               : keyedlist::SelectedKey(cboPeriodischArt, m_lookups.aAusgabenartID);
    if (typeKey < 0)
        return refuse(income ? QStringLiteral("Keine gültige Einnahmeart eingegeben.")
                             : QStringLiteral("Keine gültige Ausgabeart eingegeben."),
                      income ? static_cast<QWidget*>(cboPeriodischEinArt) : static_cast<QWidget*>(cboPeriodischArt));
    return Series{*amount, *count, typeKey, income};
}

// Shows the number of payments and the last date before anything is written. A false result leaves
// the dialog open with its input, whether the dates run too far or the user declines.
bool frmKassePeriode::confirmSeries(const Series& series)
{
    // The first payment has index 0, so the last one has count - 1: twelve monthly payments from
    // 15 January end on 15 December. Dates rise with the index, so if the last one is valid the
    // earlier ones are too.
    const QDate last = PaymentDate(DTPicker1->Value().toDate(), rhythm(), series.count - 1);
    if (!last.isValid()) {
        Dialogs::MsgBox(QStringLiteral("Die letzte Zahlung fiele nach dem 31.12.9999. Bitte wählen Sie weniger "
                                       "Zahlungen."),
                        Msg::Exclamation);
        cboRhythmus->setFocus();
        return false;
    }
    const QString question = QStringLiteral("Bitte bestätigen Sie: \rEs werden  ") + QString::number(series.count)
                             + QStringLiteral(" neue geplante Zahlungen angelegt.\rTermin der letzten Zahlung: ")
                             + vb::Format(last, QStringLiteral("Short Date"));
    if (Dialogs::MsgBox(question, Msg::Question | Msg::OKCancel, basVelunda::MainCaption()) != Msg::OK) {
        Dialogs::MsgBox(QStringLiteral("Es werden keine neuen geplanten Zahlungen angelegt"), Msg::Information,
                        basVelunda::MainCaption());
        return false;
    }
    return true;
}

// Runs the steps in a fixed order: check, confirm, lock, write, unlock. Nothing is locked before
// the user has agreed, so a refusal up to that point needs no cleaning up.
void frmKassePeriode::cmdAccept_Click()
{
    if (m_writing)
        return;
    const std::optional<Series> series = checkedSeries();
    if (!series || !confirmSeries(*series))
        return;
    // The buttons stay dead while the series is written, so a second click
    // cannot write it again.
    m_writing = true;
    cmdAccept->setEnabled(false);
    cmdExit->setEnabled(false);
    // 0 stands for income and 1 for an expense. InsertPlannedPayments derives both the sign and
    // the type column from it.
    const qint16 belegTyp = series->income ? 0 : 1;
    const QDate start = DTPicker1->Value().toDate();
    // Declared outside the block so that the result outlives the FormWork object, which has to be
    // gone before Unload can close the window.
    std::optional<AppError> refused;
    {
        // The rows are written with the window's events running: the window
        // cannot be closed until the series is in.
        const FormWork writing(this);
        refused = InsertPlannedPayments(start, rhythm(), series->count, belegTyp, series->amount, series->typeKey);
    }
    // Unlocked after success and failure alike, so the message below appears over a dialog that
    // can be used again.
    m_writing = false;
    cmdAccept->setEnabled(true);
    cmdExit->setEnabled(true);
    if (refused) {
        // The dialog stays with its input for another try.
        Dialogs::MsgBox(QStringLiteral("Die geplanten Zahlungen konnten nicht angelegt werden:\r") + refused->text()
                            + QStringLiteral("\r\rEs wurde keine der %1 Zahlungen angelegt.").arg(series->count),
                        Msg::Exclamation, kCaption);
        return;
    }
    // Closes directly and not through cmdExit_Click, which would ask whether to cancel, as the
    // accept button is enabled again here.
    Unload();
}

// Writes count rows through the recordset of the planned list. Returns none when they are in, or
// the database's error once the whole series has been taken back.
std::optional<AppError> frmKassePeriode::InsertPlannedPayments(const QDate& start, int rhythmIndex, int count,
                                                               qint16 belegTyp, vb::Currency amount, int typeKey)
{
    if (!m_datZahlungen)
        return std::nullopt;
    // Puts the controls bound to the planned list back to the stored record first, so that a
    // half-typed change there does not get mixed up with the new rows.
    errortrace::Skip(lcUi(), [&] { m_datZahlungen->UpdateControls(); }, "planned list before writing");
    // All rows of the series or none: a row the database refuses takes
    // back the ones written before it.
    try {
        db::Recordset rs = m_datZahlungen->Recordset();
        // Lives inside the try block: if an exception leaves the block before commit() is reached,
        // the transaction ends uncommitted and its rows are undone.
        db::Transaction series(m_datZahlungen->Database());
        const basKasse::Lookups& l = m_lookups;
        for (int k = 0; k < count; ++k) {
            // Keeps the window painting during a long series. Clicks and keys can arrive here too,
            // which is why m_writing and the disabled buttons are needed.
            QCoreApplication::processEvents();
            rs.AddNew();
            try {
                rs.setValue(QStringLiteral("Empfaenger"), txtZahlenEmpfaenger->text());
                rs.setValue(QStringLiteral("Betreff"), txtZahlenBetreff->text());
                // The loop starts at 0, so the first row gets the start date itself.
                rs.setValue(QStringLiteral("Zahlungstermin"), PaymentDate(start, rhythmIndex, k));
                rs.setValue(QStringLiteral("BelegNummer"), txtZahlenBelegnummer->text());
                rs.setValue(QStringLiteral("KontoID"), keyedlist::SelectedKey(cboPeriodischKonto, l.aKontoID));
                // checkedSeries has turned away negative amounts, so the sign depends on the kind
                // of payment alone.
                rs.setValue(QStringLiteral("Betrag"), basKasse::SignedAmount(belegTyp, amount).toDouble());
                rs.setValue(QStringLiteral("BelegTyp"), belegTyp);
                // Fills the type column that fits the kind; the other one is not set, so a row
                // does not carry two types.
                rs.setValue(belegTyp == 0 ? QStringLiteral("EinnahmenartID") : QStringLiteral("AusgabenartID"),
                            typeKey);
                rs.Update();
            } catch (...) {
                // Drops the half-filled new record before the error travels on, so that none is
                // pending when the list is read again. The rethrow is needed for the outer handler
                // to report the error.
                rs.CancelUpdate();
                throw;
            }
        }
        // Reached after the last row has been stored; up to here the series can still be undone as
        // a whole.
        series.commit();
    } catch (const AppError& e) {
        errortrace::Record(lcUi(), e.number(), e.description(), "planned payments");
        // The list drops the rows that were taken back.
        errortrace::Skip(lcUi(), [&] { m_datZahlungen->Requery(); }, "planned list after the refused series");
        return e;
    }
    return std::nullopt;
}

// Asks before closing if the accept button is on, which means that something has been entered. An
// untouched dialog closes without a question, and while a series is being written the call does
// nothing.
void frmKassePeriode::cmdExit_Click()
{
    if (m_writing)
        return;
    if (cmdAccept->isEnabled()
        && Dialogs::MsgBox(QStringLiteral("Wollen Sie wirklich abbrechen ?"), Msg::Question | Msg::YesNo, kCaption)
               != Msg::Yes)
        return;
    Unload();
}
