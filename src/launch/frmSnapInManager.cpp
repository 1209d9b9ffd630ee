#include "launch/frmSnapInManager.h"

#include "launch/ModuleSwitches.h"

#include "platform/ui/MousePointer.h"
#include "services/DialogPlacement.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

frmSnapInManager::frmSnapInManager(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmSnapInManager"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Modul-Manager"));

    lblHinweis = new QLabel(QStringLiteral("Wählen Sie die Module, die in der Modulleiste und im Menü "
                                           "\"Programm\" angeboten werden sollen:"),
                            this);
    lblHinweis->setWordWrap(true);
    auto* grid = new QGridLayout;
    const auto& switches = basVelunda::ModuleSwitches();
    const int rows = int(switches.size() + 1) / 2;
    for (int i = 0; i < int(switches.size()); ++i) {
        const basVelunda::ModuleSwitch& s = switches[size_t(i)];
        auto* box = new QCheckBox(QString::fromUtf8(s.caption), this);
        box->setObjectName(QStringLiteral("chkModul_%1").arg(s.module));
        chkModul.set(s.module, box);
        grid->addWidget(box, i % rows, i / rows);
    }
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHinweis);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void frmSnapInManager::Form_Load()
{
    QCoreApplication::processEvents();
    // Shows the stored state, not what this run may have left in memory.
    basVelunda::ReadModuleSwitches();
    for (const basVelunda::ModuleSwitch& s : basVelunda::ModuleSwitches())
        chkModul(s.module)->setChecked(*s.flag);
    adjustSize();
    DialogPlacement::PlaceOverMainWindow(*this);
    MousePointer::Set(MousePointer::Default);
}

void frmSnapInManager::cmdOK_Click()
{
    for (const basVelunda::ModuleSwitch& s : basVelunda::ModuleSwitches())
        basVelunda::SaveModuleSwitch(s, chkModul(s.module)->isChecked());
    Unload();
}

void frmSnapInManager::cmdCancel_Click()
{
    Unload();
}
