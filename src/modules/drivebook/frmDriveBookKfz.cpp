#include "modules/drivebook/frmDriveBookKfz.h"

#include "travel/TravelControls.h"
#include "travel/basTravelCost.h"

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

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

using travelcost::Box;
using travelcost::Label;

namespace {

// The third column's captions are the longest ("Versicherungsscheinnummer"):
// the window is wide enough for them with the same margin as on the left.
constexpr int kDialogWidth = 6780;
constexpr int kColumns[] = {60, 2100, 4040};
constexpr int kBoxWidths[] = {1920, 1800, 2470};
constexpr int kLabelWidths[] = {2010, 1910, kDialogWidth - 4040 - 60};

int rowTop(int row)
{
    return 120 + row * 600;
}

bool isEmpty(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString dateText(const QVariant& value)
{
    if (isEmpty(value))
        return {};
    return vb::IsDate(value) ? vb::Format(vb::CDate(value).date(), QStringLiteral("Short Date")) : value.toString();
}

} // namespace

frmDriveBookKfz::frmDriveBookKfz(QString plate, QWidget* parent)
    : Form(parent)
    , m_plate(std::move(plate))
{
    setObjectName(QStringLiteral("frmDriveBookKfz"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Fahrtenbuch - KFZ-Daten"));
    setFixedSize(twips(kDialogWidth), twips(5805));
    buildFields();
    buildButtons();

    m_textFields = {
        {txtKfzBeschreibung, QStringLiteral("KfzBeschreibung")}, {txtFahrgestellnummer, QStringLiteral("Fahrgestellnr")},
        {txtBaujahr, QStringLiteral("Baujahr")},                 {txtHubraum, QStringLiteral("Hubraum")},
        {txtLeistung, QStringLiteral("Leistung")},               {txtKfzVersicherungScheinNummer, QStringLiteral("VersSchein")},
        {txtInspektion, QStringLiteral("Inspektion")},           {txtOelWechsel, QStringLiteral("Oelwechsel")},
        {txtOelsorte, QStringLiteral("OelSorte")},               {txtKraftstoff, QStringLiteral("Kraftstoff")},
    };

    for (QLineEdit* amount : {txtKfzSteuerBetrag, txtKfzVersicherungBetrag})
        KeyRules::apply(amount, {KeyRule::Chars{44, 57, {8}}});
    KeyRules::apply(txtTagDer1tenZulassung, {KeyRule::Chars{44, 57, {8}}});
    txtTagDer1tenZulassung->installEventFilter(this);
    txtKfzZeichen->installEventFilter(this);
    setPlateEditable(false);

    connect(txtKfzZeichen, &QLineEdit::textEdited, this, [this] { m_refusedPlate.clear(); });
    connect(cmdKfzNeu, &QPushButton::clicked, this, [this] { cmdKfzNeu_Click(); });
    connect(cmdKfzLoeschen, &QPushButton::clicked, this, [this] { cmdKfzLoeschen_Click(); });
    connect(cmdKfzOK, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdNotizen, &QPushButton::clicked, this, [this] { txtNotizen->setVisible(!txtNotizen->isVisible()); });
}

// Three columns of captioned boxes, six rows each, and the notes below.
void frmDriveBookKfz::buildFields()
{
    const auto box = [this](const char* caption, const char* name, int column, int row) {
        Label(this, QString::fromUtf8(caption), kColumns[column], rowTop(row), kLabelWidths[column]);
        return Box(this, QString::fromLatin1(name), kColumns[column], rowTop(row) + 240, kBoxWidths[column]);
    };
    const auto combo = [this](const char* caption, const char* name, int column, int row) {
        Label(this, QString::fromUtf8(caption), kColumns[column], rowTop(row), kLabelWidths[column]);
        auto* c = new ComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(twips(kColumns[column]), twips(rowTop(row) + 240), twips(kBoxWidths[column]), twips(315));
        return c;
    };
    const auto picker = [this](const char* name, int column, int row) {
        Label(this, QStringLiteral("Zahlungstermin"), kColumns[column], rowTop(row), kLabelWidths[column]);
        auto* p = new DTPicker(this);
        p->setObjectName(QString::fromLatin1(name));
        p->setGeometry(twips(kColumns[column]), twips(rowTop(row) + 240), twips(kBoxWidths[column]), twips(315));
        return p;
    };

    txtKfzZeichen = box("KFZ-Zeichen", "txtKfzZeichen", 0, 0);
    txtKfzZeichen->setMaxLength(50);
    txtKfzSteuerBetrag = box("KFZ-Steuer/Jahr", "txtKfzSteuerBetrag", 0, 1);
    DTPicker2 = picker("DTPicker2", 0, 2);
    cboKfzTyp = combo("KFZ-Typ", "cboKfzTyp", 0, 3);
    txtKfzVersicherungBetrag = box("KFZ-Versicherung/Jahr", "txtKfzVersicherungBetrag", 0, 4);
    DTPicker1 = picker("DTPicker1", 0, 5);
    txtKfzBeschreibung = box("KFZ-Beschreibung", "txtKfzBeschreibung", 1, 0);
    txtFahrgestellnummer = box("Fahrgestellnummer", "txtFahrgestellnummer", 1, 1);
    txtBaujahr = box("Baujahr", "txtBaujahr", 1, 2);
    txtHubraum = box("Hubraum", "txtHubraum", 1, 3);
    txtTagDer1tenZulassung = box("Tag der 1.Zulassung", "txtTagDer1tenZulassung", 1, 4);
    txtLeistung = box("Leistung", "txtLeistung", 1, 5);
    txtKfzVersicherungScheinNummer = box("Versicherungsscheinnummer", "txtKfzVersicherungScheinNummer", 2, 0);
    cboVersGesellschaft = combo("Versicherungsgesellschaft", "cboVersGesellschaft", 2, 1);
    txtInspektion = box("Nächste Inspektion", "txtInspektion", 2, 2);
    txtOelWechsel = box("Nächster Ölwechsel", "txtOelWechsel", 2, 3);
    txtOelsorte = box("Bevorzugte Ölsorte", "txtOelsorte", 2, 4);
    txtKraftstoff = box("Bevorzugter Kraftstoff", "txtKraftstoff", 2, 5);
    txtKfzBeschreibung->setMaxLength(255);

    Label(this, QStringLiteral("Notizen"), kColumns[0], 3840, 2000);
    txtNotizen = new QPlainTextEdit(this);
    txtNotizen->setObjectName(QStringLiteral("txtNotizen"));
    txtNotizen->setGeometry(twips(kColumns[0]), twips(4080), twips(4620), twips(1560));
    txtNotizen->setTabChangesFocus(true);
}

// The buttons right of the notes; the focus goes down the columns, then to
// the notes and the buttons.
void frmDriveBookKfz::buildButtons()
{
    const auto button = [this](const QString& text, const char* name, int top) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twips(4800), twips(top), twips(1710), twips(405));
        return b;
    };
    cmdKfzNeu = button(QStringLiteral("Neues Fahrzeug"), "cmdKfzNeu", 4080);
    cmdKfzLoeschen = button(QStringLiteral("Löschen"), "cmdKfzLoeschen", 4620);
    cmdKfzOK = button(QStringLiteral("OK"), "cmdKfzOK", 5160);
    // Outside the client area: the notes toggle is reached through the tab order only.
    cmdNotizen = button(QStringLiteral("Notizen"), "cmdNotizen", 6000);

    QWidget* order[] = {txtKfzZeichen, txtKfzSteuerBetrag, DTPicker2, cboKfzTyp, txtKfzVersicherungBetrag, DTPicker1,
                        txtKfzBeschreibung, txtFahrgestellnummer, txtBaujahr, txtHubraum, txtTagDer1tenZulassung,
                        txtLeistung, txtKfzVersicherungScheinNummer, cboVersGesellschaft, txtInspektion, txtOelWechsel,
                        txtOelsorte, txtKraftstoff, txtNotizen, cmdKfzNeu, cmdKfzLoeschen, cmdKfzOK, cmdNotizen};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QString frmDriveBookKfz::NewPlateText() { return QStringLiteral("Neueintrag"); }
QString frmDriveBookKfz::DuplicateText() { return QStringLiteral("Ein Fahrzeug mit diesem Kennzeichen ist bereits vorhanden."); }
QString frmDriveBookKfz::NoEntryText() { return QStringLiteral("Keinen Eintrag gefunden."); }
QString frmDriveBookKfz::NotDeletableText() { return QStringLiteral("Dieser Eintrag kann nicht gelöscht werden."); }
QString frmDriveBookKfz::DeleteQuestionText() { return QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?"); }
QString frmDriveBookKfz::NotDeletedText() { return QStringLiteral("Dieser Satz wird nicht gelöscht"); }
QString frmDriveBookKfz::SaveFailedText() { return QStringLiteral("Die Fahrzeugdaten konnten nicht gespeichert werden."); }

void frmDriveBookKfz::ShowFor(const QString& plate, QWidget* opener)
{
    QPointer<frmDriveBookKfz> form = new frmDriveBookKfz(plate);
    Dialogs::ShowModal(form.data(), opener);
}

void frmDriveBookKfz::Form_Load()
{
    errortrace::Skip(lcUi(), [&] { basVelunda::CenterFormOnScreen(*this); }, "placement");
    QCoreApplication::processEvents();
    errortrace::Skip(lcDb(), [&] { m_database = db::OpenDatabase(basConstants::gsDBPath); }, "open database");
    // The type's text is what a vehicle stores.
    errortrace::Skip(lcDb(), [&] {
        db::Recordset rs = m_database.OpenRecordset(QStringLiteral("tblDriveBookKfzTyp"), db::dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext())
            cboKfzTyp->addItem(rs.value(QStringLiteral("KfzTyp")).toString());
    }, "vehicle types");
    travelcost::FillCombo(cboVersGesellschaft, m_database, QStringLiteral("tblDriveBookVersicherungen"),
                          QStringLiteral("KfzVersicherung"), QStringLiteral("KfzVersicherungID"));
}

void frmDriveBookKfz::Form_Activate()
{
    QCoreApplication::processEvents();
    // Activated again after a message box: the shown vehicle stays.
    if (m_activated)
        return;
    m_activated = true;
    if (m_plate.isEmpty())
        cmdKfzNeu_Click();
    else
        SetKfz(m_plate);
    MousePointer::Set(MousePointer::Default);
}

void frmDriveBookKfz::SetKfz(const QString& sKfzZeichen)
{
    MousePointer::Set(MousePointer::Hourglass);
    m_found = false;
    m_new = false;
    errortrace::Skip(lcDb(), [&] {
        db::QueryDef query = m_database.QueryDefs(QStringLiteral("qryDriveBookKfz_KfzZeichenParam"));
        query.setParameter(QStringLiteral("SelectedParameterID"), sKfzZeichen);
        m_vehicle = query.OpenRecordset(db::dbOpenDynaset);
        m_found = !m_vehicle.IsEOF();
    }, "open vehicle");
    setPlateEditable(false);
    showVehicle();
    MousePointer::Set(MousePointer::Default);
}

void frmDriveBookKfz::clearFields()
{
    for (const auto& [box, field] : std::as_const(m_textFields))
        box->clear();
    txtKfzZeichen->clear();
    txtKfzSteuerBetrag->clear();
    txtKfzVersicherungBetrag->clear();
    txtTagDer1tenZulassung->clear();
    DTPicker1->SetBoundValue(QVariant());
    DTPicker2->SetBoundValue(QVariant());
    cboKfzTyp->setCurrentIndex(-1);
    travelcost::ChooseByKey(cboVersGesellschaft, QVariant());
    txtNotizen->clear();
}

void frmDriveBookKfz::showVehicle()
{
    clearFields();
    if (!m_found)
        return;
    errortrace::Skip(lcDb(), [&] {
        txtKfzZeichen->setText(m_vehicle.value(QStringLiteral("KfzZeichen")).toString());
        for (const auto& [box, field] : std::as_const(m_textFields))
            box->setText(m_vehicle.value(field).toString());
        const auto amount = [&](const char* field) {
            const QVariant v = m_vehicle.value(QLatin1String(field));
            return isEmpty(v) ? QString() : basTravelCost::AmountText(vb::CCur(v));
        };
        txtKfzSteuerBetrag->setText(amount("SteuerBetrag"));
        txtKfzVersicherungBetrag->setText(amount("VersBetrag"));
        DTPicker2->SetBoundValue(m_vehicle.value(QStringLiteral("SteuerTermin")));
        DTPicker1->SetBoundValue(m_vehicle.value(QStringLiteral("VersTermin")));
        txtTagDer1tenZulassung->setText(dateText(m_vehicle.value(QStringLiteral("Tagder1tenZulassung"))));
        cboKfzTyp->setCurrentIndex(
            cboKfzTyp->findText(m_vehicle.value(QStringLiteral("KfzTyp")).toString(), Qt::MatchFixedString));
        travelcost::ChooseByKey(cboVersGesellschaft, m_vehicle.value(QStringLiteral("VersGesellschaftID")));
        txtNotizen->setPlainText(m_vehicle.value(QStringLiteral("Notizen")).toString());
    }, "show vehicle");
}

// A locked plate box wears the button face, so it does not look editable.
void frmDriveBookKfz::setPlateEditable(bool editable)
{
    txtKfzZeichen->setReadOnly(!editable);
    QPalette look = palette();
    look.setColor(QPalette::Base, palette().color(editable ? QPalette::Base : QPalette::Button));
    txtKfzZeichen->setPalette(look);
}

void frmDriveBookKfz::cmdKfzNeu_Click()
{
    // The shown vehicle is written first; the new one is written only when
    // the dialog closes with a plate of its own.
    if (!saveVehicle())
        return;
    m_found = false;
    m_new = true;
    clearFields();
    txtKfzZeichen->setText(NewPlateText());
    setPlateEditable(true);
    txtKfzZeichen->setFocus();
    txtKfzZeichen->selectAll();
}

void frmDriveBookKfz::cmdKfzLoeschen_Click()
{
    if (!m_found) {
        Dialogs::MsgBox(NoEntryText(), Msg::Information, basVelunda::MainCaption());
        return;
    }
    if (txtKfzZeichen->text() == QLatin1String("?")) {
        Dialogs::MsgBox(NotDeletableText(), Msg::Information, basVelunda::MainCaption());
        return;
    }
    if (Dialogs::MsgBox(DeleteQuestionText(), Msg::Question | Msg::YesNo, basVelunda::MainCaption()) != Msg::Yes) {
        Dialogs::MsgBox(NotDeletedText(), Msg::Information, basVelunda::MainCaption());
        return;
    }
    const int failed = errortrace::Skip(lcDb(), [&] { m_vehicle.Delete(); }, "delete vehicle");
    if (!failed)
        m_found = false;
    Unload();
}

bool frmDriveBookKfz::plateTaken(const QString& plate) const
{
    bool taken = false;
    errortrace::Skip(lcDb(), [&] {
        db::QueryDef query = m_database.QueryDefs(QStringLiteral("qryDriveBookKfz_KfzZeichenParam"));
        query.setParameter(QStringLiteral("SelectedParameterID"), plate);
        db::Recordset rs = query.OpenRecordset(db::dbOpenSnapshot);
        const QVariant own = m_found ? m_vehicle.value(QStringLiteral("KfzID")) : QVariant();
        for (; !rs.IsEOF(); rs.MoveNext())
            taken = taken || own.isNull() || rs.value(QStringLiteral("KfzID")) != own;
    }, "plate check");
    return taken;
}

bool frmDriveBookKfz::checkPlate()
{
    if (!m_new)
        return true;
    const QString plate = txtKfzZeichen->text().trimmed();
    if (plate.isEmpty() || plate == NewPlateText() || !plateTaken(plate))
        return true;
    // Refused once, the same plate is not announced again by the close
    // that follows at once.
    if (m_refusedPlate != plate)
        Dialogs::MsgBox(DuplicateText(), Msg::OK, basVelunda::MainCaption());
    m_refusedPlate = plate;
    txtKfzZeichen->setFocus();
    txtKfzZeichen->selectAll();
    return false;
}

bool frmDriveBookKfz::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_checking && event->type() == QEvent::FocusOut) {
        m_checking = true;
        if (watched == txtKfzZeichen) {
            checkPlate();
        } else if (watched == txtTagDer1tenZulassung) {
            basVelunda::CheckDateInput(txtTagDer1tenZulassung);
            basConstants::gsOldValue.clear();
        }
        m_checking = false;
    } else if (watched == txtTagDer1tenZulassung && event->type() == QEvent::FocusIn && !m_checking) {
        basConstants::gsOldValue = txtTagDer1tenZulassung->text();
    }
    return Form::eventFilter(watched, event);
}

QVariant frmDriveBookKfz::fieldValue(const QString& field) const
{
    return m_found ? m_vehicle.value(field) : QVariant();
}

bool frmDriveBookKfz::saveVehicle()
{
    if (m_new) {
        const QString plate = txtKfzZeichen->text().trimmed();
        // Left without a plate of its own, the new vehicle is not kept.
        if (plate.isEmpty() || plate == NewPlateText())
            return true;
        if (!checkPlate())
            return false;
    } else if (!m_found) {
        return true;
    }
    const auto amount = [&](QLineEdit* box, const char* field) {
        const QString text = box->text().trimmed();
        if (text.isEmpty())
            return QVariant();
        return vb::IsNumeric(text) ? QVariant(vb::CCur(text).toDouble()) : fieldValue(QLatin1String(field));
    };
    const auto date = [&]() {
        const QString text = txtTagDer1tenZulassung->text().trimmed();
        if (text.isEmpty())
            return QVariant();
        return vb::IsDate(text) ? QVariant(vb::CDate(text).date()) : fieldValue(QStringLiteral("Tagder1tenZulassung"));
    };
    const bool adding = m_new;
    const bool written = travelcost::WriteRecord(m_vehicle, [&] {
        if (adding) {
            m_vehicle = m_database.OpenRecordset(QStringLiteral("tblDriveBookKfz"), db::dbOpenDynaset);
            m_vehicle.AddNew();
            m_vehicle.setValue(QStringLiteral("KfzZeichen"), txtKfzZeichen->text().trimmed());
        } else {
            m_vehicle.Edit();
        }
        for (const auto& [box, field] : std::as_const(m_textFields))
            m_vehicle.setValue(field, textOrNull(box->text()));
        m_vehicle.setValue(QStringLiteral("SteuerBetrag"), amount(txtKfzSteuerBetrag, "SteuerBetrag"));
        m_vehicle.setValue(QStringLiteral("VersBetrag"), amount(txtKfzVersicherungBetrag, "VersBetrag"));
        m_vehicle.setValue(QStringLiteral("SteuerTermin"), DTPicker2->Value());
        m_vehicle.setValue(QStringLiteral("VersTermin"), DTPicker1->Value());
        m_vehicle.setValue(QStringLiteral("Tagder1tenZulassung"), date());
        // No type chosen keeps the stored one (the placeholder's empty text included).
        m_vehicle.setValue(QStringLiteral("KfzTyp"), cboKfzTyp->currentIndex() >= 0
                                                         ? QVariant(cboKfzTyp->currentText())
                                                         : fieldValue(QStringLiteral("KfzTyp")));
        m_vehicle.setValue(QStringLiteral("VersGesellschaftID"), travelcost::ChosenKey(cboVersGesellschaft));
        m_vehicle.setValue(QStringLiteral("Notizen"), textOrNull(txtNotizen->toPlainText()));
        m_vehicle.Update();
        if (adding)
            m_vehicle.setBookmark(m_vehicle.LastModified());
    }, SaveFailedText());
    if (written && adding) {
        m_new = false;
        m_found = true;
        setPlateEditable(false);
    }
    return written;
}

void frmDriveBookKfz::Form_Unload(int& Cancel)
{
    // A duplicate plate keeps the dialog open so that nothing typed is lost.
    m_checking = true;
    const bool saved = saveVehicle();
    m_checking = false;
    if (!saved && m_new)
        Cancel = 1;
}
