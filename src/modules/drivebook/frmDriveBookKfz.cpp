/*
 * Shows one vehicle for editing, adds new ones and deletes them. The table kVehicleFields drives
 * the form: its index is also the index into m_fields, so building, showing and storing walk the
 * same order. Form_Load opens the database and fills the lists, then the first Form_Activate
 * either loads the plate handed over or starts a new entry. m_found means m_vehicle stands on a
 * stored record and m_new that an unsaved entry is on screen; with neither set, saving does
 * nothing. There is no separate save button: saveVehicle runs when the dialog closes and before a
 * new entry starts.
 */
#include "modules/drivebook/frmDriveBookKfz.h"

#include "travel/TravelControls.h"
#include "travel/basTravelCost.h"

#include "services/records/AmountInput.h"
#include "services/kit/ClickTable.h"
#include "services/kit/PlacedControls.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/FormWork.h"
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
#include <QPushButton>

using travelcost::Box;
using travelcost::Label;
using travelcost::IsBlank;
using travelcost::TextOrNull;

namespace {

// The third column's captions are the longest ("Versicherungsscheinnummer"):
// the window is wide enough for them with the same margin as on the left.
constexpr int kDialogWidth = 6780;
constexpr int kColumns[] = {60, 2100, 4040};
constexpr int kBoxWidths[] = {1920, 1800, 2470};
// The third label may run from 4040 to 6720, which leaves 60 to the right edge like the 60 on the
// left. The boxes of that column end at 6510, in line with the buttons below (4800 + 1710).
constexpr int kLabelWidths[] = {2010, 1910, kDialogWidth - 4040 - 60};

int rowTop(int row)
{
    // The caption sits at the row's top and the control 240 below it. The last row starts at 3120,
    // so its control ends at 3360 + 315 = 3675, clear of the notes caption at 3840.
    return 120 + row * 600;
}

QString dateText(const QVariant& value)
{
    if (IsBlank(value))
        return {};
    // A stored text that is no date is shown unchanged instead of being lost from view.
    return vb::IsDate(value) ? vb::Format(vb::CDate(value).date(), QStringLiteral("Short Date")) : value.toString();
}

// How a field of the vehicle is shown and stored.
enum class VehicleKind { Plate, Text, Amount, Due, Type, Insurer, Registered };

// One row ties a caption and a control to a database field. The position matters: entry 0 has to
// stay the plate, because saveVehicle skips it, and six entries make a column. The control name is
// what the constructor searches for, so renaming one here means renaming it there too.
struct VehicleField {
    const char* caption;
    const char* name;
    const char* field;
    VehicleKind kind;
    int maxLength = 0;   // 0: the box's own
};

// Three columns of six rows, in the focus order down the columns.
constexpr VehicleField kVehicleFields[] = {
    {"KFZ-Zeichen", "txtKfzZeichen", "KfzZeichen", VehicleKind::Plate, 50},
    {"KFZ-Steuer/Jahr", "txtKfzSteuerBetrag", "SteuerBetrag", VehicleKind::Amount},
    {"Zahlungstermin", "DTPicker2", "SteuerTermin", VehicleKind::Due},
    {"KFZ-Typ", "cboKfzTyp", "KfzTyp", VehicleKind::Type},
    {"KFZ-Versicherung/Jahr", "txtKfzVersicherungBetrag", "VersBetrag", VehicleKind::Amount},
    {"Zahlungstermin", "DTPicker1", "VersTermin", VehicleKind::Due},
    {"KFZ-Beschreibung", "txtKfzBeschreibung", "KfzBeschreibung", VehicleKind::Text, 255},
    {"Fahrgestellnummer", "txtFahrgestellnummer", "Fahrgestellnr", VehicleKind::Text},
    {"Baujahr", "txtBaujahr", "Baujahr", VehicleKind::Text},
    {"Hubraum", "txtHubraum", "Hubraum", VehicleKind::Text},
    {"Tag der 1.Zulassung", "txtTagDer1tenZulassung", "Tagder1tenZulassung", VehicleKind::Registered},
    {"Leistung", "txtLeistung", "Leistung", VehicleKind::Text},
    {"Versicherungsscheinnummer", "txtKfzVersicherungScheinNummer", "VersSchein", VehicleKind::Text},
    {"Versicherungsgesellschaft", "cboVersGesellschaft", "VersGesellschaftID", VehicleKind::Insurer},
    {"Nächste Inspektion", "txtInspektion", "Inspektion", VehicleKind::Text},
    {"Nächster Ölwechsel", "txtOelWechsel", "Oelwechsel", VehicleKind::Text},
    {"Bevorzugte Ölsorte", "txtOelsorte", "OelSorte", VehicleKind::Text},
    {"Bevorzugter Kraftstoff", "txtKraftstoff", "Kraftstoff", VehicleKind::Text},
};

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

