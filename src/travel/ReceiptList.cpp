/*
 * Builds the receipt part of a travel form's cost page and carries out what its buttons ask. The
 * free functions make the columns, buttons and allowance boxes; ReceiptList works on the two data
 * controls of its Setup, the records and the shown record's receipts. A click first passes the
 * form's guard, then picks or adds a receipt, hands it on and has the display refreshed. Reading,
 * moving and deleting receipts runs inside ResumeNext, so a step that fails does not stop those
 * after it.
 */
#include "travel/ReceiptList.h"

#include "services/records/AmountInput.h"
#include "services/kit/AmountBox.h"
#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"
#include "services/records/ShownRecord.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/vb/Vb.h"

#include <QByteArray>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QPushButton>

namespace travelcost {

using basTravelCost::BookReceipt;
using basTravelCost::TripTotals;
using basVelunda::ResumeNext;

namespace {

// The editor's keys are built from the tag once and kept for the program's run.
const char* kept(const QString& text)
{
    // Entries are not removed, so the pointer stays valid: a growing set moves the QByteArray
    // handles, while the bytes they own stay where they are.
    static QSet<QByteArray> texts;
    return texts.insert(text.toUtf8())->constData();
}

} // namespace

QList<standardpages::LookupTable> ReceiptTables(const char* tag)
{
    const QString t = QString::fromLatin1(tag);
    // With the tag "RK" the accounts entry becomes "tblKonten Konto RK".
    return {{"Währungen", kept(QStringLiteral("qryLaenderAttribute_Waehrung Land %1 Waehrung Land").arg(t))},
            {"Konten", kept(QStringLiteral("tblKonten Konto %1").arg(t))},
            {"Ausgabenarten", kept(QStringLiteral("tblAusgabenart Ausgabenart %1").arg(t))},
            {"Ausgabenzwecke", kept(QStringLiteral("tblAusgabenzweck Ausgabenzweck %1").arg(t))},
            {"Länder", kept(QStringLiteral("qryLaenderAttribute_Laender Land %1").arg(t))}};
}

standardpages::LookupTable ConversionTable(const char* tag)
{
    return {"Währungsumrechnung",
            kept(QStringLiteral("qryLaenderAttribute_WaehrungFaktor Waehrung %1 Faktor Währung").arg(QLatin1String(tag)))};
}

void AddReceiptColumns(DBGrid* grid, const std::array<int, 4>& widths)
{
    // Each pair is caption, then field. The formats below address columns 2 and 3 by number, so a
    // new order here has to be followed there and in the callers' widths.
    const char* const columns[4][2] = {{"Datum", "Datum"}, {"Ausgabenart", "Ausgabenart"}, {"Betrag", "Betrag"},
                                       {"Gebucht", "Gebucht"}};
    for (int i = 0; i < 4; ++i) {
        DBGridColumn& column = grid->Columns().Add(i);
        column.setCaption(QString::fromLatin1(columns[i][0]));
        column.setDataField(QString::fromLatin1(columns[i][1]));
        column.setWidth(widths[i]);
    }
    // Receipts come in many currencies: an amount with its thousands, no symbol.
    grid->Columns()[2].setNumberFormat(QStringLiteral("#,##0.00"));
    grid->Columns()[2].setAlignment(RecordsetModel::AlignRight);
    grid->Columns()[3].setNumberFormat(QStringLiteral("Yes/No"));
    grid->setAllowUpdate(false);
}

std::array<QPushButton*, 5> ReceiptButtons()
{
    using formcontrols::button;
    // wire pairs these buttons with its handlers by position, so both lists must keep the same
    // order.
    return {button(QStringLiteral("cmdKostenNeu"), "Neu"), button(QStringLiteral("cmdKostenLoeschen"), "Löschen"),
            button(QStringLiteral("cmdKostenBeleg"), "Beleg"), button(QStringLiteral("cmdKostenSummen"), "Summen"),
            button(QStringLiteral("cmdKostenBuchen"), "Buchen")};
}

void PlaceAllowances(QGridLayout* grid, const Allowances& allowances, int row, const QList<Allowance>& order)
{
    // Allowances missing from order are not placed: {Mileage, Advance} from row 3 fills rows 3 and
    // 4.
    for (Allowance allowance : order) {
        switch (allowance) {
        case Allowance::PerDiem:
            grid->addWidget(formcontrols::caption("Verpflegungspauschale"), row, 0, 1, 2);
            grid->addWidget(allowances.perDiem, row, 2);
            grid->addWidget(allowances.choosePerDiem, row, 3);
            break;
        case Allowance::Mileage:
            grid->addWidget(formcontrols::caption("Kilometergeldpauschale"), row, 0, 1, 2);
            grid->addWidget(allowances.mileage, row, 2, 1, 2);
            break;
        case Allowance::Overnight:
            grid->addWidget(formcontrols::caption("Übernachtungspauschale"), row, 0, 1, 2);
            grid->addWidget(allowances.overnight, row, 2, 1, 2);
            break;
        case Allowance::Advance:
            grid->addWidget(formcontrols::caption("Erhaltener Vorschuß"), row, 0, 1, 2);
            grid->addWidget(allowances.advance, row, 2);
            break;
        }
        ++row;
    }
}

Allowances BuildAllowances(DataControl* record, DataControl* mileageRows, DataControl* overnightRows,
                           const QList<KeyRule::Rule>& advanceKeys)
{
    auto amount = [](const char* name) {
        auto* box = formcontrols::named(new AmountBox, QString::fromLatin1(name));
        box->setDisplayFormat(basConstants::gsAmountFormat);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    Allowances a;
    a.advance = amount("txtKostenVorschuss");
    a.perDiem = amount("txtVerpflegungsPausch");
    a.perDiem->setEnabled(false);
    a.choosePerDiem = formcontrols::button(QStringLiteral("cmdKostenVerpflegungsPausch"), "Verpflegungspauschale");
    a.mileage = formcontrols::lookupCombo(QStringLiteral("cboKostenKmGeldPausch"), mileageRows, "KmGeldPausch",
                                          "KmGeldPauschID");
    a.overnight = formcontrols::lookupCombo(QStringLiteral("cboKostenUebernachtPausch"), overnightRows,
                                            "UebernachtPausch", "UebernachtPauschID");
    for (DBCombo* allowance : {a.mileage, a.overnight})
        allowance->setListFormat(basConstants::gsAmountFormat);
    record->bind({{a.advance, "Vorschuss"}, {a.perDiem, "VerpflegungsPausch"}, {a.mileage, "KmGeldPauschID"},
                  {a.overnight, "UebernachtPauschID"}});

    AmountBox* advance = a.advance;
    KeyRules::apply(advance, advanceKeys);
    formcontrols::onFocus(advance, [advance] { amountinput::textOnEntry = advance->text(); });
    // Return and the later loss of focus can both end the same edit. The modified flag is
    // therefore cleared before the check, so a second signal finds nothing to do.
    QObject::connect(advance, &QLineEdit::editingFinished, advance, [advance] {
        if (!advance->isModified())
            return;
        advance->setModified(false);
        basTravelCost::CheckAndRefuseCurrencyTC(advance);
        amountinput::textOnEntry.clear();
    });
    return a;
}

// The connections last as long as the buttons and hold this, so the ReceiptList has to outlive the
// buttons and must not be moved once wired.
void ReceiptList::wire(const std::array<QPushButton*, 5>& buttons)
{
    void (ReceiptList::*handlers[5])() = {&ReceiptList::addClicked, &ReceiptList::deleteClicked,
                                          &ReceiptList::openClicked, &ReceiptList::totalsClicked,
                                          &ReceiptList::bookClicked};
    for (int i = 0; i < 5; ++i)
        QObject::connect(buttons[i], &QPushButton::clicked, buttons[i], [this, handler = handlers[i]] {
            (this->*handler)();
        });
}

// A record being added leaves buttons and receipts as they are. rows starts at 0, so a missing
// recordset or a failed count is treated like an empty one: the receipts are cleared, and none of
// an earlier record stay in the grid.
bool ReceiptList::followRecord(ModuleFormBase&, const basVelunda::RecordMedia& voice)
{
    if (m_setup.record->EditMode() == db::dbEditAdd)
        return false;
    qint64 rows = 0;
    ResumeNext([&] {
        const db::Recordset rs = m_setup.record->Recordset();
        rows = rs ? rs.RecordCount() : 0;
    });
    if (rows <= 0) {
        basVelunda::EnableSoundButtons(voice);
        ResumeNext([&] { m_setup.receipts->setRecordset(db::Recordset()); });
        return false;
    }
    // Past either end it steps back onto the records (and comes here again).
    if (!shownrecord::OnStoredRecord(m_setup.record))
        return false;
    basVelunda::EnableSoundButtons(voice);
    return true;
}

void ReceiptList::show()
{
    MousePointer::Set(MousePointer::Hourglass);
    // The query is opened before setRecordset is called, so if opening fails the control keeps the
    // receipts it had, and the pointer still goes back to normal.
    ResumeNext([&] {
        db::QueryDef query = m_setup.receipts->Database().QueryDefs(m_setup.receiptsOfRecord);
        query.setParameter(QStringLiteral("SelectedParameterID"), m_setup.recordId());
        // A dynaset, because removeChosen deletes through this recordset and a snapshot could not
        // be changed.
        m_setup.receipts->setRecordset(query.OpenRecordset(db::dbOpenDynaset));
    });
    MousePointer::Set(MousePointer::Default);
}

void ReceiptList::recalculate()
{
    ResumeNext([&] { m_setup.sum(m_setup.record->Database(), m_setup.recordId()); });
}

// The second reading brings in the row newReceipt has just stored, which FindFirst needs to make
// it current. The id is returned even if that search fails, so addClicked can still open the
// receipt.
std::optional<qint64> ReceiptList::add()
{
    show();
    const std::optional<qint64> id = m_setup.newReceipt();
    show();
    if (id)
        ResumeNext([&] { m_setup.receipts->FindFirst(QStringLiteral("KostenID = %1").arg(*id)); });
    return id;
}

std::optional<qint64> ReceiptList::chosen(bool tell) const
{
    const db::Recordset receipts = m_setup.receipts->Recordset();
    std::optional<qint64> id;
    ResumeNext([&] {
        // BOF or EOF means there is no current row even with a count above zero. If reading the
        // row fails, id stays empty and counts as no receipt.
        if (receipts && receipts.RecordCount() > 0 && !receipts.IsBOF() && !receipts.IsEOF())
            id = vb::CLng(receipts.value(QStringLiteral("KostenID")));
    });
    if (!id && tell)
        Dialogs::MsgBox(m_setup.noReceiptText, Msg::Information, m_setup.title());
    return id;
}

// True means the question was answered Yes, also when the delete itself failed; deleteClicked then
// recomputes the sums either way.
bool ReceiptList::removeChosen()
{
    // A receipt goes only after a question: one click must not lose it.
    if (Dialogs::MsgBox(m_setup.deleteQuestion, Msg::Question | Msg::YesNo | Msg::DefaultButton2, m_setup.title())
        != Msg::Yes)
        return false;
    if (ResumeNext([&] { m_setup.receipts->Delete(); }))
        Dialogs::MsgBox(errortrace::lastText, Msg::OKOnly);
    // The deleted row can no longer serve as the current one, so the list moves off it. With no
    // receipt left there is nowhere to go, and ResumeNext absorbs a failure.
    ResumeNext([&] { m_setup.receipts->MoveLast(); });
    return true;
}

void ReceiptList::reshow(bool toFirst, DBGrid* grid)
{
    show();
    if (toFirst)
        ResumeNext([&] { m_setup.receipts->MoveFirst(); });
    ResumeNext([&] { grid->Refresh(); });
}

void ReceiptList::addClicked()
{
    if (!m_setup.recordSaved())
        return;
    const std::optional<qint64> id = add();
    if (!id)
        return;
    // open has to return only after its dialog has closed, since afterChange follows at once. It
    // gets false here, while openClicked and bookClicked pass true and ask for the first receipt.
    m_setup.open(*id, true);
    m_setup.afterChange(false);
}

void ReceiptList::openClicked()
{
    if (!m_setup.recordSaved())
        return;
    const std::optional<qint64> id = chosen(true);
    if (!id)
        return;
    m_setup.open(*id, false);
    m_setup.afterChange(true);
}

void ReceiptList::deleteClicked()
{
    // The order matters: guard, chosen receipt, question. Nobody is asked about deleting nothing,
    // and a No ends here before the sums are touched.
    if (!m_setup.recordSaved() || !chosen(true) || !removeChosen())
        return;
    recalculate();
    ResumeNext([&] { m_setup.list->Refresh(); });
}

void ReceiptList::totalsClicked()
{
    if (!m_setup.recordSaved())
        return;
    TripTotals totals;
    ResumeNext([&] { totals = m_setup.sum(m_setup.record->Database(), m_setup.recordId()); });
    ResumeNext([&] { m_setup.list->Refresh(); });
    Dialogs::MsgBox(m_setup.totalsText(totals), Msg::OKOnly);
}

void ReceiptList::bookClicked()
{
    if (!m_setup.recordSaved())
        return;
    const std::optional<qint64> id = chosen(m_setup.bookTellsNoReceipt);
    if (!id)
        return;
    // bookQuery covers all receipts, so the id alone has to identify the row. afterChange follows
    // whatever the outcome of the booking.
    BookReceipt(m_setup.record->Database(), m_setup.bookQuery, *id, m_setup.opener);
    m_setup.afterChange(true);
}

} // namespace travelcost
