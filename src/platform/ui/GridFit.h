#pragma once
// Room for a grid of few columns: all of them shown side by side, none
// behind the horizontal scroll bar.

class QTableView;

namespace gridfit {

// The grid's minimum width holds every shown column, its frame and the
// vertical scroll bar, and follows the columns as they are sized; a layout
// gives the grid at least that room.
void ShowAllColumns(QTableView* grid);

} // namespace gridfit
