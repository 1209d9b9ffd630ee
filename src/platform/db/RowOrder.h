#pragma once
// One term of an order put on rows once they are read, in memory: the
// column's place among those read, its texts in the German order
// (SortsAsText) or byte by byte, descending or not.

namespace db {

struct RowOrderTerm {
    int column = 0;
    bool german = false;
    bool descending = false;
};

} // namespace db
