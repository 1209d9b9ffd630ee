/*
 * Builds the conversion dialog from a table of placed controls and ties each price box, its result
 * box and its database field into one pair, which conversion, display and storing all walk
 * through. Loading opens the database, the first activation finds the security and fills the
 * result boxes, and unloading writes back the results whose text differs from what was loaded. The
 * record found on activation stays the current one in m_record until then, and m_found decides
 * whether anything may be converted or written afterwards.
 */
#include "modules/depot/frmDepotCurrency.h"

#include "modules/depot/basDepot.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"
#include "services/kit/PlacedControls.h"
#include "services/settings/basConstants.h"

#include "platform/AppError.h"
#include "platform/ErrorTrace.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Gives an empty text for a missing price, so that it is not shown as zero. Other values pass
// through the same PlainAmountText as the converted prices, because writeRecord compares the two
// texts.
QString amountText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    return basDepot::PlainAmountText(vb::Currency::fromDouble(value.toDouble()));
}

// The seven prices, four and three a row: each with its caption, the box
// to type the price into and the converted price below it.
struct Price {
    const char* caption;
    const char* input;
    const char* result;
    const char* field;
};
// The order sets the layout: the first four entries fill the upper row. The field names serve both
// reading and writing, and frmDepot::takeStoredPrices copies the same seven fields back into the
// shown row, so a price added here is needed there too.
const Price kPrices[] = {
    {"Kaufpreis", "txtKaufpreis", "txtKaufpreis1", "KaufPreis"},
    {"Aktueller Kurs", "txtAktuellerKurs", "txtAktuellerKurs1", "AktuellerKurs"},
    {"Verkaufspreis", "txtVerkaufspreis", "txtVerkaufspreis1", "Verkaufspreis"},
    {"52 W Hoch", "txt52WHoch", "txt52WHoch1", "52WHoch"},
    {"Jahreshoch", "txtJahreshoch", "txtJahreshoch1", "Jahreshoch"},
    {"52 W Tief", "txt52WTief", "txt52WTief1", "52WTief"},
    {"Jahrestief", "txtJahrestief", "txtJahrestief1", "Jahrestief"},
};

QList<placed::Control> currencyControls()
{
    using placed::Kind;
    QList<placed::Control> table = {
        {.name = "lblFormTitle", .text = "Depotverwaltung - Währungsberechnung", .left = 120, .top = 120,
         .width = 6400, .height = 240, .bold = true},
        {.text = "Geben Sie hier den tagesaktuellen Umrechnungsfaktor ein:", .left = 120, .top = 460, .width = 6400,
         .height = 240},
        {.kind = Kind::Text, .name = "txtConvert", .left = 120, .top = 720, .width = 1500},
        {.text = "Titel", .left = 120, .top = 1200, .width = 600, .height = 240},
        {.kind = Kind::Shown, .name = "txtDefaultFeld", .left = 780, .top = 1160, .width = 3600, .skipTab = true},
        {.text = "WKN", .left = 4500, .top = 1200, .width = 420, .height = 240},
        {.kind = Kind::Shown, .name = "txtWKN", .left = 4980, .top = 1160, .width = 1500, .skipTab = true},
    };
    // The bound must match the length of kPrices. The sixth price, i = 5, lands in the second
    // column of the lower row: left 120 + 1 * 1620 = 1740, top 1620 + 1080 = 2700, with its input
    // at 2960 and its result at 3320.
    for (int i = 0; i < 7; ++i) {
        const int left = 120 + (i % 4) * 1620;
        const int top = 1620 + (i < 4 ? 0 : 1080);
        table += {{.text = kPrices[i].caption, .left = left, .top = top, .width = 1500, .height = 240},
                  {.kind = Kind::Text, .name = kPrices[i].input, .left = left, .top = top + 260, .width = 1500},
                  {.kind = Kind::Shown, .name = kPrices[i].result, .left = left, .top = top + 620, .width = 1500,
                   .skipTab = true}};
    }
    table += {
        {.text = "Beispiel:", .left = 120, .top = 3840, .width = 900, .height = 240},
        {.kind = Kind::Shown, .name = "txtExample", .left = 1020, .top = 3800, .width = 1200, .skipTab = true},
        {.text = "wird gespeichert als", .left = 2340, .top = 3840, .width = 2000, .height = 240},
        {.kind = Kind::Shown, .name = "txtExample1", .left = 4380, .top = 3800, .width = 1200, .skipTab = true},
        {.kind = Kind::Button, .name = "cmdAccept", .text = "Zurück", .left = 5040, .top = 4320, .width = 1455,
         .height = 405},
        {.kind = Kind::Image, .name = "imgLOGO"},
    };
    return table;
}

} // namespace