    // These lookups work only after buildFields has named the controls. The pointers are used
    // without a test right below, so a name missing from the table would crash here.
    txtKfzZeichen = findChild<QLineEdit*>(QStringLiteral("txtKfzZeichen"));
    txtTagDer1tenZulassung = findChild<QLineEdit*>(QStringLiteral("txtTagDer1tenZulassung"));
    cboKfzTyp = findChild<ComboBox*>(QStringLiteral("cboKfzTyp"));
    cboVersGesellschaft = findChild<ComboBox*>(QStringLiteral("cboVersGesellschaft"));
    for (const char* amount : {"txtKfzSteuerBetrag", "txtKfzVersicherungBetrag", "txtTagDer1tenZulassung"})
        KeyRules::apply(findChild<QLineEdit*>(QLatin1String(amount)), {KeyRule::Chars{44, 57, {8}}});
    txtTagDer1tenZulassung->installEventFilter(this);
    txtKfzZeichen->installEventFilter(this);
    setPlateEditable(false);

    // textEdited comes from typing, not from setText. Once the user edits the plate, a duplicate
    // is announced again, even if the same plate is typed a second time.
    connect(txtKfzZeichen, &QLineEdit::textEdited, this, [this] { m_refusedPlate.clear(); });
}

// Three columns of captioned controls, six rows each, and the notes below.
void frmDriveBookKfz::buildFields()
{
    for (int i = 0; i < int(std::size(kVehicleFields)); ++i) {
        const VehicleField& f = kVehicleFields[i];
        // Entry 13, the insurer, gives 13 / 6 = column 2 and 13 % 6 = row 1, so its caption stands
        // at 4040 across and 720 down and its control at 960.
        const int column = i / 6;
        const int top = rowTop(i % 6);
        Label(this, QString::fromUtf8(f.caption), kColumns[column], top, kLabelWidths[column]);
        QWidget* control = nullptr;
        if (f.kind == VehicleKind::Type || f.kind == VehicleKind::Insurer)
            control = new ComboBox(this);
        else if (f.kind == VehicleKind::Due)
            control = new DTPicker(this);
        if (control) {
            control->setObjectName(QString::fromLatin1(f.name));
            control->setGeometry(twips(kColumns[column]), twips(top + 240), twips(kBoxWidths[column]), twips(315));
        } else {
            QLineEdit* box = Box(this, QString::fromLatin1(f.name), kColumns[column], top + 240, kBoxWidths[column]);
            if (f.maxLength)
                box->setMaxLength(f.maxLength);
            control = box;
        }
        // Appended once per table entry, whatever the control's type, which keeps m_fields[i]
        // matched to kVehicleFields[i].
        m_fields << control;
    }

    // The buttons right of the notes; the focus goes down the columns, then
    // to the notes and the buttons.
    using placed::Kind;
    const fieldpage::Controls c = placed::build(this, {
        {Kind::Label, "", {}, "Notizen", kColumns[0], 3840, 2000, 240},
        {Kind::Memo, "txtNotizen", txtNotizen, "", kColumns[0], 4080, 4620, 1560},
        {Kind::Button, "cmdKfzNeu", {}, "Neues Fahrzeug", 4800, 4080, 1710, 405},
        {Kind::Button, "cmdKfzLoeschen", {}, "Löschen", 4800, 4620, 1710, 405},
        {Kind::Button, "cmdKfzOK", {}, "OK", 4800, 5160, 1710, 405},
        // Outside the client area: the notes toggle is reached through the tab order only.
        {Kind::Button, "cmdNotizen", {}, "Notizen", 4800, 6000, 1710, 405},
    });
    // Tab moves on from the notes instead of inserting a tab character, so the buttons after them
    // can be reached by keyboard.
    txtNotizen->setTabChangesFocus(true);
    // OK only closes the dialog; the writing is done by Form_Unload, just as with the close box.
    formcontrols::onClicks(this, {{"cmdKfzNeu", [this] { cmdKfzNeu_Click(); }},
                                  {"cmdKfzLoeschen", [this] { cmdKfzLoeschen_Click(); }},
                                  {"cmdKfzOK", [this] { Unload(); }},
                                  {"cmdNotizen", [this] { txtNotizen->setVisible(!txtNotizen->isVisible()); }}});
    // The joined list is a new one. m_fields itself must not gain the notes or buttons, since its
    // indexes point into the field table.
    const QList<QWidget*> order = m_fields + c.inOrder();
    for (int i = 1; i < order.size(); ++i)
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
    Dialogs::ShowModal(new frmDriveBookKfz(plate), opener);
}

