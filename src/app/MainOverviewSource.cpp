/*
 * Gives module forms access to the main window's controls through the OverviewSource interface. As
 * a QObject child of that window, it is deleted along with it.
 */
#include "app/MainOverviewSource.h"

#include "app/frmMain.h"
#include "launch/FormOpeners.h"

MainOverviewSource::MainOverviewSource(frmMain& main)
    : QObject(&main), m_main(main)
{
}

FormLifecycle& MainOverviewSource::MainWindow() { return m_main; }

DataControl* MainOverviewSource::OverviewData() { return m_main.datPando; }

StatusBar* MainOverviewSource::stsStatusBar() { return m_main.stsStatusBar; }

// Without the combo box the result is -1, the index Qt also uses for no selection.
int MainOverviewSource::MediaKind() const { return m_main.cboCDAV ? m_main.cboCDAV->currentIndex() : -1; }

void MainOverviewSource::AfterModuleUnload() { basVelunda::AfterModuleUnload(); }
