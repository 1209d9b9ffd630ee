/*
 * Edits the traveller's data in a single settings row and stores it when the dialog closes. The
 * constructor pairs each text box with its database field in m_fields; showing, comparing and
 * storing all walk that list, so a new field needs only a table entry and its member. Form_Load
 * opens the database, and Form_Activate fetches the row from it, in that order. m_found records
 * whether there is a row, and without one nothing is shown or written.
 */
#include "modules/travelcost/frmTravelCostUserData.h"

#include "travel/TravelControls.h"
#include "travel/basTravelCost.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"
#include "services/kit/PlacedControls.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldLimits.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using travelcost::Box;
using travelcost::Label;

frmTravelCostUserData::frmTravelCostUserData(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmTravelCostUserData"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Benutzerdaten"));

    lblTitle = Label(this, QStringLiteral("Benutzerdaten"), 240, 120, 3000);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->hide();

    // box is the address of the member pointer, because the text boxes do not exist yet when the
    // table is set up; the loop creates each one and stores it through this address.
    struct Row {
        const char* caption;
        const char* name;
        const char* field;
        QLineEdit** box;
    };
    const Row rows[] = {
        {"Vorname", "txtVorname", "Vorname", &txtVorname},
        {"Nachname", "txtNachname", "Nachname", &txtNachname},
        {"Straße", "txtStrasse", "Strasse", &txtStrasse},
        {"PLZ", "txtPlz", "PLZ", &txtPlz},
        {"Ort", "txtOrt", "Ort", &txtOrt},
        {"Kommunikation", "txtKommunikation", "Kommunikation", &txtKommunikation},
        {"ID-Nummer", "txtIdNummer", "IDNummer", &txtIdNummer},
        {"Kostenstelle", "txtKostenstelle", "Kostenstelle", &txtKostenstelle},
        {"Kontonummer", "txtKontoNummer", "Kontonummer", &txtKontoNummer},
        {"Bank", "txtBank", "Bank", &txtBank},
        {"Bankleitzahl", "txtBlz", "Bankleitzahl", &txtBlz},
    };
    // Personal data on the left, office and bank data on the right.
    for (int i = 0; i < 11; ++i) {
        // Entries 0 to 5 go to the left column, 6 to 10 to the right. Entry 7, Kostenstelle,
        // becomes row 1 on the right: left 4200, label at 360 + 660 = 1020 and box at 1260. Entry
        // 5, Kommunikation, takes 255 characters, the others 50.
        const bool right = i >= 6;
        const int row = right ? i - 6 : i;
        const int left = right ? 4200 : 240;
        const int top = 360 + row * 660;
        Label(this, QString::fromUtf8(rows[i].caption), left, top, 3600);
        *rows[i].box = Box(this, QString::fromLatin1(rows[i].name), left, top + 240, 3600);
        (*rows[i].box)->setMaxLength(i == 5 ? 255 : 50);
        m_fields.append({*rows[i].box, QString::fromLatin1(rows[i].field)});
    }

    placed::build(this, {{placed::Kind::Button, "cmdExit", cmdExit, "OK", 6360, 4440, 1440, 405}});
    // Escape takes the same way out as OK, so it stores the input too and does not discard it.
    SetCancelButton(cmdExit);
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });

    imgLOGO = basVelunda::HiddenLogo(this);
}

void frmTravelCostUserData::Form_Load()
{
    QCoreApplication::processEvents();
    // Placement, logo and database are guarded separately; a logo that cannot be loaded does not
    // stop the database from being opened.
    errortrace::Skip(lcUi(), [&] { basVelunda::FitModuleForm(*this, DialogPlacement::MainWindow()); }, "placement");
    errortrace::Skip(lcUi(), [&] { basVelunda::SetLogoPicture(imgLOGO); }, "logo");
    errortrace::Skip(lcDb(), [&] { m_database = db::OpenDatabase(basConstants::gsDBPath); }, "open database");
}

void frmTravelCostUserData::Form_Activate()
{
    errortrace::Skip(lcDb(), [&] {
        m_data = basTravelCost::OpenSettingsRow(m_database);
        // Reached only when the row could be opened. If the first attempt fails, m_found stays
        // false and closing writes nothing.
        m_found = !m_data.NoMatch();
    }, "settings row");
    showRow();
    MousePointer::Set(MousePointer::Default);
}

void frmTravelCostUserData::showRow()
{
    if (!m_found)
        return;
    // A longer text another program wrote is shown whole, not cut when stored again.
    for (const auto& [box, field] : std::as_const(m_fields))
        errortrace::Skip(lcDb(), [&] { fieldlimits::ShowWhole(box, m_data.value(field).toString()); }, "show field");
}

// Compares before it writes, so closing without a change leaves the row untouched. A null field
// reads as empty text and therefore equals an empty box.
void frmTravelCostUserData::saveRow()
{
    bool changed = false;
    for (const auto& [box, field] : std::as_const(m_fields))
        changed = changed || box->text() != m_data.value(field).toString();
    if (!changed)
        return;
    // One changed box is enough to write all the fields. They go between Edit and Update, so the
    // row is stored in one step.
    m_data.Edit();
    for (const auto& [box, field] : std::as_const(m_fields))
        m_data.setValue(field, travelcost::TextOrNull(box->text()));
    m_data.Update();
}

void frmTravelCostUserData::Form_Unload(int&)
{
    // The cancel argument is not used, so this handler never keeps the dialog open. The write goes
    // through WriteRecord, which gets the message for a failed save.
    if (!m_found)
        return;
    travelcost::WriteRecord(m_data, [this] { saveRow(); },
                            QStringLiteral("Die Benutzerdaten konnten nicht gespeichert werden."));
}
