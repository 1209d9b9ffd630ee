/*
 * Lays out thumbnails in rows and decides which entry comes first after scrolling. The row and
 * column counts from ArrangeThumbnails feed the scroll steps and the paging moves, and
 * ScrollBarChange picks a move by how far the bar went. Nothing is stored here; the caller carries
 * the values between calls.
 */
#include "media/ThumbnailGrid.h"

#include <algorithm>

namespace media {

GridArrangement ArrangeThumbnails(int areaWidth, int areaHeight, int t, int first, int count, int rows,
                                  int columns)
{
    GridArrangement result;
    result.rows = rows;
    result.columns = columns;
    if (t <= 0)
        return result;
    int k = 0, y = 400, c = 0, r = 0, p = std::max(0, first);
    // Each pass places an entry or moves down a row, so the height ends it.
    for (;;) {
        // With t = 2000 and a width of 8000, k = 2 leaves 1000 and fits, while k = 3 breaks the
        // row.
        if ((areaWidth - t) - ((t + 100) * k + 800) < 900) {
            k = 0;
            y += t + 100;
            c = 0;
            // The break that finds no room below is counted too, so two filled rows give 2.
            ++r;
            result.rows = std::max(result.rows, r);
        } else {
            ++c;
            result.columns = std::max(result.columns, c);
        }
        if (y + t + 200 > areaHeight)
            break;
        if (p >= count)
            break;
        result.places.append({p, (t + 100) * k + 800, y});
        ++p;
        ++k;
    }
    return result;
}

ScrollSteps ThumbnailScrollSteps(int rows, int columns, ScrollSteps previous)
{
    ScrollSteps steps = previous;
    if (const int large = (rows + 1) * columns; large != 0)
        steps.large = large;
    if (columns != 0)
        steps.small = columns;
    return steps;
}

PageMove ScrollNextRow(int first, int rows, int columns, int count)
{
    const int f = first + rows * columns < count ? first + columns : first;
    return {true, f, f};
}

PageMove ScrollNextPage(int first, int rows, int columns, int count)
{
    const int f = first + (rows + 1) * columns <= count ? first + rows * columns : first;
    return {true, f, f};
}

PageMove ScrollPrevRow(int first, int columns)
{
    if (first == 0)
        return {false, 0, 0};
    const int f = std::max(0, first - columns);
    return {true, f, f};
}

PageMove ScrollPrevPage(int first, int rows, int columns)
{
    const int f = std::max(0, first - rows * columns);
    return {true, f, f};
}

PageMove ScrollFirstRow()
{
    return {true, 0, 0};
}

PageMove ScrollLastRow(int rows, int columns, int count)
{
    // With 20 entries and 2 x 3 places the last page starts at 14. A result below one row,
    // negative ones included, becomes 0.
    int f = count - rows * columns;
    if (f < columns)
        f = 0;
    return {true, f, count};
}

PageMove ScrollBarChange(int v, int p, int maximum, int first, int rows, int columns, int count,
                         ScrollSteps steps)
{
    // The ends come first, because a jump to either may also equal a step.
    if (v == 0)
        return ScrollFirstRow();
    if (v == maximum)
        return ScrollLastRow(rows, columns, count);
    const int d = v - p;
    if (d == steps.large)
        return ScrollNextPage(first, rows, columns, count);
    if (d == -steps.large)
        return ScrollPrevPage(first, rows, columns);
    if (d == steps.small)
        return ScrollNextRow(first, rows, columns, count);
    if (d == -steps.small)
        return ScrollPrevRow(first, columns);
    // Any other distance, such as from dragging, takes the value itself as first entry.
    const int f = std::max(0, v);
    return {true, f, f};
}

} // namespace media
