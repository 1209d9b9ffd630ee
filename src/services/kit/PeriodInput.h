#pragma once
// A period typed into two date boxes ("von", "bis"), read the same way by
// every selection and report page.

#include <QDate>
#include <QString>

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

// A range both of whose boxes must hold a date: an empty box or a text that
// is no date gets the one message refused (information icon, the main
// window's caption) and Refused; a range typed the wrong way round is
// turned round in the boxes. Equal dates are a range.
Reading ReadRange(QLineEdit* from, QLineEdit* to, const QString& refused, Period& period);

} // namespace periodinput
