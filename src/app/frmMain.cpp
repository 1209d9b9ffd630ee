#include "app/frmMain.h"

frmMain::frmMain(QWidget* parent)
    : MainForm(parent)
{
    setObjectName(QStringLiteral("frmMain"));
}

void frmMain::Form_Load()
{
    SetCaption(QStringLiteral("VELUNDA"));
    resize(1024, 720);
}
