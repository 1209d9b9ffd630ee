/*
 * Adds up the room a table needs to show its unhidden columns side by side and sets it as the
 * grid's minimum width, again whenever a section changes size or the number of sections changes.
 */
#include "platform/ui/GridFit.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace gridfit {

namespace {

void holdColumns(QTableView* grid)
{
    const QHeaderView* header = grid->horizontalHeader();
    // The scroll bar's extent counts even while none is shown, so one appearing later takes no
    // room from the columns.
    int width = 2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    if (grid->verticalHeader()->isVisible())
        width += grid->verticalHeader()->width();
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            width += header->sectionSize(c);
    grid->setMinimumWidth(width);
}

} // namespace

void ShowAllColumns(QTableView* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    // With grid as context object the connection ends when the grid is destroyed.
    QObject::connect(header, &QHeaderView::sectionResized, grid, [grid] { holdColumns(grid); });
    QObject::connect(header, &QHeaderView::sectionCountChanged, grid, [grid] { holdColumns(grid); });
    holdColumns(grid);
}

} // namespace gridfit
