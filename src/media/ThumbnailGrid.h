#pragma once
// Where the browser's thumbnails go and how its scroll bar pages through
// them, as plain functions of the area's size in twips, the thumbnail width
// t, the first shown entry F, the entry count N and the row and column
// counts R and C the arrangement has found so far.

#include <QList>

namespace media {

struct ThumbnailPlace {
    int index = 0; // entry shown there
    int left = 0;  // twips within the thumbnail area
    int top = 0;
};

struct GridArrangement {
    QList<ThumbnailPlace> places;
    int rows = 0;    // R: row breaks counted, never below the R given
    int columns = 0; // C: positions in the widest row, never below the C given
};

// Rows t + 100 apart from 400 down, columns from 800 on; a row is used while
// its bottom plus 200 stays within the height, a position while its right
// edge stays within width - 900. The position of the first missing entry is
// still counted into C and R.
GridArrangement ArrangeThumbnails(int areaWidth, int areaHeight, int t, int first, int count, int rows,
                                  int columns);

struct ScrollSteps {
    int large = 1;
    int small = 1;
};
// Large (R + 1) x C, small C; a step of 0 keeps the previous one.
ScrollSteps ThumbnailScrollSteps(int rows, int columns, ScrollSteps previous);

// The paging moves: the new first entry, and the scroll value they set.
struct PageMove {
    bool moved = true; // false: the move does nothing at all
    int first = 0;
    int scrollValue = 0;
};
PageMove ScrollNextRow(int first, int rows, int columns, int count);
PageMove ScrollNextPage(int first, int rows, int columns, int count);
PageMove ScrollPrevRow(int first, int columns);
PageMove ScrollPrevPage(int first, int rows, int columns);
PageMove ScrollFirstRow();
PageMove ScrollLastRow(int rows, int columns, int count);

// What a change of the scroll bar by the user means: v the new value, p the
// value remembered from the last handled change.
PageMove ScrollBarChange(int v, int p, int maximum, int first, int rows, int columns, int count,
                         ScrollSteps steps);

} // namespace media
