#pragma once
// One term of an order put on rows once they are read, in memory: the
// column's place among those read, its texts in the German order
// (SortsAsText) or byte by byte, descending or not, as a group's value or
// as stored. And a reader's table that takes rows read in such an order straight
// into their places.

#include <QVariant>

namespace db {

struct RowOrderTerm {
    int column = 0;
    bool german = false;
    bool descending = false;
    // A text sorts without its blanks at either end (WithoutOuterBlanks),
    // an empty text and one of blanks as Null: the rows of a group come
    // together however its value was typed, those without a value first.
    bool groupValue = false;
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
