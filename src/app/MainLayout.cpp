/*
 * Computes positions and sizes for the main window, its module bar, grid and tab buttons, and for
 * dialogs centred on it. The functions keep no state, so whatever depends on an earlier layout,
 * such as the previous grid size, has to be passed in.
 */
#include "app/MainLayout.h"

#include <cmath>

namespace MainLayout {

int RoundEven(double value)
{
    return int(std::nearbyint(value)); // default rounding mode: half to even
}

int ModuleRowHeight(int H)
{
    // The reserve is taken off before dividing: H = 8300 leaves 6300 for 21 entries, so 300 each.
    return RoundEven(double(H - ModuleBarReserve) / ModuleEntries);
}

EntryPlace ModuleEntry(int n, int rowHeight, int iconHeight, int focusHeightBefore)
{
    EntryPlace p;
    p.iconTop = ModuleBarTop + n * rowHeight;
    p.focusLeft = IconLeft - 100;
    p.focusTop = RoundEven(p.iconTop + iconHeight / 2.0 - focusHeightBefore / 2.0 - 50);
    p.focusHeight = rowHeight - 30;
    p.captionTop = p.iconTop + 50;
    return p;
}

int SeparatorTop(bool toolbarVisible, int toolbarHeight)
{
    // Hiding the toolbar may give a negative top: a height of 400 yields 420 - 480 = -60.
    return toolbarVisible ? SeparatorTopShown : SeparatorTopShown - (toolbarHeight + 80);
}

int TopLineY(bool toolbarVisible, int toolbarHeight)
{
    return SeparatorTop(toolbarVisible, toolbarHeight) + 90;
}

int BottomLineY(int H, bool statusVisible, int statusHeight)
{
    return H - 700 - (statusVisible ? statusHeight : 20);
}

Background BackgroundSize(int W, int H, int left, int top)
{
    // One measure over its limit is enough to stretch both, so the picture then reaches the
    // window's far corner.
    if (W > 15480 || H > 11640)
        return {true, W - left, H - top};
    return {false, BackgroundWidth, BackgroundHeight};
}

GridSize GridSizeFor(int W, int H, bool statusVisible, int statusHeight, GridSize previous)
{
    GridSize g = previous;
    if (W > 12000)
        g.width = W - 2700 - 250;
    // With H = 9000 the height is 4050; hiding a status bar 300 high adds 250.
    if (H > 8000)
        g.height = H - 3700 - 250 - 1000 + (statusVisible ? 0 : statusHeight - 50);
    return g;
}

QList<ButtonPlace> TabButtonPlaces(int gridLeft, int gridWidth, int buttonWidth, const QList<int>& needs)
{
    QList<ButtonPlace> places;
    const qsizetype count = needs.size();
    if (count == 0)
        return places;
    // The buttons' widths with none wider than cap, unless its caption needs it.
    const auto widthsUpTo = [&](int cap, QList<int>* widths) {
        double sum = 0;
        for (int need : needs) {
            const int width = qMax(need, qMin(buttonWidth, cap));
            sum += width;
            if (widths)
                widths->append(width);
        }
        return sum;
    };
    // The widest cap up to buttonWidth with which all fit; none: each as its caption needs.
    int cap = buttonWidth;
    // Searches for the largest cap that fits. Grid width 1000, button width 400 and needs 500,
    // 100, 100 total 1300 at first; cap 250 gives 500, 250, 250.
    if (widthsUpTo(cap, nullptr) > gridWidth) {
        int low = 0;
        int high = buttonWidth;
        while (low < high) {
            // Rounding up makes low advance when two candidates remain; rounding down would repeat
            // the same middle forever.
            const int middle = (low + high + 1) / 2;
            if (widthsUpTo(middle, nullptr) <= gridWidth)
                low = middle;
            else
                high = middle - 1;
        }
        cap = low;
    }
    QList<int> widths;
    const double used = widthsUpTo(cap, &widths);
    int gap = RoundEven(double(gridWidth) - used);
    if (count > 1)
        gap = RoundEven(double(gap) / double(count - 1));
    // If even the captions' needs exceed the grid, the row runs past its right edge instead of
    // overlapping.
    gap = qMax(0, gap);
    int left = gridLeft;
    for (int width : widths) {
        places.append({left, width});
        left += width + gap;
    }
    return places;
}

DialogPlace PlaceOverMain(int mainWidth, int mainHeight, int width, int height, int extra)
{
    DialogPlace p;
    // A dialog larger than the main window starts at 0 instead of a negative offset.
    p.top = qMax(0, RoundEven((mainHeight - extra - height) / 2.0));
    p.left = qMax(0, RoundEven((mainWidth - width) / 2.0));
    return p;
}

} // namespace MainLayout
