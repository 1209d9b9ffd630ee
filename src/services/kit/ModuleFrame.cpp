// What the module forms' frame is made of: flat buttons, pages that follow the
// focus, the tab style. ModuleFormBase::BuildFrame puts the frame together.
#include "services/kit/ModuleFrame.h"

#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"

#include "platform/ui/SSTab.h"
#include "platform/ui/Twips.h"

#include <QAbstractSpinBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace moduleframe {

QPushButton* FlatButton(QPushButton* button, const char* text, const char* tip, int widthTwips, int heightTwips)
{
    button->setText(QString::fromUtf8(text));
    button->setToolTip(QString::fromUtf8(tip));
    button->setFlat(true);
    button->setFixedSize(twips(widthTwips), twips(heightTwips));
    return button;
}

void PageOnFocus(SSTab* tabs, QWidget* control, int page)
{
    formcontrols::onFocus(control, [tabs, page] {
        if (tabs->Tab() != page)
            basVelunda::ResumeNext([&] { tabs->setTab(page); });
    });
}

void StyleTabs(QTabWidget* tabs, int padding)
{
    if (padding < 0)
        return;
    // The rules are the tab bar's own. A style sheet on the tab control
    // styles every control of its pages through the sheet as well: restyling
    // them as the pages joined, polishing, measuring and painting them that
    // way took about half of opening a form.
    tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px %1px; border: 1px solid #a0a0a0; "
                                                 "border-bottom: none; background: #e4e4e4; margin-right: 1px; } "
                                                 "QTabBar::tab:selected { background: white; }")
                                      .arg(padding));
}

void KeepBoxHeights(QTabWidget* tabs)
{
    if (tabs->tabBar()->styleSheet().isEmpty())
        return;
    // Styled through a sheet, a spin box sizes its typing line without the
    // frame the plain style adds, and is a pixel lower. A sheet of its own
    // that sets nothing keeps that height (and only the box goes through a
    // sheet); a box with a sheet of its own has it already.
    for (QAbstractSpinBox* box : tabs->findChildren<QAbstractSpinBox*>()) {
        if (box->styleSheet().isEmpty())
            box->setStyleSheet(QStringLiteral("/* sized as on the styled tab control */"));
    }
}

} // namespace moduleframe
