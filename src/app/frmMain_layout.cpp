#include "app/frmMain.h"

#include "app/MainLayout.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"

using namespace MainLayout;

namespace {
constexpr int ToolbarHeight = 510;
constexpr int FocusWidth = SeparatorX - (IconLeft - 100);
constexpr int MaxTwips = 32767;

void place(QWidget* w, int left, int top)
{
    w->move(twips(left), twips(top));
}

void resizeTo(QWidget* w, int width, int height)
{
    w->resize(twips(width), twips(height));
}

int heightOf(const QWidget* w) { return toTwips(w->height()); }
} // namespace

int frmMain::toolbarHeight() const { return ToolbarHeight; }

int frmMain::statusBarHeight() const { return toTwips(stsStatusBar->sizeHint().height()); }

void frmMain::Form_Resize()
{
    const int W = Width();
    const int H = Height();
    const bool toolbarShown = !CoolBar->isHidden();
    const bool statusShown = !stsStatusBar->isHidden();

    layoutModuleBar(H);
    const int sepTop = SeparatorTop(toolbarShown, toolbarHeight());
    linVert->setLine(SeparatorX, sepTop, SeparatorX, H);
    linZORUI_Topline->setLine(0, TopLineY(toolbarShown, toolbarHeight()), SeparatorX, TopLineY(toolbarShown, toolbarHeight()));
    const int bottom = BottomLineY(H, statusShown, statusBarHeight());
    linZORUI_Bottomline->setLine(0, bottom, SeparatorX, bottom);
    const Background back = BackgroundSize(W, H, toTwips(imgBack->x()), toTwips(imgBack->y()));
    imgBack->setStretch(back.stretch);
    resizeTo(imgBack, back.width, back.height);
    CoolBar->resize(client->width(), twips(ToolbarHeight));

    if (fraVLToday->isVisible()) {
        // The Today page arranges its own lists; until then it fills the overview area.
        // Tab buttons without a caption stay hidden under it, and it covers the
        // filter area's controls, which the start leaves shown under it, in a
        // narrow window too.
        hideUnusedTabButtons();
        int right = W - 300;
        for (const QWidget* w : std::initializer_list<const QWidget*>{
                 cboWerte, cboWerte2, cboWerte3, chkShowAll, lblShowAll, cmdDelete, cmdExport, cmdLinkManager})
            right = qMax(right, toTwips(w->geometry().right() + 1));
        fraVLToday->setGeometry(twips(OverviewLeft), twips(600), twips(qMax(0, right - OverviewLeft)),
                                twips(qMax(0, bottom - 600)));
        return;
    }

    NavBandWidth = OverviewLeft;
    const GridSize grid = GridSizeFor(W, H, statusShown, statusBarHeight(),
                                      {toTwips(grdUebersicht->width()), toTwips(grdUebersicht->height())});
    grdUebersicht->setGeometry(twips(OverviewLeft), twips(GridTop), twips(grid.width), twips(grid.height));
    imgBack->setGeometry(twips(BackgroundLeft), 0, twips(W - BackgroundLeft), twips(H));
    linHor->setLine(OverviewLeft, LineAboveButtons, W - 300, LineAboveButtons);
    layoutTabButtons();
    imgBack->lower();
}

void frmMain::layoutModuleBar(int H)
{
    const int row = ModuleRowHeight(H);
    if (row < SmallestRow)
        return;
    bool selected = false;  // some entry holds the selection picture
    bool framed = false;    // ... and it is on the bar
    int n = 0;
    for (int k = 0; k < ModuleEntries; ++k) {
        if (!imgZORUIModul.exists(k) || !lblZORUIModulCaption.exists(k) || !imgZORUIModulFocus.exists(k))
            continue;
        selected = selected || imgZORUIModulFocus(k)->HasPicture();
        if (!ModuleEntryShown(k))
            continue; // switched off: the entries below move up
        ImageBox* icon = imgZORUIModul(k);
        ClickLabel* caption = lblZORUIModulCaption(k);
        ImageBox* focus = imgZORUIModulFocus(k);
        const EntryPlace p = ModuleEntry(n, row, heightOf(icon), heightOf(focus));
        if (p.iconTop > MaxTwips)
            continue; // beyond what a position can hold: keeps its place
        place(icon, IconLeft, p.iconTop);
        focus->setGeometry(twips(p.focusLeft), twips(p.focusTop), twips(FocusWidth), twips(p.focusHeight));
        place(caption, CaptionLeft, p.captionTop);
        icon->show();
        caption->show();
        focus->show();
        if (focus->HasPicture()) {
            const int top = p.focusTop;
            const int bottomY = p.focusTop + p.focusHeight;
            linSelectedTop->setLine(p.focusLeft, top, SeparatorX + 10, top);
            linSelectedBottom->setLine(p.focusLeft, bottomY, SeparatorX, bottomY);
            linSelectedLeft->setLine(p.focusLeft, top, p.focusLeft, bottomY);
            focus->setStretch(true);
            framed = true;
        }
        focus->lower();
        ++n;
    }
    // A selected entry that was switched off has no place on the bar: the
    // frame would stand around another entry.
    if (selected) {
        for (LineShape* line : {linSelectedTop, linSelectedLeft, linSelectedBottom})
            line->setVisible(framed);
    }
}

void frmMain::layoutTabButtons()
{
    const int top = GridTop - 400;
    QList<int> needs;   // what the captions of the buttons in use need
    bool counting = true;
    for (int i : cmdButton.indexes()) {
        QPushButton* b = cmdButton(i);
        place(b, toTwips(b->x()), top);
        if (b->text().isEmpty()) {
            b->hide();
            b->setEnabled(false);
            counting = false;
        } else if (counting) {
            needs << toTwips(b->sizeHint().width());
        }
    }
    const QList<ButtonPlace> places = TabButtonPlaces(OverviewLeft, toTwips(grdUebersicht->width()), TabButtonWidth, needs);
    // Each edge rounded to its pixel, so that buttons side by side never overlap.
    for (int i = 0; i < places.size(); ++i) {
        const int left = twips(places[i].left);
        cmdButton(i)->setGeometry(left, twips(top), twips(places[i].left + places[i].width) - left, cmdButton(i)->height());
    }
}

void frmMain::hideUnusedTabButtons()
{
    for (int i : cmdButton.indexes()) {
        if (cmdButton(i)->text().isEmpty()) {
            cmdButton(i)->hide();
            cmdButton(i)->setEnabled(false);
        }
    }
}
