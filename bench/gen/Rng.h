#pragma once
// Deterministic random numbers for the sample household. The generator is
// written out here rather than taken from <random>, whose distributions may
// differ between library versions: the same seed must give the same file.
// Callers draw once per expression where the language leaves the order of
// operands open (a + b, f(x, y)).

#include <QDate>
#include <QString>

#include <cstddef>

class Rng {
public:
    explicit Rng(quint64 seed) : m_state(seed) {}

    quint64 next();
    int range(int low, int high);                  // both ends included
    bool chance(int percent) { return range(1, 100) <= percent; }
    double cents(double low, double high);         // an amount with two decimals
    QDate date(const QDate& from, const QDate& to);

    template <typename T, std::size_t N>
    const T& pick(const T (&list)[N])
    {
        return list[range(0, int(N) - 1)];
    }

    // Any element of a non-empty list.
    template <typename List>
    auto any(const List& list) -> decltype(list.at(0))
    {
        return list.at(range(0, int(list.size()) - 1));
    }

private:
    quint64 m_state;
};
