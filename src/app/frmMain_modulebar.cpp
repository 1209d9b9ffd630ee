/*
 * Builds one bar entry per catalogue module, made of a highlight strip, an icon and a caption, and
 * switches the window when an entry is clicked. All three parts are stored under the module
 * number, so that number leads from a click to the entry to be marked. BuildModuleBar has to run
 * first, because selectModuleEntry walks the arrays it fills. SomethingClicked carries out the
 * switch: it shows or hides the window's parts, marks the entry, stores iActiveModule and then
 * lets ConfigureOverview load the module.
 */
#include "app/frmMain.h"

#include "app/Icons.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WhenIdle.h"

#include <QCoreApplication>

namespace {
constexpr int IconSize = 240;
} // namespace

void frmMain::BuildModuleBar()
{
    imgSelected->setPicture(Icons::SelectionPicture());
    for (const modules::ModuleDescriptor& d : modules::Catalogue()) {
        const int k = modules::Number(d.area);
        auto* focus = new ImageBox(client);
        focus->setObjectName(QStringLiteral("imgZORUIModulFocus_%1").arg(k));
        focus->setStretch(true);
        focus->resize(twips(2390), twips(400));
        focus->hide();
        auto* icon = new ImageBox(client);
        icon->setObjectName(QStringLiteral("imgZORUIModul_%1").arg(k));
        icon->setStretch(true);
        icon->setPicture(Icons::ModuleIcon(d.area, twips(IconSize)));
        icon->resize(twips(IconSize), twips(IconSize));
        icon->hide();
        auto* caption = new ClickLabel(QStringLiteral("lblZORUIModulCaption_%1").arg(k), client);
        caption->setText(QString::fromUtf8(d.caption));
        caption->resize(twips(1750), twips(255));
        caption->hide();
        imgZORUIModulFocus.set(k, focus);
        imgZORUIModul.set(k, icon);
        lblZORUIModulCaption.set(k, caption);
    }
    // A click on an entry's icon or caption chooses its module.
    auto choose = [this](int k) {
        // SomethingClicked takes a non-const qint16 reference, so the int index needs a named
        // variable of that type.
        qint16 module = qint16(k);
        SomethingClicked(module);
    };
    imgZORUIModul.connect(&ImageBox::Click, choose);
    lblZORUIModulCaption.connect(&ClickLabel::Click, choose);
    imgZORUIModulFocus.connect(&ImageBox::Click, choose);
}

// Goes through every entry, so the former choice loses its picture and bold type in the same pass.
// A number without an entry leaves nothing marked.
void frmMain::selectModuleEntry(int module)
{
    for (int k : imgZORUIModulFocus.indexes()) {
        const bool chosen = k == module;
        imgZORUIModulFocus(k)->setPicture(chosen ? imgSelected->Picture() : QPixmap());
        QFont font = lblZORUIModulCaption(k)->font();
        font.setBold(chosen);
        lblZORUIModulCaption(k)->setFont(font);
        // Bold text is wider than normal text, so the label is fitted again after the font change.
        lblZORUIModulCaption(k)->adjustSize();
    }
}

// The overview's own part (queries, columns, filters) is done by
// ConfigureOverview; here only what the window itself shows.
void frmMain::SomethingClicked(qint16& iModul)
{
    QCoreApplication::processEvents();
    MousePointer::Set(MousePointer::Hourglass);
    if (iModul != 0) {
        chkShowAll->setEnabled(false);
        chkShowAll->setChecked(true);
        chkShowAll->setEnabled(true);
        for (QWidget* w : std::initializer_list<QWidget*>{linHor, grdUebersicht})
            w->show();
        setFilterAreaVisible(true);
        linZORUI_Topline->show();
        fraVLToday->hide();
    } else {
        linHor->hide();
        grdUebersicht->hide();
        setFilterAreaVisible(false);
        linZORUI_Bottomline->show();
        ShowTodayPage();
        fraVLToday->show();
        fraVLToday->raise();
    }
    selectModuleEntry(iModul);
    for (QWidget* w : std::initializer_list<QWidget*>{linSelectedTop, linSelectedLeft, linSelectedBottom})
        w->show();
    // Must be stored before ConfigureOverview, which takes module, title and query parameter from
    // this member.
    iActiveModule = iModul;
    ConfigureOverview();
    Form_Resize();
    MousePointer::Set(MousePointer::Default);
    // A header click sorts the overview reading beside the program's own
    // connection: those readers open once the window waits for the user.
    if (iModul != 0) {
        // The recordset is fetched when the callback runs, not now. After two quick switches it is
        // therefore the one loaded by then, and a null one is skipped.
        ui::WhenIdle(this, [this] {
            if (const db::Recordset rs = datPando->Recordset())
                rs.PrepareSortAhead();
        });
    }
}
