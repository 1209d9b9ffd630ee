// What the module forms' frame is made of: flat buttons, pages that follow the
// focus, the tab style. ModuleFormBase::BuildFrame puts the frame together.
#include "services/kit/ModuleFrame.h"

#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"

#include "platform/ui/SSTab.h"
#include "platform/ui/Twips.h"

#include <QPushButton>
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
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px %1px; border: 1px solid #a0a0a0; "
                                       "border-bottom: none; background: #e4e4e4; margin-right: 1px; } "
                                       "QTabBar::tab:selected { background: white; }")
                            .arg(padding));
}

} // namespace moduleframe
