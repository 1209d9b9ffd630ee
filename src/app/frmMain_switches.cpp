#include "app/frmMain.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/ImageBox.h"
#include "app/ErrTrap.h"
#include "services/kit/ModuleCatalogue.h"

bool frmMain::ModuleEntryShown(int module) const
{
    const std::optional<modules::Area> area = modules::AreaOf(module);
    return !area || modules::SwitchedOn(*area);
}

void frmMain::ApplyModuleSwitches()
{
    for (const modules::ModuleDescriptor& d : modules::Catalogue()) {
        if (!modules::HasSwitch(d.area))
            continue;
        const bool on = modules::SwitchedOn(d.area);
        if (auto* item = findChild<QAction*>(QLatin1String(d.menuItem))) {
            item->setVisible(on);
            item->setEnabled(on);
        }
        if (on)
            continue; // the layout shows it again
        const int k = modules::Number(d.area);
        if (imgZORUIModul.exists(k))
            imgZORUIModul(k)->hide();
        if (lblZORUIModulCaption.exists(k))
            lblZORUIModulCaption(k)->hide();
        if (imgZORUIModulFocus.exists(k))
            imgZORUIModulFocus(k)->hide();
    }
    if (iActiveModule != 0 && !ModuleEntryShown(iActiveModule)) {
        // The module on screen has left the bar: the Today page takes its
        // place, and the overview lets go of the module's rows, so no count
        // of a module that is gone stays in the status bar.
        ResumeNext([&] { datPando->setRecordset(db::Recordset()); });
        qint16 today = 0;
        SomethingClicked(today);
    }
    Form_Resize();
}
