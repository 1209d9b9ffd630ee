#pragma once
// A period typed into two date boxes ("von", "bis"), read the same way by
// every selection and report page.

#include <QDate>

class QLineEdit;

namespace periodinput {

struct Period {
    QDate from;
    QDate to;
};

enum class Reading {
    Empty,     // both boxes empty: no period
    Valid,     // period holds the dates
    Refused,   // the user was told what is wrong; the box in question has the focus
};

// Both empty: Empty. One empty: "Bitte Datum angeben." and that box gets
// the focus. A text that is no date: the date check's message. A period
// typed the wrong way round is turned round in the boxes.
Reading Read(QLineEdit* from, QLineEdit* to, Period& period);

} // namespace periodinput
