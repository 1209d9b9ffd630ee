/*
 * Edits two records through one dialog: the settings row, held in m_data from activation to
 * unload, and the Faktor of the alternative country in tblLaender. Form_Load opens the database
 * and fills both country lists, Form_Activate fetches and shows the row, and Form_Unload writes
 * both records. The factor is also stored whenever another alternative country is picked, because
 * one text box serves all of them. While m_filling is set, the list handler ignores changes made
 * by code.
 */
#include "modules/travelcost/frmTravelCostCurrency.h"

#include "travel/TravelControls.h"
#include "travel/basTravelCost.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/PlacedControls.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using travelcost::IsBlank;

frmTravelCostCurrency::frmTravelCostCurrency(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmTravelCostCurrency"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Währungseinstellungen"));

    using placed::Kind;
    placed::build(this, {
        {Kind::Label, "lblHeader", lblHeader,
         "Bestimmen Sie Ihre Heimatwährung. Legen Sie diese Einstellung nur einmal bei Inbetriebnahme fest! ",
         240, 240, 7700, 480},
        {Kind::Label, "", {}, "Heimatwährung", 240, 900, 3000, 240},
        {Kind::List, "cboHWaehrung", cboHWaehrung, "", 240, 1140, 4800},
        {Kind::Check, "chkAlternativ", chkAlternativ, "Alternativwährung für bestimmten Zeitraum berücksichtigen", 240,
         1800, 7700, 300},
        {Kind::Label, "", {}, "von", 240, 2340, 1800, 240},
        {Kind::Date, "DTPicker1", DTPicker1, "", 240, 2580, 2000},
        {Kind::Label, "", {}, "bis", 2520, 2340, 1800, 240},
        {Kind::Date, "DTPicker2", DTPicker2, "", 2520, 2580, 2000},
        {Kind::Label, "", {}, "gilt", 240, 3180, 3000, 240},
        {Kind::List, "cboFWaehrung", cboFWaehrung, "", 240, 3420, 4800},
        {Kind::Label, "", {}, "Umrechnungsfaktor zur Heimatwährung:", 240, 4020, 4000, 240},
        {Kind::Text, "txtFaktor", txtFaktor, "", 4320, 3990, 1140},
        {Kind::Button, "cmdExit", cmdExit, "OK", 6360, 4440, 1440, 405},
    });
    lblHeader->setWordWrap(true);
    DTPicker1->setCheckBox(true);
    DTPicker2->setCheckBox(true);
    // OK doubles as the cancel button, so cancelling also ends in Unload and stores the entries;
    // there is no button that discards them.
    SetCancelButton(cmdExit);

    formcontrols::focusOrder({cboHWaehrung, chkAlternativ, DTPicker1, DTPicker2, cmdExit, txtFaktor, cboFWaehrung});

    KeyRules::apply(txtFaktor, {KeyRule::Chars{44, 57, {8}}});
    connect(cboFWaehrung, &ComboBox::Click, this, [this] { cboFWaehrung_Change(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
}

QString frmTravelCostCurrency::FactorRefusedText()
{
    return QStringLiteral("Der Umrechnungsfaktor muss eine Zahl größer als 0 sein.\r"
                          "Der bisherige Faktor bleibt gespeichert.");
}

QString frmTravelCostCurrency::SaveFailedText()
{
    return QStringLiteral("Die Währungseinstellungen konnten nicht gespeichert werden.");
}

void frmTravelCostCurrency::Form_Load()
{
    QCoreApplication::processEvents();
    // Placement and opening are guarded separately, so a failed placement still lets the database
    // open. The lists come last because they are read from m_database.
    errortrace::Skip(lcUi(), [&] { basVelunda::FitModuleForm(*this, DialogPlacement::MainWindow()); }, "placement");
    errortrace::Skip(lcDb(), [&] { m_database = db::OpenDatabase(basConstants::gsDBPath); }, "open database");
    fillCountries();
}

void frmTravelCostCurrency::fillCountries()
{
    // Filling a list may raise Click. With the flag set, cboFWaehrung_Change returns at once and
    // cannot store a factor before one has been shown.
    m_filling = true;
    for (ComboBox* combo : {cboHWaehrung, cboFWaehrung})
        travelcost::FillCombo(combo, m_database, QStringLiteral("qryLaenderAttribute_FillCombo"),
                              QStringLiteral("DisplayLand"), QStringLiteral("LandID"));
    m_filling = false;
}

void frmTravelCostCurrency::Form_Activate()
{
    errortrace::Skip(lcDb(), [&] {
        // m_found becomes true only when the row was opened and matched. If it stays false,
        // showRow leaves the countries and dates alone and Form_Unload skips the settings row, but
        // the factor is still shown and can be stored.
        m_data = basTravelCost::OpenSettingsRow(m_database, true);
        m_found = !m_data.NoMatch();
    }, "settings row");
    showRow();
    MousePointer::Set(MousePointer::Default);
}

void frmTravelCostCurrency::showRow()
{
    m_filling = true;
    QVariant alternative;
    if (m_found) {
        errortrace::Skip(lcDb(), [&] {
            travelcost::ChooseByKey(cboHWaehrung, m_data.value(QStringLiteral("LandID")));
            const QVariant check = m_data.value(QStringLiteral("AlternativLandCheck"));
            // An empty column counts as unchecked and any number other than 0 as checked, so the
            // -1 written by saveRow reads back as a tick.
            chkAlternativ->setChecked(!IsBlank(check) && vb::CDbl(check) != 0);
            DTPicker1->setValue(m_data.value(QStringLiteral("AlternativLandDatumBeginn")));
            DTPicker2->setValue(m_data.value(QStringLiteral("AlternativLandDatumEnde")));
            alternative = m_data.value(QStringLiteral("AlternativLandID"));
            travelcost::ChooseByKey(cboFWaehrung, alternative);
        }, "show settings");
    }
    m_filling = false;
    // Without an alternative country the box shows the factor of the list's first row.
    m_factorCountry = cboFWaehrung->ListIndex() >= 0 ? QVariant(cboFWaehrung->ItemData(cboFWaehrung->ListIndex()))
                      : cboFWaehrung->ListCount() > 0 ? QVariant(cboFWaehrung->ItemData(0))
                                                      : QVariant();
    // The country, the remembered text and the box must change together: storeFactor takes the row
    // to write from the first and detects typing by comparing the other two. With an empty list
    // the country is null and storeFactor does nothing.
    m_factorShown = travelcost::CountryFactorText(m_database, m_factorCountry);
    txtFaktor->setText(m_factorShown);
}

// Writes the typed factor to the country it was shown for, which need not be the one now chosen in
// the list. The comparison is on text: a box that was given 2 and still reads 2 causes no write,
// while 0 is refused with a message and the stored factor remains.
void frmTravelCostCurrency::storeFactor()
{
    if (IsBlank(m_factorCountry) || txtFaktor->text() == m_factorShown)
        return;
    const std::optional<double> factor = basTravelCost::ReadNumber(txtFaktor->text());
    if (!factor || *factor <= 0) {
        // A factor of 0 or less would make every receipt in this currency worth nothing.
        Dialogs::MsgBox(FactorRefusedText(), Msg::Information, basVelunda::MainCaption());
        return;
    }
    errortrace::Skip(lcDb(), [&] {
        db::Recordset rs = m_database.OpenRecordset(QStringLiteral("tblLaender"), db::dbOpenDynaset);
        // The row is looked up by key at the moment of writing. A country that is no longer in the
        // table is passed over, not added.
        rs.FindFirst(QStringLiteral("LandID = %1").arg(vb::CLng(m_factorCountry)));
        if (rs.NoMatch())
            return;
        rs.Edit();
        rs.setValue(QStringLiteral("Faktor"), *factor);
        rs.Update();
    }, "store factor");
}

void frmTravelCostCurrency::cboFWaehrung_Change()
{
    if (m_filling || cboFWaehrung->ListIndex() < 0)
        return;
    // This has to run before m_factorCountry changes. If country 3 was shown and 7 is now chosen,
    // the typed factor goes to row 3 first, and only then do the fields and the box switch to 7. A
    // refused factor does not stop the switch; its text is replaced by the factor of country 7.
    storeFactor();
    m_factorCountry = cboFWaehrung->ItemData(cboFWaehrung->ListIndex());
    m_factorShown = travelcost::CountryFactorText(m_database, m_factorCountry);
    txtFaktor->setText(m_factorShown);
}

void frmTravelCostCurrency::saveRow()
{
    // Edit and Update enclose all five fields, so they reach the row as one change. m_data must
    // still stand on the row found in Form_Activate, which is why Form_Unload tests m_found first.
    m_data.Edit();
    m_data.setValue(QStringLiteral("LandID"), travelcost::ChosenKey(cboHWaehrung));
    m_data.setValue(QStringLiteral("AlternativLandCheck"), chkAlternativ->isChecked() ? -1 : 0);
    m_data.setValue(QStringLiteral("AlternativLandDatumBeginn"), DTPicker1->Value());
    m_data.setValue(QStringLiteral("AlternativLandDatumEnde"), DTPicker2->Value());
    m_data.setValue(QStringLiteral("AlternativLandID"), travelcost::ChosenKey(cboFWaehrung));
    m_data.Update();
}

void frmTravelCostCurrency::Form_Unload(int&)
{
    // The factor comes before the m_found test because it belongs to a different table and is kept
    // even when there is no settings row.
    storeFactor();
    if (!m_found)
        return;
    travelcost::WriteRecord(m_data, [this] { saveRow(); }, SaveFailedText());
}
