/*
 * Builds and runs a dialog that edits one life insurance through a data control of its own. The
 * constructor lays out the bound fields; Form_Load then gives the control its rows, the first
 * Form_Activate looks up the handed key, and Form_Unload stores the record. m_found ties the last
 * two steps together: only the search sets it, and while it is false the inputs are disabled and
 * closing stores nothing. The amount boxes are gathered in m_amounts while the fields are built,
 * so that they get the same key rule and checks in one place.
 */
#include "modules/insurance/frmLeben.h"

#include "services/kit/AmountBox.h"
#include "services/records/AmountInput.h"
#include "services/records/NumberFields.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/records/ShownRecord.h"
#include "services/settings/basConstants.h"

#include "platform/ErrorTrace.h"
#include "platform/db/Database.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using fieldpage::Kind;
using formcontrols::named;

// Key and rows are only kept here. The control receives its rows in Form_Load, and the key is not
// used before the first activation.
frmLeben::frmLeben(const QVariant& versichId, const db::Recordset& rows, QWidget* parent)
    : Form(parent), m_versichId(versichId), m_rows(rows)
{
    setObjectName(QStringLiteral("frmLeben"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Versicherungen - Lebensversicherung"));

    datPando = new DataControl(QStringLiteral("datPando"), this);
    // This source matters when no rows were handed over, because Form_Load then opens it with
    // Refresh; otherwise it puts in a recordset directly.
    datPando->setRecordSource(QStringLiteral("qryVersicherungen"));
    connect(datPando, &DataControl::Error, this,
            [](int err, int& response) { shownrecord::AnswerDataError(err, response); });
    // buildFields creates the dialog's layout, so it has to run before layout() is used below;
    // until then layout() is null.
    buildFields();
    // The designed size, or more where the texts need it.
    layout()->activate();
    // expandedTo takes the larger value for width and height separately: a designed size of 553 by
    // 349 pixels and a hint of 600 by 300 give 600 by 349.
    setFixedSize(QSize(twips(8295), twips(5235)).expandedTo(minimumSizeHint()));
}

// The description at the top; the policy's frame; "Versicherungssummen";
// the surrender values beside the profit participation; "&Zurück" centred.
void frmLeben::buildFields()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    layout->addLayout(top);
    fieldpage::build(top, datPando, {{.caption = "Bezeichnung", .name = "txtDefaultFeld", .field = "Beschreibung",
                                      .maxLength = 0}});
    auto* policy = named(new QGroupBox, QStringLiteral("fraPolice"));
    layout->addWidget(policy);
    const fieldpage::Controls p = fieldpage::build(policy, datPando, {
        {.caption = "Versicherungsscheinnummer", .name = "txtVersichScheinNummer", .field = "VScheinnummer",
         .maxLength = 0},
        {.caption = "Versicherte Person", .name = "txtVersichertePerson", .field = "LEBENVersichertePerson",
         .column = 1, .span = 2, .maxLength = 50},
        {.caption = "Versicherungsgesellschaft", .name = "txtVersicherungsgesellschaft", .field = "Gesellschaft",
         .row = 1, .maxLength = 0, .readOnly = true},
        {.caption = "Datum der Aktualisierung", .name = "DTPicker1", .kind = Kind::Date,
         .field = "LEBENAktualisierung", .row = 1, .column = 1, .optionalDate = true},
        {.caption = "Monatsbeitrag", .name = "txtMonatsbeitrag", .kind = Kind::Amount, .field = "Beitrag", .row = 1,
         .column = 2},
    }, fieldpage::Captions::Above);
    // Kept as a member because Form_Activate puts the focus here once the policy is found.
    txtVersichertePerson = p.get<QLineEdit>(QStringLiteral("txtVersichertePerson"));
    auto* sums = named(new QGroupBox(QStringLiteral("Versicherungssummen")), QStringLiteral("fraSummen"));
    layout->addWidget(sums);
    const fieldpage::Controls s = fieldpage::build(sums, datPando, {
        {.caption = "Bei Ablauf", .name = "txtBeiAblauf", .kind = Kind::Amount, .field = "LEBENBeiAblauf"},
        {.caption = "Bei Tod", .name = "txtBeiTod", .kind = Kind::Amount, .field = "LEBENBeiTod", .column = 1},
    });
    auto* sideBySide = new QHBoxLayout;
    layout->addLayout(sideBySide);
    // This group and the next have no parent until addWidget puts them in the row below. From then
    // on they belong to the dialog, which also lets findChildren in showNoPolicy reach their
    // fields.
    auto* surrender = named(new QGroupBox(QStringLiteral("Rückkaufswerte der Versicherung")),
                            QStringLiteral("fraRueckkauf"));
    const fieldpage::Controls r = fieldpage::build(surrender, datPando, {
        {.caption = "Termin", .name = "DTPicker3", .kind = Kind::Date, .field = "LEBENRueckkaufTermin",
         .optionalDate = true},
        {.caption = "Rückkaufswert", .name = "txtRueckkaufWert", .kind = Kind::Amount, .field = "LEBENRueckkaufWert",
         .row = 1},
        {.caption = "Beitragsfreie Versicherungssumme", .name = "txtRueckkaufSumme", .kind = Kind::Amount,
         .field = "LEBENRueckkaufSumme", .row = 2},
    });
    auto* profit = named(new QGroupBox(QStringLiteral("Überschußbeteiligung")), QStringLiteral("fraUeberschuss"));
    const fieldpage::Controls u = fieldpage::build(profit, datPando, {
        {.caption = "Termin", .name = "DTPicker2", .kind = Kind::Date, .field = "LEBENUeberschussTermin",
         .optionalDate = true},
        {.caption = "Im Todesfall", .name = "txtUeberschussTodesfall", .kind = Kind::Amount,
         .field = "LEBENUeberschussTodesfall", .row = 1},
        {.caption = "Bei Rückkauf", .name = "txtUeberschussRueckkauf", .kind = Kind::Amount,
         .field = "LEBENUeberschussRueckkauf", .row = 2},
        {.caption = "Bei Ablauf", .name = "txtUeberschussAblauf", .kind = Kind::Amount,
         .field = "LEBENUeberschussAblauf", .row = 3},
    });
    sideBySide->addWidget(surrender);
    sideBySide->addWidget(profit);
    // Picks the amount boxes out of the four groups: one from the policy, two from the sums, two
    // from the surrender values and three from the profit participation, eight together. An amount
    // field in a new group is missed unless its controls are added to this list.
    for (const fieldpage::Controls* controls : {&p, &s, &r, &u})
        for (QWidget* w : controls->inOrder())
            if (auto* amount = qobject_cast<AmountBox*>(w))
                m_amounts.append(amount);
    // Comes after the loop, since buildClosing walks m_amounts; called earlier it would find the
    // list empty and leave the boxes without key rule and checks.
    buildClosing(layout);
}

// The money fields' checks and "&Zurück", which Enter and Esc click too.
void frmLeben::buildClosing(QVBoxLayout* layout)
{
    // Character codes 44 to 57 are comma, minus, point, slash and the digits; 8 is Backspace and
    // 13 is Enter.
    for (AmountBox* box : m_amounts) {
        // Enter is left to the default button, which closes the dialog.
        KeyRules::apply(box, {KeyRule::Chars{44, 57, {8, 13}}});
        amountinput::AttachChecks(box);
    }
    cmdExit = formcontrols::button(QStringLiteral("cmdExit"), "&Zurück");
    layout->addStretch();
    layout->addWidget(cmdExit, 0, Qt::AlignHCenter);
    // The same button answers Enter and Esc, so Esc does not discard anything: both ways lead to
    // Unload and so to the store.
    SetDefaultButton(cmdExit);
    SetCancelButton(cmdExit);
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmLeben::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    // Set before the rows are chosen, because Refresh needs to know which database to open.
    datPando->setDatabaseName(basConstants::gsDBPath);
    // A copy of the opener's rows shares what is read and written with it.
    if (m_rows)
        errortrace::Skip(lcDb(), [&] { datPando->setRecordset(m_rows.Clone()); }, "policies");
    else
        errortrace::Skip(lcDb(), [&] { datPando->Refresh(); }, "policies");
    numberfields::WatchBoundBoxes(*this);
}

void frmLeben::Form_Activate()
{
    // The search runs once. Coming back to the dialog from another window activates it again, and
    // a second search would move the record under the user's typing. The flag is set before the
    // call, so an activation during the search does not start another.
    if (!m_searched) {
        m_searched = true;
        findPolicy();
    }
    // Without a policy the field is disabled and could not take the focus.
    if (m_found)
        txtVersichertePerson->setFocus(Qt::OtherFocusReason);
    MousePointer::Set(MousePointer::Default);
}

void frmLeben::findPolicy()
{
    // The key has to be a number: 17 gives the criterion "VersichID = 17", while text that does
    // not convert leaves ok false. Null is tested separately, as a null of a number type can still
    // convert to 0.
    bool ok = false;
    const qlonglong id = m_versichId.toLongLong(&ok);
    if (ok && !m_versichId.isNull())
        errortrace::Skip(lcDb(), [&] {
            datPando->FindFirst(QStringLiteral("VersichID = %1").arg(id));
            // NoMatch tells about the search just made, so it is read directly after it. If
            // FindFirst throws, this line is not reached and m_found stays false.
            m_found = !datPando->Recordset().NoMatch();
        }, "find policy");
    // One way out for a missing key, a key without a row and a search that failed.
    if (!m_found)
        showNoPolicy();
}

// No policy to show: the data control gets an empty set, so its fields are
// empty and no edit has a row to go to; they take no input either.
void frmLeben::showNoPolicy()
{
    // The condition 1 = 0 selects no row but still delivers the query's columns, so the bound
    // fields find their names.
    errortrace::Skip(lcDb(), [&] {
        datPando->setRecordset(datPando->Database().OpenRecordset(
            QStringLiteral("SELECT * FROM qryVersicherungen WHERE 1 = 0"), db::dbOpenSnapshot));
    }, "empty details");
    // findChildren goes through the nested groups too. "&Zurück" stays enabled, so the dialog can
    // still be closed.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != cmdExit && (qobject_cast<QLineEdit*>(w) || qobject_cast<DTPicker*>(w)))
            w->setEnabled(false);
}

// Setting Cancel to 1 keeps the dialog open; leaving it alone lets it close.
void frmLeben::Form_Unload(int& Cancel)
{
    if (!m_found)
        return;
    // Starts at 0, so a count that cannot be read skips both steps below and the dialog closes
    // without storing.
    qint64 rows = 0;
    errortrace::Skip(lcDb(), [&] { rows = datPando->Recordset().RecordCount(); }, "store details");
    // As on a module form: a typed text an amount's column cannot hold does
    // not keep the dialog open; it is named once and the stored value stays.
    if (rows > 0 && datPando->isDirty())
        numberfields::DropUnstorable(*datPando);
    // A refused store keeps the dialog open with what was typed.
    if (rows > 0 && !shownrecord::Store(datPando))
        Cancel = 1;
}
