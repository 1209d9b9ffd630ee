#include "app/frmMain.h"

namespace {
frmMain* gMain = nullptr;
}

frmMain* frmMain::instance()
{
    if (!gMain)
        gMain = new frmMain();
    return gMain;
}

void frmMain::unloadInstance()
{
    delete gMain;
    gMain = nullptr;
}

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("VELUNDA"));
    resize(1024, 720);
}