frmDepotCurrency::frmDepotCurrency(const QVariant& depotId, QWidget* parent)
    : Form(parent)
    , m_depotId(depotId)
{
    setObjectName(QStringLiteral("frmDepotCurrency"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Depotverwaltung - Währungsberechnung"));
    setFixedSize(twips(6645), twips(4845));

    const fieldpage::Controls c = placed::build(this, currencyControls());
    txtConvert = c.get<QLineEdit>("txtConvert");
    txtDefaultFeld = c.get<QLineEdit>("txtDefaultFeld");
    txtWKN = c.get<QLineEdit>("txtWKN");
    auto* cmdAccept = c.get<QPushButton>("cmdAccept");
    cmdAccept->setDefault(true);
    SetDefaultButton(cmdAccept);
    imgLOGO = c.get<ImageBox>("imgLOGO");
    imgLOGO->hide();

    txtConvert->setText(QStringLiteral("1"));
    c.get<QLineEdit>("txtExample")->setText(QStringLiteral("1500"));
    // The example has no field name; the empty name keeps it out of loading and storing, while
    // ConvertDepotPrices still computes it. With the factor 2 its 1500 becomes 3000.
    m_pairs.append({c.get<QLineEdit>("txtExample"), c.get<QLineEdit>("txtExample1"), QString(), QString()});
    for (const Price& price : kPrices)
        m_pairs.append({c.get<QLineEdit>(price.input), c.get<QLineEdit>(price.result),
                        QString::fromLatin1(price.field), QString()});

    // Enter is let through so that it presses "Zurück".
    const KeyRule::Chars amountKeys{44, 57, {8, 13}};
    KeyRules::apply(txtConvert, {amountKeys});
    // Connected only after the starting texts are set, so filling in the factor 1 above starts no
    // conversion.
    connect(txtConvert, &QLineEdit::textChanged, this, [this] { ConvertDepotPrices(); });
    for (const Pair& pair : std::as_const(m_pairs)) {
        if (pair.field.isEmpty())
            continue;
        KeyRules::apply(pair.input, {amountKeys});
        connect(pair.input, &QLineEdit::textChanged, this, [this] { ConvertDepotPrices(); });
    }
    connect(cmdAccept, &QPushButton::clicked, this, [this] { Unload(); });
}

QString frmDepotCurrency::NotFoundText()
{
    return QStringLiteral("Das Wertpapier wurde nicht gefunden.\rEs werden keine Preise umgerechnet "
                          "oder gespeichert.");
}

QString frmDepotCurrency::SaveFailedText()
{
    return QStringLiteral("Die umgerechneten Preise konnten nicht gespeichert werden.");
}

bool frmDepotCurrency::ShowFor(const QVariant& depotId, QWidget* opener)
{
    // The closed form is deleted only when control returns to the event loop.
    QPointer<frmDepotCurrency> form = new frmDepotCurrency(depotId);
    Dialogs::ShowModal(form.data(), opener);
    return form && form->Saved();
}

void frmDepotCurrency::Form_Load()
{
    // Each step has its own guard, so a failure in placing the window or loading the logo does not
    // keep the database from being opened.
    errortrace::Skip(lcUi(), [&] { DialogPlacement::PlaceOverMainWindow(*this); }, "placement");
    errortrace::Skip(lcUi(), [&] { basVelunda::SetLogoPicture(imgLOGO); }, "logo");
    errortrace::Skip(lcDb(), [&] { m_database = db::OpenDatabase(basConstants::gsDBPath); }, "open database");
}

bool frmDepotCurrency::positionOnSecurity()
{
    if (m_database.isNull() || !vb::IsNumeric(m_depotId))
        return false;
    // Only a whole number is a key: rounding 3,7 would find another security.
    const qint32 key = vb::CLng(m_depotId);
    // With 3,7 the key becomes 4, which differs from 3.7, so the search is refused.
    if (vb::CDbl(m_depotId) != double(key))
        return false;
    // A dynaset, because writeRecord later edits this same set at the position found here.
    m_record = m_database.OpenRecordset(QStringLiteral("qryDepot"), db::dbOpenDynaset);
    m_record.FindFirst(QStringLiteral("DepotID = %1").arg(key));
    return !m_record.NoMatch();
}

void frmDepotCurrency::Form_Activate()
{
    if (m_activated)
        return;
    // Set before DoEvents and the message box, since either can let another activation in. It also
    // makes ConvertDepotPrices ignore input until the security is found.
    m_activated = true;
    DoEvents(this);
    // If the search fails with an error, the assignment never happens and m_found stays false, so
    // this is handled like an unknown key.
    errortrace::Skip(lcDb(), [&] { m_found = positionOnSecurity(); }, "find security");
    if (!m_found) {
        Dialogs::MsgBox(NotFoundText(), Msg::OKOnly | Msg::Exclamation, QString());
        Unload();
        return;
    }
    errortrace::Skip(lcDb(), [&] {
        txtDefaultFeld->setText(m_record.value(QStringLiteral("Titel")).toString());
        txtWKN->setText(m_record.value(QStringLiteral("WKN")).toString());
        for (Pair& pair : m_pairs) {
            if (pair.field.isEmpty())
                continue;
            // The shown text is remembered as the mark of an unchanged price. Should reading break
            // off midway, the remaining pairs keep both texts empty and therefore count as
            // unchanged.
            pair.loaded = amountText(m_record.value(pair.field));
            pair.result->setText(pair.loaded);
        }
    }, "show security");
    txtConvert->setFocus();
    MousePointer::Set(MousePointer::Default);
    // The preset factor is selected so that typing replaces it.
    txtConvert->selectAll();
}

// Recomputes every pair on each change, whether the factor or a single price was edited. A pair
// for which ConvertedPrice returns no value keeps the text it has, at first the stored price.
void frmDepotCurrency::ConvertDepotPrices()
{
    if (m_activated && !m_found)
        return;
    for (const Pair& pair : std::as_const(m_pairs)) {
        if (const std::optional<vb::Currency> product = basDepot::ConvertedPrice(txtConvert->text(), pair.input->text()))
            pair.result->setText(basDepot::PlainAmountText(*product));
    }
}

void frmDepotCurrency::writeRecord()
{
    // Changes are gathered before Edit, so closing without a changed result leaves the record
    // untouched and m_saved false. The pointers refer into m_pairs, which must not be altered
    // while they are in use.
    QList<const Pair*> changed;
    for (const Pair& pair : std::as_const(m_pairs)) {
        if (!pair.field.isEmpty() && pair.result->text() != pair.loaded)
            changed << &pair;
    }
    if (changed.isEmpty())
        return;
    m_record.Edit();
    for (const Pair* pair : changed)
        m_record.setValue(pair->field, vb::CCur(pair->result->text()).toDouble());
    m_record.Update();
    // Reached only when Update has succeeded; ShowFor reports this flag to its caller.
    m_saved = true;
}

void frmDepotCurrency::Form_Unload(int&)
{
    // Covers the unload that Form_Activate starts itself when no security was found: there is no
    // record to write to.
    if (!m_found)
        return;
    const int failed = errortrace::Skip(lcDb(), [&] { writeRecord(); }, "save prices");
    if (failed) {
        // An error between Edit and Update can leave the record in edit mode, so the pending edit
        // is dropped before the message appears. The Cancel argument is not used: the dialog
        // closes even when storing failed.
        errortrace::Skip(lcDb(), [&] {
            if (m_record.EditMode() != db::dbEditNone)
                m_record.CancelUpdate();
        }, "cancel edit");
        Dialogs::MsgBox(SaveFailedText(), Msg::OKOnly | Msg::Exclamation, QString());
    }
}
