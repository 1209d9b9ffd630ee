#include "modules/depot/frmDepotCurrency.h"

#include "modules/depot/basDepot.h"

#include "services/DialogPlacement.h"
#include "services/Logo.h"
#include "services/basConstants.h"

#include "platform/AppError.h"
#include "platform/ErrorTrace.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(240));
    return l;
}

QLineEdit* box(QWidget* parent, const char* name, int left, int top, int width, bool readOnly)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twips(left), twips(top), twips(width), twips(315));
    b->setReadOnly(readOnly);
    if (readOnly) {
        b->setFocusPolicy(Qt::ClickFocus);
        QPalette pal = b->palette();
        pal.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
        b->setPalette(pal);
    }
    return b;
}

QString amountText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    return basDepot::PlainAmountText(vb::Currency::fromDouble(value.toDouble()));
}

} // namespace

// The seven prices, four and three a row: each with its caption, the box
// to type the price into and the converted price below it.
void frmDepotCurrency::buildPriceBoxes()
{
    struct Layout {
        const char* caption;
        const char* input;
        const char* result;
        const char* field;
        QLineEdit** inputBox;
        QLineEdit** resultBox;
    };
    const Layout layout[] = {
        {"Kaufpreis", "txtKaufpreis", "txtKaufpreis1", "KaufPreis", &txtKaufpreis, &txtKaufpreis1},
        {"Aktueller Kurs", "txtAktuellerKurs", "txtAktuellerKurs1", "AktuellerKurs", &txtAktuellerKurs,
         &txtAktuellerKurs1},
        {"Verkaufspreis", "txtVerkaufspreis", "txtVerkaufspreis1", "Verkaufspreis", &txtVerkaufspreis,
         &txtVerkaufspreis1},
        {"52 W Hoch", "txt52WHoch", "txt52WHoch1", "52WHoch", &txt52WHoch, &txt52WHoch1},
        {"Jahreshoch", "txtJahreshoch", "txtJahreshoch1", "Jahreshoch", &txtJahreshoch, &txtJahreshoch1},
        {"52 W Tief", "txt52WTief", "txt52WTief1", "52WTief", &txt52WTief, &txt52WTief1},
        {"Jahrestief", "txtJahrestief", "txtJahrestief1", "Jahrestief", &txtJahrestief, &txtJahrestief1},
    };
    for (int i = 0; i < 7; ++i) {
        const int row = i < 4 ? 0 : 1;
        const int left = 120 + (i % 4) * 1620;
        const int top = 1620 + row * 1080;
        label(this, QString::fromUtf8(layout[i].caption), left, top, 1500);
        *layout[i].inputBox = box(this, layout[i].input, left, top + 260, 1500, false);
        *layout[i].resultBox = box(this, layout[i].result, left, top + 620, 1500, true);
        m_pairs.append({*layout[i].inputBox, *layout[i].resultBox, QString::fromLatin1(layout[i].field), QString()});
    }
}

frmDepotCurrency::frmDepotCurrency(const QVariant& depotId, QWidget* parent)
    : Form(parent)
    , m_depotId(depotId)
{
    setObjectName(QStringLiteral("frmDepotCurrency"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Depotverwaltung - Währungsberechnung"));
    setFixedSize(twips(6645), twips(4845));

    lblFormTitle = label(this, QStringLiteral("Depotverwaltung - Währungsberechnung"), 120, 120, 6400);
    lblFormTitle->setObjectName(QStringLiteral("lblFormTitle"));
    QFont bold = lblFormTitle->font();
    bold.setBold(true);
    lblFormTitle->setFont(bold);

    label(this, QStringLiteral("Geben Sie hier den tagesaktuellen Umrechnungsfaktor ein:"), 120, 460, 6400);
    txtConvert = box(this, "txtConvert", 120, 720, 1500, false);
    label(this, QStringLiteral("Titel"), 120, 1200, 600);
    txtDefaultFeld = box(this, "txtDefaultFeld", 780, 1160, 3120, true);
    label(this, QStringLiteral("WKN"), 4020, 1200, 420);
    txtWKN = box(this, "txtWKN", 4500, 1160, 1500, true);

    buildPriceBoxes();

    label(this, QStringLiteral("Beispiel:"), 120, 3840, 900);
    txtExample = box(this, "txtExample", 1020, 3800, 1200, true);
    label(this, QStringLiteral("wird gespeichert als"), 2340, 3840, 2000);
    txtExample1 = box(this, "txtExample1", 4380, 3800, 1200, true);

    cmdAccept = new QPushButton(QStringLiteral("Zurück"), this);
    cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
    cmdAccept->setGeometry(twips(5040), twips(4320), twips(1455), twips(405));
    cmdAccept->setDefault(true);
    SetDefaultButton(cmdAccept);

    imgLOGO = new ImageBox(this);
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgLOGO->hide();

    txtConvert->setText(QStringLiteral("1"));
    txtExample->setText(QStringLiteral("1500"));
    m_pairs.prepend({txtExample, txtExample1, QString(), QString()});

    // Enter is let through so that it presses "Zurück".
    const KeyRule::Chars amountKeys{44, 57, {8, 13}};
    KeyRules::apply(txtConvert, {amountKeys});
    connect(txtConvert, &QLineEdit::textChanged, this, [this] { ConvertDepotPrices(); });
    for (const Pair& pair : std::as_const(m_pairs)) {
        if (pair.field.isEmpty())
            continue;
        KeyRules::apply(pair.input, {amountKeys});
        connect(pair.input, &QLineEdit::textChanged, this, [this] { ConvertDepotPrices(); });
    }
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });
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
    if (vb::CDbl(m_depotId) != double(key))
        return false;
    m_record = m_database.OpenRecordset(QStringLiteral("qryDepot"), db::dbOpenDynaset);
    m_record.FindFirst(QStringLiteral("DepotID = %1").arg(key));
    return !m_record.NoMatch();
}

void frmDepotCurrency::Form_Activate()
{
    if (m_activated)
        return;
    m_activated = true;
    QCoreApplication::processEvents();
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
            pair.loaded = amountText(m_record.value(pair.field));
            pair.result->setText(pair.loaded);
        }
    }, "show security");
    txtConvert->setFocus();
    MousePointer::Set(MousePointer::Default);
    txtConvert->selectAll();
}

void frmDepotCurrency::ConvertDepotPrices()
{
    if (m_activated && !m_found)
        return;
    for (const Pair& pair : std::as_const(m_pairs)) {
        if (const std::optional<vb::Currency> product = basDepot::ConvertedPrice(txtConvert->text(), pair.input->text()))
            pair.result->setText(basDepot::PlainAmountText(*product));
    }
}

void frmDepotCurrency::cmdAccept_Click()
{
    Unload();
}

void frmDepotCurrency::writeRecord()
{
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
    m_saved = true;
}

void frmDepotCurrency::Form_Unload(int&)
{
    if (!m_found)
        return;
    const int failed = errortrace::Skip(lcDb(), [&] { writeRecord(); }, "save prices");
    if (failed) {
        errortrace::Skip(lcDb(), [&] {
            if (m_record.EditMode() != db::dbEditNone)
                m_record.CancelUpdate();
        }, "cancel edit");
        Dialogs::MsgBox(SaveFailedText(), Msg::OKOnly | Msg::Exclamation, QString());
    }
}
