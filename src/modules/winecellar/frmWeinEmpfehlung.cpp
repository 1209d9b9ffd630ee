/*
 * Shows the wines of one category in a fixed-size, display-only dialog with a grid on the left and
 * the chosen wine's fields on the right. Both sides are bound to the same data control, so moving
 * in the grid changes the fields. The constructor only builds the controls and keeps the category
 * key; the query runs in Form_Load, which then refits the dialog to the values found.
 */
#include "modules/winecellar/frmWeinEmpfehlung.h"

#include "services/kit/AmountBox.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/records/ShownRecord.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using fieldpage::Kind;
using formcontrols::named;

frmWeinEmpfehlung::frmWeinEmpfehlung(const QVariant& categoryId, QWidget* parent)
    : Form(parent), m_categoryId(categoryId)
{
    setObjectName(QStringLiteral("frmWeinEmpfehlung"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Weinkeller - Empfehlung"));
    datWeinEmpfehlung = new DataControl(QStringLiteral("datWeinEmpfehlung"), this);
    // The pointer is put back here as well as in Form_Activate, so a data error does not leave a
    // busy pointer standing.
    connect(datWeinEmpfehlung, &DataControl::Error, this, [](int err, int& response) {
        shownrecord::AnswerDataError(err, response);
        MousePointer::Set(MousePointer::Default);
    });

    auto* layout = new QVBoxLayout(this);
    auto* frame = named(new QGroupBox(QStringLiteral("Empfehlung")), QStringLiteral("fraEmpfehlung"));
    layout->addWidget(frame, 1);
    auto* g = new QGridLayout(frame);
    g->addWidget(named(new QLabel(QStringLiteral("Sie können folgende Weine aus Ihrem Bestand servieren")),
                       QStringLiteral("lblSieKoennen")),
                 0, 0, 1, 2);
    grdWeinEmpfehlung = named(new DBGrid, QStringLiteral("grdWeinEmpfehlung"));
    grdWeinEmpfehlung->setDataSource(datWeinEmpfehlung);
    grdWeinEmpfehlung->setAllowUpdate(false);
    selectionpage::AddColumns(grdWeinEmpfehlung, {{"Wein", "WeinBez1", 2600}});
    // The only column is 2600 twips wide, so the cap leaves 300 twips beside it. The field frame
    // in the stretched second column takes the remaining width.
    grdWeinEmpfehlung->setMaximumWidth(twips(2900));
    g->addWidget(grdWeinEmpfehlung, 1, 0);
    buildFields(g);
    g->setColumnStretch(1, 1);

    cmdExit = formcontrols::button(QStringLiteral("cmdExit"), "&Zurück");
    layout->addWidget(cmdExit, 0, Qt::AlignRight);
    // One button answers as both default and cancel button: the fields are locked, so there is no
    // input to accept or discard.
    SetDefaultButton(cmdExit);
    SetCancelButton(cmdExit);
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    // The layout has to be worked out before minimumSizeHint is asked for. The size is then the
    // larger of the two in each direction: 8250 by 4605 twips is 550 by 307 pixels at 96 dpi, and
    // wider contents push it up.
    layout->activate();
    setFixedSize(QSize(twips(8250), twips(4605)).expandedTo(minimumSizeHint()));
}

// The chosen wine's fields, in four rows; all locked and grey.
void frmWeinEmpfehlung::buildFields(QGridLayout* g)
{
    auto* data = named(new QGroupBox, QStringLiteral("fraDaten"));
    g->addWidget(data, 1, 1);
    auto* d = new QGridLayout(data);
    const fieldpage::Controls c = fieldpage::build(d, datWeinEmpfehlung, {
        {.caption = "Wein", .name = "txtWeinName", .field = "WeinBez1", .span = 3, .maxLength = 0, .readOnly = true},
        {.caption = "Beschreibung", .name = "txtWeinName2", .field = "WeinBez2", .row = 1, .span = 2, .maxLength = 0,
         .readOnly = true},
        {.caption = "trinkreif", .name = "chkTrinkreif", .kind = Kind::Check, .field = "trinkreif", .row = 1,
         .column = 2},
        {.caption = "Anzahl Flaschen", .name = "txtAnzahlFlaschen", .field = "AnzahlFlaschen", .row = 2,
         .maxLength = 0, .readOnly = true},
        {.caption = "Preis pro Flasche", .name = "txtPreis", .kind = Kind::Amount, .field = "PreisProFlasche",
         .row = 2, .column = 1, .readOnly = true},
        {.caption = "Jahrgang", .name = "txtJahrgang", .field = "Jahrgang", .row = 2, .column = 2, .maxLength = 0,
         .readOnly = true},
        {.caption = "zu trinken bis", .name = "txtZuTrinkenBis", .field = "zuTrinkenBis", .row = 3, .maxLength = 0,
         .readOnly = true},
        {.caption = "Lagerort", .name = "txtLagerort", .field = "Lagerort", .row = 3, .column = 1, .maxLength = 0,
         .readOnly = true},
        {.caption = "Platz", .name = "txtLagerplatz", .field = "Lagerplatz", .row = 3, .column = 2, .maxLength = 0,
         .readOnly = true},
    }, fieldpage::Captions::Above);
    // With captions above, each field row takes two grid rows, so rows 0 to 3 fill grid rows 0 to
    // 7. Row 8 is the first empty one and takes the spare height.
    d->setRowStretch(8, 1);
    txtPreis = c.get<AmountBox>(QStringLiteral("txtPreis"));
    // The check box has no readOnly set in its description above, so it is disabled instead.
    c.get<QCheckBox>(QStringLiteral("chkTrinkreif"))->setEnabled(false);
    for (QWidget* w : c.inOrder())
        if (qobject_cast<QLineEdit*>(w)) {
            // The grey is set by hand because a read-only line edit otherwise keeps the look of an
            // editable one.
            w->setAutoFillBackground(true);
            w->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192);"));
        }
}

// The wines of the category, from the first; the dialog grows to show the
// longest of their values whole, then is placed by the main window's size.
void frmWeinEmpfehlung::Form_Load()
{
    datWeinEmpfehlung->setDatabaseName(basConstants::gsDBPath);
    basVelunda::ResumeNext([&] {
        const db::QueryDef def = datWeinEmpfehlung->Database().QueryDefs(QStringLiteral("qryWein_NachFarbenID"));
        // The parameter must be set before OpenRecordset, as the query selects by it. The name has
        // to match the one declared in qryWein_NachFarbenID.
        def.setParameter(QStringLiteral("SelectedParameterID"), m_categoryId);
        datWeinEmpfehlung->setRecordset(def.OpenRecordset(db::dbOpenDynaset));
    }, "wines of a category");
    // Needs the recordset opened above, since it measures the values. The frame is found by the
    // object name given in buildFields, so the two strings must stay equal.
    fieldpage::FitShownValues(findChild<QWidget*>(QStringLiteral("fraDaten")), datWeinEmpfehlung);
    layout()->activate();
    // The constructor fixed the size, so a larger one has to be fixed anew. expandedTo lets the
    // dialog grow but not shrink when the values are short.
    setFixedSize(size().expandedTo(minimumSizeHint()));
    DialogPlacement::PlaceOverMainWindow(*this);
}

void frmWeinEmpfehlung::Form_Activate()
{
    MousePointer::Set(MousePointer::Default);
}
