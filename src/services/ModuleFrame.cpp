// The frame of the module forms: ModuleFormBase::BuildFrame and the tab style.
#include "services/ModuleFrame.h"

#include "services/ModuleFormBase.h"
#include "services/ModuleFormControls.h"
#include "services/ResumeNext.h"

#include "platform/ui/SSTab.h"
#include "platform/ui/Twips.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace moduleframe {

// Both texts are read as UTF-8. The size is given in twips and fixed, so a layout cannot stretch
// the button.
QPushButton* FlatButton(QPushButton* button, const char* text, const char* tip, int widthTwips, int heightTwips)
{
    button->setText(QString::fromUtf8(text));
    button->setToolTip(QString::fromUtf8(tip));
    button->setFlat(true);
    button->setFixedSize(twips(widthTwips), twips(heightTwips));
    return button;
}

// Brings the page of a control to the front when the control gets the focus, for instance by Tab
// from another page. The handler keeps the plain pointer, so tabs must live as long as the control
// can get the focus.
void PageOnFocus(SSTab* tabs, QWidget* control, int page)
{
    formcontrols::onFocus(control, [tabs, page] {
        // No switch when the page is already shown. An AppError from setTab is swallowed, and the
        // old page stays.
        if (tabs->Tab() != page)
            basVelunda::ResumeNext([&] { tabs->setTab(page); });
    });
}

void StyleTabs(QTabWidget* tabs, int padding)
{
    // A negative padding keeps the platform's own tab look; 8, for example, gives 3 pixels above
    // and below and 8 at the sides.
    if (padding < 0)
        return;
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px %1px; border: 1px solid #a0a0a0; "
                                       "border-bottom: none; background: #e4e4e4; margin-right: 1px; } "
                                       "QTabBar::tab:selected { background: white; }")
                            .arg(padding));
}

} // namespace moduleframe

// Builds the bar above the tabs and returns the parts for the form to fill. From left to right the
// bar holds the title, the record buttons, the form's own buttons, the logo and the escape button;
// the stretch goes before the record buttons or after the own ones, depending on buttonsRight.
moduleframe::Parts ModuleFormBase::BuildFrame(const moduleframe::Frame& frame)
{
    moduleframe::Parts parts;
    parts.layout = new QVBoxLayout(this);
    parts.layout->setContentsMargins(frame.margins);
    parts.layout->setSpacing(2);

    parts.bar = new QHBoxLayout;
    parts.bar->setSpacing(2);
    parts.title = new QLabel(QString::fromUtf8(frame.title), this);
    parts.title->setObjectName(QStringLiteral("lblFormTitle"));
    if (frame.showTitle) {
        QFont big = parts.title->font();
        big.setBold(true);
        // Scaled from the current font, so a 10 point font gives a 13 point title.
        big.setPointSizeF(big.pointSizeF() * 1.3);
        parts.title->setFont(big);
        parts.bar->addWidget(parts.title);
    } else {
        // The label exists even when it is not shown, so parts.title can be used without a null
        // test; the same goes for the logo.
        parts.title->hide();
    }
    if (frame.buttonsRight)
        parts.bar->addStretch();
    PlaceRecordButtons(parts.bar, frame.buttonWidth, frame.buttonHeight);
    // The New button needs both switches; turning recordButtons off hides all three.
    sftBtnNew->setVisible(frame.newButton && frame.recordButtons);
    sftBtnMovePrev->setVisible(frame.recordButtons);
    sftBtnMoveNext->setVisible(frame.recordButtons);
    // Left empty here: buttons the form adds to it later still appear between the record buttons
    // and the logo.
    parts.own = new QHBoxLayout;
    parts.own->setSpacing(2);
    parts.bar->addLayout(parts.own);
    if (!frame.buttonsRight)
        parts.bar->addStretch();

    parts.logo = new QLabel(this);
    parts.logo->setObjectName(QStringLiteral("imgLOGO"));
    if (frame.logoSize > 0) {
        parts.logo->setFixedSize(twips(frame.logoSize), twips(frame.logoSize));
        parts.logo->setScaledContents(true);
        parts.bar->addWidget(parts.logo);
    } else {
        parts.logo->hide();
    }
    cmdEscape->setText(QStringLiteral("Zurueck"));
    SetCancelButton(cmdEscape);
    // In the other case the button is not hidden but moved beyond the top left edge, and it
    // remains the cancel button set just above.
    if (frame.escape == moduleframe::Escape::InBar)
        parts.bar->addWidget(cmdEscape);
    else
        cmdEscape->move(-400, -400);
    parts.layout->addLayout(parts.bar);

    parts.tabs = new SSTab(this);
    parts.tabs->setObjectName(QStringLiteral("SSTab1"));
    moduleframe::StyleTabs(parts.tabs, frame.tabPadding);
    // The stretch factor 1 gives the tabs the spare height, while the bar keeps its own.
    parts.layout->addWidget(parts.tabs, 1);
    m_tabs = parts.tabs;
    m_frameLogo = parts.logo;
    return parts;
}
