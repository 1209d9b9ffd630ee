#include "app/MainLayout.h"

#include <cmath>

namespace MainLayout {

int RoundEven(double value)
{
    return int(std::nearbyint(value)); // default rounding mode: half to even
}

int ModuleRowHeight(int H)
{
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
    if (W > 15480 || H > 11640)
        return {true, W - left, H - top};
    return {false, BackgroundWidth, BackgroundHeight};
}

GridSize GridSizeFor(int W, int H, bool statusVisible, int statusHeight, GridSize previous)
{
    GridSize g = previous;
    if (W > 12000)
        g.width = W - 2700 - 250;
    if (H > 8000)
        g.height = H - 3700 - 250 - 1000 + (statusVisible ? 0 : statusHeight - 50);
    return g;
}

QList<int> TabButtonLefts(int gridLeft, int gridWidth, int buttonWidth, int count)
{
    QList<int> lefts;
    if (count <= 0)
        return lefts;
    int gap = RoundEven(double(gridWidth) - double(count) * buttonWidth);
    if (count > 1)
        gap = RoundEven(double(gap) / (count - 1));
    for (int i = 0; i < count; ++i)
        lefts << gridLeft + (buttonWidth + gap) * i;
    return lefts;
}

DialogPlace PlaceOverMain(int mainWidth, int mainHeight, int width, int height, int extra)
{
    DialogPlace p;
    p.top = qMax(0, RoundEven((mainHeight - extra - height) / 2.0));
    p.left = qMax(0, RoundEven((mainWidth - width) / 2.0));
    return p;
}

} // namespace MainLayout
