#pragma once
// The colours of a chart's entries: each entry a colour of its own, as far
// from those of the entries before it as the eye tells colours apart, for
// any number of entries; the entry without a value in a neutral grey that
// no other entry takes.

#include <QColor>
#include <QList>

namespace report {

// The colours of the first `count` entries that have a value, in order;
// the first of them the same whatever the count.
QList<QColor> ChartColours(int count);

// The colour of the entry without a value, "(ohne Angabe)".
QColor NoValueColour();

} // namespace report
