/*
 * Describes the Today page's lists and computes where they go, without touching a widget.
 * TodayArranges tells whether the frame is large enough; only then do the results of
 * TodayPlacesFor hold. That function first shares the width among four columns, then derives left
 * edges and heights from it and the frame's height.
 */
#include "overview/TodayPage.h"

#include <QtGlobal>

#include <cmath>

namespace overview {

namespace {
constexpr int FirstLeft = 240;
constexpr int Gap = 150;

// Half to even, as all the page's measures are rounded.
int Round(double value) { return int(std::nearbyint(value)); }
} // namespace

const std::array<TodayList, 7>& TodayLists()
{
    using modules::Area;
    static const std::array<TodayList, 7> lists = {{
        {"cmdGebutrstage", "Geburtstage", "dbgrdGebutrstag", "qryVLToday_Geburtstage", Area::Adressen, 1},
        {"cmdJahrestage", "Jahrestage", "dbgrdJahrestage", "qryVLToday_Jahrestage", Area::Adressen, 1},
        {"cmdAufgaben", "Tätigkeiten", "dbgrdTasks", "qryVLToday_Tasks", Area::Adressen, 3},
        {"cmdGeplanteTransaktionen", "Geplante Transaktionen", "dbgrdGeplanteTrans",
         "qryVLToday_GeplanteTransaktionen", Area::Kasse, 2},
        {"cmdDepot", "Depotfälligkeit", "dbgrdDepot", "qryVLToday_Depot", Area::Depot, 1},
        {"cmdGebot", "Gebotfälligkeit", "dbgrdGebot", "qryVLToday_Gebot", Area::Auktionen, 1},
        {"cmdVorrat", "Einkaufsliste", "dbgrdVorrat", "qryVLToday_Einkauf", Area::Vorrat, 1},
    }};
    return lists;
}

bool TodayArranges(int frameWidth, int frameHeight)
{
    return frameWidth >= TodayMinWidth && frameHeight >= TodayMinHeight;
}

// Example: a frame 5000 wide leaves 4100, an even share of 1025. If column 0 needs 1500, it takes
// that, and the other three share 2600 at 867 each. The left edges are then 240, 1890, 2907 and
// 3924.
TodayPlaces TodayPlacesFor(int frameWidth, int frameHeight, const std::array<int, 4>& needs, int beside)
{
    TodayPlaces p;
    // The 900 covers the left margin of 240, three gaps of 150 and 210 at the right edge.
    const int room = frameWidth - 900;
    // A column whose captions need more than the even share takes what they
    // need; the others share the rest, until each has its need.
    std::array<bool, 4> taken{};
    // Four rounds are enough: a round that does not end the loop fixes at least one more column.
    // Each fixed column shrinks the share, so the others must be tested again.
    for (int round = 0; round < 4; ++round) {
        int rest = room;
        int open = 0;
        for (int i = 0; i < 4; ++i) {
            if (taken[i])
                rest -= p.widths[i];
            else
                ++open;
        }
        if (open == 0)
            break;
        const int share = Round(double(rest) / open);
        bool more = false;
        for (int i = 0; i < 4; ++i) {
            if (!taken[i] && needs[i] > share) {
                p.widths[i] = needs[i];
                taken[i] = true;
                more = true;
            }
        }
        if (more)
            continue;
        for (int i = 0; i < 4; ++i)
            if (!taken[i])
                p.widths[i] = share;
        break;
    }
    for (int i = 0; i < 4; ++i) {
        p.lefts[i] = i == 0 ? FirstLeft : p.lefts[i - 1] + p.widths[i - 1] + Gap;
        p.columnWidths[i] = p.widths[i] - qMax(250, beside);
    }
    // At a height of 4000 the small lists get 750, the second button sits at 2770 and the second
    // list at 3100, ending at 3850. The tasks' 1930 from TodayFirstGridTop ends there too, 150
    // above the frame's bottom.
    p.smallGridHeight = Round((frameHeight - 2500) / 2.0);
    p.secondButtonTop = p.smallGridHeight + TodayFirstGridTop + 100;
    p.secondGridTop = p.secondButtonTop + 330;
    p.tasksHeight = frameHeight - 2070;
    return p;
}

} // namespace overview
