#pragma once
// One term of an order put on rows once they are read, in memory: the
// column's place among those read, its texts in the German order
// (SortsAsText) or byte by byte, descending or not, blank texts as Null or
// not. And a reader's table that takes rows read in such an order straight
// into their places.

#include <QVariant>

namespace db {

struct RowOrderTerm {
    int column = 0;
    bool german = false;
    bool descending = false;
    // An empty text and one of blanks (IsBlankText) sort as Null: rows of
    // a group without a value come together.
    bool blankAsNull = false;
};

// A table of the reader's own that the rows are put into in place. Told
// the number of rows and their width once, before any row; then each row's
// values are handed to setRow exactly once, in any order and on several
// threads at once (for different rows), so setRow must touch nothing but
// that row's own places.
class RowTarget {
public:
    virtual ~RowTarget() = default;
    virtual void setRowCount(qsizetype rows, int width) = 0;
    // The values of the row at `row` in the order asked for, `width` of
    // them: the table takes them (swaps them out), leaving them to be set
    // again.
    virtual void setRow(qsizetype row, QVariant* values) = 0;
};

} // namespace db
