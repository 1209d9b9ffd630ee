/*
 * Builds a dialog of four text boxes, each with a storage place combo, and ties them to one record
 * of datPando. The constructor creates both data controls before the widgets, because buildBlocks
 * binds every box to datPando and lists the places from datAufbwahrungsorte. Form_Load then opens
 * the two sources, and Form_Activate searches for the handed key and sets m_found. Form_Unload
 * reads that flag: it decides whether closing stores the record or just lets the dialog go.
 */
#include "modules/trips/frmReiseDoku.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/PlacedControls.h"
#include "services/records/ShownRecord.h"
#include "services/kit/TravelDocumentation.h"
#include "services/settings/basConstants.h"

#include "platform/ErrorTrace.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using traveldoc::kBlocks;

frmReiseDoku::frmReiseDoku(const QVariant& reiseZielId, QWidget* parent)
    : Form(parent)
    , m_reiseZielId(reiseZielId)
{
    setObjectName(QStringLiteral("frmReiseDoku"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Reisearchiv"));
    setFixedSize(twips(6390), twips(5505));

    datPando = new DataControl(QStringLiteral("datPando"), this);
    datPando->setRecordSource(QStringLiteral("qryReiseziel"));
    datAufbwahrungsorte = new DataControl(QStringLiteral("datAufbwahrungsorte"), this);
    datAufbwahrungsorte->setRecordSource(QStringLiteral("qryReiseDokOrt"));
    // Connected before Form_Load opens the trips, so an error raised there already gets the shared
    // answer.
    connect(datPando, &DataControl::Error, this, [](int err, int& response) {
        shownrecord::AnswerDataError(err, response);
    });

    // The frame comes first because buildBlocks makes fraDok the parent of its labels, boxes and
    // combos.
    placed::build(this, {{placed::Kind::Frame, "fraDok", fraDok, "", 120, 60, 6150, 4860}});
    buildBlocks();
    placed::build(this, {{placed::Kind::Button, "cmdExit", cmdExit, "Zurück", 4830, 5010, 1440, 405}});
    SetCancelButton(cmdExit);
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });

    lblFormTitle = basVelunda::HiddenTitle(this, QStringLiteral("Dokumentationen"));
    imgLOGO = basVelunda::HiddenLogo(this);

    // Stays last, since it needs every control to exist. Focus goes from each text to its own
    // place, then to the next block.
    formcontrols::focusOrder(
        {Text(1), DBCombo_(1), Text(2), DBCombo_(2), Text(3), DBCombo_(3), Text(4), DBCombo_(4), cmdExit});
}

// Four blocks of text and storage place, two side by side.
void frmReiseDoku::buildBlocks()
{
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: i = 2 gives left 240 and top
        // 2760, i = 3 gives 3120 and 2760. The control arrays count from 1, so block i is stored
        // under i + 1.
        const int left = i % 2 ? 3120 : 240;
        const int top = i / 2 ? 2760 : 480;
        auto* label = new QLabel(QString::fromUtf8(kBlocks[i].caption), fraDok);
        label->setGeometry(twips(left), twips(top - 240), twips(2655), twips(225));
        auto* text = new QPlainTextEdit(fraDok);
        text->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        text->setGeometry(twips(left), twips(top), twips(2655), twips(1095));
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Without this the Tab key would type a tab into the text and the focus order would stop
        // here.
        text->setTabChangesFocus(true);
        Text.set(i + 1, text);
        auto* placeLabel = new QLabel(QStringLiteral("Aufbewahrungsort"), fraDok);
        placeLabel->setGeometry(twips(left), twips(top + 1200), twips(2655), twips(225));
        DBCombo* place = formcontrols::lookupCombo(QStringLiteral("DBCombo%1").arg(i + 1), datAufbwahrungsorte,
                                                   "Aufbewahrungsort", "AufbewahrungsortID");
        // Inside the frame the position counts from the frame's corner, as for the labels and the
        // text box.
        place->setParent(fraDok);
        place->setGeometry(twips(left), twips(top + 1440), twips(2655), twips(315));
        DBCombo_.set(i + 1, place);
        datPando->bind(text, QString::fromLatin1(kBlocks[i].textField));
        datPando->bind(place, QString::fromLatin1(kBlocks[i].placeField));
    }
}

void frmReiseDoku::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    datPando->setDatabaseName(basConstants::gsDBPath);
    datAufbwahrungsorte->setDatabaseName(basConstants::gsDBPath);
    // The places are read before the trips, so the combos have their rows when a trip's stored
    // place is shown.
    errortrace::Skip(lcDb(), [&] { datAufbwahrungsorte->Refresh(); }, "storage places");
    errortrace::Skip(lcDb(), [&] { datPando->Refresh(); }, "trips");
    basVelunda::SetLogoPicture(imgLOGO);
}

void frmReiseDoku::Form_Activate()
{
    bool ok = false;
    const qlonglong id = m_reiseZielId.toLongLong(&ok);
    // A key that is null or not a number skips the search, and m_found stays false.
    if (ok && !m_reiseZielId.isNull()) {
        errortrace::Skip(lcDb(), [&] {
            datPando->FindFirst(QStringLiteral("ReiseZielID = %1").arg(id));
            m_found = !datPando->Recordset().NoMatch();
        }, "find trip");
    }
    if (!m_found) {
        // Nothing to show: the boxes stay empty and take no input.
        for (int i = 1; i <= 4; ++i) {
            Text(i)->clear();
            Text(i)->setEnabled(false);
            DBCombo_(i)->setCurrentIndex(-1);
            DBCombo_(i)->setEnabled(false);
        }
    }
    MousePointer::Set(MousePointer::Default);
}

void frmReiseDoku::Form_Unload(int& Cancel)
{
    if (!m_found)
        return;
    // The count stays 0 if it cannot be read. With no rows there is nothing to store, and the
    // dialog closes.
    qint64 rows = 0;
    errortrace::Skip(lcDb(), [&] { rows = datPando->Recordset().RecordCount(); }, "save documentation");
    // A refused store keeps the dialog open with what was typed.
    if (rows > 0 && !shownrecord::Store(datPando))
        Cancel = 1;
}
