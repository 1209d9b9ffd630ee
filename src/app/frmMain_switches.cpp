#include "app/frmMain.h"

#include "launch/ModuleSwitches.h"
#include "platform/ui/ImageBox.h"

bool frmMain::ModuleEntryShown(int module) const
{
    return basVelunda::ModuleSwitchedOn(module);
}

void frmMain::ApplyModuleSwitches()
{
    for (const basVelunda::ModuleSwitch& s : basVelunda::ModuleSwitches()) {
        const bool on = *s.flag;
        if (auto* item = findChild<QAction*>(QLatin1String(s.menuItem))) {
            item->setVisible(on);
            item->setEnabled(on);
        }
        if (on)
            continue; // the layout shows it again
        const int k = s.module;
        if (imgZORUIModul.exists(k))
            imgZORUIModul(k)->hide();
        if (lblZORUIModulCaption.exists(k))
            lblZORUIModulCaption(k)->hide();
        if (imgZORUIModulFocus.exists(k))
            imgZORUIModulFocus(k)->hide();
    }
    if (iActiveModule != 0 && !ModuleEntryShown(iActiveModule)) {
        // The module on screen has left the bar: the Today page takes its place.
        qint16 today = 0;
        SomethingClicked(today);
    }
    Form_Resize();
}
