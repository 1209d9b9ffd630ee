#pragma once
// A sum of numbers that comes out the same in whatever order they are
// added: a list sorted by date and one grouped by kind print the same total
// of the same rows. Numbers of at most nine decimal places (amounts,
// distances, counts as they are typed and stored) are summed exactly as
// decimals; others exactly as the binary numbers they are. The sum is
// rounded once, at the end, to the nearest double.

#include <QtGlobal>

#include <vector>

namespace report {

class ExactSum {
public:
    // One number, taken apart once to be added to several sums.
    struct Part {
        __int128 units = 0;    // billionths, where the number has at most nine decimal places
        double rest = 0;       // the number itself, where it has more (or is no finite one)
        bool inUnits = true;
    };
    static Part of(double value);
    static Part of(qint64 value);

    void add(const Part& part);
    void add(double value) { add(of(value)); }
    // The sum, rounded to the nearest double.
    double value() const;

private:
    void addPartial(double x);

    __int128 m_units = 0;
    // Non-overlapping parts whose exact sum is the sum of the rests.
    std::vector<double> m_partials;
    double m_special = 0;   // infinities and NaN, which have no parts
};

} // namespace report
