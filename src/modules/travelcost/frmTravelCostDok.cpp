/*
 * Shows and saves four blocks of one trip record, each a text with its storage place; kBlocks
 * supplies the caption and both column names of a block. Form_Load fills the place lists, then
 * Form_Activate finds the trip and leaves m_trip standing on it for the write in Form_Unload.
 * m_found ties the two ends together: without a found trip nothing is shown and nothing is stored.
 */
#include "modules/travelcost/frmTravelCostDok.h"

#include "travel/TravelControls.h"

#include "services/kit/ModuleFormControls.h"
#include "services/kit/PlacedControls.h"
#include "services/kit/TravelDocumentation.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

using traveldoc::kBlocks;

frmTravelCostDok::frmTravelCostDok(qint64 reiseId, QWidget* parent)
    : Form(parent)
    , m_reiseId(reiseId)
{
    setObjectName(QStringLiteral("frmTravelCostDok"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Reisekosten"));
    setFixedSize(twips(6390), twips(5535));

    placed::build(this, {{placed::Kind::Frame, "fraDok", fraDok, "", 120, 60, 6150, 4860}});
    // The blocks form a grid of two by two: i % 2 picks the column and i / 2 the row. Block 3 gets
    // left 120 + 3030 = 3150 and top 120 + 2370 = 2490. Its controls are registered as number 4,
    // since the control arrays count from 1 and kBlocks from 0.
    for (int i = 0; i < 4; ++i) {
        const int left = 120 + (i % 2) * 3030;
        const int top = 120 + (i / 2) * 2370;
        travelcost::Label(fraDok, QString::fromUtf8(kBlocks[i].caption), left, top, 2880);
        auto* text = new QPlainTextEdit(fraDok);
        text->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        text->setGeometry(twips(left), twips(top + 240), twips(2880), twips(1200));
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves on to the next control instead of being typed into the text, which the focus
        // order below depends on.
        text->setTabChangesFocus(true);
        Text.set(i + 1, text);
        travelcost::Label(fraDok, QStringLiteral("Aufbewahrungsort"), left, top + 1500, 2880);
        auto* place = new ComboBox(fraDok);
        place->setObjectName(QStringLiteral("DBCombo%1").arg(i + 1));
        place->setGeometry(twips(left), twips(top + 1740), twips(2880), twips(315));
        DBCombo.set(i + 1, place);
    }
    placed::build(this, {{placed::Kind::Button, "cmdExit", cmdExit, "Zurück", 4830, 5010, 1440, 405}});
    SetCancelButton(cmdExit);
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });

    // Focus goes by rows, not by blocks: both texts of a row come first, then both of its places.
    formcontrols::focusOrder(
        {Text(1), Text(2), DBCombo(1), DBCombo(2), Text(3), Text(4), DBCombo(3), DBCombo(4), cmdExit});
}

QString frmTravelCostDok::SaveFailedText()
{
    return QStringLiteral("Die Dokumentation der Reise konnte nicht gespeichert werden.");
}

void frmTravelCostDok::Form_Load()
{
    errortrace::Skip(lcUi(), [&] { basVelunda::CenterFormOnScreen(*this); }, "placement");
    errortrace::Skip(lcDb(), [&] { m_database = db::OpenDatabase(basConstants::gsDBPath); }, "database");
    // The lists must hold their entries before Form_Activate chooses the stored place in each by
    // its key.
    for (int i = 1; i <= 4; ++i)
        travelcost::FillCombo(DBCombo(i), m_database, QStringLiteral("qryReiseDokOrt"),
                              QStringLiteral("Aufbewahrungsort"), QStringLiteral("AufbewahrungsortID"));
}

void frmTravelCostDok::Form_Activate()
{
    errortrace::Skip(lcDb(), [&] {
        m_trip = m_database.OpenRecordset(QStringLiteral("qryTravelCostReisen"), db::dbOpenDynaset);
        m_trip.FindFirst(QStringLiteral("ReiseID = %1").arg(m_reiseId));
        // Reached only if the query opened and the search ran, so a failure in either leaves
        // m_found at its initial false.
        m_found = !m_trip.NoMatch();
    }, "find trip");
    if (m_found) {
        errortrace::Skip(lcDb(), [&] {
            for (int i = 0; i < 4; ++i) {
                Text(i + 1)->setPlainText(m_trip.value(QLatin1String(kBlocks[i].textField)).toString());
                travelcost::ChooseByKey(DBCombo(i + 1), m_trip.value(QLatin1String(kBlocks[i].placeField)));
            }
        }, "show documentation");
    }
    MousePointer::Set(MousePointer::Default);
}

void frmTravelCostDok::saveTrip()
{
    // All eight fields are set between one Edit and one Update, so an error on the way leaves the
    // stored trip unchanged.
    m_trip.Edit();
    for (int i = 0; i < 4; ++i) {
        m_trip.setValue(QLatin1String(kBlocks[i].textField), travelcost::TextOrNull(Text(i + 1)->toPlainText()));
        m_trip.setValue(QLatin1String(kBlocks[i].placeField), travelcost::ChosenKey(DBCombo(i + 1)));
    }
    m_trip.Update();
}

void frmTravelCostDok::Form_Unload(int&)
{
    if (!m_found)
        return;
    travelcost::WriteRecord(m_trip, [this] { saveTrip(); }, SaveFailedText());
}
