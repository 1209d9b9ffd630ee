/*
 * Sets up a main window with a data control on the given database and a two-panel status bar. With
 * an empty source the control's record source is left untouched.
 */
#include "OverviewMain.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/StatusBar.h"

OverviewMain::OverviewMain(const QString& dbPath, const QString& caption, const QString& source)
{
    setObjectName(QStringLiteral("frmMain"));
    datPando = new DataControl(QStringLiteral("datPando"), this);
    datPando->setDatabaseName(dbPath);
    if (!source.isEmpty())
        datPando->setRecordSource(source);
    statusBar = new StatusBar(this);
    statusBar->AddPanel();
    statusBar->AddPanel();
    setStatusBar(statusBar);
    SetCaption(caption);
    SetWidth(14000);
    SetHeight(10000);
}
