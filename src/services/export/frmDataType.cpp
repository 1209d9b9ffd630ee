/*
 * Asks for a data format in a modal dialog and returns the row picked, or -1 when the user backs
 * out. Choose shows one shared form and reads m_chosen once it is hidden again. The button
 * handlers only set that field and hide the window, so the form can serve the next call.
 */
#include "services/export/frmDataType.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/export/ExportTargets.h"
#include "services/settings/basConstants.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

frmDataType::frmDataType(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmDataType"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Import / Export"));
    setFixedSize(twips(4605), twips(1515));

    lblDatenquelle = new QLabel(this);
    lblDatenquelle->setObjectName(QStringLiteral("lblDatenquelle"));
    lblDatenquelle->setGeometry(twips(120), twips(60), twips(3150), twips(255));
    lstTypes = new QListWidget(this);
    lstTypes->setObjectName(QStringLiteral("lstTypes"));
    lstTypes->setGeometry(twips(120), twips(330), twips(3150), twips(1065));
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(3390), twips(330), twips(1095), twips(375));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(3390), twips(810), twips(1095), twips(375));
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdCancel);
    setTabOrder(lstTypes, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // The handler takes no item from the signal: the double click has already made its row the
    // current one, which cmdOK_Click reads.
    connect(lstTypes, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
}

void frmDataType::Form_Load()
{
    cmdOK->setText(QStringLiteral("&OK"));
    cmdCancel->setText(QStringLiteral("&Abbruch"));
    lblDatenquelle->setText(QStringLiteral("Wählen Sie das Datenformat:"));
    // Callers get only a row number, so the order of FormatCaptions gives it its meaning: the
    // third caption comes back as 2.
    lstTypes->addItems(exporting::FormatCaptions());
    lstTypes->setCurrentRow(0);
    DialogPlacement::PlaceOverMainWindow(*this);
}

void frmDataType::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // Closed by the window's own button: the same as "Abbruch", and the
    // dialog stays for the next export.
    if (UnloadMode != UnloadByUser)
        return;
    Cancel = 1;
    cmdCancel_Click();
}

void frmDataType::cmdOK_Click()
{
    // With no current row, as in an empty list, this is -1 and counts as cancelled.
    m_chosen = lstTypes->currentRow();
    hide();
}

void frmDataType::cmdCancel_Click()
{
    m_chosen = -1;
    hide();
}

frmDataType& frmDataType::Instance()
{
    // Turns null when the form is deleted, so the next call builds a new one instead of using a
    // dangling pointer.
    static QPointer<frmDataType> form;
    if (!form)
        form = new frmDataType();
    return *form;
}

int frmDataType::Choose(const QString& caption)
{
    frmDataType& form = Instance();
    form.SetCaption(caption);
    // Cleared before showing, since the shared form still holds the last result: a 2 from an
    // earlier call would otherwise come back if the dialog ended without either handler.
    form.m_chosen = -1;
    Dialogs::ShowModal(&form);
    return form.m_chosen;
}