void frmDriveBookKfz::Form_Load()
{
    // Each step is wrapped on its own, so trouble with one, such as the placement, does not keep
    // the later ones from being tried.
    errortrace::Skip(lcUi(), [&] { basVelunda::CenterFormOnScreen(*this); }, "placement");
    QCoreApplication::processEvents();
    errortrace::Skip(lcDb(), [&] { m_database = db::OpenDatabase(basConstants::gsDBPath); }, "open database");
    // The type's text is what a vehicle stores.
    errortrace::Skip(lcDb(), [&] {
        db::Recordset rs = m_database.OpenRecordset(QStringLiteral("tblDriveBookKfzTyp"), db::dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext())
            cboKfzTyp->addItem(rs.value(QStringLiteral("KfzTyp")).toString());
    }, "vehicle types");
    // Unlike the type, the insurer is stored by its key, so this list carries KfzVersicherungID
    // along with the name.
    travelcost::FillCombo(cboVersGesellschaft, m_database, QStringLiteral("tblDriveBookVersicherungen"),
                          QStringLiteral("KfzVersicherung"), QStringLiteral("KfzVersicherungID"));
}

void frmDriveBookKfz::Form_Activate()
{
    DoEvents(this);
    // Activated again after a message box: the shown vehicle stays.
    if (m_activated)
        return;
    // Set before anything is loaded, so that a further activation during the loading does not
    // start it again.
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
    // Both flags are reset before the query. If it fails or finds no row, the fields come up empty
    // and a later saveVehicle writes nothing.
    m_found = false;
    m_new = false;
    errortrace::Skip(lcDb(), [&] {
        db::QueryDef query = m_database.QueryDefs(QStringLiteral("qryDriveBookKfz_KfzZeichenParam"));
        query.setParameter(QStringLiteral("SelectedParameterID"), sKfzZeichen);
        // The record is opened as a dynaset because saveVehicle edits it and cmdKfzLoeschen_Click
        // deletes it through this same recordset.
        m_vehicle = query.OpenRecordset(db::dbOpenDynaset);
        m_found = !m_vehicle.IsEOF();
    }, "open vehicle");
    setPlateEditable(false);
    showVehicle();
    MousePointer::Set(MousePointer::Default);
}

void frmDriveBookKfz::clearFields()
{
    // The two combo boxes are in m_fields too but match neither cast, so they are reset after the
    // loop.
    for (QWidget* control : std::as_const(m_fields)) {
        if (auto* box = qobject_cast<QLineEdit*>(control))
            box->clear();
        else if (auto* picker = qobject_cast<DTPicker*>(control))
            picker->SetBoundValue(QVariant());
    }
    cboKfzTyp->setCurrentIndex(-1);
    travelcost::ChooseByKey(cboVersGesellschaft, QVariant());
    txtNotizen->clear();
}

void frmDriveBookKfz::showField(int index, const QVariant& value)
{
    QWidget* control = m_fields[index];
    switch (kVehicleFields[index].kind) {
    case VehicleKind::Plate:
    case VehicleKind::Text: qobject_cast<QLineEdit*>(control)->setText(value.toString()); break;
    case VehicleKind::Amount:
        // A blank amount leaves the box empty rather than showing a zero, and an empty box is
        // stored as null again.
        qobject_cast<QLineEdit*>(control)->setText(IsBlank(value) ? QString() : basTravelCost::AmountText(vb::CCur(value)));
        break;
    case VehicleKind::Due: qobject_cast<DTPicker*>(control)->SetBoundValue(value); break;
    case VehicleKind::Registered: qobject_cast<QLineEdit*>(control)->setText(dateText(value)); break;
    // The match ignores case, so a stored "pkw" selects a listed "PKW", and saving then writes the
    // list's spelling. A type that is not in the list gives index -1, no choice, and valueToStore
    // keeps the stored text.
    case VehicleKind::Type: cboKfzTyp->setCurrentIndex(cboKfzTyp->findText(value.toString(), Qt::MatchFixedString)); break;
    case VehicleKind::Insurer: travelcost::ChooseByKey(cboVersGesellschaft, value); break;
    }
}

