#pragma once
// The Today page's seven lists, and the arithmetic that arranges them in
// their frame. All measures in twips.

#include "services/kit/ModuleCatalogue.h"

#include <QString>

#include <array>

namespace overview {

struct TodayList {
    const char* button;         // object name of the button above the list
    const char* caption;        // button caption and the list's column heading
    const char* grid;           // object name of the list
    const char* query;          // saved query with a field "Name"
    modules::Area area;         // area the button switches to
    int page;                   // tab page of its module form
};

// In the order the lists are read.
const std::array<TodayList, 7>& TodayLists();

// Places inside the frame, from its size; valid only when the frame is at
// least 5000 x 4000 (smaller frames keep the last arrangement).
struct TodayPlaces {
    std::array<int, 4> widths{};       // the lists and buttons of each of the four columns
    std::array<int, 4> columnWidths{}; // the single column of each column's lists
    std::array<int, 4> lefts{};        // the four columns of lists and buttons
    int smallGridHeight = 0;    // the six lists beside the tasks
    int secondButtonTop = 0;
    int secondGridTop = 0;
    int tasksHeight = 0;
};
inline constexpr int TodayMinWidth = 5000;
inline constexpr int TodayMinHeight = 4000;
inline constexpr int TodayFirstButtonTop = 1560;
inline constexpr int TodayFirstGridTop = 1920;
inline constexpr int TodayButtonHeight = 315;
bool TodayArranges(int frameWidth, int frameHeight);
// The four columns share the frame's width evenly; a column whose captions
// need more room than its share (needs, per column) gets that room, taken
// evenly from the others, as long as they keep what theirs need. A list's
// single column leaves `beside` free for the list's frame and scroll bar
// (at least 250).
TodayPlaces TodayPlacesFor(int frameWidth, int frameHeight, const std::array<int, 4>& needs = {}, int beside = 250);

} // namespace overview
