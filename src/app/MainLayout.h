#pragma once
// Geometry of the main window, in twips, as pure functions of its outer
// size W x H and of what is shown. frmMain::Form_Resize applies them.

#include <QList>

namespace MainLayout {

inline constexpr int OverviewLeft = 2700;        // grid left; the module column's width
inline constexpr int BackgroundLeft = OverviewLeft - 200;
inline constexpr int SeparatorX = OverviewLeft - 210;
inline constexpr int ModuleBarTop = 600;
inline constexpr int ModuleBarReserve = 2000;
inline constexpr int ModuleEntries = 21;
inline constexpr int SmallestRow = 200;
inline constexpr int IconLeft = 200;
inline constexpr int CaptionLeft = 700;
inline constexpr int SeparatorTopShown = 420;
inline constexpr int GridTop = 3900;
inline constexpr int LineAboveButtons = 3250;
inline constexpr int BackgroundWidth = 18000;
inline constexpr int BackgroundHeight = 15360;

// Half to even, as every twips value here is rounded.
int RoundEven(double value);

// Height of one module-bar row; the bar is arranged only when it is at least SmallestRow.
int ModuleRowHeight(int H);

struct EntryPlace {
    int iconTop = 0;
    int captionTop = 0;
    int focusLeft = 0;
    int focusTop = 0;
    int focusHeight = 0;
};
// Entry placed as the n-th (from 0); focusHeightBefore is the focus
// image's height before this run sets it.
EntryPlace ModuleEntry(int n, int rowHeight, int iconHeight, int focusHeightBefore);

int SeparatorTop(bool toolbarVisible, int toolbarHeight);
int TopLineY(bool toolbarVisible, int toolbarHeight);
int BottomLineY(int H, bool statusVisible, int statusHeight);

struct Background {
    bool stretch = false;
    int width = 0;
    int height = 0;
};
// Size of the background picture whose top left corner is at (left, top).
Background BackgroundSize(int W, int H, int left, int top);

struct GridSize {
    int width = 0;
    int height = 0;
};
// Grid size; below the thresholds a measure keeps its previous value.
GridSize GridSizeFor(int W, int H, bool statusVisible, int statusHeight, GridSize previous);

inline constexpr int TabButtonWidth = 1695;

struct ButtonPlace {
    int left = 0;
    int width = 0;
};
// Places of the tab buttons in use, spread over the grid's width: the first
// at its left edge, the last ending at its right edge, each buttonWidth
// wide or as wide as its caption needs (needs, one per button). Where they
// do not fit side by side, they shrink evenly, each down to what its
// caption needs; the space between two never goes below zero.
QList<ButtonPlace> TabButtonPlaces(int gridLeft, int gridWidth, int buttonWidth, const QList<int>& needs);

// Small dialogs centred on the main window by its size only (extra: the
// 400 twips most of them leave for the status bar).
struct DialogPlace {
    int top = 0;
    int left = 0;
};
DialogPlace PlaceOverMain(int mainWidth, int mainHeight, int width, int height, int extra);

} // namespace MainLayout