void frmDriveBookKfz::showVehicle()
{
    // Cleared first, so that nothing of the vehicle shown before remains when no record was found
    // or the reading breaks off.
    clearFields();
    if (!m_found)
        return;
    errortrace::Skip(lcDb(), [&] {
        for (int i = 0; i < m_fields.size(); ++i)
            showField(i, m_vehicle.value(QLatin1String(kVehicleFields[i].field)));
        txtNotizen->setPlainText(m_vehicle.value(QStringLiteral("Notizen")).toString());
    }, "show vehicle");
}

// A locked plate box wears the button face, so it does not look editable.
void frmDriveBookKfz::setPlateEditable(bool editable)
{
    txtKfzZeichen->setReadOnly(!editable);
    // Both colours come from the form's palette, not from the box's own, so unlocking brings back
    // the normal background however often the box was switched.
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
    // With m_found off, fieldValue returns null, so an unreadable amount in the new entry cannot
    // pick up the value of the vehicle shown before.
    m_found = false;
    m_new = true;
    clearFields();
    txtKfzZeichen->setText(NewPlateText());
    setPlateEditable(true);
    txtKfzZeichen->setFocus();
    // The placeholder is selected so that the first key typed replaces it.
    txtKfzZeichen->selectAll();
}

void frmDriveBookKfz::cmdKfzLoeschen_Click()
{
    if (!m_found) {
        Dialogs::MsgBox(NoEntryText(), Msg::Information, basVelunda::MainCaption());
        return;
    }
    // The entry with the plate "?" is kept out of deletion. An unsaved new entry does not get this
    // far, as m_found is off for it.
    if (txtKfzZeichen->text() == QLatin1String("?")) {
        Dialogs::MsgBox(NotDeletableText(), Msg::Information, basVelunda::MainCaption());
        return;
    }
    if (Dialogs::MsgBox(DeleteQuestionText(), Msg::Question | Msg::YesNo, basVelunda::MainCaption()) != Msg::Yes) {
        Dialogs::MsgBox(NotDeletedText(), Msg::Information, basVelunda::MainCaption());
        return;
    }
    const int failed = errortrace::Skip(lcDb(), [&] { m_vehicle.Delete(); }, "delete vehicle");
    // Clearing m_found keeps the close that follows from writing to the deleted record. If the
    // deletion failed, the flag stays and closing saves the vehicle as usual.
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
        // The vehicle's own record does not count as a duplicate. For a new entry there is no own
        // key, so any row with that plate means it is taken.
        const QVariant own = m_found ? m_vehicle.value(QStringLiteral("KfzID")) : QVariant();
        for (; !rs.IsEOF(); rs.MoveNext())
            taken = taken || own.isNull() || rs.value(QStringLiteral("KfzID")) != own;
    }, "plate check");
    return taken;
}

bool frmDriveBookKfz::checkPlate()
{
    // Only a new entry can change its plate, so a stored vehicle passes at once.
    if (!m_new)
        return true;
    const QString plate = txtKfzZeichen->text().trimmed();
    // An empty plate or the placeholder passes because saveVehicle drops such an entry without
    // writing it. The database is asked last, only for a real plate.
    if (plate.isEmpty() || plate == NewPlateText() || !plateTaken(plate))
        return true;
    // Refused once, the same plate is not announced again by the close
    // that follows at once.
    if (m_refusedPlate != plate)
        Dialogs::MsgBox(DuplicateText(), Msg::OK, basVelunda::MainCaption());
    // With a duplicate plate typed, leaving the box shows the message. If OK caused that, the
    // close calls this again and returns false silently, with the focus back in the plate box.
    m_refusedPlate = plate;
    txtKfzZeichen->setFocus();
    txtKfzZeichen->selectAll();
    return false;
}

bool frmDriveBookKfz::eventFilter(QObject* watched, QEvent* event)
{
    // checkPlate moves the focus itself and may open a message box. Without m_checking the focus
    // events from that would start the check again. Its result is not needed here, as it has
    // already put the focus back.
    if (!m_checking && event->type() == QEvent::FocusOut) {
        m_checking = true;
        if (watched == txtKfzZeichen) {
            checkPlate();
        } else if (watched == txtTagDer1tenZulassung) {
            basVelunda::CheckDateInput(txtTagDer1tenZulassung);
            amountinput::textOnEntry.clear();
        }
        m_checking = false;
    } else if (watched == txtTagDer1tenZulassung && event->type() == QEvent::FocusIn && !m_checking) {
        // Remembered on entry and emptied after the check on leaving; the variable is shared with
        // other input boxes, so it should not outlive this visit.
        amountinput::textOnEntry = txtTagDer1tenZulassung->text();
    }
    return Form::eventFilter(watched, event);
}

