/*
 * Lets the user choose how the overview shows dates and keeps the choice in the settings.
 * Form_Load selects the stored format, OK writes the selected one and closes, and Cancel closes
 * without writing. Other code reads the choice through StoredDateFormat, which needs no open
 * dialog.
 */
#include "overview/frmOptionen.h"

#include "services/dialogs/DialogPlacement.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {
const QString App = QStringLiteral("VELUNDA");
const QString Section = QStringLiteral("InternalKeys");
const QString Key = QStringLiteral("DateFormatString");
const QString DefaultFormat = QStringLiteral("Short Date");
} // namespace

frmOptionen::frmOptionen(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmOptionen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Optionen"));
    setFixedSize(twips(4800), twips(1800));

    lblDateFormat = new QLabel(QStringLiteral("Datumsformat der Übersicht:"), this);
    lblDateFormat->setObjectName(QStringLiteral("lblDateFormat"));
    lblDateFormat->setGeometry(twips(240), twips(240), twips(4320), twips(255));
    cboDateFormat = new QComboBox(this);
    cboDateFormat->setObjectName(QStringLiteral("cboDateFormat"));
    cboDateFormat->setGeometry(twips(240), twips(540), twips(4320), twips(315));
    // These texts are also the stored values, and LookFor compares them with "-" and "Long Date".
    // Translating or rewording an item would change what is saved and break that match.
    cboDateFormat->addItems({QStringLiteral("-"), QStringLiteral("General Date"), QStringLiteral("Long Date"),
                             QStringLiteral("Medium Date"), QStringLiteral("Short Date")});
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(1920), twips(1080), twips(1215), twips(375));
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(3345), twips(1080), twips(1215), twips(375));
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

// Returns "" while nothing is stored, not the default. LookFor treats that as no format, so the
// "Short Date" preselected in the dialog takes effect only after OK.
QString frmOptionen::StoredDateFormat()
{
    return settings::GetSetting(App, Section, Key, QString());
}

void frmOptionen::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    QString stored = StoredDateFormat();
    if (stored.isEmpty())
        stored = DefaultFormat;
    const int index = cboDateFormat->findText(stored);
    // findText gives -1 for a stored text that is not in the list, and its default match is exact,
    // including case. The default format is selected then, so the box is not left blank and OK
    // does not save an empty text.
    cboDateFormat->setCurrentIndex(index >= 0 ? index : cboDateFormat->findText(DefaultFormat));
}

// Saves even when the selection was not changed, so pressing OK on a first visit stores "Short
// Date".
void frmOptionen::cmdOK_Click()
{
    settings::SaveSetting(App, Section, Key, cboDateFormat->currentText());
    Unload();
}
