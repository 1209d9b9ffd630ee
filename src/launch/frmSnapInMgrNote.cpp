/*
 * Shows a hint about the module manager and keeps the user's wish not to see it again as a "1" or
 * "0" setting. The check box writes the setting as soon as it is toggled, so neither button has to
 * save anything. cmdCallManager_Click emits ManagerWanted and closes; opening the manager is left
 * to whoever is connected to the signal. The form reads the setting just to preset its box, not to
 * decide whether to appear.
 */
#include "launch/frmSnapInMgrNote.h"

#include "platform/settings/Settings.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/BooleanText.h"
#include "services/dialogs/DialogPlacement.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QString App = QStringLiteral("VELUNDA");
const QString Section = QStringLiteral("InternalKeys");
const QString Key = QStringLiteral("DoNotShowSnapInHint");
} // namespace

frmSnapInMgrNote::frmSnapInMgrNote(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmSnapInMgrNote"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Modul-Manager"));

    lblHinweis = new QLabel(QStringLiteral("Hinweis:"), this);
    QFont bold = lblHinweis->font();
    bold.setBold(true);
    lblHinweis->setFont(bold);
    lblText = new QLabel(QStringLiteral("Im Modul-Manager können Sie einzelne Module ein- und ausschalten. "
                                        "Ausgeschaltete Module erscheinen nicht mehr in der Modulleiste und im "
                                        "Menü \"Programm\".\n\nSie finden den Modul-Manager im Menü \"Programm\" "
                                        "unter \"Module verwalten ...\"."),
                         this);
    lblText->setWordWrap(true);
    lblText->setMinimumWidth(twips(5400));
    chkShowNoMore = new QCheckBox(QStringLiteral("Diesen &Hinweis nicht mehr anzeigen"), this);
    chkShowNoMore->setObjectName(QStringLiteral("chkShowNoMore"));
    cmdCallManager = new QPushButton(QStringLiteral("Jetzt &aufrufen"), this);
    cmdCallManager->setObjectName(QStringLiteral("cmdCallManager"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    SetDefaultButton(cmdOK);
    // The same button takes both roles, as closing the hint has nothing to confirm or discard: the
    // check box has already stored its state.
    SetCancelButton(cmdOK);
    connect(chkShowNoMore, &QCheckBox::toggled, this, [this] { chkShowNoMore_Click(); });
    connect(cmdCallManager, &QPushButton::clicked, this, [this] { cmdCallManager_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkShowNoMore);
    buttons->addStretch(1);
    buttons->addWidget(cmdCallManager);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHinweis);
    layout->addWidget(lblText);
    layout->addLayout(buttons);
}

void frmSnapInMgrNote::Form_Load()
{
    adjustSize();
    DialogPlacement::PlaceOverMainWindow(*this);
}

void frmSnapInMgrNote::Form_Activate()
{
    // With "0" as the default, a user who has never touched the box finds it clear.
    const QString stored = settings::GetSetting(App, Section, Key, QStringLiteral("0"));
    // Text that is no boolean counts as unticked. When this call changes the box, toggled fires
    // and chkShowNoMore_Click stores the state again as "1" or "0".
    chkShowNoMore->setChecked(vb::BooleanFromText(stored).value_or(false));
    MousePointer::Set(MousePointer::Default);
}

void frmSnapInMgrNote::chkShowNoMore_Click()
{
    settings::SaveSetting(App, Section, Key, chkShowNoMore->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmSnapInMgrNote::cmdCallManager_Click()
{
    // The manager opens after the hint has gone, so the hint is not deleted
    // while its own handler still runs.
    emit ManagerWanted();
    Unload();
}

void frmSnapInMgrNote::cmdOK_Click()
{
    Unload();
}