QVariant frmDriveBookKfz::fieldValue(const QString& field) const
{
    // For a new entry there is no stored value to keep, so the fallback in valueToStore becomes
    // null.
    return m_found ? m_vehicle.value(field) : QVariant();
}

// What a field's control gives to store. An amount or a date that is no
// number or date keeps the stored value; no type chosen keeps the stored
// one (the placeholder's empty text included).
QVariant frmDriveBookKfz::valueToStore(int index) const
{
    const VehicleField& f = kVehicleFields[index];
    QWidget* control = m_fields[index];
    const QString text = qobject_cast<QLineEdit*>(control) ? qobject_cast<QLineEdit*>(control)->text() : QString();
    switch (f.kind) {
    case VehicleKind::Plate:
    case VehicleKind::Text: return TextOrNull(text);
    case VehicleKind::Amount:
        // Emptying the box is a deliberate deletion and stores null, unlike a text that cannot be
        // read.
        if (text.trimmed().isEmpty())
            return QVariant();
        // With 120 stored, "1-2" in the box is no number and 120 stays. CCur rounds to four
        // decimal places before the value goes on as a double.
        return vb::IsNumeric(text.trimmed()) ? QVariant(vb::CCur(text.trimmed()).toDouble()) : fieldValue(QLatin1String(f.field));
    case VehicleKind::Registered:
        if (text.trimmed().isEmpty())
            return QVariant();
        return vb::IsDate(text.trimmed()) ? QVariant(vb::CDate(text.trimmed()).date()) : fieldValue(QLatin1String(f.field));
    case VehicleKind::Due: return qobject_cast<DTPicker*>(control)->Value();
    case VehicleKind::Type:
        // The fallback also protects a type that is missing from the list: it shows as no choice,
        // yet its text is written back unchanged.
        return cboKfzTyp->currentIndex() >= 0 ? QVariant(cboKfzTyp->currentText()) : fieldValue(QLatin1String(f.field));
    case VehicleKind::Insurer: return travelcost::ChosenKey(cboVersGesellschaft);
    }
    return QVariant();
}

bool frmDriveBookKfz::saveVehicle()
{
    // True means the caller may go on, which includes having nothing to write. False means a
    // duplicate plate or a failed write, and the entry on screen is still unsaved.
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
    const bool adding = m_new;
    const bool written = travelcost::WriteRecord(m_vehicle, [&] {
        if (adding) {
            // The new record is added through the whole table, and m_vehicle now refers to that
            // recordset instead of the query for one plate.
            m_vehicle = m_database.OpenRecordset(QStringLiteral("tblDriveBookKfz"), db::dbOpenDynaset);
            m_vehicle.AddNew();
            // Stored trimmed, the same form in which checkPlate compared it.
            m_vehicle.setValue(QStringLiteral("KfzZeichen"), txtKfzZeichen->text().trimmed());
        } else {
            m_vehicle.Edit();
        }
        // The plate is written only with a new vehicle.
        for (int i = 1; i < m_fields.size(); ++i)
            m_vehicle.setValue(QLatin1String(kVehicleFields[i].field), valueToStore(i));
        // The notes box is not part of m_fields, so it is written on its own, as it is read in
        // showVehicle.
        m_vehicle.setValue(QStringLiteral("Notizen"), TextOrNull(txtNotizen->toPlainText()));
        m_vehicle.Update();
        // After AddNew and Update a DAO recordset does not stand on the added row. The bookmark
        // moves it there, so that a later edit or deletion meets the new vehicle.
        if (adding)
            m_vehicle.setBookmark(m_vehicle.LastModified());
    }, SaveFailedText());
    // The flags change only after a successful write. From then on the entry counts as stored, so
    // the next save edits it instead of adding it twice, and its plate is locked. After a failure
    // it is still new and can be tried again.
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
    // m_new is still set after a duplicate or a failed add, and both keep the dialog open. A new
    // entry left without a plate returns true and is dropped. For a stored vehicle the close goes
    // ahead whatever the result.
    if (!saved && m_new)
        Cancel = 1;
}
