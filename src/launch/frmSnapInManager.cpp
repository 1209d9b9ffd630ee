/*
 * Builds a fixed-size dialog with one check box per module that has a switch, and moves the switch
 * states between the boxes and basVelunda. The constructor creates the boxes from the module
 * catalogue and keys them by module number; Form_Load fills them from the stored switches, and
 * cmdOK_Click walks the same numbers to save them. Cancel just closes, so ticks changed in the
 * dialog are dropped.
 */
#include "launch/frmSnapInManager.h"

#include "launch/ModuleSwitches.h"

#include "platform/ui/MousePointer.h"
#include "services/dialogs/DialogPlacement.h"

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
    std::vector<modules::Area> switches;
    for (const modules::ModuleDescriptor& d : modules::Catalogue()) {
        if (modules::HasSwitch(d.area))
            switches.push_back(d.area);
    }
    // Rounds up, so an odd count leaves the second column one short: 7 switches give 4 rows, and i
    // = 4 lands in row 0 of column 1. With no switches rows is 0, but the loop that divides by it
    // does not run then.
    const int rows = int(switches.size() + 1) / 2;
    for (int i = 0; i < int(switches.size()); ++i) {
        const modules::Area area = switches[size_t(i)];
        const int number = modules::Number(area);
        auto* box = new QCheckBox(QString::fromUtf8(modules::Describe(area).menuCaption), this);
        box->setObjectName(QStringLiteral("chkModul_%1").arg(number));
        // The module number is the array index, and Form_Load and cmdOK_Click cast it back to
        // modules::Area, so the two must stay convertible.
        chkModul.set(number, box);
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
    for (int number : chkModul.indexes())
        chkModul(number)->setChecked(modules::SwitchedOn(modules::Area(number)));
    adjustSize();
    DialogPlacement::PlaceOverMainWindow(*this);
    MousePointer::Set(MousePointer::Default);
}

void frmSnapInManager::cmdOK_Click()
{
    for (int number : chkModul.indexes())
        basVelunda::SaveModuleSwitch(modules::Area(number), chkModul(number)->isChecked());
    // Comes after the loop, so that the groups are taken out with the new state of each box
    // already stored.
    basVelunda::HideSwitchedOffModules();
    Unload();
}

void frmSnapInManager::cmdCancel_Click()
{
    Unload();
}
